// The driver itself: what it starts ends with the test process, and leaves
// no files, even when that process is killed (a test timeout) and no
// destructor runs; a sanitizer's report in a program's output fails the test;
// a screenshot of a window that is gone fails without ending the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/app_driver.h"
#include "support/test_paths.h"

namespace {

// Ended: no such process, or a zombie waiting for whoever adopted it.
bool Ended(pid_t pid) {
    std::string stat = astrotest::ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return true;
    size_t paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z';
}

// The file a process has open as descriptor fd ("" if none), without the
// mark the kernel adds to a name that was removed.
std::string FileOf(pid_t pid, int fd) {
    char link[4096];
    const std::string at = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    ssize_t n = readlink(at.c_str(), link, sizeof link - 1);
    std::string name = n > 0 ? std::string(link, static_cast<size_t>(n)) : "";
    const std::string deleted = " (deleted)";
    if (name.size() > deleted.size() &&
        name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
        name.resize(name.size() - deleted.size());
    return name;
}

bool EndsWithin(pid_t pid, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (Ended(pid)) return true;
        astrotest::SleepMs(20);
    }
    return Ended(pid);
}

TEST(AppDriver, ProgramAndServerEndWithAKilledTestProcess) {
    const std::string dir = ASTROLON_DATA_DIR;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        // A test process that starts the program and is then killed.
        close(fds[0]);
        astrotest::AppDriver app(dir);
        pid_t pids[2] = {-1, -1};
        if (app.Start({}) && app.WaitForWindow()) {
            pids[0] = app.Pid();
            pids[1] = app.ServerPid();
        }
        if (write(fds[1], pids, sizeof pids) != static_cast<ssize_t>(sizeof pids)) _exit(1);
        for (;;) pause();
    }
    close(fds[1]);
    pid_t pids[2] = {-1, -1};
    pollfd p = {fds[0], POLLIN, 0};
    const bool told = poll(&p, 1, 30000) > 0 &&
                      read(fds[0], pids, sizeof pids) == static_cast<ssize_t>(sizeof pids);
    close(fds[0]);
    // While it runs: the files its standard output and error go to.
    const std::string outFiles[2] = {FileOf(pids[0], 1), FileOf(pids[0], 2)};
    kill(test, SIGKILL);
    waitpid(test, nullptr, 0);
    ASSERT_TRUE(told);
    ASSERT_GT(pids[0], 0) << "the program did not show its window";
    ASSERT_GT(pids[1], 0);
    const bool programEnded = EndsWithin(pids[0], 5000);
    const bool serverEnded = EndsWithin(pids[1], 5000);
    // Left over after a failure: not for the next test to find.
    if (!programEnded) kill(pids[0], SIGKILL);
    if (!serverEnded) kill(pids[1], SIGKILL);
    EXPECT_TRUE(programEnded);
    EXPECT_TRUE(serverEnded);
    for (const std::string& f : outFiles) {
        EXPECT_EQ(f.rfind("/tmp/", 0), 0u) << f;
        EXPECT_NE(access(f.c_str(), F_OK), 0) << f << " left behind";
        if (f.rfind("/tmp/astrolon-", 0) == 0) unlink(f.c_str());
    }
}

TEST(SanitizerReport, FindsTheFirstLineOfEachKind) {
    struct Case {
        const char* output;
        const char* line;
    };
    const Case cases[] = {
        {"", ""},
        {"***** cannot open ./settings.txt\nprobe: frames 3\n", ""},
        {"=================================================================\n"
         "==4242==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000011\n"
         "READ of size 1 at 0x602000000011 thread T0\n",
         "==4242==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000011"},
        {"files/GraflibTga.cpp:120:9: runtime error: signed integer overflow: 2147483647 + 1\n",
         "files/GraflibTga.cpp:120:9: runtime error: signed integer overflow: 2147483647 + 1"},
        {"==7==ERROR: LeakSanitizer: detected memory leaks\n", "==7==ERROR: LeakSanitizer: detected memory leaks"},
        {"ok\nSUMMARY: UndefinedBehaviorSanitizer: undefined-behavior a.cpp:3:4", "SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior a.cpp:3:4"},
        {"==9==WARNING: AddressSanitizer failed to allocate 0x10 bytes\n",
         "==9==WARNING: AddressSanitizer failed to allocate 0x10 bytes"},
    };
    for (const Case& c : cases) EXPECT_EQ(astrotest::SanitizerReport(c.output), c.line) << c.output;
}

TEST(SanitizerReport, InAProgramsOutputFailsTheTest) {
    const char* const programs[] = {
        "echo '==1==ERROR: AddressSanitizer: heap-use-after-free' >&2; exit 1",
        "echo 'x.cpp:1:2: runtime error: load of misaligned address'; exit 1",
    };
    for (const char* p : programs) {
        EXPECT_NONFATAL_FAILURE(astrotest::RunProcess({"sh", "-c", p}, "", 10), "sanitizer report from sh");
    }
    // A program that only prints its own diagnostics passes.
    astrotest::ProcessResult r = astrotest::RunProcess({"sh", "-c", "echo '***** File not found: x'; exit 1"}, "", 10);
    EXPECT_EQ(r.exitStatus, 1);
}

// A move to where the pointer already stands succeeds (xdotool's "--sync"
// waits for a motion that never comes, until its timeout fails the move).
TEST(AppDriver, MoveToThePointersOwnPlaceSucceeds) {
    astrotest::AppDriver app(std::string(ASTROLON_DATA_DIR));
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(app.WaitForWindow()) << app.Report();
    ASSERT_TRUE(app.MouseMove(300, 200));
    EXPECT_TRUE(app.MouseMove(300, 200));
    EXPECT_TRUE(app.MouseMove(301, 200));
    EXPECT_TRUE(app.Close());
    EXPECT_TRUE(app.WaitForExit().exited);
}

// The X error of a grab from, or a pointer query on, a destroyed window
// would end the test process with Xlib's default handler.
TEST(AppDriver, ScreenshotOrMoveOnAWindowThatIsGoneFails) {
    astrotest::AppDriver app(std::string(ASTROLON_DATA_DIR));
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(app.WaitForWindow()) << app.Report();
    astrotest::Image shot;
    ASSERT_TRUE(app.Screenshot("", &shot));
    EXPECT_FALSE(shot.Empty());
    app.Kill();
    // The server destroys the window once it sees the connection close.
    bool grabbed = true;
    for (int i = 0; i < 100 && grabbed; ++i) {
        grabbed = app.Screenshot("", &shot);
        if (grabbed) astrotest::SleepMs(20);
    }
    EXPECT_FALSE(grabbed);
    EXPECT_FALSE(app.MouseMove(10, 10));
}

}  // namespace
