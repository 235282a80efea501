// Arbel's profile readers: the "*ALZ" record file, the MS-DOS text listing
// and the RTF profile listing.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/Checked.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/arbel/Entry.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/RowFaults.h"
#include "importers/common/RowOrder.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/VtElements.h"
#include "importers/arbel/EntryText.h"
#include "importers/common/EntryTrap.h"

namespace Arbel::Entry {

namespace {

constexpr char kFormFeed = '\f';
constexpr char kEscape = '\x1b';

// ---- record file ------------------------------------------------------------

struct TAlzRow {
    std::string sLine;
    std::size_t nLine = 0;
    double dStation = 0.0;
    double dValue2 = 0.0;
    char cCode2 = 0;
    double dValue3 = 0.0;
    char cCode3 = 0;
    // Half a unit of the last printed digit of the station and the two values.
    double eStation = 0.0, eValue2 = 0.0, eValue3 = 0.0;
};

// Two curves overlap when one starts this far before the other ends.
constexpr double kOverlap = 0.001;

// Curves of touching vertices overlap by what the rounding of the printed
// vertices makes of their tangents: within that they touch; beyond it (each
// pair judged by the rounding of its own two vertices) the file is refused,
// as the store would take the grade line of negative length between them
// for a circular curve. vt holds the vertices with each curve's parameter
// and length, before the conversion.
void RefuseOverlaps(const TVtElements& vt, const std::vector<TAlzRow>& rows) {
    const std::size_t n = rows.size();
    std::vector<TextRows::TPrintedVertex> printed(n + 1);
    for (std::size_t i = 1; i <= n; ++i) {
        const TAlzRow& row = rows[i - 1];
        double eHeight = row.eValue2;
        if (row.cCode2 != 'C' && i > 1)  // a height made from the grade over the run
            eHeight =
                printed[i - 1].h.dRounding + std::fabs(vt[i].dChainage - vt[i - 1].dChainage) * row.eValue2 / 100.0;
        printed[i] = {{vt[i].dChainage, row.eStation}, {vt[i].dHeight, eHeight}};
    }
    struct TEnds {
        double dStart, dEnd, dRounding;
    };
    std::vector<TEnds> ends(n + 1);
    for (std::size_t i = 1; i <= n; ++i) {
        const TVtElement& v = vt[i];
        ends[i] = {v.dChainage, v.dChainage, rows[i - 1].eStation};
        if (v.dRadius == 0.0 || i == 1 || i == n) continue;
        const double T = v.dLength / 2.0;
        const TAlzRow& row = rows[i - 1];
        // A radius made from a tangent or a bisector is as far off as they are.
        const double eR = row.cCode3 == 'R' ? row.eValue3 : std::fabs(v.dRadius) * row.eValue3 / std::fabs(row.dValue3);
        ends[i] = {v.dChainage - T, v.dChainage + T,
                   TextRows::VertexTangentRounding(printed[i - 1], printed[i], printed[i + 1], {v.dRadius, eR}, T)};
    }
    for (std::size_t i = 1; i < n; ++i) {
        const double dOverlap = TextRows::OverlapAllowance(ends[i].dRounding, ends[i + 1].dRounding, kOverlap);
        if (ends[i + 1].dStart < ends[i].dEnd - dOverlap)
            Err::Raise(Err::kOwnMessage, "Line " + std::to_string(rows[i].nLine) +
                                             ": the vertical curves overlap near station " +
                                             ST::DblToStr(ends[i + 1].dStart, 3) + "; the profile cannot be read.");
    }
}

// "value" followed by one code letter (100C, 1.5P, 30T): the value before
// its code reads whole, or the row is refused with its line and field, as
// is an empty field.
void SplitCoded(const std::string& sField, const char* sName, const std::string& sPath, std::size_t nLine,
                double& dValue, char& cCode) {
    const std::string t = ST::Trim(sField);
    if (t.empty()) TextRows::RaiseBadElementField(sPath, nLine, sName, t);
    cCode = t.back();
    if (!TextRows::WholeFieldNumber(std::string_view(t).substr(0, t.size() - 1), dValue))
        TextRows::RaiseBadElementField(sPath, nLine, sName, t);
}

// ---- MS-DOS listing -----------------------------------------------------------

// Fields of a listing line: runs of characters other than blank and ",".
std::vector<std::string> ListingFields(std::string_view sLine) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < sLine.size()) {
        while (i < sLine.size() && (sLine[i] == ' ' || sLine[i] == ',')) ++i;
        const std::size_t start = i;
        while (i < sLine.size() && sLine[i] != ' ' && sLine[i] != ',') ++i;
        if (i > start) fields.emplace_back(sLine.substr(start, i - start));
    }
    return fields;
}

bool FirstWordIsRule(std::string_view sLine) {
    const std::size_t b = sLine.find_first_not_of(' ');
    return b != std::string_view::npos && sLine.substr(b).starts_with("==");
}

bool IsListingEnd(std::string_view sLine) { return sLine.size() >= 2 && sLine[0] == kFormFeed && sLine[1] == kEscape; }

// A record line starts with its label: the record's number, "V" and the
// vertex number, "TE" or "FIN". Any other line among the records (a page
// header or footer, a caption, a total, a page count standing alone) is
// passed over, or it would shift every record after it. Fields are parted by
// blanks and commas alike.
bool IsCaptionLine(std::string_view sLine) {
    if (TextRows::IsBlankLine(sLine) || sLine.front() == kFormFeed) return false;
    static const TextRows::TRowForm kRecordForm{{"TE", "FIN", "V#"}, {}, 3};
    std::string s(sLine);
    std::replace(s.begin(), s.end(), ',', ' ');
    return TextRows::LineKindOf(s, kRecordForm) != TextRows::ELine::Row;
}

// The line starts with a vertex label ("V1"), the second line of a record.
bool IsVertexLabel(std::string_view sLine) {
    const std::vector<std::string> words = TextRows::SplitWords(sLine, " \t,");
    if (words.empty() || words[0].size() < 2 || (words[0][0] != 'V' && words[0][0] != 'v')) return false;
    return std::all_of(words[0].begin() + 1, words[0].end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Where blanks part a record line's fields, "-4,000.000" is one number with
// its thousands grouped: cut at its comma it would read as two, and the
// fields after it would move on. names: the line's fields, for the report.
void RefuseGroupedNumber(std::string_view sLine, const std::vector<const char*>& names, const std::string& sPath,
                         std::size_t nLine) {
    const std::vector<std::string> words = TextRows::SplitWords(sLine, " \t\f");
    if (words.size() < 2) return;
    std::size_t k = 0;  // the field the word starts
    for (const std::string& w : words) {
        if (TextRows::IsCommaGrouped(w))
            TextRows::RaiseBadElementField(sPath, nLine, k < names.size() ? names[k] : "value", w);
        k += ListingFields(w).size();
    }
}

// Field k (0-based) of a record line, read whole: a field that is not one
// number refuses the listing rather than reading as 0 or in part.
double RecordNumber(const std::vector<std::string>& f, std::size_t k, const char* sField, const std::string& sPath,
                    std::size_t nLine) {
    double d = 0.0;
    if (!TextRows::WholeFieldNumber(f[k], d)) TextRows::RaiseBadElementField(sPath, nLine, sField, f[k]);
    return d;
}

using VtElements::AppendVt;

// ---- RTF listing ---------------------------------------------------------------

// Columns 1..7 of a listing line (index 0 unused); a missing column is "0".
std::vector<std::string> RtfColumns(const std::string& sLine) {
    std::vector<std::string> f = Detail::CutKeepingEmpty(sLine, '\t');
    if (f.size() > 10) f.resize(10);
    std::vector<std::string> cols(8, "0");
    for (std::size_t k = 0; k < 7 && k < f.size(); ++k) {
        cols[k + 1] = f[k];
        NormalizeDecimal(cols[k + 1]);
    }
    return cols;
}

// A table row has its cells; a paragraph outside the table, a caption row
// or a page count standing alone is none.
bool IsRtfCaption(const std::string& sLine) {
    const std::vector<std::string> f = Detail::CutKeepingEmpty(sLine, '\t');
    return f.size() < 5 || TextRows::CellLineKindOf(f, TextRows::TRowForm{}) != TextRows::ELine::Row;
}

double Number(const std::string& s) { return TextRows::PlainNumberCommaOrDot(s); }
double Station(std::string s) { return ST::ParseChainage(s); }

}  // namespace

bool ReadAlz(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    return CommonEntry::Trapped("ReadAlz", [&]() -> bool {
        std::vector<TAlzRow> rows;
        {
            Platform::LineReader reader;
            Detail::OpenOrRaise(reader, sPath);
            std::string sLine;
            Detail::ReadOrRaise(reader, sLine);
            while (sLine.empty() && !reader.AtEnd()) Detail::ReadOrRaise(reader, sLine);
            const std::string sHeader = Detail::HeaderOf(sLine);
            if ((sHeader != "*ALZ" && sHeader != "*ALZ1") || reader.AtEnd()) return false;
            if (sHeader == "*ALZ1") {
                Detail::ReadOrRaise(reader, sLine);
                if (reader.AtEnd()) return false;
            }
            SkippedLines::TSkipped skipped, repeats;
            while (reader.ReadLine(sLine)) {
                // Each line is a row or a page line (blank, a spreadsheet's
                // empty row, a page count standing alone, a caption); a row
                // short of a field lost it and is refused.
                const std::vector<std::string> f = Detail::CutRecordFields(sLine);
                if (Detail::RecordLineKind(f) != TextRows::ELine::Row) {
                    if (!Detail::IsBlank(sLine)) skipped.Add(reader.LineNumber());
                    continue;
                }
                if (f.size() < 3)
                    TextRows::RaiseRowShape(sPath, reader.LineNumber(), "vertex", f.size(), "three", !rows.empty());
                TAlzRow row;
                row.sLine = sLine;
                row.nLine = reader.LineNumber();
                if (!TextRows::WholeFieldNumber(f[0], row.dStation))
                    TextRows::RaiseBadElementField(sPath, reader.LineNumber(), "station", f[0]);
                SplitCoded(f[1], "height or grade", sPath, reader.LineNumber(), row.dValue2, row.cCode2);
                SplitCoded(f[2], "curve value", sPath, reader.LineNumber(), row.dValue3, row.cCode3);
                row.eStation = TextRows::PrintedRounding(f[0]);
                const auto valueRounding = [](const std::string& sField) {
                    const std::string t = ST::Trim(sField);
                    return TextRows::PrintedRounding(std::string_view(t).substr(0, t.size() - 1));
                };
                row.eValue2 = valueRounding(f[1]);
                row.eValue3 = valueRounding(f[2]);
                if (!rows.empty()) {
                    // A row written twice adds nothing; one at or behind the
                    // station of the vertex before cannot follow it.
                    const TAlzRow& before = rows.back();
                    if (row.dStation == before.dStation && row.dValue2 == before.dValue2 &&
                        row.cCode2 == before.cCode2 && row.dValue3 == before.dValue3 && row.cCode3 == before.cCode3) {
                        repeats.Add(row.nLine);
                        continue;
                    }
                    TextRows::RefuseStationNotBeyond(sPath, row.nLine, "vertex", row.dStation, before.dStation,
                                                     before.nLine);
                }
                rows.push_back(std::move(row));
            }
            TextRows::RaiseIfReadFailed(reader);
            skipped.Log(sPath, "not a row");
            repeats.Log(sPath, "the row before written again");
        }
        // A code the format does not know would silently give a height or a
        // radius of 0: the row is refused instead.
        for (const TAlzRow& row : rows) {
            const bool bHeightCode = row.cCode2 == 'C' || row.cCode2 == 'P';
            const bool bCurveCode = row.cCode3 == 'T' || row.cCode3 == 'F' || row.cCode3 == 'R';
            if (!bHeightCode || !bCurveCode)
                Err::Raise(Err::kOwnMessage, AppModel().GetToken("E_ARBEL_ROW") + "\r\n" + row.sLine);
        }

        const std::size_t n = rows.size();
        for (std::size_t i = 1; i <= n; ++i) {
            const TAlzRow& row = rows[i - 1];
            TVtElement el;
            el.nNumber = static_cast<int32_t>(i);
            el.dChainage = row.dStation;
            if (row.cCode2 == 'C') {
                el.dHeight = row.dValue2;
            } else if (i > 1) {
                const TVtElement& prev = vt[i - 1];
                el.dHeight = prev.dHeight + (el.dChainage - prev.dChainage) * row.dValue2 / 100.0;
            }
            if (i > 1)
                ProfileSteps::RefuseStep("Line " + std::to_string(row.nLine), vt[i - 1].dChainage, vt[i - 1].dHeight,
                                         el.dChainage, el.dHeight);
            vt.push_back(el);
        }
        for (std::size_t i = 1; i < n; ++i) {
            const double dRun = vt[i + 1].dChainage - vt[i].dChainage;
            vt[i].dGrade = dRun == 0.0 ? 0.0 : (vt[i + 1].dHeight - vt[i].dHeight) / dRun;
        }
        if (n >= 2) vt[n].dGrade = vt[n - 1].dGrade;
        for (std::size_t i = 2; i <= n; ++i) {
            const TAlzRow& row = rows[i - 1];
            const double v = row.dValue3;
            if (v == 0.0) continue;
            const double dDelta = vt[i - 1].dGrade - vt[i].dGrade;
            double dRadius = 0.0;
            switch (row.cCode3) {
                case 'T':
                    dRadius = dDelta == 0.0 ? 0.0 : 2.0 * v / dDelta;
                    break;
                case 'F':
                    dRadius = dDelta == 0.0 ? 0.0 : 8.0 * v / (dDelta * dDelta);
                    break;
                default:
                    dRadius = v;
                    break;
            }
            dRadius = std::fabs(dRadius);
            if (dDelta > 0.0) dRadius = -dRadius;  // the grade falls: a crest
            vt[i].dRadius = dRadius;
            vt[i].dLength = std::fabs(dDelta * dRadius);
        }
        if (n == 0) return false;
        if (n == 1) Err::Raise(Err::kSubscriptOutOfRange, "A profile needs two vertices at least");
        RefuseOverlaps(vt, rows);
        // Each pair of touching curves is judged by the rounding of its own
        // rows (a radius made from a tangent or a bisector as far off as they are).
        std::vector<CAligmentsDatas::TVtRounding> rounding(n + 1);
        for (std::size_t i = 1; i <= n; ++i) {
            const TAlzRow& row = rows[i - 1];
            const double eR = row.cCode3 == 'R' || row.dValue3 == 0.0
                                  ? row.eValue3
                                  : std::fabs(vt[i].dRadius) * row.eValue3 / std::fabs(row.dValue3);
            rounding[i] = {row.eStation, row.cCode2 == 'C' ? row.eValue2 : 0.0, eR};
        }
        if (!CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true, rounding)) return false;
        // Overlaps within rounding: the elements touch.
        VtElements::MeetWhereTheyOverlap(vt);
        return true;
    });
}

bool ReadAlzListing(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    return CommonEntry::Trapped("ReadAlzListing", [&]() -> bool {
        Platform::LineReader reader;
        Detail::OpenOrRaise(reader, sPath);
        std::string sLine;
        bool bHeader = false;
        std::size_t nRowAbove = 0;  // a record line before the header's rule
        while (reader.ReadLine(sLine)) {
            if (FirstWordIsRule(sLine)) {
                bHeader = true;
                break;
            }
            if (nRowAbove == 0 && !Detail::IsBlank(sLine) && sLine.front() != kFormFeed && !IsCaptionLine(sLine))
                nRowAbove = reader.LineNumber();
        }
        if (!bHeader) return false;
        // The two lines after the rule are the column captions: a record line
        // above them or in their place would be lost.
        for (int k = 0; k < 2; ++k) {
            Detail::ReadOrRaise(reader, sLine);
            if (nRowAbove == 0 && !Detail::IsBlank(sLine) && sLine.front() != kFormFeed && !IsCaptionLine(sLine))
                nRowAbove = reader.LineNumber();
        }
        if (nRowAbove != 0)
            Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(nRowAbove) +
                                             ": a record line stands above the listing's column captions, where no "
                                             "record is read: the listing cannot be read.");

        double S1 = 0, H1 = 0, G1 = 0, S3 = 0, H3 = 0, G3 = 0, R3 = 0;
        int nRecords = 0;
        bool bEnd = false;
        // A line that cannot be read is empty; FF ESC ends the listing and
        // nothing after it is read. A line without a field (blank, or the
        // commas of a spreadsheet's empty row) is passed over like a caption:
        // taken as a record line it would shift every record after it.
        SkippedLines::TSkipped skipped;
        std::size_t nLine1 = 0, nLine3 = 0;
        // The rounding of the printed start, height and grade of the last
        // grade line read and of the station and height where it ends; the
        // last one appended ends at a printed height.
        struct {
            double eStart, eHeight, eGrade, eEnd, eEndHeight;
        } eLine{};
        bool bEndPrinted = false;
        // Stations run forward: an element that went back would be stored
        // with a negative length, which reads as a circular curve.
        const auto refuseBack = [](std::size_t nLine, double dStation, double dBefore) {
            Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nLine) + ": the station " +
                                             ST::DblToStr(dStation, 3) + " lies before the station " +
                                             ST::DblToStr(dBefore, 3) + " where the element before it starts.");
        };
        // bBreak: a form feed here is the page break in a record's third
        // line's place; anywhere else a page starts and what follows the form
        // feed is a line as any (blank, a caption, a record line).
        // bVertex: the record's second line, which is not read: a line that
        // starts with its vertex label is it, whatever follows the label.
        auto readRecordLine = [&](std::string& line, std::size_t& nLine, bool bBreak, bool bVertex = false) {
            line.clear();
            while (!bEnd && reader.ReadLine(line)) {
                nLine = reader.LineNumber();
                if (IsListingEnd(line)) {
                    bEnd = true;
                    break;
                }
                if (!bBreak) {
                    const std::size_t nText = line.find_first_not_of(kFormFeed);
                    line.erase(0, nText == std::string::npos ? line.size() : nText);
                }
                if (Detail::IsBlank(line)) continue;
                if (!IsCaptionLine(line) || (bVertex && IsVertexLabel(line))) return;
                skipped.Add(reader.LineNumber());
            }
            line.clear();
        };
        while (!bEnd) {
            std::string sLine1, sLine2, sLine3;
            std::size_t nLine2 = 0;
            readRecordLine(sLine1, nLine1, false);
            readRecordLine(sLine2, nLine2, false, true);
            readRecordLine(sLine3, nLine3, true);
            if (reader.AtEnd()) {
                bEnd = true;
            } else if (!bEnd && !sLine3.empty() && sLine3[0] == kFormFeed) {
                // A page break in the place of the third line: the next page
                // repeats the header, and its second line after the rule is
                // the record's third line.
                bool bRule = false;
                std::string sNext;  // a record line before any rule
                std::size_t nNext = 0;
                while (reader.ReadLine(sLine)) {
                    if (IsListingEnd(sLine)) break;
                    if (FirstWordIsRule(sLine)) {
                        bRule = true;
                        break;
                    }
                    if (!Detail::IsBlank(sLine) && sLine[0] != kFormFeed && !IsCaptionLine(sLine)) {
                        sNext = sLine;
                        nNext = reader.LineNumber();
                        break;
                    }
                }
                sLine3.clear();
                if (!sNext.empty()) {
                    // A form feed standing alone, no page header after it:
                    // the record goes on.
                    sLine3 = sNext;
                    nLine3 = nNext;
                } else if (!bRule) {
                    bEnd = true;  // the file ended after the page's header
                } else {
                    // The caption after the rule is passed over as any is.
                    readRecordLine(sLine3, nLine3, false);
                    if (reader.AtEnd() || (!sLine3.empty() && sLine3[0] == kFormFeed)) {
                        if (reader.AtEnd() || (sLine3.size() >= 2 && sLine3[1] == kEscape)) bEnd = true;
                    }
                }
            }

            // A record line short of a field it is read for lost a value:
            // the one of the record before would stand in for it.
            RefuseGroupedNumber(sLine1,
                                {"record number", "grade line start station", "grade line start height", "grade"},
                                sPath, nLine1);
            RefuseGroupedNumber(sLine3,
                                {"label", "curve number", "curve start station", "curve start height",
                                 "curve start grade", "value", "curve radius"},
                                sPath, nLine3);
            const std::vector<std::string> f1 = ListingFields(sLine1);
            const std::vector<std::string> f3 = ListingFields(sLine3);
            if (!f1.empty() && f1.size() < 4)
                TextRows::RaiseRowShape(sPath, nLine1, "grade line", f1.size(), "four", true);
            if (!f3.empty() && f3.size() < 7)
                TextRows::RaiseRowShape(sPath, nLine3, "vertical curve", f3.size(), "seven", true);
            if (f1.size() >= 2) {
                S1 = RecordNumber(f1, 1, "grade line start station", sPath, nLine1);
                if (nRecords != 0) {
                    if (S1 < S3) refuseBack(nLine1, S1, S3);
                    // A curve of no length is a vertex: the grade line after
                    // it starts at its height.
                    if (f1.size() >= 3)
                        ProfileSteps::RefuseStep("Line " + std::to_string(nLine1), S3, H3, S1,
                                                 RecordNumber(f1, 2, "grade line start height", sPath, nLine1));
                    AppendVt(vt, S3, H3, G3, R3, S1 - S3);
                    bEndPrinted = false;
                }
                ++nRecords;
            }
            if (f1.size() >= 3) H1 = RecordNumber(f1, 2, "grade line start height", sPath, nLine1);
            if (f1.size() >= 4) G1 = RecordNumber(f1, 3, "grade", sPath, nLine1) / 100.0;
            if (f1.size() >= 4)
                eLine = {TextRows::PrintedRounding(f1[1]), TextRows::PrintedRounding(f1[2]),
                         TextRows::PrintedRounding(f1[3]) / 100.0, 0.0, 0.0};
            if (f3.size() >= 3) {
                S3 = RecordNumber(f3, 2, "curve start station", sPath, nLine3);
                if (S3 < S1) refuseBack(nLine3, S3, S1);
                // A grade line of no length is a vertex too: the curve after
                // it starts at its height.
                if (f3.size() >= 4)
                    ProfileSteps::RefuseStep("Line " + std::to_string(nLine3), S1, H1, S3,
                                             RecordNumber(f3, 3, "curve start height", sPath, nLine3));
                AppendVt(vt, S1, H1, G1, 0.0, S3 - S1);
                bEndPrinted = f3.size() >= 4 && f1.size() >= 4;
                if (bEndPrinted) {
                    eLine.eEnd = TextRows::PrintedRounding(f3[2]);
                    eLine.eEndHeight = TextRows::PrintedRounding(f3[3]);
                }
            }
            if (f3.size() >= 4) H3 = RecordNumber(f3, 3, "curve start height", sPath, nLine3);
            if (f3.size() >= 5) G3 = RecordNumber(f3, 4, "curve start grade", sPath, nLine3) / 100.0;
            if (f3.size() >= 7) R3 = RecordNumber(f3, 6, "curve radius", sPath, nLine3);
        }
        // FF ESC ends the listing: a record line after it would be lost.
        while (reader.ReadLine(sLine)) {
            const std::size_t nText = sLine.find_first_not_of(kFormFeed);
            const std::string_view sText =
                nText == std::string::npos ? std::string_view() : std::string_view(sLine).substr(nText);
            if (!Detail::IsBlank(sText) && !IsListingEnd(sLine) && !IsCaptionLine(sText))
                Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(reader.LineNumber()) +
                                                 ": a record line stands after the listing's end (form feed and "
                                                 "ESC), where no record is read: the listing cannot be read.");
        }
        TextRows::RaiseIfReadFailed(reader);
        reader.Close();
        skipped.Log(sPath, "not a record line");
        const int32_t n = UBound(vt);
        if (n >= 1) {
            TVtElement& last = vt[static_cast<std::size_t>(n)];
            double dEndHeight = Alg::GetHeightOnVtElement(last, last.dLength);
            // The last record prints the height the profile ends at, surer
            // than the last grade carried over the whole grade line: the
            // closing vertex takes it, the grade checked against it within
            // the rounding of the printed values.
            if (bEndPrinted && last.dRadius == 0.0 && last.dLength > 0.0) {
                const double dRounding = eLine.eHeight + eLine.eEndHeight + eLine.eGrade * last.dLength +
                                         (eLine.eStart + eLine.eEnd) * std::fabs(last.dGrade);
                if (std::fabs(dEndHeight - H3) > TextRows::Allowance(dRounding))
                    Err::Raise(
                        Err::kOwnMessage,
                        "Line " + std::to_string(nLine3) + ": the end height " + ST::DblToStr(H3, 3) + " lies " +
                            ST::DblToStr(std::fabs(dEndHeight - H3), 3) + " from the height " +
                            ST::DblToStr(dEndHeight, 3) + " the last grade carries the profile to from station " +
                            ST::DblToStr(last.dChainage, 3) +
                            ", more than the rounding of the printed values allows: the listing cannot be read.");
                last.dGrade = (H3 - last.dHeight) / last.dLength;
                dEndHeight = H3;
            }
            const double dEnd = last.dChainage + last.dLength;
            AppendVt(vt, dEnd, dEndHeight, 0.0, 0.0, 0.0);
        }
        return UBound(vt) >= 1;
    });
}

bool ReadAlzRtf(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    return CommonEntry::Trapped("ReadAlzRtf", [&]() -> bool {
        const std::string sText = Detail::LoadListingText(sPath);
        const int32_t nLength = static_cast<int32_t>(sText.size());
        int32_t nPosition = 1;
        bool bEnd = false;
        GetNextLine(sText, nPosition, nLength, bEnd);
        GetNextLine(sText, nPosition, nLength, bEnd);
        // The next first or second row of a record: paragraphs outside the
        // table (page headers and footers, notes) and repeated caption rows
        // are passed over.
        SkippedLines::TSkipped skipped;
        std::size_t nRow = 2;
        const auto nextRow = [&] {
            for (;;) {
                std::string s = GetNextLine(sText, nPosition, nLength, bEnd);
                ++nRow;
                if (bEnd || !IsRtfCaption(s)) return s;
                skipped.Add(nRow);
            }
        };
        double dCurveEndHeight = 0.0;
        double dPointBefore = 0.0, dPointHeightBefore = 0.0;  // the point of the record before
        while (!bEnd) {
            const std::string a = nextRow();
            const std::size_t nFirstRow = nRow;
            if (bEnd) break;
            const std::size_t nRowA = nRow;
            const std::string b = nextRow();
            if (bEnd) break;
            const std::size_t nRowB = nRow;
            // The third row holds what it will; it is taken as it stands.
            GetNextLine(sText, nPosition, nLength, bEnd);
            ++nRow;
            if (bEnd) break;
            const std::vector<std::string> c1 = RtfColumns(a);
            const std::vector<std::string> c2 = RtfColumns(b);
            // A needed cell reads whole: one that is empty or not a number
            // ("*****", "nan") refuses the listing rather than reading as 0.
            const auto need = [&](const std::vector<std::string>& c, std::size_t k, const char* sName, std::size_t n,
                                  bool bStation) {
                if (!(bStation ? TextRows::IsWholeChainage(c[k]) : TextRows::IsWholeFieldNumber(c[k])))
                    TextRows::RaiseBadElementField(sPath, n, sName, c[k]);
            };
            // The profile's start station stands on the first record only.
            if (UBound(vt) < 1) need(c1, 2, "start station", nRowA, true);
            for (const auto& [k, sName] :
                 {std::pair<std::size_t, const char*>{3, "station"}, {4, "height"}, {5, "grade"}, {7, "parameter"}})
                need(c1, k, sName, nRowA, k == 3);
            for (const auto& [k, sName] : {std::pair<std::size_t, const char*>{3, "curve end station"},
                                           {4, "curve end height"},
                                           {5, "grade after"}})
                need(c2, k, sName, nRowB, k == 3);
            const double P = Station(c1[3]);
            const double K = Number(c1[7]);
            if (UBound(vt) >= 1) {
                // Each record's point lies beyond the point before it, or
                // repeats it.
                ProfileSteps::RefuseStep("Row " + std::to_string(nFirstRow), dPointBefore, dPointHeightBefore, P,
                                         Number(c1[4]));
                if (P < dPointBefore)
                    Err::Raise(Err::kOwnMessage, "Row " + std::to_string(nFirstRow) + ": the station " +
                                                     ST::DblToStr(P, 3) + " lies before the station " +
                                                     ST::DblToStr(dPointBefore, 3) + " of the record before it.");
            }
            dPointBefore = P;
            dPointHeightBefore = Number(c1[4]);

            if (UBound(vt) < 1) {
                AppendVt(vt, Station(c1[2]), Number(c2[4]), Number(c2[5]) / 100.0, 0.0, 0.0);
                // The first record is also a point of the profile: the rules
                // below apply to it too, so a curve on it is kept.
            }
            TVtElement& last = vt.back();
            const bool bLastIsCurve = last.dRadius != 0.0;
            if (K != 0.0) {
                if (!bLastIsCurve) {
                    last.dLength = P - last.dChainage;
                } else {
                    const double dStart = last.dChainage + last.dLength;
                    // The point lies beyond the end of the curve before it.
                    if (P < dStart) TextRows::RaiseStationOutOfOrder(sPath, nFirstRow, "record", P, dStart);
                    AppendVt(vt, dStart, dCurveEndHeight, Number(c1[5]) / 100.0, 0.0, P - dStart);
                }
                TVtElement curve;
                curve.dChainage = P;
                curve.dHeight = Number(c1[4]);
                curve.dGrade = Number(c1[5]) / 100.0;
                curve.dLength = Station(c2[3]) - P;
                // A curve ends beyond its start: one that does not has lost
                // its end (a record's rows out of place).
                if (!(curve.dLength > 0.0))
                    Err::Raise(Err::kOwnMessage, "Row " + std::to_string(nRowB) + ": the curve at station " +
                                                     ST::DblToStr(P, 3) + " ends at station " +
                                                     ST::DblToStr(Station(c2[3]), 3) +
                                                     ", not beyond its start: the listing cannot be read.");
                dCurveEndHeight = Number(c2[4]);
                // The listing writes the radius either whole or in thousands:
                // the one whose curve ends nearer the listed height wins.
                curve.dRadius = K;
                const double dWithK = Alg::GetHeightOnVtElement(curve, curve.dLength);
                // Thousands beyond range are an overflow of the file's number,
                // never an infinite radius stored.
                curve.dRadius = Checked::Finite(K * 1000.0);
                const double dWithK1000 = Alg::GetHeightOnVtElement(curve, curve.dLength);
                if (std::fabs(dWithK1000 - dCurveEndHeight) > std::fabs(dWithK - dCurveEndHeight)) curve.dRadius = K;
                AppendVt(vt, curve.dChainage, curve.dHeight, curve.dGrade, curve.dRadius, curve.dLength);
            } else {
                if (bLastIsCurve) {
                    const double dStart = last.dChainage + last.dLength;
                    // The point lies beyond the end of the curve before it.
                    if (P < dStart) TextRows::RaiseStationOutOfOrder(sPath, nFirstRow, "record", P, dStart);
                    AppendVt(vt, dStart, dCurveEndHeight, Number(c1[5]) / 100.0, 0.0, P - dStart);
                } else {
                    last.dLength = P - last.dChainage;
                }
                // The grade changes at P even without a curve.
                AppendVt(vt, P, Number(c1[4]), Number(c2[5]) / 100.0, 0.0, 0.0);
            }
        }
        skipped.Log(sPath, "not a row of the table (lines of its text)");
        // A grade line of no length followed by an element at its station
        // only repeats that point (the first record's start point).
        TVtElements kept(1);
        for (std::size_t i = 1; i < vt.size(); ++i) {
            const TVtElement& el = vt[i];
            const bool bRepeat =
                i + 1 < vt.size() && el.dRadius == 0.0 && el.dLength == 0.0 && vt[i + 1].dChainage == el.dChainage;
            if (bRepeat) continue;
            kept.push_back(el);
            kept.back().nNumber = UBound(kept);
        }
        vt = std::move(kept);
        return UBound(vt) >= 1;
    });
}

}  // namespace Arbel::Entry
