/*
 * Sorts arguments into options and their values, with lastFlag carrying the open option from one
 * argument to the next.
 */
#include "terrain/dxf/app/CCommandLineInfoEx.h"

void CCommandLineInfoEx::ParseParam(const std::string& param, bool isFlag) {
    if (isFlag) {
        flags[param] = "TRUE";
        lastFlag = param;
    } else if (!lastFlag.empty()) {
        flags[lastFlag] = param;
        values[lastFlag] = param;
        // One value closes the option: in `-a x y`, x goes to a and y is dropped.
        lastFlag.clear();
    }
}

void CCommandLineInfoEx::Parse(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A lone "-" counts as a value, not as an option.
        const bool isFlag = a.size() > 1 && a[0] == '-';
        if (!isFlag) {
            ParseParam(a, false);
            continue;
        }
        const std::string name = a.substr(1);
        ParseParam(name, true);
        if ((name == "o" || name == "r") && i + 1 < args.size()) ParseParam(args[++i], false);
    }
}

std::string CCommandLineInfoEx::Value(const std::string& name) const {
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}
