// The program box ("Info" opens it, "OK" in it closes it) and the tooltips
// that show once the pointer has rested on a button for a while.
#include <gtest/gtest.h>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace e2e {
namespace {

TEST(ProgramBox, InfoOpensItAndOkClosesIt) {
    const std::string dir = DataCopy("program_box");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    UiState st;
    st.programBox = true;
    ASSERT_TRUE(s.Click("AppInfoButton"));
    ASSERT_TRUE(s.MoveAway());
    Image img = s.ShotWhen("box_1_open", [&](const Image& i) { return InterfaceMatches(i, st); });
    ExpectInterface(img, st, "program box open");
    // Its OK button lies inside it, where the layout put it while hidden.
    ASSERT_TRUE(Ui::Of("AppInfoBox").Contains(Ui::Of("OkButton").CenterX(), Ui::Of("OkButton").CenterY()));
    ASSERT_TRUE(s.Click("OkButton"));
    ASSERT_TRUE(s.MoveAway());
    st.programBox = false;
    img = s.ShotWhen("box_2_closed", [&](const Image& i) { return InterfaceMatches(i, st); });
    ExpectInterface(img, st, "program box closed");
    ASSERT_TRUE(s.app().Close());
    EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
}

// A tooltip is drawn in its button's row, moved left to stay inside the
// window; it shows only after the pointer has rested on the button for a
// while (the resource file's delay, in frames).
TEST(Tooltips, ShowAfterThePointerRestsOnAButtonAndGoWithIt) {
    const std::string dir = DataCopy("tooltips");
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    // One at the left edge, one pushed left from the right edge.
    for (const char* button : {"SonneButton", "QuitButton"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(s.MoveAway());
        const Image before = s.Shot();
        const Box face = Ui::Of(button);
        // The row beside the button, where its tooltip reaches.
        const Box row = face.x0 < s.Width() / 2 ? Box{face.x1 + 2, face.y0 - 2, face.x1 + 160, face.y1 + 4}
                                                : Box{face.x0 - 160, face.y0 - 2, face.x0 - 2, face.y1 + 4};
        ASSERT_TRUE(s.Hover(button));
        const Image early = s.Shot(std::string("tip_") + button + "_1_early");
        EXPECT_GT(Differs(before, early, face), 0.02);  // the face shows the pointer at once
        EXPECT_LT(Differs(before, early, row), 0.01);    // its tooltip not yet
        const Image shown = s.ShotWhen(std::string("tip_") + button + "_2_shown",
                                       [&](const Image& i) { return Differs(before, i, row) > 0.1; });
        EXPECT_GT(Differs(before, shown, row), 0.1);
        ASSERT_TRUE(s.MoveAway());
        const Image gone = s.ShotWhen(std::string("tip_") + button + "_3_gone",
                                      [&](const Image& i) { return Differs(before, i, row) < 0.01; });
        EXPECT_LT(Differs(before, gone, row), 0.01);
    }
    ASSERT_TRUE(s.app().Close());
    EXPECT_EQ(s.app().WaitForExit().exitStatus, 0);
}

}  // namespace
}  // namespace e2e
