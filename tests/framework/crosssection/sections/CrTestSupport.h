#pragma once
// Tiny cross-section sets written in code, and a scratch folder with a
// recording message box for the tests that report or write files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/clsAppModel.h"
#include "platform/Fakes.h"
#include "platform/Ui.h"

namespace crtest {

struct P {
  double off;
  std::string name = {};
  double h = 0.0;
};

inline TCrPoint Pt(const P& p) {
  TCrPoint t;
  t.dOffset = p.off;
  t.dHeight = p.h;
  t.sName = p.name;
  return t;
}

inline TCrSectionLayer Layer(uint8_t nLayer, std::initializer_list<P> pts) {
  TCrSectionLayer l;
  l.nLayer = nLayer;
  for (const P& p : pts) l.Points.push_back(Pt(p));
  return l;
}

inline TCrossSection Section(double ch, std::vector<TCrSectionLayer> layers) {
  TCrossSection s;
  s.dChainage = ch;
  s.Layers = std::move(layers);
  return s;
}

inline TCrossSections Set(std::vector<std::string> layerNames, std::vector<TCrossSection> sections) {
  TCrossSections cr;
  for (auto& n : layerNames) cr.LayerDefs.push_back({n, {}});
  cr.Sections = std::move(sections);
  return cr;
}

inline std::vector<std::string> Names(const TCrSectionLayer& l) {
  std::vector<std::string> v;
  for (const TCrPoint& p : l.Points) v.push_back(p.sName);
  return v;
}

inline std::vector<std::string> Links(const TCrSectionLayer& l) {
  std::vector<std::string> v;
  for (const TCrPoint& p : l.Points) v.push_back(p.sLinkName);
  return v;
}

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Own folder per test (the log goes to its tmp), a fresh application model
// and a message box that records instead of showing.
class ScratchTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() / "kt_crsec_tests" /
          (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "tmp");
    const char* t = std::getenv("TMPDIR");
    savedTmp = t ? t : "";
    ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    auto box = std::make_unique<Platform::FakeMessageBox>();
    boxes = box.get();
    Platform::InstallMessageBox(std::move(box));
    ResetAppModel();
  }

  void TearDown() override {
    Platform::ResetUi();
    if (savedTmp.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", savedTmp.c_str(), 1);
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(dir, ec);
  }

  std::string Log() const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir / "tmp", ec))
      if (e.path().filename() == "KTRN_Converters.log") return ReadBytes(e.path());
    return {};
  }

  std::filesystem::path dir;
  std::string savedTmp;
  Platform::FakeMessageBox* boxes = nullptr;
};

}  // namespace crtest
