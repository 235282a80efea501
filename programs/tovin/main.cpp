// Tovin: the tunnel section editor.
#include "programs/tovin/TovinApp.h"

int main(int argc, char** argv) { return TovinApp::Run(argc, argv); }
