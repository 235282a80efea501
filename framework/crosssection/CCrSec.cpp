// Stringline names: the names themselves, the simple rules (equal offset,
// ends, clash check, the rest) and the first sections.
#include "framework/crosssection/CCrSec.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/PageServices.h"
#include "framework/core/ST.h"
#include "framework/crosssection/CNameTable.h"

namespace CCrSec {

namespace {

// True for the form of an offset text: optional "-", digits, ".", three digits.
bool IsOffsetText(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    size_t nDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++nDigits;
    // "12.500" stops i at 2, and 2 + 4 is its length of 6. "12.50" fails by its length and ".500"
    // for want of a digit before the point.
    if (nDigits == 0 || i + 4 != s.size() || s[i] != '.') return false;
    for (size_t k = i + 1; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    return true;
}

// Zero is a side of its own here: an offset of exactly 0 matches neither a positive nor a negative
// one.
int Sign(double d) { return d > 0.0 ? 1 : (d < 0.0 ? -1 : 0); }

// Answers a reference into the set, so what the rules write through it changes the set itself. A
// position outside either list raises the subscript error.
TCrSectionLayer& LayerAt(TCrossSections& cr, int32_t b, int32_t c) {
    return Checked::At(Checked::At(cr.Sections, b).Layers, c);
}

}  // namespace

// ---- Names ---------------------------------------------------------------

CLayerNames::CLayerNames(TCrLayerDef& def) : m_pDef(&def) {
    m_counts.reserve(def.Names.size());
    for (const std::string& s : def.Names) Index(s);
}

// Files the name by the part before its first "_": "1.500" and "1.500_2" both count under "1.500",
// while "EP_1" goes to the odd names. Without a "_" the whole name is the base.
void CLayerNames::Index(const std::string& sName) {
    std::string_view base(sName);
    base = base.substr(0, base.find('_'));
    // An offset text cannot be the beginning of another offset text, so a name
    // made here begins with exactly one offset text: the part before "_".
    if (IsOffsetText(base))
        ++m_counts[std::string(base)];
    else
        m_odd.push_back(sName);
}

int32_t CLayerNames::CountBeginning(std::string_view sText) const {
    // A text that is not a full offset text, such as "1.5", can begin names of several counted
    // groups, so the hash map cannot answer it and the whole list is scanned.
    if (!IsOffsetText(sText)) {
        int32_t n = 0;
        for (const std::string& s : m_pDef->Names)
            if (s.starts_with(sText)) ++n;
        return n;
    }
    int32_t n = 0;
    if (auto it = m_counts.find(std::string(sText)); it != m_counts.end()) n = it->second;
    // An odd name can still begin with an offset text, as "1.500a" does with "1.500", and the map
    // does not hold it.
    for (const std::string& s : m_odd)
        if (s.starts_with(sText)) ++n;
    return n;
}

void CLayerNames::Append(std::string sName) {
    // Index reads the name, so it has to come before the move into the list.
    Index(sName);
    m_pDef->Names.push_back(std::move(sName));
}

std::string OffsetText(double dOffset) { return ST::DblToStr(dOffset, 3); }

std::string NewStringlineName(CLayerNames& layer, const TCrPoint& point) {
    std::string sName = OffsetText(point.dOffset);
    // The count includes the bare name, so numbering starts at 2: with "1.500" and "1.500_2" in
    // the list, n is 2 and the next name is "1.500_3".
    if (int32_t n = layer.CountBeginning(sName); n > 0) {
        sName += '_';
        sName += std::to_string(n + 1);
    }
    layer.Append(sName);
    return sName;
}

std::string GetStringlineName(CLayerNames& layer, const TCrPoint& point) {
    std::string sText = OffsetText(point.dOffset);
    // Two points of one offset can therefore come away with the same name. NamesByDistance accepts
    // that, because CheckRepeatedNames and NamesToRest later part them.
    if (layer.CountBeginning(sText) > 0) return sText;
    return NewStringlineName(layer, point);
}

CLayerNames& CNaming::Layer(int32_t nLayer) {
    // m_layers has one slot per layer definition, so this check also covers the unchecked access
    // to LayerDefs below. The list of definitions must not be resized during a run, since each
    // slot keeps a pointer into it.
    auto& slot = Checked::At(m_layers, nLayer);
    if (!slot) slot = std::make_unique<CLayerNames>(m_cr.LayerDefs[static_cast<size_t>(nLayer)]);
    return *slot;
}

// ---- Shared routines -------------------------------------------------------

int32_t DeleteDuplicatedpoints(std::vector<TCrPoint>& points) {
    if (points.size() < 2) return 0;
    // Each point is compared with its neighbour in the input, kept or not, so a
    // run creeping along in tiny steps shrinks to its first point.
    std::vector<char> drop(points.size(), 0);
    int32_t nDropped = 0;
    // At equal heights, offsets 1.00000, 1.00006 and 1.00012 shrink to the first, although the
    // third lies 0.00012 from it, more than the tolerance. Dropping waits for the second loop so
    // that the comparisons still see the input as it was.
    for (size_t i = 1; i < points.size(); ++i) {
        if (std::fabs(points[i].dOffset - points[i - 1].dOffset) < kSameOffset &&
            std::fabs(points[i].dHeight - points[i - 1].dHeight) < kSameOffset) {
            drop[i] = 1;
            ++nDropped;
        }
    }
    if (nDropped > 0) {
        size_t k = 0;
        for (size_t i = 0; i < points.size(); ++i)
            if (!drop[i]) {
                // k never passes i, so the target slot has already been dealt with. The test
                // avoids moving a point onto itself, which could lose its name.
                if (k != i) points[k] = std::move(points[i]);
                ++k;
            }
        points.resize(k);
    }
    return nDropped;
}

int32_t FindSectionLayer(uint8_t nLayer, const std::vector<TCrSectionLayer>& list) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].nLayer == nLayer) return static_cast<int32_t>(i);
    return -1;
}

int32_t FindSectionLayer(const TCrSectionLayer& layer, const std::vector<TCrSectionLayer>& list) {
    return FindSectionLayer(layer.nLayer, list);
}

int32_t FindName(const TCrLayerDef& def, std::string_view sName) {
    for (size_t i = 0; i < def.Names.size(); ++i)
        if (def.Names[i] == sName) return static_cast<int32_t>(i);
    return -1;
}

int32_t CountUnnamed(const std::vector<TCrPoint>& points) {
    return static_cast<int32_t>(
        std::count_if(points.begin(), points.end(), [](const TCrPoint& p) { return p.sName.empty(); }));
}

std::vector<int32_t> GetNamedPointsIdx(const std::vector<TCrPoint>& points) {
    std::vector<int32_t> idx;
    for (size_t i = 0; i < points.size(); ++i)
        if (!points[i].sName.empty()) idx.push_back(static_cast<int32_t>(i));
    return idx;
}

void SortIdxByOffset(std::vector<int32_t>& idx, const std::vector<TCrPoint>& points) {
    // The indexes are used unchecked, so each must be a valid position in points.
    std::stable_sort(idx.begin(), idx.end(), [&points](int32_t a, int32_t b) {
        return points[static_cast<size_t>(a)].dOffset < points[static_cast<size_t>(b)].dOffset;
    });
}

void SortNamesByValue(TCrLayerDef& def) {
    if (def.sName.empty() || def.Names.size() < 2) return;
    std::vector<std::pair<double, size_t>> keyed;
    keyed.reserve(def.Names.size());
    // All keys are made before any name is moved. If a conversion raises, the list is still whole,
    // which ReasignCodes relies on when it goes on to the next definition.
    for (size_t i = 0; i < def.Names.size(); ++i) keyed.emplace_back(ST::StrToDbl(def.Names[i]), i);
    // Names of equal value (1.500 and 1.500_2) keep their order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> sorted;
    sorted.reserve(def.Names.size());
    for (const auto& [value, i] : keyed) sorted.push_back(std::move(def.Names[i]));
    def.Names = std::move(sorted);
}

void ReasignCodes(TCrossSections& cr) {
    for (TCrLayerDef& def : cr.LayerDefs) {
        try {
            if (def.Names.size() >= 2) SortNamesByValue(def);
        } catch (const ErrRecord&) {
            // A name list that cannot be sorted stays as it is.
        }
    }
}

TCrSectionLayer* GetPreviousLayer(TCrossSections& cr, int32_t b, int32_t c) {
    // The first section has no predecessor; this answer comes before c is checked.
    if (b <= 0) return nullptr;
    const TCrSectionLayer& cur = LayerAt(cr, b, c);
    auto& prevLayers = Checked::At(cr.Sections, b - 1).Layers;
    int32_t k = FindSectionLayer(cur, prevLayers);
    // The pointer leads into the previous section's layer list and holds while that list is not
    // resized.
    return k < 0 ? nullptr : &prevLayers[static_cast<size_t>(k)];
}

// ---- Equal offset ----------------------------------------------------------

namespace {

// Groups of equal offset in flat lists: group g holds This[ThisStart[g] ..
// ThisStart[g + 1]) and Prev[PrevStart[g] .. PrevStart[g + 1]). Reused from
// section to section, so grouping allocates nothing once it has grown.
struct TFlatGroups {
    std::vector<int32_t> This, Prev, ThisStart, PrevStart;
    size_t Count() const { return ThisStart.size(); }
};

// Walks this section's points in stored order and joins each to the last group or opens a new one.
// With this offsets 0, 0, 2 and previous offsets 0, 2, the first group gets This {0, 1} and Prev
// {0}, the second This {2} and Prev {1}; ThisStart is {0, 2} and PrevStart is {0, 1}. A point with
// no previous point within the tolerance enters no group.
void GroupFlat(const std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts, double dTol,
               TFlatGroups& g) {
    g.This.clear();
    g.Prev.clear();
    g.ThisStart.clear();
    g.PrevStart.clear();
    if (thisPts.empty() || prevPts.empty()) return;

    // Previous offsets sorted once; the previous points within the tolerance
    // of a this point are then one run of that order.
    thread_local std::vector<std::pair<double, int32_t>> sorted;
    thread_local std::vector<int32_t> inGroup, near;
    sorted.clear();
    bool bInOrder = true;
    for (size_t k = 0; k < prevPts.size(); ++k) {
        if (k > 0 && prevPts[k].dOffset < prevPts[k - 1].dOffset) bInOrder = false;
        sorted.emplace_back(prevPts[k].dOffset, static_cast<int32_t>(k));
    }
    // Points stored by increasing offset need no sort. The stable sort keeps previous points of
    // equal offset in stored order.
    if (!bInOrder)
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Group that each previous point was last added to, for the "unless it is
    // there already" test.
    inGroup.assign(prevPts.size(), -1);

    int32_t nLastThis = -1;  // this point added last to the last group
    // Points stored left to right find their run a step or two after that of
    // the point before: the search starts there when it can.
    auto from = sorted.begin();
    double xBefore = -HUGE_VAL;
    for (size_t i = 0; i < thisPts.size(); ++i) {
        const double x = thisPts[i].dOffset;
        // True for previous points too far left of x. Along the sorted list it is true up to some
        // place and false from there on, which the binary search needs.
        auto below = [x, dTol](const auto& e) { return x - e.first >= dTol; };
        // Everything before the last run lies below a point further right too.
        if (!(x >= xBefore)) from = sorted.begin();
        // Eight single steps cover the usual short advance; a longer gap is left to the binary
        // search in the next line.
        for (int step = 0; step < 8 && from != sorted.end() && below(*from); ++step) ++from;
        auto first = (from != sorted.end() && below(*from)) ? std::partition_point(from, sorted.end(), below) : from;
        from = first;
        xBefore = x;
        near.clear();
        for (auto it = first; it != sorted.end() && std::fabs(x - it->first) < dTol; ++it) near.push_back(it->second);
        // The run comes in offset order, but names are later paired by position within the group,
        // so the stored order has to be restored.
        std::sort(near.begin(), near.end());  // previous points in stored order

        const auto ii = static_cast<int32_t>(i);
        for (int32_t k : near) {
            // The distance is taken to the this point added last, not to the group's first, so a
            // chain of points each less than dTol from the next forms one group. After the point's
            // first candidate the distance is 0, so its other candidates join the same group and
            // no point enters two groups.
            if (g.Count() == 0 || std::fabs(x - thisPts[static_cast<size_t>(nLastThis)].dOffset) >= dTol) {
                g.ThisStart.push_back(static_cast<int32_t>(g.This.size()));
                g.PrevStart.push_back(static_cast<int32_t>(g.Prev.size()));
                g.This.push_back(ii);
                g.Prev.push_back(k);
                inGroup[static_cast<size_t>(k)] = static_cast<int32_t>(g.Count() - 1);
                nLastThis = ii;
            } else {
                const auto gi = static_cast<int32_t>(g.Count() - 1);
                // inGroup remembers just the latest group. A previous point may thus stand in two
                // groups, for example 0.00008 between this points 0 and 0.00015 at a tolerance of
                // 0.0001. Both can then take its name, and CheckRepeatedNames settles it.
                if (inGroup[static_cast<size_t>(k)] != gi) {
                    g.Prev.push_back(k);
                    inGroup[static_cast<size_t>(k)] = gi;
                }
                if (nLastThis != ii) {
                    g.This.push_back(ii);
                    nLastThis = ii;
                }
            }
        }
    }
}

int32_t NamesFromFlat(std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts, const TFlatGroups& g) {
    int32_t n = 0;
    const size_t nGroups = g.Count();
    for (size_t k = 0; k < nGroups; ++k) {
        const size_t t0 = static_cast<size_t>(g.ThisStart[k]);
        // A group ends where the next one starts; the last one ends with the list.
        const size_t t1 = k + 1 < nGroups ? static_cast<size_t>(g.ThisStart[k + 1]) : g.This.size();
        const size_t p0 = static_cast<size_t>(g.PrevStart[k]);
        const size_t p1 = k + 1 < nGroups ? static_cast<size_t>(g.PrevStart[k + 1]) : g.Prev.size();
        // With unequal numbers there is no telling which point continues which line, so the group
        // is left to the later rules. Equal groups are paired by position, and a name already
        // there is overwritten.
        if (t1 - t0 != p1 - p0) continue;
        for (size_t j = 0; j < t1 - t0; ++j) {
            thisPts[static_cast<size_t>(g.This[t0 + j])].sName = prevPts[static_cast<size_t>(g.Prev[p0 + j])].sName;
            ++n;
        }
    }
    return n;
}

}  // namespace

std::vector<TSegment> GroupPointsByOffset(const std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts,
                                          double dTol) {
    // Uses lists of its own, so the answer does not depend on the buffer that NamesByDistance
    // keeps.
    TFlatGroups g;
    GroupFlat(thisPts, prevPts, dTol, g);
    std::vector<TSegment> groups(g.Count());
    for (size_t k = 0; k < g.Count(); ++k) {
        const auto t1 = k + 1 < g.Count() ? g.This.begin() + g.ThisStart[k + 1] : g.This.end();
        const auto p1 = k + 1 < g.Count() ? g.Prev.begin() + g.PrevStart[k + 1] : g.Prev.end();
        groups[k].This.assign(g.This.begin() + g.ThisStart[k], t1);
        groups[k].Prev.assign(g.Prev.begin() + g.PrevStart[k], p1);
    }
    return groups;
}

int32_t NamesFromSegments(std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts,
                          const std::vector<TSegment>& groups) {
    int32_t n = 0;
    for (const TSegment& g : groups) {
        // The groups come from the caller here, so empty ones are skipped and the indexes below
        // are checked, unlike in NamesFromFlat.
        if (g.This.empty() || g.This.size() != g.Prev.size()) continue;
        for (size_t k = 0; k < g.This.size(); ++k) {
            Checked::At(thisPts, g.This[k]).sName = Checked::At(prevPts, g.Prev[k]).sName;
            ++n;
        }
    }
    return n;
}

int32_t NamesByDistance(CNaming& run, int32_t b, int32_t c, double dTol) {
    TCrossSections& cr = run.Set();
    TCrSectionLayer& cur = LayerAt(cr, b, c);
    if (b <= 0) return 0;
    TCrSectionLayer* prev = GetPreviousLayer(cr, b, c);
    if (!prev) {
        // The layer starts here: each point continues a line of its offset where
        // the layer had one, else starts one.
        CLayerNames& names = run.Layer(cur.nLayer);
        // A name made for one point is in the list when the next point is looked up. Two points at
        // 1.500 in a layer new to the set both become "1.500".
        for (TCrPoint& p : cur.Points) p.sName = GetStringlineName(names, p);
        cur.bDone = true;
        return static_cast<int32_t>(cur.Points.size());
    }
    // Kept per thread and refilled by each call, so its contents hold only until the next one.
    thread_local TFlatGroups groups;
    GroupFlat(cur.Points, prev->Points, dTol, groups);
    if (groups.Count() == 0) return 0;
    int32_t n = NamesFromFlat(cur.Points, prev->Points, groups);
    // A point is in at most one group, so n counts points, not repeated writes, and equality means
    // that each point was given a name.
    if (n == static_cast<int32_t>(cur.Points.size())) cur.bDone = true;
    return n;
}

// ---- Ends ------------------------------------------------------------------

int32_t MatchEndPoints(std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts, bool bLastEnd) {
    if (thisPts.empty() || prevPts.empty()) return 0;
    const size_t e = bLastEnd ? thisPts.size() - 1 : 0;
    // The previous end, stepping inward past copies.
    auto pe = static_cast<std::ptrdiff_t>(bLastEnd ? prevPts.size() - 1 : 0);
    // Positions are signed because stepping inward from the last end may go below 0, which the
    // test after the loop must be able to see.
    const std::ptrdiff_t step = bLastEnd ? -1 : 1;
    while (pe >= 0 && pe < static_cast<std::ptrdiff_t>(prevPts.size()) && prevPts[static_cast<size_t>(pe)].bFlag1 &&
           prevPts[static_cast<size_t>(pe)].bFlag2)
        pe += step;
    if (pe < 0 || pe >= static_cast<std::ptrdiff_t>(prevPts.size())) return 0;
    const TCrPoint& prevEnd = prevPts[static_cast<size_t>(pe)];

    TCrPoint& thisEnd = thisPts[e];
    if (!thisEnd.sName.empty()) return 0;
    if (thisPts.size() > 1) {
        // If the point beside the end already carries the line, naming the end as well would
        // repeat the name. Repeats further in are not looked for here.
        const TCrPoint& neighbour = thisPts[bLastEnd ? e - 1 : 1];
        if (neighbour.sName == prevEnd.sName) return 0;
    }
    // An end that has changed sides starts another line: previous end -5.0 passes its name to -4.2
    // but not to 0.3.
    if (Sign(thisEnd.dOffset) != Sign(prevEnd.dOffset)) return 0;
    thisEnd.sName = prevEnd.sName;
    return 1;
}

int32_t NamesByEnds(CNaming& run, int32_t b, int32_t c) {
    TCrossSections& cr = run.Set();
    TCrSectionLayer& cur = LayerAt(cr, b, c);
    TCrSectionLayer* prev = GetPreviousLayer(cr, b, c);
    if (!prev) return 0;
    // In a section layer with one point both calls look at that point. The second can name it when
    // the first could not, and does nothing when the first did.
    int32_t n = MatchEndPoints(cur.Points, prev->Points, false);
    n += MatchEndPoints(cur.Points, prev->Points, true);
    if (CountUnnamed(cur.Points) == 0) cur.bDone = true;
    return n;
}

// ---- Clash check and the rest ---------------------------------------------

void CheckRepeatedNames(CNaming& run, int32_t b, int32_t c) {
    std::vector<TCrPoint>& pts = LayerAt(run.Set(), b, c).Points;
    if (pts.size() < 2) return;
    // The first point keeps its name and takes it from every other point; of
    // any other repeated name only its last bearer keeps it.
    const std::string& sFirst = pts[0].sName;
    // Maps each name to the position of its latest bearer. Reset has to run on each call because
    // the table outlives the section layer.
    thread_local CNameTable last;
    last.Reset(pts.size());
    bool bRepeated = false;
    // The names A, B, A, B, C become A, none, none, B, C: position 2 loses A to the first point,
    // and position 1 loses B to position 3.
    for (size_t i = 1; i < pts.size(); ++i) {
        if (pts[i].sName.empty()) continue;
        bool bAdded = false;
        int32_t& nLast = last.Insert(pts[i].sName, static_cast<int32_t>(i), bAdded);
        if (!bAdded) {
            nLast = static_cast<int32_t>(i);
            bRepeated = true;
        }
        // The first point is not in the table, so a single repeat of its name would pass as new
        // there and needs this test.
        bRepeated = bRepeated || (!sFirst.empty() && pts[i].sName == sFirst);
    }
    if (!bRepeated) return;
    thread_local std::vector<size_t> clear;
    clear.clear();
    for (size_t i = 1; i < pts.size(); ++i) {
        const std::string& s = pts[i].sName;
        if (s.empty()) continue;
        if ((!sFirst.empty() && s == sFirst) || *last.Find(s) != static_cast<int32_t>(i)) clear.push_back(i);
    }
    // NamesToRest gives the cleared points new names; until then they count as unnamed.
    for (size_t i : clear) pts[i].sName.clear();
}

void NamesToRest(CNaming& run, int32_t b, int32_t c) {
    TCrSectionLayer& cur = LayerAt(run.Set(), b, c);
    bool bAny = false;
    for (const TCrPoint& p : cur.Points) bAny = bAny || p.sName.empty();
    if (bAny) {
        // The name list is fetched only when a point needs it, which spares indexing a layer whose
        // lines all carry on.
        CLayerNames& names = run.Layer(cur.nLayer);
        for (TCrPoint& p : cur.Points)
            if (p.sName.empty()) p.sName = NewStringlineName(names, p);
    }
    cur.bDone = true;
}

// The order matters. NamesByDistance overwrites names, so it must come first, while NamesByEnds
// fills only unnamed ends. The clash check must precede NamesToRest, or the points it clears would
// stay unnamed. No rule's result is tested, and bDone does not cut the sequence short.
void ApplyRulesTo(CNaming& run, int32_t b, int32_t c) {
    NamesByDistance(run, b, c, kSameOffset);
    NamesByEnds(run, b, c);
    NamesByProximity(run, b, c);
    CheckRepeatedNames(run, b, c);
    NamesToRest(run, b, c);
}

// ---- First names -----------------------------------------------------------

void NameLayerPoints(TCrSectionLayer& layer, TCrLayerDef& def) {
    CLayerNames names(def);
    std::vector<std::string> given;
    given.reserve(layer.Points.size());
    for (TCrPoint& p : layer.Points) {
        p.sName = NewStringlineName(names, p);
        given.push_back(p.sName);
    }
    // Replaces the list behind the back of the index, which is allowed only because names is not
    // used after this.
    def.Names = std::move(given);
}

bool NameFirstSections(TCrossSections& cr) {
    std::unordered_set<std::string> handled;
    size_t nHandled = 0;
    CNaming run(cr);
    for (TCrossSection& sec : cr.Sections) {
        for (TCrSectionLayer& layer : sec.Layers) {
            try {
                const std::string& sName = Checked::At(cr.LayerDefs, layer.nLayer).sName;
                // A layer counts as handled by its name, not its number. One without points here
                // is not marked, so the next section that has points for it serves as its first.
                if (handled.contains(sName) || layer.Points.empty()) continue;
                CLayerNames* names = nullptr;
                for (TCrPoint& p : layer.Points) {
                    // Names already given are kept, so a layer that is partly named has just its
                    // gaps filled.
                    if (!p.sName.empty()) continue;
                    if (!names) names = &run.Layer(layer.nLayer);
                    p.sName = NewStringlineName(*names, p);
                }
                handled.insert(sName);
                ++nHandled;
            } catch (const ErrRecord&) {
                // A section layer without a layer definition is passed over.
            }
        }
        // Stops once as many names are handled as there are definitions. If two definitions share
        // a name the count falls short, and the loop runs through all sections.
        if (nHandled == cr.LayerDefs.size()) break;
    }
    return true;
}

}  // namespace CCrSec

// ---- Driver ----------------------------------------------------------------

namespace CCrSec {

bool IsLayerSelected(std::string_view sLayers, std::string_view sName) {
    if (sLayers.empty()) return true;
    std::string key;
    key.reserve(sName.size() + 2);
    // The "$" on both sides keep a name from matching part of another: "$Top$" is not found in
    // "$Topsoil$Base$". Upper and lower case count as different.
    key += '$';
    key += sName;
    key += '$';
    return sLayers.find(key) != std::string_view::npos;
}

bool ApplyRules(TCrossSections& cr, const std::string& sLayers, IctlProgress* pProgress, bool bProgress) {
    const bool bShow = bProgress && pProgress;
    try {
        // An empty set gives -1, so the loop below does not run.
        const auto nLast = static_cast<int32_t>(cr.Sections.size()) - 1;
        if (bShow) pProgress->SetRanges(0.0, static_cast<double>(nLast));
        std::vector<char> selected(cr.LayerDefs.size());
        // The selection text is searched once per definition here rather than once per section
        // layer.
        for (size_t m = 0; m < cr.LayerDefs.size(); ++m) selected[m] = IsLayerSelected(sLayers, cr.LayerDefs[m].sName);

        CNaming run(cr);
        // Starts at 1 because each section takes its names from the one before. The first section
        // must have its names already for its lines to carry on, and sections must go in
        // increasing order.
        for (int32_t b = 1; b <= nLast; ++b) {
            if (bShow) {
                pProgress->SetValue(static_cast<double>(b));
                pProgress->Info(ST::DblToStr(cr.Sections[static_cast<size_t>(b)].dChainage, 3));
            }
            const auto nLayers = static_cast<int32_t>(cr.Sections[static_cast<size_t>(b)].Layers.size());
            for (int32_t c = 0; c < nLayers; ++c) {
                const uint8_t m = cr.Sections[static_cast<size_t>(b)].Layers[static_cast<size_t>(c)].nLayer;
                // A section layer whose number has no definition raises here, which ends the whole
                // run, not just this layer.
                if (Checked::At(selected, m)) ApplyRulesTo(run, b, c);
            }
        }
        // Must wait until the last name is given: it reorders the lists directly, while the run's
        // indexes expect changes to go through them alone.
        ReasignCodes(cr);
        return true;
    } catch (...) {
        // The names given so far stay; the caller goes on with the export.
        API::ReportCurrentException("ApplyRules");
        return false;
    }
}

}  // namespace CCrSec
