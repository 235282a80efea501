// The alignment listing: pages split by form feeds, each with a header whose
// last line is a column rule of dash groups, then one row per alignment
// point. The columns are the extents of the rule's dash groups, not the
// row's words. Each row gives the element that starts at it; the element is
// closed, and its transition start radius solved, when the next row is read.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/dorin/Entry.h"
#include "importers/dorin/ListingColumns.h"

namespace Dorin::Entry {

namespace {

constexpr std::size_t kRuleMinGroups = 11;
constexpr std::string_view kRuleDashes = "----------";

enum eColumn { colLength = 3, colStation = 4, colX = 5, colY = 6, colRadius = 7, colA = 8, colAzimuth = 9 };

class clsPlanReader {
public:
    explicit clsPlanReader(THzElements& hz) : m_hz(hz) {}

    // A rule: more than 10 dash groups, the fourth of at least ten dashes.
    bool TakeRule(std::string_view sLine) {
        std::vector<Listing::TWord> words = Listing::SplitWords(sLine);
        if (words.size() < kRuleMinGroups || !words[3].sText.starts_with(kRuleDashes)) return false;
        m_rule = std::move(words);
        m_bRule = true;
        return true;
    }

    // Answers false at the final row (the one whose length column is empty).
    bool Row(std::string_view sLine, std::size_t nLine, const std::string& sPath) {
        ++m_nRow;
        m_nLine = nLine;
        // A caption or a note is passed over; any other row is an alignment
        // point, and a column of it that does not read refuses the listing (a
        // dropped first or last element leaves no gap).
        if (IsCaption(sLine)) {
            m_skipped.Add(m_nLine);
            return true;
        }
        // A row written twice adds nothing; the row before it stays the one
        // the next is judged by.
        std::vector<std::string> read = ReadColumns(sLine);
        if (m_bAnyRow && read == m_readBefore) {
            m_repeats.Add(m_nLine);
            --m_nRow;
            return true;
        }
        const auto need = [&](int nColumn, std::string_view sName) {
            const double d = Column(sLine, nColumn);
            if (d == NO_VALUE) TextRows::RaiseBadElementField(sPath, nLine, sName, ColumnText(sLine, nColumn));
            return d;
        };
        // An empty column reads as none (the final row has no length).
        const auto optional = [&](int nColumn, std::string_view sName) {
            return TextRows::IsBlankLine(ColumnText(sLine, nColumn)) ? NO_VALUE : need(nColumn, sName);
        };
        const double L = optional(colLength, "length");
        const double R = optional(colRadius, "radius");
        m_readBefore = std::move(read);
        m_bAnyRow = true;
        if (L == NO_VALUE) {
            m_nFinalLine = nLine;
            Close();
            return false;
        }
        const double dStation = need(colStation, "station");
        // Rows run forward: one behind the row before, or at its station
        // when that one has a length, stands out of its place (a row of no
        // length stands where the next one starts).
        if (m_bStation && (dStation < m_dStation || (dStation == m_dStation && m_dLengthBefore > 0.0)))
            Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(nLine) +
                                             ": the row at station " + ST::DblToStr(dStation, 3) +
                                             (dStation < m_dStation ? " lies behind" : " stands at") + " the station " +
                                             ST::DblToStr(m_dStation, 3) + " of the row before it (line " +
                                             std::to_string(m_nStationLine) + "): the file cannot be read.");
        m_bStation = true;
        m_dStation = dStation;
        m_dLengthBefore = L;
        m_nStationLine = nLine;
        if (L == 0.0 && R == NO_VALUE) return true;
        THzElement n;
        n.dLength = L;
        n.dStartChainage = dStation;
        n.dStartX = need(colX, "X");
        n.dStartY = need(colY, "Y");
        const double dGon = need(colAzimuth, "azimuth");
        n.dStartAzimuth = dGon * GM::kGonToRad;
        n.dRadius = R == NO_VALUE ? 0.0 : R;
        const double A = optional(colA, "parameter");
        n.dA = A == NO_VALUE ? 0.0 : A;
        const double dListed = m_p.dRadius;
        if (m_bPending && m_p.dA != 0.0) {
            m_p.dRadius = Alg::SolveSpiralStartRadius(m_p.dStartAzimuth, n.dStartAzimuth, m_q.dRadius, n.dRadius,
                                                      m_p.dA, m_p.dLength);
            // A transition from a straight keeps the turn's sign in its infinite start radius.
            if (m_p.dRadius == 0.0) m_p.dRadius = std::copysign(INFINITE_RADIUS, n.dRadius != 0.0 ? n.dRadius : 1.0);
        }
        Close();
        m_q = m_p;
        m_q.dRadius = dListed;
        m_p = n;
        m_bPending = true;
        return true;
    }

    // The pending element, as it stands, when it has a length.
    void Close() {
        if (!m_bPending) return;
        m_p.nNumber = static_cast<int32_t>(m_nRow - 1);
        if (m_p.dLength > 0.0) m_hz.push_back(m_p);
    }

    bool HadRule() const { return m_bRule; }
    // The rule taken last, given again.
    bool IsRule(std::string_view sLine) const {
        const std::vector<Listing::TWord> words = Listing::SplitWords(sLine);
        return m_bRule && words.size() == m_rule.size() &&
               std::equal(words.begin(), words.end(), m_rule.begin(),
                          [](const Listing::TWord& a, const Listing::TWord& b) { return a.sText == b.sText; });
    }
    // After a rule, a line that holds a value in its station or coordinate
    // columns and is no page line by its own shape.
    bool IsRowByColumns(std::string_view sLine) const { return m_bRule && !IsCaption(sLine); }
    void Log(const std::string& sPath) const {
        m_skipped.Log(sPath, "no column holds a number");
        m_repeats.Log(sPath, "repeats the row before");
    }
    // After the final row only page lines stand: a row there (a row moved
    // below the end, or the final row is one whose length was left out)
    // would be lost. The final row given again is passed over.
    void AfterFinal(std::string_view sLine, std::size_t nLine, const std::string& sPath) {
        if (TextRows::IsBlankLine(sLine) || Listing::IsPageBreak(sLine) || IsRule(sLine) || !IsRowByColumns(sLine))
            return;
        if (ReadColumns(sLine) == m_readBefore) {
            m_repeats.Add(nLine);
            return;
        }
        Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(nLine) +
                                         ": a row stands after the final row (line " + std::to_string(m_nFinalLine) +
                                         ", the row whose length is left out): the file cannot be read.");
    }
    // Lines above a page's rule that are rows by its columns: a row moved
    // above the rule would be lost.
    void RefuseRowsAbove(const std::vector<std::pair<std::size_t, std::string>>& above,
                         const std::string& sPath) const {
        for (const auto& [nLine, sLine] : above)
            if (IsRowByColumns(sLine))
                Err::Raise(Err::kOwnMessage, ST::GetFileName(sPath) + " line " + std::to_string(nLine) +
                                                 ": a row stands above the table's rule: the file cannot be read.");
    }

private:
    // The text of a rule column ("" beyond the rule).
    std::string_view ColumnText(std::string_view sLine, int n) const {
        if (static_cast<int>(m_rule.size()) < n) return {};
        const Listing::TWord& g = m_rule[n - 1];
        return Listing::Span(sLine, g.nFirst, g.nEnd);
    }

    // The number in a rule column, NO_VALUE when the column holds none.
    double Column(std::string_view sLine, int n) const {
        double d = 0.0;
        return TextRows::WholeFieldNumber(ColumnText(sLine, n), d) ? d : NO_VALUE;
    }

    // Rows start with their kind word: a line is a point when its station
    // or coordinate columns start as a value does; other lines (a page
    // header or footer, a date, a caption) are known by their own shape.
    bool IsCaption(std::string_view sLine) const {
        std::string_view sFirst;
        for (int n : {colStation, colX, colY}) {
            sFirst = TextRows::TrimBlanks(ColumnText(sLine, n));
            if (TextRows::StartsAsValue(sFirst)) break;
        }
        return TextRows::IsPageLine(sLine, sFirst);
    }

    // The text of the columns a row is read by, trimmed.
    std::vector<std::string> ReadColumns(std::string_view sLine) const {
        std::vector<std::string> read;
        for (int n = colLength; n <= colAzimuth; ++n) read.emplace_back(TextRows::TrimBlanks(ColumnText(sLine, n)));
        return read;
    }

    THzElements& m_hz;
    std::vector<Listing::TWord> m_rule;
    bool m_bRule = false;
    THzElement m_p;  // the element of the last row taken, not yet stored
    THzElement m_q;  // the one before it, with its listed radius
    bool m_bPending = false;
    std::size_t m_nRow = 0;
    std::size_t m_nLine = 0;
    SkippedLines::TSkipped m_skipped;
    SkippedLines::TSkipped m_repeats;
    std::vector<std::string> m_readBefore;  // the row before, as read
    bool m_bAnyRow = false;
    std::size_t m_nFinalLine = 0;
    bool m_bStation = false;  // the station of the last row with one
    double m_dStation = 0.0;
    double m_dLengthBefore = 0.0;
    std::size_t m_nStationLine = 0;
};

}  // namespace

void ReadAlignmentListing(THzElements& hz, const std::string& sPath) {
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    hz.assign(1, THzElement{});
    clsPlanReader plan(hz);
    std::string sLine;
    bool bTable = false;
    bool bFinal = false;
    std::vector<std::pair<std::size_t, std::string>> above;  // lines of a page before its rule
    while (reader.ReadLine(sLine)) {
        if (bFinal) {
            plan.AfterFinal(sLine, reader.LineNumber(), sPath);
            continue;
        }
        if (TextRows::IsBlankLine(sLine) || Listing::IsPageBreak(sLine)) {
            bTable = false;  // the next page's rule opens its table
            continue;
        }
        // A blank line or a form feed standing alone among the rows ends no
        // table: a row by the columns of the last rule goes on with it.
        if (!bTable) {
            if (plan.TakeRule(sLine)) {
                plan.RefuseRowsAbove(above, sPath);
                bTable = true;
            } else {
                bTable = plan.IsRowByColumns(sLine);
            }
            if (!bTable) above.emplace_back(reader.LineNumber(), sLine);
            if (bTable) above.clear();
        }
        if (bTable && !plan.IsRule(sLine)) bFinal = !plan.Row(sLine, reader.LineNumber(), sPath);
    }
    TextRows::RaiseIfReadFailed(reader);
    // A table that runs to the end of the file still closes its last element.
    if (!bFinal) plan.Close();
    plan.Log(sPath);
    if (!plan.HadRule()) Err::Raise(Err::kNoValidFile, "Not a valid file: no column rule in " + sPath);
    if (UBound(hz) < 1) Err::Raise(Err::kNoValidFile, "Not a valid file: no alignment element in " + sPath);
}

}  // namespace Dorin::Entry
