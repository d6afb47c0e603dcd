#pragma once
#include "interface/FontTableau.h"
#include "interface/ZelResource.h"

// A texture font of the resource file; its screen height follows the window.
class CZelResourceFont : public CZelResource, public CGL_FontTableau {
public:
    void Adjust(SZelDrawParams* p) override;  // screen height = window height
};
