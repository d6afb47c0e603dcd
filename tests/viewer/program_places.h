#pragma once
// What the test build of the program prints. With ASTROLON_PROBE_PLACES set
// it tells where it laid out its buttons, "probe: place NAME X Y" (window
// pixels, the button's centre), once its interface is laid out; at its end
// it prints its counts, "probe: frames ...".
#include <map>
#include <string>
#include <utility>

#include "support/app_driver.h"

namespace astrotest {

// Waits until the places are all printed (or the program ends, or the time
// is up) and returns those found so far.
std::map<std::string, std::pair<int, int>> WaitForPlaces(AppDriver& app, double seconds);

// The counts of the line printed at the end; found is false without it.
struct ProbeReport {
    bool found = false;
    long frames = 0, timer = 0, passes = 0, buttons = 0, motions = 0, keys = 0;
    double xrot = 0, yrot = 0, zoom = 0;
};
ProbeReport ParseProbe(const std::string& out);

}  // namespace astrotest
