// The keys: space hides and shows the interface with the moon labels, "d"
// and "e" switch the language, "r" reads the interface file again.
#include <gtest/gtest.h>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace e2e {
namespace {

// Pixels of the four Jupiter moons' labels, beside the planet (whose
// clouds hold the first label's light grey).
long JupiterLabels(const Image& img) {
    const Box planet = Around(img.width / 2, img.height / 2, 170);
    long n = 0;
    for (int k = 0; k < 4; ++k) n += OfColorInScene(img, LabelColor(k), 6, planet);
    return n;
}

long InterfacePixels(const Image& img) {
    return Lit(img, Ui::Of("BodyPanel").Grown(2)) + Lit(img, Ui::Of("ControlBar").Grown(2)) + Lit(img, SheetArea()) +
           Lit(img, NameBand());
}

TEST(Keys, SpaceHidesTheInterfaceAndTheMoonLabelsAndBringsThemBack) {
    const std::string dir = DataCopy("key_space");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_TRUE(s.Click("JupiterButton"));
    ASSERT_TRUE(s.MoveAway());
    UiState jupiter;
    jupiter.body = kJupiter;
    const Image shown = s.ShotWhen("space_0_shown", [&](const Image& img) {
        return JupiterLabels(img) > 40 && InterfaceDiffers(img, jupiter, SheetArea()) < 0.01;
    });
    EXPECT_GT(JupiterLabels(shown), 40);
    EXPECT_GT(InterfacePixels(shown), 50000);

    ASSERT_TRUE(s.Key("space"));
    const Image hidden = s.ShotWhen("space_1_hidden", [](const Image& img) { return InterfacePixels(img) == 0; });
    EXPECT_EQ(InterfacePixels(hidden), 0);
    EXPECT_EQ(JupiterLabels(hidden), 0);
    // The scene goes on: Jupiter and its moons' orbit lines.
    const Box area = BodyArea(hidden);
    EXPECT_GT(Lit(hidden, area), 0.95 * area.Width() * area.Height());
    EXPECT_GT(MoonOrbitPixels(hidden), 400);

    ASSERT_TRUE(s.Key("space"));
    const Image back = s.ShotWhen("space_2_back", [&](const Image& img) {
        return JupiterLabels(img) > 40 && InterfaceMatches(img, jupiter);
    });
    EXPECT_GT(JupiterLabels(back), 40);
    ExpectInterface(back, jupiter, "Jupiter again");
    ASSERT_TRUE(s.app().Close());
    EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
}

TEST(Keys, EAndDSwitchTheLanguageTheNameStaysUntilTheNextChoice) {
    const std::string dir = DataCopy("key_language");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_TRUE(s.MoveAway());
    // "e": every text in English, but the body's name stays as it was
    // written, in German; the next body is named in English.
    UiState st;
    st.language = 1;
    st.name = "Erde";
    ASSERT_TRUE(s.Key("e"));
    Image img = s.ShotWhen("language_1_e", [&](const Image& i) { return InterfaceMatches(i, st); });
    ExpectInterface(img, st, "English after e");
    ASSERT_TRUE(s.Click("NeptunButton"));
    ASSERT_TRUE(s.MoveAway());
    st = UiState{};
    st.language = 1;
    st.body = kNeptune;
    img = s.ShotWhen("language_2_neptune", [&](const Image& i) { return InterfaceMatches(i, st); });
    ExpectInterface(img, st, "Neptune in English");
    // "d": German again, the name still "Neptune".
    st.language = 0;
    st.name = "Neptune";
    ASSERT_TRUE(s.Key("d"));
    img = s.ShotWhen("language_3_d", [&](const Image& i) { return InterfaceMatches(i, st); });
    ExpectInterface(img, st, "German after d");
    ASSERT_TRUE(s.app().Close());
    EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
}

TEST(Keys, RReadsTheInterfaceAgainAndItShowsWhatIsInForce) {
    const std::string dir = DataCopy("key_reload");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    // Mars, with the motion stopped: the new interface must show both.
    ASSERT_TRUE(s.Click("MarsButton"));
    ASSERT_TRUE(s.Click("RotationBt"));
    ASSERT_TRUE(s.MoveAway());
    UiState mars;
    mars.body = kMars;
    mars.motion = false;
    const Image before = s.ShotWhen("reload_0_before", [&](const Image& i) { return InterfaceMatches(i, mars); });
    ExpectInterface(before, mars, "Mars, motion stopped");
    ASSERT_TRUE(s.Key("r"));
    s.Frames();
    const Image after = s.ShotWhen("reload_1_after", [&](const Image& i) { return InterfaceMatches(i, mars); });
    EXPECT_TRUE(s.app().Running());
    ExpectInterface(after, mars, "after the reload");
    // The file's interface answers, and one click starts the motion again.
    ASSERT_TRUE(s.Click("RotationBt"));
    ASSERT_TRUE(s.MoveAway());
    mars.motion = true;
    const Image moving = s.ShotWhen("reload_2_motion", [&](const Image& i) { return InterfaceMatches(i, mars); });
    ExpectInterface(moving, mars, "motion on again");
    const Image later = s.ShotWhen("reload_3_later", [&](const Image& i) {
        return Differs(moving, i, BodyArea(i)) > 0.02;
    });
    EXPECT_GT(Differs(moving, later, BodyArea(later)), 0.02);
    ASSERT_TRUE(s.app().Close());
    const astrotest::ProcessResult r = s.app().WaitForExit();
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out, "***** cannot open ./settings.txt\n");
}

}  // namespace
}  // namespace e2e
