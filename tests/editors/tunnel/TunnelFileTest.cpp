// The tunnel profile file: written byte for byte, read back, and accepted by
// the converters' reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editors/tunnel/TovinSupport.h"
#include "editors/tunnel/TunnelDocument.h"
#include "editors/tunnel/TunnelElements.h"
#include "framework/crosssection/clsTunnel.h"
#include "platform/XmlDocument.h"
#include "tests/editors/tunnel/TunnelTestSupport.h"
#include "tests/support/FailingTargets.h"

namespace {

using TunnelTest::DataDir;
using TunnelTest::ReadBytes;
using TunnelTest::WriteBytes;

// The type texts stand in column 1 of an element row. SaveElementsToXMLDom is handed only kLine to
// tell lines from curves, so the rows must carry exactly these texts.
const std::string kLine = "ELM_TYPE_LINE";
const std::string kCurve = "ELM_TYPE_CURVE";
// The list shows "name - description", so a name with its own "-" would come back cut short if it
// were ever recovered from that text.
const std::string kVault = "B\xC3\xB3veda-1";  // "Bóveda-1": a "-" and a non-ASCII letter

// Columns of an element row: 0 number, 1 type, 2 and 3 start X and Y, 4 and 5 end X and Y, 6
// description, 7 length, 8 radius, 9 and 10 centre X and Y. A line leaves the last three empty.
TElementRow Line(const char* n, const char* sx, const char* sy, const char* ex, const char* ey, const char* len) {
    return {n, kLine, sx, sy, ex, ey, "", len, "", "", ""};
}
// The sign of r is the direction of travel: negative runs counter-clockwise. The length column
// stays empty for an arc.
TElementRow Arc(const char* n, const char* sx, const char* sy, const char* ex, const char* ey, const char* r,
                const char* cx, const char* cy, const char* desc = "") {
    return {n, kCurve, sx, sy, ex, ey, desc, "", r, cx, cy};
}

// A design profile as the profile editor makes it: the layer, then its elements.
void AddProfile(clsTunnelDoc& doc, const std::string& name, const std::string& desc, const std::string& state,
                const std::vector<TElementRow>& rows) {
    pugi::xml_node surf = doc.LibraryRoot().append_child("TunnelProfSurf");
    surf.append_attribute("name") = name.c_str();
    surf.append_attribute("desc") = desc.c_str();
    surf.append_attribute("state") = state.c_str();
    pugi::xml_node geom = surf.append_child("TunnelCoordGeom");
    geom.append_attribute("name") = name.c_str();
    TCurrentProfile cur{surf, geom};
    // In a helper, ASSERT_TRUE returns from the helper only: the failure is recorded, but the
    // calling test goes on with an incomplete library.
    ASSERT_TRUE(Elements::SaveElementsToXMLDom(cur, rows, kLine));
}

// Two sections, two design profiles (lines and an arc; a name with "-"; UTF-8
// texts), one section rotated.
void MakeFixture(clsTunnelDoc& doc) {
    doc.sName = "T\xC3\xBAnel Norte";
    doc.sDesc = "tipo \xE2\x80\x93 A";
    doc.nType = 1;
    AddProfile(doc, kVault, "Arco \xC3\x98 10", "Proposed",
               {Line("1", "-5", "0", "5", "0", "10.000000"),
                Arc("2", "5", "0", "-5", "0", "-5", "0.000000", "0.000000", "b\xC3\xB3veda")});
    AddProfile(doc, "P2", "Recta", "Existing",
               {Line("1", "-3", "0", "3", "0", "6.000000"), Line("2", "3", "0", "3", "4", "4.000000")});
    // The cells are section name, one left empty here, chainage, rotation, height difference and
    // offset. MakeRow only checks and builds the row, and the caller appends it; -1 says that it
    // replaces no existing row.
    doc.rows.push_back(doc.MakeRow({"S1", "", "10.5", "0", "0", "0"}, "P2", -1));
    doc.rows.push_back(doc.MakeRow({"S2", "", "20", "1.5", "0.2", "-0.1"}, kVault, -1));
    // Sorting puts S2 before S1, so the table now runs against the chainages and the save has to
    // bring them back into ascending order.
    doc.SortRows();
}

// The tests share data/sections.xml as the expected output of MakeFixture: one writes it, one
// reads it and writes it again, and one derives variants from it. A change to MakeFixture or to
// the writer needs that file changed too.
class TunnelFileTest : public TunnelTest::Fixture {};

TEST_F(TunnelFileTest, WritesTheFixtureByteForByte) {
    clsTunnelDoc doc;
    MakeFixture(doc);
    const std::filesystem::path out = dir / "sections.xml";
    ASSERT_TRUE(doc.SaveProfilesToXml(out.string()));
    // The whole file is compared first; the searches further down name single rules of the format,
    // so a failure tells which one broke.
    const std::string golden = ReadBytes(DataDir() / "sections.xml");
    const std::string written = ReadBytes(out);
    EXPECT_EQ(written, golden) << written;
    EXPECT_TRUE(Shown().empty());
    // Line 1 the declaration, line 2 the root; ascending chainages; names crossed over.
    EXPECT_EQ(written.substr(0, written.find("\r\n")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ(written.compare(written.find("\r\n") + 2, 15, "<TunnelProfiles"), 0);
    EXPECT_LT(written.find("sta=\"10.5\""), written.find("sta=\"20\""));
    // In the file the outer TunnelProfile bears the design profile's name, while the
    // TunnelProfSurf and TunnelCoordGeom inside it bear the section's name S2. Loading swaps them
    // back.
    EXPECT_NE(written.find("<TunnelProfile sta=\"20\" name=\"" + kVault + "\"><TunnelProfSurf desc="),
              std::string::npos);
    EXPECT_NE(written.find("state=\"Proposed\" name=\"S2\"><TunnelCoordGeom name=\"S2\">"), std::string::npos);
    // The rotation is a sibling that follows its profile on a new line and is tied to it by the
    // same sta, not by nesting.
    EXPECT_NE(
        written.find(
            "</TunnelProfile>\r\n\t<TunnelRotation sta=\"20\" rotation=\"1.5\" hgtDiff=\"0.2\" offset=\"-0.1\"/>"),
        std::string::npos);
    // S1 has 0 in height difference and offset as well; a zero rotation alone is not enough to
    // drop the element, as RotationZeroWithHeightOrOffsetIsKept shows.
    EXPECT_EQ(written.find("<TunnelRotation sta=\"10.5\""), std::string::npos) << "rotation 0 writes none";
}

// Loading must undo what saving does to names and order, otherwise the second save could not give
// the same bytes.
TEST_F(TunnelFileTest, ReadsBackAndWritesTheSameBytes) {
    clsTunnelDoc doc;
    ASSERT_TRUE(doc.LoadProfilesFromXml((DataDir() / "sections.xml").string()));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(doc.sName, "T\xC3\xBAnel Norte");
    EXPECT_EQ(doc.sDesc, "tipo \xE2\x80\x93 A");
    EXPECT_EQ(doc.nType, 1);
    ASSERT_EQ(doc.rows.size(), 2u);
    // Sorted as after an edit: descending by name.
    EXPECT_EQ(doc.rows[0].sName, "S2");
    EXPECT_EQ(doc.rows[0].sSta, "20");
    EXPECT_EQ(doc.rows[0].sRotation, "1.5");
    EXPECT_EQ(doc.rows[0].sHgtDiff, "0.2");
    EXPECT_EQ(doc.rows[0].sOffset, "-0.1");
    EXPECT_EQ(doc.rows[0].sSurface, kVault);
    EXPECT_EQ(doc.rows[1].sName, "S1");
    // S1 has no TunnelRotation in the file, and its rotation reads as "0". An element that is
    // there but lacks an attribute gives an empty cell instead.
    EXPECT_EQ(doc.rows[1].sRotation, "0");
    EXPECT_EQ(doc.rows[1].sSurface, "P2");
    // The list keeps the names whole, "-" included.
    ASSERT_EQ(doc.surfaces.size(), 2u);
    // P2 comes first because its section stands first in the file, at 10.5, although MakeFixture
    // added the vault before it.
    EXPECT_EQ(doc.surfaces[0].sName, "P2");
    EXPECT_EQ(doc.surfaces[0].sText, "P2 - Recta");
    EXPECT_EQ(doc.surfaces[1].sName, kVault);
    // The library holds the design profiles under their own names again.
    pugi::xml_node vault = Xml::FindElementByAttribute("TunnelProfSurf", "name", kVault, doc.LibraryRoot());
    ASSERT_TRUE(vault);
    EXPECT_STREQ(vault.child("TunnelCoordGeom").attribute("name").value(), kVault.c_str());

    // The rows are now in descending order and the names are swapped back, so equal bytes prove
    // both steps are reversed on saving.
    const std::filesystem::path again = dir / "again.xml";
    ASSERT_TRUE(doc.SaveProfilesToXml(again.string()));
    EXPECT_EQ(ReadBytes(again), ReadBytes(DataDir() / "sections.xml"));
}

TEST_F(TunnelFileTest, TheConvertersReaderTakesWhatTovinWrites) {
    clsTunnelDoc doc;
    MakeFixture(doc);
    // Many sections sharing one profile, and a rotation on more than one.
    for (int i = 0; i < 30; ++i)
        doc.rows.push_back(doc.MakeRow(
            {"R" + std::to_string(i), "", std::to_string(100 + i * 7) + ".25", i % 3 ? "0" : "2", "0", "0"}, "P2", -1));
    // The R rows run from 100.25 to 303.25 in steps of 7. Sorted by name as text, R9 comes before
    // R29, so table order and chainage order differ and the file must not simply follow the table.
    doc.SortRows();
    const std::filesystem::path out = dir / "chain.xml";
    ASSERT_TRUE(doc.SaveProfilesToXml(out.string()));
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(out.string()));
    EXPECT_TRUE(Shown().empty());
    std::vector<double> ch;
    tnl.GetChainages(ch);
    // The two sections of the fixture and the 30 added here; sharing the profile P2 must not merge
    // any of them.
    ASSERT_EQ(ch.size(), 32u);
    EXPECT_DOUBLE_EQ(ch.front(), 10.5);
    EXPECT_DOUBLE_EQ(ch.back(), 100 + 29 * 7 + 0.25);
    Platform::XmlDocument again;
    EXPECT_TRUE(again.LoadString(tnl.ProfileText())) << again.Error().sReason;
    // Rotation "2" goes to the rows where i divides by 3, ten out of 30 (0, 3, up to 27), and S2
    // makes the eleventh.
    EXPECT_EQ(again.Root().Descendants("TunnelRotation").size(), 11u);
}

// What the converters accept, on files Tovin and others write.
TEST_F(TunnelFileTest, AcceptanceRulesOfTheConverters) {
    const std::string tovin = ReadBytes(DataDir() / "sections.xml");
    // Cuts off the declaration with its line break, so that the cases can put the root on a line
    // of their choice.
    const std::string body = tovin.substr(tovin.find("\r\n") + 2);
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"as Tovin writes it", tovin, true},
        {"no declaration, root on line 1", body, true},
        {"a comment on line 2", "<?xml version=\"1.0\"?>\r\n<!-- x -->\r\n" + body, false},
        {"declaration and root on one line", "<?xml version=\"1.0\"?>" + body, false},
        {"comma chainage",
         "<?xml version=\"1.0\"?>\n<TunnelProfiles profileType=\"vertical\"><TunnelProfile sta=\"3,5\" name=\"a\"/></TunnelProfiles>",
         true},
        {"a profile without sta",
         "<?xml version=\"1.0\"?>\n<TunnelProfiles profileType=\"vertical\"><TunnelProfile name=\"a\"/></TunnelProfiles>",
         false},
        {"another root", "<?xml version=\"1.0\"?>\n<TunnelProfilesX><TunnelProfile sta=\"1\"/></TunnelProfilesX>",
         false},
        {"not well-formed", "<?xml version=\"1.0\"?>\n<TunnelProfiles><TunnelProfile sta=\"1\"></TunnelProfiles>",
         false},
    };
    for (const Case& c : cases) {
        const std::filesystem::path p = dir / "case.xml";
        WriteBytes(p, c.bytes);
        clsTunnel tnl;
        EXPECT_EQ(tnl.Load(p.string()), c.accepted) << c.what;
    }
}

TEST_F(TunnelFileTest, MarkupInNamesIsEscapedAndReadBack) {
    clsTunnelDoc doc;
    MakeFixture(doc);
    // Holds the characters that need escaping in an attribute, and a tab: XML parsers read a raw
    // tab there as a blank, so it must be written as a character reference to come back unchanged.
    const std::string odd = "A&B \"x\" <y> \t'z'";
    doc.sName = odd;
    doc.rows.push_back(doc.MakeRow({odd, "", "30", "2", "0", "0"}, "P2", -1));
    // An empty section name is allowed, unlike an empty design profile, which MakeRow refuses.
    doc.rows.push_back(doc.MakeRow({"", "", "40", "0", "0", "0"}, "P2", -1));
    const std::filesystem::path out = dir / "odd.xml";
    ASSERT_TRUE(doc.SaveProfilesToXml(out.string()));
    clsTunnelDoc back;
    ASSERT_TRUE(back.LoadProfilesFromXml(out.string()));
    EXPECT_EQ(back.sName, odd);
    ASSERT_EQ(back.rows.size(), 4u);
    // Loading sorts the rows, so the two names are searched for and not expected at a fixed place.
    std::vector<std::string> names;
    for (const auto& r : back.rows) names.push_back(r.sName);
    EXPECT_NE(std::find(names.begin(), names.end(), odd), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), ""), names.end());
    clsTunnel tnl;
    EXPECT_TRUE(tnl.Load(out.string()));
}

// An attribute missing from the file gives an empty cell or text, and an empty one is left out
// again on writing. The type is read ignoring case and written in lower case.
TEST_F(TunnelFileTest, HorizontalTypeAndMissingAttributesSurviveARoundTrip) {
    const std::filesystem::path p = dir / "h.xml";
    WriteBytes(
        p,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TunnelProfiles profileType=\"HORIZONTAL\">"
        "<TunnelProfile sta=\"5\" name=\"P\"><TunnelProfSurf desc=\"d\" name=\"A\"><TunnelCoordGeom name=\"A\"/>"
        "</TunnelProfSurf></TunnelProfile>\r\n\t<TunnelRotation sta=\"5\" rotation=\"2\"/></TunnelProfiles>\r\n");
    clsTunnelDoc doc;
    ASSERT_TRUE(doc.LoadProfilesFromXml(p.string()));
    EXPECT_EQ(doc.nType, 2);
    EXPECT_TRUE(doc.bHorizontalListed);
    EXPECT_EQ(doc.sName, "");
    ASSERT_EQ(doc.rows.size(), 1u);
    EXPECT_EQ(doc.rows[0].sRotation, "2");
    EXPECT_EQ(doc.rows[0].sHgtDiff, "");
    // Here the root has neither name nor description, so the first profile must follow directly
    // after profileType.
    const std::string text = doc.BuildProfilesText();
    EXPECT_NE(text.find("<TunnelProfiles profileType=\"horizontal\"><TunnelProfile sta=\"5\" name=\"P\">"),
              std::string::npos)
        << text;
    // The missing hgtDiff and offset must not turn into "0" or into empty attributes.
    EXPECT_NE(text.find("<TunnelRotation sta=\"5\" rotation=\"2\"/>"), std::string::npos);
}

TEST_F(TunnelFileTest, FailuresAreReportedAndLeaveNothingHalfDone) {
    clsTunnelDoc doc;
    MakeFixture(doc);
    // A row whose design profile the library lacks: nothing is written.
    doc.rows.push_back(doc.MakeRow({"S9", "", "90", "0", "0", "0"}, "Gone", -1));
    const std::filesystem::path out = dir / "never.xml";
    EXPECT_FALSE(doc.SaveProfilesToXml(out.string()));
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(Shown(), std::vector<std::string>{"E_NOTFINDXMLELM"});
    // A folder that does not exist: an unexpected error, logged.
    doc.rows.pop_back();
    EXPECT_FALSE(doc.SaveProfilesToXml((dir / "no" / "such.xml").string()));
    // The box of the first failed save is still in the record, so the new one is the second.
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].rfind("Unhandler Error in SaveProfilesToXml\r\n", 0), 0u) << Shown()[1];
    const std::string log = ReadBytes(dir / "KTRN_Tovin.log");
    EXPECT_NE(log.find(" in SaveProfilesToXml\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.rfind("==== ", 0), 0u);

    struct Bad {
        const char* bytes;
        const char* box;
    };
    // The first text breaks off inside a tag, so the parser's reason follows the box text. The
    // second is well-formed but has a root that is no tunnel profile file.
    const Bad bad[] = {
        {"<TunnelProfiles", "E_OPENLANDXML\r\n"},
        {"<?xml version=\"1.0\"?>\n<Cant/>", "E_NOTVALIDFILE"},
    };
    for (const Bad& b : bad) {
        boxes->shown.clear();
        WriteBytes(dir / "bad.xml", b.bytes);
        clsTunnelDoc d2;
        // The document is filled before the load, so empty rows and an empty library afterwards
        // are the work of the failed load.
        MakeFixture(d2);
        EXPECT_FALSE(d2.LoadProfilesFromXml((dir / "bad.xml").string()));
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].rfind(b.box, 0), 0u) << Shown()[0];
        // A failed load empties the table, the list and the library.
        EXPECT_TRUE(d2.rows.empty());
        EXPECT_TRUE(d2.surfaces.empty());
        EXPECT_FALSE(d2.LibraryRoot().first_child());
    }
}

// Name and chainage together identify a section. MakeRow throws an ErrRecord before there is a row
// to append, so a refused row leaves the table as it was.
TEST_F(TunnelFileTest, RowsRefuseDuplicatesAndSortDescending) {
    clsTunnelDoc doc;
    doc.rows.push_back(doc.MakeRow({"A", "", "10", "0", "0", "0"}, "P", -1));
    // The same chainage under the same name is refused; under another name, or
    // when it replaces its own row, it is taken.
    try {
        doc.MakeRow({"A", "", "10", "0", "0", "0"}, "P", -1);
        ADD_FAILURE() << "duplicate accepted";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, Tovin::kChainageExist);
    }
    EXPECT_NO_THROW(doc.MakeRow({"B", "", "10", "0", "0", "0"}, "P", -1));
    // Index 0 is the row being replaced and is left out of the duplicate check; otherwise a
    // section could not change its design profile and keep its name and chainage.
    EXPECT_NO_THROW(doc.MakeRow({"A", "", "10", "0", "0", "0"}, "Q", 0));
    try {
        doc.MakeRow({"C", "", "1", "0", "0", "0"}, "", -1);
        ADD_FAILURE() << "no design profile accepted";
    } catch (const ErrRecord& e) {
        EXPECT_EQ(e.lNumber, Tovin::kNotSurfaceSelect);
    }
    for (auto [n, s] : {std::pair{"A", "9.5"}, {"A", "100"}, {"b", "3"}, {"10", "1"}, {"9", "1"}, {"A", "-2"}})
        doc.rows.push_back(doc.MakeRow({n, "", s, "0", "0", "0"}, "P", -1));
    doc.SortRows();
    std::vector<std::string> order;
    for (const auto& r : doc.rows) order.push_back(r.sName + "@" + r.sSta);
    // Text after numbers; descending: "b" first, then the A rows by chainage, then 10, 9.
    EXPECT_EQ(order, (std::vector<std::string>{"b@3", "A@100", "A@10", "A@9.5", "A@-2", "10@1", "9@1"}));
}

// Whatever Tovin can save, the converters' reader takes, at the chainage the
// table shows: edited documents with empty and odd chainage boxes.
TEST_F(TunnelFileTest, WhatTovinSavesTheConvertersRead) {
    struct Case {
        const char* box;  // the chainage box as typed
        bool taken;       // Add takes it
        double chainage;  // what the converters read
    };
    // A chainage needs at least one digit and at most one point. A sign, leading zeros and a point
    // at either end are taken. No expected value equals the fixture's 10.5 or 20, so finding it
    // proves that the new row was read.
    const Case cases[] = {
        {"", false, 0},    {".", false, 0},        {"-", false, 0},
        {"+", false, 0},   {"-.", false, 0},       {"1.2.3", false, 0},
        {"12", true, 12},  {"-7.25", true, -7.25}, {"+3", true, 3},
        {".5", true, 0.5}, {"5.", true, 5},        {"0", true, 0},
        {"-0", true, 0},   {"007.5", true, 7.5},   {"123456.789", true, 123456.789},
    };
    for (const Case& c : cases) {
        boxes->shown.clear();
        clsTunnelDoc doc;
        MakeFixture(doc);
        const std::size_t before = doc.rows.size();
        try {
            // A refusal throws before push_back runs, so the document keeps its two sections and
            // must still save and load below.
            doc.rows.push_back(doc.MakeRow({"E", "", c.box, "0", "0", "0"}, "P2", -1));
            EXPECT_TRUE(c.taken) << "'" << c.box << "' taken";
        } catch (const ErrRecord& e) {
            EXPECT_FALSE(c.taken) << "'" << c.box << "' refused";
            EXPECT_EQ(e.lNumber, Tovin::kChError) << c.box;
        }
        doc.SortRows();
        const std::filesystem::path out = dir / "edited.xml";
        ASSERT_TRUE(doc.SaveProfilesToXml(out.string())) << c.box;
        clsTunnel tnl;
        ASSERT_TRUE(tnl.Load(out.string())) << "'" << c.box << "': " << ReadBytes(out);
        std::vector<double> ch;
        tnl.GetChainages(ch);
        ASSERT_EQ(ch.size(), before + (c.taken ? 1 : 0)) << c.box;
        // The value must match exactly, not nearly. "-0" passes because negative zero compares
        // equal to 0.
        if (c.taken) EXPECT_NE(std::find(ch.begin(), ch.end(), c.chainage), ch.end()) << c.box;
        EXPECT_TRUE(Shown().empty()) << c.box;
    }

    // Rows read from a file are checked again on saving: a chainage that is no
    // number stops the save (naming the section), nothing is written; a comma
    // is the converters' decimal point too.
    struct Read {
        const char* sta;  // nullptr: no sta attribute
        bool saved;
    };
    const Read read[] = {{nullptr, false}, {"", false}, {".", false}, {"x1", false}, {"3,5", true}, {" 4 ", true}};
    for (const Read& r : read) {
        boxes->shown.clear();
        // A null pointer writes no sta at all, which is a different file from one with an empty
        // sta; both must be refused.
        const std::string sta = r.sta ? std::string(" sta=\"") + r.sta + "\"" : std::string();
        WriteBytes(
            dir / "in.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TunnelProfiles profileType=\"vertical\">"
            "<TunnelProfile" +
                sta +
                " name=\"P\"><TunnelProfSurf desc=\"d\" name=\"S\"><TunnelCoordGeom name=\"S\">"
                "<Line><Start>0 0</Start><End>0 1</End></Line></TunnelCoordGeom></TunnelProfSurf></TunnelProfile>"
                "</TunnelProfiles>\r\n");
        clsTunnelDoc doc;
        // Loading takes any text as chainage, even none; the check comes with the save.
        ASSERT_TRUE(doc.LoadProfilesFromXml((dir / "in.xml").string()));
        const std::filesystem::path out = dir / "resaved.xml";
        // The cases share one output name, so a file left by an earlier case would spoil the test
        // for existence.
        std::filesystem::remove(out);
        EXPECT_EQ(doc.SaveProfilesToXml(out.string()), r.saved) << (r.sta ? r.sta : "(none)");
        EXPECT_EQ(std::filesystem::exists(out), r.saved);
        if (r.saved) {
            clsTunnel tnl;
            EXPECT_TRUE(tnl.Load(out.string()));
            EXPECT_TRUE(Shown().empty());
        } else {
            ASSERT_EQ(Shown().size(), 1u);
            // The section is named by the inner name S, not by the outer P, which is the design
            // profile. For "x1" the second line reads CH_NAME S: "x1"; a missing sta shows as
            // empty quotes.
            EXPECT_EQ(Shown()[0], "E_CHERROR\r\nCH_NAME S: \"" + std::string(r.sta ? r.sta : "") + "\"");
        }
    }
}

// A TunnelRotation whose rotation is 0 still carries a height difference or
// an offset: it survives a load and a save, and the converters read the file.
TEST_F(TunnelFileTest, RotationZeroWithHeightOrOffsetIsKept) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TunnelProfiles profileType=\"vertical\">";
    // This piece closes the TunnelProfile that its user opens. The three sections share the name S
    // and the design profile P and differ only in chainage.
    const std::string prof =
        "<TunnelProfSurf desc=\"d\" name=\"S\"><TunnelCoordGeom name=\"S\"><Line><Start>0 0</Start><End>0 1</End></Line>"
        "</TunnelCoordGeom></TunnelProfSurf></TunnelProfile>";
    WriteBytes(dir / "rot.xml", head + "<TunnelProfile sta=\"10\" name=\"P\">" + prof +
                                    "\r\n\t<TunnelRotation sta=\"10\" rotation=\"0\" hgtDiff=\"0.35\" offset=\"0\"/>"
                                    "<TunnelProfile sta=\"20\" name=\"P\">" +
                                    prof +
                                    "\r\n\t<TunnelRotation sta=\"20\" rotation=\"0.0\" hgtDiff=\"0\" offset=\"-1.2\"/>"
                                    "<TunnelProfile sta=\"30\" name=\"P\">" +
                                    prof +
                                    "\r\n\t<TunnelRotation sta=\"30\" rotation=\"0\" hgtDiff=\"\" offset=\"0\"/>"
                                    "</TunnelProfiles>\r\n");
    clsTunnelDoc doc;
    ASSERT_TRUE(doc.LoadProfilesFromXml((dir / "rot.xml").string()));
    const std::filesystem::path out = dir / "rot2.xml";
    ASSERT_TRUE(doc.SaveProfilesToXml(out.string()));
    const std::string text = ReadBytes(out);
    EXPECT_NE(text.find("<TunnelRotation sta=\"10\" rotation=\"0\" hgtDiff=\"0.35\" offset=\"0\"/>"), std::string::npos)
        << text;
    // The cells keep their text: "0.0" counts as zero but is written back as it was read, not as
    // "0".
    EXPECT_NE(text.find("<TunnelRotation sta=\"20\" rotation=\"0.0\" hgtDiff=\"0\" offset=\"-1.2\"/>"),
              std::string::npos)
        << text;
    // At 30 the height difference is empty, and an empty cell counts as zero here.
    EXPECT_EQ(text.find("<TunnelRotation sta=\"30\""), std::string::npos) << "all three zero: no element";
    clsTunnelDoc back;
    ASSERT_TRUE(back.LoadProfilesFromXml(out.string()));
    ASSERT_EQ(back.rows.size(), 3u);
    // With equal names the rows run by descending chainage, 30, 20, 10, so the section at 10 is
    // the last.
    EXPECT_EQ(back.rows[2].sSta, "10");
    EXPECT_EQ(back.rows[2].sHgtDiff, "0.35");
    EXPECT_EQ(back.rows[1].sOffset, "-1.2");
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(out.string()));
    Platform::XmlDocument again;
    ASSERT_TRUE(again.LoadString(tnl.ProfileText())) << again.Error().sReason;
    EXPECT_EQ(again.Root().Descendants("TunnelRotation").size(), 2u);
    EXPECT_TRUE(Shown().empty());
}

// A save that cannot be written, whoever runs it: reported, and the folder
// left as it was (the old file untouched, no temporary file behind).
TEST_F(TunnelFileTest, FailedSaveLeavesTheOldFile) {
    clsTunnelDoc doc;
    MakeFixture(doc);
    const std::filesystem::path folder = dir / "out";
    for (const FailingTargets::TCase& c : FailingTargets::Make(folder, "old")) {
        boxes->shown.clear();
        // The picture is taken anew for each case, just before the save, so the comparison covers
        // the effect of that one save.
        const auto before = FailingTargets::Picture(folder);
        EXPECT_FALSE(doc.SaveProfilesToXml(c.target.string())) << c.sWhat;
        EXPECT_EQ(FailingTargets::Picture(folder), before) << c.sWhat;
        ASSERT_EQ(Shown().size(), 1u) << c.sWhat;
        EXPECT_EQ(Shown()[0].rfind("Unhandler Error in SaveProfilesToXml\r\n", 0), 0u) << Shown()[0];
    }
    EXPECT_EQ(ReadBytes(folder / "old.xml"), "old");
    // After all the failures the same document still saves into the same folder, so no failed
    // attempt has left it unusable.
    EXPECT_TRUE(doc.SaveProfilesToXml((folder / "new.xml").string()));
}

// The tunnel profile files of the examples as the editor reads them (points
// Y first): every design profile a closed chain whose invert ("solera") lies
// level at its lowest point, under a vault that rises above it. A file written
// X first shows its section lying on its side. Tovin's example as its README
// describes it.
TEST_F(TunnelFileTest, ExampleSectionsStandUpright) {
    // std::stod throws on an empty cell, so num is meant for filled columns only; a line row has
    // no radius or centre to read.
    const auto num = [](const std::string& s) { return std::stod(s); };
    // The middle of an arc's sweep; azimuths from +Y towards +X, clockwise
    // when the radius is not negative.
    const auto middle = [&](const TElementRow& r) {
        // Azimuths start at +Y, so X goes first into atan2, and the point at the end takes the
        // sine for X and the cosine for Y.
        const double cx = num(r[9]), cy = num(r[10]);
        const double a0 = std::atan2(num(r[2]) - cx, num(r[3]) - cy);
        const double a1 = std::atan2(num(r[4]) - cx, num(r[5]) - cy);
        const bool cw = num(r[8]) >= 0;
        // fmod keeps the sign of its first argument, so two full turns are added to make it
        // positive; the sweep then lies from 0 up to less than a full turn.
        double sweep = std::fmod((cw ? a1 - a0 : a0 - a1) + 4 * M_PI, 2 * M_PI);
        const double a = a0 + (cw ? sweep : -sweep) / 2;
        const double radius = std::abs(num(r[8]));
        return std::pair(cx + radius * std::sin(a), cy + radius * std::cos(a));
    };
    int files = 0;
    // Goes exactly one level down, so each entry of examples must itself be a folder: the inner
    // iterator throws on a plain file.
    for (const auto& folder : std::filesystem::directory_iterator(std::filesystem::path(KT_SOURCE_DIR) / "examples")) {
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            if (file.path().extension() != ".xml" ||
                ReadBytes(file.path()).find("<TunnelProfiles") == std::string::npos)
                continue;
            ++files;
            const std::string name =
                file.path().parent_path().filename().string() + "/" + file.path().filename().string();
            clsTunnel tnl;
            EXPECT_TRUE(tnl.Load(file.path().string())) << name;
            clsTunnelDoc doc;
            ASSERT_TRUE(doc.LoadProfilesFromXml(file.path().string())) << name;
            EXPECT_TRUE(Elements::CheckElements(doc.LibraryRoot())) << name;
            ASSERT_FALSE(doc.surfaces.empty()) << name;
            for (const TSurfaceItem& surface : doc.surfaces) {
                const std::string what = name + " " + surface.sName;
                std::vector<TElementRow> rows;
                TCurrentProfile cur;
                ASSERT_TRUE(
                    Elements::FillElementsFromXMLDom(doc.LibraryRoot(), surface.sName, kLine, kCurve, rows, cur))
                    << what;
                // Takes the lowest Y among the end points of all elements; this needs a first
                // pass, since the invert may stand anywhere in the list.
                double lowest = 1e300;
                for (const TElementRow& r : rows) lowest = std::min({lowest, num(r[3]), num(r[5])});
                int inverts = 0, vaults = 0;
                for (const TElementRow& r : rows) {
                    if (r[6] == "solera") {
                        ++inverts;
                        EXPECT_EQ(r[1], kLine) << what;
                        // Both ends at the lowest height make the invert level as well as lowest.
                        // With X and Y exchanged the line would stand upright and one end would
                        // miss.
                        EXPECT_DOUBLE_EQ(num(r[3]), lowest) << what << ": the invert is level at the bottom";
                        EXPECT_DOUBLE_EQ(num(r[5]), lowest) << what << ": the invert is level at the bottom";
                    } else if (r[1] == kCurve) {
                        ++vaults;
                        // An arc with the wrong direction would bulge the other way, so the middle
                        // of its sweep is tested and not its ends.
                        EXPECT_GT(middle(r).second, lowest) << what << ": the vault rises above the invert";
                    }
                }
                EXPECT_EQ(inverts, 1) << what;
                EXPECT_GE(vaults, 1) << what;
            }
        }
    }
    // Guards against a walk that finds nothing: without a least count, an empty or moved examples
    // folder would pass with no profile checked.
    EXPECT_GE(files, 7) << "the tunnel profile files of the examples";

    // Tovin's example: the table shows the sections S250 and S0 (descending),
    // the list the design profiles P1 and P2; each a horseshoe of two walls
    // 2.5 m high at X = -4.5 and 4.5, a vault of radius 4.5 over them (crown
    // at 7) and a 9 m invert at height 0.
    clsTunnelDoc doc;
    ASSERT_TRUE(doc.LoadProfilesFromXml(std::string(KT_SOURCE_DIR) + "/examples/tovin/galeria.xml"));
    ASSERT_EQ(doc.rows.size(), 2u);
    EXPECT_EQ(doc.rows[0].sName, "S250");
    // The chainage keeps its three decimals, because the table holds the text of the file and not
    // a number.
    EXPECT_EQ(doc.rows[0].sSta, "250.000");
    EXPECT_EQ(doc.rows[0].sSurface, "P2");
    EXPECT_EQ(doc.rows[1].sName, "S0");
    EXPECT_EQ(doc.rows[1].sSta, "0.000");
    EXPECT_EQ(doc.rows[1].sSurface, "P1");
    ASSERT_EQ(doc.surfaces.size(), 2u);
    EXPECT_EQ(doc.surfaces[0].sText, "P1 - Herradura");
    EXPECT_EQ(doc.surfaces[1].sText, "P2 - Herradura");
    for (const char* profile : {"P1", "P2"}) {
        std::vector<TElementRow> rows;
        TCurrentProfile cur;
        ASSERT_TRUE(Elements::FillElementsFromXMLDom(doc.LibraryRoot(), profile, kLine, kCurve, rows, cur));
        ASSERT_EQ(rows.size(), 4u) << profile;
        // Start X, start Y, end X and end Y of each element, columns 2 to 5 of the row. They run
        // clockwise: up the left wall, over the vault, down the right wall and back along the
        // invert, each starting where the one before ends.
        const double expected[4][4] = {
            {-4.5, 0, -4.5, 2.5}, {-4.5, 2.5, 4.5, 2.5}, {4.5, 2.5, 4.5, 0}, {4.5, 0, -4.5, 0}};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(num(rows[i][2 + k]), expected[i][k]) << profile << " " << i;
        EXPECT_EQ(rows[1][1], kCurve);
        EXPECT_DOUBLE_EQ(num(rows[1][8]), 4.5) << "clockwise";
        EXPECT_DOUBLE_EQ(num(rows[1][9]), 0);
        EXPECT_DOUBLE_EQ(num(rows[1][10]), 2.5);
        // Start and end lie at azimuths -pi/2 and pi/2 from the centre (0, 2.5). Clockwise the
        // sweep is pi and its middle is at azimuth 0, so the crown is 2.5 + 4.5 = 7. With radius
        // -4.5 it would come out at -2.
        const auto [crownX, crownY] = middle(rows[1]);
        EXPECT_NEAR(crownX, 0, 1e-9);
        EXPECT_NEAR(crownY, 7, 1e-9);
    }
    EXPECT_TRUE(Shown().empty());
}

TEST(TunnelCells, GenericOrder) {
    struct C {
        const char* a;
        const char* b;
        int sign;
    };
    // Numbers compare by value with outer blanks ignored, texts compare ignoring case, and a
    // number comes before a text. An empty cell is text, so it comes after "0".
    const C cases[] = {
        {"9", "10", -1}, {" 2.5 ", "2.50", 0}, {"-1", "a", -1},   {"abc", "ABC", 0},
        {"a", "B", -1},  {"1,5", "1", 1},  // "1,5" is text, so after every number
        {"+3", "3", 0},  {"", "0", 1},         {"1e3", "999", 1}, {"x1", "x10", -1},
    };
    for (const C& c : cases) {
        const int got = clsTunnelDoc::CompareCells(c.a, c.b);
        // Reduces the answer to -1, 0 or 1, since the test relies on its sign and not on its size.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
    }
    // SortKey keeps the number at the start of a text and answers "0" when there is none.
    EXPECT_EQ(clsTunnelDoc::SortKey("12.5abc"), "12.5");
    EXPECT_EQ(clsTunnelDoc::SortKey("x"), "0");
    EXPECT_EQ(clsTunnelDoc::SortKey("-3"), "-3");
}

}  // namespace
