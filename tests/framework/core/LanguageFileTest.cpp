#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "CoreTestEnv.h"
#include "framework/core/ST.h"
#include "framework/core/clsLanguageFile.h"

namespace {

using LanguageFile = CoreTest;

TEST_F(LanguageFile, ReadsEntriesAsTheFormatSays) {
    clsLanguageFile lng;
    ASSERT_TRUE(lng.ReadFile(Data("language.lng")));
    EXPECT_TRUE(boxes->shown.empty());

    struct Case {
        const char* token;
        const char* text;
    } cases[] = {
        {"LBL_X", "Hello\r\nWorld"},  // blanks around, "\n" as CR LF
        {"lbl_x", "lbl_x"},           // tokens are case-sensitive
        {"LBL_DUP", "first"},         // the first entry wins
        {"A", ""},                    // "A=" is an entry with an empty text
        {"", ""},                     // the empty entry at index 0 comes first
        {"C", "C"},                   // two "=" in a line: skipped
        {"NOEQUALS", "NOEQUALS"},
        {"# an indented comment", "# an indented comment"},
        {"lbl_case", "lower"},
        {"LBL_CASE", "LBL_CASE"},
        {"ACCENT", "Caf\xC3\xA9"},  // a single-byte file is decoded
        {"LAST", "no line end"},
        {"UNKNOWN_TOKEN", "UNKNOWN_TOKEN"},
    };
    for (const auto& c : cases) EXPECT_EQ(lng.GetToken(c.token), c.text) << '"' << c.token << '"';

    // "=B" is stored as an entry with an empty token after the empty index 0.
    const auto& e = lng.Entries();
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(e[0].token, "");
    EXPECT_EQ(e[1].token, "LBL_X");
    EXPECT_EQ(e[3].token, "");
    EXPECT_EQ(e[3].text, "B");
}

TEST_F(LanguageFile, BeforeReadingEveryTokenIsItsOwnText) {
    clsLanguageFile lng;
    EXPECT_EQ(lng.GetToken("BT_NEXT"), "BT_NEXT");
}

TEST_F(LanguageFile, AFileOfOnlyCommentsLoadsWithoutError) {
    std::ofstream(dir / "comments.lng", std::ios::binary) << "# one\r\n\r\n   \r\nno sign\r\na=b=c\r\n";
    clsLanguageFile lng;
    EXPECT_TRUE(lng.ReadFile((dir / "comments.lng").string()));
    EXPECT_EQ(lng.GetToken("a"), "a");
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(LanguageFile, FailuresAreReportedAsUnexpectedErrors) {
    struct Case {
        std::string file;
        const char* description;
    } cases[] = {
        {(dir / "missing.lng").string(), "File not found"},
        {Data("empty.lng"), "Input past end of file"},
        {dir.string(), "Path/File access error"},  // a folder
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        std::filesystem::remove(dir / "KTRN_Converters.log");
        clsLanguageFile lng;
        EXPECT_FALSE(lng.ReadFile(c.file)) << c.file;
        ASSERT_EQ(boxes->shown.size(), 1u) << c.file;
        EXPECT_EQ(boxes->shown[0].sText,
                  std::string("Unhandler Error in clsLanguageFile.ReadFile\r\n") + c.description);
        EXPECT_EQ(boxes->shown[0].eIcon, Platform::MsgIcon::Critical);
        EXPECT_NE(Log().find(std::string(c.description) + " in clsLanguageFile.ReadFile\r\n"), std::string::npos)
            << Log();
    }
}

TEST_F(LanguageFile, ARelativeNameIsTakenFromTheProgramFolder) {
    // The shipped language file is copied beside the programs (and this test).
    if (!std::filesystem::exists(Platform::ProgramDir() / "KestrunV2.lng"))
        GTEST_SKIP() << "KestrunV2.lng is not in " << Platform::ProgramDir();
    clsLanguageFile lng;
    ASSERT_TRUE(lng.ReadFile("KestrunV2.lng"));
    EXPECT_NE(lng.GetToken("BT_NEXT"), "BT_NEXT");
}

}  // namespace

namespace {

// The language file that ships beside every converter.
TEST_F(LanguageFile, TheShippedFileIsWellFormedAndCoversTheErrorMessages) {
    const std::string shipped = std::string(KT_TEST_DATA_DIR) + "/../../programs/KestrunV2.lng";
    std::ifstream in(shipped, std::ios::binary);
    ASSERT_TRUE(in) << shipped;
    std::string line;
    int entries = 0;
    while (std::getline(in, line)) {
        ASSERT_FALSE(line.empty()) << "a line without CR LF";
        EXPECT_EQ(line.back(), '\r') << line;
        line.pop_back();
        std::string t = ST::Trim(line);
        if (t.empty() || t[0] == '#') continue;
        // A line the reader would skip is a lost text.
        EXPECT_EQ(std::count(t.begin(), t.end(), '='), 1) << t;
        ++entries;
    }
    clsLanguageFile lng;
    ASSERT_TRUE(lng.ReadFile(shipped));
    EXPECT_EQ(static_cast<int>(lng.Entries().size()), entries + 1);
    for (const char* token : {"E_NOTFILLALL", "E_SAMENAME", "E_NOTFINDXMLELM", "E_OPENLANDXML", "E_NOVALIDFILE",
                              "E_FILE_SUPER", "E_FILE_SUPER_VER", "BT_NEXT", "BT_FINISH", "BT_BACK", "BT_CANCEL"})
        EXPECT_NE(lng.GetToken(token), token) << token;
    std::set<std::string> seen;
    for (std::size_t i = 1; i < lng.Entries().size(); ++i)
        EXPECT_TRUE(seen.insert(lng.Entries()[i].token).second) << "twice: " << lng.Entries()[i].token;
}

}  // namespace
