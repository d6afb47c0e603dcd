/*
 * Turns the probe lines in the program's output into values. WaitForPlaces polls a running program
 * every 50 ms and rebuilds its map from the whole output each time; ParseProbe reads a given text
 * once. Missing lines give a short map or found false, not an error.
 */
#include "program_places.h"

#include <cstdio>

namespace astrotest {

std::map<std::string, std::pair<int, int>> WaitForPlaces(AppDriver& app, double seconds) {
    std::map<std::string, std::pair<int, int>> at;
    // AppInfoButton is the last one printed.
    for (int waited = 0; waited < seconds * 1000 && at.count("AppInfoButton") == 0; waited += 50) {
        at.clear();
        const std::string out = app.Output();
        for (size_t p = out.find("probe: place "); p != std::string::npos; p = out.find("probe: place ", p + 1)) {
            char name[64];
            int x = 0, y = 0;
            if (std::sscanf(out.c_str() + p, "probe: place %63s %d %d", name, &x, &y) == 3) at[name] = {x, y};
        }
        if (!app.Running()) break;
        SleepMs(50);
    }
    return at;
}

ProbeReport ParseProbe(const std::string& out) {
    ProbeReport p;
    const size_t at = out.find("probe: frames ");
    if (at == std::string::npos) return p;
    // All nine conversions must succeed; a cut-off line may fill the leading fields yet leaves
    // found false.
    p.found = std::sscanf(out.c_str() + at,
                          "probe: frames %ld timer %ld passes %ld buttons %ld motions %ld keys %ld "
                          "xrot %lf yrot %lf zoom %lf",
                          &p.frames, &p.timer, &p.passes, &p.buttons, &p.motions, &p.keys, &p.xrot,
                          &p.yrot, &p.zoom) == 9;
    return p;
}

}  // namespace astrotest
