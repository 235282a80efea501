#include "PagesTestSupport.h"
#include "framework/pages/ctlRails.h"

namespace {
using K = TRailsPrimitive::Kind;
const QColor black(0, 0, 0), red(255, 0, 0), white(255, 255, 255), rail(96, 111, 111), sleeperOn(100, 45, 45);

TRailsPrimitive R(double x1, double y1, double x2, double y2, QColor fill) {
    return {K::Rect, x1, y1, x2, y2, black, fill};
}
TRailsPrimitive L(double x, double y1, double y2, QColor c) { return {K::Line, x, y1, x, y2, c, QColor()}; }
}  // namespace

// The files page's drawing, 4455 x 615 twips with two tracks, primitive by primitive.
TEST(RailsTest, WorkedExampleOfTheFilesPage) {
    const std::vector<TRailsPrimitive> expected = {
        R(10, 135, 1124, 226, white),       R(10, 408, 1124, 499, white),  // track 1 sleepers, step 273
        R(139, 10, 199, 600, rail),         L(567, 10, 615, black),
        R(935, 10, 995, 600, rail),         L(2227.5, 0, 615, red),              // between the tracks: bit 8
        R(3331, 135, 4445, 226, sleeperOn), R(3331, 408, 4445, 499, sleeperOn),  // track 2 highlighted
        R(3460, 10, 3520, 600, rail),       L(3888, 10, 615, black),
        R(4256, 10, 4316, 600, rail),
    };
    EXPECT_EQ(ctlRails::Compute(4455, 615, 2, 2, 8), expected);
}

// Which element turns red, by the bits and the number of tracks.
TEST(RailsTest, MarkedElements) {
    struct {
        int tracks, railsOn;
        std::vector<double> redAt;  // x of the left edge (rails) or of the line
    } cases[] = {
        {2, 3, {139}},  // left rail wins over the centre line
        {2, 2, {567}},     {2, 4, {935}},     {2, 0x70, {3460}},
        {2, 0x60, {3888}}, {2, 0x40, {4256}}, {1, 8, {}},  // no line between tracks with one track
        {1, 6, {2227.5}},                                  // one track: the centre line of track 1 only
        {0, 0x7f, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.railsOn);
        std::vector<double> red;
        for (const TRailsPrimitive& p : ctlRails::Compute(4455, 615, c.tracks, 0, c.railsOn))
            if ((p.eKind == K::Rect ? p.fill : p.outline) == QColor(255, 0, 0)) red.push_back(p.x1);
        EXPECT_EQ(red, c.redAt);
    }
}

TEST(RailsTest, SleepersByHeightOfTheSurface) {
    struct {
        double h;
        int sleepers;  // of both tracks together
    } cases[] = {{615, 4}, {1095, 4}, {2000, 4}, {260, 2}, {250, 0}, {100, 0}, {0, 0}};
    for (const auto& c : cases) {
        int rects = 0;
        for (const auto& p : ctlRails::Compute(4455, c.h, 2, 1, 0)) rects += p.eKind == K::Rect;
        EXPECT_EQ(rects - 4, c.sleepers) << c.h;  // four rails always
    }
}

TEST(RailsTest, NumberOfTracksAloneDoesNotRedraw) {
    TestApp();
    ctlRails w;
    w.resize(297, 41);
    const auto before = w.Primitives();
    ASSERT_FALSE(before.empty());
    w.SetNumberOfTrack(0);
    EXPECT_EQ(w.Primitives(), before);
    w.SetRailsOn(0);
    EXPECT_TRUE(w.Primitives().empty());
    w.SetNumberOfTrack(1);
    w.SetTracksOn(1);
    EXPECT_FALSE(w.Primitives().empty());
}
