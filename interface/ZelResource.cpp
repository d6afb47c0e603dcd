// The element base class: the virtual operations' base behaviour, the small
// services the element classes share, and the recursive passes over the tree.
#include "interface/ZelResource.h"

#include <GL/gl.h>

#include <cstdio>
#include <iostream>

#include "interface/ZelGlobals.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceKnot.h"

namespace {

// SetColorWhite(float**) hands out this array's address, so a write through that pointer would
// change white for every later user of either overload.
float sWhiteColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};

int sHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // anything else reads as 0
}

}  // namespace

void CZelResource::AddResRef(CZelResource*) {}

void CZelResource::Draw(SZelDrawParams* p) {
    for (CZelResChild& c : children)
        if (c.flags & CHILD_ACTIVE) c.Draw(p);
}

void CZelResource::Show() {
    std::cout << "Name=" << name << '\n';
    const char* word = "";
    // Types without a case, such as EResKnot, print an empty word. GetTypeName covers more codes.
    switch (type) {
    case EResVoid: word = "void"; break;
    case EResString: word = "string"; break;
    case EResButton: word = "button"; break;
    case EResDialog: word = "dialog"; break;
    case EResImage: word = "image"; break;
    case EResTableau: word = "tableau"; break;
    case EResOptionButton: word = "option button"; break;
    default: break;
    }
    std::cout << "  Type=" << word << '\n';
    for (const CZelResChild& c : children) std::cout << "  Child=" << c.name << '\n';
    for (const CZelResRef& r : refs) std::cout << "  Ref=" << r.name << '\n';
    std::cout << "Show ok\n";
}

// The entry is positioned before the recursion because its element is laid out from the entry's
// own drawParams, not from p. Inactive entries are included, unlike in the drawing passes.
void CZelResource::Adjust(SZelDrawParams* p) {
    for (CZelResChild& c : children) {
        c.CalcAlignPosition(p);
        if (c.resource) c.resource->Adjust(&c.drawParams);
    }
}

void CZelResource::Reset(int) {}

// Width and Height go through the virtual UnscaledWidth and UnscaledHeight, so a class that
// replaces those two gets a matching hit area from this base version. With p->x 10, an unscaled
// width of 50 and scaleX 2 the rectangle runs from x 10 to 110.
bool CZelResource::Inside(SZelDrawParams* p, CVector2<int>* pt) {
    CRectT<float> r{p->x, p->y, p->x + Width(p), p->y + Height(p)};
    return r.InRect(static_cast<float>(pt->x), static_cast<float>(pt->y));
}

int CZelResource::UnscaledWidth() {
    std::cout << "***** Error no implementation of CZelResource::UnscaledWidth() for resources of type "
              << GetTypeName() << '\n'
              << "***** Resource name=" << name << '\n';
    return 0;
}

int CZelResource::UnscaledHeight() {
    std::cout << "***** Error no implementation of CZelResource::UnscaledHeight() for resources of type "
              << GetTypeName() << '\n'
              << "***** Resource name=" << name << '\n';
    return 0;
}

bool CZelResource::Check() { return true; }

float CZelResource::Width(SZelDrawParams* p) { return static_cast<float>(UnscaledWidth()) * p->scaleX; }

float CZelResource::Height(SZelDrawParams* p) { return static_cast<float>(UnscaledHeight()) * p->scaleY; }

// In a window 600 high, y 100 becomes 500. Without gGlobals the height counts as 0 and the result
// is -y.
float CZelResource::AdjustY(float y) {
    const int h = gGlobals ? gGlobals->height : 0;
    return static_cast<float>(h) - y;
}

void CZelResource::SetColorWhite() { glColor4fv(sWhiteColor); }

void CZelResource::SetColorWhite(float** c) { *c = sWhiteColor; }

// Only the length is checked; a character that is no hex digit counts as 0. "FF8000FF" gives 1,
// 128 / 255 = about 0.502, 0 and 1.
bool CZelResource::ParseColor(std::string& s, float* rgba) {
    if (s.size() != 8) {
        std::cout << "***** Colorlen must be 8 digits: " << s << '\n';
        return false;
    }
    for (int k = 0; k < 4; k++) {
        const int v = 16 * sHexDigit(s[2 * k]) + sHexDigit(s[2 * k + 1]);
        rgba[k] = static_cast<float>(v) / 255.0f;
    }
    return true;
}

// The table is indexed by type code, so its order must follow EResourceType. Codes from 16 on have
// no entry: EResTooltipp gives "?=16". That text sits in one static buffer, which the next such
// call overwrites, so use it before asking again.
const char* CZelResource::GetTypeName() {
    static const char* const TypeNames[16] = {"ANY",   "VOID",  "KNOT",    "STRING", "BUTTON", "DIALOG",
                                              "IMAGE", "TABLEAU", "FONT",  "FRAME",  "BOX",    "OPTIONBUTTON",
                                              "ROOT",  "LINE",  "TEXTFIELD", "SLIDER"};
    static char errtxt[16];
    const uint32_t code = static_cast<uint32_t>(type);
    if (code < 16) return TypeNames[code];
    std::snprintf(errtxt, sizeof errtxt, "?=%d", static_cast<int>(code));
    return errtxt;
}

// Gives the first match in list order among the direct entries, active or not, and null when there
// is none. The pointer leads into the list itself and lasts as long as the entry does.
CZelResChild* CZelResource::FindChild(EResourceType t) {
    for (CZelResChild& c : children)
        if (c.resource && c.resource->type == t) return &c;
    return nullptr;
}

CZelResRef* CZelResource::FindRef(EResourceType t) {
    for (CZelResRef& r : refs)
        if (r.resource && r.resource->type == t) return &r;
    return nullptr;
}

// Children are tested before the element itself, so a nested button is hit before the one around
// it. The children's return values are dropped: a hit below gets out only as a thrown
// CInsideObject, which also ends the pass before later entries are visited. An inactive entry
// hides its whole subtree from the pointer.
bool CZelResource::Rollover(SZelDrawParams* p, CVector2<int>* pt, bool check) {
    for (CZelResChild& c : children) {
        if (!(c.flags & CHILD_ACTIVE)) continue;
        c.CalcAlignPosition(p);
        if (c.resource) c.resource->Rollover(&c.drawParams, pt, (c.flags & CHILD_HITTEST) != 0);
    }
    return check ? Inside(p, pt) : false;
}

// Descends first and draws second, so an element flagged CHILD_FRONTDRAW is painted after the
// flagged ones below it. The flag only governs the entry's own Draw; the descent goes through
// every active entry that has an element.
void CZelResource::FrontDraw(SZelDrawParams* p) {
    for (CZelResChild& c : children) {
        if (!(c.flags & CHILD_ACTIVE)) continue;
        c.CalcAlignPosition(p);
        if (!c.resource) continue;
        c.resource->FrontDraw(&c.drawParams);
        if (c.flags & CHILD_FRONTDRAW) c.resource->Draw(&c.drawParams);
    }
}

void CZelResource::BackDraw(SZelDrawParams* p) {
    for (CZelResChild& c : children) {
        if (!(c.flags & CHILD_ACTIVE)) continue;
        c.CalcAlignPosition(p);
        if (!c.resource) continue;
        c.resource->BackDraw(&c.drawParams);
        if (c.flags & CHILD_BACKDRAW) c.resource->Draw(&c.drawParams);
    }
}

// Depth first, testing an entry's element before what lies below it. The element the search starts
// from is not compared. A normal return means nothing matched, so the caller needs a catch for
// CSearchChild to get the result.
void CZelResource::SearchChild(std::string& wanted) {
    for (CZelResChild& c : children) {
        if (!c.resource) continue;
        if (c.resource->name == wanted) throw CSearchChild{&c};
        c.resource->SearchChild(wanted);
    }
}

void CZelResource::Activate(bool on) {
    for (CZelResChild& c : children) {
        if (!c.resource) continue;
        if (c.resource->type == EResString || c.resource->type == EResLine) {
            c.flags |= CHILD_ACTIVE;  // texts and lines stay shown either way
            continue;
        }
        if (on)
            c.flags |= CHILD_ACTIVE;
        else
            c.flags &= ~CHILD_ACTIVE;
        // Without CHILD_REKURSIV the change stops at this entry, and the flags deeper down stay as
        // they were.
        if (c.flags & CHILD_REKURSIV) c.resource->Activate(on);
    }
    // Runs for both values of on, after the entries have their new flags. The call is virtual; a
    // button's Reset does nothing in mode 2.
    Reset(2);
}

// Goes further than Activate(false): it clears texts, lines and entries without an element too,
// and descends to the bottom whatever CHILD_REKURSIV says. Reset(1) also closes each button on the
// way, so none is still latched open when its entry is shown again.
void CZelResource::Deactivate() {
    for (CZelResChild& c : children) {
        c.flags &= ~CHILD_ACTIVE;
        if (!c.resource) continue;
        c.resource->Reset(1);
        c.resource->Deactivate();
    }
}

void CZelResource::ActivateTooltipp(bool on) {
    for (CZelResChild& c : children) {
        if (!c.resource || c.resource->type != EResTooltipp) continue;
        if (on)
            c.flags |= CHILD_ACTIVE;
        else
            c.flags &= ~CHILD_ACTIVE;
    }
}

// Closes the other open members of the button's radio group; DisableRadioGroup calls it on the
// group parent. With A, B and C sharing id 3, a click on B closes A and C. The button is told from
// its rivals by name, not address, so members of one group need distinct names. An id of -1 would
// match every button without a group, which is why the caller tests for it first.
void CZelResource::DeactivateButtonGroup(CZelResourceButton* button) {
    if (!button) return;
    for (CZelResChild& c : children) {
        CZelResource* x = c.resource;
        if (!x) continue;
        if (ZelIsButtonKind(x)) {
            // Nothing below another button kind is visited: its own group
            // members belong to it.
            CZelResourceButton* other = dynamic_cast<CZelResourceButton*>(x);
            if (other && other->id == button->id && other->name != button->name) {
                other->Reset(1);
                other->flags &= ~GROUP_OPEN;
                other->Deactivate();
            }
            continue;
        }
        x->DeactivateButtonGroup(button);
    }
}

// Switches tabs: among the direct entries holding knots with this id, the one with the given name
// is shown and the rest are hidden. Knots with another id keep their state, and nothing deeper is
// searched.
void CZelResource::DeactivateKnotGroup(CZelResourceKnot* knot) {
    if (!knot) return;
    for (CZelResChild& c : children) {
        if (!c.resource || c.resource->type != EResKnot) continue;
        CZelResourceKnot* k = dynamic_cast<CZelResourceKnot*>(c.resource);
        if (!k || k->id != knot->id) continue;
        if (k->name == knot->name)
            c.flags |= CHILD_ACTIVE;
        else
            c.flags &= ~CHILD_ACTIVE;
    }
}

// An element reachable through several entries ends up with the parent visited last.
// GetGroupParent climbs these pointers, so they must be set before a button's Adjust runs.
void CZelResource::SetParents(CZelResource* newParent) {
    parent = newParent;
    for (CZelResChild& c : children)
        if (c.resource) c.resource->SetParents(this);
}

bool CZelResource::Showparams(SZelDrawParams*) { return true; }

void CZelResource::ShowColor(char*, float*) {}
