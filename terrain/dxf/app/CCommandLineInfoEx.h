#pragma once
#include <map>
#include <string>
#include <vector>

// The options of Vexlo's and Wendo's command line. An argument beginning
// with "-" is an option (its name without the "-" maps to "TRUE"); any other
// argument is the value of the option before it. "-o" and "-r" take the next
// argument whatever it looks like, so a path may begin with "-".
class CCommandLineInfoEx {
public:
    CCommandLineInfoEx() = default;
    explicit CCommandLineInfoEx(const std::vector<std::string>& args) { Parse(args); }
    void Parse(const std::vector<std::string>& args);
    void ParseParam(const std::string& param, bool isFlag);

    bool Has(const std::string& name) const { return flags.count(name) != 0; }
    // The value of an option, empty when absent or without value.
    std::string Value(const std::string& name) const;

    std::map<std::string, std::string> flags;
    std::string lastFlag;

private:
    std::map<std::string, std::string> values;  // options that were given a value
};
