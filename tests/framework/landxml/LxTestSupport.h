#pragma once
// Shared by the writer tests: a scratch folder, a recorded error routine and
// whole documents written into the folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/ErrRecord.h"
#include "framework/core/clsAppModel.h"
#include "framework/landxml/CLandXML.h"
#include "platform/Fakes.h"
#include "platform/Process.h"
#include "platform/Ui.h"
#include "tests/support/TempFolder.h"

namespace lxtest {

inline std::string ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lines of a document, split at CR LF (the CR LF itself dropped).
inline std::vector<std::string> Lines(const std::string& doc) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < doc.size()) {
        std::size_t e = doc.find("\r\n", pos);
        if (e == std::string::npos) {
            out.push_back(doc.substr(pos));
            break;
        }
        out.push_back(doc.substr(pos, e - pos));
        pos = e + 2;
    }
    return out;
}

inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> v;
    for (const auto& e : std::filesystem::directory_iterator(dir)) v.push_back(e.path().filename());
    return v;
}

// Every test gets its own folder, a fresh application model, the temporary
// folder (the error log) inside its folder and a recording message box.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch.emplace("kt_landxml");
        dir = scratch->path;
        std::filesystem::create_directories(dir / "tmp");
        tmpDir.emplace((dir / "tmp").string());
        auto box = std::make_unique<Platform::FakeMessageBox>();
        boxes = box.get();
        Platform::InstallMessageBox(std::move(box));
        ResetAppModel();
        out = dir / "out.xml";
        CLandXML::SetXmlFile(out.string());
    }

    void TearDown() override {
        CLandXML::SetXmlFile("");
        Platform::ResetUi();
        tmpDir.reset();
        ClearLeftFlags();
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        if (HasFailure()) scratch->Keep();
        scratch.reset();
    }

    void SetOstr(bool b) { AppModel().SetIsOstrXML(b); }

    // A test that stopped half-way may have left a folder unwritable, which
    // would outlive the test.
    void ClearLeftFlags() {
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
            if (!e.is_directory()) continue;
            const int fd = ::open(e.path().c_str(), O_RDONLY | O_DIRECTORY);
            if (fd < 0) continue;
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
            ::chmod(e.path().c_str(), 0755);
        }
    }

    // Writes a whole document around body and answers what reached the file
    // (empty when nothing was committed).
    std::string Document(const std::function<void()>& body) {
        CLandXML::SetXmlFile(out.string());
        EXPECT_TRUE(CLandXML::TagLandXML(false));
        body();
        CLandXML::TagLandXML(true);
        committed = CLandXML::CloseFile();
        return std::filesystem::exists(out) ? ReadBytes(out) : std::string();
    }

    // The lines that body writes inside the root element, tabs included.
    std::vector<std::string> Fragment(const std::function<void()>& body) {
        std::vector<std::string> l = Lines(Document(body));
        EXPECT_GE(l.size(), 3u);
        if (l.size() < 3) return {};
        return std::vector<std::string>(l.begin() + 2, l.end() - 1);
    }

    std::size_t Reports() const { return boxes->shown.size(); }
    std::string LastReport() const { return boxes->shown.empty() ? std::string() : boxes->shown.back().sText; }

    std::optional<ScratchFolder> scratch;
    std::optional<TmpDirScope> tmpDir;
    std::filesystem::path dir;
    std::filesystem::path out;
    Platform::FakeMessageBox* boxes = nullptr;
    bool committed = false;
};

// xmllint against the LandXML 1.2 schema. Answers the exit code; skips the
// test when the schema folder is absent.
inline std::string SchemaPath() { return std::string(KT_REFERENCE_DIR) + "/landxml/LandXML-1.2.xsd"; }

inline int XmlLint(const std::filesystem::path& file) {
    const auto r =
        Platform::StartAndWait("/usr/bin/xmllint", {"--noout", "--nonet", "--schema", SchemaPath(), file.string()});
    if (r.eOutcome != Platform::ProcessResult::Outcome::Started) return -1;
    return r.nExitCode;
}

#define KT_REQUIRE_SCHEMA()                                                                                       \
    do {                                                                                                          \
        if (!std::filesystem::exists(lxtest::SchemaPath()))                                                       \
            GTEST_SKIP() << "LandXML schema not found at " << lxtest::SchemaPath() << ": not validated";          \
        if (!std::filesystem::exists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint not installed: not validated"; \
    } while (0)

}  // namespace lxtest
