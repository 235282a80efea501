#pragma once
// Save targets that cannot be written whoever runs the test, root included
// (a read-only folder stops nobody there), and a picture of a folder to show
// that a failed save left everything as it was.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace FailingTargets {

struct TCase {
    std::string sWhat;
    std::filesystem::path target;
};

// Built inside folder, each beside a file the save must not touch:
// - a path through a regular file ("old.xml/new.xml", old.xml a file);
// - a folder where the file is expected (the save would rename onto it);
// - a folder that does not exist.
inline std::vector<TCase> Make(const std::filesystem::path& folder, const std::string& sOldBytes) {
    namespace fs = std::filesystem;
    fs::create_directories(folder / "asfolder.xml");
    std::ofstream(folder / "old.xml", std::ios::binary) << sOldBytes;
    std::ofstream(folder / "asfolder.xml" / "inside.xml", std::ios::binary) << sOldBytes;
    return {
        {"a path through a regular file", folder / "old.xml" / "new.xml"},
        {"a folder where the file is expected", folder / "asfolder.xml"},
        {"a folder that does not exist", folder / "missing" / "new.xml"},
    };
}

// Every entry below folder with the bytes of the files.
inline std::map<std::string, std::string> Picture(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        std::string bytes = "<folder>";
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        out[std::filesystem::relative(e.path(), folder).string()] = bytes;
    }
    return out;
}

}  // namespace FailingTargets
