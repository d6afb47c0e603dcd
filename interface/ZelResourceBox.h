#pragma once
#include "interface/ZelResource.h"

// A filled and framed rectangle with a colour set per button state.
class CZelResourceBox : public CZelResource {
public:
    int rect[4] = {0, 0, 0, 0};             // left, top, right, bottom; only the size counts
    float* fillColor[3] = {nullptr, nullptr, nullptr};   // null: no fill in that state
    float* frameColor[3] = {nullptr, nullptr, nullptr};  // null: no outline
    int lastIndex = -1;

    CZelResourceBox() = default;

    void Draw(SZelDrawParams* p) override;  // state 0
    int UnscaledWidth() override;
    int UnscaledHeight() override;

    // The box in colour set k, then its active children.
    void DrawBox(int k, SZelDrawParams* p);
};
