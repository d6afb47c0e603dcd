// The program in the smallest window its interface is laid out for: the
// user shrinks the window to 800 x 600, the interface follows, and a click
// on a bar button reaches that button wherever on its face it lands.
#include <gtest/gtest.h>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace e2e {
namespace {

TEST(SmallWindow, BarButtonsTakeTheirOwnClicksAt800x600) {
    const std::string dir = DataCopy("small_window");
    ASSERT_TRUE(Ui::Load(dir, 800, 600));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_TRUE(s.Resize(800, 600)) << s.app().Report();
    ASSERT_TRUE(s.MoveAway());
    UiState st;
    Image img = s.ShotWhen("small_0_start", [&](const Image& i) { return InterfaceMatches(i, st); });
    ExpectInterface(img, st, "the start at 800 x 600");

    // English, then German clicked close to the ends of its face, the left
    // one next to the stereo switch: each click switches the language and
    // nothing else.
    const Box german = Ui::Of("GermanButton"), english = Ui::Of("EnglishButton");
    const struct {
        Box face;
        int x;
        int language;
        const char* shot;
    } kClicks[] = {
        {english, english.x1 - 4, 1, "small_1_english"},
        {german, german.x0 + 4, 0, "small_2_german_left_end"},
        {english, english.x0 + 4, 1, "small_3_english_left_end"},
        {german, german.x1 - 4, 0, "small_4_german_right_end"},
    };
    for (const auto& c : kClicks) {
        SCOPED_TRACE(c.shot);
        ASSERT_TRUE(s.ClickAt(c.x, c.face.CenterY()));
        ASSERT_TRUE(s.MoveAway());
        st.language = c.language;
        img = s.ShotWhen(c.shot, [&](const Image& i) { return InterfaceMatches(i, st); });
        ExpectInterface(img, st, c.shot);
    }
    ASSERT_TRUE(s.app().Close());
    EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
}

}  // namespace
}  // namespace e2e
