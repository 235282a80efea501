#pragma once
// Elvar's importer: the plan and the profile of a track from LandXML files,
// read through the LandXML reader (xmlreader/). Each read makes its own
// handler and passes the results through alignment 0 of the store, the
// readers' scratch slot. Every procedure traps its failures, reports them
// once through API::ErrHandler naming itself and answers false (0 for the
// unit).
//
// A file with several alignments gives the last one that has a CoordGeom,
// with its own name, station equations and profile.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/alignment/AlignmentTypes.h"

class XmlParser;

namespace Elvar::Entry {

// Plan of slot 1: the geometry, station equations and name of the alignment.
// False when the file holds no geometry or something in it could not be
// turned into geometry (the reader has said what).
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Profile of slot 2, in element form.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// Never called (no cross-section file in rail jobs): logs 20000, false.
bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex);
// The eLinearUnits code the file's Units names; 0 when none or unreadable.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// Inside a catch block around a LandXML read: reports the error once under
// sSource. A file that is not well-formed was already shown in the reader's
// own box, so it is only logged then.
void ReportReadFailure(std::string_view sSource);

// After a read: the plan and station equations the handler collected, passed
// through alignment 0 of the store as every LandXML read does.
void TakePlan(const XmlParser& parser, THzElements& hz, TStaEquations& staEq);

// After a plan read: raises the report that the file holds no alignment
// when the read met no Alignment element (a survey file given as plan).
void RequireAlignment(const XmlParser& parser, const std::string& sPath);

}  // namespace Elvar::Entry
