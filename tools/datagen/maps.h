// Fitting a body map to the size the viewer reads.
#pragma once

#include "tools/datagen/core.h"

namespace datagen {

// Resamples an equirectangular map (any number of channels) to w x h.
// Along an axis that shrinks, each output pixel is the mean of the source
// area it covers; along one that grows, a Catmull-Rom cubic clamped to the
// range of the two nearest source pixels: sharp, without stair steps, and
// without the overshoot that rings at edges. Columns wrap around, as the
// map's left and right edges meet on the globe; rows end at the poles.
ByteImage Resample(const ByteImage& src, int w, int h);

// The first three channels of an image (the colour of red, green, blue,
// alpha pixels).
ByteImage ColourOf(const ByteImage& src);

}  // namespace datagen
