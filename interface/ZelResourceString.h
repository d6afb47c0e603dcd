#pragma once
#include <string>

#include "glkit/Vector.h"
#include "interface/ZelResource.h"

class CZelResourceFont;

// A text in eight language slots, drawn with a font in a colour.
class CZelResourceString : public CZelResource {
public:
    std::string text[8];               // 0 DE, 1 EN, 2 ES, 3 FR
    CZelResourceFont* font = nullptr;
    float* color = nullptr;            // null: the current GL colour
    float* normalColor = sWhite;       // what Reset(0) puts back

    static float sWhite[4];

    void AddResRef(CZelResource* r) override;  // a FONT
    void Draw(SZelDrawParams* p) override;
    void Reset(int mode) override;             // 0: colour back to normalColor
    int UnscaledWidth() override;              // 0 without font
    int UnscaledHeight() override;

    // The slot of the current language, or slot 0 when that one is empty (or
    // the language index is outside 0 to 7).
    const std::string& CurrentText();
    // The current text at pos (interface coordinates).
    void Draw(CVector2<float>* pos);
    // Another text at pos in GL window coordinates, with this string's font
    // and colour.
    void Draw(const char* s, CVector2<float>* pos);
};
