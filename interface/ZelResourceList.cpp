// The list's runtime: re-layout, drawing, the rollover pass with the tooltip
// delay, the click, the name search and the debug dump.
#include "interface/ZelResourceList.h"

#include <climits>
#include <cstdio>

#include "interface/ZelGlobals.h"
#include "interface/ZelLayoutPass.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceRoot.h"
#include "interface/ZelResourceTextfield.h"

CZelResourceList::~CZelResourceList() {
    // resources holds the same pointers as owned, so it is only emptied; deleting through both
    // would free an element twice.
    resources.clear();
    for (CZelResource* r : owned) delete r;
    owned.clear();
}

// Fonts take their height from gGlobals and ignore the draw parameters, which is why a null
// pointer will do here.
void CZelResourceList::AdjustFonts() {
    for (CZelResource* r : resources)
        if (r->type == EResFont) r->Adjust(nullptr);
}

void CZelResourceList::Adjust() {
    AdjustFonts();
    if (root == nullptr) return;
    const int w = gGlobals != nullptr ? gGlobals->width : 0;
    const int h = gGlobals != nullptr ? gGlobals->height : 0;
    root->FitWindow(w, h);
    // Opened after FitWindow, so that the sizes kept under this pass come from the new window
    // size.
    CZelLayoutPass pass;
    // The qualified name calls the base class version directly, without virtual dispatch to the
    // root's own class.
    root->CZelResource::Adjust(&root->drawParams);
}

void CZelResourceList::DrawList() {
    if (root == nullptr) return;
    {
        // Each of the three draws opens a pass of its own, so a size kept during one is measured
        // again in the next.
        CZelLayoutPass pass;
        root->FrontDraw(&root->drawParams);
    }
    {
        CZelLayoutPass pass;
        root->Draw(&root->drawParams);
    }
    CZelLayoutPass pass;
    root->BackDraw(&root->drawParams);
}

bool CZelResourceList::Rollover(CVector2<int>* pos) {
    prevRollover = rollover;
    if (rollover != nullptr) rollover->ActivateTooltipp(false);

    CZelResource* hit = nullptr;
    if (root != nullptr) {
        // An element that is hit throws CInsideObject, which ends the walk at once; a walk that
        // returns normally found nothing.
        try {
            CZelLayoutPass pass;
            root->Rollover(&root->drawParams, pos, false);
        } catch (CInsideObject& inside) {
            hit = inside.resource;
        }
    }

    bool result = true;
    if (hit == nullptr) {
        // With nothing hit, the result is true only in the pass that leaves an element; the next
        // empty pass gives false.
        result = rollover != nullptr;
        rollover = nullptr;
    } else if (rollover == nullptr) {
        rolloverCount = 0;
    } else if (rollover == hit) {
        const int n = rolloverCount;
        if (n < INT_MAX) rolloverCount = n + 1;  // a pointer left for months stays counted
        const int delay = gGlobals != nullptr ? gGlobals->tooltipDelay : 0;
        // n is the count before this pass. With a delay of 2, the first hit sets 0, the next three
        // see 0, 1 and 2, and the fifth sees 3 and shows the tooltip.
        if (n > delay) hit->ActivateTooltipp(true);
    } else {
        rollover->Reset(0);
        rolloverCount = 0;
    }
    if (hit != nullptr) rollover = hit;
    prevRollover = rollover;
    return result;
}

// Acts on the element found by the last rollover pass, not on a position. Gives 0 without one,
// else 1, even if no entry of that name is found and *entry becomes null.
int CZelResourceList::ClickAction(std::string* name, CZelResChild** entry) {
    if (rollover == nullptr) return 0;
    switch (rollover->type) {
        case EResButton:
        case EResOptionButton:
        case EResSlider:
            static_cast<CZelResourceButton*>(rollover)->ClickAction();
            if (focus != nullptr) {
                focus->focus = false;
                focus = nullptr;
            }
            break;
        case EResTextfield: {
            auto* field = static_cast<CZelResourceTextfield*>(rollover);
            if (focus != nullptr && focus != field) focus->focus = false;
            focus = field;
            field->focus = true;
            break;
        }
        default: break;
    }
    std::string clicked = rollover->name;
    CZelResChild* found = SearchChild(clicked);
    if (name != nullptr) *name = clicked;
    if (entry != nullptr) *entry = found;
    // The click may have opened or closed elements, so the tree is laid out again before the next
    // draw.
    Adjust();
    return 1;
}

// The walk delivers its result by throwing CSearchChild; a normal return means that no entry has
// the name.
CZelResChild* CZelResourceList::SearchChild(std::string& name) {
    if (root == nullptr) return nullptr;
    try {
        root->SearchChild(name);
    } catch (CSearchChild& found) {
        return found.child;
    }
    return nullptr;
}

void CZelResourceList::Show() {
    std::printf("CZelResourceList::Show START\n");
    if (lastError == 0)
        for (CZelResource* r : resources) r->Show();
    std::printf("CZelResourceList::Show OK\n");
}
