// The grade listing: pages split by form feeds, each with a header (a caption
// line in brackets, then a dash line), then a start row, one row per vertex
// with its vertical curve, and an end row. The elements are built from the
// rows: a grade line to each curve, the curve, and a closing point.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/ElementField.h"
#include "importers/common/NumberRules.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/VtElements.h"
#include "importers/dorin/Entry.h"
#include "importers/dorin/ListingColumns.h"

namespace Dorin::Entry {

namespace {

constexpr std::string_view kDashes = "----------";

// One row: grade g, curve parameter R, vertex height Hv, curve start S / Hs,
// curve end E / He (all 0 unless the row gives them).
struct TGradeRow {
    double g = 0.0, R = 0.0, Hv = 0.0, S = 0.0, Hs = 0.0, E = 0.0, He = 0.0;
};

struct THeaderState {
    double dFactor = 100.0;
    bool bCircular = false;
};

// One page header. False when the file ends before its caption; raises
// 10011 when it ends before the dash line that closes it.
bool ReadHeader(Platform::LineReader& reader, THeaderState& state) {
    std::string sLine;
    for (;;) {
        if (!reader.ReadLine(sLine)) return false;
        if (Listing::StartsAfterBlanks(sLine, "(")) break;
    }
    const std::vector<Listing::TWord> words = Listing::SplitWords(sLine);
    if (words.size() > 8) {
        for (const Listing::TWord& w : words)
            if (ST::AsciiUpper(w.sText) == "RADIO") state.bCircular = true;
        if (ST::AsciiUpper(words[0].sText) == "(O/OO)") state.dFactor = 1000.0;
    }
    for (;;) {
        if (!reader.ReadLine(sLine)) Err::Raise(Err::kNoValidFile, "Not a valid file: a page header has no dash line");
        if (Listing::StartsAfterBlanks(sLine, kDashes)) return true;
    }
}

struct TNeeded {
    int nWord;  // 1-based
    const char* sName;
};

// The row's needed words as numbers. False when the row is no row of this
// kind: a vertex row has a number in one of its needed words, a start or end
// row (as short as a footer "Hoja 1") in its first word. A row of the kind
// whose needed word holds no number refuses the listing (a dropped first or
// last row would leave no gap).
bool Numbers(const std::vector<Listing::TWord>& words, std::initializer_list<TNeeded> needed, double* values,
             const std::string& sPath, std::size_t nLine) {
    const auto begins = [&](const TNeeded& k) { return TextRows::HasLeadingNumber(words[k.nWord - 1].sText); };
    if (needed.size() < 7 ? !begins(*needed.begin()) : std::none_of(needed.begin(), needed.end(), begins)) return false;
    for (const TNeeded& k : needed) {
        const std::string& sWord = words[k.nWord - 1].sText;
        if (!TextRows::HasLeadingNumber(sWord)) TextRows::RaiseBadElementField(sPath, nLine, k.sName, sWord);
        values[k.nWord] = TextRows::PlainNumber(sWord);
    }
    return true;
}

void BuildElements(TVtElements& vt, const std::vector<TGradeRow>& rows, bool bCircular) {
    const std::size_t n = rows.size();
    if (n < 2) Err::Raise(Err::kNoValidFile, "Not a valid file: the grade listing needs a start and an end row");
    using VtElements::AppendVt;
    AppendVt(vt, rows[0].S, rows[0].Hs, rows[1].g, 0.0, std::fabs(rows[1].S - rows[0].S));
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const TGradeRow& r = rows[k];
        const double L = std::fabs(r.E - r.S);
        if (L > 0.0) {
            const double a = (r.Hv - r.Hs) / (L / 2.0);
            const double b = (r.He - r.Hv) / (L / 2.0);
            // The listed sign is not trusted: the grades say crest or sag.
            const double dRadius = a - b > 0.0 ? -std::fabs(r.R) : std::fabs(r.R);
            const double dLength = dRadius != 0.0 && bCircular ? -L : L;
            AppendVt(vt, r.S, r.Hs, r.g, dRadius, dLength);
        }
        AppendVt(vt, r.E, r.He, rows[k + 1].g, 0.0, std::fabs(rows[k + 1].S - r.E));
    }
    VtElements::AppendClosingVertex(vt);
}

}  // namespace

void ReadGradeListing(TVtElements& vt, const std::string& sPath) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    vt.assign(1, TVtElement{});
    THeaderState state;
    if (!ReadHeader(reader, state))
        Err::Raise(Err::kNoValidFile, "Not a valid file: no grade listing header in " + sPath);
    std::vector<TGradeRow> rows;
    SkippedLines::TSkipped skipped;
    std::string sLine;
    bool bEnd = false;
    while (!bEnd && reader.ReadLine(sLine)) {
        if (TextRows::IsBlankLine(sLine)) continue;
        if (Listing::IsPageBreak(sLine)) {
            // A last form feed with no page after it ends the listing.
            if (!ReadHeader(reader, state)) break;
            continue;
        }
        const std::vector<Listing::TWord> words = Listing::SplitWords(sLine);
        double v[10] = {};
        TGradeRow row;
        const std::size_t nWords = words.size();
        bool bOk = false;
        const std::size_t nLine = reader.LineNumber();
        if (nWords >= 9 && Numbers(words,
                                   {{1, "grade"},
                                    {3, "curve parameter"},
                                    {5, "vertex height"},
                                    {6, "curve start station"},
                                    {7, "curve start height"},
                                    {8, "curve end station"},
                                    {9, "curve end height"}},
                                   v, sPath, nLine)) {
            row = TGradeRow{v[1], v[3], v[5], v[6], v[7], v[8], v[9]};
            bOk = true;
        } else if (nWords == 2 && Numbers(words, {{1, "start station"}, {2, "start height"}}, v, sPath, nLine)) {
            row.S = v[1];
            row.Hs = v[2];
            bOk = true;
        } else if (nWords == 3 &&
                   Numbers(words, {{1, "grade"}, {2, "end station"}, {3, "end height"}}, v, sPath, nLine)) {
            row.g = v[1];
            row.S = v[2];
            row.He = v[3];
            bOk = bEnd = true;
        }
        if (!bOk) {
            skipped.Add(nLine);
            continue;
        }
        row.g /= state.dFactor;
        rows.push_back(row);
    }
    TextRows::RaiseIfReadFailed(reader);
    skipped.Log(sPath, "not a start, vertex or end row");
    BuildElements(vt, rows, state.bCircular);
}

}  // namespace Dorin::Entry
