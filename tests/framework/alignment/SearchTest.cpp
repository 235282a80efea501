/*
 * Checks how a chainage is matched to a horizontal or vertical element, and how an element's
 * radius and dA decide its type. Both searches share one table of starts, so they must follow the
 * same rules.
 */
#include <cmath>
#include <limits>

#include "AlignmentTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/core/ErrRecord.h"

namespace {

TEST(ElementSearch, IndexHoldingAChainage) {
    THzElements hz(5);
    TVtElements vt(5);
    // Elements 2 and 3 share a start: exactly 100 gives the first of them, anything just above
    // gives the second. Chainages before the first start or past the last one are held to the end
    // elements.
    const double starts[] = {0, 100, 100, 200};
    for (int i = 1; i <= 4; ++i) {
        hz[static_cast<size_t>(i)].dStartChainage = starts[i - 1];
        vt[static_cast<size_t>(i)].dChainage = starts[i - 1];
    }
    const struct {
        double ch;
        int32_t i;
    } cases[] = {{100, 2}, {150, 3}, {-5, 1}, {500, 4}, {0, 1}, {99.999, 1}, {200, 4}, {100.0001, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(Alg::FindHzElementIndex(c.ch, hz), c.i) << c.ch;
        EXPECT_EQ(Alg::FindVtElementIndex(c.ch, vt), c.i) << c.ch;
    }
    // A lone placeholder slot gives 0, while a list without even that raises an error.
    EXPECT_EQ(Alg::FindHzElementIndex(50, THzElements(1)), 0);
    EXPECT_THROW(Alg::FindHzElementIndex(50, THzElements()), ErrRecord);
    EXPECT_THROW(Alg::FindHzElementIndex(std::numeric_limits<double>::quiet_NaN(), hz), ErrRecord);
}

TEST(ElementSearch, ElementType) {
    auto el = [](double r, double a) {
        THzElement e;
        e.dRadius = r;
        e.dA = a;
        return e;
    };
    EXPECT_EQ(Alg::GetHzElementType(el(0, 50)), htLine);
    EXPECT_EQ(Alg::GetHzElementType(el(0.001, 0)), htArc);
    EXPECT_EQ(Alg::GetHzElementType(el(-300, 120)), htClothoid);
    EXPECT_EQ(Alg::GetHzElementType(el(-300, -80)), htCubicParabola);
    EXPECT_EQ(Alg::GetHzElementType(el(100, std::nan(""))), htUndefined);
}

}  // namespace
