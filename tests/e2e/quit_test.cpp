// Leaving the program: "Beenden"/"Quit" stores the language and the body,
// and the next start shows them; closing the window stores nothing. And a
// full-screen start, whose interface is laid out for the screen.
#include <gtest/gtest.h>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"
#include "support/test_paths.h"

namespace e2e {
namespace {

TEST(Quit, StoresLanguageAndBodyAndTheNextStartShowsThem) {
    const std::string dir = DataCopy("quit");
    ASSERT_TRUE(Ui::Load(dir));
    {
        Session s(dir);
        ASSERT_TRUE(s.Start()) << s.app().Report();
        ASSERT_TRUE(s.Click("EnglishButton"));
        ASSERT_TRUE(s.Click("MerkurButton"));
        ASSERT_TRUE(s.MoveAway());
        UiState st;
        st.language = 1;
        st.body = kMercury;
        const Image img = s.ShotWhen("quit_1_chosen", [&](const Image& i) { return InterfaceMatches(i, st); });
        ExpectInterface(img, st, "English, Mercury");
        ASSERT_TRUE(s.Click("QuitButton"));
        const astrotest::ProcessResult r = s.app().WaitForExit(20);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitStatus, 0);
        EXPECT_EQ(r.out, "***** cannot open ./settings.txt\n");
    }
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tEN\nPLNT\t0\n");

    // The next start: English, Mercury. Mars chosen, then the window closed:
    // the file stays as it was.
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_TRUE(s.MoveAway());
    UiState st;
    st.language = 1;
    st.body = kMercury;
    const Image img = s.ShotWhen("quit_2_restart", [&](const Image& i) { return InterfaceMatches(i, st); });
    ExpectInterface(img, st, "after the restart");
    ASSERT_TRUE(s.Click("MarsButton"));
    ASSERT_TRUE(s.Click("GermanButton"));
    ASSERT_TRUE(s.app().Close());
    const astrotest::ProcessResult r = s.app().WaitForExit(20);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tEN\nPLNT\t0\n");
}

TEST(FullScreen, LaysTheInterfaceOutToTheScreen) {
    const std::string dir = DataCopy("full_screen");
    ASSERT_TRUE(Ui::Load(dir, 1280, 1024));
    Session::Options o;
    o.args = {"-fullscreen"};
    o.screenWidth = 1280;
    o.screenHeight = 1024;
    Session s(dir, o);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_EQ(s.Width(), 1280);
    ASSERT_EQ(s.Height(), 1024);
    ASSERT_TRUE(s.MoveAway());
    const Image img = s.ShotWhen("full_screen", [](const Image& i) {
        return EarthShows(i) && InterfaceMatches(i, UiState{});
    });
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 1024);
    // The bar across the bottom of the screen, the sheet at its top right.
    EXPECT_EQ(Ui::Of("ControlBar").Width(), 1280);
    EXPECT_EQ(Ui::Of("ControlBar").y1, 1024);
    EXPECT_GT(Ui::Of("Infobox").x1, 1024);
    ExpectInterface(img, UiState{}, "full screen");
    EXPECT_TRUE(EarthShows(img));
    // The quit button at the bar's right end of the screen answers.
    ASSERT_TRUE(s.Click("QuitButton"));
    EXPECT_EQ(s.app().WaitForExit(20).exitStatus, 0);
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tDE\nPLNT\t2\n");
}

}  // namespace
}  // namespace e2e
