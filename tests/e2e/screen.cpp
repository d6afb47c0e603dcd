#include "e2e/screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace e2e {

Box Box::Union(const Box& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

std::string Box::Show() const {
    char buf[80];
    std::snprintf(buf, sizeof buf, "(%d, %d)-(%d, %d)", x0, y0, x1, y1);
    return buf;
}

Box Around(int x, int y, int radius) { return {x - radius, y - radius, x + radius + 1, y + radius + 1}; }

namespace {

// Where a channel sits in a pixel value, from its mask.
int Shift(unsigned long mask) {
    int s = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++s;
    }
    return s;
}

Box Clip(const Image& image, const Box& box) {
    return {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, image.width),
            std::min(box.y1, image.height)};
}

}  // namespace

bool Grab(const std::string& display, unsigned long window, Image* image) {
    Display* dpy = XOpenDisplay(display.c_str());
    if (dpy == nullptr) return false;
    bool ok = false;
    XWindowAttributes at;
    if (XGetWindowAttributes(dpy, static_cast<::Window>(window), &at) != 0 && at.width > 0 && at.height > 0) {
        XImage* xi = XGetImage(dpy, static_cast<::Window>(window), 0, 0, static_cast<unsigned>(at.width),
                               static_cast<unsigned>(at.height), AllPlanes, ZPixmap);
        if (xi != nullptr) {
            const int rs = Shift(xi->red_mask), gs = Shift(xi->green_mask), bs = Shift(xi->blue_mask);
            image->width = at.width;
            image->height = at.height;
            image->rgb.resize(static_cast<size_t>(at.width) * at.height * 3);
            size_t i = 0;
            for (int y = 0; y < at.height; ++y)
                for (int x = 0; x < at.width; ++x) {
                    const unsigned long p = XGetPixel(xi, x, y);
                    image->rgb[i++] = static_cast<uint8_t>((p & xi->red_mask) >> rs);
                    image->rgb[i++] = static_cast<uint8_t>((p & xi->green_mask) >> gs);
                    image->rgb[i++] = static_cast<uint8_t>((p & xi->blue_mask) >> bs);
                }
            XDestroyImage(xi);
            ok = true;
        }
    }
    XCloseDisplay(dpy);
    return ok;
}

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty()) return false;
    const std::string ppm = path + ".ppm";
    FILE* f = std::fopen(ppm.c_str(), "wb");
    if (f == nullptr) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
    const bool written = std::fwrite(image.rgb.data(), 1, image.rgb.size(), f) == image.rgb.size();
    const bool closed = std::fclose(f) == 0;
    bool ok = false;
    if (written && closed) {
        astrotest::ProcessResult r = astrotest::RunProcess({"/usr/bin/convert", ppm, "png:" + path}, "", 60);
        ok = r.exited && r.exitStatus == 0;
    }
    std::remove(ppm.c_str());
    return ok;
}

int Brightness(Rgb p) { return std::max({p.r, p.g, p.b}); }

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
    if (a.width != b.width || a.height != b.height) return 1.0;
    const Box c = Clip(a, box);
    if (c.Empty()) return 0.0;
    long n = 0;
    for (int y = c.y0; y < c.y1; ++y)
        for (int x = c.x0; x < c.x1; ++x) {
            const Rgb p = a.At(x, y), q = b.At(x, y);
            if (std::abs(p.r - q.r) > tol || std::abs(p.g - q.g) > tol || std::abs(p.b - q.b) > tol) ++n;
        }
    return static_cast<double>(n) / (static_cast<double>(c.Width()) * c.Height());
}

long OfColor(const Image& image, const Box& box, Rgb color, int tol) {
    return Count(image, box, [color, tol](Rgb p) {
        return std::abs(p.r - color.r) <= tol && std::abs(p.g - color.g) <= tol && std::abs(p.b - color.b) <= tol;
    });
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
