#pragma once
// The program's interface as this test process reads it: the same resource
// file, laid out for the same window size by the interface library itself,
// so that tests find every button by its name and not by fixed pixels; and
// the interface drawn here for a given state, to hold against what the
// program shows.
#include <string>

#include "e2e/screen.h"

namespace e2e {

// The bodies as the user meets them, in the program's body order (Mercury
// to Neptune, then the sun): button, fact sheet, name in both languages.
struct Body {
    const char* button;
    const char* infoBox;  // null for the sun, whose frame is its sheet
    const char* german;
    const char* english;
};
extern const Body kBodies[9];
enum { kMercury = 0, kVenus, kEarth, kMars, kJupiter, kSaturn, kUranus, kNeptune, kSun };

// What the interface shows: what a user has chosen.
struct UiState {
    int language = 0;   // 0 German, 1 English
    int body = kEarth;  // the body whose name and sheet show
    std::string name;   // the name string's text; empty: the body's name in the language
    bool programBox = false;
    bool motion = true, orbits = true, stereo = false;  // the three switches
};

class Ui {
public:
    // Reads <dataDir>/Resource/resource0.r3d and lays it out for a window of
    // width x height. The first call opens this process's GL context (the
    // fonts need one) in a window of that size. False when the file gave no
    // interface.
    static bool Load(const std::string& dataDir, int width = 1024, int height = 768);

    // Where the first entry of the named element was laid out; empty when
    // there is none.
    static Box Of(const std::string& element);

    // The interface of that state drawn over black, at the loaded size (as
    // far as the first size holds it).
    static Image Render(const UiState& state);
};

}  // namespace e2e
