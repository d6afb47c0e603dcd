#pragma once
// Draw parameters handed down the interface tree: where an element stands in
// window pixels (origin top left, y down), its scale and its scaled size.

struct SZelDrawParams {
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 0.0f;   // unscaled size times scale, written by layout
    float height = 0.0f;
};
