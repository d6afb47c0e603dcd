/*
 * Runs a program on an X display, drives it with pointer and key input, and collects its output,
 * exit status and screenshots. Start brings up a display if none is set and forks the program with
 * its output going to unnamed temporary files; WaitForWindow then finds the window id on which the
 * window-related calls depend. Reap collects the program's wait status once, and Running, Kill and
 * WaitForExit build on it. Helper commands such as xdotool go through RunProcess, which captures
 * output through pipes instead. Both kinds of output are searched for sanitizer reports, which
 * fail the running test.
 */
#include "support/app_driver.h"

// Before Xlib, whose macros (None, Bool) would rename gtest's own names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <utility>

#include "support/test_paths.h"

namespace astrotest {

namespace {

const char kConvert[] = "/usr/bin/convert";  // the real ImageMagick, not a stand-in

// The pointers lead into the strings of args, so args must outlive the result and stay unchanged.
// The closing null is what execvp needs to find the end.
std::vector<char*> CArgv(const std::vector<std::string>& args) {
    std::vector<char*> v;
    for (const std::string& a : args) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

// In the child after fork: only async-signal-safe calls until exec. The
// child ends with the test process (parent is its pid before the fork): a
// test killed at its timeout must not leave a server or a program behind.
[[noreturn]] void ExecChild(const std::vector<char*>& argv, const std::string& workDir,
                            const std::string& display, int outFd, int errFd, pid_t parent,
                            int deathSignal, const std::vector<char*>& env = {}) {
    // The parent may die between fork and prctl, and then no signal would ever come; the changed
    // parent pid reveals that case. The codes 125 (parent gone), 126 (no work folder) and 127
    // (exec failed) reach the caller as ordinary exit statuses.
    if (prctl(PR_SET_PDEATHSIG, deathSignal) != 0 || getppid() != parent) _exit(125);
    // dup2 leaves close-on-exec off in the copy, so stdout and stderr survive exec while
    // descriptors opened with O_CLOEXEC are closed by it.
    if (outFd >= 0) dup2(outFd, STDOUT_FILENO);
    if (errFd >= 0) dup2(errFd, STDERR_FILENO);
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, STDIN_FILENO);
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    // These come after DISPLAY, so an entry of the same name in env wins.
    for (char* e : env) putenv(e);
    execvp(argv[0], argv.data());
    _exit(127);
}

// Does one read per call. End of file or a real error clears *open; EINTR and EAGAIN leave it set,
// so the caller's loop tries again.
void Drain(int fd, std::string* into, bool* open) {
    char buf[65536];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
        into->append(buf, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        *open = false;
    }
}

void FillResult(int status, ProcessResult* r) {
    if (WIFEXITED(status)) {
        r->exited = true;
        r->exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r->signal = WTERMSIG(status);
    }
}

// Fails the running test on a sanitizer's report in what a program wrote.
void ExpectNoReport(const std::string& program, const std::string& out, const std::string& err) {
    // The failure message holds the first report line and then the whole stream, and each stream
    // is judged by itself.
    for (const std::string* text : {&err, &out}) {
        const std::string line = SanitizerReport(*text);
        if (!line.empty()) ADD_FAILURE() << "sanitizer report from " << program << ": " << line << "\n" << *text;
    }
}

// Where a channel sits in a pixel value, from its mask.
int Shift(unsigned long mask) {
    // Counts the zero bits below the mask: 0xff00 gives 8. A zero mask gives 0 instead of looping
    // forever.
    int s = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++s;
    }
    return s;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window's pixels as its X server holds them, which is what a user sees.
bool GrabWindow(const std::string& display, unsigned long window, Image* image) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (dpy == nullptr) return false;
    // A window that went away meanwhile is a failed grab, not an X error
    // that ends the test process.
    int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
    bool ok = false;
    XWindowAttributes at;
    if (XGetWindowAttributes(dpy, static_cast<Window>(window), &at) != 0 && at.width > 0 && at.height > 0) {
        XImage* xi = XGetImage(dpy, static_cast<Window>(window), 0, 0, static_cast<unsigned>(at.width),
                               static_cast<unsigned>(at.height), AllPlanes, ZPixmap);
        if (xi != nullptr) {
            const int rs = Shift(xi->red_mask), gs = Shift(xi->green_mask), bs = Shift(xi->blue_mask);
            image->width = at.width;
            image->height = at.height;
            image->rgb.resize(static_cast<size_t>(at.width) * at.height * 3);
            size_t i = 0;
            for (int y = 0; y < at.height; ++y)
                for (int x = 0; x < at.width; ++x) {
                    const unsigned long p = XGetPixel(xi, x, y);
                    // With red mask 0xff0000 and shift 16, pixel 0x123456 gives red 0x12. The
                    // values are not rescaled, so they span 0 to 255 only where each mask is eight
                    // bits wide.
                    image->rgb[i++] = static_cast<uint8_t>((p & xi->red_mask) >> rs);
                    image->rgb[i++] = static_cast<uint8_t>((p & xi->green_mask) >> gs);
                    image->rgb[i++] = static_cast<uint8_t>((p & xi->blue_mask) >> bs);
                }
            XDestroyImage(xi);
            ok = true;
        }
    }
    XCloseDisplay(dpy);
    // The handler is process-wide. It goes back only after XCloseDisplay, which syncs with the
    // server, so late errors still meet the ignoring handler.
    XSetErrorHandler(previous);
    return ok;
}

}  // namespace

double Now() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so deadlines built on it hold.
    // The value means something only as a difference.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string SanitizerReport(const std::string& output) {
    static const char* const kMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                         "WARNING: AddressSanitizer", "ERROR: UndefinedBehaviorSanitizer",
                                         "runtime error:", "SUMMARY: AddressSanitizer",
                                         "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: LeakSanitizer"};
    size_t first = std::string::npos;
    // npos is the largest size_t, so a mark that is absent never wins the minimum.
    for (const char* mark : kMarks) first = std::min(first, output.find(mark));
    if (first == std::string::npos) return "";
    const size_t begin = output.rfind('\n', first);
    const size_t from = begin == std::string::npos ? 0 : begin + 1;
    // For "a\nx runtime error: y\n" the mark is at 4, the line starts at 2 and its newline is at
    // 20, so 18 characters are returned. Without a final newline, find gives npos and substr stops
    // at the end of the text.
    return output.substr(from, output.find('\n', first) - from);
}

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string AstrolonPath() { return BinaryDir() + "/viewer/astrolon"; }
std::string AstrolonProbePath() { return BinaryDir() + "/viewer/astrolon_probe"; }

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& workDir,
                         double timeoutSec, const std::string& display) {
    ProcessResult r;
    // An empty argv, a failed pipe or a failed fork returns with started still false. A program
    // that cannot be executed does count as started and shows exit status 127.
    if (argv.empty()) return r;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return r;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return r;
    }
    std::vector<char*> cargv = CArgv(argv);
    const pid_t self = getpid();
    pid_t pid = fork();
    if (pid == 0) ExecChild(cargv, workDir, display, out[1], err[1], self, SIGKILL);
    // The parent must give up its write ends, or the reads below would never see end of file.
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        return r;
    }
    r.started = true;
    const double deadline = Now() + timeoutSec;
    bool outOpen = true, errOpen = true;
    int status = 0;
    bool reaped = false;
    while (!reaped) {
        if (outOpen || errOpen) {
            pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
            // poll skips a negative descriptor. A pipe already at its end would otherwise report a
            // hang-up at once each time and turn the loop into a busy one.
            fds[0].fd = outOpen ? out[0] : -1;
            fds[1].fd = errOpen ? err[0] : -1;
            // Reading while the program runs keeps it from blocking on a full pipe. The 20 ms
            // limit lets the loop get to waitpid and the deadline even when nothing is written.
            if (poll(fds, 2, 20) > 0) {
                if (fds[0].revents) Drain(out[0], &r.out, &outOpen);
                if (fds[1].revents) Drain(err[0], &r.err, &errOpen);
            }
        } else {
            SleepMs(5);
        }
        if (waitpid(pid, &status, WNOHANG) == pid) {
            reaped = true;
            break;
        }
        if (Now() > deadline) {
            kill(pid, SIGKILL);
            // Blocks until the killed process is collected, so no zombie stays and status is set
            // for FillResult.
            waitpid(pid, &status, 0);
            r.timedOut = true;
            reaped = true;
        }
    }
    // Whatever is still in the pipes once it ended.
    while (outOpen) Drain(out[0], &r.out, &outOpen);
    while (errOpen) Drain(err[0], &r.err, &errOpen);
    close(out[0]);
    close(err[0]);
    FillResult(status, &r);
    ExpectNoReport(argv[0], r.out, r.err);
    return r;
}

Rgb Image::At(int x, int y) const {
    // Outside the image the answer is black, the same as for a real black pixel, so check the size
    // first where that matters.
    if (x < 0 || y < 0 || x >= width || y >= height) return Rgb{0, 0, 0};
    // Rows are packed without padding, three bytes a pixel: in an image 100 wide, pixel (5, 2)
    // starts at (200 + 5) * 3 = 615.
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return Rgb{rgb[i], rgb[i + 1], rgb[i + 2]};
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty()) return false;
    const std::string ppm = path + ".ppm";
    FILE* f = std::fopen(ppm.c_str(), "wb");
    if (f == nullptr) return false;
    // Binary PPM is this header followed by the RGB bytes in the order Image already holds them,
    // so no conversion is needed before the one to PNG.
    std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
    const bool written = std::fwrite(image.rgb.data(), 1, image.rgb.size(), f) == image.rgb.size();
    // Buffered data may reach the disk only at fclose, so its result counts as part of the write.
    const bool closed = std::fclose(f) == 0;
    bool ok = false;
    if (written && closed) {
        // The "png:" prefix fixes the output format whatever extension path has.
        ProcessResult r = RunProcess({kConvert, ppm, "png:" + path}, "", 60);
        ok = r.exited && r.exitStatus == 0;
    }
    std::remove(ppm.c_str());
    return ok;
}

// The delegated constructor has already filled in the binary by the time workDir is set here.
AppDriver::AppDriver(const std::string& workDir) : AppDriver(Options{}) { options_.workDir = workDir; }

AppDriver::AppDriver(const Options& options) : options_(options) {
    if (options_.binary.empty()) options_.binary = AstrolonPath();
}

AppDriver::~AppDriver() {
    // The order matters: the program ends first, so its output is complete; the reports are read
    // before the captures close; and the server goes after its client.
    Kill();
    CheckReports();
    StopServer();
    CloseCaptures();
}

void AppDriver::CloseCaptures() {
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
    // With -1 a second call closes nothing, and ReadCapture returns an empty string.
    outFd_ = errFd_ = -1;
}

// The capture files have no name from the start: nothing is left in /tmp
// however the test ends. Read through the descriptor, from the beginning.
std::string AppDriver::ReadCapture(int fd) {
    std::string all;
    if (fd < 0) return all;
    char buf[65536];
    off_t at = 0;
    for (;;) {
        // The program writes through the same open file, and so shares its offset. pread leaves
        // that offset alone, so output can be read while the program still runs without moving
        // where it writes next.
        ssize_t n = pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        all.append(buf, static_cast<size_t>(n));
        at += n;
    }
    return all;
}

bool AppDriver::StartServer() {
    // A display from the environment is not owned here: connection_ and serverPid_ stay as they
    // are, so StopServer does not end that server.
    if (!options_.privateDisplay) {
        const char* d = std::getenv("DISPLAY");
        display_ = d != nullptr ? d : "";
        return !display_.empty();
    }
    // A server that another test's server is just leaving a display number
    // to can report that number and then fail; such a server is replaced.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (StartServerOnce()) {
            connection_ = XOpenDisplay(display_.c_str());
            int status = 0;
            // A result of 0 from waitpid means the server is still running. The connection alone
            // does not prove that, since another server may be answering on the same number.
            if (connection_ != nullptr && waitpid(serverPid_, &status, WNOHANG) == 0) return true;
        }
        StopServer();
        // The pause grows from 100 to 500 ms, 1.5 s in all over the five attempts.
        SleepMs(100 * (attempt + 1));
    }
    display_.clear();
    return false;
}

bool AppDriver::StartServerOnce() {
    int fds[2];
    // Not O_CLOEXEC, because the server must inherit the write end under the number passed with
    // -displayfd. Only the read end is marked to close.
    if (pipe(fds) != 0) return false;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string screen = std::to_string(options_.screenWidth) + "x" +
                               std::to_string(options_.screenHeight) + "x24";
    std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]),
                                     "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> cargv = CArgv(args);
    int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t self = getpid();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // SIGTERM: the server removes its lock file and socket on the way out.
        ExecChild(cargv, "", "", devNull, devNull, self, SIGTERM);
    }
    // Once the parent's copy is closed, a server that dies early shows as end of file, and the
    // wait below stops before its 20 s are over.
    close(fds[1]);
    if (devNull >= 0) close(devNull);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    serverPid_ = pid;
    // The server writes its display number once it accepts connections.
    std::string number;
    const double deadline = Now() + 20;
    bool open = true;
    while (open && number.find('\n') == std::string::npos && Now() < deadline) {
        pollfd p = {fds[0], POLLIN, 0};
        if (poll(&p, 1, 50) > 0) Drain(fds[0], &number, &open);
    }
    close(fds[0]);
    // The newline proves the number is complete: "99\n" becomes ":99", while a lone "9" is
    // refused. On this failure serverPid_ stays set, so that StopServer can end and collect the
    // process.
    if (number.empty() || number.find('\n') == std::string::npos) return false;
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

void AppDriver::StopServer() {
    // The connection goes first, since using one whose server has gone makes Xlib end the whole
    // process by default.
    if (connection_ != nullptr) {
        XCloseDisplay(connection_);
        connection_ = nullptr;
    }
    if (serverPid_ <= 0) return;
    kill(serverPid_, SIGTERM);
    int status = 0;
    const double deadline = Now() + 5;
    while (waitpid(serverPid_, &status, WNOHANG) == 0) {
        // A server that ignores SIGTERM for 5 s is killed, so this call cannot hang a test.
        if (Now() > deadline) {
            kill(serverPid_, SIGKILL);
            waitpid(serverPid_, &status, 0);
            break;
        }
        SleepMs(10);
    }
    serverPid_ = -1;
}

bool AppDriver::Start(const std::vector<std::string>& args) {
    // One driver runs one program at a time, but it can start another after the first has ended,
    // on the same display.
    if (Running()) return false;
    if (display_.empty() && !StartServer()) return false;
    // Forgets the window of the previous run, so calls that need a window fail until WaitForWindow
    // finds the new one.
    window_ = 0;
    CheckReports();  // of the run before, whose output goes now
    CloseCaptures();
    char outName[] = "/tmp/astrolon-out-XXXXXX";
    char errName[] = "/tmp/astrolon-err-XXXXXX";
    outFd_ = mkostemp(outName, O_CLOEXEC);
    if (outFd_ >= 0) unlink(outName);
    errFd_ = mkostemp(errName, O_CLOEXEC);
    if (errFd_ >= 0) unlink(errName);
    if (outFd_ < 0 || errFd_ < 0) {
        CloseCaptures();
        return false;
    }

    std::vector<std::string> full = {options_.binary};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> cargv = CArgv(full);
    std::vector<char*> env = CArgv(options_.env);
    // Drops the closing null that CArgv adds, because ExecChild hands each entry of env to putenv.
    env.pop_back();
    const pid_t self = getpid();
    pid_t pid = fork();
    if (pid == 0) ExecChild(cargv, options_.workDir, display_, outFd_, errFd_, self, SIGKILL, env);
    if (pid < 0) return false;
    pid_ = pid;
    ended_ = false;
    maxRssKb_ = -1;
    // Lets CheckReports look at the output of this new run, once.
    checked_ = false;
    startTime_ = Now();
    return true;
}

void AppDriver::Reap(bool block) {
    // A process can be collected only once, so ended_ guards against a second wait, and status_
    // keeps the answer for later callers.
    if (pid_ <= 0 || ended_) return;
    int status = 0;
    rusage use{};
    if (wait4(pid_, &status, block ? 0 : WNOHANG, &use) == pid_) {
        ended_ = true;
        status_ = status;
        // Linux gives the peak resident size in kilobytes. wait4 is used because it reports the
        // usage of this one child.
        maxRssKb_ = use.ru_maxrss;
    }
}

bool AppDriver::Running() {
    // This is more than a query: it collects the program if it has ended, so the status fields are
    // up to date after the call.
    Reap(false);
    return pid_ > 0 && !ended_;
}

bool AppDriver::Xdotool(const std::vector<std::string>& args, std::string* out) {
    std::vector<std::string> full = {"xdotool"};
    full.insert(full.end(), args.begin(), args.end());
    ProcessResult r = RunProcess(full, "", 10, display_);
    if (out != nullptr) *out = r.out;
    return r.exited && r.exitStatus == 0;
}

bool AppDriver::WaitForWindow(double timeoutSec) {
    // Polled rather than "search --sync", so that a program that ends before
    // it opens a window does not keep the test waiting.
    const double deadline = Now() + timeoutSec;
    while (Now() < deadline) {
        if (!Running()) return false;
        std::string out;
        if (Xdotool({"search", "--onlyvisible", "--name", "^Astrolon$"}, &out)) {
            // Several matches come one id a line, and strtoul stops after the first. Text without
            // a number gives 0, which counts as no window yet.
            unsigned long id = std::strtoul(out.c_str(), nullptr, 10);
            if (id != 0) {
                window_ = id;
                return true;
            }
        }
        SleepMs(50);
    }
    return false;
}

WindowGeometry AppDriver::Geometry() {
    WindowGeometry g;
    std::string out;
    if (window_ == 0 || !Xdotool({"getwindowgeometry", "--shell", std::to_string(window_)}, &out))
        return g;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        // For "WIDTH=800" the sign is at 5, so the key is "WIDTH" and atoi reads "800". Lines with
        // other keys are ignored.
        const int value = std::atoi(line.c_str() + eq + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

bool AppDriver::Resize(int width, int height) {
    if (window_ == 0 ||
        !Xdotool({"windowsize", std::to_string(window_), std::to_string(width), std::to_string(height)}))
        return false;
    // The command only asks for the new size, so the window is polled until it reports exactly
    // that. A window that settles on another size gives false after 10 s.
    const double deadline = Now() + 10;
    while (Now() < deadline) {
        const WindowGeometry g = Geometry();
        if (g.width == width && g.height == height) return true;
        SleepMs(50);
    }
    return false;
}

std::string AppDriver::Title() {
    std::string out;
    if (window_ == 0 || !Xdotool({"getwindowname", std::to_string(window_)}, &out)) return "";
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

bool AppDriver::MouseMove(int x, int y) {
    // "--sync" waits for the pointer to move, so a move to where it already
    // stands would wait out xdotool's whole timeout.
    if (connection_ != nullptr && window_ != 0) {
        Window root, child;
        int rootX, rootY, winX, winY;
        unsigned int mask;
        // A window gone with its program is a failed move, not an X error
        // that ends the test process.
        int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(IgnoreXError);
        // The query gives the position relative to the window, the same terms as x and y, so the
        // two can be compared directly.
        const bool there = XQueryPointer(connection_, window_, &root, &child, &rootX, &rootY, &winX, &winY,
                                         &mask) &&
                           winX == x && winY == y;
        XSetErrorHandler(previous);
        if (there) return true;
    }
    return Xdotool({"mousemove", "--sync", "--window", std::to_string(window_),
                    std::to_string(x), std::to_string(y)});
}

bool AppDriver::MouseDown(MouseButton button) {
    // The enum's numeric value is passed on as xdotool's button number.
    return Xdotool({"mousedown", std::to_string(static_cast<int>(button))});
}

bool AppDriver::MouseUp(MouseButton button) {
    return Xdotool({"mouseup", std::to_string(static_cast<int>(button))});
}

bool AppDriver::Click(MouseButton button) {
    return Xdotool({"click", std::to_string(static_cast<int>(button))});
}

bool AppDriver::MoveThen(int x, int y, const char* action, MouseButton button) {
    // No "--sync": its wait for the pointer would let frames pass before
    // the press.
    return Xdotool({"mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y),
                    action, std::to_string(static_cast<int>(button))});
}

bool AppDriver::MoveAndPress(int x, int y, MouseButton button) { return MoveThen(x, y, "mousedown", button); }

bool AppDriver::MoveAndClick(int x, int y, MouseButton button) { return MoveThen(x, y, "click", button); }

bool AppDriver::PlacePointer(int x, int y) {
    // For use before Start. Without a window, x and y count from the corner of the screen, and the
    // display brought up here is the one Start then uses.
    if (Running()) return false;
    if (display_.empty() && !StartServer()) return false;
    return Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

bool AppDriver::Key(const std::string& keysym) { return Xdotool({"key", keysym}); }

bool AppDriver::Screenshot(const std::string& pngPath, Image* image) {
    Image shot;
    if (window_ == 0 || !GrabWindow(display_, window_, &shot)) return false;
    // An empty path skips the file. The caller's image is changed only once the grab and any
    // saving have succeeded.
    if (!pngPath.empty() && !SavePng(shot, pngPath)) return false;
    if (image != nullptr) *image = std::move(shot);
    return true;
}

bool AppDriver::Close() {
    if (window_ == 0) return false;
    // Not "xdotool windowclose": that destroys the window under freeglut's
    // feet and can leave it hanging.
    Display* dpy = XOpenDisplay(display_.c_str());
    if (dpy == nullptr) return false;
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = static_cast<Window>(window_);
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    // Sends the message a window manager sends when the user closes a window, so the program can
    // leave by its own exit path.
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    Status ok = XSendEvent(dpy, static_cast<Window>(window_), False, NoEventMask, &ev);
    // Makes sure the server has handled the event before the connection closes. A true result
    // means the message was sent, not that the program has ended; WaitForExit tells that.
    XSync(dpy, False);
    XCloseDisplay(dpy);
    return ok != 0;
}

ProcessResult AppDriver::WaitForExit(double timeoutSec) {
    ProcessResult r;
    if (pid_ <= 0) return r;
    r.started = true;
    double deadline = Now() + timeoutSec;
    // The earlier limit wins: with options_.timeoutSec at 60, a program started 50 s ago gets 10
    // more seconds even if the caller allows 30.
    if (startTime_ + options_.timeoutSec < deadline) deadline = startTime_ + options_.timeoutSec;
    while (Running() && Now() < deadline) SleepMs(10);
    if (Running()) {
        kill(pid_, SIGKILL);
        Reap(true);
        r.timedOut = true;
    }
    // By now the program has been collected, so status_ is final. It is kept, so a repeated call
    // gives the same status.
    FillResult(status_, &r);
    r.maxRssKb = maxRssKb_;
    r.out = Output();
    r.err = ReadCapture(errFd_);
    CheckReports();
    return r;
}

void AppDriver::CheckReports() {
    // Call this only once the program has ended, as the callers here do: the first call marks the
    // run as checked, and anything written afterwards would go unseen.
    if (checked_ || pid_ <= 0) return;
    checked_ = true;
    ExpectNoReport(options_.binary, Output(), ReadCapture(errFd_));
}

void AppDriver::Kill() {
    if (!Running()) return;
    kill(pid_, SIGKILL);
    // Waiting here is short, as SIGKILL cannot be caught, and afterwards the captured output is
    // complete.
    Reap(true);
}

std::string AppDriver::Report() {
    std::string r = "display " + display_ + ", ";
    // Can be called at any stage for a failure message; while the program runs, it shows the
    // output written so far.
    if (pid_ <= 0) {
        r += "not started";
    } else if (Running()) {
        r += "running";
    } else if (WIFEXITED(status_)) {
        r += "exit status " + std::to_string(WEXITSTATUS(status_));
    } else if (WIFSIGNALED(status_)) {
        r += "signal " + std::to_string(WTERMSIG(status_));
    }
    return r + "\nstdout:\n" + Output() + "stderr:\n" + ReadCapture(errFd_);
}

std::string AppDriver::Output() const { return ReadCapture(outFd_); }

}  // namespace astrotest
