// The grade listing: pages split by form feeds, each with a header (a caption
// line in brackets, then a dash line), then a start row, one row per vertex
// with its vertical curve, and an end row. The elements are built from the
// rows: a grade line to each curve, the curve, and a closing point.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/VtElements.h"
#include "importers/dorin/Entry.h"
#include "importers/dorin/ListingColumns.h"

namespace Dorin::Entry {

namespace {

constexpr std::string_view kDashes = "----------";
// The start row, the shortest, holds two values.
const TextRows::TRowForm kForm{{}, {}, 2};

// One row: grade g, curve parameter R, vertex height Hv, curve start S / Hs,
// curve end E / He (all 0 unless the row gives them).
struct TGradeRow {
    double g = 0.0, R = 0.0, Hv = 0.0, S = 0.0, Hs = 0.0, E = 0.0, He = 0.0;
    std::size_t nLine = 0;
    double dRoundS = 0.0, dRoundE = 0.0;                   // how far S and E may be off as printed
    double dRoundHs = 0.0, dRoundHe = 0.0, dRoundG = 0.0;  // and Hs, He and g
    bool bStart = false;                                   // a start row
};

struct THeaderState {
    double dFactor = 100.0;
    bool bCircular = false;
};

// One page header. False when the file ends before its caption; raises
// 10011 when it ends before the dash line that closes it. After a page
// break (pRow given) a row met before the caption says the page has none:
// the form feed stood alone, and the row goes back in *pRow.
// A row above the dash line that closes a header would be lost: it refuses
// the listing.
[[noreturn]] void RaiseRowInHeader(const std::string& sPath, std::size_t nLine) {
    Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(nLine) +
                                     ": a row stands above the dash line of the page's header: the file cannot be "
                                     "read.");
}

bool ReadHeader(Platform::LineReader& reader, THeaderState& state, const std::string& sPath,
                std::optional<std::string>* pRow = nullptr) {
    std::string sLine;
    std::size_t nRowLine = 0;  // the first row met in the header
    const auto isRow = [&] {
        return !Listing::IsPageBreak(sLine) && TextRows::LineKindOf(sLine, kForm) == TextRows::ELine::Row;
    };
    for (;;) {
        if (!reader.ReadLine(sLine)) return false;
        if (Listing::StartsAfterBlanks(sLine, "(")) break;
        if (pRow && isRow()) {
            *pRow = std::move(sLine);
            return true;
        }
        if (isRow() && nRowLine == 0) nRowLine = reader.LineNumber();
    }
    const std::vector<Listing::TWord> words = Listing::SplitWords(sLine);
    if (words.size() > 8) {
        for (const Listing::TWord& w : words)
            if (ST::AsciiUpper(w.sText) == "RADIO") state.bCircular = true;
        if (ST::AsciiUpper(words[0].sText) == "(O/OO)") state.dFactor = 1000.0;
    }
    for (;;) {
        if (!reader.ReadLine(sLine)) Err::Raise(Err::kNoValidFile, "Not a valid file: a page header has no dash line");
        if (Listing::StartsAfterBlanks(sLine, kDashes)) {
            if (nRowLine != 0) RaiseRowInHeader(sPath, nRowLine);
            return true;
        }
        if (isRow() && nRowLine == 0) nRowLine = reader.LineNumber();
    }
}

struct TNeeded {
    int nWord;  // 1-based
    const char* sName;
};

// The row's needed words as numbers: a word that is not one refuses the
// listing (a dropped first or last row would leave no gap).
void Numbers(const std::vector<Listing::TWord>& words, std::initializer_list<TNeeded> needed, double* values,
             const std::string& sPath, std::size_t nLine) {
    for (const TNeeded& k : needed) {
        const std::string& sWord = words[k.nWord - 1].sText;
        if (!TextRows::WholeFieldNumber(sWord, values[k.nWord]))
            TextRows::RaiseBadElementField(sPath, nLine, k.sName, sWord);
    }
}

// Stations run forward: each vertex beyond the one before, each curve after
// the curve before it and not ending before it starts. Rows read out of a
// footer or another listing would otherwise make a profile that runs back.
void RefuseStationsGoingBack(const std::vector<TGradeRow>& rows) {
    const auto refuse = [](std::size_t nLine, double dStation, const char* sWhat, double dBefore) {
        Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nLine) + ": the station " + ST::DblToStr(dStation, 3) +
                                         " is not beyond " + sWhat + " " + ST::DblToStr(dBefore, 3) +
                                         ": the grade listing cannot be read.");
    };
    double dVertex = rows[0].S;  // the start, then each vertex
    double dEnd = rows[0].S;     // where the curve before ends
    double dEndRound = rows[0].dRoundS;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const TGradeRow& r = rows[k];
        const bool bLast = k + 1 == rows.size();
        const double dAt = bLast ? r.S : (r.S + r.E) / 2.0;
        if (dAt <= dVertex) refuse(r.nLine, dAt, "the vertex before it at", dVertex);
        if (r.S < dEnd - r.dRoundS - dEndRound) refuse(r.nLine, r.S, "the end of the curve before it at", dEnd);
        if (!bLast && r.E < r.S) refuse(r.nLine, r.E, "its curve's start at", r.S);
        dVertex = dAt;
        dEnd = bLast ? r.S : r.E;
        dEndRound = bLast ? r.dRoundS : r.dRoundE;
    }
}

// The end row prints the height the profile ends at, which is surer than
// the last grade carried over the whole grade line: the closing vertex
// takes it, and the grade is checked against it within what the rounding of
// the printed values allows (beyond that the listing contradicts itself).
void CloseAtPrintedEnd(TVtElements& vt, const TGradeRow& from, const TGradeRow& end, bool bFromStart) {
    TVtElement& line = vt.back();
    const double dFrom = bFromStart ? from.S : from.E;
    const double L = end.S - dFrom;
    if (line.dRadius != 0.0 || line.dChainage != dFrom || !(L > 0.0)) {
        // The last curve runs to the end: it ends where it ends.
        VtElements::AppendClosingVertex(vt);
        return;
    }
    const double dFromHeight = bFromStart ? from.Hs : from.He;
    const double dRounding = (bFromStart ? from.dRoundHs : from.dRoundHe) + end.dRoundHe + end.dRoundG * L +
                             ((bFromStart ? from.dRoundS : from.dRoundE) + end.dRoundS) * std::fabs(end.g);
    const double dCarried = dFromHeight + end.g * L;
    if (std::fabs(dCarried - end.He) > TextRows::Allowance(dRounding))
        Err::Raise(Err::kOwnMessage,
                   "Line " + std::to_string(end.nLine) + ": the end height " + ST::DblToStr(end.He, 3) + " lies " +
                       ST::DblToStr(std::fabs(dCarried - end.He), 3) + " from the height " + ST::DblToStr(dCarried, 3) +
                       " the last grade carries the profile to from station " + ST::DblToStr(dFrom, 3) +
                       ", more than the rounding of the printed values allows: the grade "
                       "listing cannot be read.");
    line.dGrade = (end.He - dFromHeight) / L;
    VtElements::AppendClosingVertex(vt);
    vt.back().dHeight = end.He;
}

void BuildElements(TVtElements& vt, const std::vector<TGradeRow>& rows, bool bCircular) {
    const std::size_t n = rows.size();
    if (n < 2) Err::Raise(Err::kNoValidFile, "Not a valid file: the grade listing needs a start and an end row");
    RefuseStationsGoingBack(rows);
    using VtElements::AppendVt;
    // A grade line to the next curve; where that curve starts before dFrom
    // (by rounding, as RefuseStationsGoingBack allowed) the elements touch.
    const auto gradeLine = [&vt](double dFrom, double dHeight, double g, double dTo) {
        if (dTo >= dFrom)
            AppendVt(vt, dFrom, dHeight, g, 0.0, dTo - dFrom);
        else
            VtElements::CutToMeet(vt, dTo);
    };
    gradeLine(rows[0].S, rows[0].Hs, rows[1].g, rows[1].S);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const TGradeRow& r = rows[k];
        const double L = std::fabs(r.E - r.S);
        if (L > 0.0) {
            // The listed sign is not trusted: the grades say crest or sag,
            // the printed ones on either side of the vertex first; the
            // heights over a curve of a few metres say no more than their
            // rounding.
            const double dTurn = rows[k + 1].g - r.g;
            const double a = (r.Hv - r.Hs) / (L / 2.0);
            const double b = (r.He - r.Hv) / (L / 2.0);
            const bool bCrest = dTurn != 0.0 ? dTurn < 0.0 : a - b > 0.0;
            const double dRadius = bCrest ? -std::fabs(r.R) : std::fabs(r.R);
            const double dLength = dRadius != 0.0 && bCircular ? -L : L;
            AppendVt(vt, r.S, r.Hs, r.g, dRadius, dLength);
        }
        gradeLine(r.E, r.He, rows[k + 1].g, rows[k + 1].S);
    }
    CloseAtPrintedEnd(vt, rows[n - 2], rows[n - 1], n == 2);
}

}  // namespace

void ReadGradeListing(TVtElements& vt, const std::string& sPath) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    vt.assign(1, TVtElement{});
    THeaderState state;
    if (!ReadHeader(reader, state, sPath))
        Err::Raise(Err::kNoValidFile, "Not a valid file: no grade listing header in " + sPath);
    std::vector<TGradeRow> rows;
    SkippedLines::TSkipped skipped, repeats;
    std::string sLine;
    bool bEnd = false;
    std::optional<std::string> pending;  // a row read while looking for a page's header
    std::vector<std::string> before;     // the words of the row before
    while (pending || reader.ReadLine(sLine)) {
        if (pending) {
            sLine = std::move(*pending);
            pending.reset();
        }
        if (TextRows::IsBlankLine(sLine)) continue;
        if (bEnd) {
            // After the end row only page lines stand: a row there would be
            // lost. The end row given again is passed over.
            if (Listing::IsPageBreak(sLine) || TextRows::LineKindOf(sLine, kForm) != TextRows::ELine::Row) continue;
            if (TextRows::SplitWords(sLine, " ") == before) {
                repeats.Add(reader.LineNumber());
                continue;
            }
            Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(reader.LineNumber()) +
                                             ": a row stands after the end row (line " +
                                             std::to_string(rows.back().nLine) + "): the file cannot be read.");
        }
        if (Listing::IsPageBreak(sLine)) {
            // A last form feed with no page after it ends the listing.
            if (!ReadHeader(reader, state, sPath, &pending)) break;
            continue;
        }
        // Captions, page headers and footers are known by their own shape;
        // any other line is a start, vertex or end row by its word count.
        if (TextRows::LineKindOf(sLine, kForm) != TextRows::ELine::Row) {
            skipped.Add(reader.LineNumber());
            continue;
        }
        // A row given twice adds nothing.
        std::vector<std::string> given = TextRows::SplitWords(sLine, " ");
        if (!rows.empty() && given == before) {
            repeats.Add(reader.LineNumber());
            continue;
        }
        before = std::move(given);
        const std::vector<Listing::TWord> words = Listing::SplitWords(sLine);
        double v[10] = {};
        TGradeRow row;
        const std::size_t nWords = words.size();
        const std::size_t nLine = reader.LineNumber();
        if (nWords >= 9) {
            Numbers(words,
                    {{1, "grade"},
                     {3, "curve parameter"},
                     {5, "vertex height"},
                     {6, "curve start station"},
                     {7, "curve start height"},
                     {8, "curve end station"},
                     {9, "curve end height"}},
                    v, sPath, nLine);
            row = TGradeRow{v[1], v[3], v[5], v[6], v[7], v[8], v[9]};
            row.dRoundS = TextRows::PrintedRounding(words[5].sText);
            row.dRoundE = TextRows::PrintedRounding(words[7].sText);
            row.dRoundHe = TextRows::PrintedRounding(words[8].sText);
        } else if (nWords == 2) {
            Numbers(words, {{1, "start station"}, {2, "start height"}}, v, sPath, nLine);
            row.S = v[1];
            row.Hs = v[2];
            row.dRoundS = TextRows::PrintedRounding(words[0].sText);
            row.dRoundHs = TextRows::PrintedRounding(words[1].sText);
            row.bStart = true;
        } else if (nWords == 3) {
            Numbers(words, {{1, "grade"}, {2, "end station"}, {3, "end height"}}, v, sPath, nLine);
            row.g = v[1];
            row.S = v[2];
            row.He = v[3];
            row.dRoundS = TextRows::PrintedRounding(words[1].sText);
            row.dRoundHe = TextRows::PrintedRounding(words[2].sText);
            row.dRoundG = TextRows::PrintedRounding(words[0].sText) / state.dFactor;
            bEnd = true;
        } else {
            TextRows::RaiseRowShape(sPath, nLine, "grade listing", nWords, "2, 3 or 9", !rows.empty());
        }
        row.g /= state.dFactor;
        row.nLine = nLine;
        rows.push_back(row);
    }
    TextRows::RaiseIfReadFailed(reader);
    skipped.Log(sPath, "not a start, vertex or end row");
    repeats.Log(sPath, "repeats the row before");
    // A start or end row passed over as a caption (a bad word in it) would
    // shorten the profile unseen: the listing must have both.
    if (rows.size() >= 2 && (!rows.front().bStart || !bEnd))
        Err::Raise(Err::kOwnMessage,
                   std::string("The grade listing has no ") +
                       (bEnd ? "start row before line " + std::to_string(rows.front().nLine) : "end row") +
                       (skipped.Count() > 0 ? " (see the lines passed over in the log)" : "") +
                       ": the profile cannot be read.");
    BuildElements(vt, rows, state.bCircular);
}

}  // namespace Dorin::Entry
