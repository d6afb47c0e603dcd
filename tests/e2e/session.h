#pragma once
// One run of the real program as a user has it: started in a copy of its
// file set on an X server of its own, its buttons found by name through the
// interface's layout, driven with real pointer and key events, watched
// through screenshots that are kept as PNG files in the test's folder.
#include <functional>
#include <string>
#include <vector>

#include "e2e/screen.h"
#include "e2e/ui.h"
#include "support/app_driver.h"

namespace e2e {

// A fresh copy of the built file set for one test (links to its files).
std::string DataCopy(const std::string& testName);

class Session {
public:
    struct Options {
        std::vector<std::string> args;
        int screenWidth = 1280, screenHeight = 1024;
        double timeoutSec = 300;
    };
    // dir: the program's working directory, a DataCopy.
    explicit Session(const std::string& dir);
    Session(const std::string& dir, const Options& options);

    // Starts the program and waits for its window and for a first frame
    // that shows more than the black background.
    bool Start();

    // The pointer onto the middle of the named element, as laid out for
    // this window; waits until the interface has answered the pointer (the
    // element's face changes under it), then a left click.
    bool Click(const std::string& element);
    bool Hover(const std::string& element);
    // The pointer onto a spot of sky that no panel covers.
    bool MoveAway();
    // The pointer to a spot of the window.
    bool MoveTo(int x, int y);
    // The pointer to a spot, a few frames for the interface to find what is
    // there, then a left click.
    bool ClickAt(int x, int y);
    // The window at another size; the program lays its interface out anew.
    bool Resize(int width, int height);
    // A drag with the button held, in steps, from one spot to another.
    bool Drag(astrotest::MouseButton button, int x0, int y0, int x1, int y1, int steps = 8);
    bool Wheel(astrotest::MouseButton direction, int steps);
    bool Key(const std::string& keysym);

    // What the window shows now; kept as <dir>/<name>.png when a name is given.
    Image Shot(const std::string& name = "");
    // Screenshots until the test holds for one (or the time is up); the last
    // one is kept under the name.
    Image ShotWhen(const std::string& name, const std::function<bool(const Image&)>& test,
                   double timeoutSec = 10);
    // Lets a few frames pass.
    void Frames(int count = 10);

    astrotest::AppDriver& app() { return app_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The window's middle, where the body is.
    int MidX() const { return width_ / 2; }
    int MidY() const { return height_ / 2; }

private:
    static astrotest::AppDriver::Options DriverOptions(const std::string& dir, const Options& o);
    std::string dir_;
    Options options_;
    astrotest::AppDriver app_;
    int width_ = 1024, height_ = 768;
};

}  // namespace e2e
