// The sun's animated surface and its halo.
#pragma once

#include "tools/datagen/core.h"

namespace datagen {

constexpr int kSunFrames = 32;
constexpr int kSunFrameSize = 256;

// Frame t (0..31) of the granulation: 8-bit grey, tiling seamlessly in both
// directions, and frame 31 flowing into frame 0.
ByteImage SunFrame(int t);

// The sun's halo, for a disk of radius 26 around a sun of radius 20.2.
DiskTexture SunHalo();

}  // namespace datagen
