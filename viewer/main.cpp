#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "viewer/FrameProbe.h"
#include "viewer/GLApplication.h"

namespace {
const char sProgramName[] = "astrolon";
const char sVersion[] = "1.1";

#ifdef ASTROLON_FRAME_PROBE
void sReportFrames() {
    std::printf("probe: frames %ld timer %ld passes %ld buttons %ld motions %ld keys %ld "
                "xrot %.4f yrot %.4f zoom %.4f\n",
                gFrameProbe.frames, gFrameProbe.timerFrames, gFrameProbe.scenePasses,
                gFrameProbe.buttonEvents, gFrameProbe.motionEvents, gFrameProbe.keyEvents,
                static_cast<double>(sXrot), static_cast<double>(sYrot),
                static_cast<double>(gApp.zoom));
    std::fflush(stdout);
}
#endif
}  // namespace

int main(int argc, char** argv) {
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
#endif
    gApp.InitApplication(argc, argv);
    return 0;
}
