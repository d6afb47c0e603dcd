// The body maps: equirectangular, north at the top, longitude -180 at the
// left edge and growing eastward.
#pragma once

#include "tools/datagen/core.h"

namespace datagen {

enum class Body {
    Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune,
    Moon, Io, Europa, Ganymede, Callisto, Titan, Rhea, Dione, Tethys, Iapetus, Generic,
    Sun,
};

// Renders the map of a body at the given size (2:1).
FloatImage PaintBody(Body body, int width, int height);

}  // namespace datagen
