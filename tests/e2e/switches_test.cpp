// The three switches of the control bar, each clicked off and on again:
// orbit lines, motion, and the red/cyan stereo picture. Each switch's face
// shows its state (green on, dark red off).
#include <gtest/gtest.h>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace e2e {
namespace {

bool RedOnly(Rgb p) { return p.r > 60 && p.g < 20 && p.b < 20; }
bool CyanOnly(Rgb p) { return p.r < 20 && p.g > 60 && p.b > 60; }
// Green and blue alike: both come from the one grey picture of the cyan eye.
bool GreenIsBlue(Rgb p) { return std::abs(p.g - p.b) <= 6; }

class Switches : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = DataCopy(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(Ui::Load(dir_));
        s_.reset(new Session(dir_));
        ASSERT_TRUE(s_->Start()) << s_->app().Report();
    }
    void TearDown() override {
        if (!s_ || !s_->app().Running()) return;
        EXPECT_TRUE(s_->app().Close());
        EXPECT_EQ(s_->app().WaitForExit().exitStatus, 0);
    }
    // Clicks the switch and waits until the bar shows the state.
    Image Toggle(const char* button, const UiState& state, const std::string& shot) {
        EXPECT_TRUE(s_->Click(button));
        EXPECT_TRUE(s_->MoveAway());
        const Image img = s_->ShotWhen(shot, [&state](const Image& i) {
            return InterfaceDiffers(i, state, Ui::Of("ControlBar")) < 0.01;
        });
        EXPECT_LT(InterfaceDiffers(img, state, Ui::Of("ControlBar")), 0.01) << shot;
        return img;
    }
    std::string dir_;
    std::unique_ptr<Session> s_;
};

TEST_F(Switches, OrbitsHidesAndShowsTheOrbitLines) {
    EXPECT_GT(MoonOrbitPixels(s_->Shot("orbits_0_on")), 400);
    UiState st;
    st.orbits = false;
    Image img = Toggle("OrbitBt", st, "orbits_1_off");
    EXPECT_EQ(MoonOrbitPixels(img), 0);
    EXPECT_TRUE(EarthShows(img));
    st.orbits = true;
    img = Toggle("OrbitBt", st, "orbits_2_on");
    EXPECT_GT(MoonOrbitPixels(img), 400);
}

TEST_F(Switches, MotionStopsTheTurnAndTheOrbitsAndStartsThemAgain) {
    UiState st;
    st.motion = false;
    const Image stopped = Toggle("RotationBt", st, "motion_1_off");
    s_->Frames(30);
    const Image later = s_->Shot("motion_2_off_later");
    const Box area = BodyArea(stopped);
    EXPECT_EQ(Differs(stopped, later, area, 0), 0.0);

    st.motion = true;
    const Image moving = Toggle("RotationBt", st, "motion_3_on");
    const Image turned = s_->ShotWhen("motion_4_on_later",
                                      [&](const Image& img) { return Differs(moving, img, area) > 0.05; });
    EXPECT_GT(Differs(moving, turned, area), 0.05);
}

TEST_F(Switches, StereoDrawsRedAndCyanPicturesAndBackInColour) {
    const Box disc = Around(s_->MidX(), s_->MidY(), 175);
    UiState st;
    st.stereo = true;
    Image img = Toggle("AnaglyphBt", st, "stereo_1_on");
    const long n = static_cast<long>(disc.Width()) * disc.Height();
    // The two eyes' pictures lie a few pixels apart: at the globe's edges
    // only the red one or only the cyan one shows.
    EXPECT_GT(Count(img, disc, RedOnly), 300);
    EXPECT_GT(Count(img, disc, CyanOnly), 300);
    EXPECT_GT(Count(img, BodyArea(img), GreenIsBlue), 0.95 * BodyArea(img).Width() * BodyArea(img).Height());
    EXPECT_FALSE(EarthShows(img));
    EXPECT_GT(Lit(img, disc, 4), n / 2);

    st.stereo = false;
    img = Toggle("AnaglyphBt", st, "stereo_2_off");
    EXPECT_TRUE(EarthShows(img));
    EXPECT_LT(Count(img, disc, RedOnly), 30);
    EXPECT_LT(Count(img, BodyArea(img), GreenIsBlue), 0.5 * BodyArea(img).Width() * BodyArea(img).Height());
}

}  // namespace
}  // namespace e2e
