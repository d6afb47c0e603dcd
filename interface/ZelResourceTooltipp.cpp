// A tooltip: a box around its label, moved left and up as far as needed to
// stay inside the window.
#include "interface/ZelResourceTooltipp.h"

#include <cstdint>

#include "interface/ZelGlobals.h"
#include "interface/ZelNumbers.h"
#include "interface/ZelResourceString.h"

// Sizes a box from its label at each draw and takes the colours from gGlobals in the constructor
// and AddResRef, so gGlobals has to be set before either runs for them to apply.
CZelResourceTooltipp::CZelResourceTooltipp() {
    if (gGlobals) {
        fillColor[0] = gGlobals->ttBoxColor;
        frameColor[0] = gGlobals->ttFrameColor;
    }
}

void CZelResourceTooltipp::AddResRef(CZelResource* r) {
    if (!r || r->type != EResString) return;
    CZelResourceString* s = dynamic_cast<CZelResourceString*>(r);
    if (!s) return;
    label = s;
    if (gGlobals) {
        // Both pointers change, or Reset(0) on the label would bring its former colour back.
        label->color = gGlobals->ttFontColor;
        label->normalColor = gGlobals->ttFontColor;
    }
}

void CZelResourceTooltipp::Draw(SZelDrawParams* p) {
    if (!label) return;
    const int w = UnscaledWidth(), h = UnscaledHeight();
    const int boxW = ZelClampToInt(static_cast<int64_t>(w) + 16);
    const int boxH = ZelClampToInt(static_cast<int64_t>(h) + 2);
    rect[0] = 0;
    rect[1] = 0;
    rect[2] = boxW;
    rect[3] = boxH;
    const float winW = gGlobals ? static_cast<float>(gGlobals->width) : 0.0f;
    const float winH = gGlobals ? static_cast<float>(gGlobals->height) : 0.0f;
    // With a window 800 wide and a box of 116, an x of 750 becomes 684 and stays so in the
    // caller's p.
    if (p->x + static_cast<float>(boxW) > winW) p->x = winW - static_cast<float>(boxW);
    if (p->y + static_cast<float>(boxH) > winH) p->y = winH - static_cast<float>(boxH);
    // The box starts 8 left of the label, half of the 16 added to its width, which leaves equal
    // margins.
    p->x -= 8.0f;
    CZelResourceBox::Draw(p);
    p->x += 8.0f;
    label->Draw(p);
}

int CZelResourceTooltipp::UnscaledWidth() { return label ? label->UnscaledWidth() : 0; }

int CZelResourceTooltipp::UnscaledHeight() { return label ? label->UnscaledHeight() : 0; }
