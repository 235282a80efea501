#include <gtest/gtest.h>

#include <tuple>

#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CLayers.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/PageFakes.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "tests/framework/alignment/AlignmentTestEnv.h"

namespace {

TStringLines Set(std::initializer_list<std::pair<const char*, int16_t>> lines) {
    TStringLines s;
    s.Lines.resize(1);
    for (const auto& [name, state] : lines) {
        TStringLine l;
        l.sName = name;
        l.nState = state;
        s.Lines.push_back(l);
    }
    s.nCount = static_cast<int16_t>(lines.size());
    return s;
}

std::vector<std::string> Texts(const FakeExporting& page) {
    std::vector<std::string> v;
    for (const auto& e : page.entries)
        v.push_back((e.sParentKey.empty() ? "" : "  ") + e.sText + "#" + std::to_string(e.nItemData));
    return v;
}

class LayersTest : public AlignmentTest {};
class ChecksTest : public AlignmentTest {
protected:
    void SetUp() override {
        AlignmentTest::SetUp();
        ResetAppModel();
        CAligmentCheck::InitAligmentCheck();
    }
};

THzElement Line(double ch, double x, double y, double az, double len) {
    THzElement e;
    e.dStartChainage = ch;
    e.dStartX = x;
    e.dStartY = y;
    e.dStartAzimuth = az;
    e.dLength = len;
    return e;
}

}  // namespace

TEST_F(LayersTest, StringlinesWithoutLayersListWholeAndFirstPieces) {
    TStringLines s = Set({{"a", 0}, {"b", -1}, {"b2", 2}});
    FakeExporting page;
    CLayers::FillStrLnLayers(page, s);
    EXPECT_EQ(Texts(page), (std::vector<std::string>{"a#1", "b#2"}));
    // A first layer without a name is no layer.
    s.Layers.resize(1);
    EXPECT_FALSE(CLayers::HasStrLnLayers(s));
}

TEST_F(LayersTest, LayersListTheirListableStringlines) {
    TStringLines s = Set({{"piece", 2}, {"x", 0}, {"y", 0}});
    s.Layers = {TStrLnLayer{"L1", {3, 1}}, TStrLnLayer{"L2", {2}}};
    FakeExporting page;
    CLayers::FillStrLnLayers(page, s);
    EXPECT_EQ(Texts(page), (std::vector<std::string>{"L1#0", "  y#3", "L2#2", "  x#2"}));
    // An index outside the set is an error for the caller.
    s.Layers[1].Indexes = {9};
    FakeExporting page2;
    EXPECT_THROW(CLayers::FillStrLnLayers(page2, s), ErrRecord);
}

TEST_F(LayersTest, CrossSectionLayersNeedNames) {
    TCrossSections cr;
    cr.LayerDefs = {TCrLayerDef{"Taludes", {"1.000"}}, TCrLayerDef{"Cunetas", {}}};
    FakeExporting page;
    CLayers::FillCrLayers(page, cr);
    EXPECT_EQ(Texts(page), (std::vector<std::string>{"Taludes#0"}));
    EXPECT_TRUE(page.bLayersVisible);
}

TEST_F(LayersTest, SelectionIsMadeAfreshFromItsBase) {
    TStringLines s = Set({{"a", 0}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 0}, {"f", 0}, {"g", 0}});
    FakeExporting page;
    CLayers::FillStrLnLayers(page, s);
    auto tickOnly = [&](std::initializer_list<int> idx) {
        for (auto& e : page.entries) e.bTicked = std::find(idx.begin(), idx.end(), e.nItemData) != idx.end();
    };
    struct Case {
        std::initializer_list<int> ticks;
        const char* base;
        const char* want;
    } cases[] = {
        {{2, 5}, "", "$2$5$"}, {{2, 5}, "", "$2$5$"},      // saved again: the same, not appended
        {{7}, "", "$7$"},                                  // unticked stringlines are gone
        {{}, "", ""},          {{3, 5}, "$3$", "$3$$5$"},  // the base stays in front, not twice
    };
    for (const auto& c : cases) {
        tickOnly(c.ticks);
        CLayers::SaveSelectedStrLns(page, s, c.base);
        EXPECT_EQ(s.sSelection, c.want);
    }
}

TEST_F(ChecksTest, HorizontalContinuityAndTolerance) {
    // Two lines along +X; the second starts dx away from the first one's end
    // (values exact in binary, so "exactly the tolerance" is exact).
    struct Case {
        double dx;
        bool fault;
    } cases[] = {{0.0, false}, {0.5, false}, {0.5000001, true}};
    for (const auto& c : cases) {
        CAligmentCheck::InitAligmentCheck();
        CAligmentCheck::AddCheckGroup("plan.txt", ctHorizontal);
        THzElements hz(1);
        hz.push_back(Line(0, 0, 0, M_PI / 2, 100));
        hz.push_back(Line(100, 100 + c.dx, 0, M_PI / 2, 50));
        EXPECT_EQ(CAligmentCheck::CheckAligmentHz(hz, 0.5), c.fault ? 1 : 0) << c.dx;
    }
}

TEST_F(ChecksTest, ZeroLengthTransitionsAndArcWithoutCentre) {
    CAligmentCheck::AddCheckGroup("plan.txt", ctHorizontal);
    THzElements hz(1);
    THzElement sp = Line(0, 0, 0, 0, 0);
    sp.dA = 100;
    sp.dRadius = 0.001;
    hz.push_back(sp);
    hz.push_back(Line(0, 0, 0, 0, 0));  // a line of length 0 is no fault
    EXPECT_EQ(CAligmentCheck::CheckAligmentHz(hz, 0.01), 1);
    EXPECT_EQ(CAligmentCheck::CheckGroups()[0].Items[0].sDescription, "Invalid element lenght");

    // An arc so tight that its centre falls on its own start point.
    CAligmentCheck::AddCheckGroup("arc.txt", ctHorizontal);
    THzElements arc(1);
    THzElement a = Line(0, 0, 0, 0, 0.0003);
    a.dRadius = 0.0002;
    arc.push_back(a);
    arc.push_back(Line(0.0003, 0.0002, 0.0002, 0, 10));
    EXPECT_GE(CAligmentCheck::CheckAligmentHz(arc, 0.01), 1);
    EXPECT_EQ(CAligmentCheck::CheckGroups()[1].Items[0].sDescription, "E_CREATE_ARC");  // no language file: the token
}

TEST_F(ChecksTest, AnElementWithoutGeometryIsAFaultNotABox) {
    // Transitions of parameter 50 and 80 on a radius of 0.02 over 1 unit
    // (another converter's rows read as a plan): their geometry overflows.
    const int nGroup = CAligmentCheck::AddCheckGroup("tight.hoz", ctHorizontal);
    THzElements hz(1);
    for (const auto& [ch, x, y, a] : {std::tuple{1.0, 0.0, 100.0, 50.0}, {2.0, 50.0, 101.0, 80.0}}) {
        THzElement el = Line(ch, x, y, 1.55, 1);
        el.dRadius = 0.02;
        el.dA = a;
        hz.push_back(el);
    }
    hz.push_back(Line(3, 130, 101, 1.57, 0));
    EXPECT_GE(CAligmentCheck::CheckAligmentHz(hz, 0.01), 1);
    const std::string sFault = CAligmentCheck::CheckGroups()[static_cast<std::size_t>(nGroup)].Items[0].sDescription;
    EXPECT_EQ(sFault.rfind("E_ELEMENT_FAULT ", 0), 0u) << sFault;
    EXPECT_EQ(Boxes(), "");
}

// Plans whose numbers reach the largest double: an arc of that radius is all
// but straight, an end or a deviation beyond range is a fault of its element,
// a deviation in range is shown however long, and the report never raises.
TEST_F(ChecksTest, PlansNearTheLargestNumberAreCheckedAndReported) {
    const auto arc = [](double ch, double x, double y, double r, double len) {
        THzElement el = Line(ch, x, y, M_PI / 2, len);
        el.dRadius = r;
        return el;
    };
    struct Case {
        const char* sWhat;
        std::vector<THzElement> elements;
        const char* sDescription;  // of the one item; "" for none
        double dChainage;
    } cases[] = {
        {"an arc of radius 1e308", {arc(0, 0, 0, 1e308, 10), Line(10, 10, 0, M_PI / 2, 5)}, "", 0},
        {"an arc ending beyond range",
         {arc(0, 1.7e308, 0, 1e308, 1e308), Line(1e308, 0, 0, M_PI / 2, 5)},
         "E_ELEMENT_FAULT Overflow",
         0},
        {"a line ending beyond range",
         {Line(0, 1.5e308, 0, M_PI / 2, 1e308), Line(1e308, 0, 0, M_PI / 2, 5)},
         "E_ELEMENT_FAULT Overflow",
         0},
        {"a deviation beyond range",
         {Line(0, 1e308, 1e308, M_PI / 2, 10), Line(10, -1e308, -1e308, M_PI / 2, 5)},
         "E_ELEMENT_FAULT Overflow",
         0},
        {"a deviation of 1e300", {Line(0, 0, 0, M_PI / 2, 10), Line(10, 1e300, 0, M_PI / 2, 5)}, "E_TOLE_HZ", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sWhat);
        CAligmentCheck::InitAligmentCheck();
        const int nGroup = CAligmentCheck::AddCheckGroup("plan.txt", ctHorizontal);
        THzElements hz(1);
        hz.insert(hz.end(), c.elements.begin(), c.elements.end());
        const bool bFault = *c.sDescription != '\0';
        EXPECT_EQ(CAligmentCheck::CheckAligmentHz(hz, 0.01), bFault ? 1 : 0);
        const TCheckItem& item = CAligmentCheck::CheckGroups()[0].Items.back();
        std::string sReport;
        EXPECT_NO_THROW(sReport = CAligmentCheck::GetCheckReportByIndex(nGroup, "m"));
        if (!bFault) continue;
        EXPECT_EQ(item.sDescription, c.sDescription);
        EXPECT_EQ(item.dChainage, c.dChainage);
        EXPECT_TRUE(std::isfinite(item.dX) && std::isfinite(item.dY) && std::isfinite(item.dValue));
        EXPECT_NE(sReport.find(c.sDescription), std::string::npos) << sReport;
    }
    // The 1e300 deviation is shown whole.
    const std::string sLast = CAligmentCheck::GetCheckReportByIndex(0);
    EXPECT_NE(sLast.find("\t" + ST::DblToStr(-1e300, 4) + "\t"), std::string::npos) << sLast;
    EXPECT_EQ(Boxes(), "");
}

// What a refused read left is checked too, so an item may hold any value:
// each is shown.
TEST_F(ChecksTest, ReportShowsValuesBeyondRange) {
    CAligmentCheck::AddCheckGroup("plan.txt", ctHorizontal);
    CAligmentCheck::AddCheckItem(INFINITY, true, -INFINITY, NAN, NO_VALUE, INFINITY, "gap");
    std::string sReport;
    ASSERT_NO_THROW(sReport = CAligmentCheck::GetCheckReportByIndex(0));
    EXPECT_NE(sReport.find("\r\n           inf\t          -inf\t           nan\tgap"), std::string::npos) << sReport;
}

TEST_F(ChecksTest, VerticalCurveEndsAgainstNextHeight) {
    CAligmentCheck::AddCheckGroup("profile.txt", ctVertical);
    TVtElements vt(1);
    vt.push_back(TVtElement{0, 0, 100, 0.01, 0, 5000, 100});  // ends at 100 + 1 + 1 = 102
    vt.push_back(TVtElement{0, 100, 102.2, 0.03, 0, 0, 100});
    vt.push_back(TVtElement{0, 200, 0, 0, 0, 0, 0});  // grade lines are not checked
    EXPECT_EQ(CAligmentCheck::CheckAligmentVt(vt, 0.1), 1);
    EXPECT_NEAR(CAligmentCheck::CheckGroups()[0].Items[0].dZ, 0.2, 1e-9);
    EXPECT_EQ(CAligmentCheck::CheckAligmentVt(TVtElements{}, 0.1), -1);  // a list never sized: reported
    EXPECT_EQ(boxes->shown.size(), 1u);
}

TEST_F(ChecksTest, AProfileElementWithoutAHeightIsAFaultNotABox) {
    // A height of 1e308 whose curve overflows, a radius of 1e-308, a circle
    // shorter than its run (no square root); the check goes on after them.
    const int nGroup = CAligmentCheck::AddCheckGroup("huge.txt", ctVertical);
    TVtElements vt(1);
    vt.push_back(TVtElement{0, 0, 1e308, 1e306, 0, 5000, 100});
    vt.push_back(TVtElement{0, 100, 10, 0.01, 0, 1e-308, 100});
    vt.push_back(TVtElement{0, 200, 10, 0, 0, 10, -100});
    vt.push_back(TVtElement{0, 300, 100, 0.01, 0, 5000, 100});  // ends at 102
    vt.push_back(TVtElement{0, 400, 102.2, 0, 0, 0, 0});
    EXPECT_EQ(CAligmentCheck::CheckAligmentVt(vt, 0.1), 4);
    const auto& items = CAligmentCheck::CheckGroups()[static_cast<std::size_t>(nGroup)].Items;
    ASSERT_EQ(items.size(), 4u);
    const char* sWhy[] = {"Overflow", "Overflow", "Invalid procedure call or argument"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].dChainage, 100.0 * static_cast<double>(i));
        EXPECT_EQ(items[i].sDescription, std::string("E_ELEMENT_FAULT ") + sWhy[i]);
    }
    EXPECT_EQ(items[3].sDescription, "E_TOLE_VT");
    EXPECT_EQ(items[3].dChainage, 400.0);
    EXPECT_EQ(CAligmentCheck::GetCheckReportByIndex(nGroup, "m").find("E_EMPTYFILE"), std::string::npos);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(ChecksTest, StationsInsideTheProfileRange) {
    TVtElements vt(1);
    vt.push_back(TVtElement{0, 100, 0, 0, 0, 0, 50});
    vt.push_back(TVtElement{0, 150, 0, 0, 0, 0, 50});  // range 100..200
    CAligmentCheck::AddCheckGroup("tunnel.xml", ctTunnel);
    EXPECT_FALSE(CAligmentCheck::CheckAligmentTnl(vt, {100, 200}));
    EXPECT_TRUE(CAligmentCheck::CheckAligmentTnl(vt, {99.999}));
    CAligmentCheck::AddCheckGroup("cant.xml", ctSuperelevation);
    EXPECT_TRUE(CAligmentCheck::CheckAligmentSup(vt, {200.001}));
    CAligmentCheck::AddCheckGroup("cant2.xml", ctSuperelevation);
    EXPECT_FALSE(CAligmentCheck::CheckAligmentSup(TVtElements{}, {5}));
    CAligmentCheck::AddCheckGroup("tunnel2.xml", ctTunnel);
    EXPECT_TRUE(CAligmentCheck::CheckAligmentTnl(TVtElements{}, {5}));
}

TEST_F(ChecksTest, ReportIsAFixedWidthTable) {
    CAligmentCheck::AddCheckGroup("plan.txt", ctHorizontal);
    CAligmentCheck::AddCheckItem(250.5, true, 0.012, -0.0034, NO_VALUE, 0.0125, "gap");
    CAligmentCheck::AddCheckItem(300, true, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE, "centre");
    CAligmentCheck::AddCheckGroup("plan.txt", ctVertical);
    // No language file is loaded: the tokens stand for their texts.
    const std::string want =
        "          E_CH\t           E_X\t           E_Y\tE_DESCRIPTION \r\n"
        "\r\n"
        "      250.5000\t        0.0120\t       -0.0034\tgap\r\n"
        "      300.0000\t              \t              \tcentre";
    EXPECT_EQ(CAligmentCheck::GetCheckReport("plan.txt", "PAGE1@Hz"), want);
    EXPECT_EQ(CAligmentCheck::GetCheckReportByIndex(0), want);
    EXPECT_EQ(CAligmentCheck::GetCheckReport("plan.txt", "PAGE1@Vt"), AppModel().GetToken("E_EMPTYFILE"));
    EXPECT_EQ(CAligmentCheck::GetCheckReport("other.txt", "PAGE1@Hz"), "");
    EXPECT_EQ(CAligmentCheck::GetCheckReportByIndex(7), "");
}

// In the report window the lengths carry the job's unit, and a deviation
// that rounds to nothing from below is no "-0.0000".
TEST_F(ChecksTest, ReportHeadingsCarryTheUnitAndNoNegativeZero) {
    CAligmentCheck::AddCheckGroup("plan.txt", ctHorizontal);
    CAligmentCheck::AddCheckItem(10, true, -0.00001, -0.00004999, NO_VALUE, 0, "gap");
    const std::string want =
        "     E_CH (ft)	      E_X (ft)	      E_Y (ft)	E_DESCRIPTION \r\n"
        "\r\n"
        "       10.0000\t        0.0000\t        0.0000\tgap";
    EXPECT_EQ(CAligmentCheck::GetCheckReportByIndex(0, "ft"), want);
}
