// Whole documents compared byte for byte with files written by hand.
#include <filesystem>

#include "LxTestSupport.h"
#include "RoadFixture.h"
#include "platform/SystemValues.h"

namespace {

using namespace lxtest;

// A missing file reads as an empty text, so the comparison then fails instead of passing
// unnoticed.
std::string GoldenText(const std::string& name) {
    std::string text = ReadBytes(std::filesystem::path(KT_TEST_DATA_DIR) / "landxml" / name);
    // The application version is the program's own.
    const std::string key = "@VERSION@";
    // Replaces the first occurrence only; a text without the key is returned as it is.
    if (auto p = text.find(key); p != std::string::npos) text.replace(p, key.size(), Platform::ProgramVersion());
    return text;
}

// The export driver's order for one road alignment with its profile, two
// cross sections and the stringline layers.
void WriteRoad() {
    // Runs between the opening and the closing of the root element, which the caller writes. In
    // the paired calls false opens an element and true closes it, so the order here is the nesting
    // of the document.
    CLandXML::TagApplication("surveyor");
    CLandXML::TagProject("Road job", "Arbel Converter");
    CLandXML::TagUnits(3);
    CLandXML::TagAlignments(false);
    CLandXML::TagAlignment(false, "Road 1", 0.0, 760.0);
    CLandXML::TagCoordGeom(false);
    // Both are outputs, overwritten by each geometry call below. NO_VALUE passed as the window
    // limits takes the whole list.
    double s = NO_VALUE;
    double e = NO_VALUE;
    EXPECT_TRUE(CLandXML::TagCoordGeomRegular(s, e, RoadHz(), NO_VALUE, NO_VALUE));
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(e, 760.0);
    CLandXML::TagCoordGeom(true);
    CLandXML::TagStaEquations(RoadStaEquations());
    CLandXML::TagProfile(false);
    EXPECT_TRUE(CLandXML::TagProfAlign(s, e, "Road 1", RoadVt(), NO_VALUE, NO_VALUE));
    EXPECT_EQ(s, 0.0);
    // The profile runs to 900 although the alignment ends at 760: its range comes from its own
    // elements and is not cut to the alignment.
    EXPECT_EQ(e, 900.0);
    CLandXML::TagProfile(true);
    CLandXML::TagCrossSects(false);
    CLandXML::TagCrossSect(false, "100.000000");
    // The name has a blank on each side here and none in the second section; the expected file
    // fixes how both are written.
    CLandXML::TagCrossSectSurf(false, " Design ");
    CLandXML::TagPntList2D("-3.500000 99.930000 0.000000 100.000000 3.500000 99.930000");
    // One name for each point of the list above, in the same order: -3.5, 0 and 3.5 become -3.500,
    // CL and 3.500.
    CLandXML::TagVertexName("-3.500,CL,3.500");
    CLandXML::TagCrossSectSurf(true);
    CLandXML::TagCrossSect(true);
    CLandXML::TagCrossSect(false, "200.000000", "km 0.2");
    CLandXML::TagCrossSectSurf(false, "Design");
    CLandXML::TagPntList2D("-3.500000 101.930000 -1.000000 102.000000 0.000000 102.000000 3.500000 101.930000");
    CLandXML::TagVertexName("-3.500,-1.000,CL,3.500");
    // Joins two points by the names given in the line above, so those names have to match.
    CLandXML::TagVertexConnections("", "-1.000>CL", "");
    CLandXML::TagCrossSectSurf(true);
    CLandXML::TagCrossSect(true);
    CLandXML::TagCrossSects(true);
    CLandXML::TagAlignment(true);
    // Written after the road's alignment is closed but before the group is, so the layers stand
    // beside the road and not inside it.
    CLandXML::TagStringLineLayers("CL", RoadStringLines());
    CLandXML::TagAlignments(true);
}

class Golden : public WriterTest {};

TEST_F(Golden, PlainDocument) {
    SetOstr(false);
    const std::string doc = Document(WriteRoad);
    EXPECT_TRUE(committed);
    EXPECT_EQ(doc, GoldenText("road-plain.xml"));
    EXPECT_EQ(FilesIn(dir).size(), 2u) << "only out.xml and the log folder";
    EXPECT_EQ(Reports(), 0u) << LastReport();
}

TEST_F(Golden, ExtensionDocumentEndsWithTheBlock) {
    // Written step by step instead of through Document, so that the folder can be looked at while
    // the export is open.
    SetOstr(true);
    CLandXML::SetXmlFile(out.string());
    ASSERT_TRUE(CLandXML::TagLandXML(false));
    // The block grows beside the document while it is written...
    EXPECT_TRUE(std::filesystem::exists(dir / "out.xmlostr"));
    WriteRoad();
    EXPECT_TRUE(CLandXML::TagLandXML(true));
    EXPECT_TRUE(CLandXML::CloseFile());
    // ...and is gone once it was copied in.
    EXPECT_FALSE(std::filesystem::exists(dir / "out.xmlostr"));
    // Read only after CloseFile, which is what puts the finished document in place.
    EXPECT_EQ(ReadBytes(out), GoldenText("road-ostr.xml"));
    EXPECT_EQ(FilesIn(dir).size(), 2u);
    EXPECT_EQ(Reports(), 0u) << LastReport();
}

}  // namespace
