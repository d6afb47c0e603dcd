#pragma once
#include "interface/ZelResource.h"

// A line segment; made by LINE records only and held by its entry.
class CZelResourceLine : public CZelResource {
public:
    float startX = 0.0f;  // offsets from the entry's position
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    void Draw(SZelDrawParams* p) override;
    int UnscaledWidth() override;
    int UnscaledHeight() override;
};
