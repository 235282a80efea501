#pragma once
// kt_drive: runs one deliverable in-process through its real start path and
// pages, filling them as a user would, and prints what the user would see:
// "BOX <icon>: <text>" for each message box (answered OK), what the driver of
// each deliverable adds, and last "EXIT <code>".
#include <map>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;

namespace Drive {

// A driver gets the arguments after the deliverable's name and answers the
// deliverable's exit code. Each driver file registers itself.
using Runner = int (*)(const std::vector<std::string>& args);
bool Register(const char* name, Runner runner);

struct Options {
    std::map<std::string, std::string> values;  // "--name value"
    std::set<std::string> flags;                // "--name"
    std::string error;                          // empty when the arguments were good

    bool Has(const std::string& name) const { return values.count(name) || flags.count(name); }
    std::string Value(const std::string& name) const {
        const auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    }
};
// Options the driver does not know are an error.
Options ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& valued,
                     const std::set<std::string>& flags);

// "A,B,C" into its parts.
std::vector<std::string> SplitList(const std::string& text);

// Lets the window system catch up (layouts, posted events).
void Settle();
// Presses the button as a mouse click would; false when it is hidden or disabled.
bool Press(QAbstractButton* button);
// Saves a picture of the window as DIR/NAME.png when a folder was given.
void Shot(QWidget& window, const std::string& dir, const std::string& name);
// One output line.
void Say(const std::string& line);

}  // namespace Drive
