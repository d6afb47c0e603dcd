// A knot takes the size of the element that places it.
#include "interface/ZelResourceKnot.h"

#include "interface/ZelLayoutPass.h"

int CZelResourceKnot::UnscaledWidth() { return Size(0); }

int CZelResourceKnot::UnscaledHeight() { return Size(1); }

// Up the chain of knots to the first element that is not one, in a loop: a
// chain may be as long as the file, and every placement in it asks. Within a
// pass each knot keeps what it found, so the chain is climbed once a pass.
int CZelResourceKnot::Size(int axis) {
    const unsigned long long pass = CZelLayoutPass::Current();
    CZelResourceKnot* k = this;
    CZelResourceKnot* behind = this;  // half as fast: meets k only on a loop
    unsigned long steps = 0;
    int size = 0;
    for (;;) {
        if (pass != 0 && k->sizePass[axis] == pass) {
            size = k->sizeKept[axis];
            break;
        }
        CZelResource* up = k->parent;
        CZelResourceKnot* next = dynamic_cast<CZelResourceKnot*>(up);
        if (next == nullptr) {
            if (up != nullptr) size = axis == 0 ? up->UnscaledWidth() : up->UnscaledHeight();
            break;
        }
        k = next;
        if (++steps % 2 == 0) behind = static_cast<CZelResourceKnot*>(behind->parent);
        if (k == behind) return 0;  // knots that place each other: no size to find
    }
    if (pass == 0) return size;
    for (CZelResourceKnot* s = this;; s = static_cast<CZelResourceKnot*>(s->parent)) {
        s->sizePass[axis] = pass;
        s->sizeKept[axis] = size;
        if (s == k) break;
    }
    return size;
}
