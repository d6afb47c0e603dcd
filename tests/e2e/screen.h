#pragma once
// Pictures of the program's window, measured in regions with tolerant pixel
// statistics (moons move and the sun's surface animates, so whole frames
// are never compared exactly).
#include <functional>
#include <string>

#include "support/app_driver.h"

namespace e2e {

using astrotest::Image;
using astrotest::Rgb;
using astrotest::SavePng;

// A rectangle of window pixels, x0 and y0 inside, x1 and y1 just outside.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    int CenterX() const { return (x0 + x1) / 2; }
    int CenterY() const { return (y0 + y1) / 2; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    Box Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Box Union(const Box& o) const;
    std::string Show() const;
};

// A square around a point.
Box Around(int x, int y, int radius);

int Brightness(Rgb p);  // the largest channel
// Each channel within tol of the colour's.
bool Near(Rgb p, Rgb color, int tol);

// Pixels of the box (clipped to the image) for which the test holds.
long Count(const Image& image, const Box& box, const std::function<bool(Rgb)>& test);
// Pixels brighter than a dark grey.
long Lit(const Image& image, const Box& box, int threshold = 24);
// Share of the box's pixels in which any channel differs by more than tol.
double Differs(const Image& a, const Image& b, const Box& box, int tol = 24);

// Mean of each channel over the box.
struct Means {
    double r = 0, g = 0, b = 0;
};
Means MeanColor(const Image& image, const Box& box);

}  // namespace e2e
