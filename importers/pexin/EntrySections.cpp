// Pexin's cross-profile reader (PRO): one record per side of a profile,
// each a chain of segments from the axis outward.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CovertData.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"
#include "importers/pexin/Entry.h"
#include "importers/pexin/EntryRecords.h"

namespace Pexin::Entry {

namespace {

using Detail::NumberOf;

// Width and crossfall of one segment, by its number.
struct TSegment {
    double dWidth = 0.0;
    double dCrossfall = 0.0;
    bool bWidth = false;
    bool bCrossfall = false;
};

// The number k of a key "D<k>" or "P<k>" (digits only after the letter).
bool SegmentNumber(std::string_view sKey, char cLetter, uint64_t& k) {
    if (sKey.size() < 2 || sKey[0] != cLetter) return false;
    const char* first = sKey.data() + 1;
    const char* last = sKey.data() + sKey.size();
    const auto [end, ec] = std::from_chars(first, last, k);
    return ec == std::errc() && end == last && std::isdigit(static_cast<unsigned char>(*first));
}

// What one record gives, to tell a record written twice.
struct TSide {
    struct TSeg {
        uint64_t k;
        double dWidth, dCrossfall;
        bool bWidth, bCrossfall;
        bool operator==(const TSeg&) const = default;
    };
    int nSide = 1;
    double dStation = 0.0;
    double dCount = 0.0;
    std::vector<TSeg> segments;
    bool operator==(const TSide&) const = default;
};

// The profile being built: its chainage and the points of each side, in
// the order they were made (from the axis outward).
struct TOpenSection {
    bool bOpen = false;
    double dChainage = 0.0;
    std::vector<TCrSourcePoint> Left;
    std::vector<TCrSourcePoint> Right;
};

class clsProReader {
public:
    clsProReader(TCrossSections& cr, const TVtElements& vt, const std::string& sPath)
        : m_cr(cr), m_vt(vt), m_sPath(sPath) {
        const TVtElement& last = vt.back();
        m_dProfileStart = vt[1].dChainage;
        m_dProfileEnd = last.dChainage + std::fabs(last.dLength);
    }

    void Record(const KeyValueRecord::TRecord& rec, std::size_t nLine) {
        double dCount = 0.0;
        bool bCount = false;
        std::map<uint64_t, TSegment> segments;
        for (const KeyValueRecord::TField& f : rec.Fields) {
            uint64_t k = 0;
            if (f.sKey == "L") {
                if (!f.bHasValue) NumberOf(f, nLine);  // raises: the key has no value
                m_nSide = TextRows::TrimBlanks(f.sValue) == "GAUCHE" ? -1 : 1;
            } else if (f.sKey == "PMDEV") {
                m_dStation = NumberOf(f, nLine);
            } else if (f.sKey == "N") {
                dCount += NumberOf(f, nLine);
                bCount = true;
            } else if (SegmentNumber(f.sKey, 'D', k)) {
                segments[k].dWidth = NumberOf(f, nLine);
                segments[k].bWidth = true;
            } else if (SegmentNumber(f.sKey, 'P', k)) {
                segments[k].dCrossfall = NumberOf(f, nLine);
                segments[k].bCrossfall = true;
            }
        }
        // A record written twice adds nothing: it is passed over.
        TSide given = {m_nSide, m_dStation, bCount ? dCount : NO_VALUE, {}};
        for (const auto& [k, seg] : segments)
            given.segments.push_back({k, seg.dWidth, seg.dCrossfall, seg.bWidth, seg.bCrossfall});
        if (m_bAnyRecord && given == m_before) {
            API::LogMsg("Line " + std::to_string(nLine) + " of " + m_sPath +
                        ": repeats the record before and is passed over");
            return;
        }
        m_before = given;
        m_bAnyRecord = true;
        // A record joins the profile already open at its chainage: a right
        // one always, a left one while that profile has no left side yet
        // (a right record may come first). Otherwise it opens a profile.
        // Profiles run along the alignment: one before the open one, or a
        // side given again at its chainage, would be another section at a
        // place already read.
        const bool bLeft = m_nSide < 0;
        if (m_open.bOpen && m_dStation < m_open.dChainage)
            Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nLine) + ": the profile at " +
                                             ST::DblToStr(m_dStation, 3) + " lies before the profile at " +
                                             ST::DblToStr(m_open.dChainage, 3) + " before it.");
        if (m_open.bOpen && m_dStation == m_open.dChainage && !(bLeft ? m_open.Left : m_open.Right).empty())
            Err::Raise(Err::kOwnMessage, "Line " + std::to_string(nLine) + ": the " + (bLeft ? "left" : "right") +
                                             " side of the profile at " + ST::DblToStr(m_dStation, 3) +
                                             " is given twice, differently.");
        const bool bJoins = m_open.bOpen && m_open.dChainage == m_dStation && (!bLeft || m_open.Left.empty());
        if (!bJoins) {
            Store();
            m_open.bOpen = true;
            m_open.dChainage = m_dStation;
        }
        std::vector<TCrSourcePoint>& side = bLeft ? m_open.Left : m_open.Right;
        const double s = bLeft ? -1.0 : 1.0;
        double dOffset = 0.0;
        // A section a hair before the profile (rounding) takes the height at its start.
        double dHeight = Alg::GetHeightFromVt(m_vt, std::max(m_dStation, m_dProfileStart));
        std::size_t nMade = 0;
        for (const auto& [k, seg] : segments) {
            if (!seg.bWidth || !seg.bCrossfall) {
                API::LogMsg("Line " + std::to_string(nLine) + " of " + m_sPath + ": segment " + std::to_string(k) +
                            " lacks its " + (seg.bWidth ? "crossfall" : "width") + ": no point made");
                continue;
            }
            const double dStep = s * seg.dWidth;
            dOffset = Checked::Finite(dOffset + dStep);
            dHeight = Checked::Finite(dHeight + std::fabs(dStep) * seg.dCrossfall / 100.0);
            TCrSourcePoint pt;
            pt.dOffset = dOffset;
            pt.dHeight = dHeight;
            side.push_back(pt);
            ++nMade;
        }
        if (bCount && std::nearbyint(dCount) != static_cast<double>(nMade))
            API::LogMsg("Line " + std::to_string(nLine) + " of " + m_sPath + ": N=" + ST::DblToStr(dCount, 0) +
                        " but " + std::to_string(nMade) + " points were made");
    }

    // Appends the open profile to the set when it holds points and lies on
    // the profile; answers the number of sections stored so far.
    std::size_t Store() {
        if (m_open.bOpen && (!m_open.Left.empty() || !m_open.Right.empty())) {
            const double ch = m_open.dChainage;
            if (ch < m_dProfileStart - kOnProfile || ch > m_dProfileEnd + kOnProfile) {
                API::LogMsg("The cross section at " + ST::DblToStr(ch, 3) + " of " + m_sPath +
                            " lies outside the profile (" + ST::DblToStr(m_dProfileStart, 3) + " to " +
                            ST::DblToStr(m_dProfileEnd, 3) + "): skipped");
            } else {
                // The far left point first: the left side reversed, then the right side.
                std::vector<TCrSourcePoint> points(1);
                points.reserve(1 + m_open.Left.size() + m_open.Right.size());
                points.insert(points.end(), m_open.Left.rbegin(), m_open.Left.rend());
                points.insert(points.end(), m_open.Right.begin(), m_open.Right.end());
                std::vector<TCrFixedLayer> layers(5);
                layers[1].lCount = static_cast<int32_t>(points.size() - 1);
                static const std::vector<TCrSourcePoint> none;
                CovertData::AddCrSection4Layers(m_cr, ch, layers, points, none, none, none);
                ++m_nStored;
            }
        }
        m_open = TOpenSection{};
        return m_nStored;
    }

private:
    static constexpr double kOnProfile = Alg::kSameStation;
    TCrossSections& m_cr;
    const TVtElements& m_vt;
    const std::string& m_sPath;
    double m_dProfileStart = 0.0;
    double m_dProfileEnd = 0.0;
    // Side and chainage carry over to records that do not give them; a
    // record before any side is a right one.
    int m_nSide = 1;
    double m_dStation = 0.0;
    TOpenSection m_open;
    std::size_t m_nStored = 0;
    TSide m_before;  // the record before
    bool m_bAnyRecord = false;
};

}  // namespace

bool ReadPro(TCrossSections& cr, const TVtElements& vt, const std::string& sPath) {
    if (UBound(vt) < 1) Err::Raise(Err::kSubscriptOutOfRange, "No profile to take the heights from");
    clsProReader reader(cr, vt, sPath);
    const std::size_t nRecords = Detail::ForEachRecord(
        sPath, [&](const KeyValueRecord::TRecord& rec, std::size_t nLine) { reader.Record(rec, nLine); });
    return reader.Store() >= 1 || CommonEntry::NothingStored(nRecords);
}

}  // namespace Pexin::Entry
