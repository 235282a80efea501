/*
 * Checks which calls and files the importer answers to, and which reader a file reaches. Each test
 * writes one of the sample texts, or a short LandXML unit text, through the fixture and hands the
 * path to the importer object or to the Entry functions. Success comes back as a bool, strings in
 * a TStringLines, and messages collect in boxes->shown.
 */
#include <gtest/gtest.h>

#include "BoskoTestEnv.h"
#include "importers/bosko/BoskoConverter.h"
#include "importers/bosko/Entry.h"

namespace {

using namespace Bosko;

using BoskoConverter = BoskoTest;

// One string M001 with the points (100, 200, 10) and (130, 240, 11) in 12-column fields, closed by
// a point of zeros and a 999 record.
const char* kGenio =
    "001FORMAT(3F12.3)\r\n080,M001,,,,,,3\r\n     100.000     200.000      10.000\r\n"
    "     130.000     240.000      11.000\r\n       0.000       0.000       0.000\r\n999\r\n";
// The breakline is named X1, not M001, so the name of the string read tells which reader ran.
const char* kLandXml =
    "<?xml version=\"1.0\"?><LandXML><Units><Metric linearUnit=\"meter\"/></Units><Surfaces><Surface name=\"S\">"
    "<SourceData><Breaklines><Breakline name=\"X1\"><PntList3D>0 0 1 10 0 2</PntList3D></Breakline></Breaklines>"
    "</SourceData></Surface></Surfaces></LandXML>";

// Bosko reads one alignment file as stringlines and nothing else.
TEST_F(BoskoConverter, ImporterReadsStringlinesOnly) {
    const TConverterDef def = ConverterDef();
    ASSERT_TRUE(def.makeImporter);
    auto importer = def.makeImporter();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    TVtElements vt;
    TCrossSections cr;
    const std::string path = Write("m.txt", kGenio);
    // The path holds a good string, as the last call proves, so these three refusals do not come
    // from the content.
    EXPECT_FALSE(importer->ImportHzAligment(hz, staEq, sName, path, 1));
    EXPECT_FALSE(importer->ImportVtAligment(vt, path, 1));
    EXPECT_FALSE(importer->ImportCrAligment(cr, path, 1));
    TStringLines set;
    EXPECT_TRUE(importer->ImportStrLnAligment(set, path));
    EXPECT_EQ(set.nCount, 1);
}

TEST_F(BoskoConverter, TheExtensionAloneChoosesTheReader) {
    struct Case {
        const char* file;
        const char* content;
        bool bRead;
        const char* sName;
    } cases[] = {
        {"track.xml", kLandXml, true, "X1"}, {"track.XML", kLandXml, true, "X1"},
        {"track.txt", kGenio, true, "M001"}, {"track.gen", kGenio, true, "M001"},
        {"track", kGenio, true, "M001"},     {"track.txt", kLandXml, false, ""},  // read as GENIO: no string in it
        {"track.xml", kGenio, false, ""},                                         // read as LandXML: not well-formed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.bRead ? "" : " refused"));
        TStringLines set;
        EXPECT_EQ(Entry::ImportStrLnAligment(set, Write(c.file, c.content)), c.bRead);
        if (c.bRead) {
            ASSERT_EQ(set.nCount, 1);
            // Lines is counted from 1; the ASSERT above keeps this index from being used when
            // nothing was read.
            EXPECT_EQ(set.Lines[1].sName, c.sName);
        }
    }
}

TEST_F(BoskoConverter, TheLinearUnitComesFromALandXmlFileOnly) {
    auto doc = [](const std::string& units) { return "<LandXML>" + units + "</LandXML>"; };
    struct Case {
        const char* file;
        std::string content;
        int16_t nUnit;
        std::size_t nBoxes;
    } cases[] = {
        {"u.xml", doc("<Units><Metric linearUnit=\"meter\"/></Units>"), 3, 0},
        {"u.XML", doc("<Units><Imperial linearUnit=\"USSurveyFoot\"/></Units>"), 6, 0},
        {"u.xml", doc(""), 0, 0},
        {"u.txt", doc("<Units><Metric linearUnit=\"meter\"/></Units>"), 0, 0},
        {"u.xml", "<LandXML><Units>", 0, 2},  // the parser's box, then the report
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        boxes->shown.clear();
        EXPECT_EQ(Entry::GetLinearUnitsDefault(Write(c.file, c.content), 2), c.nUnit);
        EXPECT_EQ(boxes->shown.size(), c.nBoxes) << Boxes();
    }
    // A path with no file behind it answers 0, just like a file that names no unit, so the 0 alone
    // does not tell them apart.
    EXPECT_EQ(Entry::GetLinearUnitsDefault((dir / "none.xml").string(), 2), 0);
    EXPECT_NE(Boxes().find("Unhandler Error in GetLinearUnitsDefault"), std::string::npos) << Boxes();
}

}  // namespace
