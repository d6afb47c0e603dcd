#pragma once
#include "glkit/Texture.h"
#include "interface/ZelResource.h"

// A texture that images cut their rectangles from; loaded by a FILES record.
class CZelResourceTableau : public CZelResource, public CGL_Texture {};
