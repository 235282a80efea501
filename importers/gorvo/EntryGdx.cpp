// The GDX readers: header (separator), first axis (start station) and the
// rows of its horizontal and vertical alignment blocks.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/ElementChord.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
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

// A block row none of whose fields starts as a value does (a number or a
// value mark) is a caption or a note, skipped with a log line; any other is
// an element row, and a field of it that does not read refuses the file.
bool IsCaption(const std::vector<std::string>& f) {
    return std::none_of(f.begin(), f.end(), [](const std::string& s) { return TextRows::StartsAsValue(s); });
}

// Outside the blocks a line that starts as a row does (a number, a value
// mark, or an empty first field before values) is one; a line that starts
// with a word is a note.
bool IsRowOutsideBlocks(const std::vector<std::string>& f) {
    const std::string_view s0 = TextRows::TrimBlanks(f[0]);
    return s0.empty() ? !IsCaption(f) : TextRows::StartsAsValue(s0);
}

// The row repeats the row before in each of the nFields it is read by.
bool SameRow(const std::vector<std::string>& f, const std::vector<std::string>& before, std::size_t nFields) {
    if (f.size() < nFields || before.size() < nFields) return false;
    for (std::size_t k = 0; k < nFields; ++k)
        if (TextRows::TrimBlanks(f[k]) != TextRows::TrimBlanks(before[k])) return false;
    return true;
}

// Where a row's fields are read: the row of the list the import wants is
// read strictly, the other list's rows as before (they are dropped).
struct TRowFields {
    const std::vector<std::string>& f;
    const std::string& sPath;
    std::size_t nLine;
    bool bChecked;

    // Field k as one whole number. An empty field is 0 where the row's kind
    // does not use it (bNeeded false), else it refuses the file.
    double Number(std::size_t k, const char* sName, bool bNeeded = true) const {
        const std::string_view s = TextRows::TrimBlanks(f[k]);
        if (!bChecked) return TextRows::PlainNumber(s);
        if (s.empty()) {
            if (!bNeeded) return 0.0;
            TextRows::RaiseBadElementValue(sPath, nLine, sName, s, "is empty");
        }
        double d = 0.0;
        if (!TextRows::WholeFieldNumber(s, d)) TextRows::RaiseBadElementField(sPath, nLine, sName, s);
        return d;
    }
};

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

THzElement HorizontalRow(const TRowFields& r) {
    THzElement el;
    const double dType = r.Number(0, "element type");
    el.dStartX = r.Number(1, "X");
    el.dStartY = r.Number(2, "Y");
    el.dStartAzimuth = r.Number(3, "azimuth") * GM::kGonToRad;
    el.dLength = r.Number(4, "length");
    // A straight needs no radius nor parameter, an arc no parameter.
    const std::string_view sRadius = TextRows::TrimBlanks(r.f[5]);
    el.dRadius = r.Number(5, "radius", dType != 1.0);
    // A transition's infinite radius keeps the sign of its turn.
    if (el.dRadius == 0.0) el.dRadius = 0.0;  // "-0" is a straight too, without a sign
    if (dType == 2.0 && el.dRadius == 0.0) el.dRadius = sRadius.starts_with('-') ? -INFINITE_RADIUS : INFINITE_RADIUS;
    el.dA = std::fabs(r.Number(6, "parameter", dType != 1.0 && dType != 3.0));
    return el;
}

TVtElement VerticalRow(const TRowFields& r) {
    TVtElement el;
    const double dType = r.Number(0, "vertical type");
    el.dChainage = r.Number(1, "station");
    el.dHeight = r.Number(2, "height");
    if (dType == 1.0 || dType == 2.0) el.dRadius = -r.Number(3, "radius");
    // Only a curve with a radius is a circular curve; a type-1 row without
    // one would otherwise become a grade line of negative length.
    if (dType == 1.0 && el.dRadius != 0.0) el.dLength = -1.0;
    return el;
}

}  // namespace

std::vector<std::string> SplitGdxFields(std::string_view sLine, const std::string& sSeparator) {
    // Blanks line fields up: a run of them is one separator. Any other
    // separator, a TAB too, keeps its empty fields in their places.
    if (sSeparator == " ") return TextRows::SplitWords(sLine, sSeparator);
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

bool ReadGdxAxis(Platform::LineReader& reader, std::string& sName, double& dStation, const std::string& sPath) {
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
        if (w.empty()) continue;  // a blank line
        const std::string w0 = Upper(w[0]);
        const std::string w1 = w.size() >= 2 ? Upper(w[1]) : std::string();
        // A start station line without its number lost it.
        if (w0 == "START_STATION" || (w0 == "START" && w1 == "STATION")) {
            const std::size_t k = w0 == "START" ? 2 : 1;
            const std::string sValue = w.size() > k ? w[k] : std::string();
            if (!TextRows::WholeFieldNumber(sValue, dStation))
                TextRows::RaiseBadElementField(sPath, reader.LineNumber(), "start station", sValue);
            return true;
        }
        if (w.size() < 2) continue;
        if (w0 == "NAME") {
            const std::size_t q1 = sLine.find('"');
            const std::size_t q2 = sLine.rfind('"');
            if (q1 != std::string::npos && q2 > q1) {
                sName = sLine.substr(q1 + 1, q2 - q1 - 1);
            } else {
                sName.clear();
                API::LogMsg("GDX axis name without its two double quotes: " + sLine);
            }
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
    SkippedLines::TSkipped repeats;
    std::vector<std::string> lastHz, lastVt;  // the last row of each block
    std::vector<CAligmentsDatas::TVtRounding> rounding(1);
    std::string sLine;
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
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

        const std::size_t nLine = reader.LineNumber();
        if (!bHz && !bVt) {
            // A row above its block's keyword or below its end line would
            // be a piece of the design passed over.
            if (IsRowOutsideBlocks(f))
                TextRows::RaiseRowFault(sPath,
                                        "Line " + std::to_string(nLine) +
                                            ": a row outside the HORIZONTAL_ALIGNMENT and VERTICAL_ALIGNMENT blocks.",
                                        true);
            captions.Add(nLine);
            continue;
        }
        // A caption is skipped whichever block it stands in; a row short of
        // its fields refuses the file where its list is wanted.
        if (IsCaption(f)) {
            captions.Add(nLine);
            continue;
        }
        bool bRepeat = false;
        if (bHz && (f.size() >= 7 || bPlanWanted)) {
            if (f.size() < 7) TextRows::RaiseRowShape(sPath, nLine, "horizontal", f.size(), "7", true);
            // A row written twice is passed over; another row that starts at
            // the same point would be an element of no length or a second
            // reading of one.
            if (SameRow(f, lastHz, 7)) {
                bRepeat = true;
            } else {
                THzElement el = HorizontalRow({f, sPath, nLine, bPlanWanted});
                if (bPlanWanted && UBound(hz) >= 1 && el.dStartX == hz.back().dStartX &&
                    el.dStartY == hz.back().dStartY)
                    TextRows::RaiseRowFault(sPath,
                                            "Line " + std::to_string(nLine) +
                                                ": the row starts at the point of the row before and differs from it.",
                                            true);
                // A row ends where the next one starts: never farther from
                // it than its length (the rows' rounding allowed).
                if (bPlanWanted && UBound(hz) >= 1) {
                    const THzElement& b = hz.back();
                    const std::string sChord =
                        CommonEntry::ChordFault({{0.0, 0.0},
                                                 {b.dStartX, TextRows::PrintedRounding(lastHz[1])},
                                                 {b.dStartY, TextRows::PrintedRounding(lastHz[2])}},
                                                {{b.dLength, TextRows::PrintedRounding(lastHz[4])},
                                                 {el.dStartX, TextRows::PrintedRounding(f[1])},
                                                 {el.dStartY, TextRows::PrintedRounding(f[2])}});
                    if (!sChord.empty())
                        TextRows::RaiseRowFault(sPath, "Line " + std::to_string(nLine) + ": " + sChord, true);
                }
                lastHz = f;
                el.nNumber = UBound(hz) + 1;
                el.dStartChainage = el.nNumber == 1 ? dStartStation : hz.back().dStartChainage + hz.back().dLength;
                hz.push_back(el);
            }
        }
        if (bVt && (f.size() >= 4 || !bPlanWanted)) {
            if (f.size() < 4) TextRows::RaiseRowShape(sPath, nLine, "vertical", f.size(), "4", true);
            if (SameRow(f, lastVt, 4)) {
                bRepeat = true;
            } else {
                lastVt = f;
                TVtElement el = VerticalRow({f, sPath, nLine, !bPlanWanted});
                el.nNumber = UBound(vt) + 1;
                // Two rows at one station: a step, or an element of no length
                // whose grade cannot be worked out.
                if (!bPlanWanted && UBound(vt) >= 1 && ProfileSteps::SameStation(vt.back().dChainage, el.dChainage))
                    ProfileSteps::RaiseStep("Line " + std::to_string(nLine), vt.back().dChainage, vt.back().dHeight,
                                            el.dChainage, el.dHeight);
                vt.push_back(el);
                // How the row printed its values: each pair of touching curves is
                // judged by its own.
                rounding.push_back({TextRows::PrintedRounding(f[1]), TextRows::PrintedRounding(f[2]),
                                    el.dRadius == 0.0 ? 0.0 : TextRows::PrintedRounding(f[3])});
            }
        }
        if (bRepeat) repeats.Add(nLine);
    }
    captions.Log(sPath, "fields are not numbers");
    repeats.Log(sPath, "a row written twice");
    if (UBound(vt) >= 1) CompleteVertical(vt, nRule, rounding);
}

}  // namespace Gorvo::Entry
