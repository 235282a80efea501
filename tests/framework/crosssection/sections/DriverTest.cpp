// Building sets from importer points, the first names, and the naming run.
#include <gtest/gtest.h>

#include "framework/core/ErrRecord.h"
#include "framework/core/PageFakes.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/crosssection/CovertData.h"
#include "tests/framework/crosssection/sections/CrTestSupport.h"

using namespace crtest;

namespace {

// Real points begin at index 1, so Source({}) has size 1 and still counts as a list without
// points.
std::vector<TCrSourcePoint> Source(std::initializer_list<std::pair<double, double>> pts) {
    std::vector<TCrSourcePoint> v(1);  // slot 0 is no point
    for (auto [o, h] : pts) {
        TCrSourcePoint p;
        p.dOffset = o;
        p.dHeight = h;
        v.push_back(p);
    }
    return v;
}

TCrossSections FourLayers() { return Set({"Taludes", "Cunetas", "Subrasante", "Rasante"}, {}); }

// The blank first entry shifts the four layers to indexes 1 to 4, while their layer numbers in the
// set run from 0 to 3: the count c at index 2 belongs to layer 1.
std::vector<TCrFixedLayer> Counts(int t, int c, int s, int r) { return {{}, {"T", t}, {"C", c}, {"S", s}, {"R", r}}; }

TEST(CovertData, AddCrSection4LayersAddsTheLayersWithPointsInOrder) {
    TCrossSections cr = FourLayers();
    auto none = Source({});
    // The heights 1 and 1.00005 are close enough to count as the same point, so two of the three
    // points remain although the count passed is 3.
    auto c = Source({{-3, 1}, {-2, 1}, {-2, 1.00005}});  // the last repeats the one before
    auto r = Source({{0, 2}, {1, 2}});
    EXPECT_TRUE(CovertData::AddCrSection4Layers(cr, 100, Counts(0, 3, 0, 2), none, c, none, r));
    ASSERT_EQ(cr.Sections.size(), 1u);
    EXPECT_EQ(cr.Sections[0].dChainage, 100);
    ASSERT_EQ(cr.Sections[0].Layers.size(), 2u);
    // Layer numbers follow the position among the four, not the position in the section: with
    // layers 0 and 2 empty, the two stored layers are 1 and 3.
    EXPECT_EQ(cr.Sections[0].Layers[0].nLayer, 1);
    EXPECT_EQ(cr.Sections[0].Layers[1].nLayer, 3);
    // The first points of a layer get its first names.
    EXPECT_EQ(Names(cr.Sections[0].Layers[0]), std::vector<std::string>({"-3.000", "-2.000"}));
    EXPECT_EQ(cr.LayerDefs[1].Names, std::vector<std::string>({"-3.000", "-2.000"}));
    EXPECT_EQ(Names(cr.Sections[0].Layers[1]), std::vector<std::string>({"0.000", "1.000"}));

    // All counts 0: nothing appended.
    EXPECT_FALSE(CovertData::AddCrSection4Layers(cr, 110, Counts(0, 0, 0, 0), none, c, none, r));
    EXPECT_EQ(cr.Sections.size(), 1u);

    // A later section of a named layer stays unnamed until the export names it.
    CovertData::AddCrSection4Layers(cr, 120, Counts(0, 3, 0, 0), none, c, none, none);
    EXPECT_EQ(Names(cr.Sections[1].Layers[0]), std::vector<std::string>({"", ""}));
    // The list stays at the two names from chainage 100, since the unnamed points add nothing to
    // it.
    EXPECT_EQ(cr.LayerDefs[1].Names.size(), 2u);

    // Fewer than four fixed layers is the caller's fault.
    EXPECT_THROW(CovertData::AddCrSection4Layers(cr, 130, {{}, {"T", 1}}, c, c, c, c), ErrRecord);
}

TEST(CovertData, AddCrSectionSkipsEmptyListsAndAppendsEvenWhenAllAreEmpty) {
    TCrossSections cr = Set({"a", "b", "c"}, {});
    // The first two offsets differ by only 0.00001 and merge into one point. The empty middle list
    // still uses up its number, so the third list becomes layer 2 although it is stored second.
    std::vector<std::vector<TCrSourcePoint>> lists = {Source({{1, 0}, {1.00001, 0}}), Source({}), Source({{2, 0}})};
    CovertData::AddCrSection(5, cr, lists);
    ASSERT_EQ(cr.Sections.size(), 1u);
    ASSERT_EQ(cr.Sections[0].Layers.size(), 2u);
    EXPECT_EQ(cr.Sections[0].Layers[0].nLayer, 0);
    EXPECT_EQ(cr.Sections[0].Layers[0].Points.size(), 1u);  // cleaned before it was added
    EXPECT_EQ(cr.Sections[0].Layers[1].nLayer, 2);

    // Unlike AddCrSection4Layers, which appends nothing when all its counts are 0, this call
    // leaves a section without layers in the set.
    std::vector<std::vector<TCrSourcePoint>> empty = {Source({}), Source({})};
    CovertData::AddCrSection(6, cr, empty);
    EXPECT_EQ(cr.Sections.size(), 2u);
    EXPECT_TRUE(cr.Sections[1].Layers.empty());

    // A layer number without a definition keeps its points, unnamed; a section
    // outside the set is the caller's fault.
    CovertData::AddCrLayer(cr, Source({{3, 0}}), 1, 7);
    ASSERT_EQ(cr.Sections[1].Layers.size(), 1u);
    EXPECT_EQ(cr.Sections[1].Layers[0].Points[0].sName, "");
    // The set holds sections 0 and 1, so index 2 is the first one outside it.
    EXPECT_THROW(CovertData::AddCrLayer(cr, Source({{3, 0}}), 2, 0), ErrRecord);
}

TEST(NameFirstSections, NamesEachLayerWhereItFirstOccurs) {
    // "Cun" and "Cunetas" are different layers; "Rasante" first occurs in section 2.
    TCrossSections cr =
        Set({"Cun", "Cunetas", "Rasante"},
            {Section(0, {Layer(0, {{-1}}), Layer(1, {{-2}, {2, "kept"}})}), Section(10, {Layer(0, {{-1}})}),
             Section(20, {Layer(2, {{0.5}, {0.5}})}), Section(30, {Layer(2, {{0.5}})})});
    // A name is the offset with three decimals. A point that already has a name keeps it, and a
    // repeated offset in the same layer gets a suffix, so the two points at 0.5 become 0.500 and
    // 0.500_2.
    EXPECT_TRUE(CCrSec::NameFirstSections(cr));
    EXPECT_EQ(Names(cr.Sections[0].Layers[0]), std::vector<std::string>({"-1.000"}));
    EXPECT_EQ(Names(cr.Sections[0].Layers[1]), std::vector<std::string>({"-2.000", "kept"}));
    EXPECT_EQ(Names(cr.Sections[1].Layers[0]), std::vector<std::string>({""}));
    EXPECT_EQ(Names(cr.Sections[2].Layers[0]), std::vector<std::string>({"0.500", "0.500_2"}));
    EXPECT_EQ(Names(cr.Sections[3].Layers[0]), std::vector<std::string>({""}));

    // A second run must change nothing: the named points keep their names, and the layer's list
    // does not receive them twice.
    TCrossSections again = cr;
    CCrSec::NameFirstSections(again);
    EXPECT_EQ(Names(again.Sections[2].Layers[0]), Names(cr.Sections[2].Layers[0]));
    EXPECT_EQ(again.LayerDefs[2].Names, cr.LayerDefs[2].Names);
}

// Two sections of four layers; section 1 unnamed.
TCrossSections Selectable() {
    std::vector<TCrSectionLayer> first, second;
    for (uint8_t m = 0; m < 4; ++m) {
        first.push_back(Layer(m, {{1}, {-1}}));
        second.push_back(Layer(m, {{1}, {-1}}));
    }
    // "Ras" is the beginning of "Rasante" and "Cunetas" of "Cunetas2", so a selection that matched
    // parts of names would pick too many layers.
    TCrossSections cr = Set({"Rasante", "Ras", "Cunetas", "Cunetas2"}, {Section(0, first), Section(10, second)});
    CCrSec::NameFirstSections(cr);
    return cr;
}

// An empty selection means every layer; otherwise names stand between dollar signs and must match
// whole and in case. "$Cunetas2$Ras$" therefore names layers 1 and 3 whatever its order, while
// "$rasante$" names none.
TEST(ApplyRules, NamesOnlyTheSelectedLayersAndAlwaysSortsTheNameLists) {
    struct Case {
        const char* sel;
        // One flag for each layer, in the order of the definitions in Selectable.
        std::vector<bool> named;
    };
    const Case cases[] = {
        {"", {true, true, true, true}},
        {"$Rasante$", {true, false, false, false}},
        {"$Cunetas$", {false, false, true, false}},
        {"$Cunetas2$Ras$", {false, true, false, true}},
        {"$rasante$", {false, false, false, false}},
        {"__None__", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, because ApplyRules writes names into the set and would leave
        // them for the next selection.
        TCrossSections cr = Selectable();
        // A selection that matches no layer is still a success; false is kept for failures.
        EXPECT_TRUE(CCrSec::ApplyRules(cr, c.sel, nullptr, false));
        for (size_t m = 0; m < 4; ++m) {
            // Section 1 is checked because section 0 has its names from NameFirstSections before
            // any selection applies.
            const auto& pts = cr.Sections[1].Layers[m].Points;
            EXPECT_EQ(!pts[0].sName.empty() && !pts[1].sName.empty(), c.named[m]) << c.sel << " layer " << m;
            // Names were given in point order (1, -1); sorted by value at the end.
            EXPECT_EQ(cr.LayerDefs[m].Names, std::vector<std::string>({"-1.000", "1.000"})) << c.sel;
        }
    }
}

TEST(ApplyRules, ProgressShowsEachSectionOnlyWhenAsked) {
    TCrossSections cr = Set(
        {"L"}, {Section(0, {Layer(0, {{0}})}), Section(12.5, {Layer(0, {{0}})}), Section(25.0004, {Layer(0, {{0}})})});
    CCrSec::NameFirstSections(cr);
    FakeProgress quiet;
    // The flag decides, not the pointer: a progress object is passed here and still receives
    // nothing.
    CCrSec::ApplyRules(cr, "", &quiet, false);
    EXPECT_TRUE(quiet.ranges.empty());
    EXPECT_TRUE(quiet.values.empty());
    EXPECT_TRUE(quiet.infos.empty());

    FakeProgress shown;
    CCrSec::ApplyRules(cr, "", &shown, true);
    ASSERT_EQ(shown.ranges.size(), 1u);
    // The range ends at the last section index, 2 for three sections. The values start at 1
    // because the run begins with the second section, and the text is the chainage with three
    // decimals, so 25.0004 shows as 25.000.
    EXPECT_EQ(shown.ranges[0], std::make_pair(0.0, 2.0));
    EXPECT_EQ(shown.values, std::vector<double>({1, 2}));
    EXPECT_EQ(shown.infos, std::vector<std::string>({"12.500", "25.000"}));
}

// The naming run starts at the second section, so here it has no points to name. The sorting still
// follows and turns 3, -3, 0 into -3, 0, 3.
TEST(ApplyRules, SingleSectionGetsNoNamesButTheListsAreSorted) {
    TCrossSections cr = Set({"L"}, {Section(0, {Layer(0, {{3}, {-3}, {0}})})});
    CCrSec::NameFirstSections(cr);
    CCrSec::ApplyRules(cr, "", nullptr, false);
    EXPECT_EQ(cr.LayerDefs[0].Names, std::vector<std::string>({"-3.000", "0.000", "3.000"}));
}

// Needs the scratch fixture because a failure goes both to the message box and to the log file.
class ApplyRulesErrors : public ScratchTest {};

TEST_F(ApplyRulesErrors, AFailureIsReportedAndTheNamingStopsWhereItStood) {
    // Section 2 holds a layer number without a definition.
    TCrossSections cr = Set({"L"}, {Section(0, {Layer(0, {{2}, {1}})}), Section(10, {Layer(0, {{2}, {1}, {5}})}),
                                    Section(20, {Layer(0, {{2}}), Layer(4, {{0}})}), Section(30, {Layer(0, {{2}})})});
    // Gives section 0 the names 2.000 and 1.000, which the later sections then take over by
    // offset.
    CCrSec::NameFirstSections(cr);
    EXPECT_FALSE(CCrSec::ApplyRules(cr, "", nullptr, false));
    ASSERT_EQ(boxes->shown.size(), 1u);
    // Only the beginning is compared, as the text after the first line depends on the error
    // raised.
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ApplyRules\r\n", 0), 0u) << boxes->shown[0].sText;
    EXPECT_NE(Log().find(" in ApplyRules"), std::string::npos);
    // Names given so far stay; later sections stay unnamed; no sorting.
    EXPECT_EQ(Names(cr.Sections[1].Layers[0]), std::vector<std::string>({"2.000", "1.000", "5.000"}));
    // Layer 0 of this section comes before the undefined layer 4, so it is named before the
    // failure; section 3 is not reached.
    EXPECT_EQ(Names(cr.Sections[2].Layers[0]), std::vector<std::string>({"2.000"}));
    EXPECT_EQ(Names(cr.Sections[3].Layers[0]), std::vector<std::string>({""}));
    // Sorted, the list would begin with 1.000; the order 2, 1, 5 shows that the failure came
    // before the sorting step.
    EXPECT_EQ(cr.LayerDefs[0].Names, std::vector<std::string>({"2.000", "1.000", "5.000"}));
}

}  // namespace
