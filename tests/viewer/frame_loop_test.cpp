// The 10 ms one-shot timer draws frames on its own, and the program prints
// nothing per frame. Its own binary: once armed, the timer cannot be taken back.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "viewer/FrameProbe.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"

TEST(FrameLoop, TimerDrawsFramesAtMostEvery10Ms) {
    gApp.CreateObjects();
    COpenGL* gl = gApp.openGL;
    gl->timerPeriod = 10;
    gApp.initialised = true;  // frames without a scene
    gl->SetViewport(256, 256);
    gl->RegisterCallbacks();  // on the test's window: what InitGLUTCallback does before the loop
    EXPECT_EQ(sOpenGL, gl);

    ::testing::internal::CaptureStdout();
    const long frames0 = gFrameProbe.frames;
    const long timer0 = gFrameProbe.timerFrames;
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
        glutMainLoopEvent();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fflush(stdout);
    const std::string printed = ::testing::internal::GetCapturedStdout();

    const long timerFrames = gFrameProbe.timerFrames - timer0;
    const long frames = gFrameProbe.frames - frames0;
    std::printf("timer frames: %ld in %.2f s (%.1f per second), all frames %ld\n", timerFrames,
                seconds, timerFrames / seconds, frames);
    // One frame per period plus the drawing time, never more.
    EXPECT_LE(timerFrames, static_cast<long>(seconds * 100) + 1);
    EXPECT_GE(timerFrames, 30);
    EXPECT_GE(frames, timerFrames);
    EXPECT_EQ(printed, "");
}
