#pragma once
// One pass of the list over the tree: a re-layout, a rollover or one of the
// three drawing passes. Nothing a pass does changes a size or an entry's
// flags, so what it finds once (a knot's size, the extent of the shown
// subtree below a reference entry) it keeps until it ends; the next pass
// starts afresh, since anything may change between passes. Outside a pass
// nothing is kept and every ask is answered anew.
class CZelLayoutPass {
public:
    CZelLayoutPass();
    ~CZelLayoutPass();
    CZelLayoutPass(const CZelLayoutPass&) = delete;
    CZelLayoutPass& operator=(const CZelLayoutPass&) = delete;

    // The number of the pass running, 0 outside a pass. Every pass has a
    // number of its own, so a value kept with an older number is stale.
    static unsigned long long Current() { return sDepth > 0 ? sNumber : 0; }

private:
    static unsigned long long sNumber;
    static int sDepth;
};
