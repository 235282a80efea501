#pragma once
#include <QApplication>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/QtUi.h"
#include "terrain/dxf/app/CVexloApp.h"

// The main() of Vexlo and Wendo around their `run`: the Qt application and
// the Qt dialogs come only when the run asks for a window. Only the programs
// include this (they link kt_platform_qt).
inline int RunProgram(int argc, char** argv,
                      int (*run)(const std::vector<std::string>& args, const std::function<void()>& startGui)) {
    // Taken before Qt sees them: Qt removes the options it knows.
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::unique_ptr<QApplication> gui;
    auto startGui = [&] {
        if (gui) return;
        if (Platform::DisplayMissing(argv[0], args)) std::exit(1);
        gui = std::make_unique<QApplication>(argc, argv);
        Platform::InstallQtUi(kProfileOrganisation);
    };
    return run(args, startGui);
}
