/*
 * Builds cross-section sets from short brace lists and gives tests a place to run code that
 * reports or writes files. Pt turns one entry into a point, Layer gathers points under a layer
 * number, Section puts layers at a chainage, and Set joins sections with the layer names. Names
 * and Links flatten a layer again, in point order, so one comparison covers all its points.
 * ScratchTest sets up its folder, message box and model in SetUp and undoes the first two in
 * TearDown, so a fixture that overrides either has to call the base version too.
 */
#pragma once
// Tiny cross-section sets written in code, and a scratch folder with a
// recording message box for the tests that report or write files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/clsAppModel.h"
#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "tests/support/TempFolder.h"

namespace crtest {

// Filled by position, so a height needs a name before it, if only an empty one: {2.25, "", 7}.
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

// The number is an index into LayerDefs and is not checked here, which lets a test build a layer
// without a definition.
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

// Each definition starts with an empty name list, even when the points passed in already carry
// names.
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

// Binary mode keeps CR LF as it is for byte comparisons. A file that cannot be opened gives an
// empty string.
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
        scratch.emplace("kt_crsec");
        dir = scratch->path;
        std::filesystem::create_directories(dir / "tmp");
        tmpDir.emplace((dir / "tmp").string());
        auto box = std::make_unique<Platform::FakeMessageBox>();
        // Taken before the move hands over ownership, so this pointer only observes the box.
        boxes = box.get();
        Platform::InstallMessageBox(std::move(box));
        ResetAppModel();
    }

    void TearDown() override {
        Platform::ResetUi();
        tmpDir.reset();
        if (HasFailure()) scratch->Keep();
        scratch.reset();
    }

    std::string Log() const {
        // With the error code a missing folder yields no entries instead of throwing, so no folder
        // and no log both give an empty string.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir / "tmp", ec))
            if (e.path().filename() == "KTRN_Converters.log") return ReadBytes(e.path());
        return {};
    }

    std::optional<ScratchFolder> scratch;
    std::optional<TmpDirScope> tmpDir;
    std::filesystem::path dir;
    Platform::FakeMessageBox* boxes = nullptr;
};

}  // namespace crtest
