#pragma once
// Number conversions the interface uses on values that come from files and
// layout: differences of file rectangles and float-to-int truncation, kept
// inside the int range instead of overflowing.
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
