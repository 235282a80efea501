// The naming rules, each on a previous and a this section written in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "framework/crosssection/CCrSec.h"
#include "tests/framework/crosssection/sections/CrTestSupport.h"

using namespace crtest;

namespace {

// Section 0 holds prev, section 1 holds cur, both in layer 0 "L".
TCrossSections Pair(TCrSectionLayer prev, TCrSectionLayer cur) {
    // Both layers arrive by value, so rows of a const case table are copied and stay as written
    // while a rule changes the pair.
    return Set({"L"}, {Section(0, {std::move(prev)}), Section(10, {std::move(cur)})});
}

TEST(NamesByDistance, CopiesNamesOfEqualOffsetsOnlyInGroupsOfEqualSize) {
    // A vertical face in the previous section (two points at 2.0) leaves the
    // single this point at 2.0 unnamed; the others keep their lines.
    TCrossSections cr =
        Pair(Layer(0, {{-1, "a"}, {2, "b"}, {2, "c"}, {5, "d"}}), Layer(0, {{-1}, {2}, {5.00005}, {7}}));
    // By offset, -1 meets a alone and 5.00005 meets d within the tolerance of 0.0001. The point at
    // 2 faces two previous points, one against two, and 7 faces none. That gives two names and
    // leaves two points open.
    CCrSec::CNaming run(cr);
    EXPECT_EQ(CCrSec::NamesByDistance(run, 1, 0), 2);
    EXPECT_EQ(Names(cr.Sections[1].Layers[0]), std::vector<std::string>({"a", "", "d", ""}));
    // The layer is not done while points without a name remain, so later rules can still work on
    // it.
    EXPECT_FALSE(cr.Sections[1].Layers[0].bDone);

    // Two faces of two points each pair up in order.
    TCrossSections cr2 = Pair(Layer(0, {{2, "b"}, {2, "c"}}), Layer(0, {{2}, {2}}));
    CCrSec::CNaming run2(cr2);
    EXPECT_EQ(CCrSec::NamesByDistance(run2, 1, 0), 2);
    EXPECT_EQ(Names(cr2.Sections[1].Layers[0]), std::vector<std::string>({"b", "c"}));
    EXPECT_TRUE(cr2.Sections[1].Layers[0].bDone);
}

TEST(NamesByDistance, LayerMissingInThePreviousSectionTakesBareOffsetTexts) {
    // Section 1 holds layers 1 and 3, section 0 layer 3 only.
    TCrossSections cr =
        Set({"T", "C", "S", "R"}, {Section(0, {Layer(3, {{0, "0.000"}})}),
                                   Section(10, {Layer(1, {{-2.5}, {-2.5, "", 1}, {4}}), Layer(3, {{0}})})});
    // Layers are matched by their definition index, not by their position in the section: position
    // 0 is layer 1 here but layer 3 in the previous section.
    cr.LayerDefs[1].Names = {"-2.500", "-2.500_2", "9.000"};
    CCrSec::CNaming run(cr);
    CCrSec::NamesByDistance(run, 1, 0);
    // -2.5 continues the layer's line of that offset (the bare text); 4 starts one.
    EXPECT_EQ(Names(cr.Sections[1].Layers[0]), std::vector<std::string>({"-2.500", "-2.500", "4.000"}));
    EXPECT_TRUE(cr.Sections[1].Layers[0].bDone);
    // Only 4.000 is new. Both points at -2.5 reuse the text of a listed line and add nothing.
    EXPECT_EQ(cr.LayerDefs[1].Names, std::vector<std::string>({"-2.500", "-2.500_2", "9.000", "4.000"}));
    // The clash check and the rest then part the two points at one offset.
    CCrSec::CheckRepeatedNames(run, 1, 0);
    // The order matters: the clash check clears the second -2.500, and only a point without a name
    // gets a new one here. Two listed names begin with -2.500, so it becomes -2.500_3.
    CCrSec::NamesToRest(run, 1, 0);
    EXPECT_EQ(Names(cr.Sections[1].Layers[0]), std::vector<std::string>({"-2.500", "-2.500_3", "4.000"}));
}

TEST(NamesByEnds, NamesEachEndAfterThePreviousEnd) {
    struct Case {
        const char* what;
        TCrSectionLayer prev, cur;
        int32_t given;
        std::vector<std::string> names;
    };
    // An end takes the name of the previous end on the same side of zero, so 1 does not continue
    // -5 and -0.1 does not continue 0. A lone point is both first and last, and gets one name at
    // most. In the neighbour row -6 stays unnamed because the next point already bears l, and a
    // second l would clash.
    const Case cases[] = {
        {"both ends", Layer(0, {{-5, "l"}, {0, "m"}, {5, "r"}}), Layer(0, {{-6}, {1}, {6}}), 2, {"l", "", "r"}},
        {"one point takes the first end only", Layer(0, {{-5, "l"}, {5, "r"}}), Layer(0, {{-3}}), 1, {"l"}},
        {"signs differ", Layer(0, {{-5, "l"}, {5, "r"}}), Layer(0, {{1}, {6}}), 1, {"", "r"}},
        {"zero matches only zero", Layer(0, {{0, "z"}, {5, "r"}}), Layer(0, {{-0.1}, {5}}), 1, {"", "r"}},
        {"neighbour already bears the name",
         Layer(0, {{-5, "l"}, {5, "r"}}),
         Layer(0, {{-6}, {-5, "l"}, {5}}),
         1,
         {"", "l", "r"}},
        {"an end already named stays", Layer(0, {{-5, "l"}, {5, "r"}}), Layer(0, {{-6, "q"}, {6}}), 1, {"q", "r"}},
    };
    for (const Case& c : cases) {
        TCrossSections cr = Pair(c.prev, c.cur);
        CCrSec::CNaming run(cr);
        EXPECT_EQ(CCrSec::NamesByEnds(run, 1, 0), c.given) << c.what;
        EXPECT_EQ(Names(cr.Sections[1].Layers[0]), c.names) << c.what;
    }
    // The previous last end steps inward past copies appended at the end.
    TCrSectionLayer prev = Layer(0, {{-5, "l"}, {5, "r"}, {2, "copy"}});
    // Both flags mark the point as a copy. It is stored last although its offset is 2, so without
    // the step inward the point at 6 would be named "copy" and not r.
    prev.Points[2].bFlag1 = prev.Points[2].bFlag2 = true;
    TCrossSections cr = Pair(prev, Layer(0, {{-6}, {6}}));
    CCrSec::CNaming run(cr);
    CCrSec::NamesByEnds(run, 1, 0);
    EXPECT_EQ(Names(cr.Sections[1].Layers[0]), std::vector<std::string>({"l", "r"}));
    EXPECT_TRUE(cr.Sections[1].Layers[0].bDone);
}

// ---- proximity -------------------------------------------------------------

struct ProxCase {
    const char* what;
    TCrSectionLayer prev, cur;
    std::vector<std::string> names;
    std::vector<std::string> links;
};

TEST(NamesByProximity, Cases) {
    // In the second case p1 is 0.1 from -0.9 and p3 is 0.1 from 1.1, so p2 finds no point left and
    // ends. In the third, p is 0.1 from 1.0 but 0.4 from 1.5, which gets neither name nor link. In
    // the fourth, -0.5 and 0.5 are equally far from z, so the first takes the name and the second
    // links to it. In the fifth, -0.2 and p at 0.3 lie on opposite sides of zero and do not pair.
    const ProxCase cases[] = {
        {"one to one",
         Layer(0, {{-5, "A"}, {1, "p"}, {5, "B"}}),
         Layer(0, {{-5, "A"}, {1.7}, {5, "B"}}),
         {"A", "p", "B"},
         {"", "", ""}},
        {"several to several, lines end: each previous point claims its nearest",
         Layer(0, {{-5, "A"}, {-1.0, "p1"}, {0.0, "p2"}, {1.0, "p3"}, {5, "B"}}),
         Layer(0, {{-5, "A"}, {-0.9}, {1.1}, {5, "B"}}),
         {"A", "p1", "p3", "B"},
         {"", "", "", ""}},
        {"several to several, lines begin: the farther this point stays for a new name",
         Layer(0, {{0, "A"}, {1.1, "p"}, {2.9, "q"}, {4, "B"}}),
         Layer(0, {{0, "A"}, {1.0}, {1.5}, {3.05}, {4, "B"}}),
         {"A", "p", "", "q", "B"},
         {"", "", "", "", ""}},
        {"several to one: the first as near takes the name, the other branches off",
         Layer(0, {{-5, "A"}, {0.0, "z"}, {5, "B"}}),
         Layer(0, {{-5, "A"}, {-0.5}, {0.5}, {5, "B"}}),
         {"A", "z", "", "B"},
         {"", "", "z", ""}},
        {"equal counts pair in order unless on opposite sides",
         Layer(0, {{-5, "A"}, {0.3, "p"}, {0.6, "q"}, {5, "B"}}),
         Layer(0, {{-5, "A"}, {-0.2}, {0.5}, {5, "B"}}),
         {"A", "", "q", "B"},
         {"", "", "", ""}},
        {"previous points outside the two names are not candidates",
         Layer(0, {{-9, "x"}, {-5, "A"}, {5, "B"}, {9, "y"}}),
         Layer(0, {{-5, "A"}, {1}, {5, "B"}}),
         {"A", "", "B"},
         {"", "", ""}},
        {"names in the other order give no previous points",
         Layer(0, {{-5, "B"}, {1, "p"}, {5, "A"}}),
         Layer(0, {{-5, "A"}, {1}, {5, "B"}}),
         {"A", "", "B"},
         {"", "", ""}},
    };
    for (const ProxCase& c : cases) {
        TCrossSections cr = Pair(c.prev, c.cur);
        CCrSec::CNaming run(cr);
        CCrSec::NamesByProximity(run, 1, 0);
        EXPECT_EQ(Names(cr.Sections[1].Layers[0]), c.names) << c.what;
        EXPECT_EQ(Links(cr.Sections[1].Layers[0]), c.links) << c.what;
    }
}

TEST(NamesByProximity, OneToSeveralAppendsCopiesForLinesAsNear) {
    struct Case {
        double second;
        std::vector<std::string> names;
    };
    // 1.9 and 2.1 are both 0.1 from 2.0: the lines meet there. 2.1002 is not as near.
    const Case cases[] = {{2.1, {"A", "x", "B", "y"}}, {2.1002, {"A", "x", "B"}}};
    for (const Case& c : cases) {
        TCrossSections cr = Pair(Layer(0, {{0, "A"}, {1.9, "x"}, {c.second, "y"}, {4, "B"}}),
                                 Layer(0, {{0, "A"}, {2.0, "", 7.5}, {4, "B"}}));
        CCrSec::CNaming run(cr);
        CCrSec::NamesByProximity(run, 1, 0);
        const TCrSectionLayer& l = cr.Sections[1].Layers[0];
        EXPECT_EQ(Names(l), c.names) << c.second;
        // Only the tie row grows to four points; the check keeps index 3 from being read in the
        // other row.
        if (l.Points.size() == 4) {
            // The copy stands after every other point, where the point it copies stands.
            EXPECT_TRUE(l.Points[3].bFlag1 && l.Points[3].bFlag2);
            EXPECT_EQ(l.Points[3].dOffset, 2.0);
            EXPECT_EQ(l.Points[3].dHeight, 7.5);
        }
    }
}

TEST(NamesByProximity, DoneLayerAndMissingPreviousLayerAreLeftAlone) {
    TCrossSections cr = Pair(Layer(0, {{0, "A"}, {1, "p"}, {4, "B"}}), Layer(0, {{0, "A"}, {1}, {4, "B"}}));
    // Without this flag the point at 1 would take p, as in the one to one case.
    cr.Sections[1].Layers[0].bDone = true;
    CCrSec::CNaming run(cr);
    EXPECT_EQ(CCrSec::NamesByProximity(run, 1, 0), 0);
    EXPECT_EQ(cr.Sections[1].Layers[0].Points[1].sName, "");

    // The previous section has a point p at the same offset, but in layer M, and names must not
    // cross between layers.
    TCrossSections other =
        Set({"L", "M"}, {Section(0, {Layer(1, {{1, "p"}})}), Section(10, {Layer(0, {{0, "A"}, {1}, {4, "B"}})})});
    CCrSec::CNaming run2(other);
    EXPECT_EQ(CCrSec::NamesByProximity(run2, 1, 0), 0);
}

// Candidates are walked by increasing offset: points stored with an overhang
// (3.0, 1.0, 2.0) still find the nearest, where a walk in stored order would
// stop at 1.0 and take 3.0.
TEST(NamesByProximity, CandidatesStoredOutOfOrderStillGiveTheNearest) {
    TCrossSections cr =
        Pair(Layer(0, {{0, "A"}, {2.1, "z"}, {4, "B"}}), Layer(0, {{0, "A"}, {3.0}, {1.0}, {2.0}, {4, "B"}}));
    // From 2.1 the distances by offset are 1.1, 0.1 and 0.9, so the point stored at index 3 takes
    // z.
    CCrSec::CNaming run(cr);
    CCrSec::NamesByProximity(run, 1, 0);
    EXPECT_EQ(Names(cr.Sections[1].Layers[0]), std::vector<std::string>({"A", "", "", "z", "B"}));
}

TEST(FindNearestPoints, FiltersAndTies) {
    // Candidates 0,1: a vertical face at 1.0; 2 at 1.5; 3 a copy at 1.55; 4 at -1.55.
    std::vector<TCrPoint> pts = {Pt({1.0}), Pt({1.0}), Pt({1.5}), Pt({1.55}), Pt({-1.55})};
    // For this search bFlag1 alone marks a copy.
    pts[3].bFlag1 = true;
    const std::vector<int32_t> all = {0, 1, 2, 3, 4};
    struct Case {
        const char* what;
        double ref;
        bool copies, sameSide;
        std::vector<int32_t> expected;
    };
    // From 1.6 the face is 0.6 away and 1.5 only 0.1, so the later candidate replaces both points
    // of the face. With copies included, 1.55 at 0.05 wins. From -0.1 without the side test, the
    // face at 1.1 is nearer than -1.55 at 1.45.
    const Case cases[] = {
        {"the face is passed for a nearer point", 1.6, false, true, {2}},
        {"a copy counts when copies are included", 1.6, true, true, {3}},
        {"both points of the face are as near", 0.9, false, true, {0, 1}},
        {"opposite side excluded", -1.45, false, true, {4}},
        {"opposite side excluded, other way", 1.45, true, true, {2}},
        {"side not tested", -0.1, false, false, {0, 1}},
        {"zero reference sees both sides", 0.0, false, true, {0, 1}},
        {"nothing on this side", -3.0, false, true, {4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCrSec::FindNearestPoints(all, c.ref, pts, c.copies, c.sameSide), c.expected) << c.what;
    // Without candidate 4 every offset is positive, so a negative reference finds nothing and the
    // result is empty.
    EXPECT_TRUE(CCrSec::FindNearestPoints({0, 1, 2}, -2.0, pts, false, true).empty());
}

// The binary search against the plain walk of the candidates by increasing
// offset, on offsets that tie and nearly tie often.
std::vector<int32_t> WalkByDefinition(std::vector<int32_t> cand, double ref, const std::vector<TCrPoint>& pts,
                                      bool copies, bool sameSide) {
    // The stable sort keeps candidates of equal offset in the order given. The results are
    // compared as lists, so the search under test must keep that order too.
    std::stable_sort(cand.begin(), cand.end(), [&](int32_t a, int32_t b) { return pts[a].dOffset < pts[b].dOffset; });
    std::vector<int32_t> out;
    double best = 9e14;
    // By increasing offset the distance to ref first falls and then rises, so the first candidate
    // clearly farther than the best can end the walk. Candidates skipped by side or as copies
    // never end it.
    for (int32_t k : cand) {
        if (sameSide && !CCrSec::IsSameSide(pts[k].dOffset, ref)) continue;
        if (!copies && pts[k].bFlag1) continue;
        const double d = std::fabs(pts[k].dOffset - ref);
        // Any smaller distance restarts the list, even one within the tolerance: after 0.10000, a
        // distance of 0.09996 stands alone. In the other order both are kept.
        if (d < best) {
            out.assign(1, k);
            best = d;
        } else if (d - best < 0.0001) {
            out.push_back(k);
        } else {
            break;
        }
    }
    return out;
}

TEST(FindNearestPoints, AgreesWithThePlainWalk) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> grid(-20, 20);
    std::uniform_int_distribution<int> jitter(0, 3);
    std::uniform_int_distribution<int> coin(0, 4);
    for (int round = 0; round < 3000; ++round) {
        std::vector<TCrPoint> pts;
        const int n = 1 + round % 12;
        for (int k = 0; k < n; ++k) {
            // Jitter runs from 0 to 0.00012 in steps of 0.00004, so points on one grid value
            // differ by amounts on both sides of the 0.0001 tolerance.
            TCrPoint p = Pt({grid(rng) * 0.5 + jitter(rng) * 0.00004});
            p.bFlag1 = coin(rng) == 0;
            pts.push_back(p);
        }
        std::vector<int32_t> cand(pts.size());
        for (size_t k = 0; k < cand.size(); ++k) cand[k] = static_cast<int32_t>(k);
        std::shuffle(cand.begin(), cand.end(), rng);
        // The reference moves in quarters while points lie on halves, so it often falls midway
        // between two grid values, where points on either side tie or nearly tie.
        const double ref = grid(rng) * 0.25 + jitter(rng) * 0.00003;
        const bool copies = coin(rng) < 2;
        const bool side = coin(rng) < 3;
        ASSERT_EQ(CCrSec::FindNearestPoints(cand, ref, pts, copies, side),
                  WalkByDefinition(cand, ref, pts, copies, side))
            << "round " << round;
    }
}

// Grouping by equal offset against the plain double loop.
std::vector<CCrSec::TSegment> GroupByDefinition(const std::vector<TCrPoint>& t, const std::vector<TCrPoint>& p,
                                                double tol) {
    std::vector<CCrSec::TSegment> g;
    // Index of the this point added last to the open group. It is -1 only while there is no group,
    // and the g.empty() test below comes first so that t[-1] is never read.
    int32_t lastThis = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(t.size()); ++i)
        for (int32_t k = 0; k < static_cast<int32_t>(p.size()); ++k) {
            if (std::fabs(t[i].dOffset - p[k].dOffset) >= tol) continue;
            // The distance is taken to the last member, not the first, so a group can creep: 0,
            // 0.00008 and 0.00016 form one group if each has a previous point within the
            // tolerance.
            if (g.empty() || std::fabs(t[i].dOffset - t[lastThis].dOffset) >= tol) {
                g.push_back({{i}, {k}});
                lastThis = i;
                continue;
            }
            auto& last = g.back();
            // A previous point may match several this points but is listed once. Two points at 2.0
            // on each side give one group with 0, 1 in both lists.
            if (std::find(last.Prev.begin(), last.Prev.end(), k) == last.Prev.end()) last.Prev.push_back(k);
            if (lastThis != i) {
                last.This.push_back(i);
                lastThis = i;
            }
        }
    return g;
}

TEST(GroupPointsByOffset, AgreesWithThePlainDoubleLoop) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> grid(0, 8);
    std::uniform_int_distribution<int> jitter(0, 4);
    for (int round = 0; round < 2000; ++round) {
        std::vector<TCrPoint> t, p;
        // Offsets are neither sorted nor distinct, so equal values may stand apart in the list.
        // Jitter up to 0.00016 puts pairs on both sides of the tolerance.
        for (int k = 0; k < 1 + round % 7; ++k) t.push_back(Pt({grid(rng) * 1.0 + jitter(rng) * 0.00004}));
        for (int k = 0; k < 1 + round % 9; ++k) p.push_back(Pt({grid(rng) * 1.0 + jitter(rng) * 0.00004}));
        auto got = CCrSec::GroupPointsByOffset(t, p, 0.0001);
        auto want = GroupByDefinition(t, p, 0.0001);
        // The sizes must agree before the groups are compared index by index, and the assertion
        // stops the test if they do not.
        ASSERT_EQ(got.size(), want.size()) << "round " << round;
        for (size_t k = 0; k < got.size(); ++k) {
            ASSERT_EQ(got[k].This, want[k].This) << "round " << round;
            ASSERT_EQ(got[k].Prev, want[k].Prev) << "round " << round;
        }
    }
}

}  // namespace
