#pragma once
#include "interface/ZelResource.h"

// A frame: a rectangle whose width and height give the element's size; its
// position comes from the entry.
class CZelResourceFrame : public CZelResource {
public:
    int rect[4] = {0, 0, 0, 0};  // left, top, right, bottom

    int UnscaledWidth() override;
    int UnscaledHeight() override;
};

// A frame that scissors its children to its own rectangle, taken as a GL
// window rectangle.
class CZelResourceClipframe : public CZelResourceFrame {
public:
    void Draw(SZelDrawParams* p) override;
};
