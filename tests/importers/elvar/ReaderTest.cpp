// Elvar's plan and profile reads over hand-made LandXML files: which
// alignment a file gives, its geometry against the design it was made from,
// the profile against closed forms, units, and every way a read can fail.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ElvarTestEnv.h"
#include "framework/alignment/ImportCheck.h"
#include "importers/elvar/ElvarConverter.h"
#include "importers/elvar/Entry.h"
#include "tests/support/RefCurve.h"

namespace {

namespace Entry = Elvar::Entry;
using ElvarReader = ElvarTest;

// tracks_ft.xml: "Track 1" (a line), "Track 2" (line, clothoid into R 1500
// to the right, arc, line; two station equations; a profile with a parabola
// and a circular curve) and "Siding" (a profile, no geometry). The design of
// Track 2, from which the file's points were computed: start (2000, 5000),
// azimuth 60 degrees.
struct TExpectHz {
    double dStation, dX, dY, dAzimuth, dRadius, dA, dLength;
    eHzElementKind eKind;
};
const TExpectHz kTrack2[] = {
    {1000, 2000.0, 5000.0, 1.0471975511965976, 0, 0, 300, hkByGeometry},
    {1300, 2259.807621, 5150.0, 1.0471975511965976, 0.001, 547.7225575051662, 200, hkClothoid},
    {1500, 2435.157255, 5246.107785, 1.1138642178632643, 1500, 0, 250, hkByGeometry},
    {1750, 2667.642940, 5337.244297, 1.280530884529931, 0, 0, 400, hkByGeometry},
};

TEST_F(ElvarReader, PlanIsTheLastAlignmentWithGeometryAndEachElementMeetsTheNext) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Data("tracks_ft.xml"), 1));
    EXPECT_EQ(sName, "Track 2");
    ASSERT_EQ(UBound(hz), 4);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        const TExpectHz& e = kTrack2[i - 1];
        EXPECT_NEAR(hz[i].dStartChainage, e.dStation, 1e-9);
        EXPECT_NEAR(hz[i].dStartX, e.dX, 1e-6);
        EXPECT_NEAR(hz[i].dStartY, e.dY, 1e-6);
        EXPECT_NEAR(hz[i].dStartAzimuth, e.dAzimuth, 1e-8);
        EXPECT_NEAR(hz[i].dRadius, e.dRadius, 1e-9);
        EXPECT_NEAR(hz[i].dA, e.dA, 1e-9);
        EXPECT_NEAR(hz[i].dLength, e.dLength, 1e-9);
        EXPECT_EQ(hz[i].eKind, e.eKind);
    }
    // Each element, integrated on its own, ends where the next one starts.
    for (int i = 1; i < 4; ++i) {
        const double k0 = RefCurve::Curvature(hz[i].dRadius);
        const double k1 = hz[i].eKind == hkClothoid ? 1.0 / 1500.0 : k0;
        const RefCurve::Curve c{hz[i].dStartX, hz[i].dStartY, hz[i].dStartAzimuth, k0, k1, hz[i].dLength};
        double x = 0, y = 0;
        c.At(hz[i].dLength, x, y);
        EXPECT_NEAR(x, hz[i + 1].dStartX, 1e-5) << "end of element " << i;
        EXPECT_NEAR(y, hz[i + 1].dStartY, 1e-5) << "end of element " << i;
        EXPECT_NEAR(c.Heading(hz[i].dLength), hz[i + 1].dStartAzimuth, 1e-7) << "end of element " << i;
    }
    // Track 2's own station equations, not Track 1's.
    ASSERT_EQ(UBound(staEq), 2);
    EXPECT_DOUBLE_EQ(staEq[1].dStationAhead, 1600);
    EXPECT_DOUBLE_EQ(staEq[1].dStationBack, 1580);
    EXPECT_DOUBLE_EQ(staEq[1].dInternalStation, 1580);
    EXPECT_DOUBLE_EQ(staEq[2].dStationAhead, 2000);
    EXPECT_DOUBLE_EQ(staEq[2].dStationBack, 1990);
    EXPECT_DOUBLE_EQ(staEq[2].dInternalStation, 1970);
    EXPECT_EQ(Boxes(), "");
}

// Height and grade of an element at distance d from its start, from closed
// forms: a grade line, a parabola of parameter R, or the circle of radius R
// that touches the start grade at the start point (R > 0 a sag).
struct THeight {
    double h, g;
};
THeight At(const TVtElement& v, double d) {
    if (v.dRadius == 0) return {v.dHeight + v.dGrade * d, v.dGrade};
    if (v.dLength > 0) return {v.dHeight + v.dGrade * d + d * d / (2 * v.dRadius), v.dGrade + d / v.dRadius};
    const double n = std::sqrt(1 + v.dGrade * v.dGrade);
    const double xc = v.dChainage - v.dRadius * v.dGrade / n;
    const double zc = v.dHeight + v.dRadius / n;
    const double x = v.dChainage + d;
    const double root = std::sqrt(v.dRadius * v.dRadius - (x - xc) * (x - xc));
    const double s = v.dRadius > 0 ? 1.0 : -1.0;
    return {zc - s * root, s * (x - xc) / root};
}

TEST_F(ElvarReader, ProfileOfTheSameFileFollowsItsTangentsThroughBothCurves) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Data("tracks_ft.xml"), 1));
    ASSERT_GE(UBound(vt), 4);
    // Tangents through Track 2's intersection points.
    struct TTangent {
        double s0, h0, s1, h1;
        double At(double s) const { return h0 + (h1 - h0) * (s - s0) / (s1 - s0); }
        double Grade() const { return (h1 - h0) / (s1 - s0); }
    };
    const TTangent tangents[] = {{1000, 100, 1300, 112}, {1300, 112, 1700, 104}, {1700, 104, 2150, 110}};
    EXPECT_DOUBLE_EQ(vt[1].dChainage, 1000);
    EXPECT_DOUBLE_EQ(vt[1].dHeight, 100);
    int nParabolas = 0, nCircles = 0;
    for (int i = 1; i <= UBound(vt); ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        const TVtElement& v = vt[i];
        const double L = std::fabs(v.dLength);
        // Every element starts and ends on the tangents' polygon or its curves,
        // and hands its height and grade on to the next one.
        if (i < UBound(vt)) {
            const THeight end = At(v, L);
            EXPECT_NEAR(v.dChainage + L, vt[i + 1].dChainage, 1e-6);
            EXPECT_NEAR(end.h, vt[i + 1].dHeight, 1e-6);
            EXPECT_NEAR(end.g, vt[i + 1].dGrade, 1e-6);
        }
        if (v.dRadius == 0 && L > 0) {
            bool bOnTangent = false;
            for (const TTangent& t : tangents)
                bOnTangent = bOnTangent || (std::fabs(v.dHeight - t.At(v.dChainage)) < 1e-6 &&
                                            std::fabs(v.dGrade - t.Grade()) < 1e-9);
            EXPECT_TRUE(bOnTangent);
        } else if (v.dLength > 0) {
            ++nParabolas;
            // Symmetric about its intersection point, from grade 0.04 to -0.02.
            EXPECT_NEAR(v.dChainage, 1300 - 80, 1e-6);
            EXPECT_NEAR(v.dLength, 160, 1e-9);
            EXPECT_NEAR(v.dRadius, 160 / (-0.02 - 0.04), 1e-6);
            EXPECT_NEAR(At(v, 80).h, 112 + (-0.02 - 0.04) * 160 / 8, 1e-9);  // mid-ordinate e = (g2 - g1) L / 8
        } else if (v.dLength < 0) {
            ++nCircles;
            EXPECT_NEAR(v.dRadius, 8000, 1e-9);  // a sag
            EXPECT_NEAR(v.dHeight, tangents[1].At(v.dChainage), 1e-6);
            const THeight end = At(v, L);
            EXPECT_NEAR(end.h, tangents[2].At(v.dChainage + L), 1e-6);
            EXPECT_NEAR(end.g, tangents[2].Grade(), 1e-9);
        }
    }
    EXPECT_EQ(nParabolas, 1);
    EXPECT_EQ(nCircles, 1);
    const TVtElement& last = vt[UBound(vt)];
    EXPECT_NEAR(last.dChainage + std::fabs(last.dLength), 2150, 1e-6);
    EXPECT_NEAR(At(last, std::fabs(last.dLength)).h, 110, 1e-6);
    EXPECT_EQ(Boxes(), "");
}

// Two touching circles (R 600 crest, R 800 sag) of a design whose vertices
// lie 8.41 m apart, printed to 3 decimals: the grades' rounding moves the
// tangents by up to 0.10 m, so they overlap by 0.07, more than a station's
// tolerance and within what their own printed values allow. They touch. The
// same circles 0.2 m closer overlap by 0.26: the file is not what it says,
// and the overlap is left for the import check to refuse.
TEST_F(ElvarReader, TouchingCirclesOverlappingWithinTheirPrintedRoundingTouch) {
    const auto profile = [&](const char* sSecond, const char* sEnd) {
        return Write("touching.xml", Doc("<Alignments><Alignment name=\"A\" length=\"300\" staStart=\"0\"><Profile>"
                                         "<ProfAlign name=\"A\"><PVI>0.000 100.000</PVI>"
                                         "<CircCurve length=\"8.580\" radius=\"600\">100.000 101.000</CircCurve>"
                                         "<CircCurve length=\"8.240\" radius=\"800\">" +
                                         std::string(sSecond) + "</CircCurve><PVI>" + sEnd +
                                         "</PVI></ProfAlign></Profile></Alignment></Alignments>"));
    };
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, profile("108.410 100.963", "208.410 101.563"), 1));
    EXPECT_EQ(ImportCheck::ProfileGoingBack(vt), "");
    std::vector<int> circles;
    for (int i = 1; i <= UBound(vt); ++i)
        if (vt[i].dRadius != 0 && vt[i].dLength < 0) circles.push_back(i);
    ASSERT_EQ(circles.size(), 2u);
    ASSERT_EQ(circles[1], circles[0] + 1);  // no grade line between them
    const TVtElement& crest = vt[circles[0]];
    const TVtElement& sag = vt[circles[1]];
    // The sag keeps its own tangent point on its vertex's grades; the crest
    // ends there.
    EXPECT_NEAR(sag.dChainage, 104.2502, 1e-4);
    EXPECT_NEAR(crest.dChainage + std::fabs(crest.dLength), sag.dChainage, 1e-9);
    EXPECT_NEAR(crest.dChainage, 95.6804, 1e-4);
    EXPECT_EQ(Boxes(), "");

    ASSERT_TRUE(Entry::ImportVtAligment(vt, profile("108.210 100.964", "208.210 101.563"), 1));
    EXPECT_NE(ImportCheck::ProfileGoingBack(vt), "");
}

TEST_F(ElvarReader, LinearUnitNamedByTheFile) {
    struct Case {
        const char* units;
        int16_t code;
    } cases[] = {
        {"<Metric linearUnit=\"meter\"/>", luMeter},    {"<Metric linearUnit=\"millimeter\"/>", luMillimeter},
        {"<Imperial linearUnit=\"foot\"/>", luFoot},    {"<Imperial linearUnit=\"USSurveyFoot\"/>", luUSSurveyFoot},
        {"<Imperial linearUnit=\"furlong\"/>", luNone}, {"", luNone},
    };
    for (const Case& c : cases) {
        const std::string path = Write("units.xml", Doc("", c.units));
        EXPECT_EQ(Entry::GetLinearUnitsDefault(path, 1), c.code) << c.units;
    }
    EXPECT_EQ(Entry::GetLinearUnitsDefault(Data("tracks_ft.xml"), 1), luFoot);
    EXPECT_EQ(Boxes(), "");
}

// Every failed read answers false (0 for the unit) with exactly one report,
// under the procedure's own name, and the program goes on.
TEST_F(ElvarReader, FailedReadsAnswerFalseWithOneReport) {
    const std::string broken =
        Write("broken.xml", Doc("<Alignments><Alignment name=\"A\" length=\"1\" staStart=\"0\"></Alignments>"));
    const std::string entity =
        Write("entity.xml",
              "<?xml version=\"1.0\"?>\n<!DOCTYPE LandXML [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
              "<LandXML>&e;</LandXML>\n");
    // A curve point of length 0 with a radius stops the profile's conversion.
    const std::string curve0 =
        Write("curve0.xml",
              Doc("<Alignments><Alignment name=\"A\" length=\"200\" staStart=\"0\"><Profile><ProfAlign name=\"A\">"
                  "<PVI>0 10</PVI><CircCurve length=\"0\" radius=\"500\">100 12</CircCurve><PVI>200 10</PVI>"
                  "</ProfAlign></Profile></Alignment></Alignments>"));
    const std::string missing = (dir / "no-such-file.xml").string();
    enum Proc { Hz, Vt, Unit };
    struct Case {
        const char* what;
        std::string path;
        Proc proc;
        const char* box;     // start of the one box
        const char* logged;  // in the log, naming the procedure
    } cases[] = {
        {"not well-formed, plan", broken, Hz, "Error n:", "in ImportHzAligment"},
        {"not well-formed, profile", broken, Vt, "Error n:", "in ImportVtAligment"},
        {"not well-formed, unit", broken, Unit, "Error n:", "in GetLinearUnitsDefault"},
        {"entity declared", entity, Hz, "Error n:", "in ImportHzAligment"},
        {"missing file", missing, Hz, "Unhandler Error in ImportHzAligment\r\n", "in ImportHzAligment"},
        {"missing file, unit", missing, Unit, "Unhandler Error in GetLinearUnitsDefault\r\n",
         "in GetLinearUnitsDefault"},
        {"curve of length 0", curve0, Vt, "Unknown vertical element", "Unknown vertical element in ImportVtAligment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->shown.clear();
        std::filesystem::remove(dir / "KTRN_Converters.log");
        THzElements hz;
        TStaEquations staEq;
        TVtElements vt;
        std::string sName;
        if (c.proc == Hz) {
            EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, c.path, 1));
        } else if (c.proc == Vt) {
            EXPECT_FALSE(Entry::ImportVtAligment(vt, c.path, 1));
        } else {
            EXPECT_EQ(Entry::GetLinearUnitsDefault(c.path, 1), luNone);
        }
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
        EXPECT_EQ(boxes->shown[0].sText.rfind(c.box, 0), 0u) << boxes->shown[0].sText;
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    }
}

// Elements stand in their place: a plan element beside its alignment's
// CoordGeom, a profile point beside its Profile or a station equation beside
// its Alignment refuses the file (passed over it would leave a piece out);
// an element or a station equation written twice is passed over; two
// different elements at one station refuse the plan.
TEST_F(ElvarReader, ElementsOutOfTheirPlaceRefuseElementsWrittenTwiceArePassedOver) {
    const std::string line1 = "<Line staStart=\"0\" length=\"100\"><Start>0 0</Start><End>100 0</End></Line>";
    const std::string line2 = "<Line staStart=\"100\" length=\"50\"><Start>100 0</Start><End>150 0</End></Line>";
    const std::string pvis = "<PVI>0 10</PVI><PVI>150 11.5</PVI>";
    const std::string eq = "<StaEquation staBack=\"120\" staAhead=\"130\" staInternal=\"120\"/>";
    const auto doc = [&](const std::string& beforeGeom, const std::string& geom, const std::string& afterGeom,
                         const std::string& profile, const std::string& afterAlignment) {
        return Doc("<Alignments><Alignment name=\"A\" length=\"150\" staStart=\"0\">" + beforeGeom + "<CoordGeom>" +
                   geom + "</CoordGeom>" + afterGeom + "<Profile><ProfAlign name=\"A\">" + profile +
                   "</ProfAlign></Profile></Alignment>" + afterAlignment + "</Alignments>");
    };
    const auto read = [&](const std::string& text, THzElements& hz, TStaEquations& staEq, TVtElements& vt) {
        boxes->shown.clear();
        std::string sName;
        const std::string path = Write("place.xml", text);
        const bool bHz = Entry::ImportHzAligment(hz, staEq, sName, path, 1);
        const bool bVt = Entry::ImportVtAligment(vt, path, 1);
        return std::make_pair(bHz, bVt);
    };
    THzElements hz0;
    TStaEquations eq0;
    TVtElements vt0;
    ASSERT_EQ(read(doc("", line1 + line2, eq, pvis, ""), hz0, eq0, vt0), std::make_pair(true, true)) << Boxes();
    ASSERT_EQ(hz0.size(), 3u);
    ASSERT_EQ(eq0.size(), 2u);
    // Written twice: the same plan, equations and profile.
    for (const std::string& text :
         {doc("", line1 + line1 + line2, eq, pvis, ""), doc("", line1 + line2 + line2, eq, pvis, ""),
          doc("", line1 + line2, eq + eq, pvis, "")}) {
        THzElements hz;
        TStaEquations staEq;
        TVtElements vt;
        ASSERT_EQ(read(text, hz, staEq, vt), std::make_pair(true, true)) << Boxes();
        ASSERT_EQ(hz.size(), hz0.size());
        for (std::size_t i = 1; i < hz.size(); ++i) {
            EXPECT_EQ(hz[i].dStartChainage, hz0[i].dStartChainage);
            EXPECT_EQ(hz[i].dLength, hz0[i].dLength);
        }
        EXPECT_EQ(staEq.size(), eq0.size());
        EXPECT_EQ(vt.size(), vt0.size());
        EXPECT_EQ(Boxes(), "");
    }
    const struct {
        const char* name;
        std::string text;
        bool bHz, bVt;
        const char* box;
    } cases[] = {
        {"a line before the CoordGeom", doc(line1, line2, eq, pvis, ""), false, false,
         "The alignment 'A' holds a Line outside its CoordGeom"},
        {"a line after the CoordGeom", doc("", line1, line2 + eq, pvis, ""), false, false,
         "The alignment 'A' holds a Line outside its CoordGeom"},
        {"a PVI beside the Profile", doc("<PVI>0 10</PVI>", line1 + line2, eq, "<PVI>150 11.5</PVI>", ""), false, false,
         "The alignment 'A' holds a PVI outside its Profile"},
        {"a station equation beside the Alignment", doc("", line1 + line2, "", pvis, eq), false, false,
         "A StaEquation stands outside an Alignment"},
        {"two elements at one station",
         doc("", line1 + "<Line staStart=\"0\" length=\"90\"><Start>0 0</Start><End>90 0</End></Line>" + line2, eq,
             pvis, ""),
         false, true, "The alignment 'A' holds two different elements at station 0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THzElements hz;
        TStaEquations staEq;
        TVtElements vt;
        EXPECT_EQ(read(c.text, hz, staEq, vt), std::make_pair(c.bHz, c.bVt)) << Boxes();
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

TEST_F(ElvarReader, FilesWithoutGeometryOrProfile) {
    struct Case {
        const char* what;
        std::string body;
        const char* name;
        bool bPlan, bProfile;
        const char* box;  // what the plan read says, if anything
    } cases[] = {
        {"an alignment without CoordGeom",
         "<Alignments><Alignment name=\"A1\" length=\"0\" staStart=\"0\"/></Alignments>", "A1", false, false, ""},
        {"no alignment at all", "", "", false, false, "E_LANDXML_NO_ALIGNMENT"},
        {"a profile without intersection points",
         "<Alignments><Alignment name=\"A1\" length=\"10\" staStart=\"0\"><CoordGeom><Line length=\"10\" "
         "staStart=\"0\"><Start>0 0</Start><End>10 0</End></Line></CoordGeom><Profile/></Alignment></Alignments>",
         "A1", true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->shown.clear();
        const std::string path = Write("nogeom.xml", Doc(c.body));
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, path, 1), c.bPlan);
        EXPECT_EQ(sName, c.name);
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, path, 1), c.bProfile);
        if (*c.box == 0)
            EXPECT_EQ(Boxes(), "");
        else
            EXPECT_EQ(boxes->shown.size(), 1u) << Boxes();
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

// A survey file: points and parcels whose lines give their ends by point
// reference. Given as plan it says that it holds no alignment; the parcels'
// geometry is never taken for a plan.
TEST_F(ElvarReader, ASurveyFileGivenAsPlanSaysItHoldsNoAlignment) {
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Data("survey.xml"), 1));
    EXPECT_LT(UBound(hz), 1);
    ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
    EXPECT_EQ(boxes->shown[0].sText.rfind("E_LANDXML_NO_ALIGNMENT\r\n", 0), 0u) << Boxes();
    EXPECT_NE(boxes->shown[0].sText.find("survey.xml"), std::string::npos) << Boxes();
    EXPECT_EQ(Boxes().find("Start point"), std::string::npos) << Boxes();
    // The same parcels after an alignment leave its plan alone.
    const std::string both =
        Write("both.xml",
              Doc("<Alignments><Alignment name=\"A1\" length=\"10\" staStart=\"0\"><CoordGeom><Line length=\"10\" "
                  "staStart=\"0\"><Start>0 0</Start><End>0 10</End></Line></CoordGeom></Alignment></Alignments>"
                  "<Parcels><Parcel name=\"P\"><CoordGeom><Line><Start pntRef=\"1\"/><End pntRef=\"2\"/></Line>"
                  "</CoordGeom></Parcel></Parcels>"));
    boxes->shown.clear();
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, both, 1)) << Boxes();
    EXPECT_EQ(sName, "A1");
    ASSERT_EQ(UBound(hz), 1);
    EXPECT_EQ(hz[1].dLength, 10.0);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ElvarReader, GeometryTheReaderCouldNotTurnIntoElementsMakesThePlanFaulty) {
    const std::string path = Write(
        "sinus.xml", Doc("<Alignments><Alignment name=\"A\" length=\"150\" staStart=\"0\"><CoordGeom>"
                         "<Line staStart=\"0\" length=\"100\"><Start>0 0</Start><End>100 0</End></Line>"
                         "<Spiral length=\"50\" radiusStart=\"INF\" radiusEnd=\"300\" rot=\"cw\" spiType=\"sinusoid\" "
                         "staStart=\"100\"><Start>100 0</Start><PI>120 0</PI><End>150 2</End></Spiral>"
                         "</CoordGeom></Alignment></Alignments>"));
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, path, 1));
    EXPECT_EQ(UBound(hz), 1) << "what could be read is handed back";
    EXPECT_NE(Log().find("sinusoid"), std::string::npos);
}

// One file chosen for both slots is read three times (unit, plan, profile):
// a missing required attribute shows one box in each read, however often it
// is missing, and every occurrence is logged.
TEST_F(ElvarReader, AMissingAlignmentNameShowsOneBoxPerRead) {
    const std::string line =
        "<CoordGeom><Line staStart=\"0\" length=\"10\"><Start>0 0</Start><End>10 0</End></Line>"
        "</CoordGeom><Profile><ProfAlign><PVI>0 1</PVI><PVI>10 2</PVI></ProfAlign></Profile>";
    const std::string path = Write("nameless.xml", Doc("<Alignments><Alignment length=\"10\" staStart=\"0\">" + line +
                                                       "</Alignment><Alignment length=\"10\" staStart=\"0\">" + line +
                                                       "</Alignment></Alignments>"));
    EXPECT_EQ(Entry::GetLinearUnitsDefault(path, 1), luMeter);
    THzElements hz;
    TStaEquations staEq;
    std::string sName = "x";
    EXPECT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, path, 1));
    EXPECT_EQ(sName, "") << "the import driver then names it after the file";
    TVtElements vt;
    EXPECT_TRUE(Entry::ImportVtAligment(vt, path, 1));
    EXPECT_EQ(Boxes(),
              "Error reading attribute 'name'|Error reading attribute 'name'|"
              "Error reading attribute 'name'|");
    EXPECT_EQ(LogCount("Error: 9999 Error reading attribute 'name'"), 6u);
}

TEST_F(ElvarReader, ProceduresTheConverterNeverCallsAreLoggedOnly) {
    const std::unique_ptr<IImporter> importer = Elvar::ConverterDef().makeImporter();
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, Data("tracks_ft.xml"), 1));
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, Data("tracks_ft.xml")));
    EXPECT_EQ(Boxes(), "");
    EXPECT_NE(Log().find("Error: 20000  in ImportCrAligment"), std::string::npos) << Log();
    EXPECT_NE(Log().find("in ImportStrLnAligment"), std::string::npos);
}

}  // namespace
