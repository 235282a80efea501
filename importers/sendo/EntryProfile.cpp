// Sendo's profile listing: "P.K." lines before the first block give the
// start, after the last block the end; each "TANGENTE" line and the two
// lines after it give a vertical curve (station, height, grade in percent
// of its start, its radius, and its end).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/sendo/Entry.h"
#include "importers/sendo/SalLines.h"

namespace Sendo::Entry {

namespace {

// One line of a block: station a, height b, value c (a grade in percent; the
// curve's radius on the middle line).
struct TBlockRow {
    double a = 0.0, b = 0.0, c = 0.0;
    double ea = 0.0, eb = 0.0, ec = 0.0;  // half a unit of the last printed digit of a, b and c
};

TBlockRow BlockRowOf(const std::string& sPath, const std::string& sLine, std::size_t nLine,
                     std::vector<ST::TToken>& tokens) {
    if (Detail::SplitValues(sLine, 5, tokens) < 5)
        Err::Raise(Err::kSubscriptOutOfRange, "Line " + std::to_string(nLine) +
                                                  " of a TANGENTE block needs five values (station, height and "
                                                  "grade from the third on)");
    TBlockRow row;
    const char* sField[] = {"station", "height", "grade or radius"};
    double* value[] = {&row.a, &row.b, &row.c};
    for (int k = 0; k < 3; ++k)
        if (!Detail::NumberAt(tokens, 3 + k, *value[k]))
            TextRows::RaiseBadElementField(sPath, nLine, sField[k], tokens[static_cast<std::size_t>(3 + k)].sText);
    row.ea = TextRows::PrintedRounding(tokens[3].sText);
    row.eb = TextRows::PrintedRounding(tokens[4].sText);
    row.ec = TextRows::PrintedRounding(tokens[5].sText);
    return row;
}

TVtElement GradeLine(double dChainage, double dHeight, double dGradePercent, double dLength) {
    TVtElement el;
    el.dChainage = dChainage;
    el.dHeight = dHeight;
    el.dGrade = dGradePercent / 100.0;
    el.dLength = dLength;
    return el;
}

// The first value a line of this listing needs is its third: a line is a
// row when that one starts as a value does. A line that begins with "P.K."
// or "TANGENTE" and holds a word there is a caption ("P.K. DESCRIPCION COTA
// PENDIENTE"); page lines are known by their own shape.
bool IsCaption(const std::string& sLine, const std::vector<ST::TToken>& tokens, int n) {
    return TextRows::IsPageLine(sLine, n >= 3 ? std::string_view(tokens[3].sText) : std::string_view());
}

// A line inside a TANGENTE block: its kind word, or any line but a caption or
// a page line (a page break's header or footer), is the block's next line.
bool IsBlockLine(const std::string& sLine, const std::vector<ST::TToken>& tokens, int n) {
    if (n >= 1 && (tokens[1].sText == "PIV" || tokens[1].sText == "TANGENTE")) return true;
    return !IsCaption(sLine, tokens, n);
}

// A block's parabola turns its grade by its length over its radius: the
// radius and the grades at its ends say the same thing twice, to what their
// rounding and 1 % allow (a radius "2,000" read as 2 is no such curve).
// Between equal grades the radius says nothing.
void CheckBlockRadius(const TBlockRow block[3], std::size_t nPivLine) {
    const double dTurn = (block[2].c - block[0].c) / 100.0;
    const double eTurn = (block[0].ec + block[2].ec) / 100.0;
    if (std::fabs(dTurn) <= eTurn) return;
    const double L = block[2].a - block[0].a;
    const double R = block[1].c;
    const double dMade = std::fabs(R * dTurn);
    const double dRounding = block[1].ec * std::fabs(dTurn) + std::fabs(R) * eTurn + block[0].ea + block[2].ea;
    const double dFloor = 0.01 * std::max(dMade, L) + 0.01;
    if (std::fabs(dMade - L) <= std::max(dFloor, TextRows::Allowance(dRounding))) return;
    Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nPivLine) + ": a vertical curve of radius " +
                                     ST::DblToStr(R, 3) + " between the grades " + ST::DblToStr(block[0].c, 3) +
                                     " % and " + ST::DblToStr(block[2].c, 3) + " % is " + ST::DblToStr(dMade, 3) +
                                     " long, not the " + ST::DblToStr(L, 3) + " its TANGENTE block spans.");
}

[[noreturn]] void Overlap(const std::string& sWhat, double dStation) {
    Err::Raise(Err::kOwnMessage,
               "The profile cannot be read: " + sWhat + " (station " + ST::DblToStr(dStation, 3) + ").");
}

}  // namespace

bool ReadProfile(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    const std::string sFile = ST::GetFileName(sPath);
    SkippedLines::TSkipped skipped;
    bool bText = false;
    bool bStart = false, bFinal = false, bBlock = false;
    double dStartCh = 0.0, dStartH = 0.0, dFinalCh = 0.0, dFinalH = 0.0;
    double eFinalCh = 0.0, eFinalH = 0.0;  // their rounding as printed
    bool bFinalHeight = false;             // the profile ends at the printed final height
    TBlockRow cur[3], prev[3];
    std::vector<ST::TToken> tokens;
    std::string sLine;
    // Header and block lines start with their kind word; a line of their
    // shape (two words, then three values) under another word lost it.
    const TextRows::TRowForm form{
        .kinds = {"P.K.", "P.K.FINAL", "TANGENTE", "PIV"}, .unused = {}, .nWords = 5, .nShapeFrom = 3};
    while (reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        bText = true;
        if (TextRows::LineKindOf(sLine, form) != TextRows::ELine::Row) {
            // A caption ("P.K. DESCRIPCION COTA PENDIENTE") or a page line.
            skipped.Add(reader.LineNumber());
            continue;
        }
        const int n = Detail::SplitValues(sLine, 10, tokens);
        const std::string sFirst = tokens[1].sText;
        // A PIV line outside a block has lost its TANGENTE line, a line
        // under another word its kind word: either would take a vertex with it.
        if (sFirst == "PIV")
            Err::Raise(Err::kOwnMessage, "Line " + std::to_string(reader.LineNumber()) +
                                             ": a PIV line outside a TANGENTE block (its TANGENTE line is "
                                             "missing); the vertical curve cannot be read.");
        if (sFirst != "P.K." && sFirst != "P.K.FINAL" && sFirst != "TANGENTE")
            TextRows::RaiseRowFault(sPath,
                                    "Line " + std::to_string(reader.LineNumber()) + ": '" + sFirst +
                                        "' stands where a P.K. or TANGENTE line's kind word belongs.",
                                    bStart || bBlock);
        // One short of a value lost it (a P.K. line's station and height are
        // counted from its end, so a short one would read a wrong station).
        if (n < 5)
            TextRows::RaiseRowShape(sPath, reader.LineNumber(), sFirst, static_cast<std::size_t>(n - 1),
                                    "four after the kind word", true);
        if (sFirst == "P.K." || sFirst == "P.K.FINAL") {
            // The line gives the profile's start or end: a value that does not
            // read refuses the file rather than moving an end unseen.
            double v[11] = {};
            for (int k = 3; k <= n; ++k)
                if (!Detail::NumberAt(tokens, k, v[k]))
                    TextRows::RaiseBadElementField(sPath, reader.LineNumber(), sFirst + " value",
                                                   tokens[static_cast<std::size_t>(k)].sText);
            if (!bBlock) {
                dStartCh = v[n - 2];
                dStartH = v[n - 1];
                bStart = true;
            } else {
                dFinalCh = v[n - 2];
                dFinalH = v[n - 1];
                eFinalCh = TextRows::PrintedRounding(tokens[static_cast<std::size_t>(n - 2)].sText);
                eFinalH = TextRows::PrintedRounding(tokens[static_cast<std::size_t>(n - 1)].sText);
                ProfileSteps::RefuseStep("Line " + std::to_string(reader.LineNumber()), cur[1].a, cur[1].b, dFinalCh,
                                         v[n - 1]);
                bFinal = true;
            }
        } else {
            const std::size_t nBlockLine = reader.LineNumber();
            std::size_t nPivLine = nBlockLine;
            for (int r = 0; r < 3; ++r) prev[r] = cur[r];
            cur[0] = BlockRowOf(sPath, sLine, nBlockLine, tokens);
            for (int r = 1; r < 3; ++r) {
                // A page break may fall inside a block: its blank lines, header,
                // footer or caption are passed over as between blocks.
                for (;;) {
                    if (!reader.ReadLine(sLine))
                        Err::Raise(Err::kInputPastEnd,
                                   "The TANGENTE block of line " + std::to_string(nBlockLine) + " ends with the file");
                    if (TextRows::IsBlankLine(sLine)) continue;
                    if (IsBlockLine(sLine, tokens, Detail::SplitValues(sLine, 10, tokens))) break;
                    skipped.Add(reader.LineNumber());
                }
                cur[r] = BlockRowOf(sPath, sLine, reader.LineNumber(), tokens);
                if (r == 1) nPivLine = reader.LineNumber();
            }
            // A PIV at the station of the vertex before (the start, or the
            // PIV of the block before) has its height, or the profile steps.
            if (bBlock || bStart)
                ProfileSteps::RefuseStep("Line " + std::to_string(nPivLine), bBlock ? prev[1].a : dStartCh,
                                         bBlock ? prev[1].b : dStartH, cur[1].a, cur[1].b);
            if (cur[2].a < cur[0].a) Overlap("a TANGENTE block ends before it starts", cur[0].a);
            CheckBlockRadius(cur, nPivLine);
            if (!bBlock) {
                if (bStart) {
                    if (dStartCh > cur[0].a) Overlap("the start lies beyond the first block", dStartCh);
                    if (dStartCh < cur[0].a) vt.push_back(GradeLine(dStartCh, dStartH, cur[0].c, cur[0].a - dStartCh));
                } else {
                    API::LogMsg(sFile + ": no P.K. line before the first block; the profile starts with it");
                }
            } else {
                // The block before ends at its last line's station, as printed:
                // its start plus its length may miss it by a hair, which would
                // part touching curves.
                const double dEnd = prev[2].a;
                if (dEnd > cur[0].a) Overlap("two TANGENTE blocks overlap", cur[0].a);
                if (dEnd < cur[0].a) vt.push_back(GradeLine(prev[2].a, prev[2].b, prev[2].c, cur[0].a - prev[2].a));
            }
            TVtElement curve;
            curve.dChainage = cur[0].a;
            curve.dHeight = cur[0].b;
            curve.dGrade = cur[0].c / 100.0;
            curve.dRadius = cur[1].c;
            curve.dLength = cur[2].a - cur[0].a;
            vt.push_back(curve);
            bBlock = true;
            bFinal = false;  // only a P.K. line after the last block ends the profile
        }
    }
    TextRows::RaiseIfReadFailed(reader);
    skipped.Log(sPath, "neither a P.K. line nor a TANGENTE block");
    if (!bBlock) return bText;

    if (bFinal) {
        if (dFinalCh < cur[2].a) Overlap("the final P.K. lies before the end of the last block", dFinalCh);
        if (dFinalCh > cur[2].a) {
            // The printed final height is the more precise end: where the
            // last grade, carried over the whole line, agrees with it within
            // its own rounding and that of the points, the line ends there.
            // Beyond that the height is not read (as the listing's Part has it).
            const double L = dFinalCh - cur[2].a;
            const double dMiss = cur[2].b + cur[2].c / 100.0 * L - dFinalH;
            const double dRounding =
                cur[2].eb + eFinalH + L * cur[2].ec / 100.0 + std::fabs(cur[2].c / 100.0) * (cur[2].ea + eFinalCh);
            bFinalHeight = std::fabs(dMiss) <= TextRows::Allowance(dRounding);
            vt.push_back(GradeLine(cur[2].a, cur[2].b, bFinalHeight ? 100.0 * (dFinalH - cur[2].b) / L : cur[2].c, L));
        }
    } else {
        API::LogMsg(sFile + ": no P.K. line after the last block; the profile ends with it");
    }
    const TVtElement& last = vt.back();
    TVtElement closing;
    closing.nNumber = 1;
    closing.dChainage = last.dChainage + std::fabs(last.dLength);
    closing.dHeight = bFinalHeight ? dFinalH : Alg::GetHeightOnVtElement(last, last.dLength);
    vt.push_back(closing);
    return bText;
}

}  // namespace Sendo::Entry
