/*
 * Tests two wizard pages: the one that offers job types and the one that holds units and
 * tolerances. The job type page depends on two converter settings in the application model, which
 * the tests write before they build the page. The preferences page keeps one unit code that its
 * list, its abbreviation and both tolerance boxes have to follow.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "PagesTestSupport.h"
#include "framework/pages/ctlJobType.h"
#include "framework/pages/ctlNumericText.h"
#include "framework/pages/ctlPreferences.h"

TEST_F(PagesTest, JobTypeBitsGiveTheButtonsOnOffer) {
    struct {
        // A set of bits: 1 offers button 0, 2 offers button 1, and 4 offers buttons 2 and 3
        // together. So 3 = 1 + 2 enables the first two, and 7 enables all four.
        int16_t formats;
        int16_t jobTypes;
        std::array<bool, 4> enabled;
        // The type before the user picks anything, which in these cases is the first enabled
        // button: formats 4 enables buttons 2 and 3 and gives 2.
        int32_t jobType;
    } cases[] = {
        {4, 2, {false, false, true, true}, 2},   // rail
        {3, 2, {true, true, false, false}, 0},   // road and tunnel
        {2, 1, {false, true, false, false}, 1},  // tunnel only: the page is skipped
        {1, 1, {true, false, false, false}, 0},  // road only
        {7, 4, {true, true, true, true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formats);
        AppModel().ConverterInfo().nFormatsSupport = c.formats;
        AppModel().ConverterInfo().nJobTypesNumber = c.jobTypes;
        ctlJobType page;
        page.UpdateText();
        page.ShowJobByTypes(c.formats);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(page.Option(i)->isEnabled(), c.enabled[i]) << i;
        EXPECT_EQ(page.JobType(), c.jobType);
    }
}

// A converter of one job family skips the page: the family answers, not the
// button that happens to be selected.
TEST_F(PagesTest, JobTypeOfASkippedPage) {
    // With a single job type the answer comes from the format bits. When bits 1 and 2 are both
    // set, as in formats 3, the tunnel bit decides and the answer is 1.
    struct {
        int16_t formats;
        int32_t jobType;
    } cases[] = {{2, 1}, {1, 0}, {3, 1}};
    for (const auto& c : cases) {
        AppModel().ConverterInfo().nFormatsSupport = c.formats;
        AppModel().ConverterInfo().nJobTypesNumber = 1;
        ctlJobType page;
        // Button 0 is the one selected, so an answer of 1 below cannot have come from the buttons.
        ASSERT_TRUE(page.Option(0)->isChecked());
        EXPECT_EQ(page.JobType(), c.jobType) << c.formats;
    }
}

TEST_F(PagesTest, JobTypeFollowsTheUsersPickAndExplainsIt) {
    AppModel().ConverterInfo().nFormatsSupport = 4;
    AppModel().ConverterInfo().nJobTypesNumber = 2;
    ctlJobType page;
    page.ShowJobByTypes(4);
    // This test loads no language file, so the page gives the key of the text instead of a
    // translation.
    EXPECT_EQ(page.JobInfo(), "TXT_JOB_RAILSINGLE");
    page.Option(3)->click();
    EXPECT_EQ(page.JobType(), 3);
    EXPECT_EQ(page.JobInfo(), "TXT_JOB_RAILDOUBLE");
    EXPECT_FALSE(page.Option(2)->isChecked());
    // A later call never enables a button again.
    page.ShowJobByTypes(7);
    EXPECT_FALSE(page.Option(0)->isEnabled());
}

TEST_F(PagesTest, UnitCodesAndTheirItems) {
    // Codes count from 1 and list items from 0, so the item is the code less one: code 5 is item
    // 4.
    struct {
        int32_t code;
        int item;
        const char* abbreviation;
    } cases[] = {{1, 0, "mm."}, {2, 1, "cm."}, {3, 2, "m."},  {4, 3, "km."},
                 {5, 4, "fi."}, {6, 5, "ft."}, {7, 6, "in."}, {8, 7, "mi."}};
    ctlPreferences page;
    page.UpdateText();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        page.SetLinearUnits(c.code);
        EXPECT_EQ(page.UnitsList()->currentIndex(), c.item);
        EXPECT_EQ(page.LinearUnits(), c.code);
        EXPECT_EQ(page.GetLinearUnitsSelected(), c.abbreviation);
        EXPECT_EQ(page.Tolerance(0)->Unit(), c.abbreviation);
        EXPECT_EQ(page.Tolerance(1)->Unit(), c.abbreviation);
    }
    EXPECT_EQ(page.UnitsList()->itemText(4), "LBL_UNIT_INT_FOOT");
    // The loop above ended on code 8. A code outside 1 to 8 leaves the page there, its
    // abbreviation included.
    for (int32_t bad : {0, 9}) {
        page.SetLinearUnits(bad);
        EXPECT_EQ(page.LinearUnits(), 8);
        EXPECT_EQ(page.Tolerance(0)->Unit(), "mi.");
    }
}

TEST_F(PagesTest, ChangingTheUnitKeepsTheTolerances) {
    ctlPreferences page;
    page.SetLinearUnits(3);
    page.SetToleranceHz(0.01);
    page.SetToleranceVt(0.005);
    // Item 4 is unit code 5. The tolerances are not converted: 0.01 stays 0.01 and only the unit
    // shown beside it changes.
    page.UnitsList()->setCurrentIndex(4);  // the user picks the foot
    EXPECT_EQ(page.LinearUnits(), 5);
    EXPECT_EQ(page.Tolerance(0)->Unit(), "fi.");
    EXPECT_EQ(page.Tolerance(0)->Text(), "0.010");
    EXPECT_DOUBLE_EQ(page.ToleranceHz(), 0.01);
    EXPECT_DOUBLE_EQ(page.ToleranceVt(), 0.005);
    // Renewing the texts of the page must not lose the unit the user chose.
    page.UpdateText();
    EXPECT_EQ(page.LinearUnits(), 5);

    // The frame starts hidden. isHidden is asked because the page itself is never shown, and
    // isVisible would be false in any case.
    EXPECT_TRUE(page.UnitsFrame()->isHidden());
    // The first argument shows the frame and the second decides whether the list in it can be
    // changed.
    page.ShowUnits(true, false);
    EXPECT_FALSE(page.UnitsFrame()->isHidden());
    EXPECT_FALSE(page.UnitsList()->isEnabled());
    page.ShowUnits(true, true);
    EXPECT_TRUE(page.UnitsList()->isEnabled());
}

TEST_F(PagesTest, UnitWhileNoneIsChosenIsTheMetre) {
    ctlPreferences page;
    EXPECT_EQ(page.LinearUnits(), 3);
    EXPECT_EQ(page.GetLinearUnitsSelected(), "m.");
}
