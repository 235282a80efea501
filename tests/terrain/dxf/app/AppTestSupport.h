#pragma once
#include <QApplication>

// The one application object of the test program; never destroyed, so that
// Qt's own exit handlers find it intact.
inline QApplication& App() {
    static int argc = 1;
    static char name[] = "kt_dxf_app_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}
