// The root element: as large as its rectangle, which the list keeps at the
// window's size.
#include "interface/ZelResourceRoot.h"

#include "interface/ZelNumbers.h"

int CZelResourceRoot::UnscaledWidth() { return ZelSpan(rect[0], rect[2]); }

int CZelResourceRoot::UnscaledHeight() { return ZelSpan(rect[1], rect[3]); }
