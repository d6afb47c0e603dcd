/*
 * Rectangle arithmetic and pixel statistics for the other checks. Boxes are half-open and may
 * reach past the picture: Count, Differs and MeanColor clip them first, and Lit does so through
 * Count. Shares and means are taken over the clipped area, not the box as given.
 */
#include "e2e/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace e2e {

Box Box::Union(const Box& o) const {
    // An empty box must not take part in the minimum and maximum: a default one would pull the
    // result to the origin.
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

std::string Box::Show() const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "(%d, %d)-(%d, %d)", x0, y0, x1, y1);
    return buf;
}

// The extra 1 includes the centre pixel, so radius 110 gives a side of 221.
Box Around(int x, int y, int radius) { return {x - radius, y - radius, x + radius + 1, y + radius + 1}; }

namespace {

Box Clip(const Image& image, const Box& box) {
    // A box wholly outside the image comes out with its edges crossed; Empty() then holds and the
    // pixel loops do not run.
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, image.width),
            std::min(box.y1, image.height)};
}

}  // namespace

int Brightness(Rgb p) { return std::max({p.r, p.g, p.b}); }

bool Near(Rgb p, Rgb color, int tol) {
    return std::abs(p.r - color.r) <= tol && std::abs(p.g - color.g) <= tol && std::abs(p.b - color.b) <= tol;
}

long Count(const Image& image, const Box& box, const std::function<bool(Rgb)>& test) {
    const Box c = Clip(image, box);
    long n = 0;
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x)
            if (test(image.At(x, y))) ++n;
    return n;
}

long Lit(const Image& image, const Box& box, int threshold) {
    return Count(image, box, [threshold](Rgb p) { return Brightness(p) > threshold; });
}

double Differs(const Image& a, const Image& b, const Box& box, int tol) {
    // Pictures of different sizes count as wholly different, so a poll on a small share keeps
    // waiting.
    if (a.width != b.width || a.height != b.height) return 1.0;
    const Box c = Clip(a, box);
    // Avoids dividing by zero; a region with no pixels in the picture counts as equal.
    if (c.Empty()) return 0.0;
    long n = 0;
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x)
            if (!Near(a.At(x, y), b.At(x, y), tol)) ++n;
    return static_cast<double>(n) / (static_cast<double>(c.Width()) * c.Height());
}

Means MeanColor(const Image& image, const Box& box) {
    const Box c = Clip(image, box);
    Means m;
    if (c.Empty()) return m;
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) {
            const Rgb p = image.At(x, y);
            m.r += p.r;
            m.g += p.g;
            m.b += p.b;
        }
    const double n = static_cast<double>(c.Width()) * c.Height();
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

}  // namespace e2e
