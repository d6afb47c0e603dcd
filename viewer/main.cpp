#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "viewer/FrameProbe.h"
#include "viewer/GLApplication.h"

#ifdef ASTROLON_FRAME_PROBE
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <ctime>
#include <string>

#include "interface/ZelResChild.h"
#include "interface/ZelResourceList.h"
#include "viewer/OpenGL.h"
#endif

namespace {
const char sProgramName[] = "astrolon";
const char sVersion[] = "1.1";

#ifdef ASTROLON_FRAME_PROBE
double sNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Frames drawn since the last key event, and for how long: a benchmark
// sets its view, sends a key that does nothing and then reads the rate; with
// a run time set, the program ends itself that long after the key.
long sFramesAtKey = 0;
double sTimeAtKey = 0.0;
long sKeysSeen = 0;
double sRunSeconds = 0.0;

void sReportFrames() {
    std::printf("probe: frames %ld timer %ld passes %ld buttons %ld motions %ld keys %ld "
                "xrot %.4f yrot %.4f zoom %.4f\n",
                gFrameProbe.frames, gFrameProbe.timerFrames, gFrameProbe.scenePasses,
                gFrameProbe.buttonEvents, gFrameProbe.motionEvents, gFrameProbe.keyEvents,
                static_cast<double>(sXrot), static_cast<double>(sYrot),
                static_cast<double>(gApp.zoom));
    if (sKeysSeen > 0)
        std::printf("probe: since last key frames %ld seconds %.6f\n", gFrameProbe.frames - sFramesAtKey,
                    sNow() - sTimeAtKey);
}

// A red block at the top-left corner and a green one at the bottom right, in
// window pixels, so that a screenshot shows what the frame drew and which way up.
void sDrawPattern() {
    const int w = sOpenGL->width;
    const int h = sOpenGL->height;
    glColor3f(1.0f, 0.0f, 0.0f);
    glRecti(0, h - 50, 100, h);
    glColor3f(0.0f, 1.0f, 0.0f);
    glRecti(w - 100, 0, w, 50);
    glColor3f(1.0f, 1.0f, 1.0f);
}

// Once, after the first frame with the interface laid out: the middle of
// each button in window pixels, so that a test can click it.
void sReportPlaces() {
    static bool done = false;
    if (done || !gApp.initialised || gResourceList == nullptr) return;
    done = true;
    const char* const names[] = {"RotationBt",   "OrbitBt",       "AnaglyphBt",   "GermanButton",
                                 "EnglishButton", "SonneButton",  "MerkurButton", "VenusButton",
                                 "EarthButton",  "MarsButton",    "JupiterButton", "SaturnButton",
                                 "UranusButton", "NeptunButton",  "QuitButton",   "AppInfoButton"};
    for (const char* name : names) {
        std::string n = name;
        const CZelResChild* e = gResourceList->SearchChild(n);
        if (e == nullptr) continue;
        std::printf("probe: place %s %d %d\n", name, static_cast<int>(e->drawParams.x + e->drawParams.width / 2),
                    static_cast<int>(e->drawParams.y + e->drawParams.height / 2));
    }
}

bool sPattern = false;
bool sPlaces = false;
bool sFirstFrame = false;

// The first frame that draws the scene, shown: its time on the monotonic
// clock, then the end. A benchmark compares it with its own start time.
void sEndAtFirstFrame() {
    if (!gApp.initialised) return;
    glutSwapBuffers();
    glFinish();
    std::printf("probe: first frame %.6f\n", sNow());
    std::exit(0);
}

void sFrameDone() {
    if (sPattern) sDrawPattern();
    if (sPlaces) sReportPlaces();
    if (sFirstFrame) sEndAtFirstFrame();
    if (gFrameProbe.keyEvents != sKeysSeen) {
        sKeysSeen = gFrameProbe.keyEvents;
        sFramesAtKey = gFrameProbe.frames;
        sTimeAtKey = sNow();
    } else if (sRunSeconds > 0.0 && sKeysSeen > 0 && sNow() - sTimeAtKey >= sRunSeconds) {
        std::exit(0);
    }
}
#endif
}  // namespace

int main(int argc, char** argv) {
    // Every line out at its end: into a file or a pipe, stdio would hold the
    // lines back, and a program ended by a signal would lose them.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-version") == 0) {
            std::printf("%s: Version %s\n", sProgramName, sVersion);
            return 0;
        }
        if (std::strcmp(argv[i], "-fullscreen") == 0) gApp.fullScreen = true;
    }
    if (argc > 2) {
        std::printf("usage: %s <-version> <-fullscreen>\n", sProgramName);
        return 1;
    }
#ifdef ASTROLON_FRAME_PROBE
    std::atexit(sReportFrames);
    sPattern = std::getenv("ASTROLON_PROBE_PATTERN") != nullptr;
    sPlaces = std::getenv("ASTROLON_PROBE_PLACES") != nullptr;
    sFirstFrame = std::getenv("ASTROLON_PROBE_FIRST_FRAME") != nullptr;
    if (const char* run = std::getenv("ASTROLON_PROBE_RUN_SECONDS")) sRunSeconds = std::atof(run);
    gFrameProbe.onFrameDone = sFrameDone;
#endif
    gApp.InitApplication(argc, argv);
    return 0;
}
