#pragma once
#include "interface/ZelResource.h"

// A grouping element as large as its parent; knots of one group id under one
// parent form a tab group (one of them shown).
class CZelResourceKnot : public CZelResource, public CZelGroup {
public:
    int UnscaledWidth() override;   // the parent's; 0 without parent
    int UnscaledHeight() override;

private:
    int Size(int axis);  // 0 width, 1 height
    // The size found in the pass of that number (see CZelLayoutPass).
    unsigned long long sizePass[2] = {0, 0};
    int sizeKept[2] = {0, 0};
};
