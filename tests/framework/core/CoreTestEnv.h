#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/clsAppModel.h"
#include "platform/Fakes.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"

// A test with its own temporary folder (where the log goes), recording
// message boxes and file dialog, a fixed clock and a fresh application model.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("kt_core_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (const char* old = std::getenv("TMPDIR")) oldTmp = old;
        ::setenv("TMPDIR", dir.c_str(), 1);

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
        if (oldTmp) ::setenv("TMPDIR", oldTmp->c_str(), 1);
        else ::unsetenv("TMPDIR");
        Platform::ResetUi();
        Platform::SetProgramName("");
        Platform::SetLocalClock({});
        ResetAppModel();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    static std::string ReadBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Log() const { return ReadBytes(dir / "KTRN_Converters.log"); }
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/core/" + name; }

    std::filesystem::path dir;
    std::optional<std::string> oldTmp;
    Platform::FakeMessageBox* boxes = nullptr;
    Platform::FakeFileDialog* dialog = nullptr;
};
