#pragma once
// A fresh folder of a test's own, and TMPDIR pointed at a folder while a test
// runs, so that the log and the temporary files of the code under test land
// where the test can see them and nowhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/FileSystem.h"

// A new folder in the system's temporary folder, named after the running test
// and unique to this run, removed with everything in it when it goes (unless
// kept, to look at after a failure).
class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view sPrefix = "kt") {
        std::string leaf(sPrefix);
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            leaf += std::string("_") + info->test_suite_name() + "_" + info->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        if (leaf.size() > 200) leaf.resize(200);  // a name part holds 255 bytes at most
        path = Platform::MakePrivateFolder(std::filesystem::temp_directory_path(), leaf + "_");
        EXPECT_FALSE(path.empty()) << "no folder for " << leaf;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!bKeep && !path.empty()) std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(std::string_view leaf) const { return path / leaf; }
    void Keep() { bKeep = true; }

    std::filesystem::path path;

private:
    bool bKeep = false;
};

// While it lives, TMPDIR names sDir; then the old value, or none, is back.
class TmpDirScope {
public:
    explicit TmpDirScope(const std::string& sDir) {
        if (const char* old = std::getenv("TMPDIR")) oldTmp = old;
        ::setenv("TMPDIR", sDir.c_str(), 1);
    }
    ~TmpDirScope() {
        if (oldTmp)
            ::setenv("TMPDIR", oldTmp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    TmpDirScope(const TmpDirScope&) = delete;
    TmpDirScope& operator=(const TmpDirScope&) = delete;

private:
    std::optional<std::string> oldTmp;
};
