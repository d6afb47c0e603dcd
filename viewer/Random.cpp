#include "viewer/Random.h"

namespace {
// A linear congruential generator; the high bits of its state are the value.
unsigned sRandomState = 1u;
}  // namespace

int ViewerRandom() {
    sRandomState = sRandomState * 1103515245u + 12345u;
    return static_cast<int>((sRandomState >> 16) & 0x7FFFu);
}

unsigned ViewerRandomState() { return sRandomState; }

void SetViewerRandomState(unsigned state) { sRandomState = state; }
