#pragma once
#include "interface/ZelResource.h"

class CZelResourceImage;

// Base of the elements sized by an image rectangle: dialogs, buttons, text fields.
class CZelResourceImgRef : public CZelResource {
public:
    CZelResourceImage* image = nullptr;
    int index = 0;  // the image rectangle that gives the size

    int UnscaledWidth() override;   // -1 without image
    int UnscaledHeight() override;
    bool Check() override;          // whether image is set
};
