#pragma once
// Where the test build of the program laid out its buttons: with
// ASTROLON_PROBE_PLACES set it prints "probe: place NAME X Y" (window
// pixels, the button's centre) once its interface is laid out.
#include <map>
#include <string>
#include <utility>

#include "support/app_driver.h"

namespace astrotest {

// Waits until the places are all printed (or the program ends, or the time
// is up) and returns those found so far.
std::map<std::string, std::pair<int, int>> WaitForPlaces(AppDriver& app, double seconds);

}  // namespace astrotest
