// The sun's animated surface and the ring and halo profiles.
#pragma once

#include "tools/datagen/core.h"

namespace datagen {

constexpr int kSunFrames = 32;
constexpr int kSunFrameSize = 256;

// Frame t (0..31) of the granulation: 8-bit grey, tiling seamlessly in both
// directions, and frame 31 flowing into frame 0.
ByteImage SunFrame(int t);

// A disk texture samples only its top row: s = 1 at the centre, 0 at the
// rim. Each profile is a colour image and its 8-bit alpha image of the
// same size, all rows alike.
struct DiskTexture {
    ByteImage colour, alpha;
};
DiskTexture SaturnRing();  // for a disk of radius 42 around a planet of radius 20
DiskTexture UranusRing();  // for a disk of radius 40
DiskTexture SunHalo();     // for a disk of radius 26 around a sun of radius 20.2

}  // namespace datagen
