/*
 * Feeds hand-written SDR point records to the profile reader and checks the vertical elements it
 * returns: grade lines and parabolas in station order, closed by a vertex of length zero. A test
 * builds the record text, writes it to a file and has it read. The result is then held against
 * worked values or, where none are listed, against the geometry that the input points impose.
 * Refused input goes through ImportVtAligment instead, where the message boxes are checked as well
 * as the answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RovikTestEnv.h"
#include "importers/rovik/Entry.h"

namespace {

namespace Entry = Rovik::Entry;

// One expected element: start chainage, start height, start grade as a ratio, radius and length.
// Radius 0 stands for a straight grade, a negative one for a crest.
struct TEl {
    double s, z, g, r, l;
};

// Elements count from 1, so vt holds one entry more than expected and slot 0 is not looked at. The
// size assertion leaves only this helper when it fails; the calling test runs on.
void ExpectElements(const TVtElements& vt, const std::vector<TEl>& expected, const std::string& what) {
    ASSERT_EQ(vt.size(), expected.size() + 1) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TVtElement& el = vt[i + 1];
        const TEl& e = expected[i];
        EXPECT_EQ(el.nNumber, static_cast<int32_t>(i + 1)) << what;
        EXPECT_NEAR(el.dChainage, e.s, 1e-9) << what << ", element " << i + 1;
        EXPECT_NEAR(el.dHeight, e.z, 1e-9) << what << ", element " << i + 1;
        EXPECT_NEAR(el.dGrade, e.g, 1e-12) << what << ", element " << i + 1;
        EXPECT_NEAR(el.dRadius, e.r, 1e-6) << what << ", element " << i + 1;
        EXPECT_NEAR(el.dLength, e.l, 1e-9) << what << ", element " << i + 1;
        EXPECT_EQ(el.dGrade2, 0.0);
    }
}

// Each element ends where the next starts (height + g d + d^2 / 2R), curves
// are tangent at both ends, and every vertical point lies on the profile or,
// for a curve point, where the tangents of its curve meet.
struct TPt {
    // Station, height and curve length. A curve is centred on s, reaching c / 2 to either side; c
    // = 0 marks a plain grade point.
    double s, z, c;
};
void ExpectProfileThrough(const TVtElements& vt, const std::vector<TPt>& pts) {
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        const TVtElement& el = vt[i];
        const TVtElement& next = vt[i + 1];
        const double d = el.dLength;
        const double bend = el.dRadius == 0.0 ? 0.0 : d * d / (2 * el.dRadius);
        EXPECT_NEAR(el.dChainage + d, next.dChainage, 1e-9) << "element " << i;
        EXPECT_NEAR(el.dHeight + el.dGrade * d + bend, next.dHeight, 1e-9) << "element " << i;
        // The closing vertex carries grade 0 whatever leads into it, so a curve running straight
        // into it has no outgoing grade to compare.
        if (el.dRadius != 0.0 && i + 2 < vt.size()) {
            EXPECT_NEAR(el.dGrade + d / el.dRadius, next.dGrade, 1e-12) << "grade out of curve " << i;
        }
    }
    // Searches from the back, so where two elements share a station the later one answers. The
    // slack lets a station that rounding put a hair below an element's start still find that
    // element.
    auto heightAt = [&](double s) -> double {
        for (std::size_t i = vt.size() - 1; i >= 1; --i)
            if (vt[i].dChainage <= s + 1e-9) {
                const TVtElement& el = vt[i];
                const double d = s - el.dChainage;
                return el.dHeight + el.dGrade * d + (el.dRadius == 0.0 ? 0.0 : d * d / (2 * el.dRadius));
            }
        // Before the first element there is no height; NAN fails every EXPECT_NEAR.
        return NAN;
    };
    for (const TPt& p : pts) {
        if (p.c == 0.0) {
            EXPECT_NEAR(heightAt(p.s), p.z, 1e-9) << "point at " << p.s;
            continue;
        }
        // The curve of a curve point: its tangents at both ends meet at the point.
        const TVtElement* curve = nullptr;
        // A curve is recognised by its start, half its length before the point, together with its
        // exact length. With a point at 100 and length 40 that is the element starting at 80.
        for (const TVtElement& el : vt)
            if (std::fabs(el.dChainage - (p.s - p.c / 2)) < 1e-9 && el.dLength == p.c) curve = &el;
        ASSERT_NE(curve, nullptr) << "curve point at " << p.s;
        const double gEnd = curve->dGrade + (curve->dRadius == 0.0 ? 0.0 : p.c / curve->dRadius);
        // Follows the entry tangent forward for half the length, then the exit tangent back from
        // the curve's end. In the worked example below: 101.6 + 0.02 * 20 = 102 and 101.8 + 0.01 *
        // 20 = 102.
        EXPECT_NEAR(curve->dHeight + curve->dGrade * p.c / 2, p.z, 1e-9) << "curve point at " << p.s;
        EXPECT_NEAR(heightAt(p.s + p.c / 2) - gEnd * p.c / 2, p.z, 1e-9) << "curve point at " << p.s;
    }
}

// Writes code 36 for a curve point and 34 for any other, the last one included, so these profiles
// must close without a 37 record.
std::string File(const std::vector<TPt>& pts) {
    std::string text;
    for (const TPt& p : pts) text += p.c == 0.0 ? Sdr("34", {p.s, p.z}) : Sdr("36", {p.s, p.z, p.c});
    return text;
}

using SdrProfile = KtTest;

TEST_F(SdrProfile, PointsBecomeGradeLinesAndParabolasClosedByAVertex) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadSdrProfile(
        vt, Write("a.sdr", Sdr("34", {0, 100}) + Sdr("36", {100, 102, 40}) + Sdr("37", {200, 101}))));
    // The grades are 2 / 100 = 0.02 and -1 / 100 = -0.01. The curve spans 80 to 120, its radius is
    // 40 / (-0.01 - 0.02), and it starts at 100 + 0.02 * 80 = 101.6.
    ExpectElements(
        vt, {{0, 100, 0.02, 0, 80}, {80, 101.6, 0.02, -40 / 0.03, 40}, {120, 101.8, -0.01, 0, 80}, {200, 101, 0, 0, 0}},
        "the worked example");
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// Where a curve touches its neighbour, no grade line of length zero may appear. Curves of 100 at
// stations 100 and 200 meet at 150, which gives line, curve, curve, line and vertex: 5.
TEST_F(SdrProfile, CurvesInARowAndCurvesThatMeetTheirNeighbours) {
    struct Case {
        const char* name;
        std::vector<TPt> pts;
        int nElements;  // closing vertex included
    } cases[] = {
        {"two curves with a grade line between", {{0, 50, 0}, {100, 52, 40}, {250, 49, 60}, {400, 52, 0}}, 6},
        {"two curves meeting", {{0, 50, 0}, {100, 52, 100}, {200, 49, 100}, {400, 52, 0}}, 5},
        {"curve ending at the next point", {{0, 50, 0}, {100, 52, 40}, {120, 51, 0}, {200, 47, 0}}, 4},
        {"curve starting at the point before", {{0, 50, 0}, {30, 51, 60}, {200, 49, 0}}, 3},
        {"sag and crest, uneven spacing", {{10, 50, 0}, {173.5, 48.2, 55.5}, {301, 55.9, 80}, {580, 51, 0}}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVtElements vt;
        ASSERT_TRUE(Entry::ReadSdrProfile(vt, Write("c.sdr", File(c.pts)))) << Boxes();
        EXPECT_EQ(UBound(vt), c.nElements);
        ExpectProfileThrough(vt, c.pts);
        EXPECT_NEAR(vt.back().dChainage, c.pts.back().s, 1e-9);
        EXPECT_NEAR(vt.back().dHeight, c.pts.back().z, 1e-9);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(SdrProfile, EqualGradesEndCurvesAndOtherCodes) {
    TVtElements vt;
    // No change of grade at the curve point: a grade line over the curve.
    ASSERT_TRUE(Entry::ReadSdrProfile(vt, Write("a.sdr", File({{0, 50, 0}, {100, 51, 40}, {200, 52, 0}}))));
    // Length over change of grade would divide by zero here, so the stretch gets radius 0. It
    // stays an element of its own, not merged with the lines beside it.
    ExpectElements(vt, {{0, 50, 0.01, 0, 80}, {80, 50.8, 0.01, 0, 40}, {120, 51.2, 0.01, 0, 80}, {200, 52, 0, 0, 0}},
                   "equal grades");

    // A curve at the first or the last point has no grade on one side: ignored, logged.
    ASSERT_TRUE(Entry::ReadSdrProfile(vt, Write("b.sdr", File({{0, 50, 40}, {100, 51, 0}, {200, 53, 60}}))));
    // The same vt serves all three reads, so each read must replace what the one before left.
    ExpectElements(vt, {{0, 50, 0.01, 0, 100}, {100, 51, 0.02, 0, 100}, {200, 53, 0, 0, 0}}, "end curves");
    EXPECT_NE(Log().find("Line 1 of "), std::string::npos) << Log();
    EXPECT_NE(Log().find("Line 3 of "), std::string::npos) << Log();

    // Other codes, 35 too, add no point; plan records are passed over.
    ASSERT_TRUE(
        Entry::ReadSdrProfile(vt, Write("c.sdr", Sdr("34", {0, 50}) + Sdr("35", {0, 50}) + Sdr("09", {5, 5}) +
                                                     Sdr("31", {0, 10}) + "13NMnote\r\n" + Sdr("37", {100, 51}))));
    ExpectElements(vt, {{0, 50, 0.01, 0, 100}, {100, 51, 0, 0, 0}}, "other codes");
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A point written twice adds nothing: passed over with a line in the log,
// the profile as without it (a point differing at one chainage is refused,
// see Refusals).
TEST_F(SdrProfile, APointWrittenTwiceIsPassedOver) {
    TVtElements once, twice;
    ASSERT_TRUE(Entry::ReadSdrProfile(once, Write("a.sdr", File({{0, 50, 0}, {100, 52, 40}, {200, 51, 0}}))));
    // Repeats both a curve point in the middle and the closing point, whose copy would otherwise
    // leave a last stretch of length zero.
    ASSERT_TRUE(Entry::ReadSdrProfile(
        twice, Write("b.sdr", File({{0, 50, 0}, {100, 52, 40}, {100, 52, 40}, {200, 51, 0}, {200, 51, 0}}))));
    ASSERT_EQ(twice.size(), once.size());
    for (std::size_t i = 1; i < once.size(); ++i) {
        // Exact equality is meant: without the repeats both files hold the same numbers.
        EXPECT_EQ(twice[i].dChainage, once[i].dChainage) << i;
        EXPECT_EQ(twice[i].dHeight, once[i].dHeight) << i;
        EXPECT_EQ(twice[i].dGrade, once[i].dGrade) << i;
        EXPECT_EQ(twice[i].dRadius, once[i].dRadius) << i;
        EXPECT_EQ(twice[i].dLength, once[i].dLength) << i;
    }
    EXPECT_NE(Log().find("Line 3 of "), std::string::npos) << Log();
    EXPECT_NE(Log().find(": repeats the point before and is passed over"), std::string::npos) << Log();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(SdrProfile, Refusals) {
    // Gives the message tokens known texts, so the boxes can be compared whole, including the line
    // and chainages added to them.
    AppModel().TokenFile().ReadFile(Write("t.lng",
                                          "E_NOVALIDFILE = Not valid.\r\nE_ROVIK_VT_CHAINAGE = Chainage on line\r\n"
                                          "E_ROVIK_VT_OVERLAP = Overlap on line\r\n"));
    struct Case {
        const char* name;
        std::string text;
        // Null means the import answers false without showing a box.
        const char* box;
    } cases[] = {
        {"empty", "", nullptr},
        {"plan records only", Sdr("29", {0, 0, 0, 0}) + Sdr("31", {0, 10}), "Not valid."},
        {"one point", Sdr("34", {0, 0}), "Not valid."},
        {"two points at one chainage", Sdr("34", {0, 0}) + Sdr("34", {10, 1}) + Sdr("37", {10, 2}),
         "Chainage on line 3 (chainage 10.000 after 10.000)"},
        {"a point differing from the one before only by its curve",
         File({{0, 0, 0}, {100, 1, 0}, {100, 1, 40}, {300, 1, 0}}),
         "Chainage on line 3 (chainage 100.000 after 100.000)"},
        {"a point going back", Sdr("34", {0, 0}) + Sdr("34", {10, 1}) + Sdr("37", {5, 2}),
         "Chainage on line 3 (chainage 5.000 after 10.000)"},
        {"curve running past the next point", File({{0, 0, 0}, {100, 1, 80}, {130, 0, 0}}), "Overlap on line 3"},
        {"curves overlapping", File({{0, 0, 0}, {100, 1, 80}, {150, 0, 40}, {300, 1, 0}}), "Overlap on line 3"},
        {"curve reaching back past the point before", File({{0, 0, 0}, {100, 1, 0}, {120, 0, 60}, {300, 1, 0}}),
         "Overlap on line 3"},
    };
    // An overlap is reported on the later point's line. A curve of 80 at station 100 ends at 140,
    // past a point at 130; one of 60 at 120 starts at 90, before the point at 100.
    for (const auto& c : cases) {
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("x.sdr", c.text), 1)) << c.name;
        ASSERT_EQ(boxes->shown.size(), c.box ? 1u : 0u) << c.name << ": " << Boxes();
        if (c.box) {
            EXPECT_EQ(boxes->shown[0].sText, c.box) << c.name;
        }
        // Whatever a refused import leaves in vt must be finite, even where two points at one
        // chainage would make a grade divide by zero.
        for (const TVtElement& el : vt) {
            EXPECT_TRUE(std::isfinite(el.dHeight) && std::isfinite(el.dGrade) && std::isfinite(el.dRadius)) << c.name;
        }
    }
}

}  // namespace
