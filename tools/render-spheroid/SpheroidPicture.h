#pragma once
// A lit, tiled, patched spheroid for looking at: a globe test image whose
// grid, caps and letters show seams, holes and orientation, and a renderer
// of one view of it. Shared by the render-spheroid tool and its GL test.
#include <string>
#include <vector>

class CGL_EllipsoidPatched;

namespace picture {

// Red, green, blue rows, top first. The hue turns once around the image from
// left to right, so its left and right edges match; it fades to grey toward
// the poles. With markers: dark
// meridians every 20 degrees (at 10, 30, 50 ... of the image, off the tile
// edges), dark parallels at 15, 45 and 75 degrees, a red cap north of 78
// degrees, a dark blue one south of -78, a white "N" in the north and "S" in
// the south. Without: the smooth gradient alone.
std::vector<unsigned char> MakeGlobeImage(int w, int h, bool markers);

// Writes rows as a JPEG file through the image library; false on failure.
bool WriteJpeg(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb);

struct SView {
    float lonCentre;  // longitude, degrees, turned toward the viewer
    float tilt;       // degrees the north pole leans toward the viewer
};

// Perspective view of the body (radius 20, 60 units away, 45 degrees field)
// into the viewport, lit by one white light from the upper left and ambient.
void Render(CGL_EllipsoidPatched& body, int x, int y, int w, int h, const SView& view);

// Radius in pixels of the body's outline in a viewport of height h.
double OutlineRadius(int h);

// Red, green, blue rows of the back buffer, top first.
std::vector<unsigned char> ReadRgb(int x, int y, int w, int h);

// An uncompressed PNG file of red, green, blue rows, top first.
bool WritePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb);

}  // namespace picture
