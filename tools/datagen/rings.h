// Ring textures from radial ring profiles.
#pragma once

#include "tools/datagen/core.h"

namespace datagen {

// A radial profile: the first row of a red, green, blue, alpha image, its
// left edge at radius inner and its right edge at radius outer (planet
// radii).
struct RingProfile {
    ByteImage rgba;
    double inner = 0, outer = 0;
};

// How the texels of the disk take the profile where it is finer than they
// are: by the mean over each texel (what a ring of that width covers), or by
// its densest part, so that rings narrower than a texel stay one texel wide
// and as dense as the profile draws them.
enum class RingSampling { Mean, Densest };

// The texture of a disk of radius disk (planet radii) around the planet:
// width texels from the rim (x = 0) to the centre, four rows alike. Every
// texel takes the profile at its own distance from the centre; nothing lies
// inside the profile's inner edge. Alpha below 1/16 in the profile counts
// as a gap.
DiskTexture RingDisk(const RingProfile& profile, double disk, int width, RingSampling sampling);

}  // namespace datagen
