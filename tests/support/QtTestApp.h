#pragma once
// The one application object of a Qt test program, on the offscreen
// platform; never destroyed, so that Qt's own exit handlers find it intact.
#include <QApplication>

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "kt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}
