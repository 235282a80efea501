// The cant table: row commands, station order and duplicates, the cant
// format's conversion, the code tables and the command line.
#include "editors/cant/CantCodes.h"
#include "editors/cant/Global.h"
#include "editors/cant/UlmarCommandLine.h"
#include "editors/cant/clsCantTable.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include <filesystem>
#include "tests/editors/cant/CantTestEnv.h"

using namespace Ulmar;

namespace {

// Builds a by-curve row in column order: station, cant, rotation point, interpolation, width
// excess. Tests that look only at stations can leave the cant at its default.
TCantRow Row(const std::string& st, const std::string& cant = "1.0") { return {st, cant, "Inside rail", "Linear", ""}; }

// Joins the station texts in row order. A blank follows each one, the last included, so the
// expected texts end in a blank.
std::string Stations(const clsCantTable& t) {
    std::string s;
    for (const auto& r : t.rows) s += r[0] + " ";
    return s;
}

}  // namespace

// Add returns the position at which the row landed, which need not be the end: 75.000 goes between
// 50.000 and 100.000 and gives 1.
TEST_F(CantTest, AddKeepsStationOrderAndRefusesAStationShownTwice) {
    clsCantTable t;
    EXPECT_EQ(t.Add(Row("100.000")), 0u);
    EXPECT_EQ(t.Add(Row("50.000")), 0u);
    EXPECT_EQ(t.Add(Row("75.000")), 1u);
    EXPECT_EQ(t.Add(Row("1000.000")), 3u);  // numbers, not texts, give the order
    EXPECT_EQ(Stations(t), "50.000 75.000 100.000 1000.000 ");
    // Equal at the shown precision: refused, the table unchanged.
    EXPECT_EQ(ErrorOf([&] { t.Add(Row("100.0004")); }), Global::kElmExist);
    // Approaches from below: 99.9996 rounds to 100.000 at three decimals, so it is the same
    // station as the one in the table, although the numbers differ.
    EXPECT_EQ(ErrorOf([&] { t.Add(Row("99.9996")); }), Global::kElmExist);
    EXPECT_EQ(Stations(t), "50.000 75.000 100.000 1000.000 ");
    // Differs in the third decimal, the smallest step that is shown, and is therefore a station of
    // its own.
    EXPECT_EQ(ErrorOf([&] { t.Add(Row("100.001")); }), 0);
}

TEST_F(CantTest, EditRefusesAnotherRowsStationAndResorts) {
    clsCantTable t;
    for (const char* s : {"10.000", "20.000", "30.000"}) t.Add(Row(s));
    // Its own station is no clash.
    EXPECT_EQ(t.Edit(1, Row("20.000", "9.0")), 1u);
    EXPECT_EQ(t.rows[1][1], "9.0");
    // The clash is found before anything is written, so the row at position 0 keeps its station
    // 10.000.
    EXPECT_EQ(ErrorOf([&] { t.Edit(0, Row("30.000")); }), Global::kElmExist);
    EXPECT_EQ(Stations(t), "10.000 20.000 30.000 ");
    // Moved past its neighbours: the row lands in order and its index comes back.
    EXPECT_EQ(t.Edit(0, Row("40.000")), 2u);
    EXPECT_EQ(Stations(t), "20.000 30.000 40.000 ");
    // Position 2 is the row just moved to 40.000. Positions shift with each edit, so a caller has
    // to go on with the one returned.
    EXPECT_EQ(t.Edit(2, Row("5.000")), 0u);
    EXPECT_EQ(Stations(t), "5.000 20.000 30.000 ");
    t.Delete(1);
    EXPECT_EQ(Stations(t), "5.000 30.000 ");
    // Two rows are left, so 2 is one past the last valid position.
    EXPECT_EQ(ErrorOf([&] { t.Delete(2); }), Err::kSubscriptOutOfRange);
}

TEST_F(CantTest, SortAndDuplicatesOfAnImportedTable) {
    clsCantTable t;
    // Pushes the rows directly, past the duplicate check in Add, because a table filled by an
    // import can hold equal stations.
    for (const char* s : {"30", "10.0001", "20", "10", "30.0004", "30.000", "5"}) t.rows.push_back(Row(s, s));
    // The result tells whether the order had to change, which is why the second call at the end
    // returns false.
    EXPECT_TRUE(t.SortStations());
    EXPECT_EQ(Stations(t), "5 10 10.0001 20 30 30.000 30.0004 ");  // stable among equals
    // One entry per group, at three decimals: 10 and 10.0001 give "10.000", and the three rows
    // round 30 give "30.000" just once.
    EXPECT_EQ(t.DuplicateStations(), (std::vector<std::string>{"10.000", "30.000"}));
    EXPECT_FALSE(t.SortStations());
}

TEST_F(CantTest, EntryRowGivesTheRowText) {
    clsCantTable t;
    // The order is station, cant, right cant, width excess, rotation point, interpolation. The
    // decimal comma in "12,5" is accepted, 3.25 is rounded to one decimal for millimetres, and the
    // right cant is ignored while the table is by curve.
    TEntryRow e{"12,5", "3.25", "7", "", "Centre", "Cubic"};
    EXPECT_EQ(t.GenerateElement(e), (TCantRow{"12.500", "3.3", "Centre", "Cubic", ""}));
    t.bSuperWithRotation = false;
    // Setting the field directly converts nothing; it only changes the decimals used for the
    // texts, so 3.25 stays 3.25 and becomes "3.2500".
    t.nCantFormat = 2;
    e.sWidthExcess = "0.5";
    EXPECT_EQ(t.GenerateElement(e), (TCantRow{"12.500", "3.2500", "7.0000", "Cubic", "0.5000"}));
}

TEST_F(CantTest, CantFormatConvertsTheTable) {
    struct Case {
        bool bByCurve;
        int from, to;
        TCantRow in, out;
    };
    // Stations, rotation points and interpolations stay as they are; in the left/right form both
    // cants are converted. An empty width excess turns into a zero. Going from inches to
    // millimetres 0.100 becomes 2.54 and is cut to "2.5", so a change there and back can lose
    // digits.
    const Case cases[] = {
        {true, 0, 1, {"1.000", "12.3", "Centre", "Linear", ""}, {"1.000", "0.0123", "Centre", "Linear", "0.0000"}},
        {true, 0, 2, {"1.000", "25.4", "Centre", "Linear", "2.54"}, {"1.000", "1.000", "Centre", "Linear", "0.100"}},
        {true, 2, 0, {"1.000", "1.000", "Centre", "Linear", "0.100"}, {"1.000", "25.4", "Centre", "Linear", "2.5"}},
        {true, 1, 2, {"1.000", "0.0254", "Left rail", "Cubic", ""}, {"1.000", "1.000", "Left rail", "Cubic", "0.000"}},
        {false, 0, 1, {"1.000", "-40.0", "62.0", "Linear", "5.0"}, {"1.000", "-0.0400", "0.0620", "Linear", "0.0050"}},
        {false, 1, 0, {"1.000", "0.0123", "-0.0380", "Linear", ""}, {"1.000", "12.3", "-38.0", "Linear", "0.0"}},
    };
    for (const Case& c : cases) {
        clsCantTable t;
        t.bSuperWithRotation = c.bByCurve;
        t.nCantFormat = c.from;
        t.rows.push_back(c.in);
        t.ChangeCantFormat(c.to);
        EXPECT_EQ(t.nCantFormat, c.to);
        EXPECT_EQ(t.rows[0], c.out) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(CantFormat(2).dFromMm, 0.0393700787);
}

TEST_F(CantTest, CodeTablesCompareDisplayNamesExactly) {
    // An unknown or empty name gives 0, the same as the first entry. The index alone cannot tell
    // the two apart; the empty text can.
    EXPECT_EQ(RotationPointIndex(""), 0);
    EXPECT_EQ(RotationPointText(""), "");
    EXPECT_EQ(RotationPointIndex("Centre"), 2);
    EXPECT_EQ(RotationPointIndex("centre"), 0);
    EXPECT_EQ(RotationPointText("centre"), "");
    EXPECT_EQ(RotationPointText("Platform axis"), "platformAxis");
    EXPECT_EQ(RotationPointName("rightRail"), "Right rail");
    EXPECT_EQ(RotationPointName("RightRail"), "");
    EXPECT_EQ(InterpolationIndex("Reverse curve"), 2);
    EXPECT_EQ(InterpolationIndex("nothing"), 0);
    EXPECT_EQ(InterpolationText("Cubic"), "cubic");
    EXPECT_EQ(InterpolationText("cubic"), "");

    clsCantTable t;
    t.rows.push_back(Row("1.000"));
    // An empty name and one in the wrong case both count as no rotation point, since neither has a
    // file word.
    t.rows.push_back({"2.000", "1.0", "", "Linear", ""});
    t.rows.push_back({"3.000", "1.0", "centre", "Linear", ""});
    EXPECT_EQ(t.RowsWithoutRotationPoint(), (std::vector<std::string>{"2.000", "3.000"}));
    // Rows of the left/right form have no rotation point, so there is nothing to report.
    t.bSuperWithRotation = false;
    EXPECT_TRUE(t.RowsWithoutRotationPoint().empty());

    // The platform axis leaves the lists: a default on it falls back to the first entry.
    t.SetCenterAligment(true);
    t.nDefaultRotation = kPlatformAxis;
    t.SetCenterAligment(false);
    EXPECT_EQ(t.nDefaultRotation, 0);
}

TEST_F(CantTest, CommandLine) {
    struct Case {
        std::string args;
        int job;
        bool center;
        std::string file;
    };
    // The switches are case-sensitive. -l takes the whole rest of the line, so "-d" after it
    // becomes part of the path, double blanks are kept, and other switches have to come before it.
    // With nothing after it the file stays empty and the job is still set.
    const Case cases[] = {
        {"-s -l C:\\My Files\\cant.xml", 1, false, "C:\\My Files\\cant.xml"},
        {"-l C:\\a.xml -d", 0, false, "C:\\a.xml -d"},
        {"-d1 -c -l /tmp/a  b.xml", 3, true, "/tmp/a  b.xml"},
        {"-d -s -d", 2, false, ""},
        {"-L x -S -D1 s d", 0, false, ""},
        {"-s -l", 1, false, ""},
        {"-s -l ", 1, false, ""},
        {"", 0, false, ""},
        {"-c", 0, true, ""},
    };
    for (const Case& c : cases) {
        const TUlmarCommandLine cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.nJobType, c.job) << c.args;
        EXPECT_EQ(cl.bCenterAligment, c.center) << c.args;
        EXPECT_EQ(cl.sFile, c.file) << c.args;
    }
    // Argument lists from a shell or a converter: the path stays one piece.
    EXPECT_EQ(ParseCommandLine(JoinArguments({"-d", "-c", "-l", "/tmp/My Files/x.xml"})).sFile, "/tmp/My Files/x.xml");
}

// The Pexin import's whole millimetres have this form. The value is rounded to the nearest number,
// not cut off: -37.6 gives "-38".
TEST_F(CantTest, DblToStrWithoutDecimalsWritesNoPoint) {
    EXPECT_EQ(ST::DblToStr(62.4, 0), "62");
    EXPECT_EQ(ST::DblToStr(-37.6, 0), "-38");
}

TEST_F(CantTest, ErrorBoxesAndLogs) {
    // Known numbers have a message of their own. A parse error adds its description on a second
    // line, while a duplicate station shows the message alone.
    Global::ShowError(ErrRecord(10003, "line 3: unexpected end", "LoadFromXml"));
    Global::ShowError(ErrRecord(Global::kElmExist, "dup", "cmdElementAdd"));
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(boxes->shown[0].sText, Tok("E_OPENLANDXML") + "\r\nline 3: unexpected end");
    EXPECT_EQ(boxes->shown[1].sText, Tok("E_ELMEXIT"));
    // Errors with a message of their own are not logged; only the unexpected one below creates the
    // file.
    EXPECT_FALSE(std::filesystem::exists(dir / "KTRN_Ulmar.log"));

    // Anything else: the critical box, one log entry, then the plain box.
    Global::ShowError(ErrRecord(13, "Type mismatch", "gridElements_Click"));
    ASSERT_EQ(boxes->shown.size(), 4u);
    EXPECT_EQ(boxes->shown[2].sText, "Unhandler Error in gridElements_Click\r\nType mismatch");
    EXPECT_EQ(boxes->shown[2].eIcon, Platform::MsgIcon::Critical);
    EXPECT_EQ(boxes->shown[3].sText, "Error :  Type mismatch in gridElements_Click");
    EXPECT_EQ(boxes->shown[3].eIcon, Platform::MsgIcon::None);
    // The exact stamp can be compared only because the clock stands still during the test.
    EXPECT_EQ(ReadBytes(dir / "KTRN_Ulmar.log"),
              "==== 03-14-2008  09:05:31 ====\r\nError: Type mismatch in gridElements_Click\r\n");

    // The trace log: header, an empty line, the buffer's lines; appended at each write.
    Global::WriteTraceLog("CommandLine: -s");
    Global::WriteTraceLog("JobType: 1");
    // Called with text alone, the function collects lines in the buffer; 2 writes them to the log
    // file under a header, and 3 below empties the buffer.
    Global::WriteTraceLog("", 2);
    EXPECT_EQ(ReadBytes(dir / "KTRN_UlmarLOG.log"),
              "==== 03-14-2008  09:05:31 ====\r\n\r\nCommandLine: -s\r\nJobType: 1\r\n");
    Global::WriteTraceLog("", 3);
    EXPECT_EQ(Global::TraceBuffer(), "");
}
