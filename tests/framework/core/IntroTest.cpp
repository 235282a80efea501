/*
 * Follows a converter's start from its command line to its exit code. CommandLineText joins split
 * arguments into one text, ReadLineCommand parses that text into the shared AppModel and says
 * whether to go on, and Main adds the language file and the wizard run around them. Since AppModel
 * outlives a call, tests that use ReadLineCommand directly reset it for each row, while Main is
 * expected to start afresh by itself. Boxes and file dialogs are fakes that record what they were
 * asked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreTestEnv.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/Intro.h"
#include "framework/core/PageFakes.h"
#include "framework/core/clsEntry.h"

namespace {

using CommandLine = CoreTest;

// The box for a malformed line, whose log entry carries error number 9.
const char* const kUnhandled = "Unhandler Error in ReadLineCommand\r\nSubscript out of range";

struct LineCase {
    const char* text;
    // The expected answer of ReadLineCommand: true lets the program continue, false ends the
    // start.
    bool goOn;
    const char* path;
    const char* job;
    bool ostr;
    const char* box;  // the one box shown, or nullptr
};

TEST_F(CommandLine, TextFormAsTheHostsSendIt) {
    // Options match in exact case, so -ostrlandxml, -REG and -O are passed over, and the last -o
    // wins. Values need double quotes. Parsing runs from left to right and keeps what it has
    // stored: in the last row x.xml stays in the model although the missing value after -n fails
    // the line. A job named "Tunnel 2" leaves sJobName empty, unlike "Job1".
    const LineCase cases[] = {
        {"-o \"C:\\My Files\\out.xml\"", true, "C:\\My Files\\out.xml", "", false, nullptr},
        {"-o \"C:\\My  Files\\out.xml\"", true, "C:\\My  Files\\out.xml", "", false, nullptr},
        {"-o \"C:\\a b c\\d.xml\" -n \"Job1\"", true, "C:\\a b c\\d.xml", "Job1", false, nullptr},
        {"-n \"Tunnel 2\" -o \"x.xml\"", true, "x.xml", "", false, nullptr},
        {"-OstrLandXml -o \"x.xml\"", true, "x.xml", "", true, nullptr},
        {"-o \"x.xml\" -OstrLandXml", true, "x.xml", "", true, nullptr},
        {"-o \"first.xml\" -o \"second.xml\"", true, "second.xml", "", false, nullptr},
        {"-o \"x.xml\" -ostrlandxml -REG -O \"y.xml\"", true, "x.xml", "", false, nullptr},
        {"-o \"C:\\a -reg b.xml\"", true, "C:\\a -reg b.xml", "", false, nullptr},  // a value is not an option
        {"-o C:\\out.xml", false, "", "", false, kUnhandled},                       // no double quotes
        {"-o \"C:\\never closed.xml", false, "", "", false, kUnhandled},
        {"-o", false, "", "", false, kUnhandled},
        {"-o \"x.xml\" -n", false, "x.xml", "", false, kUnhandled},
    };
    for (const auto& c : cases) {
        // Without a reset, a path or the OstrLandXml flag from the previous row would pass for
        // this row's result.
        ResetAppModel();
        boxes->shown.clear();
        EXPECT_EQ(Intro::ReadLineCommand(c.text), c.goOn) << c.text;
        EXPECT_EQ(AppModel().XmlFileToExport(), c.path) << c.text;
        EXPECT_EQ(AppModel().ConversionInfo().sJobName, c.job) << c.text;
        EXPECT_EQ(AppModel().IsOstrXML(), c.ostr) << c.text;
        if (c.box) {
            ASSERT_EQ(boxes->shown.size(), 1u) << c.text;
            EXPECT_EQ(boxes->shown[0].sText, c.box);
            EXPECT_EQ(boxes->shown[0].eIcon, Platform::MsgIcon::Critical);
        } else {
            EXPECT_TRUE(boxes->shown.empty()) << c.text;
        }
        // Holds for the failing rows too: a malformed line ends with its box and does not fall
        // back to asking for a path.
        EXPECT_TRUE(dialog->requests.empty()) << c.text;
    }
    // The log is not cleared between rows, so one matching entry from any failing row satisfies
    // this.
    EXPECT_NE(Log().find("Error: 9 Subscript out of range in ReadLineCommand"), std::string::npos);
}

TEST_F(CommandLine, ArgumentsSplitByTheShellGiveTheSameValues) {
    // Known options stay bare and other arguments gain double quotes unless they already have
    // them, which brings back the blanks and quotes the shell took away. "-O" is no known option
    // in that case, so it is quoted like a value and then ignored, and y.xml becomes the path. A
    // single argument holding a whole line passes through unchanged.
    struct Case {
        std::vector<std::string> args;
        const char* text;
        const char* path;
        const char* job;
    } cases[] = {
        {{"-o", "/tmp/My  Files/out.xml"}, "-o \"/tmp/My  Files/out.xml\"", "/tmp/My  Files/out.xml", ""},
        {{"-n", "Job1", "-o", "a b.xml"}, "-n \"Job1\" -o \"a b.xml\"", "a b.xml", "Job1"},
        {{"-n", "Tunnel 2", "-o", "x.xml"}, "-n \"Tunnel 2\" -o \"x.xml\"", "x.xml", ""},
        {{"-o", "\"quoted path.xml\""}, "-o \"quoted path.xml\"", "quoted path.xml", ""},
        // A host that hands the whole line over as one argument.
        {{"-o \"C:\\Host Data\\a.xml\" -n \"J\""}, "-o \"C:\\Host Data\\a.xml\" -n \"J\"", "C:\\Host Data\\a.xml", "J"},
        {{"-O", "x.xml", "-o", "y.xml"}, "\"-O\" \"x.xml\" -o \"y.xml\"", "y.xml", ""},
    };
    for (const auto& c : cases) {
        ResetAppModel();
        const std::string text = Intro::CommandLineText(c.args);
        EXPECT_EQ(text, c.text);
        // Feeding the joined text to the parser shows that both forms of a command line end in the
        // same model values.
        EXPECT_TRUE(Intro::ReadLineCommand(text)) << text;
        EXPECT_EQ(AppModel().XmlFileToExport(), c.path) << text;
        EXPECT_EQ(AppModel().ConversionInfo().sJobName, c.job) << text;
    }
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(CommandLine, WithoutAnOutputPathTheSaveDialogAsks) {
    // An absent path and an empty one both lead to the dialog. Cancelling answers false without a
    // box, as it is the user's choice and not an error.
    struct Case {
        const char* text;
        bool choose;
        bool goOn;
    } cases[] = {
        {"", true, true},
        {"", false, false},
        {"-o \"\"", true, true},  // two quotes with nothing between
        {"-n \"J\"", false, false},
    };
    for (const auto& c : cases) {
        ResetAppModel();
        // Requests are kept across calls, so they are emptied for the count of exactly one below
        // to hold for this row.
        dialog->requests.clear();
        if (c.choose)
            dialog->Choose((dir / "chosen.xml").string());
        else
            dialog->Cancel();
        EXPECT_EQ(Intro::ReadLineCommand(c.text), c.goOn) << c.text;
        ASSERT_EQ(dialog->requests.size(), 1u) << c.text;
        const auto& r = dialog->requests[0];
        EXPECT_EQ(r.eKind, Platform::FileDialogRequest::Kind::Save);
        EXPECT_EQ(r.sFilter, "File xml (*.XML)|*.XML|");
        // The suggested name carries the program version, so it is built here and not written out
        // as a constant.
        EXPECT_EQ(r.sFileName, "out_v" + Platform::ProgramVersion() + ".xml");
        EXPECT_EQ(AppModel().XmlFileToExport(), c.choose ? (dir / "chosen.xml").string() : "");
    }
    EXPECT_TRUE(boxes->shown.empty());
}

// Type, name, description and format bits; the bits value 2 is what appears as "Tunnel" in the
// registration file.
const Intro::TConverterValues kArbel{3, "Arbel", "Arbel Converter", 2};

TEST_F(CommandLine, RegistrationFileIsWrittenAndTheProcessEndsWithOne) {
    const std::filesystem::path target = dir / "Host Data" / "arbel.ini";
    std::filesystem::create_directories(target.parent_path());
    // Longer than the new content on purpose: if the file were overwritten without being cut, the
    // old tail would show up in the byte comparison.
    std::ofstream(target) << "an older registration that is longer than the new one\r\n";
    bool wizardRan = false;
    Intro::TProgram program{kArbel,
                            [&] {
                                wizardRan = true;
                                return 0;
                            },
                            Data("language.lng")};
    // Registration ends with kExitFailed even when the file was written, so the exit code alone
    // does not tell success; the file and the boxes do.
    EXPECT_EQ(Intro::Main({"-reg", "-o", target.string()}, program), Intro::kExitFailed);
    EXPECT_FALSE(wizardRan);
    EXPECT_EQ(ReadBytes(target), "[Info]\r\nName=Arbel\r\nDescription=Arbel Converter\r\nFormat=Tunnel\r\n");
    EXPECT_TRUE(boxes->shown.empty());

    // The same line as a host sends it, as one text.
    std::filesystem::remove(target);
    EXPECT_EQ(Intro::Main({"-reg -o \"" + target.string() + "\""}, program), Intro::kExitFailed);
    EXPECT_EQ(ReadBytes(target), "[Info]\r\nName=Arbel\r\nDescription=Arbel Converter\r\nFormat=Tunnel\r\n");
}

TEST_F(CommandLine, RegistrationWithoutPathAsksAndWritesNothingOnCancel) {
    Intro::TProgram program{kArbel, [] { return 0; }, Data("language.lng")};
    // Cancel and a chosen file give the same exit code here; what differs is whether a file
    // appears.
    dialog->Cancel();
    EXPECT_EQ(Intro::Main({"-reg"}, program), Intro::kExitFailed);
    EXPECT_TRUE(boxes->shown.empty());

    const std::filesystem::path chosen = dir / "chosen.ini";
    dialog->Choose(chosen.string());
    EXPECT_EQ(Intro::Main({"-reg"}, program), Intro::kExitFailed);
    EXPECT_EQ(ReadBytes(chosen), "[Info]\r\nName=Arbel\r\nDescription=Arbel Converter\r\nFormat=Tunnel\r\n");
}

TEST_F(CommandLine, RegistrationFileThatCannotBeWrittenIsReported) {
    Intro::TProgram program{kArbel, [] { return 0; }, Data("language.lng")};
    // The parent folder is missing and must not be created, which the last check confirms.
    EXPECT_EQ(Intro::Main({"-reg", "-o", (dir / "no folder" / "a.ini").string()}, program), Intro::kExitFailed);
    ASSERT_EQ(boxes->shown.size(), 1u);
    // The text says which folder and why.
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ReadLineCommand\r\nPath/File access error: ", 0), 0u);
    EXPECT_NE(boxes->shown[0].sText.find((dir / "no folder").string()), std::string::npos) << boxes->shown[0].sText;
    EXPECT_NE(boxes->shown[0].sText.find("No such file or directory"), std::string::npos) << boxes->shown[0].sText;
    // The same failure is logged as error 75, with the procedure named at the end of the entry.
    EXPECT_NE(Log().find("Error: 75 Path/File access error: "), std::string::npos);
    EXPECT_NE(Log().find(" in ReadLineCommand"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "no folder"));
}

TEST_F(CommandLine, RegistrationFileIsInTheSingleByteCodePage) {
    const std::filesystem::path target = dir / "reg.ini";
    // The last argument supplies the format bits, not the 0 inside the braces: 5 is 1 + 4, hence
    // Road and Rail.
    Intro::WriteRegistrationFile(target.string(), {1, "Pexin", "Convertidor de Pexin \xC3\xA9", 0}, 5);
    EXPECT_EQ(ReadBytes(target),
              "[Info]\r\nName=Pexin\r\nDescription=Convertidor de Pexin \xE9\r\nFormat=Road,Rail\r\n");
}

TEST(FormatWords, BitsInOrder) {
    // The words stand for the bits 1, 2, 4, 8 and 16 from left to right, joined by commas with
    // none at the end; no bits give an empty text.
    struct Case {
        int16_t bits;
        const char* words;
    } cases[] = {{0, ""}, {1, "Road"}, {2, "Tunnel"}, {5, "Road,Rail"}, {31, "Road,Tunnel,Rail,PLA,DTM"}, {16, "DTM"}};
    for (const auto& c : cases) EXPECT_EQ(Intro::FormatWords(c.bits), c.words) << c.bits;
}

using StartUp = CoreTest;

// The wizard as a converter program supplies it, here with fakes: the window
// starts its page list with page 0, the hook creates the controller, which
// publishes the converter's identity.
struct FakeRun {
    // Declared before the hook, so it is destroyed after the hook that was made from it.
    FakeWizardWindow window;
    std::unique_ptr<IclsWizard> hook;
    int exitCode = Intro::kExitFinished;

    // Plays the wizard run that Main calls: build the hook, walk the pages, release the hook,
    // answer the exit code.
    int operator()() {
        ControllerFactory makeController = [](IfrmWizard& w) {
            auto info = std::make_shared<clsConverterInfo>();
            // Read from Intro and not from kArbel, so the tests also show that Main published its
            // program's values before it ran the wizard.
            const auto& v = Intro::ConverterValues();
            info->eType = v.eType;
            info->sName = v.sName;
            info->sDescription = v.sDescription;
            info->nFormatsSupport = Intro::FormatsSupport();
            info->nJobTypesNumber = clsConverterInfo::JobTypesNumberOf(info->nFormatsSupport);
            // Has to happen before Main returns, since the tests read name, formats and job type
            // count from the model afterwards.
            AppModel().SetConverterInfo(info);
            AppModel().SetWizard(&w);
            return std::make_unique<FakePageController>();
        };
        hook = clsEntry::Factory(makeController)(window);
        // Each page is entered and then left in list order; a refusal at either step ends the run
        // with kExitFailed.
        for (int page : window.pages)
            if (!hook->IntroPage(page) || !hook->ExitPage(page)) return Intro::kExitFailed;
        // Released here so that its teardown takes place while the run is still going on, before
        // the exit code is handed back.
        hook.reset();
        return exitCode;
    }
};

TEST_F(StartUp, MainRunsTheWizardAndAnswersItsExitCode) {
    // Both codes must come back from Main unchanged, a cancelled run included.
    for (int code : {Intro::kExitFinished, Intro::kExitCancelled}) {
        // A new run per code gives each pass its own window, so pages from the first pass cannot
        // add to the list compared below.
        FakeRun run;
        run.exitCode = code;
        // Captured by reference, so the window can be inspected once Main has returned.
        Intro::TProgram program{kArbel, [&] { return run(); }, Data("language.lng")};
        EXPECT_EQ(Intro::Main({"-o", (dir / "out.xml").string(), "-n", "J7", "-OstrLandXml"}, program), code);
        EXPECT_EQ(run.window.pages, (std::vector<int>{0, 1, 3, 4, 5, 6}));
        EXPECT_EQ(AppModel().XmlFileToExport(), (dir / "out.xml").string());
        EXPECT_TRUE(AppModel().IsOstrXML());
        EXPECT_EQ(AppModel().ConversionInfo().GetRoadDataName(), "J7");
        EXPECT_EQ(AppModel().ConversionInfo().nFilesToRead, 7);
        EXPECT_EQ(AppModel().ConverterInfo().sName, "Arbel");
        EXPECT_EQ(AppModel().ConverterInfo().nFormatsSupport, 2);
        // Format bits 2 yield one job type.
        EXPECT_EQ(AppModel().ConverterInfo().nJobTypesNumber, 1);
        EXPECT_EQ(AppModel().GetToken("LBL_X"), "Hello\r\nWorld");
        EXPECT_TRUE(boxes->shown.empty());
        EXPECT_TRUE(dialog->requests.empty());
    }
}

TEST_F(StartUp, EachRunStartsFromAFreshModel) {
    Intro::TProgram program{kArbel, [] { return 0; }, Data("language.lng")};
    ASSERT_EQ(Intro::Main({"-o", "a.xml", "-OstrLandXml"}, program), 0);
    ASSERT_TRUE(AppModel().IsOstrXML());
    // The flag is set by its option and this line has none, so reading false afterwards shows that
    // the model was replaced, not just updated.
    ASSERT_EQ(Intro::Main({"-o", "b.xml"}, program), 0);
    EXPECT_FALSE(AppModel().IsOstrXML());
    EXPECT_EQ(AppModel().XmlFileToExport(), "b.xml");
}

// The reader reports its own failure first, then the start-up adds the advice to reinstall. That
// second text names KestrunV2.lng even when another file was read, as with empty.lng. The wizard
// must not run without its texts.
TEST_F(StartUp, AnUnreadableLanguageFileShowsTwoBoxesAndEndsWithOne) {
    struct Case {
        std::string file;
        const char* description;
    } cases[] = {{(dir / "KestrunV2.lng").string(), "File not found"}, {Data("empty.lng"), "Input past end of file"}};
    for (const auto& c : cases) {
        boxes->shown.clear();
        bool wizardRan = false;
        Intro::TProgram program{kArbel,
                                [&] {
                                    wizardRan = true;
                                    return 0;
                                },
                                c.file};
        EXPECT_EQ(Intro::Main({"-o", "out.xml"}, program), Intro::kExitFailed);
        EXPECT_FALSE(wizardRan);
        ASSERT_EQ(boxes->shown.size(), 2u);
        EXPECT_EQ(boxes->shown[0].sText,
                  std::string("Unhandler Error in clsLanguageFile.ReadFile\r\n") + c.description);
        EXPECT_EQ(boxes->shown[1].sText, "Cannot find 'KestrunV2.lng'. Please, reinstall this application.");
        EXPECT_EQ(boxes->shown[1].eIcon, Platform::MsgIcon::Critical);
    }
}

TEST_F(StartUp, AnErrorEscapingTheWizardIsReportedNotACrash) {
    // The return type is spelled out because a body without a return statement would be deduced as
    // void, while the program expects an int.
    Intro::TProgram program{kArbel, []() -> int { Err::Raise(13, "Type mismatch", "clsWizard.IntroPage"); },
                            Data("language.lng")};
    EXPECT_EQ(Intro::Main({"-o", "out.xml"}, program), Intro::kExitFailed);
    ASSERT_EQ(boxes->shown.size(), 1u);
    // The box names the source stored in the error, so the place of the failure survives its way
    // up to Main.
    EXPECT_EQ(boxes->shown[0].sText, "Unhandler Error in clsWizard.IntroPage\r\nType mismatch");
}

TEST_F(StartUp, TheArgvEntryDropsTheProgramPath) {
    FakeRun run;
    Intro::TProgram program{kArbel, [&] { return run(); }, Data("language.lng")};
    const char* argv[] = {"/opt/kestrun/Arbel", "-o", "/tmp/My  Files/out.xml"};
    // The count of 3 includes the program path. The double blank in the output path survives
    // because the argument is quoted before it is parsed.
    EXPECT_EQ(Intro::Main(3, argv, program), 0);
    EXPECT_EQ(AppModel().XmlFileToExport(), "/tmp/My  Files/out.xml");
}

}  // namespace
