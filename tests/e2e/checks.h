#pragma once
// What the tests look for in a screenshot of the 1024 x 768 window, by
// region: the body in the middle, the orbit lines on the horizon of the
// untilted view, and the interface's panels, found through the layout.
#include <string>

#include "e2e/screen.h"
#include "e2e/ui.h"

namespace e2e {

// A planet at the start scale has a radius of about 165 pixels; this square
// lies inside it.
Box BodyArea(const Image& img);
// The Earth: lit, with the blue of its seas and the green of its land.
bool EarthShows(const Image& img);
// Lit pixels on the horizon row left and right of a body of about 165
// pixels' radius: the orbit lines of an untilted view, seen edge-on.
long MoonOrbitPixels(const Image& img);

// The colours of the satellites' orbit lines, and of their labels (the
// same, brightened), by satellite index: for the sun view, the planets
// from Mercury on.
Rgb OrbitColor(int k);
Rgb LabelColor(int k);
// Pixels of that colour that no panel covers (nor the box left out).
long OfColorInScene(const Image& img, Rgb color, int tol = 6, const Box& leftOut = Box{});

// Radius in pixels of the body in the middle, along the window's middle
// column; and what it should be for a planet (radius 20) at a scene scale.
int DiscRadius(const Image& img);
double PlanetRadiusAt(double zoom, int windowHeight);

// The name string's row between the two top panels.
Box NameBand();
// Where the fact sheets open, and the program box over them (it reaches
// down to the horizon).
Box SheetArea();
Box ProgramBoxArea();

// The shot's interface against the interface drawn here for the state, in
// the regions of the panels, the bars and the name. With the scene behind
// them black (an untilted view), they match to a few pixels.
void ExpectInterface(const Image& shot, const UiState& state, const std::string& what);
// The same, as a test to wait for.
bool InterfaceMatches(const Image& shot, const UiState& state);
// One region of it; the share of its pixels that differ.
double InterfaceDiffers(const Image& shot, const UiState& state, const Box& region);

}  // namespace e2e
