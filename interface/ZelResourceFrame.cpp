// Frames and clip frames: the size of their rectangle; a clip frame also
// scissors its children to that rectangle in GL window coordinates.
#include "interface/ZelResourceFrame.h"

#include <GL/gl.h>

#include "interface/ZelNumbers.h"

int CZelResourceFrame::UnscaledWidth() { return ZelSpan(rect[0], rect[2]); }

int CZelResourceFrame::UnscaledHeight() { return ZelSpan(rect[1], rect[3]); }

void CZelResourceClipframe::Draw(SZelDrawParams* p) {
    // A rectangle of negative size clips everything away rather than leaving
    // GL with an error and the scissor box of some earlier frame.
    const int w = ZelSpan(rect[0], rect[2]), h = ZelSpan(rect[1], rect[3]);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect[0], rect[1], w > 0 ? w : 0, h > 0 ? h : 0);
    CZelResource::Draw(p);
    glDisable(GL_SCISSOR_TEST);
}
