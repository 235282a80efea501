#pragma once
// Stringline names of cross-section points, from section to section, and the
// export of the named sections to LandXML. No Qt.
//
// Points of successive sections that lie on one longitudinal line (an edge of
// pavement, a ditch bottom, a toe of slope) get the same stringline name; the
// export turns those names into vertex names and connections. A name is the
// point's offset with three decimals, made unique within its layer with "_2",
// "_3", ...
//
// Real jobs hold tens of thousands of sections, so nothing here scans a name
// list or a point list per point: new names are counted through a hash map
// (CLayerNames), the points of a section layer are sorted once, and searches
// among sorted offsets are binary.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

class IctlProgress;

namespace CCrSec {

// Tolerance under which two offsets (and heights) count as equal.
inline constexpr double kSameOffset = 0.0001;

// A layer definition's name list with, beside it, how many of its names begin
// with each offset text; a new name then costs one hash look-up. Holds a
// pointer to the definition: the definition must outlive it and its name list
// must change only through it.
class CLayerNames {
public:
    explicit CLayerNames(TCrLayerDef& def);

    TCrLayerDef& Def() { return *m_pDef; }
    // Number of names in the list that begin with sText.
    int32_t CountBeginning(std::string_view sText) const;
    void Append(std::string sName);

private:
    void Index(const std::string& sName);

    TCrLayerDef* m_pDef;
    // Names of the form offset text or offset text "_" n, by their offset text.
    std::unordered_map<std::string, int32_t> m_counts;
    // Any other names (never made here); counted by scanning them.
    std::vector<std::string> m_odd;
};

// The offset text of a stringline name: the offset with three decimals.
std::string OffsetText(double dOffset);

// A new name for a point of the layer: its offset text, with "_" n + 1 when n
// names of the layer already begin with that text. Appended to the name list.
std::string NewStringlineName(CLayerNames& layer, const TCrPoint& point);
// The bare offset text when the layer already has a line of that offset (the
// list is left alone); otherwise a new name.
std::string GetStringlineName(CLayerNames& layer, const TCrPoint& point);

// One naming run over a set: the set and, per layer definition, its indexed
// name list (made when the layer is first named in the run).
class CNaming {
public:
    explicit CNaming(TCrossSections& cr) : m_cr(cr), m_layers(cr.LayerDefs.size()) {}
    // Not copyable: holds pointers into the set.
    CNaming(const CNaming&) = delete;
    CNaming& operator=(const CNaming&) = delete;

    TCrossSections& Set() { return m_cr; }
    // The names of layer definition nLayer; raises the subscript error when the
    // set has no such definition.
    CLayerNames& Layer(int32_t nLayer);

private:
    TCrossSections& m_cr;
    std::vector<std::unique_ptr<CLayerNames>> m_layers;
};

// Indexes of points that belong together: points of this section (This) and
// of the previous section (Prev). Empty lists stand for the original's -1.
struct TSegment {
    std::vector<int32_t> This;
    std::vector<int32_t> Prev;
};

// A point with its nearest candidates (the nearest first, then those as near
// within kSameOffset) and the distance to the first.
struct TNearestPoints {
    int32_t nIdx = -1;
    std::vector<int32_t> Near;
    double dDistance = NO_VALUE;
};

// ---- Shared routines ---------------------------------------------------

// Removes each point whose offset and height both differ by less than
// kSameOffset from those of the point before it in the input; answers the
// number removed.
int32_t DeleteDuplicatedpoints(std::vector<TCrPoint>& points);

// Position in list of the first section layer with the layer number of
// layer; -1 when none.
int32_t FindSectionLayer(const TCrSectionLayer& layer, const std::vector<TCrSectionLayer>& list);
int32_t FindSectionLayer(uint8_t nLayer, const std::vector<TCrSectionLayer>& list);
// Position of sName in the layer's name list; -1 when absent.
int32_t FindName(const TCrLayerDef& def, std::string_view sName);
int32_t CountUnnamed(const std::vector<TCrPoint>& points);
// Indexes of the named points in stored order.
std::vector<int32_t> GetNamedPointsIdx(const std::vector<TCrPoint>& points);
// Sorts indexes by the offsets of their points; equal offsets keep their order.
void SortIdxByOffset(std::vector<int32_t>& idx, const std::vector<TCrPoint>& points);
// Sorts the name list by the numeric value of the names (stable); a layer
// definition without a name is left as it is.
void SortNamesByValue(TCrLayerDef& def);
// SortNamesByValue on every layer definition with two or more names.
void ReasignCodes(TCrossSections& cr);

// The section layer of section b - 1 with the layer number of section b,
// layer c (the rules work on the set in place instead of on copies); nullptr
// when b is 0 or the previous section lacks the layer. Raises the subscript
// error for a b or c outside the set.
TCrSectionLayer* GetPreviousLayer(TCrossSections& cr, int32_t b, int32_t c);

// Groups of this and previous points of equal offset (within dTol).
std::vector<TSegment> GroupPointsByOffset(const std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts,
                                          double dTol);
// Copies names inside groups of equal size; answers the number given.
int32_t NamesFromSegments(std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts,
                          const std::vector<TSegment>& groups);
// One end of NamesByEnds; answers 1 when the end was named.
int32_t MatchEndPoints(std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts, bool bLastEnd);
// Segments between consecutive named this points, with the previous points
// between the points of the same two names.
std::vector<TSegment> GetSegments(const std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts);
// Previous points strictly between the points named sFirst and sSecond, by
// increasing offset; empty when the names do not stand in that order.
std::vector<int32_t> GetPointsBetween(const std::vector<TCrPoint>& points, const std::string& sFirst,
                                      const std::string& sSecond);

// ---- Rules, each for section b, layer c (position in the section's list) --

// Names points that keep the offset of the previous section.
int32_t NamesByDistance(CNaming& run, int32_t b, int32_t c, double dTol = kSameOffset);
// Names the first and the last point after the previous section's ends.
int32_t NamesByEnds(CNaming& run, int32_t b, int32_t c);
// Names unnamed points between named ones by nearness to the previous
// section's points between the same names.
int32_t NamesByProximity(CNaming& run, int32_t b, int32_t c);
// Clears repeated names: the first point keeps its name; of any other two
// points with one name the later keeps it.
void CheckRepeatedNames(CNaming& run, int32_t b, int32_t c);
// New names for every unnamed point; marks the section layer done.
void NamesToRest(CNaming& run, int32_t b, int32_t c);
// The rules above in their order.
void ApplyRulesTo(CNaming& run, int32_t b, int32_t c);

// ---- Proximity cases ----------------------------------------------------

bool IsSameSide(double a, double b);
// The candidate nearest to the reference offset and those as near within
// kSameOffset, walking the candidates by increasing offset.
std::vector<int32_t> FindNearestPoints(const std::vector<int32_t>& candidates, double dReference,
                                       const std::vector<TCrPoint>& points, bool bIncludeCopies, bool bSameSide);
std::vector<TNearestPoints> MatchNearest(const std::vector<TCrPoint>& pointsA, const std::vector<int32_t>& listA,
                                         const std::vector<TCrPoint>& pointsB, const std::vector<int32_t>& listB,
                                         bool bIncludeCopies, bool bSameSide);
void SortNearestPoints(std::vector<TNearestPoints>& records);
int32_t OneToSeveral(std::vector<TCrPoint>& thisPts, int32_t t, const std::vector<TCrPoint>& prevPts,
                     const std::vector<int32_t>& prevList);
int32_t SeveralToOne(const std::vector<TCrPoint>& prevPts, int32_t p, std::vector<TCrPoint>& thisPts,
                     const std::vector<int32_t>& thisList);
int32_t SeveralToSeveral(std::vector<TCrPoint>& thisPts, const std::vector<int32_t>& thisList,
                         const std::vector<TCrPoint>& prevPts, const std::vector<int32_t>& prevList);

// ---- Entry points -------------------------------------------------------

// Gives every point of the section layer a new name; the layer's name list
// becomes exactly these names. Called while the list is still empty.
void NameLayerPoints(TCrSectionLayer& layer, TCrLayerDef& def);
// Names the unnamed points of the first section in which each layer occurs.
// Passes over a failing step; a second call changes nothing.
bool NameFirstSections(TCrossSections& cr);
// Names the points of every layer selected by sLayers ("$name$name$", empty
// for all) in every section after the first, then sorts the name lists.
// Reports its failures itself (source "ApplyRules") and stops where it stood.
bool ApplyRules(TCrossSections& cr, const std::string& sLayers, IctlProgress* pProgress, bool bProgress);

// True when the selection text selects a layer of that name.
bool IsLayerSelected(std::string_view sLayers, std::string_view sName);

// Keeps the set's chainages as the current set of FindCrSectionIndex (only
// the chainages are ever read from it).
void SetCrSec(const TCrossSections& cr);
// Index of the section of the current set at or before the chainage.
int32_t FindCrSectionIndex(double dChainage);

// Appends the value with six decimals exactly as ST::DblToStr(dValue, 6)
// writes it, without making a string per number (the export writes two
// numbers per point).
void AppendDbl6(std::string& out, double dValue);

// Writes the sections of the chainage window (both limits 0: all) with the
// layers that sLayers selects, their vertex names and connections. The
// points written take their vertex names in place of their stringline
// names; the copies that carry a line into the next section are kept beside
// the set while it is written and are not left in it. Answers the result of
// the last line written; False when no layer is selected (nothing written,
// the out chainages untouched), when the set has no section, or after an
// error, which is reported (source "Export2LandXML") and ends the export
// with the elements it opened closed.
bool Export2LandXML(double& dChStartOut, double& dChEndOut, TCrossSections& cr, const std::string& sLayers,
                    double dChStart, double dChEnd, IctlProgress* pProgress, bool bProgress);

}  // namespace CCrSec
