#pragma once
#include "interface/ZelResourceImgRef.h"

class CZelResourceBox;

// A panel with an image or a box as its face; radio groups below it find
// their group parent here.
class CZelResourceDialog : public CZelResourceImgRef {
public:
    CZelResourceBox* box = nullptr;

    void AddResRef(CZelResource* r) override;  // an IMAGE or a BOX
    void Draw(SZelDrawParams* p) override;
    int UnscaledWidth() override;   // the image's, else the box's, else 0
    int UnscaledHeight() override;
};
