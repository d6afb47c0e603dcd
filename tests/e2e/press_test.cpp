// A left press acts on what lies under the pointer when the button goes
// down, however the pointer got there: moved and pressed sooner than the
// next frame, never moved since the window opened, or coming from another
// button. Each story is held against what the program shows afterwards and
// what its quit button then stores. A button left for another shows its
// plain face again at once, also when the new one comes before it in the
// interface file (the pass that looks under the pointer stops at the new one
// and never reaches the old).
#include <gtest/gtest.h>

#include <string>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"
#include "support/test_paths.h"

namespace e2e {
namespace {

struct Story {
    const char* name;
    const char* placed;  // element the pointer is put on before the window opens, or null
    const char* rest;    // element it rests on before the press ("" a spot of sky); null: not moved
    const char* press;   // element pressed; null: the scene (the body's middle)
    bool drag;           // the press goes on into a drag that tilts the view (a body with moons)
    int body;            // the body shown and stored afterwards
    bool stops;          // the press stops the motion
};

const Story kStories[] = {
    {"from one button onto another", nullptr, "MerkurButton", "SaturnButton", false, kSaturn, false},
    {"from one button back onto an earlier one", nullptr, "SaturnButton", "MerkurButton", false, kMercury, false},
    {"from Beenden back onto Bewegung", nullptr, "QuitButton", "RotationBt", false, kEarth, true},
    {"from the sky onto a button", nullptr, "", "MarsButton", false, kMars, false},
    {"no motion since the start", "NeptunButton", nullptr, "NeptunButton", false, kNeptune, false},
    {"from a button into the scene", nullptr, "VenusButton", nullptr, false, kEarth, false},
    {"from Beenden into a drag of the scene", nullptr, "QuitButton", nullptr, true, kEarth, false},
    {"onto a button and on into a drag", nullptr, "", "JupiterButton", true, kJupiter, false},
};

bool HasMoons(int body) { return body != kMercury && body != kVenus && body != kMars; }

TEST(Press, ActsOnWhatLiesUnderIt) {
    ASSERT_TRUE(Ui::Load(DataCopy("press_layout")));
    int n = 0;
    for (const Story& story : kStories) {
        SCOPED_TRACE(story.name);
        const std::string dir = DataCopy("press_" + std::to_string(++n));
        Session s(dir);
        if (story.placed != nullptr) {
            const Box b = Ui::Of(story.placed);
            ASSERT_TRUE(s.app().PlacePointer(b.CenterX(), b.CenterY()));
        }
        ASSERT_TRUE(s.Start()) << s.app().Report();
        if (story.rest != nullptr) {
            ASSERT_TRUE(*story.rest == '\0' ? s.MoveAway() : s.Hover(story.rest));
        }
        s.Frames();

        int x = s.MidX(), y = s.MidY();
        if (story.press != nullptr) {
            const Box b = Ui::Of(story.press);
            x = b.CenterX();
            y = b.CenterY();
        }
        astrotest::AppDriver& app = s.app();
        if (story.rest == nullptr) {
            ASSERT_TRUE(app.Click(astrotest::kLeft));
        } else if (!story.drag) {
            ASSERT_TRUE(app.MoveAndClick(x, y, astrotest::kLeft));
        } else {
            // 90 pixels down tilt the view by 30 degrees.
            // A program that the press ended fails the moves; that shows below.
            ASSERT_TRUE(app.MoveAndPress(x, y, astrotest::kLeft));
            for (int i = 1; i <= 10; ++i) app.MouseMove(x + 15 * i, y + 9 * i);
            app.MouseUp(astrotest::kLeft);
        }
        s.Frames();
        if (!app.Running()) {
            ADD_FAILURE() << "the press ended the program\n" << app.Report();
            continue;
        }

        const std::string shotName = "press_" + std::to_string(n);
        UiState st;
        st.body = story.body;
        st.motion = !story.stops;
        if (story.rest != nullptr && *story.rest != '\0' && story.press != nullptr) {
            // The pointer still on the button pressed, which shows it; the
            // one it came from as the interface draws it without a pointer.
            const Box left = Ui::Of(story.rest).Grown(2), pressed = Ui::Of(story.press);
            const Image shot = s.ShotWhen(shotName + "_left", [&](const Image& img) {
                return InterfaceDiffers(img, st, left) < 0.01;
            }, 3);
            EXPECT_LT(InterfaceDiffers(shot, st, left), 0.01) << story.rest << " kept the pointer's look";
            EXPECT_GT(InterfaceDiffers(shot, st, pressed), 0.02) << story.press << " shows no pointer";
        }
        if (story.drag) {
            // The moons' orbit lines leave the horizon. A drag back up from
            // the scene then untilts the view, so that the scene leaves the
            // panels black behind for the check of the interface.
            ASSERT_TRUE(s.MoveAway());
            const Image tilted = s.ShotWhen(shotName + "_tilted", [](const Image& img) {
                return MoonOrbitPixels(img) < 150;
            });
            EXPECT_LT(MoonOrbitPixels(tilted), 150);
            ASSERT_TRUE(s.Drag(astrotest::kLeft, s.MidX(), s.MidY() + 90, s.MidX(), s.MidY()));
        }
        ASSERT_TRUE(s.MoveAway());
        const Image shot = s.ShotWhen(shotName, [&st](const Image& img) { return InterfaceMatches(img, st); });
        ExpectInterface(shot, st, kBodies[story.body].german);
        if (HasMoons(story.body)) {
            EXPECT_GT(MoonOrbitPixels(shot), 400);
        }

        ASSERT_TRUE(s.Click("QuitButton"));
        const astrotest::ProcessResult r = app.WaitForExit(20);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"),
                  "LANG\tDE\nPLNT\t" + std::to_string(story.body) + "\n");
    }
}

}  // namespace
}  // namespace e2e
