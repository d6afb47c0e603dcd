// A dialog: its image or box face, then its children.
#include "interface/ZelResourceDialog.h"

#include "interface/ZelResourceBox.h"
#include "interface/ZelResourceImage.h"

// A later reference of the same kind replaces the earlier one; an image and a box can both be set.
void CZelResourceDialog::AddResRef(CZelResource* r) {
    if (!r) return;
    if (r->type == EResImage) {
        if (CZelResourceImage* i = dynamic_cast<CZelResourceImage*>(r)) image = i;
    } else if (r->type == EResBox) {
        if (CZelResourceBox* b = dynamic_cast<CZelResourceBox*>(r)) box = b;
    }
}

// Unlike a button, a dialog with both faces draws both, the box over the image and the children on
// top.
void CZelResourceDialog::Draw(SZelDrawParams* p) {
    if (image) image->DrawImage(0, p);
    if (box) box->Draw(p);
    CZelResource::Draw(p);
}

int CZelResourceDialog::UnscaledWidth() {
    // The image alone decides the size, even when a box is drawn too.
    if (image) return CZelResourceImgRef::UnscaledWidth();
    if (box) return box->UnscaledWidth();
    return 0;
}

int CZelResourceDialog::UnscaledHeight() {
    if (image) return CZelResourceImgRef::UnscaledHeight();
    if (box) return box->UnscaledHeight();
    return 0;
}
