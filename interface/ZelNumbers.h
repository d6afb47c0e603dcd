#pragma once
// Number conversions the interface uses on values that come from files and
// layout: differences of file rectangles and float-to-int truncation, kept
// inside the int range instead of overflowing, and the texture coordinates
// of file rectangles.
#include <cmath>
#include <cstdint>
#include <limits>

// An int64 value saturated to the int range.
inline int ZelClampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// hi - lo of two rectangle edges, without overflow.
inline int ZelSpan(int lo, int hi) { return ZelClampToInt(static_cast<int64_t>(hi) - lo); }

// Truncation toward zero; NaN gives 0 and values beyond the int range the
// nearest end of it.
inline int ZelTruncToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// s-left, t-bottom, s-right, t-top of a rectangle (left, top, right, bottom
// in texture pixels) on a texture of w x h pixels. Texture rows are stored
// top row first, so t grows downward like the rectangle's y. A texture
// without a size (one that did not load) gives 0.
inline void ZelTexKoors(const int* rect, int w, int h, float* out) {
    const double tw = w, th = h;
    out[0] = w > 0 ? static_cast<float>(rect[0] / tw) : 0.0f;
    out[1] = h > 0 ? static_cast<float>(rect[3] / th) : 0.0f;
    out[2] = w > 0 ? static_cast<float>(rect[2] / tw) : 0.0f;
    out[3] = h > 0 ? static_cast<float>(rect[1] / th) : 0.0f;
}
