// Vexlo: DXF 3D faces to LandXML surfaces, or DXF points to a text file.
#include "terrain/dxf/app/ProgramMain.h"
#include "terrain/dxf/app/Vexlo.h"

int main(int argc, char** argv) { return RunProgram(argc, argv, Vexlo::Run); }
