// Buttons (and sliders): the face by state, rollover, opening and closing by
// click, the text recoloured by state, and the radio group.
#include "interface/ZelResourceButton.h"

#include "interface/ZelGlobals.h"
#include "interface/ZelLayoutPass.h"
#include "interface/ZelNumbers.h"
#include "interface/ZelResourceBox.h"
#include "interface/ZelResourceImage.h"
#include "interface/ZelResourceOButton.h"
#include "interface/ZelResourceString.h"

namespace {
// Null for a missing or unbound entry and for a text element of another kind, so the recolouring
// callers pass over those.
CZelResourceString* sStringOf(CZelResChild* c) {
    if (!c || !c->resource || c->resource->type != EResString) return nullptr;
    return dynamic_cast<CZelResourceString*>(c->resource);
}
}  // namespace

CZelResourceButton::CZelResourceButton() { flags = GROUP_RECOLORTEXT | GROUP_ROLLOVER | GROUP_AUTOPARENT; }

void CZelResourceButton::AddResRef(CZelResource* r) {
    if (!r) return;
    if (r->type == EResImage) {
        if (CZelResourceImage* i = dynamic_cast<CZelResourceImage*>(r)) {
            image = i;
            // GROUP_TEXTROLL is read only at this moment, so it has to be set before the
            // references are bound.
            if (!(flags & GROUP_TEXTROLL)) flags &= ~GROUP_RECOLORTEXT;
        }
    } else if (r->type == EResBox) {
        if (CZelResourceBox* b = dynamic_cast<CZelResourceBox*>(r)) box = b;
    }
}

void CZelResourceButton::Draw(SZelDrawParams* p) {
    CZelResource::Draw(p);  // the children, beneath the face
    DrawButton(p);
    // Goes straight to the entry, whose CHILD_ACTIVE bit resolution clears, and follows DrawButton
    // because that sets the colour the string is drawn in.
    if (textChild) textChild->Draw(p);
}

void CZelResourceButton::Show() { CZelResource::Show(); }

void CZelResourceButton::Adjust(SZelDrawParams* p) {
    // Kept because DrawButton overwrites the string's own colour on rollover and needs this one to
    // put back.
    if (CZelResourceString* s = sStringOf(textChild)) textColor = s->color;
    if (image && image->rect[0][2] == image->rect[0][0]) index = 1;  // hit area: the rollover rectangle
    GetGroupParent(parent);
    CZelResource::Adjust(p);
}

// Pointer left ends only the rollover state, so an open button stays open; mode 1 also drops the
// latch.
void CZelResourceButton::Reset(int mode) {
    if (mode == 0) {
        if (status == EButtonRollover) status = EButtonNormal;
        ResetStringColor();
    } else if (mode == 1) {
        KlappEin();
        Reset(0);
    }
}

// Image, box and text are tried in turn, a miss falling through to the next. The status is set
// before the throw, which skips the rest; after misses on all, Reset(0) takes the rollover back.
bool CZelResourceButton::Inside(SZelDrawParams* p, CVector2<int>* pos) {
    if (image) {
        const bool hit = image->InsideImage(index, p, pos);
        if (image->rect[1][2] > image->rect[1][0]) SetStatusRollover();
        if (hit) throw CInsideObject{this};
    }
    if (box) {
        const bool hit = box->Inside(p, pos);
        SetStatusRollover();
        if (hit) throw CInsideObject{this};
    }
    if (textChild && textChild->resource) {
        const bool hit = textChild->resource->Inside(p, pos);
        SetStatusRollover();
        if (hit) throw CInsideObject{this};
    }
    Reset(0);
    return false;
}

int CZelResourceButton::UnscaledWidth() { return Size(0); }

int CZelResourceButton::UnscaledHeight() { return Size(1); }

// Axis 0 pairs rect entries 0 and 2, axis 1 entries 1 and 3. An image is measured by its normal
// face whatever the status, so the size does not change with the state.
int CZelResourceButton::Size(int axis) {
    if (image) return ZelSpan(image->rect[0][axis], image->rect[0][axis + 2]);
    if (box) return axis == 0 ? box->UnscaledWidth() : box->UnscaledHeight();
    if (!textChild || !textChild->resource) return 0;
    const unsigned long long pass = CZelLayoutPass::Current();
    // Pass number 0 never matches, so the text is then measured afresh. Within a numbered pass the
    // first figure for each axis stands until the next pass.
    if (pass != 0 && sizePass_[axis] == pass) return sizeKept_[axis];
    CZelResource* t = textChild->resource;
    const int size = axis == 0 ? t->UnscaledWidth() : t->UnscaledHeight();
    if (pass != 0) {
        sizePass_[axis] = pass;
        sizeKept_[axis] = size;
    }
    return size;
}

void CZelResourceButton::DrawButton(SZelDrawParams* p) {
    if (image)
        image->DrawImage(status, p);
    else if (box)
        box->DrawBox(status, p);
    if (!(flags & GROUP_RECOLORTEXT)) return;
    if (CZelResourceString* s = sStringOf(textChild)) {
        if (status == EButtonRollover)
            s->color = gGlobals ? gGlobals->rolloverColor : textColor;
        else
            s->color = textColor;
    }
}

// The first matching case wins: an open button closes, an option hands its choice to its option
// button, a GROUP_NOACTIVE button only resets, any other opens.
void CZelResourceButton::ClickAction() {
    if (flags & GROUP_OPEN) {
        SetButtonStatus(EButtonNormal);
        Deactivate();
        ResetStringColor();
    } else if (optionParent) {
        // The entry is shared, not copied: the option button now draws and measures the picked
        // option's own text element.
        optionParent->textChild = textChild;
        optionParent->Activate(false);
        status = EButtonNormal;
        optionParent->status = EButtonNormal;
        optionParent->flags &= ~GROUP_OPEN;
    } else if (flags & GROUP_NOACTIVE) {
        Reset(1);
    } else {
        SetButtonStatus(EButtonOpen);
        DisableRadioGroup();
        Activate(true);
        SetParents(parent);
    }
}

void CZelResourceButton::SetStatusRollover() {
    if ((flags & GROUP_ROLLOVER) && status != EButtonOpen) status = EButtonRollover;
}

// An image without a face for the state keeps its old status, but the latch still changes: with
// rect[2] running from 0 to 0, opening leaves the status alone yet sets GROUP_OPEN, so the next
// click closes. A button with text alone changes only the latch.
void CZelResourceButton::SetButtonStatus(EZelButtonStatus s) {
    const int k = static_cast<int>(s);
    if (k < 0 || k > 2) return;
    if (image) {
        if (image->rect[k][2] != image->rect[k][0]) status = s;
    } else if (box) {
        status = s;
    }
    if (s == EButtonNormal) flags &= ~GROUP_OPEN;
    if (s == EButtonOpen) flags |= GROUP_OPEN;
}

void CZelResourceButton::KlappEin() { SetButtonStatus(EButtonNormal); }

void CZelResourceButton::ResetStringColor() {
    if ((flags & GROUP_RECOLORTEXT) && textChild && textChild->resource) textChild->resource->Reset(0);
}

// Climbs to the nearest dialog or root, starting with r itself; if there is none, groupParent
// keeps its value.
void CZelResourceButton::GetGroupParent(CZelResource* r) {
    if (!(flags & GROUP_AUTOPARENT)) return;
    for (CZelResource* e = r; e; e = e->parent)
        if (e->type == EResDialog || e->type == EResRoot) {
            groupParent = e;
            return;
        }
}

void CZelResourceButton::DisableRadioGroup() {
    // Id 0 is a valid group; only negative ids mean none.
    if (id >= 0 && groupParent) groupParent->DeactivateButtonGroup(this);
}
