// A box: a filled and outlined rectangle in the colours of a button state,
// then its children.
#include "interface/ZelResourceBox.h"

#include <GL/gl.h>

#include "interface/ZelNumbers.h"

void CZelResourceBox::Draw(SZelDrawParams* p) { DrawBox(0, p); }

int CZelResourceBox::UnscaledWidth() { return ZelSpan(rect[0], rect[2]); }

int CZelResourceBox::UnscaledHeight() { return ZelSpan(rect[1], rect[3]); }

void CZelResourceBox::DrawBox(int k, SZelDrawParams* p) {
    const int w = ZelSpan(rect[0], rect[2]);
    float* fill = k >= 0 && k < 3 ? fillColor[k] : nullptr;
    float* frame = k >= 0 && k < 3 ? frameColor[k] : nullptr;
    if ((fill || frame) && w > 0) {
        const float sw = static_cast<float>(w) * p->scaleX;
        const float sh = static_cast<float>(ZelSpan(rect[1], rect[3])) * p->scaleY;
        // Half a pixel to the right and up, so the outline falls on pixel
        // centres.
        const float left = p->x + 0.5f, right = p->x + sw + 0.5f;
        const float top = AdjustY(p->y) + 0.5f, bottom = AdjustY(p->y) - sh + 0.5f;
        if (fill) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4fv(fill);
            glBegin(GL_TRIANGLE_STRIP);
            glVertex2f(left, bottom);
            glVertex2f(right, bottom);
            glVertex2f(left, top);
            glVertex2f(right, top);
            glEnd();
        }
        if (frame) {
            glColor4fv(frame);
            glBegin(GL_LINE_LOOP);
            glVertex2f(left, bottom);
            glVertex2f(right, bottom);
            glVertex2f(right, top);
            glVertex2f(left, top);
            glEnd();
        }
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glDisable(GL_BLEND);
    }
    CZelResource::Draw(p);
}
