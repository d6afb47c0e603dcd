#pragma once
#include <string>

#include "glkit/Vector.h"
#include "interface/ZelResourceImgRef.h"

class CZelResourceFont;

// A field that takes typed text while it has the focus and shows a blinking
// cursor (rectangle 1 of its image; rectangle 0 is its background).
class CZelResourceTextfield : public CZelResourceImgRef {
public:
    static constexpr int kDefaultMaxLength = 255;

    float* textColor = sBlackColor;  // the text colour while focused
    bool focus = false;
    std::string text;
    CZelResourceFont* font = nullptr;
    float offsetX = 0.0f;            // of the text from the field's position
    float offsetY = 0.0f;
    int maxLength = kDefaultMaxLength;
    int blinkPeriod = 50;            // focused draws per cursor phase, less one
    int blinkCount = 0;
    bool cursorOn = false;

    static float sBlackColor[4];

    CZelResourceTextfield() = default;

    void AddResRef(CZelResource* r) override;  // an IMAGE or a FONT
    void Draw(SZelDrawParams* p) override;
    bool Inside(SZelDrawParams* p, CVector2<int>* pos) override;  // throws CInsideObject on a hit

    void SetTextParams(float offsetX, float offsetY, int maxLength, int blinkPeriod);
    void SendChar(unsigned char c);
};
