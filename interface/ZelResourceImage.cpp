// Images: up to three rectangles of a tableau (one per button state), their
// texture coordinates, drawing and hit test.
#include "interface/ZelResourceImage.h"

#include <GL/gl.h>

#include "interface/ZelNumbers.h"
#include "interface/ZelResourceTableau.h"

namespace {
// Guards the indexing of rect and texKoors, which hold three states: -1 and 3 are refused.
bool sValidState(int k) { return k >= 0 && k < 3; }
}  // namespace

void CZelResourceImage::AddResRef(CZelResource* r) {
    if (!r || r->type != EResTableau) return;
    if (CZelResourceTableau* t = dynamic_cast<CZelResourceTableau*>(r)) {
        tableau = t;
        // The coordinates are worked out from the rectangles as they are now, so rect must be
        // filled in before the tableau is added, or this call repeated afterwards.
        CalcTextureKoors();
    }
}

void CZelResourceImage::Draw(SZelDrawParams* p) { DrawImage(0, p); }

int CZelResourceImage::UnscaledWidth() { return ZelSpan(rect[0][0], rect[0][2]); }

int CZelResourceImage::UnscaledHeight() { return ZelSpan(rect[0][1], rect[0][3]); }

void CZelResourceImage::DrawImage(int k, SZelDrawParams* p) {
    if (!sValidState(k) || !tableau) return;  // nothing to cut the rectangle from
    const int w = ZelSpan(rect[k][0], rect[k][2]);
    if (w <= 0) return;
    const float sw = static_cast<float>(w) * p->scaleX;
    const float sh = static_cast<float>(ZelSpan(rect[k][1], rect[k][3])) * p->scaleY;
    // p->y counts down from the window's top, GL's y up from the bottom. In a window 600 high, y
    // 100 and a scaled height of 50 give yTop 500 and yBottom 450.
    const float yTop = AdjustY(p->y);
    const float yBottom = yTop - sh;
    const float* t = texKoors[k];
    static const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, tableau->id);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, white);
    // White keeps a colour left by earlier drawing from tinting the texture.
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLE_STRIP);
    // t[1] belongs to the bottom edge and t[3] to the top; swapping them turns the picture upside
    // down.
    glTexCoord2f(t[0], t[1]);
    glVertex3f(p->x, yBottom, 0.0f);
    glTexCoord2f(t[2], t[1]);
    glVertex3f(p->x + sw, yBottom, 0.0f);
    glTexCoord2f(t[0], t[3]);
    glVertex3f(p->x, yTop, 0.0f);
    glTexCoord2f(t[2], t[3]);
    glVertex3f(p->x + sw, yTop, 0.0f);
    glEnd();
    glDisable(GL_BLEND);
    // Boxes draw without touching this switch, so texturing left on would carry over into their
    // fill.
    glDisable(GL_TEXTURE_2D);
}

// Works in window coordinates, without AdjustY, and needs no tableau, so the hit area exists even
// when DrawImage draws nothing.
bool CZelResourceImage::InsideImage(int k, SZelDrawParams* p, CVector2<int>* pos) {
    if (!sValidState(k)) return false;
    const float w = static_cast<float>(ZelSpan(rect[k][0], rect[k][2]));
    const float h = static_cast<float>(ZelSpan(rect[k][1], rect[k][3]));
    CRectT<float> r{p->x, p->y, p->x + w * p->scaleX, p->y + h * p->scaleY};
    return r.InRect(static_cast<float>(pos->x), static_cast<float>(pos->y));
}

void CZelResourceImage::CalcTextureKoors() {
    // A tableau whose texture did not load has no size: its rectangles keep
    // coordinates 0 (the texture name 0 draws nothing anyway).
    const int tw = tableau ? tableau->width : 0, th = tableau ? tableau->height : 0;
    for (int k = 0; k < 3; k++)
        if (rect[k][2] > rect[k][0]) ZelTexKoors(rect[k], tw, th, texKoors[k]);
}
