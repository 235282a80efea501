#pragma once
// Fennic's importer: LandXML files of a road. The horizontal file gives the
// road's alignment (the last one with geometry, under its own name) and its
// station equations; the stringline file gives the point lists of its
// surfaces' breaklines and data points as stringlines, each in the layer of
// its surface. When the horizontal file itself holds further alignments or
// point lists, the stringline import reads it a second time and adds them
// (alignments as stringlines of regular geometry). The profile, the unit
// and the cross-section procedure are Elvar's.
//
// Every procedure traps its failures, reports them once naming itself and
// answers false.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace Fennic::Entry {

// Plan of slot 1. Notes for the stringline import whether the file holds two
// or more stringlines (alignments with geometry, point lists).
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Stringline file of slot 3; true when the set holds a stringline.
bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath);

// What the last horizontal import noted for the stringline import.
struct THzFileState {
    bool bHzFileHasStrLns = false;
    std::string sHzFilePath;
    std::string sHzAligmentName;
};
const THzFileState& HzFileState();
void ClearHzFileState();

}  // namespace Fennic::Entry
