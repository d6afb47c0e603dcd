// The root element: as large as its rectangle, which the list keeps at the
// window's size.
#include "interface/ZelResourceRoot.h"

#include "interface/ZelNumbers.h"

int CZelResourceRoot::UnscaledWidth() { return ZelSpan(rect[0], rect[2]); }

int CZelResourceRoot::UnscaledHeight() { return ZelSpan(rect[1], rect[3]); }

void CZelResourceRoot::FitWindow(int w, int h) {
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = w;
    rect[3] = h;
    drawParams.width = static_cast<float>(UnscaledWidth());
    drawParams.height = static_cast<float>(UnscaledHeight());
}
