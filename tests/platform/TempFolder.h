/*
 * Gives a test a folder of its own on disk, and two helpers that write and read whole files as raw
 * bytes, without changing line ends.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    explicit TempFolder(std::string_view name = "kt_platform") {
        std::string templ = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
        // mkdtemp overwrites the six X's in place, so it needs writable text. If it fails, path
        // stays empty.
        if (::mkdtemp(templ.data())) path = templ;
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(std::string_view leaf) const { return path / leaf; }

    std::filesystem::path path;
};

inline void WriteBytes(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
