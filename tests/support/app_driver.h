#pragma once
// Runs the real program as a user would: on its own X server (Xvfb), with
// mouse and key events from xdotool, screenshots read from the server, the
// window closed through the window manager's close message, standard output
// and exit status collected, and a kill when it overstays its timeout.
//
//   astrotest::AppDriver app(ScratchDir("my_test"));
//   ASSERT_TRUE(app.Start({}));
//   ASSERT_TRUE(app.WaitForWindow());
//   app.MouseMove(500, 400); app.MouseDown(astrotest::kLeft); ...
//   astrotest::Image shot;
//   ASSERT_TRUE(app.Screenshot(ScratchDir("my_test") + "/shot.png", &shot));
//   ASSERT_TRUE(app.Close());
//   astrotest::ProcessResult r = app.WaitForExit();
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace astrotest {

struct ProcessResult {
    bool started = false;
    bool exited = false;   // ended by itself with an exit status
    int exitStatus = -1;
    int signal = 0;        // the signal that ended it, 0 if none
    bool timedOut = false; // it was killed at the end of its time
    std::string out;       // standard output
    std::string err;       // standard error
    long maxRssKb = -1;    // peak resident memory in KiB (AppDriver's program; -1: unknown)
};

// The first line of a sanitizer's report (AddressSanitizer, LeakSanitizer,
// UndefinedBehaviorSanitizer) in a program's output; "" when there is none.
std::string SanitizerReport(const std::string& output);

// Runs argv[0] (searched on PATH) in workDir ("" for the current folder) with
// DISPLAY set to display ("" keeps the caller's), captures both outputs and
// kills it after timeoutSec. A sanitizer report in either output fails the
// running test (the sanitizer build's programs end with status 1 after one,
// which a test of a failure's status would otherwise take for the program's).
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& workDir,
                         double timeoutSec, const std::string& display = "");

std::string AstrolonPath();       // the program in the build tree
std::string AstrolonProbePath();  // its test build that reports frame counts at exit

struct Rgb {
    uint8_t r, g, b;
};

// An RGB image, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    Rgb At(int x, int y) const;  // x from the left, y from the top
    bool Empty() const { return width == 0 || height == 0; }
};

// Writes a PNG file (through ImageMagick).
bool SavePng(const Image& image, const std::string& path);

struct WindowGeometry {
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
};

// X button numbers, as xdotool and the X server count them; freeglut reports
// them as 0 (left), 1, 2, and the wheel as 3 (away) and 4 (toward the user).
enum MouseButton { kLeft = 1, kMiddle = 2, kRight = 3, kWheelAway = 4, kWheelToward = 5 };

class AppDriver {
public:
    struct Options {
        std::string binary;          // default: AstrolonPath()
        std::string workDir;         // the program's working directory
        // Own Xvfb server per driver, so that tests running in parallel do
        // not share one pointer and one stacking order. false: $DISPLAY.
        bool privateDisplay = true;
        int screenWidth = 1280;
        int screenHeight = 1024;
        double timeoutSec = 30;      // the program is killed after this long
        std::vector<std::string> env;  // "NAME=value" added to the program's environment
    };

    explicit AppDriver(const std::string& workDir);
    explicit AppDriver(const Options& options);
    ~AppDriver();  // kills the program and the server if still running
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    // Starts the program with these arguments (argv[1] on).
    bool Start(const std::vector<std::string>& args);
    // Waits until the program shows a window titled "Astrolon"; false when it
    // ends first or the time runs out.
    bool WaitForWindow(double timeoutSec = 15);

    bool Running();
    unsigned long WindowId() const { return window_; }
    pid_t Pid() const { return pid_; }              // the program, -1 before Start
    pid_t ServerPid() const { return serverPid_; }  // its own Xvfb, -1 when none
    const std::string& DisplayName() const { return display_; }
    WindowGeometry Geometry();
    std::string Title();
    // Gives the window another size, as a user dragging its corner would
    // (there is no window manager: the request goes to the server), and
    // waits until the server reports it.
    bool Resize(int width, int height);

    // Pointer in window coordinates (origin top left).
    bool MouseMove(int x, int y);
    bool MouseDown(MouseButton button);
    bool MouseUp(MouseButton button);
    bool Click(MouseButton button);
    // The move and then a press (MoveAndPress) or a click (MoveAndClick) in
    // one xdotool call: the program gets both within about a millisecond,
    // sooner than its next frame, as from a quick hand.
    bool MoveAndPress(int x, int y, MouseButton button);
    bool MoveAndClick(int x, int y, MouseButton button);
    // Before Start: the pointer put at a spot of the screen, which is the
    // same spot of the window that opens at the top left corner. The
    // program then gets no motion event before the pointer is moved.
    bool PlacePointer(int x, int y);
    // An X keysym such as "space", "d", "S"; goes to the window under the pointer.
    bool Key(const std::string& keysym);

    // What the window shows now (its pixels as the X server holds them):
    // as a PNG file unless pngPath is "", and its pixels if image is given.
    bool Screenshot(const std::string& pngPath, Image* image = nullptr);

    // The close message a window manager sends when the user closes the window.
    bool Close();
    // Waits for the end (killing it at the timeout); output and status. A
    // sanitizer report in the output fails the running test, here or, for a
    // program the test never waited for, when the driver goes.
    ProcessResult WaitForExit(double timeoutSec = 10);
    void Kill();

    // Standard output written so far.
    std::string Output() const;
    // For failure messages: how the program stands, and what it wrote.
    std::string Report();

private:
    bool StartServer();
    bool StartServerOnce();
    void StopServer();
    bool Xdotool(const std::vector<std::string>& args, std::string* out = nullptr);
    bool MoveThen(int x, int y, const char* action, MouseButton button);
    void Reap(bool block);
    void CloseCaptures();
    void CheckReports();
    static std::string ReadCapture(int fd);

    Options options_;
    std::string display_;
    pid_t serverPid_ = -1;
    _XDisplay* connection_ = nullptr;  // held open: the server stays as it is between runs
    pid_t pid_ = -1;
    bool ended_ = false;
    bool checked_ = true;  // its output was searched for sanitizer reports
    int status_ = 0;
    long maxRssKb_ = -1;  // from the kernel's account of the ended program
    double startTime_ = 0;
    unsigned long window_ = 0;
    int outFd_ = -1;  // the program's standard output and error
    int errFd_ = -1;
};

void SleepMs(int ms);
double Now();  // monotonic, in seconds

}  // namespace astrotest
