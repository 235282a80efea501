#include "importers/bosko/Genio.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/TextRows.h"
#include "platform/Ui.h"

namespace Bosko {

namespace {

constexpr int32_t kGenioError = 10100;
constexpr int32_t kGenioFieldsError = 10101;

void Report(int32_t nNumber, const std::string& sDescription, const char* sSource) {
    API::ErrHandler(ErrRecord(nNumber, sDescription, sSource));
}

// A count or size from the text of a statement, rounded to a whole number
// (blank is 0); wide, so that a huge value is seen as such.
int64_t WholeValue(std::string_view sText) {
    const double d = Genio::FieldValue(sText);
    if (!(std::fabs(d) < 1e15)) return d < 0 ? -1000000000000000LL : 1000000000000000LL;
    return std::llround(d);
}

// One field group of a record ("3F12.3"); raises 10100 when it cannot be used.
TGenioField ReadFieldGroup(std::string_view sGroup) {
    const std::string_view g = TextRows::TrimBlanks(sGroup);
    const std::string sQuoted = "'" + std::string(g) + "'";
    std::size_t i = 0;
    while (i < g.size() && static_cast<unsigned char>(g[i]) < 'A') ++i;
    TGenioField field;
    const int64_t nRepeat = i == 0 ? 0 : WholeValue(g.substr(0, i));
    field.nRepeat = static_cast<int32_t>(nRepeat == 0 ? 1 : std::clamp<int64_t>(nRepeat, -1, 1000));
    if (nRepeat < 0 || nRepeat > 255)
        Err::Raise(kGenioError, "FORMAT field group " + sQuoted + ": the repeat count must be 1 to 255");
    if (i >= g.size()) Err::Raise(kGenioError, "FORMAT field group " + sQuoted + " has no type letter");
    field.sType = std::string(1, g[i]);
    const std::string_view rest = g.substr(i + 1);
    const std::size_t dot = rest.find('.');
    const int64_t nWidth = WholeValue(rest.substr(0, dot));
    const int64_t nDecimals = dot == std::string_view::npos ? 0 : WholeValue(rest.substr(dot + 1));
    if (nWidth < 1 || nWidth > 255)
        Err::Raise(kGenioError, "FORMAT field group " + sQuoted + ": the width must be 1 to 255");
    if (nDecimals < 0 || nDecimals >= nWidth)
        Err::Raise(kGenioError, "FORMAT field group " + sQuoted + ": the decimals must be below the width");
    field.nWidth = static_cast<int32_t>(nWidth);
    field.nDecimals = static_cast<int32_t>(nDecimals);
    return field;
}

// The dimension of a header field: its value, checked.
int32_t DimensionOf(std::string_view sText, const std::string& sLabel) {
    const int64_t n = WholeValue(sText);
    if (n < 0 || n > Genio::kMaxDimension)
        Err::Raise(kGenioError, "The dimension " + std::string(TextRows::TrimBlanks(sText)) + " of line " + sLabel +
                                    " is not supported (2 to " + std::to_string(Genio::kMaxDimension) + ")");
    return static_cast<int32_t>(n);
}

// "080" followed by a comma or by what cannot go on a number: a point line
// whose first field happens to begin with 080 is not taken for a header.
bool IsStringHeader(std::string_view sLine) {
    if (sLine.size() < 4 || !sLine.starts_with("080")) return false;
    const char c = sLine[3];
    return c == ',' || !(c == ' ' || c == '\t' || c == '.' || c == '+' || c == '-' || (c >= '0' && c <= '9'));
}

// The points of a string that is left out are passed over as they stand.
double LenientValue(std::string_view sText) { return TextRows::LeadingNumberOrZero(sText); }

bool IsTerminating(const std::vector<std::string_view>& values, std::size_t nAt, bool bRead = true) {
    const auto value = bRead ? &Genio::FieldValue : &LenientValue;
    return value(values[nAt]) == 0.0 && value(values[nAt + 1]) == 0.0;
}

bool IsNumberError(const ErrRecord& err) { return err.lNumber == Err::kTypeMismatch; }

// A header's offset: words there (a description running on) give 0 as they
// always did; a value, spoilt or not, must read.
double OffsetValue(std::string_view sText) {
    return TextRows::StartsAsValue(TextRows::TrimBlanks(sText)) ? Genio::FieldValue(sText) : 0.0;
}

}  // namespace

void TGenioLine::AppendPoint(const std::string_view* texts) {
    // A point of 12 dimensions carries two codes in the 9th and 10th.
    for (int32_t d = 0; d < nDimension; ++d)
        Values.push_back(nDimension == 12 && (d == 8 || d == 9) ? 0.0 : Genio::FieldValue(texts[d]));
    if (nDimension == 12) {
        Codes.emplace_back(texts[8]);
        Codes.emplace_back(texts[9]);
    }
}

namespace Genio {

double FieldValue(std::string_view sText) {
    if (TextRows::IsBlankLine(sText)) return 0.0;
    double d = 0.0;
    if (!TextRows::WholeFieldNumber(sText, d))
        Err::Raise(Err::kTypeMismatch,
                   "Type mismatch: the value '" + std::string(TextRows::TrimBlanks(sText)) + "' is not a number");
    return d;
}

int32_t ReadFormat(std::string_view sText, TGenioFormat& format) {
    try {
        if (TextRows::TrimBlanks(sText).empty()) Err::Raise(kGenioError, "Not Format to read");
        TGenioFormat read;
        for (const std::string& sRecord : TextRows::SplitKeepingEmpty(sText, '/')) {
            std::string_view r = TextRows::TrimBlanks(sRecord);
            if (!r.empty() && r.front() == ',') r.remove_prefix(1);
            if (!r.empty() && r.back() == ',') r.remove_suffix(1);
            TGenioRecord record;
            for (const std::string& sGroup : TextRows::SplitKeepingEmpty(r, ',')) {
                record.Fields.push_back(ReadFieldGroup(sGroup));
                record.nTotalWidth += record.Fields.back().nWidth * record.Fields.back().nRepeat;
            }
            read.Records.push_back(std::move(record));
        }
        format = std::move(read);
        return 0;
    } catch (const ErrRecord& err) {
        // A number that does not read refuses the file: the strings after
        // it would be read by a format that is not the file's.
        if (IsNumberError(err)) throw;
        Report(err.lNumber, err.sDescription, "ReadFormat");
        return err.sDescription == "Not Format to read" ? 1 : 255;
    } catch (...) {
        API::ReportCurrentException("ReadFormat");
        return 255;
    }
}

int32_t ReadOptionFields(std::string_view sText, std::vector<std::string>& options) {
    options.assign(1, std::string());
    int64_t nPosition = 1;
    for (const std::string& sPart : TextRows::SplitKeepingEmpty(sText, ',')) {
        const std::size_t eq = sPart.find('=');
        std::string sValue = sPart;
        if (eq != std::string::npos) {
            const std::string_view sN = TextRows::TrimBlanks(std::string_view(sPart).substr(0, eq));
            if (!TextRows::IsWholeFieldNumber(sN))
                Err::Raise(kGenioError, "Header option '" + sPart + "': the position is not a number");
            nPosition = WholeValue(sN);
            sValue = sPart.substr(eq + 1);
        }
        if (nPosition < 1 || nPosition > kMaxOptionPosition)
            Err::Raise(kGenioError, "Header option '" + sPart + "': the position must be 1 to " +
                                        std::to_string(kMaxOptionPosition));
        if (static_cast<int64_t>(options.size()) <= nPosition) options.resize(static_cast<std::size_t>(nPosition) + 1);
        options[static_cast<std::size_t>(nPosition)] = sValue;
        ++nPosition;
    }
    // The last position filled counts only when it holds something.
    int32_t nLast = static_cast<int32_t>(options.size()) - 1;
    if (nLast >= 1 && options[static_cast<std::size_t>(nLast)].empty()) --nLast;
    options.resize(static_cast<std::size_t>(nLast) + 1);
    return nLast;
}

int32_t ReadLineHeader(std::string_view sText, TGenioLine& line, int32_t& nSkipDimension) {
    nSkipDimension = 0;
    line.dXOffset = 0.0;
    line.dYOffset = 0.0;
    line.ClearPoints();
    try {
        if (sText.size() < 4) Err::Raise(kGenioError, "Header of line is too short: '" + std::string(sText) + "'");
        if (sText.find(',') != std::string_view::npos) {
            std::vector<std::string> o;
            if (ReadOptionFields(sText, o) < 7) {
                Report(kGenioError, "Header of line is not complete", "ReadLineHeader");
                return 1;
            }
            if (!o[1].empty()) line.sLabel = ST::Trim(o[1]);
            if (!o[2].empty()) line.sSubReference = ST::Trim(o[2]);
            line.dXOffset = OffsetValue(o[5]);
            line.dYOffset = OffsetValue(o[6]);
            if (!o[7].empty()) {
                const std::string& s7 = o[7];
                line.nDimension = DimensionOf(
                    s7.size() < 3 ? std::string_view(s7) : std::string_view(s7).substr(s7.size() - 2), line.sLabel);
            }
        } else {
            // Fixed columns: a field is read when the text reaches its first column.
            line.sLabel = ST::Trim(TextRows::Columns(sText, 1, 4));
            line.sSubReference = ST::Trim(TextRows::Columns(sText, 4, 4));
            line.nDimension = 0;
            if (sText.size() >= 22) line.dXOffset = OffsetValue(TextRows::Columns(sText, 22, 10));
            if (sText.size() >= 32) line.dYOffset = OffsetValue(TextRows::Columns(sText, 32, 10));
            if (sText.size() >= 42) line.nDimension = DimensionOf(TextRows::Columns(sText, 42, 10), line.sLabel);
        }
        if (line.nDimension >= 2) nSkipDimension = line.nDimension;
        return 0;
    } catch (const ErrRecord& err) {
        // A header number that does not read refuses the file rather than
        // leaving its string out.
        if (IsNumberError(err)) Err::Raise(err.lNumber, err.sDescription + " (header of line " + line.sLabel + ")");
        API::ErrHandler(ErrRecord(err.lNumber, err.sDescription, "ReadLineHeader"));
        return 255;
    } catch (...) {
        API::ReportCurrentException("ReadLineHeader");
        return 255;
    }
}

std::optional<double> GetAngleFactor(std::string_view sUnit) {
    const std::string u = ST::AsciiUpper(sUnit);
    if (u == "RADI" || u == "NORM") return 1.0;
    if (u == "GRAD") return 0.015707963267949;
    if (u == "DEGR") return 0.0174532925199433;
    Platform::MessageBoxes().Show(std::string(sUnit) + " angular input format not supported!", "Bosko",
                                  Platform::MsgIcon::Critical, Platform::MsgButtons::OK);
    return std::nullopt;
}

// ---- point blocks -----------------------------------------------------------

PointReader::Block PointReader::ReadFields(std::vector<std::string_view>& fields) {
    fields.clear();
    if (m_reader.AtEnd()) return Block::End;
    const std::size_t nRecords = m_format.Records.size();
    // The lines of a point that spans several blocks stay where its first
    // fields point to.
    if (m_nLinesUsed + nRecords > m_lines.size()) m_lines.resize(m_nLinesUsed + nRecords);
    for (std::size_t r = 0; r < nRecords; ++r) {
        std::string& sLine = m_lines[m_nLinesUsed++];
        // A line of blanks is an empty line, never a point of blank fields
        // (it would end the string as a terminating point).
        do {
            if (!m_reader.ReadLine(sLine)) return r == 0 ? Block::End : Block::Failed;
        } while (TextRows::IsBlankLine(sLine));
        if (IsStringHeader(sLine)) {
            // A string without its terminating point ends where the next one
            // begins; the header goes back to the reading loop.
            m_sHeader = sLine;
            return Block::End;
        }
        std::string_view rest = sLine;
        for (const TGenioField& f : m_format.Records[r].Fields) {
            for (int32_t k = 0; k < f.nRepeat; ++k) {
                const std::string_view text = rest.substr(0, static_cast<std::size_t>(f.nWidth));
                if (text.empty()) {
                    if (f.sType == "A") fields.push_back(text);
                    continue;
                }
                fields.push_back(text);
                rest.remove_prefix(text.size());
            }
        }
    }
    return Block::Read;
}

PointReader::Block PointReader::ReadDimensions(int32_t nDimension, std::vector<std::string_view>& values, bool bRead) {
    m_nLinesUsed = 0;
    const std::size_t d = static_cast<std::size_t>(nDimension);
    Block b = ReadFields(values);
    if (b == Block::End) return b;
    if (b == Block::Failed) {
        Report(kGenioFieldsError, "Error reading fields from file (line " + std::to_string(m_reader.LineNumber()) + ")",
               "ReadDimensions");
        return b;
    }
    // A terminating point never draws the next line into itself.
    if (values.size() >= d || (values.size() >= 2 && IsTerminating(values, 0, bRead))) return Block::Read;
    std::vector<std::string_view> more;
    while (values.size() < d) {
        b = ReadFields(more);
        if (b == Block::End && m_sHeader) return b;
        if (b != Block::Read) {
            Report(kGenioFieldsError,
                   "Error to read fields from file (line " + std::to_string(m_reader.LineNumber()) + ")",
                   "ReadDimensions");
            return Block::Failed;
        }
        values.insert(values.end(), more.begin(), more.end());
    }
    values.resize(d);
    return Block::Read;
}

int32_t PointReader::ReadLine(TGenioLine& line) {
    try {
        return ReadPoints(line);
    } catch (const ErrRecord& err) {
        if (!IsNumberError(err)) throw;
        Err::Raise(err.lNumber, err.sDescription + " (line " + std::to_string(m_reader.LineNumber()) +
                                    ", points of line " + line.sLabel + ")");
    }
}

int32_t PointReader::ReadPoints(TGenioLine& line) {
    const std::size_t d = static_cast<std::size_t>(line.nDimension);
    std::vector<std::string_view> values;
    for (;;) {
        if (ReadDimensions(line.nDimension, values, true) != Block::Read) return line.PointCount();
        for (std::size_t g = 0; values.size() - g >= 2 && g < values.size(); g += d) {
            if (IsTerminating(values, g)) return line.PointCount();
            if (values.size() - g < d) {
                API::ErrHandler(ErrRecord(kGenioError,
                                          "The points of line " + line.sLabel + " do not hold " + std::to_string(d) +
                                              " values each (line " + std::to_string(m_reader.LineNumber()) + ")",
                                          "ReadLine"));
                return -255;
            }
            line.AppendPoint(values.data() + g);
            KeepInPlace(line);
        }
    }
}

void PointReader::KeepInPlace(TGenioLine& line) const {
    // A point written twice adds nothing. Points that carry their chainage
    // stand in its order: one going back, or differing at the chainage of the
    // one before, would fold the string.
    const int32_t n = line.PointCount();
    if (n < 2) return;
    const std::size_t d = static_cast<std::size_t>(line.nDimension);
    const auto at = [&](int32_t k) { return line.Values.begin() + static_cast<std::ptrdiff_t>(k * d); };
    const bool bSameCodes =
        line.Codes.size() < 4 || (line.Codes[line.Codes.size() - 1] == line.Codes[line.Codes.size() - 3] &&
                                  line.Codes[line.Codes.size() - 2] == line.Codes[line.Codes.size() - 4]);
    if (std::equal(at(n - 2), at(n - 1), at(n - 1)) && bSameCodes) {
        API::LogMsg("GENIO line " + line.sLabel + ": line " + std::to_string(m_reader.LineNumber()) +
                    " repeats the point before and is passed over");
        line.Values.resize(line.Values.size() - d);
        if (line.nDimension == 12) line.Codes.resize(line.Codes.size() - 2);
        return;
    }
    if (line.nDimension != 6 && line.nDimension != 12) return;
    const double dBefore = *(at(n - 2) + 3), dChainage = *(at(n - 1) + 3);
    if (dChainage <= dBefore)
        Err::Raise(Err::kOwnMessage, "GENIO line " + line.sLabel + ", line " + std::to_string(m_reader.LineNumber()) +
                                         ": the point at chainage " + ST::DblToStr(dChainage, 3) +
                                         (dChainage < dBefore ? " lies before" : " differs from") + " the point at " +
                                         ST::DblToStr(dBefore, 3) + " before it: the file is refused.");
}

void PointReader::SkipLine(int32_t nDimension) {
    const bool bWholeBlock = nDimension < 2;
    const std::size_t d = bWholeBlock ? 2 : static_cast<std::size_t>(nDimension);
    std::vector<std::string_view> values;
    for (;;) {
        if (ReadDimensions(static_cast<int32_t>(d), values, false) != Block::Read) return;
        for (std::size_t g = 0; values.size() - g >= 2 && g < values.size(); g += d) {
            if (IsTerminating(values, g, false)) return;
            if (bWholeBlock) break;
        }
    }
}

}  // namespace Genio
}  // namespace Bosko
