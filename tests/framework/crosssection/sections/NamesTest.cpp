// Stringline names and the small routines the rules share.
#include <gtest/gtest.h>

#include <random>

#include "framework/core/ST.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/crosssection/CovertData.h"
#include "tests/framework/crosssection/sections/CrTestSupport.h"

using namespace crtest;

namespace {

// The list is what the layer holds before the call; expected is both the returned name and the
// entry the call must append.
struct NameCase {
    const char* what;
    std::vector<std::string> list;
    double offset;
    std::string expected;
};

TEST(StringlineNames, NewNameCountsNamesThatBeginWithTheOffsetText) {
    // The suffix is one more than the count of names that begin with the offset text, and a count
    // of zero gives the bare text. For 2.5 the list 2.500, 2.500_2 counts two, hence 2.500_3. A
    // match inside a name or after a minus sign does not count. 1.2349999 becomes the text 1.235
    // before the count, so the one line there makes it 1.235_2.
    const NameCase cases[] = {
        {"empty list", {}, 2.5, "2.500"},
        {"third of a line", {"2.500", "2.500_2"}, 2.5, "2.500_3"},
        {"12.500 contains but does not begin with 2.500", {"12.500"}, 2.5, "2.500"},
        {"-2.500 is another line", {"-2.500"}, 2.5, "2.500"},
        {"2.500 does not begin -2.500", {"2.500", "2.500_2"}, -2.5, "-2.500"},
        {"rounding to three decimals", {"1.235"}, 1.2349999, "1.235_2"},
        {"a foreign name that begins with the text counts", {"2.500x"}, 2.5, "2.500_2"},
    };
    for (const NameCase& c : cases) {
        // The names object works on def itself: the appended name is read back from def.Names
        // below, so def must outlive it.
        TCrLayerDef def{"L", c.list};
        CCrSec::CLayerNames names(def);
        TCrPoint p = Pt({c.offset});
        EXPECT_EQ(CCrSec::NewStringlineName(names, p), c.expected) << c.what;
        ASSERT_EQ(def.Names.size(), c.list.size() + 1) << c.what;
        EXPECT_EQ(def.Names.back(), c.expected) << c.what;
    }
}

TEST(StringlineNames, GetNameReusesTheBareOffsetTextOfAnExistingLine) {
    // No name here equals 2.500, yet 2.500_2 begins with it and so counts as a line of that
    // offset.
    TCrLayerDef def{"L", {"2.500_2"}};
    CCrSec::CLayerNames names(def);
    // An existing line of that offset: the bare text, the list unchanged.
    EXPECT_EQ(CCrSec::GetStringlineName(names, Pt({2.5})), "2.500");
    EXPECT_EQ(def.Names, std::vector<std::string>({"2.500_2"}));
    // No such line yet: a new name, appended.
    EXPECT_EQ(CCrSec::GetStringlineName(names, Pt({12.5})), "12.500");
    EXPECT_EQ(def.Names, std::vector<std::string>({"2.500_2", "12.500"}));
}

// The hash count must give what counting the list name by name gives, for
// lists that grow through both routines and offsets that collide often.
TEST(StringlineNames, IndexedCountAgreesWithCountingTheList) {
    std::mt19937 rng(7);
    // Steps of 0.25 give 81 offsets from -10 to 10, all exact in binary, so 2000 rounds meet each
    // offset about 25 times on average and the counts grow well past one.
    std::uniform_int_distribution<int> pick(-40, 40);
    // Names present before the index is built must be counted too. 0.250_2 stands without a bare
    // 0.250, which shows that the number of matching names sets the suffix, not the highest suffix
    // in use.
    TCrLayerDef def{"L", {"5.000", "0.250_2"}};
    CCrSec::CLayerNames names(def);
    for (int k = 0; k < 2000; ++k) {
        const double off = pick(rng) * 0.25;
        const std::string text = ST::DblToStr(off, 3);
        int n = 0;
        // This count must be taken before the call under test, because that call may append a name
        // that begins with the same text.
        for (const std::string& s : def.Names) n += s.starts_with(text) ? 1 : 0;
        const size_t before = def.Names.size();
        // Every third round takes the reusing routine, so the index has to stay right across
        // appends made by either routine.
        if (k % 3 == 0) {
            // Always the bare text; appended only when the layer has no such line.
            ASSERT_EQ(CCrSec::GetStringlineName(names, Pt({off})), text);
            ASSERT_EQ(def.Names.size(), before + (n == 0 ? 1 : 0));
        } else {
            ASSERT_EQ(CCrSec::NewStringlineName(names, Pt({off})), n == 0 ? text : text + "_" + std::to_string(n + 1));
            ASSERT_EQ(def.Names.size(), before + 1);
        }
    }
}

// A point is dropped when both offset and height lie within the tolerance of the point before it
// in the input, even if that one was dropped itself. In the creeping run 0.00012 is 0.00006 from
// its neighbour and goes, although it is 0.00012 from the point that is kept. A difference of
// exactly 0.0001 keeps the point, so the comparison is strict.
TEST(SharedRoutines, DeleteDuplicatedPointsComparesWithTheInputNeighbour) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> in;
        int32_t dropped;
        std::vector<double> keptOffsets;
    };
    const Case cases[] = {
        {"creeping run shrinks to its first point",
         {{0, 0}, {0.00006, 0.00006}, {0.00012, 0.00012}, {1, 1}},
         2,
         {0, 1}},
        {"heights differ", {{0, 10}, {0, 11}}, 0, {0, 0}},
        {"offsets differ by exactly the tolerance", {{0, 0}, {0.0001, 0}}, 0, {0, 0.0001}},
        {"single point", {{3, 3}}, 0, {3}},
    };
    for (const Case& c : cases) {
        std::vector<TCrPoint> pts;
        for (auto [o, h] : c.in) pts.push_back(Pt({o, "", h}));
        EXPECT_EQ(CCrSec::DeleteDuplicatedpoints(pts), c.dropped) << c.what;
        std::vector<double> offs;
        for (auto& p : pts) offs.push_back(p.dOffset);
        EXPECT_EQ(offs, c.keptOffsets) << c.what;
    }
}

TEST(SharedRoutines, CleanCrPointsKeepsSlotZeroAndComparesWithTheInputNeighbour) {
    auto list = [](std::vector<std::pair<double, double>> pts) {
        // The vector starts with one default entry, so real points begin at index 1 and the
        // expected sizes are one more than the number of points kept.
        std::vector<TCrSourcePoint> v(1);
        for (auto [o, h] : pts) {
            TCrSourcePoint p;
            p.dOffset = o;
            p.dHeight = h;
            v.push_back(p);
        }
        return v;
    };
    // The second and third points are each 0.00006 from their input neighbour and both go, which
    // leaves slot zero, 0 and 1.
    auto pts = list({{0, 10}, {0.00006, 10}, {0.00012, 10}, {1, 10}});
    EXPECT_EQ(CovertData::CleanCrPoints(pts), 2);
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1].dOffset, 0.0);
    EXPECT_EQ(pts[2].dOffset, 1.0);

    // Equal offsets with heights 10 and 11 form a vertical step, so neither point is a duplicate.
    auto same = list({{0, 10}, {0, 11}});
    EXPECT_EQ(CovertData::CleanCrPoints(same), 0);
    EXPECT_EQ(same.size(), 3u);

    // With slot zero alone there is no point to compare, and the count is 0.
    std::vector<TCrSourcePoint> empty(1);
    EXPECT_EQ(CovertData::CleanCrPoints(empty), 0);
}

TEST(SharedRoutines, ReasignCodesSortsByValueKeepingEqualValuesInOrder) {
    TCrossSections cr = Set({"Rasante", "", "One"}, {});
    // 1.500_2 and 1.500 have the same value, since the suffix takes no part in it, so they must
    // stay in stored order. A plain text sort would swap them.
    cr.LayerDefs[0].Names = {"10.000", "-2.500", "1.500_2", "1.500"};
    cr.LayerDefs[1].Names = {"3.000", "1.000"};  // a layer without a name keeps its order
    cr.LayerDefs[2].Names = {"7.000"};
    CCrSec::ReasignCodes(cr);
    EXPECT_EQ(cr.LayerDefs[0].Names, std::vector<std::string>({"-2.500", "1.500_2", "1.500", "10.000"}));
    EXPECT_EQ(cr.LayerDefs[1].Names, std::vector<std::string>({"3.000", "1.000"}));
    EXPECT_EQ(cr.LayerDefs[2].Names, std::vector<std::string>({"7.000"}));
}

// The clash check against its plain statement: the first point keeps its
// name and takes it from all others; of other repeated names the later
// bearer keeps it.
std::vector<std::string> ClashByDefinition(std::vector<std::string> n) {
    // Writing the bound as i + 1 avoids the unsigned wrap that size() - 1 would give for an empty
    // list.
    for (size_t i = 0; i + 1 < n.size(); ++i) {
        if (n[i].empty()) continue;
        for (size_t j = i + 1; j < n.size(); ++j) {
            // Once n[i] has been cleared below, no later j can match it: an empty n[j] is skipped
            // and any other differs. So a name beyond the first point loses only its own copy at
            // i, and the last bearer is left with it.
            if (n[j].empty() || n[i] != n[j]) continue;
            if (i == 0)
                n[j].clear();
            else
                n[i].clear();
        }
    }
    return n;
}

TEST(SharedRoutines, CheckRepeatedNames) {
    struct Case {
        std::vector<std::string> in, out;
    };
    // In the third row the first point is unnamed, so no bearer of "a" has priority and the one at
    // index 4 keeps it. In the last row index 0 clears "a" at 2 and 4, then "b" at 1 yields to "b"
    // at 3.
    const Case cases[] = {
        {{"1.000", "2.000", "1.000"}, {"1.000", "2.000", ""}},
        {{"2.000", "1.000", "1.000"}, {"2.000", "", "1.000"}},
        {{"", "a", "b", "a", "a"}, {"", "", "b", "", "a"}},
        {{"a", "b", "a", "b", "a"}, {"a", "", "", "b", ""}},
    };
    for (const Case& c : cases) {
        TCrossSections cr = Set({"L"}, {Section(0, {}), Section(1, {Layer(0, {})})});
        for (auto& s : c.in) cr.Sections[1].Layers[0].Points.push_back(Pt({0, s}));
        CCrSec::CNaming run(cr);
        CCrSec::CheckRepeatedNames(run, 1, 0);
        EXPECT_EQ(Names(cr.Sections[1].Layers[0]), c.out);
    }
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> in;
        // Lists run from one to nine points with five possible names or none, so the longer ones
        // repeat names often.
        const int n = 1 + round % 9;
        for (int k = 0; k < n; ++k) {
            int v = pick(rng);
            in.push_back(v == 0 ? "" : std::to_string(v));
        }
        TCrossSections cr = Set({"L"}, {Section(0, {}), Section(1, {Layer(0, {})})});
        for (auto& s : in) cr.Sections[1].Layers[0].Points.push_back(Pt({0, s}));
        CCrSec::CNaming run(cr);
        CCrSec::CheckRepeatedNames(run, 1, 0);
        ASSERT_EQ(Names(cr.Sections[1].Layers[0]), ClashByDefinition(in));
    }
}

// The result holds stored indices, ordered by offset. From A at -2 to the first B at 1 the walk
// meets x (index 1), the second A (skipped) and y (index 3), giving 1, 3. If the end name is not
// met after the start, nothing is returned.
TEST(SharedRoutines, GetPointsBetweenWalksByOffset) {
    // Stored out of order; by offset: A(-2) x(-1) A2(-0.5, also "A") y(0) B(1) z(2) B(3)
    std::vector<TCrPoint> pts = {Pt({1, "B"}), Pt({-1, "x"}),   Pt({-2, "A"}), Pt({0, "y"}),
                                 Pt({2, "z"}), Pt({-0.5, "A"}), Pt({3, "B"})};
    struct Case {
        const char* first;
        const char* second;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {"A", "B", {1, 3}},     // a further A is neither start nor collected
        {"x", "z", {5, 3, 0}},  // every other name in between, by offset
        {"B", "A", {}},         // the second name comes first
        {"A", "none", {}},      // no end
        {"none", "B", {}},      // no start
        {"A", "A", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCrSec::GetPointsBetween(pts, c.first, c.second), c.expected) << c.first << c.second;
}

}  // namespace

namespace {

// The export's number text must be the one of the text routines, ties and
// signs included.
TEST(NumberText, AppendDbl6WritesWhatDblToStrWrites) {
    // The multiples of 1/128 are exact ties at six decimals: 0.0078125 has a seventh digit of 5
    // and nothing after it. Values such as -1e-7 and -5e-324 round to zero and test the sign, and
    // 0.9999995 sits at a carry into the whole part.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.0078125,
                                  -0.0078125,
                                  2.0000005,
                                  100.0000005,
                                  1.0 / 128,
                                  3.5 + 1.0 / 128,
                                  -3.5 - 1.0 / 128,
                                  1e-7,
                                  -1e-7,
                                  4e-7,
                                  -5e-7,
                                  0.9999995,
                                  999999.9999995,
                                  8.99e12,
                                  -8.99e12,
                                  9e12,
                                  1e15,
                                  5e-324,
                                  -5e-324};
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> wide(-1e6, 1e6);
    std::uniform_int_distribution<int> k(-4000, 4000);
    for (int n = 0; n < 20000; ++n) {
        values.push_back(wide(rng));
        // An odd k gives seven decimals ending in 5, as 3 / 128 = 0.0234375, so about half of
        // these are ties.
        values.push_back(k(rng) / 128.0);   // exact ties at six decimals
        values.push_back(k(rng) * 0.0005);  // decimal-looking data
    }
    for (double v : values) {
        // The leading "x" shows that the text is appended and what the string already held is
        // kept.
        std::string s = "x";
        CCrSec::AppendDbl6(s, v);
        ASSERT_EQ(s, "x" + ST::DblToStr(v, 6)) << v;
    }
}

}  // namespace
