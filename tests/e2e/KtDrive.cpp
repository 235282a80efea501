// Whole-program driver: kt_drive DELIVERABLE [options]. See Drive.h.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "tests/e2e/Drive.h"

namespace Drive {

namespace {
std::map<std::string, Runner>& Table() {
    static std::map<std::string, Runner> table;
    return table;
}

const char* IconName(Platform::MsgIcon icon) {
    switch (icon) {
        case Platform::MsgIcon::Information:
            return "Information";
        case Platform::MsgIcon::Exclamation:
            return "Exclamation";
        case Platform::MsgIcon::Critical:
            return "Critical";
        default:
            return "None";
    }
}

// Prints each box and answers it as OK (or Yes).
class PrintingMessageBox : public Platform::IMessageBox {
public:
    // Keeps each box on one output line: "\r" is dropped and a line break becomes a backslash and
    // an n, so a text of two lines still reads as one BOX line.
    Platform::MsgAnswer Show(std::string_view text, std::string_view, Platform::MsgIcon icon,
                             Platform::MsgButtons buttons) override {
        std::string flat;
        for (char c : text) {
            if (c == '\r') continue;
            flat += c == '\n' ? std::string("\\n") : std::string(1, c);
        }
        Say(std::string("BOX ") + IconName(icon) + ": " + flat);
        return buttons == Platform::MsgButtons::YesNo || buttons == Platform::MsgButtons::YesNoCancel
                   ? Platform::MsgAnswer::Yes
                   : Platform::MsgAnswer::OK;
    }
};
// The offscreen platform says this once per window; the driver's own lines
// (TREE, BOX, RESULT, EXIT) stand alone without it.
QtMessageHandler g_qtHandler = nullptr;
// Other messages go on to the handler that was in place before, or to stderr if there was none.
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("This plugin does not support propagateSizeHints()"))) return;
    if (g_qtHandler)
        g_qtHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}
}  // namespace

bool Register(const char* name, Runner runner) {
    // A name registered twice keeps the later runner. The result is always true, there only so
    // that a static bool can be initialized with the call.
    Table()[name] = runner;
    return true;
}

// Stops at the first bad argument, so callers must look at error before using the values.
Options ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& valued,
                     const std::set<std::string>& flagNames) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            o.error = "unexpected argument " + a;
            return o;
        }
        const std::string name = a.substr(2);
        if (valued.count(name)) {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return o;
            }
            // The next argument is taken as it is, even if it starts with "--"; a repeated option
            // keeps its last value.
            o.values[name] = args[++i];
        } else if (flagNames.count(name)) {
            o.flags.insert(name);
        } else {
            o.error = "option " + a + " is not used here";
            return o;
        }
    }
    return o;
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string::npos ? text.size() : comma;
        // Empty parts are dropped: "a,,b," gives "a" and "b", and an empty text gives an empty
        // list.
        if (end > start) parts.push_back(text.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

void Settle() {
    // Handling one event can post others, hence several rounds.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// True means the button was clicked, not that the click had an effect; the wizard drivers compare
// the current page afterwards.
bool Press(QAbstractButton* button) {
    Settle();
    if (!button || !button->isVisible() || !button->isEnabled()) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
    return true;
}

// An empty folder turns shots off. A failed save is reported but does not stop the run.
void Shot(QWidget& window, const std::string& dir, const std::string& name) {
    if (dir.empty()) return;
    Settle();
    const std::string path = dir + "/" + name + ".png";
    if (!window.grab().save(QString::fromStdString(path))) Say("SHOT-FAILED " + path);
}

// endl flushes, so lines already said are not lost if the program crashes later.
void Say(const std::string& line) { std::cout << line << std::endl; }

}  // namespace Drive

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: kt_drive DELIVERABLE [options]\n";
        return 2;
    }
    const std::string name = argv[1];
    // With no options both pointers are equal and the list is empty.
    const std::vector<std::string> args(argv + 2, argv + argc);
    const auto it = Drive::Table().find(name);
    if (it == Drive::Table().end()) {
        std::cerr << "kt_drive: no driver for " << name << "\n";
        return 2;
    }
    // Never a real window system: the driver works the pages itself.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication is built, so messages from its start are filtered too.
    Drive::g_qtHandler = qInstallMessageHandler(Drive::QuietQtMessages);
    // Qt is shown only the program name, so it does not try to read the driver's options as its
    // own.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Platform::InstallMessageBox(std::make_unique<Drive::PrintingMessageBox>());
    Platform::InstallFileDialog(std::make_unique<Platform::FakeFileDialog>());
    Platform::InstallSettings(std::make_unique<Platform::FakeSettings>());
    const int code = it->second(args);
    Drive::Say("EXIT " + std::to_string(code));
    return code;
}
