/*
 * Gives the tunnel editor tests their data paths, raw file access and a fixture that swaps the
 * message box and file dialog for fakes. Tests queue replies on the fakes, run the code, then read
 * back what was shown. A derived SetUp must call this one before using them, since the pointers
 * start null.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "tests/support/TempFolder.h"

namespace TunnelTest {

inline std::filesystem::path DataDir() { return std::filesystem::path(KT_TEST_DATA_DIR) / "tunnel"; }

inline std::string ReadBytes(const std::filesystem::path& p) {
    // Binary mode keeps "\r\n" as two bytes on every platform; a file that cannot be opened reads
    // as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Fake boxes and dialogs, and a private temporary folder (Tovin's log).
class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto box = std::make_unique<Platform::FakeMessageBox>();
        // Taken before the move, which empties the unique_ptr; the fixture only borrows the fake.
        boxes = box.get();
        Platform::InstallMessageBox(std::move(box));
        auto dlg = std::make_unique<Platform::FakeFileDialog>();
        dialogs = dlg.get();
        Platform::InstallFileDialog(std::move(dlg));
        scratch.emplace("kt_tovin");
        dir = scratch->path;
        tmpDir.emplace(dir.string());
    }
    void TearDown() override {
        // Undone in reverse of SetUp: tmpDir was built from the scratch folder's path, so it ends
        // first.
        tmpDir.reset();
        Platform::ResetUi();
        scratch.reset();
    }
    // Texts of the boxes shown, each "TEXT".
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& s : boxes->shown) out.push_back(s.sText);
        return out;
    }

    Platform::FakeMessageBox* boxes = nullptr;
    Platform::FakeFileDialog* dialogs = nullptr;
    std::optional<ScratchFolder> scratch;
    std::optional<TmpDirScope> tmpDir;
    std::filesystem::path dir;
};

}  // namespace TunnelTest
