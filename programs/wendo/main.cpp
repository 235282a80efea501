// Wendo: the triangles of a Vorda instrument file to a LandXML 1.0 surface.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/QtUi.h"
#include "terrain/dxf/app/CVexloApp.h"
#include "terrain/triangles/app/Wendo.h"

int main(int argc, char** argv) {
    // Taken before Qt sees them: Qt removes the options it knows.
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::unique_ptr<QApplication> gui;
    auto startGui = [&] {
        if (gui) return;
        gui = std::make_unique<QApplication>(argc, argv);
        Platform::InstallQtUi(kProfileOrganisation);
    };
    return Wendo::Run(args, startGui);
}
