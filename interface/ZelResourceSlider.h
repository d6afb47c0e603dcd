#pragma once
#include <limits>

#include "interface/ZelResourceButton.h"

// A button whose entry offset stays within limits along one axis (the
// clamp is CZelResChild::SetPosition's).
class CZelResourceSlider : public CZelResourceButton {
public:
    int vertical = 0;  // 1: the entry moves along y, 0: along x
    // Without a SLIDERLIMIT record: no clamp.
    float limitMin = std::numeric_limits<float>::lowest();
    float limitMax = std::numeric_limits<float>::max();
};
