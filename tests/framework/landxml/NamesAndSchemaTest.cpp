// Names from input files and the command line reach the document as data,
// never as markup; what the writer produces is valid LandXML 1.2 except for
// the constructs of the format that lie outside the schema by design.
#include <pugixml.hpp>

#include "LxTestSupport.h"
#include "RoadFixture.h"

namespace {

using namespace lxtest;

// Markup characters, a control character, Greek letters and an emoji.
const std::string kWeird = "A&B <C/> \"D\" 'E' \x01x \xCE\xA9\xCE\xBC \xF0\x9F\x9B\xA3";
// What a reader gets back: the control character is not an XML character.
const std::string kClean = "A&B <C/> \"D\" 'E' x \xCE\xA9\xCE\xBC \xF0\x9F\x9B\xA3";

// Puts the odd name in each place where the tests below read a name back. In the paired calls
// false opens an element and true closes it, so the calls have to nest as the XML does: a close
// out of turn would leave later elements under the wrong parent.
void WriteNamedDocument() {
    CLandXML::TagApplication(kWeird);
    CLandXML::TagProject("<a + b>", kWeird);
    CLandXML::TagUnits(3);
    CLandXML::TagAlignments(false);
    CLandXML::TagAlignment(false, kWeird, 0.0, 100.0);
    CLandXML::TagCoordGeom(false);
    double s = 0;
    double e = 0;
    // The default element in front only fills index 0. Element lists are counted from 1, so the
    // line of length 100 is the first real one.
    CLandXML::TagCoordGeomRegular(s, e, {THzElement{}, Hz(0, 0, 0, 0, 0, 0, 100)}, NO_VALUE, NO_VALUE);
    CLandXML::TagCoordGeom(true);
    CLandXML::TagProfile(false);
    // The heights agree with the grade: 10 + 0.01 * 100 = 11 at station 100, where an element of
    // length 0 ends the profile.
    CLandXML::TagProfAlign(s, e, kWeird, {TVtElement{}, Vt(0, 10, 0.01, 0, 100), Vt(100, 11, 0.01, 0, 0)}, NO_VALUE,
                           NO_VALUE);
    CLandXML::TagProfile(true);
    CLandXML::TagCrossSects(false, kWeird);
    CLandXML::TagCrossSect(false, "10.000000", kWeird);
    CLandXML::TagCrossSectSurf(false, kWeird);
    CLandXML::TagPntList2D("-1.000000 9.000000 1.000000 9.000000");
    CLandXML::TagVertexName(kWeird);
    CLandXML::TagVertexConnections(kWeird, kWeird, kWeird);
    CLandXML::TagCrossSectSurf(true);
    CLandXML::TagCrossSect(true);
    CLandXML::TagCrossSects(true);
    CLandXML::TagAlignment(true);
    // Called between the two closing tags, so the layer becomes a child of Alignments and not of
    // the one Alignment. The 0 picks the first name as centre line, and {0, 1} excludes both
    // names.
    CLandXML::TagStringLineLayer({kWeird, kWeird + "2"}, kWeird, 0, false, {0, 1});
    CLandXML::TagAlignments(true);
}

// The text of a Feature that also has child elements runs on through the line break and tabs
// before the first child, and the parser keeps them. The cast matters because std::isspace is
// undefined for negative values, which UTF-8 bytes above 0x7F are where char is signed.
std::string TrimRight(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

// A copy in folder without the character content of Feature elements (the
// schema's Feature holds elements only) and without the extension block.
std::filesystem::path WithinSchema(const std::filesystem::path& file, const std::filesystem::path& folder) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(file.c_str()));
    for (pugi::xpath_node f : doc.select_nodes("//Feature")) {
        pugi::xml_node n = f.node();
        // Removing a node destroys it, so its sibling is fetched first. Only text directly under
        // the Feature goes; Property elements and nested Features stay, and the nested ones have
        // their own turn in the XPath result.
        for (pugi::xml_node c = n.first_child(); c;) {
            pugi::xml_node next = c.next_sibling();
            if (c.type() == pugi::node_pcdata) n.remove_child(c);
            c = next;
        }
    }
    // A plain document has no such child, and the call then changes nothing, so both forms can
    // pass through here.
    doc.child("LandXML").remove_child("OstrellLandXML");
    // The suffix is added to the full name, road-plain.xml giving road-plain.xml.schema.xml, so
    // the copy cannot overwrite its source even in the same folder.
    const std::filesystem::path copy = folder / (file.filename().string() + ".schema.xml");
    doc.save_file(copy.c_str());
    return copy;
}

class Names : public WriterTest {};

TEST_F(Names, RoundTripInBothForms) {
    for (bool bOstr : {false, true}) {
        SetOstr(bOstr);
        const std::string bytes = Document(WriteNamedDocument);
        ASSERT_TRUE(committed);
        // Dropping the control character from a name is not an error, so nothing may be reported.
        ASSERT_EQ(Reports(), 0u) << LastReport();
        // The project name is written escaped once.
        EXPECT_NE(bytes.find("<Project name=\"&lt;a + b&gt;\""), std::string::npos);

        pugi::xml_document doc;
        const auto parsed = doc.load_buffer(bytes.data(), bytes.size());
        ASSERT_TRUE(parsed) << parsed.description();
        const pugi::xml_node root = doc.child("LandXML");
        // Parsing undoes one level of escaping. A name escaped twice would come back as "&lt;a +
        // b&gt;".
        EXPECT_EQ(std::string(root.child("Project").attribute("name").value()), "<a + b>");
        EXPECT_EQ(root.child("Project").attribute("desc").value(), kClean);
        EXPECT_EQ(root.child("Application").child("Author").attribute("createdBy").value(), kClean);
        const pugi::xml_node al = root.child("Alignments").child("Alignment");
        EXPECT_EQ(al.attribute("name").value(), kClean);
        EXPECT_EQ(al.child("Profile").child("ProfAlign").attribute("name").value(), kClean);
        const pugi::xml_node cs = al.child("CrossSects");
        EXPECT_EQ(cs.attribute("name").value(), kClean);
        EXPECT_EQ(cs.child("CrossSect").attribute("name").value(), kClean);
        const pugi::xml_node surf = cs.child("CrossSect").child("CrossSectSurf");
        EXPECT_EQ(surf.attribute("name").value(), kClean);

        if (!bOstr) {
            EXPECT_EQ(surf.find_child_by_attribute("Feature", "code", "KT Vertex Name").child_value(), kClean);
            const pugi::xml_node con = surf.find_child_by_attribute("Feature", "code", "KT Vertex Connections");
            int n = 0;
            for (pugi::xml_node f : con.children("Feature")) {
                EXPECT_EQ(f.child_value(), kClean);
                ++n;
            }
            // The count is checked as well, because the loop would also pass with no connection
            // written at all.
            EXPECT_EQ(n, 3);
            const pugi::xml_node layer =
                root.child("Alignments").find_child_by_attribute("Feature", "code", "KT Stringline Layer");
            EXPECT_EQ(TrimRight(layer.child_value()), kClean + "," + kClean + "2");
            std::vector<std::string> props;
            for (pugi::xml_node p : layer.children("Property")) props.push_back(p.attribute("value").value());
            // The order is layer name, centre line, sorted flag, then one Property for each
            // excluded stringline.
            EXPECT_EQ(props, (std::vector<std::string>{kClean, kClean, "NO", kClean, kClean + "2"}));
        } else {
            const pugi::xml_node block = root.child("OstrellLandXML");
            ASSERT_TRUE(block);
            EXPECT_EQ(root.last_child(), block);
            // Inside the block a CrossSect hangs directly under its Alignment, with no CrossSects
            // between them as in the standard part.
            const pugi::xml_node xsurf =
                block.child("Alignments").child("Alignment").child("CrossSect").child("CrossSectSurf");
            EXPECT_EQ(xsurf.attribute("name").value(), kClean);
            EXPECT_EQ(xsurf.child("KTVertexName").child_value(), kClean);
            EXPECT_EQ(xsurf.child("KTVertexConnections").child("KTVertexLink").child_value(), kClean);
            const pugi::xml_node layer = block.child("Alignments").child("KTStringLineLayer");
            EXPECT_EQ(layer.attribute("name").value(), kClean);
            EXPECT_EQ(layer.attribute("inclStringlines").value(), kClean + "," + kClean + "2");
            EXPECT_EQ(layer.attribute("centreLine").value(), kClean);
            // The excluded names share one comma-separated attribute here, where the plain form
            // repeats a Property.
            EXPECT_EQ(layer.attribute("excluded").value(), kClean + "," + kClean + "2");
        }
    }
}

class Schema : public WriterTest {};

TEST_F(Schema, ExtensionFormValidatesAsWritten) {
    KT_REQUIRE_SCHEMA();
    // The stored file is checked directly, without WithinSchema, so the extension block itself has
    // to validate too.
    EXPECT_EQ(XmlLint(std::filesystem::path(KT_TEST_DATA_DIR) / "landxml" / "road-ostr.xml"), 0);
}

// Feature elements with text (the vertex names, the stringline list of a
// layer) lie outside the schema; everything else must validate.
TEST_F(Schema, PlainFormValidatesBesideFeatureText) {
    KT_REQUIRE_SCHEMA();
    EXPECT_EQ(XmlLint(WithinSchema(std::filesystem::path(KT_TEST_DATA_DIR) / "landxml" / "road-plain.xml", dir)), 0);
    for (bool bOstr : {false, true}) {
        SetOstr(bOstr);
        Document(WriteNamedDocument);
        // The check reads the file the writer left at out, so the bytes returned by Document are
        // not needed. With bOstr set, the copy loses its extension block and only the standard
        // part is judged.
        EXPECT_EQ(XmlLint(WithinSchema(out, dir)), 0) << bOstr;
    }
}

TEST_F(Schema, StringlinePolylineAndProfileValidate) {
    KT_REQUIRE_SCHEMA();
    THzElements hz(1);
    TVtElements vt(1);
    // Sixty points 5 apart run from 0 to 295, and the last length of 5 reaches the alignment's end
    // at 300.
    for (int i = 0; i < 60; ++i) {
        hz.push_back(Hz(i * 5.0, 100.0 + i, 200.0 + 0.5 * i, 1.1, 0, 0, 5.0));
        // The null height at i = 30, chainage 150, splits the profile in two, from 0 to 145 and
        // from 155 to 295, so the schema also sees an alignment with more than one ProfAlign.
        vt.push_back(Vt(i * 5.0, i == 30 ? NULL_VALUE : 50.0 + 0.1 * i, 0, 0, 0));
    }
    Document([&] {
        CLandXML::TagAlignments(false);
        CLandXML::TagAlignment(false, "S1", 0.0, 300.0);
        CLandXML::TagCoordGeom(false);
        double s = 0;
        double e = 0;
        CLandXML::TagCoordGeomIrrLn(s, e, hz, NO_VALUE, NO_VALUE);
        CLandXML::TagCoordGeom(true);
        CLandXML::TagProfile(false);
        CLandXML::TagProfAlignIrrLn(s, e, "S1", vt, NO_VALUE, NO_VALUE);
        CLandXML::TagProfile(true);
        CLandXML::TagAlignment(true);
        CLandXML::TagAlignments(true);
    });
    // Without a committed document the file at out would not be the one this test wrote.
    ASSERT_TRUE(committed);
    EXPECT_EQ(XmlLint(out), 0);
}

}  // namespace
