#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "PagesTestSupport.h"
#include "framework/pages/ctlProgress.h"

TEST(ProgressTest, ScaleOfTheBar) {
    TestApp();
    struct {
        double dMin, dMax;
        bool bRanges;  // SetRanges called at all
        double value;
        float bar;  // where the bar stands afterwards
    } cases[] = {
        {1000, 3000, true, 1000, 0.0f},
        {1000, 3000, true, 2000, 16383.5f},
        {1000, 3000, true, 3000, 32767.0f},
        {0, 0, true, 5, 5.0f},
        {0, 0, false, 7, 7.0f},          // before any range: the value itself
        {1000, 3000, true, 3500, 0.0f},  // refused: the bar keeps its place
        {1000, 3000, true, 999, 0.0f},
        {3000, 1000, true, 3500, 0.0f},  // reversed range: beyond its start is refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ctlProgress p;
        if (c.bRanges) p.SetRanges(c.dMin, c.dMax);
        p.SetValue(c.value);
        EXPECT_FLOAT_EQ(p.BarValue(), c.bar);
        EXPECT_EQ(p.Bar()->value(), static_cast<int>(c.bar));
        EXPECT_EQ(p.Bar()->maximum(), 32767);
    }
    // A refused value after a good one keeps the good one.
    ctlProgress p;
    p.SetRanges(0, 10);
    p.SetValue(5);
    p.SetValue(11);
    EXPECT_FLOAT_EQ(p.BarValue(), 16383.5f);
}

TEST(ProgressTest, CancelStaysPressedUntilReset) {
    TestApp();
    ctlProgress p;
    p.SetShowCancel(true);
    EXPECT_FALSE(p.CancelPressed());
    p.CancelButton()->click();
    EXPECT_TRUE(p.CancelPressed());
    p.SetShowCancel(false);
    static_cast<IctlProgress&>(p).Info("still running");
    EXPECT_TRUE(p.CancelPressed());
    p.SetRanges(0, 100);
    p.SetTittle("Generating Vt. Alignment");
    EXPECT_EQ(p.Tittle(), "    Generating Vt. Alignment    ");
    EXPECT_EQ(p.Info(), "still running");
    p.Reset();
    EXPECT_FALSE(p.CancelPressed());
    EXPECT_TRUE(p.CancelButton()->isHidden());
    EXPECT_TRUE(p.Bar()->isHidden());
    EXPECT_EQ(p.Tittle(), "");
    EXPECT_EQ(p.Info(), "");
    // Reset keeps the scale: 50 of 0..100 is still half way.
    p.SetValue(50);
    EXPECT_FLOAT_EQ(p.BarValue(), 16383.5f);
}

namespace {
class PaintCount : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};
}  // namespace

// A step that reports every item (text and bar) repaints at most once per
// 50 ms pump, not once per item; the last text and value still show.
TEST(ProgressTest, ItemReportsRepaintOnlyWhenAPumpIsDue) {
    TestApp();
    ctlProgress p;
    p.resize(500, 200);
    p.show();
    p.SetTittle("Exporting");
    p.SetRanges(0, 20000);
    PaintCount paints;
    p.Bar()->installEventFilter(&paints);
    p.findChild<QLabel*>("lblInfo")->installEventFilter(&paints);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i <= 20000; ++i) {
        static_cast<IctlProgress&>(p).Info(std::to_string(i) + ".000");
        p.SetValue(i);
    }
    const qint64 ms = clock.elapsed();
    EXPECT_LE(paints.n, 2 * (ms / 50 + 2)) << ms << " ms";
    EXPECT_EQ(p.Info(), "20000.000");
    EXPECT_EQ(p.Bar()->value(), 32767);
    // The next phase shows at once, the bar included.
    p.SetTittle("Next");
    EXPECT_TRUE(p.Bar()->updatesEnabled());
}
