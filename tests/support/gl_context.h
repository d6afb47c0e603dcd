#pragma once
// A real GL context for unit tests: one freeglut window on the current X
// display (Xvfb in CI), double-buffered RGBA with depth, like the viewer's.
#include <GL/gl.h>
#include <cstdint>
#include <vector>

namespace astrotest {

constexpr int kGlWidth = 256;
constexpr int kGlHeight = 256;

// Opens the window once per process; later calls only make it current.
// Returns false when there is no display to open it on.
bool OpenGlContext(int width = kGlWidth, int height = kGlHeight);

// RGBA pixels of the back buffer, bottom row first (glReadPixels order).
std::vector<uint8_t> ReadBackBuffer(int x, int y, int width, int height);

struct Rgba { uint8_t r, g, b, a; };
Rgba PixelAt(int x, int y);  // of the back buffer, GL coordinates

// Drops every GL error raised so far and returns the first one.
GLenum TakeGlError();

}  // namespace astrotest
