// Wendo: the triangles of a Vorda instrument file to a LandXML 1.0 surface.
#include "terrain/dxf/app/ProgramMain.h"
#include "terrain/triangles/app/Wendo.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, Wendo::Run); }
