#pragma once
// The common ground of the tests: each test gets a temporary folder of its
// own (TMPDIR points there, so the log and temporary files land in it),
// recording message boxes and file dialogs, a fixed clock and a fresh
// application model; everything is put back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/clsAppModel.h"
#include "platform/Fakes.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"
#include "tests/support/TempFolder.h"

class KtTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.emplace();
        dir = scratch->path;
        tmpDir.emplace(dir.string());

        auto box = std::make_unique<Platform::FakeMessageBox>();
        boxes = box.get();
        Platform::InstallMessageBox(std::move(box));
        auto dlg = std::make_unique<Platform::FakeFileDialog>();
        dialog = dlg.get();
        Platform::InstallFileDialog(std::move(dlg));
        Platform::SetLocalClock([] { return Platform::LocalDateTime{2008, 3, 14, 9, 5, 31}; });
        ResetAppModel();
    }

    void TearDown() override {
        tmpDir.reset();
        Platform::ResetUi();
        Platform::SetLocalClock({});
        ResetAppModel();
        scratch.reset();
    }

    static std::string ReadBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Writes the bytes as a file of the test's folder; answers its path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const auto p = dir / name;
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
    std::string Log() const { return ReadBytes(dir / "KTRN_Converters.log"); }
    // Texts of the boxes shown so far, each followed by "|".
    std::string Boxes() const {
        std::string all;
        for (const auto& b : boxes->shown) all += b.sText + "|";
        return all;
    }

    std::optional<ScratchFolder> scratch;
    std::optional<TmpDirScope> tmpDir;
    std::filesystem::path dir;
    Platform::FakeMessageBox* boxes = nullptr;
    Platform::FakeFileDialog* dialog = nullptr;
};
