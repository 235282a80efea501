#pragma once
// Mavro's importer: the TIT plan (records of two lines in 11-character
// fields, points Y before X, no azimuths) and the NYL profile (vertical
// intersection points with circular vertical curves) of a track-design
// program. Every procedure traps its failures, reports them through
// API::ErrHandler and answers false. Element lists come back 1-based.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

namespace Mavro::Entry {

// One NYL point: chainage, height, radius of its circular vertical curve
// (0 none), grade to the next point, and the kind mark (always 3).
struct TNylPoint {
    double dChainage = 0.0;
    double dHeight = 0.0;
    double dRadius = 0.0;
    double dGrade = 0.0;
    int16_t nKind = 3;
    // Half a unit of the last printed digit of the chainage, height and radius.
    double eChainage = 0.0, eHeight = 0.0, eRadius = 0.0;
};

// TIT file; sName becomes the file title, staEq is cleared. Each element's
// start azimuth comes from its end points and radii; a closing element ends
// the list. False for an empty file.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// NYL file: grade lines and circular curves (negative lengths) measured by
// the horizontal projections of their tangents, and a closing vertex.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// Mavro's files are in metres: 3.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// The NYL points (0-based); the count, or -1 after a failure (logged only).
int32_t ReadVtFromFile(const std::string& sPath, std::vector<TNylPoint>& points);

// The readers, each raising its failures.
bool ReadTit(THzElements& hz, const std::string& sPath);
// Elements of the NYL points; raises on overlapping curves.
void NylToElements(std::vector<TNylPoint> points, TVtElements& vt);

}  // namespace Mavro::Entry
