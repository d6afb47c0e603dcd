// Turning and zooming with the mouse, watched on the Earth with its motion
// stopped: a left drag sideways turns the globe, a left drag up tilts it
// (its moon's orbit leaves the horizon), a right drag and the wheel zoom.
#include <gtest/gtest.h>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace e2e {
namespace {

TEST(View, LeftDragTurnsAndTiltsRightDragAndWheelZoom) {
    const std::string dir = DataCopy("view");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_TRUE(s.Click("RotationBt"));
    ASSERT_TRUE(s.MoveAway());
    UiState still;
    still.motion = false;
    const Image start = s.ShotWhen("view_0_start", [&still](const Image& img) {
        return InterfaceDiffers(img, still, Ui::Of("ControlBar")) < 0.01;
    });
    EXPECT_NEAR(DiscRadius(start), PlanetRadiusAt(0.7, 768), 3);
    const Box area = BodyArea(start);
    // Below the globe, where no panel is.
    const int x = s.MidX(), y = s.Height() - 150;

    // 90 pixels to the right: a turn of 30 degrees about the vertical axis.
    ASSERT_TRUE(s.Drag(astrotest::kLeft, x, y, x + 90, y));
    const Image turned = s.ShotWhen("view_1_turned", [&](const Image& img) { return Differs(start, img, area) > 0.2; });
    EXPECT_GT(Differs(start, turned, area), 0.2);
    EXPECT_NEAR(DiscRadius(turned), PlanetRadiusAt(0.7, 768), 3);
    EXPECT_GT(MoonOrbitPixels(turned), 400);  // still seen edge-on

    // 60 pixels up: a tilt of 20 degrees; the orbit line leaves the horizon.
    ASSERT_TRUE(s.Drag(astrotest::kLeft, x, y, x, y - 60));
    const Image tilted = s.ShotWhen("view_2_tilted", [](const Image& img) { return MoonOrbitPixels(img) < 50; });
    EXPECT_LT(MoonOrbitPixels(tilted), 50);
    EXPECT_GT(Differs(turned, tilted, area), 0.2);

    // Zooming: a right drag of 30 pixels up adds 0.3 to the scale of 0.7,
    // a wheel step takes off or adds 0.01.
    struct Zoom {
        const char* name;
        astrotest::MouseButton button;  // right: a drag up; wheel: steps
        int amount;
        double scale;
    };
    const Zoom zooms[] = {
        {"view_3_right_drag", astrotest::kRight, 30, 1.0},
        {"view_4_wheel_toward", astrotest::kWheelToward, 10, 0.9},
        {"view_5_wheel_away", astrotest::kWheelAway, 20, 1.1},
    };
    for (const Zoom& z : zooms) {
        SCOPED_TRACE(z.name);
        if (z.button == astrotest::kRight) {
            ASSERT_TRUE(s.Drag(astrotest::kRight, x, y, x, y - z.amount, 6));
        } else {
            ASSERT_TRUE(s.MoveTo(x, y));
            ASSERT_TRUE(s.Wheel(z.button, z.amount));
        }
        const double want = PlanetRadiusAt(z.scale, 768);
        const Image shot = s.ShotWhen(z.name, [want](const Image& img) { return std::abs(DiscRadius(img) - want) <= 3; });
        EXPECT_NEAR(DiscRadius(shot), want, 3);
    }
    ASSERT_TRUE(s.app().Close());
    EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
}

}  // namespace
}  // namespace e2e
