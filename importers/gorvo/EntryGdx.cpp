// The GDX readers: header (separator), first axis (start station) and the
// rows of its horizontal and vertical alignment blocks.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/gorvo/Entry.h"

namespace Gorvo::Entry {

namespace {

// Key words are matched trimmed and in any case.
std::string Upper(std::string_view s) { return ST::AsciiUpper(TextRows::TrimBlanks(s)); }

// Header and axis lines: words at runs of blanks (a TAB is no separator).
std::vector<std::string> Words(std::string_view sLine) { return TextRows::SplitWords(sLine, " "); }

bool IsBlankOrTab(const std::string& sSeparator) { return sSeparator == " " || sSeparator == "\t"; }

// A field reads when it is empty (0) or starts with a number. A row of a
// block none of whose fields starts with a number is a caption or a note,
// skipped with a log line; any other is an element row, and a field of it
// that does not read refuses the file.
bool IsCaption(const std::vector<std::string>& f, std::size_t n) {
    return std::none_of(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(n),
                        [](const std::string& s) { return TextRows::HasLeadingNumber(s); });
}

void RequireNumbers(const std::vector<std::string>& f, std::initializer_list<const char*> names,
                    const std::string& sPath, std::size_t nLine) {
    std::size_t k = 0;
    for (const char* sName : names) {
        if (!TextRows::IsBlankLine(f[k]) && !TextRows::HasLeadingNumber(f[k]))
            TextRows::RaiseBadElementField(sPath, nLine, sName, f[k]);
        ++k;
    }
}

// The separator of a "SEPARATOR" line: the text between the first and the
// last double quote when there is one (so a quoted blank can be named), else
// the second word without its first and last character.
void ReadSeparator(const std::string& sLine, const std::vector<std::string>& w, std::string& sSeparator) {
    const std::size_t q1 = sLine.find('"');
    const std::size_t q2 = sLine.rfind('"');
    if (q1 != std::string::npos && q2 > q1 + 1) {
        sSeparator = sLine.substr(q1 + 1, q2 - q1 - 1);
        return;
    }
    if (w[1].size() > 2) sSeparator = w[1].substr(1, w[1].size() - 2);
}

THzElement HorizontalRow(const std::vector<std::string>& f) {
    THzElement el;
    const double dType = TextRows::PlainNumber(f[0]);
    el.dStartX = TextRows::PlainNumber(f[1]);
    el.dStartY = TextRows::PlainNumber(f[2]);
    el.dStartAzimuth = TextRows::PlainNumber(f[3]) * GM::kGonToRad;
    el.dLength = TextRows::PlainNumber(f[4]);
    const std::string_view sRadius = TextRows::TrimBlanks(f[5]);
    el.dRadius = TextRows::PlainNumber(sRadius);
    // A transition's infinite radius keeps the sign of its turn.
    if (el.dRadius == 0.0) el.dRadius = 0.0;  // "-0" is a straight too, without a sign
    if (dType == 2.0 && el.dRadius == 0.0) el.dRadius = sRadius.starts_with('-') ? -INFINITE_RADIUS : INFINITE_RADIUS;
    el.dA = std::fabs(TextRows::PlainNumber(f[6]));
    return el;
}

TVtElement VerticalRow(const std::vector<std::string>& f) {
    TVtElement el;
    const double dType = TextRows::PlainNumber(f[0]);
    el.dChainage = TextRows::PlainNumber(f[1]);
    el.dHeight = TextRows::PlainNumber(f[2]);
    if (dType == 1.0 || dType == 2.0) el.dRadius = -TextRows::PlainNumber(f[3]);
    // Only a curve with a radius is a circular curve; a type-1 row without
    // one would otherwise become a grade line of negative length.
    if (dType == 1.0 && el.dRadius != 0.0) el.dLength = -1.0;
    return el;
}

}  // namespace

std::vector<std::string> SplitGdxFields(std::string_view sLine, const std::string& sSeparator) {
    if (IsBlankOrTab(sSeparator)) return TextRows::SplitWords(sLine, sSeparator);
    return TextRows::SplitAtString(sLine, sSeparator);
}

std::string ReadGdxHeader(Platform::LineReader& reader) {
    std::string sSeparator = ",";
    bool bInHeader = false;
    std::string sLine;
    for (;;) {
        TextRows::ReadOrRaise(reader, sLine);
        const std::vector<std::string> w = Words(sLine);
        if (!bInHeader) {
            if (!w.empty() && Upper(w[0]) == "HEADER") bInHeader = true;
        } else if (w.size() >= 2) {
            const std::string w0 = Upper(w[0]);
            if (w0 == "SEPARATOR") {
                ReadSeparator(sLine, w, sSeparator);
            } else if (w0 == "END" && Upper(w[1]) == "HEADER") {
                break;
            }
        }
        if (reader.AtEnd()) break;
    }
    // Without its header a file of another kind would be searched for an
    // axis to its end.
    if (!bInHeader) Err::Raise(Err::kNoValidFile, "Not a valid file: no GDX header");
    return sSeparator;
}

bool ReadGdxAxis(Platform::LineReader& reader, std::string& sName, double& dStation) {
    sName.clear();
    dStation = 0.0;
    bool bInAxis = false;
    std::string sLine;
    for (;;) {
        if (reader.AtEnd()) return false;  // a header that runs to the end of the file
        TextRows::ReadOrRaise(reader, sLine);
        // The file's last line is never examined: no block could follow it.
        if (reader.AtEnd()) return false;
        const std::vector<std::string> w = Words(sLine);
        if (!bInAxis) {
            if (!w.empty() && Upper(w[0]) == "AXIS") bInAxis = true;
            continue;
        }
        if (w.size() < 2) continue;
        const std::string w0 = Upper(w[0]);
        const std::string w1 = Upper(w[1]);
        if (w0 == "NAME") {
            const std::size_t q1 = sLine.find('"');
            const std::size_t q2 = sLine.rfind('"');
            if (q1 != std::string::npos && q2 > q1) {
                sName = sLine.substr(q1 + 1, q2 - q1 - 1);
            } else {
                sName.clear();
                API::LogMsg("GDX axis name without its two double quotes: " + sLine);
            }
        } else if (w0 == "START_STATION") {
            dStation = TextRows::PlainNumber(w[1]);
            return true;
        } else if (w0 == "START" && w1 == "STATION" && w.size() >= 3) {
            dStation = TextRows::PlainNumber(w[2]);
            return true;
        }
        if (w0 == "END" && w1 == "AXIS") return false;
    }
}

void ReadGdxAlignments(Platform::LineReader& reader, const std::string& sPath, const std::string& sSeparator,
                       double dStartStation, THzElements& hz, TVtElements& vt, int16_t nRule) {
    hz.assign(1, THzElement{});
    vt.assign(1, TVtElement{});
    bool bHz = false;
    bool bVt = false;
    // Only the rows of the list the import wants are checked: the plan import
    // (no vertical rule) never fails on a profile row, nor the profile
    // import on a plan row.
    const bool bPlanWanted = nRule == kRuleNone;
    SkippedLines::TSkipped captions;
    std::string sLine;
    while (reader.ReadLine(sLine)) {
        const std::vector<std::string> f = SplitGdxFields(sLine, sSeparator);
        if (f.empty()) continue;
        std::string sKey = Upper(f[0]);
        // With a blank separator the two words of an "END ..." line are two fields.
        if (sSeparator == " " && sKey == "END" && f.size() >= 2) sKey.append(" ").append(Upper(f[1]));
        bool bKeyword = true;
        if (sKey == "HORIZONTAL_ALIGNMENT")
            bHz = true;
        else if (sKey == "END HORIZONTAL_ALIGNMENT")
            bHz = false;
        else if (sKey == "VERTICAL_ALIGNMENT")
            bVt = true;
        else if (sKey == "END VERTICAL_ALIGNMENT")
            bVt = false;
        else if (sKey == "END AXIS")
            break;
        else
            bKeyword = false;
        if (bKeyword) continue;

        if (bHz && f.size() >= 7) {
            if (IsCaption(f, 7)) {
                captions.Add(reader.LineNumber());
            } else {
                if (bPlanWanted)
                    RequireNumbers(f, {"element type", "X", "Y", "azimuth", "length", "radius", "parameter"}, sPath,
                                   reader.LineNumber());
                THzElement el = HorizontalRow(f);
                el.nNumber = UBound(hz) + 1;
                el.dStartChainage = el.nNumber == 1 ? dStartStation : hz.back().dStartChainage + hz.back().dLength;
                hz.push_back(el);
            }
        }
        if (bVt && f.size() >= 4) {
            if (IsCaption(f, 4)) {
                captions.Add(reader.LineNumber());
            } else {
                if (!bPlanWanted)
                    RequireNumbers(f, {"vertical type", "station", "height", "radius"}, sPath, reader.LineNumber());
                TVtElement el = VerticalRow(f);
                el.nNumber = UBound(vt) + 1;
                // Two rows at one station: a step, or an element of no length
                // whose grade cannot be worked out.
                if (!bPlanWanted && UBound(vt) >= 1 && ProfileSteps::SameStation(vt.back().dChainage, el.dChainage))
                    ProfileSteps::RaiseStep("Line " + std::to_string(reader.LineNumber()), vt.back().dChainage,
                                            vt.back().dHeight, el.dChainage, el.dHeight);
                vt.push_back(el);
            }
        }
    }
    captions.Log(sPath, "fields are not numbers");
    if (UBound(vt) >= 1) CompleteVertical(vt, nRule);
}

}  // namespace Gorvo::Entry
