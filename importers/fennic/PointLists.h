#pragma once
// Point lists into stringlines: a list of 3-D points becomes a polyline
// stringline of straight horizontal elements and grade-line vertical
// elements; a list under a name already in the set continues that
// stringline as a further piece, its chainage going on from where the
// earlier piece ends.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "xmlreader/PointChunks.h"

namespace CAligmentsDatas {

// The last polyline stringline of each name in a set, kept by a caller that
// adds many lists, so that merging by name needs no scan of the set.
using TStrLnNames = std::unordered_map<std::string, int>;

// points: 1-based (slot 0 unused), X easting, Y northing, Z height (a null
// height, -999, gives no profile there). Appends one stringline to
// strLns.Lines; the caller adds 1 to strLns.nCount when the answer is true.
// False, with the set unchanged, for fewer than two points or an alignment
// without elements. bMerge: a list whose name is already a polyline
// stringline of the set becomes that stringline's next piece (stringlines
// of regular geometry are never continued by a polyline). nAligment >= 0
// refers the stringline's chainages to that alignment of the store.
// pNames, when given, is read and kept up to date instead of scanning.
// Any other failure is reported (source "Convert_PointList3D_to_TStringLines")
// and answers false.
bool Convert_PointList3D_to_TStringLines(const std::vector<TPoint>& points, const std::string& sName,
                                         TStringLines& strLns, bool bMerge, int nAligment,
                                         TStrLnNames* pNames = nullptr);
// The same over the points themselves (no unused slot), in a span or as the
// LandXML reader holds them; bPlanOnly: the list has no heights, its
// stringline gets null heights.
bool Convert_PointList3D_to_TStringLines(std::span<const TPoint> points, bool bPlanOnly, const std::string& sName,
                                         TStringLines& strLns, bool bMerge, int nAligment, TStrLnNames* pNames);
bool Convert_PointList3D_to_TStringLines(const TPointChunks& points, bool bPlanOnly, const std::string& sName,
                                         TStringLines& strLns, bool bMerge, int nAligment, TStrLnNames* pNames);

// Chainage of pt measured on from the end of el, el taken as a straight
// element whatever its kind: el's start chainage + its length + the plane
// distance from its end point to pt.
double ChainageBeyondEnd(const THzElement& el, const TPoint& pt);

}  // namespace CAligmentsDatas
