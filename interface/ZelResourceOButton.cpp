// The option button: a button face with a drop image beside it; its plain
// button references become its options when it opens, and it shows the text
// of the option picked last.
#include "interface/ZelResourceOButton.h"

#include "interface/ZelNumbers.h"
#include "interface/ZelResourceImage.h"

CZelResourceOButton::CZelResourceOButton() { flags &= ~GROUP_ROLLOVER; }

void CZelResourceOButton::AddResRef(CZelResource* r) {
    if (r && r->type == EResImage && image) {
        if (CZelResourceImage* i = dynamic_cast<CZelResourceImage*>(r)) dropImage = i;
        return;
    }
    CZelResourceButton::AddResRef(r);
}

void CZelResourceOButton::Draw(SZelDrawParams* p) {
    DrawButton(p);
    if (dropImage) {
        SZelDrawParams d;
        GetDropImagePos(p, &d);
        dropImage->DrawImage(status, &d);
    }
    CZelResource::Draw(p);  // the options while open
    if (textChild) {
        dropChild.resource = textChild->resource;
        dropChild.flags = textChild->flags;
        dropChild.align = textChild->align;
        dropChild.stretch = textChild->stretch;
        dropChild.Draw(p);
    }
}

void CZelResourceOButton::Reset(int mode) {
    if (mode == 2) {
        for (CZelResRef& r : refs) {
            if (!r.resource || r.resource->type != EResButton) continue;
            if (CZelResourceButton* b = dynamic_cast<CZelResourceButton*>(r.resource)) {
                b->optionParent = this;
                b->flags &= ~GROUP_RECOLORTEXT;
            }
        }
    }
    CZelResourceButton::Reset(mode);
}

bool CZelResourceOButton::Inside(SZelDrawParams* p, CVector2<int>* pos) {
    CZelResourceButton::Inside(p, pos);  // throws on a hit of the face
    if (!dropImage) return false;
    SZelDrawParams d;
    GetDropImagePos(p, &d);
    if (dropImage->InsideImage(index, &d, pos)) throw CInsideObject{this};
    Reset(0);
    return false;
}

void CZelResourceOButton::SetOptionParams(float x, float y, float scaleX, float scaleY) {
    dropChild.params.x = x;
    dropChild.params.y = y;
    dropChild.params.scaleX = scaleX;
    dropChild.params.scaleY = scaleY;
}

void CZelResourceOButton::GetDropImagePos(SZelDrawParams* p, SZelDrawParams* out) {
    const int w = image ? ZelSpan(image->rect[0][0], image->rect[0][2]) : 0;
    out->x = p->x + static_cast<float>(w) * p->scaleX;
    out->y = p->y;
}
