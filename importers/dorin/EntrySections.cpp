// The complete cross-section listing: one block per section, opened by a
// " pk:" line, whose header ends in a rule of four dash groups, one per fixed
// layer (slopes, ditches, subgrade, finished grade); each row's offset and
// height stand under the group of their layer. A block may run on over a
// page break when the next page repeats its " pk:" line.
#include <algorithm>
#include <optional>

#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CovertData.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/RowFaults.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/dorin/Entry.h"
#include "importers/dorin/ListingColumns.h"

namespace Dorin::Entry {

using Listing::TWord;

namespace {

constexpr double kRepeatStep = 0.001;
const char* const kLayerCodes[4] = {"T", "C", "S", "R"};

bool IsSectionHeader(std::string_view sLine) { return sLine.starts_with(" pk:"); }

// A column rule: dash groups and nothing else.
bool IsRule(std::string_view sLine) {
    const std::vector<TWord> words = Listing::SplitWords(sLine);
    return !words.empty() && std::all_of(words.begin(), words.end(), [](const TWord& w) {
        return w.sText.find_first_not_of('-') == std::string::npos;
    });
}

// The station of a " pk:" line, read whole: a header that does not give one
// refuses the listing (its section would land at another station).
double HeaderChainage(std::string_view sLine, const std::string& sPath, std::size_t nLine) {
    const std::string_view sField = Listing::Span(sLine, 5, 18);
    double d = 0.0;
    if (!TextRows::WholeFieldNumber(sField, d)) TextRows::RaiseBadElementField(sPath, nLine, "section station", sField);
    return d;
}

// Point rows hold an offset and a height at least.
const TextRows::TRowForm kForm{{}, {}, 2};

// Tokens 1 and 2 of a pair stand in the rule group.
bool InColumn(const TWord& t1, const TWord& t2, const TWord& group) {
    return t1.nEnd >= group.nFirst && t2.nFirst <= group.nEnd;
}

class clsCompleteReader {
public:
    clsCompleteReader(TCrossSections& cr, const std::string& sPath) : m_cr(cr), m_sPath(sPath) {
        TextRows::OpenOrRaise(m_reader, sPath);
        m_cr.LayerDefs.assign(4, TCrLayerDef{});
        for (int i = 0; i < 4; ++i) m_cr.LayerDefs[i].sName = CovertData::kFixedLayerNames[i];
    }

    bool Read() {
        std::optional<std::string> header = NextHeader();
        while (header) header = Section(*header);
        m_skipped.Log(m_sPath, "a page header or footer");
        m_beforeRule.Log(m_sPath, "a line more before a section's column rule");
        return !m_cr.Sections.empty();
    }

private:
    // Reads to the next " pk:" line; none at the end of the file.
    std::optional<std::string> NextHeader() {
        std::string sLine;
        while (m_reader.ReadLine(sLine))
            if (IsSectionHeader(sLine)) return sLine;
        return std::nullopt;
    }

    void Skip(int n) {
        std::string sLine;
        for (int i = 0; i < n; ++i) TextRows::ReadOrRaise(m_reader, sLine);
    }

    // One section block; answers the header that ends it, none at the end.
    std::optional<std::string> Section(const std::string& sHeader) {
        const std::size_t nHeaderLine = m_reader.LineNumber();
        double dChainage = HeaderChainage(sHeader, m_sPath, nHeaderLine);
        Skip(7);
        std::string sRule;
        TextRows::ReadOrRaise(m_reader, sRule);
        // A page header or footer among the block's first lines pushes the
        // rule down: it is the next line of dash groups. Columns taken from
        // another line would put every point in the wrong layer or none.
        while (!IsRule(sRule)) {
            if (IsSectionHeader(sRule) || Listing::IsPageBreak(sRule))
                Err::Raise(Err::kNoValidFile, "Not a valid file: the section of line " + std::to_string(nHeaderLine) +
                                                  " has no column rule in " + m_sPath);
            m_beforeRule.Add(m_reader.LineNumber());
            TextRows::ReadOrRaise(m_reader, sRule);
        }
        m_rule = Listing::SplitWords(sRule);
        Skip(2);
        for (auto& list : m_points) list.assign(1, TCrSourcePoint{});
        std::optional<std::string> next;
        std::string sLine;
        while (m_reader.ReadLine(sLine)) {
            if (TextRows::IsBlankLine(sLine)) continue;
            if (Listing::IsPageBreak(sLine)) {
                bool bGoesOn = false;
                next = AfterPageBreak(dChainage, bGoesOn, sLine);
                if (!bGoesOn) break;
                next.reset();
            }
            Row(sLine);
        }
        if (!m_cr.Sections.empty() && m_cr.Sections.back().dChainage == dChainage) dChainage += kRepeatStep;
        std::vector<TCrFixedLayer> layers(5);
        for (int i = 0; i < 4; ++i) {
            layers[i + 1].sCode = kLayerCodes[i];
            layers[i + 1].lCount = static_cast<int32_t>(m_points[i].size() - 1);
        }
        CovertData::AddCrSection4Layers(m_cr, dChainage, layers, m_points[0], m_points[1], m_points[2], m_points[3]);
        return next;
    }

    // After a page break: the header that ends the section, or (bGoesOn) the
    // first row of the section's next page in sRow.
    std::optional<std::string> AfterPageBreak(double dChainage, bool& bGoesOn, std::string& sRow) {
        std::string sLine;
        while (m_reader.ReadLine(sLine)) {
            if (IsPointRow(sLine)) {
                // A form feed standing alone among the rows: the section goes on.
                sRow = std::move(sLine);
                bGoesOn = true;
                return std::nullopt;
            }
            if (Listing::StartsAfterBlanks(sLine, "*")) return NextHeader();
            if (!IsSectionHeader(sLine)) continue;
            if (HeaderChainage(sLine, m_sPath, m_reader.LineNumber()) != dChainage) return sLine;
            while (m_reader.ReadLine(sRow)) {
                if (!TextRows::IsBlankLine(sRow)) {
                    bGoesOn = true;
                    return std::nullopt;
                }
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    // The kit's one question, asked of the words as the columns part them
    // ("-5.250-0.830" is two values). A page header or footer is known by
    // its own shape, and a date or a time anywhere stamps one: no point is
    // in it.
    static bool IsPointRow(std::string_view sLine, std::vector<TWord>* pWords = nullptr) {
        if (Listing::IsPageBreak(sLine)) return false;
        std::vector<TWord> t = Listing::SplitWords(sLine);
        SplitJoinedNumbers(t);
        std::string sWords;
        for (const TWord& w : t) sWords += w.sText + ' ';
        const bool bRow =
            TextRows::LineKindOf(sWords, kForm) == TextRows::ELine::Row &&
            std::none_of(t.begin(), t.end(), [](const TWord& w) { return TextRows::IsDateOrTime(w.sText); });
        if (pWords) *pWords = std::move(t);
        return bRow;
    }

    void Row(std::string_view sLine) {
        std::vector<TWord> t;
        if (!IsPointRow(sLine, &t)) return m_skipped.Add(m_reader.LineNumber());
        // A value alone lost the other one of its point.
        if (t.size() < 2) TextRows::RaiseRowShape(m_sPath, m_reader.LineNumber(), "section point", t.size(), "2", true);
        // A point's offset or height that does not read whole refuses the
        // listing: a point passed over would leave its section short unseen.
        auto add = [&](int nLayer, const TWord& a, const TWord& b) {
            TCrSourcePoint pt;
            if (!TextRows::WholeFieldNumber(a.sText, pt.dOffset))
                TextRows::RaiseBadElementField(m_sPath, m_reader.LineNumber(), "offset", a.sText);
            if (!TextRows::WholeFieldNumber(b.sText, pt.dHeight))
                TextRows::RaiseBadElementField(m_sPath, m_reader.LineNumber(), "height", b.sText);
            m_points[nLayer].push_back(pt);
        };
        const std::size_t nGroups = m_rule.size();
        for (int n = 0; n < 3 && static_cast<std::size_t>(n) < nGroups; ++n)
            if (InColumn(t[0], t[1], m_rule[n])) add(n, t[0], t[1]);
        if (nGroups >= 4) {
            if (InColumn(t[0], t[1], m_rule[3])) {
                if (t.size() >= 3) add(3, t[0], t[1]);
            } else if (t.size() >= 5 && InColumn(t[3], t[4], m_rule[3])) {
                add(3, t[3], t[4]);
            }
        }
    }

    TCrossSections& m_cr;
    const std::string& m_sPath;
    Platform::LineReader m_reader;
    std::vector<TWord> m_rule;
    std::vector<TCrSourcePoint> m_points[4];
    SkippedLines::TSkipped m_skipped;
    SkippedLines::TSkipped m_beforeRule;
};

}  // namespace

void SplitJoinedNumbers(std::vector<TWord>& tokens) {
    // A "-" joins two values where it opens a number: not at the word's
    // start, and not inside a run of dashes (a value mark "-------", whose
    // last dash may open the number after it).
    const auto isJoint = [](const std::string& s, std::size_t i) {
        return s[i] == '-' && i + 1 < s.size() && s[i + 1] != '-';
    };
    std::vector<TWord> out;
    out.reserve(tokens.size());
    for (TWord& t : tokens) {
        const std::string& s = t.sText;
        std::size_t nJoint = 1;
        while (nJoint < s.size() && !isJoint(s, nJoint)) ++nJoint;
        if (nJoint >= s.size()) {
            out.push_back(std::move(t));
            continue;
        }
        std::size_t nFrom = 0;
        while (nFrom < s.size()) {
            std::size_t nTo = nFrom + 1;
            while (nTo < s.size() && !isJoint(s, nTo)) ++nTo;
            const int nFirst = t.nFirst + static_cast<int>(nFrom);
            // A part ends at its last character.
            out.push_back(TWord{s.substr(nFrom, nTo - nFrom), nFirst, nFirst + static_cast<int>(nTo - nFrom) - 1});
            nFrom = nTo;
        }
    }
    tokens = std::move(out);
}

bool SeccionTransversalCompleta(TCrossSections& cr, const std::string& sPath) {
    clsCompleteReader reader(cr, sPath);
    if (reader.Read()) return true;
    Err::Raise(Err::kNoValidFile, "Not a valid file: no cross section with points in " + sPath);
}

}  // namespace Dorin::Entry
