#pragma once
// The checks a fuzz target makes on what a read stored: no NaN or infinite
// coordinate, station, radius, length or grade. A value that fails ends the
// process with its place, so that the fuzzer keeps the input. The converters'
// slots use the import's own check (ImportCheck); that an import stored
// nothing is a refusal there, not a fault of the reader.
#include "framework/alignment/AlignmentTypes.h"

namespace FuzzCheck {

[[noreturn]] void Fail(const char* what);
void Finite(double value, const char* what);
void Check(const THzElements& hz);
void Check(const TStaEquations& staEq);
void Check(const TVtElements& vt);
void Check(const TCrossSections& cr);
void Check(const TStringLines& strLns);
// The wizard's continuity check of what a plan or profile read stored (it
// runs after a refused read too) and the report a click on its node shows:
// a fault in either raises out of the target.
void Continuity(const THzElements& hz);
void Continuity(const TVtElements& vt);

}  // namespace FuzzCheck
