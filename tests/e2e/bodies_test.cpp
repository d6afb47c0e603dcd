// Choosing bodies with the buttons of the bodies panel: each one changes
// the body in the middle, its name above it and the fact sheet beside it;
// the sun shows its halo and the eight planets on their orbits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace e2e {
namespace {

TEST(BodyButtons, EachShowsItsBodyWithItsNameAndFactSheet) {
    const std::string dir = DataCopy("body_buttons");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_TRUE(s.MoveAway());
    Image prev = s.ShotWhen("0_start", [](const Image& img) { return EarthShows(img); });

    const int order[] = {kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kSun, kEarth};
    int step = 1;
    for (int b : order) {
        const Body& body = kBodies[b];
        SCOPED_TRACE(body.button);
        ASSERT_TRUE(s.Click(body.button));
        ASSERT_TRUE(s.MoveAway());
        UiState st;
        st.body = b;
        const std::string name = std::to_string(step++) + "_" + body.german;
        const Image shot = s.ShotWhen(name, [&st](const Image& img) { return InterfaceMatches(img, st); });
        ExpectInterface(shot, st, body.german);
        // Name, sheet and body all changed.
        EXPECT_GT(Differs(prev, shot, NameBand()), 0.01);
        EXPECT_GT(Differs(prev, shot, SheetArea()), 0.02);
        const Box area = BodyArea(shot);
        EXPECT_GT(Differs(prev, shot, area), 0.3);
        EXPECT_GT(Lit(shot, area), 0.95 * area.Width() * area.Height());
        // The planets without moons show no orbit line beside them.
        const bool moonless = b == kMercury || b == kVenus || b == kMars;
        if (moonless) {
            EXPECT_EQ(MoonOrbitPixels(shot), 0);
        } else {
            EXPECT_GT(MoonOrbitPixels(shot), 400);
        }
        if (b == kEarth) {
            EXPECT_TRUE(EarthShows(shot));
        }
        if (b == kSun) {
            // The sun's own colour, orange, in the middle; its halo glows
            // around it, and fades out further away.
            const Means sun = MeanColor(shot, area);
            EXPECT_GT(sun.r, 150);
            EXPECT_GT(sun.r, sun.g + 20);
            EXPECT_GT(sun.g, sun.b + 20);
            const Means halo = MeanColor(shot, Around(s.MidX(), s.MidY() + 185, 5));
            EXPECT_GT(halo.r, 60);
            EXPECT_GT(halo.r, halo.b + 30);
            const Means beyond = MeanColor(shot, Around(s.MidX(), s.MidY() + 240, 5));
            EXPECT_LT(beyond.r, halo.r / 3);
        }
        prev = shot;
    }
    ASSERT_TRUE(s.app().Close());
    EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
}

TEST(SunView, FromAboveShowsTheEightPlanetsOnTheirOrbits) {
    const std::string dir = DataCopy("sun_view");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_TRUE(s.Click("SonneButton"));
    // Tilted by 60 degrees (three pixels of drag a degree), so that the
    // orbits show as rings that keep clear of the top and bottom bars.
    const int x = s.MidX(), y = s.Height() - 150;
    ASSERT_TRUE(s.Drag(astrotest::kLeft, x, y, x, y - 180, 12));
    // The orbit lines in their colours, and the planets' names beside the
    // planets in the same colours, brightened: the inner planets at a scale
    // of 0.05, the outer ones at the smallest, 0.01. Each scale is looked at
    // from two sides, turned by 180 degrees: a name that a panel covers on
    // one side shows on the other.
    struct View {
        const char* name;
        int dragDown;  // pixels of a right drag, one hundredth of scale each
        int first, last;
    };
    const View views[] = {{"sun_inner_planets", 65, kMercury, kMars}, {"sun_outer_planets", 10, kJupiter, kNeptune}};
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        ASSERT_TRUE(s.Drag(astrotest::kRight, x + 100, 300, x + 100, 300 + v.dragDown, 10));
        long labels[9] = {0};
        for (int side = 0; side < 2; ++side) {
            if (side == 1) {
                ASSERT_TRUE(s.Drag(astrotest::kLeft, x - 270, y, x + 270, y, 18));
            }
            ASSERT_TRUE(s.MoveAway());
            auto orbitsShow = [&v](const Image& img) {
                for (int k = v.first; k <= v.last; ++k)
                    if (OfColorInScene(img, OrbitColor(k)) < 40) return false;
                return true;
            };
            const Image shot = s.ShotWhen(std::string(v.name) + "_" + std::to_string(side), orbitsShow);
            for (int k = v.first; k <= v.last; ++k) {
                SCOPED_TRACE(kBodies[k].german);
                EXPECT_GE(OfColorInScene(shot, OrbitColor(k)), 40);
                labels[k] = std::max(labels[k], OfColorInScene(shot, LabelColor(k)));
            }
        }
        for (int k = v.first; k <= v.last; ++k) EXPECT_GE(labels[k], 20) << kBodies[k].german;
    }
    ASSERT_TRUE(s.app().Close());
    EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
}

}  // namespace
}  // namespace e2e
