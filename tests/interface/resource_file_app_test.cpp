// The interface file in the running program, read back from screenshots:
// the switch faces tell on from off, and the program box opens opaque over
// the fact sheet and closes through its OK button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "viewer/data_folder.h"
#include "support/app_driver.h"

namespace {

using astrotest::AppDriver;
using astrotest::Image;
using astrotest::Rgb;

// Places in the 1024 x 768 window, from the file's layout.
struct Point {
    int x, y;
};
const Point kMotionFace = {14, 737};     // "RotationBt", away from its text
const Point kStereoFace = {254, 737};    // "AnaglyphBt"
const Point kMotionButton = {65, 747};
const Point kInfoButton = {838, 747};    // "AppInfoButton"
const Point kOkButton = {864, 366};
const Point kProgramBox = {1000, 300};   // inside the program box, below the fact sheet
const Point kEmptySpace = {600, 650};    // no element: the pointer rests here

bool Green(Rgb c) { return c.g > c.r + 40 && c.g > c.b; }
bool Red(Rgb c) { return c.r > c.g + 10 && c.r > c.b + 10; }

class ProgramScreen : public testing::Test {
protected:
    void SetUp() override {
        dir_ = astrotest::DataFolder("resource_file_app");
        app_ = std::make_unique<AppDriver>(dir_);
        ASSERT_TRUE(app_->Start({})) << app_->Report();
        ASSERT_TRUE(app_->WaitForWindow()) << app_->Report();
        Rest();
    }
    void TearDown() override {
        if (app_ && app_->Running()) {
            app_->Close();
            app_->WaitForExit();
        }
    }
    // The click acts on what the last frame found under the pointer, so the
    // pointer rests before it presses, and the frames after it run.
    void ClickAt(Point p) {
        ASSERT_TRUE(app_->MouseMove(p.x, p.y));
        astrotest::SleepMs(500);
        ASSERT_TRUE(app_->Click(astrotest::kLeft));
        Rest();
    }
    void Rest() {
        app_->MouseMove(kEmptySpace.x, kEmptySpace.y);
        astrotest::SleepMs(500);
    }
    // The screen once it shows what `ready` looks for (a slow build, or a
    // busy machine, takes a while to load the file set and draw); the last
    // screen when it never does, for the checks to report.
    Image Shot(const std::string& name, const std::function<bool(const Image&)>& ready) {
        Image image;
        for (int tries = 0; tries < 60; ++tries) {
            EXPECT_TRUE(app_->Screenshot(dir_ + "/" + name + ".png", &image)) << app_->Report();
            if (image.Empty() || ready(image)) break;
            astrotest::SleepMs(250);
        }
        return image;
    }
    std::string dir_;
    std::unique_ptr<AppDriver> app_;
};

TEST_F(ProgramScreen, SwitchFacesAndProgramBox) {
    Image start = Shot("start", [](const Image& i) { return Green(i.At(kMotionFace.x, kMotionFace.y)); });
    ASSERT_FALSE(start.Empty());
    // Motion starts on, stereo off.
    EXPECT_TRUE(Green(start.At(kMotionFace.x, kMotionFace.y)));
    EXPECT_TRUE(Red(start.At(kStereoFace.x, kStereoFace.y)));
    Rgb space = start.At(kProgramBox.x, kProgramBox.y);
    EXPECT_LT(space.r + space.g + space.b, 30) << "the program box starts hidden";

    ClickAt(kInfoButton);
    Image open = Shot("program_box", [](const Image& i) { return i.At(kProgramBox.x, kProgramBox.y).b > 25; });
    Rgb box = open.At(kProgramBox.x, kProgramBox.y);
    EXPECT_GT(box.b, box.r) << "the box's dark blue fill";
    EXPECT_GT(box.b, 25);
    // Opaque: the fact sheet's values beneath it (right-aligned, ending at
    // x 1004, rows from y 46 to 161) do not show through; the box's own
    // lines end left of x 970.
    int lit = 0;
    for (int y = 46; y < 160; ++y)
        for (int x = 970; x < 1004; ++x) {
            Rgb c = open.At(x, y);
            // The fill alone sums to about 64; a faint ghost of text to 80.
            lit += c.r + c.g + c.b > 72;
        }
    EXPECT_LT(lit, 5);

    ClickAt(kOkButton);
    Image closed = Shot("program_box_closed", [](const Image& i) {
        Rgb c = i.At(kProgramBox.x, kProgramBox.y);
        return c.r + c.g + c.b < 30;
    });
    Rgb after = closed.At(kProgramBox.x, kProgramBox.y);
    EXPECT_LT(after.r + after.g + after.b, 30) << "OK closes the box";

    // A click switches motion off: the face turns from green to red.
    ClickAt(kMotionButton);
    Image off = Shot("motion_off", [](const Image& i) { return Red(i.At(kMotionFace.x, kMotionFace.y)); });
    EXPECT_TRUE(Red(off.At(kMotionFace.x, kMotionFace.y)));
}

}  // namespace
