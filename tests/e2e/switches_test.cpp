// The three switches of the control bar, each clicked off and on again:
// orbit lines, motion, and the red/cyan stereo picture. Each switch's face
// shows its state (green on, dark red off). The stereo switch changes the
// colours only: a stopped scene stays where it stood.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace e2e {
namespace {

bool RedOnly(Rgb p) { return p.r > 60 && p.g < 20 && p.b < 20; }
bool CyanOnly(Rgb p) { return p.r < 20 && p.g > 60 && p.b > 60; }
// Green and blue alike: both come from the one grey picture of the cyan eye.
bool GreenIsBlue(Rgb p) { return std::abs(p.g - p.b) <= 6; }

// Clicks the switch and waits until the bar shows the state.
Image Toggle(Session& s, const char* button, const UiState& state, const std::string& shot) {
    EXPECT_TRUE(s.Click(button));
    EXPECT_TRUE(s.MoveAway());
    const Image img = s.ShotWhen(shot, [&state](const Image& i) {
        return InterfaceDiffers(i, state, Ui::Of("ControlBar")) < 0.01;
    });
    EXPECT_LT(InterfaceDiffers(img, state, Ui::Of("ControlBar")), 0.01) << shot;
    return img;
}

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
    Image Toggle(const char* button, const UiState& state, const std::string& shot) {
        return e2e::Toggle(*s_, button, state, shot);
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

// Stereo on and off again with the motion stopped: the picture after is the
// picture before, in planet views tilted so that the orbits and Saturn's
// ring open, and in the sun view zoomed out so that the planets and their
// labels are in sight. Only the sun
// and its halo are left out of the comparison: its surface and its halo go
// on moving while the motion is stopped.
struct StereoView {
    const char* name;
    int body;
    int zoomOut;  // pixels of right drag down: a hundredth of scale each
    int tiltUp;   // pixels of left drag up: a third of a degree each
    int sunBox;   // half the side of the square left out around the middle; 0 none
};

const StereoView kStereoViews[] = {
    {"saturn", kSaturn, 0, 45, 0},
    {"jupiter", kJupiter, 0, 30, 0},
    {"sun", kSun, 50, 90, 80},
};

// Pixels in which any channel differs by more than tol, outside leftOut.
long Changed(const Image& a, const Image& b, const Box& leftOut, int tol = 0) {
    if (a.width != b.width || a.height != b.height) return -1;
    long n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (leftOut.Contains(x, y)) continue;
            const Rgb p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > tol || std::abs(p.g - q.g) > tol || std::abs(p.b - q.b) > tol) ++n;
        }
    return n;
}

TEST(Stereo, OnAndOffAgainKeepsTheStoppedScene) {
    ASSERT_TRUE(Ui::Load(DataCopy("stereo_keep_layout")));
    for (const StereoView& v : kStereoViews) {
        SCOPED_TRACE(v.name);
        const std::string dir = DataCopy(std::string("stereo_keep_") + v.name);
        Session s(dir);
        ASSERT_TRUE(s.Start()) << s.app().Report();
        ASSERT_TRUE(s.Click(kBodies[v.body].button));
        UiState st;
        st.body = v.body;
        st.motion = false;
        Toggle(s, "RotationBt", st, std::string(v.name) + "_0_stopped");
        // Below the body, where no panel is.
        const int x = s.MidX(), y = s.Height() - 150;
        if (v.zoomOut > 0) {
            ASSERT_TRUE(s.Drag(astrotest::kRight, x, y, x, y + v.zoomOut, 5));
        }
        if (v.tiltUp > 0) {
            ASSERT_TRUE(s.Drag(astrotest::kLeft, x, y, x, y - v.tiltUp));
        }
        ASSERT_TRUE(s.MoveAway());
        const Box leftOut = v.sunBox > 0 ? Around(s.MidX(), s.MidY(), v.sunBox) : Box{};
        // Stopped: two pictures some frames apart are one, labels included.
        const Image first = s.Shot();
        s.Frames(20);
        const Image before = s.Shot(std::string(v.name) + "_1_before");
        ASSERT_EQ(Changed(first, before, leftOut), 0) << "the scene is not at rest";

        st.stereo = true;
        const Image stereo = Toggle(s, "AnaglyphBt", st, std::string(v.name) + "_2_stereo");
        EXPECT_GT(Changed(before, stereo, leftOut), 1000);
        st.stereo = false;
        Toggle(s, "AnaglyphBt", st, std::string(v.name) + "_3_colour");
        s.Frames(20);
        const Image after = s.Shot(std::string(v.name) + "_4_after");
        EXPECT_EQ(Changed(before, after, leftOut), 0);

        ASSERT_TRUE(s.app().Close());
        EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
    }
}

}  // namespace
}  // namespace e2e
