// A line segment in its own colour; only its second point is scaled.
#include "interface/ZelResourceLine.h"

#include <GL/gl.h>

#include <cstdlib>

#include "interface/ZelNumbers.h"

namespace {
int sAbsSpan(float a, float b) {
    const int v = ZelTruncToInt(a - b);
    return ZelClampToInt(std::llabs(static_cast<long long>(v)));
}
}  // namespace

void CZelResourceLine::Draw(SZelDrawParams* p) {
    glColor4fv(color);
    glBegin(GL_LINES);
    glVertex2f(startX + p->x, AdjustY(startY + p->y));
    glVertex2f(endX * p->scaleX + p->x, AdjustY(endY * p->scaleY + p->y));
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

int CZelResourceLine::UnscaledWidth() { return sAbsSpan(startX, endX); }

int CZelResourceLine::UnscaledHeight() { return sAbsSpan(startY, endY); }
