// The shared numeric helpers and geometry never hand on a number that is
// not finite: huge inputs (1e308, -9e307) and tiny steps (1e-308) either give
// a plain number or raise the overflow they stand for.
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "AlignmentTestEnv.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/GM.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrRecord.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TPoint P(double x, double y) { return TPoint{.dX = x, .dY = y}; }

TVtElement Vt(double ch, double h, double g, double r, double len) {
    return TVtElement{.dChainage = ch, .dHeight = h, .dGrade = g, .dRadius = r, .dLength = len};
}

TEST(Overflow, EachHelperRaisesOverflowOnANumberThatIsNotFinite) {
    // Each case is a callable, so the loop can run it in its own try: a normal return is a
    // failure, and the ErrRecord must carry kOverflow. Only the two square root rows pass in
    // infinity; elsewhere the inputs are finite and the overflow arises in the helper. The grade
    // line needs 1e10 * 1e300 = 1e310, beyond the double limit of about 1.8e308.
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"square root of +inf", [] { Checked::Sqrt(kInf); }},
        {"square root of an overflowed product", [] { Checked::Sqrt(1e308 * 10.0); }},
        {"height on a grade line far out", [] { Alg::GetHeightOnVtElement(Vt(0, 1e308, 1e10, 0, 0), 1e300); }},
        {"height on a parabola far out", [] { Alg::GetHeightOnVtElement(Vt(0, 1.7e308, 1e307, 5000, 100), 50); }},
        {"grade over a tiny chainage step",
         [] {
             // Slot 0 is a placeholder. The grade from element 1 to 2 is 100 / 1e-308 = 1e310,
             // which no double holds.
             TVtElements vt = {TVtElement{}, Vt(0, 0, 0, 0, 0), Vt(1e-308, 100, 0, 0, 0), Vt(200, 1, 0, 0, 0)};
             CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true);
         }},
        {"grade over a huge height difference",
         [] {
             // The height difference alone, 1e308 + 9e307 = 1.9e308, passes the limit before the
             // division by 0.5.
             TVtElements vt = {TVtElement{}, Vt(0, -9e307, 0, 0, 0), Vt(0.5, 1e308, 0, 0, 0), Vt(200, 1, 0, 0, 0)};
             CAligmentsDatas::ConvertVerticalDataToOrdexData(vt, true);
         }},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.what << ": nothing raised";
        } catch (const ErrRecord& e) {
            EXPECT_EQ(e.lNumber, Err::kOverflow) << c.what << ": " << e.sDescription;
        }
    }
    EXPECT_EQ(Checked::Sqrt(1e308), std::sqrt(1e308));
}

TEST(Overflow, DistanceBetweenFarApartOrVeryNearPointsIsAPlainNumber) {
    // 1.6e308 fits in a double but its square does not, so a plain root of summed squares would
    // give infinity.
    EXPECT_DOUBLE_EQ(GM::Distance(P(-8e307, 0), P(8e307, 0)), 1.6e308);
    EXPECT_DOUBLE_EQ(GM::Distance(P(0, 0), P(1e308, 1e308)), std::sqrt(2.0) * 1e308);
    // These squares, near 1e-399, underflow to zero, and the plain form would answer 0.
    EXPECT_DOUBLE_EQ(GM::Distance(P(0, 0), P(3e-200, 4e-200)), 5e-200);
    EXPECT_EQ(GM::Distance(P(0, 0), P(1e-308, 0)), 1e-308);
    EXPECT_EQ(GM::Distance(P(2, 2), P(2, 2)), 0.0);
    // The usual case keeps its plain form: the same bits as before.
    EXPECT_EQ(GM::Distance(P(1, 2), P(4, 6)), 5.0);
    const double dy = -98.7 - 0.2;
    const double dx = 1234.5678 - 0.1;
    // EXPECT_EQ allows no rounding difference, so a scaled form that is off in the last bit fails
    // here.
    EXPECT_EQ(GM::Distance(P(0.1, 0.2), P(1234.5678, -98.7)), std::sqrt(dy * dy + dx * dx));
}

}  // namespace
