/*
 * Drives one run of the program through its window: input goes out through app_, and what came of
 * it is judged from screenshots. Start has to succeed first, because it records the window size
 * that MoveAway works with. Elements are found by name through Ui::Of, so the layout must be
 * loaded before Hover or Click. Most actions end in Frames, a plain sleep, while ShotWhen polls
 * until a picture passes a test.
 */
#include "e2e/session.h"

#include "viewer/data_folder.h"

namespace e2e {

using astrotest::Now;

std::string DataCopy(const std::string& testName) { return astrotest::DataFolder("e2e_" + testName); }

Session::Session(const std::string& dir) : Session(dir, Options()) {}

Session::Session(const std::string& dir, const Options& options)
    : dir_(dir), options_(options), app_(DriverOptions(dir, options)) {}

astrotest::AppDriver::Options Session::DriverOptions(const std::string& dir, const Options& o) {
    astrotest::AppDriver::Options d;
    d.workDir = dir;
    d.screenWidth = o.screenWidth;
    d.screenHeight = o.screenHeight;
    d.timeoutSec = o.timeoutSec;
    return d;
}

bool Session::Start() {
    if (!app_.Start(options_.args) || !app_.WaitForWindow(30)) return false;
    bool wantFull = false;
    for (const std::string& a : options_.args) wantFull = wantFull || a == "-fullscreen";
    astrotest::WindowGeometry g;
    // A full-screen window grows once the program asks for it.
    for (int i = 0; i < 100; ++i) {
        // Up to 100 tries 50 ms apart, about 5 seconds; after that the last size read is kept,
        // even if it isn't the full screen.
        g = app_.Geometry();
        const bool full = g.width == options_.screenWidth && g.height == options_.screenHeight;
        if (g.width > 0 && (!wantFull || full)) break;
        astrotest::SleepMs(50);
    }
    width_ = g.width;
    height_ = g.height;
    Image shot = ShotWhen("", [](const Image& img) { return Lit(img, Box{0, 0, img.width, img.height}) > 1000; },
                          30);
    // ShotWhen also returns when its time runs out, so the picture is tested again here.
    return !shot.Empty() && Lit(shot, Box{0, 0, shot.width, shot.height}) > 1000;
}

bool Session::Hover(const std::string& element) {
    const Box b = Ui::Of(element);
    if (b.Empty()) return false;
    // Taken before the move, so that a changed face can be told from the plain one. If the pointer
    // already rests on the element, nothing changes and the full 3 seconds pass.
    const Image before = Shot();
    if (!MoveTo(b.CenterX(), b.CenterY())) return false;
    // The rollover pass of a frame finds the element; its face shows it.
    const double deadline = Now() + 3;
    while (Now() < deadline) {
        const Image now = Shot();
        if (Differs(before, now, b, 8) > 0.02) return true;
        astrotest::SleepMs(20);
    }
    return true;  // a face without a rollover look: the frames have passed anyway
}

bool Session::Click(const std::string& element) {
    if (!Hover(element)) return false;
    return app_.Click(astrotest::kLeft);
}

bool Session::MoveAway() {
    // Below the bodies panel, above the orbit lines of the default view.
    const Box panel = Ui::Of("BodyPanel");
    const int x = panel.Empty() ? 20 : panel.x0 + 10;
    // Halfway between the panel's bottom and the window's middle: with y1 = 300 and a height of
    // 768, (300 + 384) / 2 = 342.
    const int y = panel.Empty() ? height_ / 2 - 40 : (panel.y1 + height_ / 2) / 2;
    const bool ok = MoveTo(x, y);
    Frames();
    return ok;
}

bool Session::MoveTo(int x, int y) { return app_.MouseMove(x, y); }

bool Session::ClickAt(int x, int y) {
    if (!MoveTo(x, y)) return false;
    Frames(5);
    return app_.Click(astrotest::kLeft);
}

bool Session::Resize(int width, int height) {
    if (!app_.Resize(width, height)) return false;
    width_ = width;
    height_ = height;
    Frames();
    return true;
}

bool Session::Drag(astrotest::MouseButton button, int x0, int y0, int x1, int y1, int steps) {
    bool ok = MoveTo(x0, y0) && app_.MouseDown(button);
    // Multiplying before dividing makes the last step land exactly on the end point: 100 to 110 in
    // 4 steps gives 102, 105, 107, 110.
    for (int i = 1; ok && i <= steps; ++i) ok = MoveTo(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    // The release comes first in the expression, so the button goes up even after a failed move.
    ok = app_.MouseUp(button) && ok;
    Frames();
    return ok;
}

bool Session::Wheel(astrotest::MouseButton direction, int steps) {
    bool ok = true;
    for (int i = 0; ok && i < steps; ++i) ok = app_.Click(direction);
    Frames();
    return ok;
}

bool Session::Key(const std::string& keysym) {
    const bool ok = app_.Key(keysym);
    Frames();
    return ok;
}

Image Session::Shot(const std::string& name) {
    Image img;
    if (!app_.Screenshot("", &img)) return Image{};
    if (!name.empty()) SavePng(img, dir_ + "/" + name + ".png");
    return img;
}

// Takes at least one picture, whatever the timeout. The result may be empty or fail the test, so
// callers check it again.
Image Session::ShotWhen(const std::string& name, const std::function<bool(const Image&)>& test,
                        double timeoutSec) {
    const double deadline = Now() + timeoutSec;
    Image img;
    for (;;) {
        img = Shot();
        if (!img.Empty() && test(img)) break;
        if (Now() > deadline || !app_.Running()) break;
        astrotest::SleepMs(50);
    }
    if (!name.empty()) SavePng(img, dir_ + "/" + name + ".png");
    return img;
}

void Session::Frames(int count) {
    // A frame takes the 10 ms timer plus its drawing; be generous.
    astrotest::SleepMs(30 * count);
}

}  // namespace e2e
