#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/Fakes.h"
#include "platform/Ui.h"

namespace TunnelTest {

inline std::filesystem::path DataDir() { return std::filesystem::path(KT_TEST_DATA_DIR) / "tunnel"; }

inline std::string ReadBytes(const std::filesystem::path& p) {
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
    boxes = box.get();
    Platform::InstallMessageBox(std::move(box));
    auto dlg = std::make_unique<Platform::FakeFileDialog>();
    dialogs = dlg.get();
    Platform::InstallFileDialog(std::move(dlg));
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() / ("kt_tovin_" + std::string(info->test_suite_name()) + "_" +
                                                    info->name() + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    oldTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  void TearDown() override {
    if (oldTmp.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", oldTmp.c_str(), 1);
    Platform::ResetUi();
    std::filesystem::remove_all(dir);
  }
  // Texts of the boxes shown, each "TEXT".
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& s : boxes->shown) out.push_back(s.sText);
    return out;
  }

  Platform::FakeMessageBox* boxes = nullptr;
  Platform::FakeFileDialog* dialogs = nullptr;
  std::filesystem::path dir;
  std::string oldTmp;
};

}  // namespace TunnelTest
