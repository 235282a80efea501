// The cant file: the writer byte for byte, the editor's reader, and what the
// converters' reader (clsSuperelevation) makes of the files the editor writes.
#include <cmath>

#include "editors/cant/CantCodes.h"
#include "editors/cant/CantFile.h"
#include "editors/cant/Global.h"
#include "framework/core/ErrRecord.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "tests/editors/cant/CantTestEnv.h"
#include "tests/support/FailingTargets.h"

using namespace Ulmar;

namespace {

// Declaration and version comment, each ended by CRLF, as the writer puts them at the top of a
// file. Hand-written inputs below start with it too, because the converters' reader refuses a file
// that lacks the comment or names version 1.4.0.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--Application Ulmar version='1.3.0'-->\r\n";

// A by-curve table holding every rotation point and interpolation once.
clsCantTable ByCurveTable() {
    clsCantTable t;
    // Row 5 lies on the platform axis, which is a valid choice only while this switch is on.
    // Switching it off would also reset a default that stands on that axis.
    t.SetCenterAligment(true);
    t.dGauge = 1.435;
    t.dBase = 1.5;
    // Positions in the code tables, not file words: 2 is written as "center", and the 1s below as
    // "chainageCentreline" and "lowestRail".
    t.nDefaultRotation = 2;
    t.nChainageType = 1;
    t.nWidthExcess = 1;
    t.bCoPlane = true;
    const char* rot[6] = {"Inside rail", "Outside rail", "Centre", "Left rail", "Right rail", "Platform axis"};
    const char* itp[3] = {"Linear", "Cubic", "Reverse curve"};
    // Row i pairs rotation point i with interpolation i % 3, so the three interpolations come
    // round twice. Row 4, for example, is "400.000", "14.5", "Right rail", "Cubic", "3.2"; odd
    // rows leave the width excess empty to show what the writer makes of that.
    for (int i = 0; i < 6; ++i)
        t.rows.push_back(
            {std::to_string(100 * i) + ".000", std::to_string(10 + i) + ".5", rot[i], itp[i % 3], i % 2 ? "" : "3.2"});
    return t;
}

}  // namespace

// Pins attribute order, CRLF line ends and number formats in one comparison: gauge and base get
// six decimals, station and cant texts come out as the table holds them, and an empty width excess
// becomes "0.0". A change to the writer that moves a single byte fails here.
TEST_F(CantTest, ByCurveFormIsWrittenByteForByte) {
    const std::string expected =
        kHead +
        "<Cant name=\"Cant\" gauge=\"1.435000\" superelevationBase=\"1.500000\" rotationPoint=\"center\" coPlane=\"true\" "
        "stationType=\"chainageCentreline\" widthExcessType=\"lowestRail\" version=\"1.3.0\">\r\n"
        "<CantStation station=\"0.000\" appliedCant=\"10.5\" rotationPoint=\"insideRail\" cantInterpolation=\"linear\" widthExcess=\"3.2\"/>\r\n"
        "<CantStation station=\"100.000\" appliedCant=\"11.5\" rotationPoint=\"outsideRail\" cantInterpolation=\"cubic\" widthExcess=\"0.0\"/>\r\n"
        "<CantStation station=\"200.000\" appliedCant=\"12.5\" rotationPoint=\"center\" cantInterpolation=\"reverseCurve\" widthExcess=\"3.2\"/>\r\n"
        "<CantStation station=\"300.000\" appliedCant=\"13.5\" rotationPoint=\"leftRail\" cantInterpolation=\"linear\" widthExcess=\"0.0\"/>\r\n"
        "<CantStation station=\"400.000\" appliedCant=\"14.5\" rotationPoint=\"rightRail\" cantInterpolation=\"cubic\" widthExcess=\"3.2\"/>\r\n"
        "<CantStation station=\"500.000\" appliedCant=\"15.5\" rotationPoint=\"platformAxis\" cantInterpolation=\"reverseCurve\" widthExcess=\"0.0\"/>\r\n"
        "</Cant>\r\n";
    const auto path = dir / "curve.xml";
    // Goes through the disk instead of CantFileText, so that a line-end conversion while saving
    // would show up as well.
    SaveToXml(ByCurveTable(), path);
    EXPECT_EQ(ReadBytes(path), expected);
}

// Uses the same two rows in each case and varies only the root's settings, so just the tail
// between superelevationBase and version differs. The stations carry appliedCantLeft and
// appliedCantRight and no rotation point.
TEST_F(CantTest, LeftRightFormAndEveryTrackWordAreWritten) {
    struct Case {
        int nWidthExcess, nChainage, nRotation;
        bool bCoPlane;
        std::string sRootTail;
    };
    const Case cases[] = {
        {0, 0, 0, false,
         "rotationPoint=\"insideRail\" coPlane=\"false\" stationType=\"centreline\" widthExcessType=\"highestRail\""},
        {2, 1, 4, true,
         "rotationPoint=\"rightRail\" coPlane=\"true\" stationType=\"chainageCentreline\" widthExcessType=\"halfToBothRails\""},
        // No default selected and a width-excess position the file has no word for: both left out.
        {7, 0, -1, false, "coPlane=\"false\" stationType=\"centreline\""},
    };
    for (const Case& c : cases) {
        clsCantTable t;
        // With this off, columns 1 and 2 of a row are the left and right cant; with it on they are
        // the cant and the rotation point. The rows pushed below depend on it.
        t.bSuperWithRotation = false;
        t.nWidthExcess = c.nWidthExcess;
        t.nChainageType = c.nChainage;
        t.nDefaultRotation = c.nRotation;
        t.bCoPlane = c.bCoPlane;
        t.dGauge = 1.0;
        t.dBase = 1.0675;
        t.rows.push_back({"12.300", "-40.0", "62.0", "Cubic", ""});
        // "bogus" is no known interpolation name, so the second station is written without a
        // cantInterpolation attribute instead of with a made-up word. The row itself is kept.
        t.rows.push_back({"20.000", "0.0", "-38.0", "bogus", "5.0"});
        const std::string expected =
            kHead + "<Cant name=\"Cant\" gauge=\"1.000000\" superelevationBase=\"1.067500\" " + c.sRootTail +
            " version=\"1.3.0\">\r\n"
            "<CantStation station=\"12.300\" appliedCantLeft=\"-40.0\" appliedCantRight=\"62.0\" cantInterpolation=\"cubic\" widthExcess=\"0.0\"/>\r\n"
            "<CantStation station=\"20.000\" appliedCantLeft=\"0.0\" appliedCantRight=\"-38.0\" widthExcess=\"5.0\"/>\r\n"
            "</Cant>\r\n";
        EXPECT_EQ(CantFileText(t), expected) << c.sRootTail;
    }
}

// The table holds cants in the unit of nCantFormat while the file is in millimetres. The format
// still decides the decimals: one for 0, four for 1, three for 2.
TEST_F(CantTest, CantsAreWrittenInMillimetresWithTheFormatsDecimals) {
    struct Case {
        int nFormat;
        std::string sCant, sWidth, sCantOut, sWidthOut;
    };
    // Traced: format 1 takes 0.01234 m times 1000 to "12.3400"; format 2 takes 0.125 in times 25.4
    // to "3.175". In format 0 nothing is scaled, but 1.25 is rounded to "1.3". An empty width
    // excess becomes a zero with the format's decimals.
    const Case cases[] = {
        {0, "12.34", "1.25", "12.3", "1.3"},
        {1, "0.01234", "0.0012", "12.3400", "1.2000"},
        {2, "1", "0.125", "25.400", "3.175"},
        {2, "-1.000", "", "-25.400", "0.000"},
    };
    for (const Case& c : cases) {
        clsCantTable t;
        t.nCantFormat = c.nFormat;
        t.rows.push_back({"1.000", c.sCant, "Left rail", "Linear", c.sWidth});
        const std::string text = CantFileText(t);
        // The closing quote belongs to the search text: without it "12.3" would also be found in
        // "12.3400" and a wrong number of decimals would pass.
        EXPECT_NE(text.find("appliedCant=\"" + c.sCantOut + "\""), std::string::npos) << text;
        EXPECT_NE(text.find("widthExcess=\"" + c.sWidthOut + "\""), std::string::npos) << text;
    }
}

// Ties the editor's writer to the reader in another module: a renamed attribute or word can
// satisfy the editor's own round trip and still fail here. It covers both the by-curve and the
// left/right form.
TEST_F(CantTest, WhatTheEditorWritesReadsBackThroughTheConvertersReader) {
    clsCantTable t = ByCurveTable();
    t.nCantFormat = 2;  // inches in the table, millimetres in the file
    // 0.625 in is 15.875 mm, a value that needs the three decimals inch tables are written with; a
    // file with one decimal would miss the tolerance below.
    t.rows[1][1] = "0.625";
    const auto path = dir / "back.xml";
    SaveToXml(t, path);

    clsSuperelevation sup;
    // The second argument is the job's length unit. Stations and cants come back in that unit,
    // whatever unit the editor's table was in.
    ASSERT_TRUE(sup.Import(path.string(), luMeter)) << Boxes();
    EXPECT_DOUBLE_EQ(sup.Gauge(), 1.435);
    EXPECT_DOUBLE_EQ(sup.SuperelevationBase(), 1.5);
    EXPECT_EQ(sup.RotationPoint(), rpCenter);
    EXPECT_TRUE(sup.IsCoplaneTrack());
    EXPECT_EQ(sup.StationType(), stChainageCentreline);
    EXPECT_EQ(sup.WidthExcessType(), weLowestRail);
    EXPECT_EQ(sup.Version(), "1.3.0");
    ASSERT_EQ(sup.Stations().size(), 6u);
    // In the order of the rows written. The platform axis has no counterpart in the converters'
    // reader, so the last station comes back as rpNone without the import failing.
    const int32_t rot[6] = {rpInsideRail, rpOutsideRail, rpCenter, rpLeftRail, rpRightRail, rpNone};
    const int32_t itp[3] = {ciLinear, ciCubic, ciReverseCurve};
    for (std::size_t i = 0; i < 6; ++i) {
        const TCantStation& s = sup.Stations()[i];
        EXPECT_DOUBLE_EQ(s.station, 100.0 * static_cast<double>(i));
        // Row 1 was overwritten above; the others still hold 10.5 + i, now taken as inches. Row 0
        // is thus 266.7 mm in the file and 0.2667 m here.
        const double inches = i == 1 ? 0.625 : 10.5 + static_cast<double>(i);
        EXPECT_NEAR(s.appliedCant, inches * 25.4 / 1000.0, 0.0005 / 1000.0) << i;  // metres, 3 decimals of mm
        EXPECT_EQ(s.rotationPoint, rot[i]);
        EXPECT_EQ(s.cantInterpolation, itp[i % 3]);
        EXPECT_NEAR(s.widthExcess, i % 2 ? 0.0 : 3.2 * 25.4 / 1000.0, 1e-9);
    }

    // The left/right form, in a foot job: stations in feet, cants in feet.
    clsCantTable lr;
    // The format is left at its default, millimetres. -40.0 is therefore -0.04 m, and dividing by
    // 0.3048 gives the feet expected below; the station of 30.480 m gives 100 ft.
    lr.bSuperWithRotation = false;
    lr.rows.push_back({"30.480", "-40.0", "62.0", "Linear", ""});
    SaveToXml(lr, path);
    clsSuperelevation sup2;
    ASSERT_TRUE(sup2.Import(path.string(), luFoot)) << Boxes();
    ASSERT_EQ(sup2.Stations().size(), 1u);
    EXPECT_NEAR(sup2.Stations()[0].station, 100.0, 1e-9);
    EXPECT_NEAR(sup2.Stations()[0].appliedCantLeft, -0.04 / 0.3048, 1e-12);
    EXPECT_NEAR(sup2.Stations()[0].appliedCantRight, 0.062 / 0.3048, 1e-12);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(CantTest, LoadGivesBackWhatWasSaved) {
    const clsCantTable saved = ByCurveTable();
    const auto path = dir / "round.xml";
    SaveToXml(saved, path);
    clsCantTable t;  // platform axis off: a station on it switches it on
    // The last argument is the interpolation for stations that name none or an unknown one. Each
    // station here names its own, and the stations are already in order, so both flags of the
    // outcome stay false.
    const TLoadOutcome o = LoadFromXml(t, path, "Linear");
    EXPECT_FALSE(o.bUnknownInterpolation);
    EXPECT_FALSE(o.bSorted);
    EXPECT_TRUE(t.bCenterAligment);
    EXPECT_EQ(t.nDefaultRotation, 2);
    EXPECT_EQ(t.nChainageType, 1);
    EXPECT_EQ(t.nWidthExcess, 1);
    EXPECT_TRUE(t.bCoPlane);
    EXPECT_TRUE(t.bSuperWithRotation);
    ASSERT_EQ(t.rows.size(), saved.rows.size());
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        TCantRow want = saved.rows[i];
        if (want[4].empty()) want[4] = "0.0";  // an empty width excess is written as zero
        EXPECT_EQ(t.rows[i], want) << i;
    }
    // Saved again from what was loaded: the same bytes.
    const auto again = dir / "again.xml";
    // The loaded rows hold "0.0" where the first table had an empty width excess. Both are written
    // alike, so the two files can match byte for byte although the tables differ.
    SaveToXml(t, again);
    std::string first = ReadBytes(path);
    EXPECT_EQ(ReadBytes(again), first);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(CantTest, OldVersionFileLoadsWithDefaultsAndTraceLines) {
    const std::string path = Write(
        "v10.xml",
        kHead +
            "<Cant name=\"Cant\" gauge=\"1.668\" superelevationBase=\"1.750\" rotationPoint=\"leftRail\" coPlane=\"false\" version=\"1.0.0\">\r\n"
            "<CantStation station=\"200.5\" appliedCant=\"80.0\" rotationPoint=\"leftRail\"/>\r\n"
            "<CantStation station=\"100\" appliedCant=\"60,5\" rotationPoint=\"rightRail\"/>\r\n"
            "</Cant>\r\n");
    clsCantTable t;
    // Both settings differ from what a skipped check would hide: the file has no stationType or
    // widthExcessType, and the assertions below show that the table's own values survive the load.
    t.nChainageType = 1;
    t.nWidthExcess = 0;
    const TLoadOutcome o = LoadFromXml(t, path, "Cubic");
    EXPECT_FALSE(o.bUnknownInterpolation);
    // The file lists station 200.5 before 100, so loading has to reorder the rows and reports it.
    EXPECT_TRUE(o.bSorted);
    EXPECT_EQ(t.nChainageType, 1);
    EXPECT_EQ(t.nWidthExcess, 0);
    EXPECT_DOUBLE_EQ(t.dGauge, 1.668);
    EXPECT_DOUBLE_EQ(t.dBase, 1.75);
    ASSERT_EQ(t.rows.size(), 2u);
    // Number texts are taken over as they stand: "100" gets no decimals and "60,5" keeps its
    // comma. The missing interpolation is filled with the "Cubic" passed in, and the missing width
    // excess stays empty.
    EXPECT_EQ(t.rows[0], (TCantRow{"100", "60,5", "Right rail", "Cubic", ""}));
    EXPECT_EQ(t.rows[1], (TCantRow{"200.5", "80.0", "Left rail", "Cubic", ""}));
    const std::string& tr = Global::TraceBuffer();
    // Counts occurrences of a text in the trace, also inside longer lines. The last count below
    // relies on this: the shorter text is found in the root's line too, which gives 1 + 2 = 3.
    auto count = [&](const std::string& s) {
        int n = 0;
        for (auto p = tr.find(s); p != std::string::npos; p = tr.find(s, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Chainage type added in version 1.1"), 1);
    EXPECT_EQ(count("Width excess added in version 1.3. Used default value."), 1);
    EXPECT_EQ(count("Cant interpolation type added in version 1.2"), 2);
    EXPECT_EQ(count("Width excess added in version 1.3"), 3);  // the root once, each station once
}

// Each file through both readers: the editor's (error number or none) and
// the converters' (accepted or its error box).
TEST_F(CantTest, AcceptanceRulesOfBothReaders) {
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    // Left open without ">" so that a case can append further root attributes, as "unknown words"
    // does.
    const std::string root =
        "<Cant name=\"Cant\" gauge=\"1.435\" superelevationBase=\"1.5\" rotationPoint=\"center\" coPlane=\"false\"";
    // The least a by-curve station needs: no interpolation and no width excess, which both readers
    // accept.
    const std::string st = "<CantStation station=\"10\" appliedCant=\"5\" rotationPoint=\"center\"/>";
    struct Case {
        const char* name;
        std::string text;
        int32_t editorError;  // 0: loads
        bool converterAccepts;
        std::string converterBox;  // the token its box shows, when refused
    };
    // The editor looks past the declaration and version comment, while the converters insist on
    // both. Its numbers are 10003 for text that does not parse, 10011 for another root, 10002 for
    // no station and 94 for a missing required attribute. Unknown words for station type, width
    // excess or interpolation are no reason for either reader to refuse.
    const Case cases[] = {
        {"as written", kHead + root + ">" + st + "</Cant>", 0, true, ""},
        {"no comment", decl + root + ">" + st + "</Cant>", 0, false, "E_FILE_SUPER"},
        {"no declaration", "<!--Application Ulmar version='1.3.0'-->" + root + ">" + st + "</Cant>", 0, false,
         "E_FILE_SUPER"},
        {"minor 4", decl + "<!--Application Ulmar version='1.4.0'-->" + root + ">" + st + "</Cant>", 0, false,
         "E_FILE_SUPER_VER"},
        {"not xml", kHead + "<Cant", 10003, false, "E_OPENLANDXML"},
        {"other root", kHead + "<Rail gauge=\"1\"/>", 10011, false, "E_NOVALIDFILE"},
        {"no station", kHead + root + "></Cant>", 10002, false, "E_NOTFINDXMLELM"},
        {"no gauge",
         kHead + "<Cant superelevationBase=\"1.5\" rotationPoint=\"center\" coPlane=\"false\">" + st + "</Cant>", 94,
         false, "Unhandler"},
        {"no root rotation", kHead + "<Cant gauge=\"1\" superelevationBase=\"1.5\" coPlane=\"false\">" + st + "</Cant>",
         94, false, "Unhandler"},
        // The editor reads coPlane as optional; the converters require it.
        {"no coPlane",
         kHead + "<Cant gauge=\"1\" superelevationBase=\"1.5\" rotationPoint=\"center\">" + st + "</Cant>", 0, false,
         "Unhandler"},
        {"station without rotation", kHead + root + "><CantStation station=\"1\" appliedCant=\"5\"/></Cant>", 94, false,
         "Unhandler"},
        {"left/right",
         kHead + root + "><CantStation station=\"1\" appliedCantLeft=\"5\" appliedCantRight=\"-5\"/></Cant>", 0, true,
         ""},
        {"unknown words",
         kHead + root +
             " stationType=\"x\" widthExcessType=\"y\"><CantStation station=\"1\" appliedCant=\"5\" rotationPoint=\"platformAxis\" cantInterpolation=\"z\"/></Cant>",
         0, true, ""},
    };
    for (const Case& c : cases) {
        const std::string path = Write("accept.xml", c.text);
        clsCantTable t;
        // Stays 0 when LoadFromXml returns normally, which is how the case table marks a file the
        // editor loads.
        int32_t got = 0;
        try {
            LoadFromXml(t, path, "Linear");
        } catch (const ErrRecord& e) {
            got = e.lNumber;
        }
        EXPECT_EQ(got, c.editorError) << c.name;

        // The boxes pile up in the fixture across cases, and the checks below expect exactly one
        // per refused file.
        boxes->shown.clear();
        clsSuperelevation sup;
        EXPECT_EQ(sup.Import(path, luMeter), c.converterAccepts) << c.name;
        if (!c.converterAccepts) {
            // Has to be an ASSERT: the next check reads shown[0], which does not exist when no box
            // came up.
            ASSERT_EQ(boxes->shown.size(), 1u) << c.name;
            const std::string want =
                c.converterBox == "Unhandler" ? "Unhandler Error in" : AppModel().GetToken(c.converterBox);
            EXPECT_NE(boxes->shown[0].sText.find(want), std::string::npos) << c.name << ": " << boxes->shown[0].sText;
        }
    }
}

// Also shows how little the editor needs: the root has no superelevationBase or coPlane. The
// single appliedCantLeft is enough to switch the table to the left/right form, and the absent
// right cant becomes an empty text.
TEST_F(CantTest, UnknownInterpolationTakesTheEntryRowsAndIsReported) {
    const std::string path = Write(
        "itp.xml",
        kHead +
            "<Cant gauge=\"1\" rotationPoint=\"bogus\"><CantStation station=\"1\" appliedCantLeft=\"5\" cantInterpolation=\"spline\"/></Cant>");
    clsCantTable t;
    // Set to something other than the first entry, so that a fall back to position 0 on the
    // unknown word would be noticed.
    t.nDefaultRotation = 3;
    const TLoadOutcome o = LoadFromXml(t, path, "Reverse curve");
    EXPECT_TRUE(o.bUnknownInterpolation);
    EXPECT_EQ(t.nDefaultRotation, 3);  // an unknown word leaves the selection
    EXPECT_FALSE(t.bSuperWithRotation);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0], (TCantRow{"1", "5", "", "Reverse curve", ""}));
}

TEST_F(CantTest, FailedSaveLeavesTheOldFile) {
    const clsCantTable t = ByCurveTable();
    const std::filesystem::path folder = dir / "out";
    for (const FailingTargets::TCase& c : FailingTargets::Make(folder, "old")) {
        // Taken anew for each target, since the comparison is between the folder just before and
        // just after that one save. It catches leftover files as well as a changed old one.
        const auto before = FailingTargets::Picture(folder);
        // Only the fact of an error is checked, not its number, because the targets fail for
        // different reasons.
        EXPECT_NE(ErrorOf([&] { SaveToXml(t, c.target); }), 0) << c.sWhat;
        // No temporary file left behind, the old file as it was.
        EXPECT_EQ(FailingTargets::Picture(folder), before) << c.sWhat;
    }
    EXPECT_EQ(ReadBytes(folder / "old.xml"), "old");
    // The same table saves where it can.
    EXPECT_EQ(ErrorOf([&] { SaveToXml(t, folder / "new.xml"); }), 0);
}
