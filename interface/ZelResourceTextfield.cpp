// A text field: typed text up to a maximum length, drawn over its background
// rectangle, with a blinking cursor while it has the focus.
#include "interface/ZelResourceTextfield.h"

#include <GL/gl.h>

#include <climits>
#include <iostream>

#include "interface/ZelNumbers.h"
#include "interface/ZelResourceFont.h"
#include "interface/ZelResourceImage.h"

// Edits a line of text and draws it in layers: background, text, then cursor. AddResRef attaches
// the image and the font, and a layer whose resource is absent is left out. The blink is counted
// in focused Draw calls, not in time, so its speed follows the drawing rate.
float CZelResourceTextfield::sBlackColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};

void CZelResourceTextfield::AddResRef(CZelResource* r) {
    if (!r) return;
    if (r->type == EResImage) {
        if (CZelResourceImage* i = dynamic_cast<CZelResourceImage*>(r)) image = i;
    } else if (r->type == EResFont) {
        if (CZelResourceFont* f = dynamic_cast<CZelResourceFont*>(r)) font = f;
    }
}

void CZelResourceTextfield::Draw(SZelDrawParams* p) {
    if (image) image->DrawImage(0, p);
    SZelDrawParams q;
    q.x = p->x + offsetX;
    q.y = p->y + offsetY;
    if (!focus) {
        glColor4f(0.0f, 0.0f, 0.2f, 1.0f);
        if (font) font->DrawString(text.c_str(), ZelTruncToInt(q.x), ZelTruncToInt(q.y));
        SetColorWhite();
        return;
    }
    std::cout << "Name=" << name;
    if (textColor) {
        for (int k = 0; k < 4; k++) std::cout << ' ' << textColor[k];
        glColor4fv(textColor);
    }
    std::cout << '\n';
    if (font) font->DrawString(text.c_str(), ZelTruncToInt(q.x), ZelTruncToInt(q.y));
    SetColorWhite();

    // With a period of 50 the count runs from 0 to 50, so the cursor flips on the 51st focused
    // draw.
    const int old = blinkCount;
    blinkCount = old < INT_MAX ? old + 1 : old;  // a negative period never toggles
    if (old == blinkPeriod) {
        cursorOn = !cursorOn;
        blinkCount = 0;
    }
    if (cursorOn) {
        // The cursor follows the last character; q is local, so this shift does not reach the
        // caller's p.
        if (font) q.x += static_cast<float>(font->FontWidth(text.c_str()));
        if (image) image->DrawImage(1, &q);
    }
}

bool CZelResourceTextfield::Inside(SZelDrawParams* p, CVector2<int>* pos) {
    // A hit leaves by exception, so Reset runs only on a miss.
    if (image && image->InsideImage(0, p, pos)) throw CInsideObject{this};
    Reset(0);
    return false;
}

void CZelResourceTextfield::SetTextParams(float ox, float oy, int maxLen, int period) {
    offsetX = ox;
    offsetY = oy;
    maxLength = maxLen;
    blinkPeriod = period;
}

void CZelResourceTextfield::SendChar(unsigned char c) {
    if (c >= 0x20) {
        // At maxLength 3 a fourth character is dropped; codes below 0x20 other than 8 match
        // neither branch.
        if (text.size() < static_cast<unsigned>(maxLength)) text.push_back(static_cast<char>(c));
    } else if (c == 8) {
        if (!text.empty()) text.pop_back();
    }
}
