/*
 * Checks how an error number turns into a message box, a log entry or both. Tests hand a record or
 * text to API::ErrHandler, LogError or LogMsg, then compare the boxes the fixture collected and
 * the bytes of the log in its folder. Both pile up from call to call, so a loop over cases clears
 * them before each row. Further tests cover exception reporting, file queries and starting another
 * program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "CoreTestEnv.h"
#include "framework/core/API.h"

namespace {

using ErrorReport = CoreTest;
using Platform::MsgIcon;

// Error entries are preceded by this header, month first; LogMsg entries are written without one.
const std::string kStamp = "==== 03-14-2008  09:05:31 ====\r\n";

TEST_F(ErrorReport, EachNumberGetsItsBoxAndLogEntry) {
    // Rows such as 10000 expect texts from this file; unread, the box would show the bare token
    // instead.
    ASSERT_TRUE(AppModel().TokenFile().ReadFile(Data("language.lng")));
    // The number picks the treatment: 9999 shows the description alone, 20000 is only logged, and
    // numbers with a language text show it without a log entry. The rest, such as 53 or -1, name
    // the source above the description and are logged too.
    struct Case {
        int32_t number;
        const char* description;
        std::optional<MsgIcon> icon;  // none: no box
        const char* text;
        bool logged;
    } cases[] = {
        {9999, "Own text", MsgIcon::Critical, "Own text", true},
        {10000, "d", MsgIcon::Exclamation, "Fill in all fields.", false},
        {10001, "d", MsgIcon::Exclamation, "The name is in use.", false},
        {10002, "d", MsgIcon::Exclamation, "Element not found.", false},
        {10003, "line 12", MsgIcon::Exclamation, "Cannot open the LandXML file.\r\nline 12", false},
        {10011, "d", MsgIcon::Exclamation, "Not a valid file.", false},
        {20000, "There are not Hz aligment to return", std::nullopt, "", true},
        {20001, "d", MsgIcon::Exclamation, "Not a cant file.", false},
        {20002, "d", MsgIcon::Exclamation, "E_FILE_SUPER_VER", false},  // missing token: shown as itself
        {53, "File not found", MsgIcon::Critical, "Unhandler Error in Src\r\nFile not found", true},
        {2222, "Cancelled", MsgIcon::Critical, "Unhandler Error in Src\r\nCancelled", true},
        {30000, "Missing", MsgIcon::Critical, "Unhandler Error in Src\r\nMissing", true},
        {-1, "Negative", MsgIcon::Critical, "Unhandler Error in Src\r\nNegative", true},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        // Entries append, so the old log has to go before this row's entry can be compared
        // exactly.
        std::filesystem::remove(dir / "KTRN_Converters.log");
        API::ErrHandler(ErrRecord(c.number, c.description, "Src"));
        if (c.icon) {
            ASSERT_EQ(boxes->shown.size(), 1u) << c.number;
            EXPECT_EQ(boxes->shown[0].sText, c.text) << c.number;
            EXPECT_EQ(boxes->shown[0].eIcon, *c.icon) << c.number;
            EXPECT_EQ(boxes->shown[0].eButtons, Platform::MsgButtons::OK) << c.number;
        } else {
            EXPECT_TRUE(boxes->shown.empty()) << c.number;
        }
        // Number 53 gives the header and then "Error: 53 File not found in Src"; an unlogged row
        // expects an empty log.
        std::string expectedLog =
            c.logged ? kStamp + "Error: " + std::to_string(c.number) + " " + c.description + " in Src\r\n" : "";
        EXPECT_EQ(Log(), expectedLog) << c.number;
    }
}

TEST_F(ErrorReport, BoxesCarryTheProgramName) {
    Platform::SetProgramName("Arbel");
    API::ErrHandler(ErrRecord(9999, "x", "s"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sTitle, "Arbel");
    Platform::SetProgramName("");
}

TEST_F(ErrorReport, LogEntriesAppendInOrder) {
    // The entry of the store's missing alignment, byte for byte.
    API::ErrHandler(ErrRecord(20000, "There are not Hz aligment to return", "GetAligmentHz"));
    // With the clock moved between the two errors, the second header shows that the time is read
    // anew for an error entry.
    Platform::SetLocalClock([] { return Platform::LocalDateTime{2026, 12, 1, 23, 59, 0}; });
    API::LogMsg("Cross sections of alignment 1 cut at 12.000");
    API::LogError(ErrRecord(11, "Division by zero", "NameBySides"));
    EXPECT_EQ(Log(), kStamp +
                         "Error: 20000 There are not Hz aligment to return in GetAligmentHz\r\n"
                         "Msg Cross sections of alignment 1 cut at 12.000\r\n"
                         "==== 12-01-2026  23:59:00 ====\r\n"
                         "Error: 11 Division by zero in NameBySides\r\n");
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(ErrorReport, TheLogIsWrittenInTheSingleByteCodePage) {
    // The two UTF-8 bytes C3 A9 are one letter, which the log holds as the single byte E9.
    API::LogMsg("Caf\xC3\xA9");
    EXPECT_EQ(Log(), "Msg Caf\xE9\r\n");
}

TEST_F(ErrorReport, AnUnwritableLogNeverHidesTheBox) {
    std::filesystem::create_directory(dir / "KTRN_Converters.log");  // cannot be opened as a file
    API::ErrHandler(ErrRecord(5, "Invalid procedure call or argument", "SortDoubles"));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, "Unhandler Error in SortDoubles\r\nInvalid procedure call or argument");
    API::LogMsg("still no crash");
}

// An ErrRecord keeps its description, but its source "inner" gives way to the name passed in. A
// std::exception has its what() text put after "Internal error"; the thrown int leaves only those
// words.
TEST_F(ErrorReport, ReportCurrentExceptionNamesTheSource) {
    struct Case {
        std::function<void()> raise;
        std::string text;
    } cases[] = {
        {[] { Err::Raise(13, "Type mismatch", "inner"); }, "Unhandler Error in Proc\r\nType mismatch"},
        {[] { throw std::runtime_error("boom"); }, "Unhandler Error in Proc\r\nInternal error: boom"},
        {[] { throw 42; }, "Unhandler Error in Proc\r\nInternal error"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        try {
            c.raise();
        } catch (...) {
            // Has to run inside the handler, where the current exception still exists.
            API::ReportCurrentException("Proc");
        }
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].sText, c.text);
    }
}

TEST_F(ErrorReport, FileExistsAnswersOnlyForReadableFiles) {
    std::ofstream(dir / "a file.txt") << "x";
    EXPECT_TRUE(API::FileExists((dir / "a file.txt").string()));
    EXPECT_FALSE(API::FileExists(""));
    EXPECT_FALSE(API::FileExists(dir.string()));
    EXPECT_FALSE(API::FileExists((dir / "missing.txt").string()));
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(ErrorReport, TempDirEndsInASeparator) {
    std::string t = API::GetTempDir();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), '/');
    EXPECT_EQ(API::LogFileName(), t + "KTRN_Converters.log");
}

TEST_F(ErrorReport, ExecuteAndWaitStartsWithoutAShell) {
    // The argument reaches the program as one piece, blanks and all.
    std::ofstream(dir / "src.txt") << "x";
    const std::filesystem::path target = dir / "copy with  blanks; $(x).txt";
    ASSERT_TRUE(std::filesystem::exists("/bin/cp"));
    // The target is looked for right after the return, so the call must have waited for the copy.
    // A shell would have split the name at its blanks and semicolon.
    EXPECT_TRUE(API::ExecuteAndWait("/bin/cp", {(dir / "src.txt").string(), target.string()}));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(Log(), "");
}

TEST_F(ErrorReport, ExecuteAndWaitTellsWhenTheProgramCouldNotStart) {
    EXPECT_FALSE(API::ExecuteAndWait("no_such_editor", {"-l", "a b.xml"}));
    // A bare program name is looked up in the program folder, and just the argument with a blank
    // is quoted.
    const std::string expected =
        "Msg Cannot start " + (Platform::ProgramDir() / "no_such_editor").string() + " -l \"a b.xml\"";
    // Searching backwards from position 0 tests only how the log begins, so whatever follows the
    // command is left open.
    EXPECT_EQ(Log().rfind(expected, 0), 0u) << Log();
    EXPECT_TRUE(boxes->shown.empty());  // the caller shows its own message
}

}  // namespace
