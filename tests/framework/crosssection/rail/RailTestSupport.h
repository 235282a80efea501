#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/PageFakes.h"
#include "framework/core/clsAppModel.h"
#include "platform/Fakes.h"
#include "platform/Ui.h"
#include "tests/support/TempFolder.h"

namespace RailTest {

inline std::filesystem::path DataDir() { return std::filesystem::path(KT_TEST_DATA_DIR) / "crosssection" / "rail"; }
inline std::string Data(const std::string& sName) { return (DataDir() / sName).string(); }

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Message boxes recorded, the log and generated files in a folder of the test's
// own, a fresh application model with a wizard of fakes, an empty store.
class RailFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.emplace("kt_rail");
        dir = scratch->path;
        tmpDir.emplace(dir.string() + "/");

        auto box = std::make_unique<Platform::FakeMessageBox>();
        boxes = box.get();
        Platform::InstallMessageBox(std::move(box));
        ResetAppModel().SetWizard(&wizard);
        CAligmentsDatas::InitAligments();
    }

    void TearDown() override {
        AppModel().SetWizard(nullptr);
        Platform::ResetUi();
        CAligmentsDatas::InitAligments();
        tmpDir.reset();
        scratch.reset();
    }

    // Texts of the boxes shown so far.
    std::vector<std::string> Shown() const {
        std::vector<std::string> v;
        for (const auto& s : boxes->shown) v.push_back(s.sText);
        return v;
    }
    std::string Log() const { return ReadBytes(dir / "KTRN_Converters.log"); }
    std::string Temp(const std::string& sName) const { return (dir / sName).string(); }

    std::optional<ScratchFolder> scratch;
    std::optional<TmpDirScope> tmpDir;
    std::filesystem::path dir;
    Platform::FakeMessageBox* boxes = nullptr;
    FakeWizardWindow wizard;
};

// What a lenient parser lets through but XML is not: each fault sits in an
// attribute of an element the reader would otherwise accept, or after the root.
struct IllFormed {
    const char* what;
    const char* attribute;  // put into an element of the file
    const char* after;      // put after the root element
};
inline const std::vector<IllFormed>& IllFormedCases() {
    static const std::vector<IllFormed> cases = {
        {"bare ampersand", " name=\"A & B\"", ""},
        {"less-than in an attribute value", " name=\"A <B\"", ""},
        {"undeclared entity", " name=\"A&nbsp;B\"", ""},
        {"duplicate attribute", " name=\"A\" name=\"B\"", ""},
        {"text after the root element", "", "\r\ntrailing text"},
        {"invalid UTF-8",
         " name=\"A\xC3\x28"
         "B\"",
         ""},
    };
    return cases;
}

}  // namespace RailTest
