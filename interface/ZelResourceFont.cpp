// The font element: its texture font draws in the window's current height.
#include "interface/ZelResourceFont.h"

#include "interface/ZelGlobals.h"

void CZelResourceFont::Adjust(SZelDrawParams*) { screenHeight = gGlobals ? gGlobals->height : 0; }
