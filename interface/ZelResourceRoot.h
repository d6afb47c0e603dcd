#pragma once
#include "interface/ZelResource.h"

// The root of the tree: as large as the window.
class CZelResourceRoot : public CZelResource {
public:
    SZelDrawParams drawParams;  // position 0, 0, scale 1, 1, size of the window
    int rect[4] = {0, 0, 0, 0}; // left, top, right, bottom

    int UnscaledWidth() override;
    int UnscaledHeight() override;

    // rect becomes {0, 0, w, h} and the draw parameters take its size.
    void FitWindow(int w, int h);
};
