#pragma once
// The viewer's own pseudo-random numbers, 0 to 32767: the satellites' start
// angles and the halo's flicker. Seeded once at a fixed value, so every run
// starts from the same angles.

constexpr int kViewerRandomMax = 32767;

int ViewerRandom();

// The generator's state, for tests that count or repeat draws.
unsigned ViewerRandomState();
void SetViewerRandomState(unsigned state);
