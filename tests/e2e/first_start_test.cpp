// The first start: no settings yet, so the program comes up in German with
// the Earth and its moon, the Earth's fact sheet and the whole interface.
#include <gtest/gtest.h>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace e2e {
namespace {

TEST(FirstStart, ShowsALitEarthWithItsMoonAndTheGermanInterface) {
    const std::string dir = DataCopy("first_start");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    const Image shot = s.ShotWhen("first_start", [](const Image& img) {
        return EarthShows(img) && InterfaceMatches(img, UiState{});
    });
    EXPECT_TRUE(EarthShows(shot));
    EXPECT_GT(MoonOrbitPixels(shot), 400);
    ExpectInterface(shot, UiState{}, "German, Earth");
    // And not another one: the English interface, or the sheet and name of Mars.
    UiState english;
    english.language = 1;
    EXPECT_GT(InterfaceDiffers(shot, english, Ui::Of("BodyPanel")), 0.02);
    EXPECT_GT(InterfaceDiffers(shot, english, Ui::Of("ControlBar")), 0.02);
    UiState mars;
    mars.body = kMars;
    EXPECT_GT(InterfaceDiffers(shot, mars, SheetArea()), 0.02);
    EXPECT_GT(InterfaceDiffers(shot, mars, NameBand()), 0.02);

    ASSERT_TRUE(s.app().Close());
    const astrotest::ProcessResult r = s.app().WaitForExit();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 0);
    // No settings file yet: the one line of the first start, and nothing else.
    EXPECT_EQ(r.out, "***** cannot open ./settings.txt\n");
}

}  // namespace
}  // namespace e2e
