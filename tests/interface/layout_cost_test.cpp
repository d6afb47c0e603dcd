// Layout through the list's passes: the sizes of knot chains and the extents
// below reference entries come out as they always did, pass after pass and
// after changes between passes, and they are found once a pass however many
// placements ask for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "iface_support.h"
#include "interface/ZelGlobals.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceKnot.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceRoot.h"

using ifacetest::Place;
using ifacetest::TElem;

namespace {

using Entries = std::vector<std::pair<std::string, CZelResChild*>>;

// A TElem that counts how often its size is asked.
class Counted : public TElem {
public:
    using TElem::TElem;
    int asked = 0;
    int UnscaledWidth() override {
        asked++;
        return TElem::UnscaledWidth();
    }
    int UnscaledHeight() override {
        asked++;
        return TElem::UnscaledHeight();
    }
};

// A list whose root is a tree built in the test; the list's passes run on it
// in a 1024 x 768 window.
class ListPasses : public ifacetest::FreshAnchors {
protected:
    CZelGlobals globals;
    CZelGlobals* saved = nullptr;
    CZelResourceList list;
    CZelResourceRoot root;

    void SetUp() override {
        FreshAnchors::SetUp();
        saved = gGlobals;
        globals.width = 1024;
        globals.height = 768;
        gGlobals = &globals;
        root.name = "R";
        root.type = EResRoot;
        list.root = &root;
    }
    void TearDown() override {
        list.root = nullptr;
        gGlobals = saved;
    }
    void AllPasses() {
        list.Adjust();
        CVector2<int> pt{500, 400};
        list.Rollover(&pt);
        list.DrawList();
    }
};

CZelResourceKnot* NewKnot(std::vector<std::unique_ptr<CZelResourceKnot>>& keep, const std::string& name) {
    keep.push_back(std::make_unique<CZelResourceKnot>());
    keep.back()->name = name;
    keep.back()->type = EResKnot;
    return keep.back().get();
}

// A knot chain and reference entries followed by BOTTOM_OBJECT entries, with
// inherited and fractional scales, alignments, stretching, a hidden entry, a
// knot inside a referenced subtree and an element placed at two scales
// whose own entry is a reference.
struct Fixture {
    std::vector<std::unique_ptr<CZelResourceKnot>> knots;
    TElem p{"P", 300, 200}, a{"A", 10, 7};
    TElem t{"T", 40, 30}, t1{"T1", 10, 20}, t2{"T2", 5, 9}, t3{"T3", 8, 8}, t4{"T4", 6, 11};
    TElem b1{"B1", 10, 10}, b2{"B2", 12, 14}, b2c{"B2c", 3, 21}, b3{"B3", 9, 9}, q{"Q", 100, 50}, b4{"B4", 7, 7};
    TElem h{"H", 50, 50}, u{"U", 12, 8}, u1{"U1", 4, 8}, hb{"HB", 6, 6};
    Entries entries;
    CZelResChild* t1Entry = nullptr;

    void Add(const std::string& label, CZelResChild& c) { entries.push_back({label, &c}); }

    explicit Fixture(CZelResource& root) {
        CZelResChild& ep = Place(root, p, 20, 30);
        ep.params.scaleX = 1.5f;
        ep.params.scaleY = 0.75f;
        Add("P", ep);
        CZelResourceKnot* k[4];
        for (int i = 0; i < 4; i++) k[i] = NewKnot(knots, "K" + std::to_string(i + 1));
        CZelResChild& e1 = Place(p, *k[0], 3, 4, CHILD_ACTIVE | CHILD_INHERITSCALE);
        Add("K1", e1);
        CZelResChild& e2 = Place(*k[0], *k[1], 1, 1, CHILD_ACTIVE | CHILD_INHERITSCALE);
        e2.align = ALIGN_HCENTER;
        e2.params.scaleX = 0.3f;
        Add("K2", e2);
        CZelResChild& e3 = Place(*k[1], *k[2], 0, 0);
        e3.align = ALIGN_RIGHT | ALIGN_BOTTOM;
        e3.params.scaleX = e3.params.scaleY = 0.5f;
        Add("K3", e3);
        CZelResChild& e4 = Place(*k[2], *k[3], 2, 0, CHILD_ACTIVE | CHILD_INHERITSCALE);
        e4.stretch = STRETCH_X;
        e4.align = ALIGN_VCENTER;
        e4.params.scaleY = 1.3f;
        Add("K4", e4);
        CZelResChild& ea = Place(*k[3], a, 1, 2);
        ea.align = ALIGN_RIGHT_OBJECT | ALIGN_BOTTOM;
        Add("A", ea);

        CZelResChild& et = Place(root, t, 0, 40, CHILD_ACTIVE | CHILD_REFERENCE);
        et.params.scaleY = 1.25f;
        Add("T", et);
        t1Entry = &Place(t, t1, 0, 25, CHILD_ACTIVE | CHILD_INHERITSCALE);
        t1Entry->params.scaleY = 1.3f;
        Add("T1", *t1Entry);
        CZelResChild& et2 = Place(t1, t2, 2, 90, CHILD_ACTIVE | CHILD_INHERITSCALE);
        et2.params.scaleY = 0.7f;
        Add("T2", et2);
        Add("T3", Place(t, t3, 0, 500, 0));  // hidden: no part of the extent
        CZelResourceKnot* kt = NewKnot(knots, "KT");
        CZelResChild& ekt = Place(t, *kt, 0, 60, CHILD_ACTIVE | CHILD_INHERITSCALE);
        ekt.params.scaleY = 0.9f;
        Add("KT", ekt);
        CZelResChild& et4 = Place(t, t4, 1, 33, CHILD_ACTIVE | CHILD_INHERITSCALE);
        et4.params.scaleY = 0.7f;
        Add("T4", et4);

        CZelResChild& eb1 = Place(root, b1, 3, 7);
        eb1.align = ALIGN_BOTTOM_OBJECT;
        Add("B1", eb1);
        CZelResChild& eb2 = Place(root, b2, 5, 99, CHILD_ACTIVE | CHILD_REFERENCE);
        eb2.align = ALIGN_BOTTOM_OBJECT | ALIGN_RIGHT_OBJECT;
        eb2.params.scaleY = 1.1f;
        Add("B2", eb2);
        Add("B2c", Place(b2, b2c, 0, 4));
        CZelResChild& eb3 = Place(root, b3, 0, 0);
        eb3.align = ALIGN_BOTTOM_OBJECT;
        Add("B3", eb3);
        Add("Q", Place(root, q, 500, 0));
        CZelResChild& eb4 = Place(q, b4, 0, 0);
        eb4.align = ALIGN_BOTTOM_OBJECT;
        Add("B4", eb4);

        for (float s : {1.0f, 2.0f}) {
            CZelResChild& eh = Place(root, h, 700, 100 * s);
            eh.params.scaleX = eh.params.scaleY = s;
            Add("H@" + std::to_string(static_cast<int>(s)), eh);
        }
        CZelResChild& eu = Place(h, u, 0, 5, CHILD_ACTIVE | CHILD_REFERENCE | CHILD_INHERITSCALE);
        eu.params.scaleY = 1.5f;
        Add("U", eu);
        Add("U1", Place(u, u1, 0, 9, CHILD_ACTIVE | CHILD_INHERITSCALE));
        CZelResChild& ehb = Place(h, hb, 0, 0);
        ehb.align = ALIGN_BOTTOM_OBJECT;
        Add("HB", ehb);
    }
};

struct Laid {
    const char* label;
    float x, y, w, h, sx, sy;
};

// Set ASTROLON_DUMP_LAYOUT to print the rows of today's layout.
void Check(const Entries& entries, const std::vector<Laid>& want, const char* when) {
    const bool dump = std::getenv("ASTROLON_DUMP_LAYOUT") != nullptr;
    if (dump) {
        std::printf("// %s\n", when);
        for (const auto& [label, c] : entries) {
            const SZelDrawParams& d = c->drawParams;
            std::printf("{\"%s\", %.9gf, %.9gf, %.9gf, %.9gf, %.9gf, %.9gf},\n", label.c_str(), d.x, d.y, d.width,
                        d.height, d.scaleX, d.scaleY);
        }
    }
    ASSERT_EQ(entries.size(), want.size()) << when;
    for (size_t i = 0; i < want.size(); i++) {
        const SZelDrawParams& d = entries[i].second->drawParams;
        const Laid& w = want[i];
        const std::string what = std::string(when) + ": " + entries[i].first;
        EXPECT_EQ(entries[i].first, w.label) << what;
        EXPECT_EQ(d.x, w.x) << what;
        EXPECT_EQ(d.y, w.y) << what;
        EXPECT_EQ(d.width, w.w) << what;
        EXPECT_EQ(d.height, w.h) << what;
        EXPECT_EQ(d.scaleX, w.sx) << what;
        EXPECT_EQ(d.scaleY, w.sy) << what;
    }
}

// What the layout gave before sizes and extents were found once a pass.
const std::vector<Laid> kFirst = {
    {"P", 20, 30, 450, 150, 1.5f, 0.75f},
    {"K1", 23, 34, 450, 150, 1.5f, 0.75f},
    {"K2", 181.5f, 35, 135, 150, 0.450000018f, 0.75f},
    {"K3", 166.5f, 85, 150, 100, 0.5f, 0.5f},
    {"K4", 168.5f, 70, 150, 130, 0.5f, 0.649999976f},
    {"A", 488, 195, 10, 7, 1, 1},
    {"T", 0, 40, 40, 37.5f, 1, 1.25f},
    {"T1", 0, 65, 10, 32.5f, 1, 1.625f},
    {"T2", 2, 155, 5, 10.2374992f, 1, 1.13749993f},
    {"T3", 0, 540, 8, 8, 1, 1},
    {"KT", 0, 100, 40, 33.75f, 1, 1.125f},
    {"T4", 1, 73, 6, 9.625f, 1, 0.875f},
    {"B1", 3, 165.237503f, 10, 10, 1, 1},
    {"B2", 18, 165.237503f, 12, 15.4000006f, 1, 1.10000002f},
    {"B2c", 18, 169.237503f, 3, 21, 1, 1},
    {"B3", 0, 190.237503f, 9, 9, 1, 1},
    {"Q", 500, 0, 100, 50, 1, 1},
    {"B4", 500, 190.237503f, 7, 7, 1, 1},
    {"H@1", 700, 100, 50, 50, 1, 1},
    {"H@2", 700, 200, 100, 100, 2, 2},
    {"U", 700, 205, 24, 24, 2, 3},
    {"U1", 700, 214, 8, 24, 2, 3},
    {"HB", 700, 229, 6, 6, 1, 1},
};
const std::vector<Laid> kChanged = {
    {"P", 20, 30, 600, 150, 1.5f, 0.75f},
    {"K1", 23, 34, 600, 150, 1.5f, 0.75f},
    {"K2", 234, 35, 180, 150, 0.450000018f, 0.75f},
    {"K3", 214, 85, 200, 100, 0.5f, 0.5f},
    {"K4", 216, 70, 200, 130, 0.5f, 0.649999976f},
    {"A", 633, 195, 10, 7, 1, 1},
    {"T", 0, 40, 40, 45, 1, 1.25f},
    {"T1", 0, 65, 10, 32.5f, 1, 1.625f},
    {"T2", 2, 155, 5, 10.2374992f, 1, 1.13749993f},
    {"T3", 0, 540, 8, 8, 1, 1},
    {"KT", 0, 100, 40, 40.5f, 1, 1.125f},
    {"T4", 1, 73, 6, 9.625f, 1, 0.875f},
    {"B1", 3, 140.5f, 10, 10, 1, 1},
    {"B2", 18, 140.5f, 12, 15.4000006f, 1, 1.10000002f},
    {"B2c", 18, 144.5f, 3, 21, 1, 1},
    {"B3", 0, 165.5f, 9, 9, 1, 1},
    {"Q", 500, 0, 100, 50, 1, 1},
    {"B4", 500, 165.5f, 7, 7, 1, 1},
    {"H@1", 700, 100, 50, 50, 1, 1},
    {"H@2", 700, 200, 100, 100, 2, 2},
    {"U", 700, 205, 24, 24, 2, 3},
    {"U1", 700, 214, 8, 120, 2, 3},
    {"HB", 700, 274, 6, 6, 1, 1},
};

TEST_F(ListPasses, KnotChainsAndExtentsBelowReferencesLayOutAsBefore) {
    Fixture f(root);
    AllPasses();
    Check(f.entries, kFirst, "first passes");
    AllPasses();
    Check(f.entries, kFirst, "same again");
    // Between passes: the chain's top grows, a subtree entry hides, a
    // reference's element grows. The next pass sees each change.
    f.p.w = 400;
    f.t1Entry->flags &= ~CHILD_ACTIVE;
    f.u1.h = 40;
    f.t.h = 36;
    AllPasses();
    Check(f.entries, kChanged, "after the changes");
}

// References nested in each other, each with an entry placed below it from
// inside its own subtree, one of them at an inherited fractional scale with
// offsets that cancel, one met at another scale than its own, and an
// element placed twice; beside them a chain of faceless
// buttons whose text entries place the next button, ending in a text, and
// entries placed right of and below the chain's top.
struct NestedFixture {
    TElem n0{"N0", 40, 20}, n1{"N1", 30, 10}, n2{"N2", 20, 12}, n3{"N3", 16, 6}, leaf{"L", 5, 9};
    TElem bn0{"BN0", 4, 4}, bn1{"BN1", 3, 5}, bn2{"BN2", 6, 2}, bn3{"BN3", 2, 2}, tail{"Tail", 7, 3};
    TElem far{"E", 2, 33}, n4{"N4", 6, 10}, bn4{"BN4", 2, 3}, m{"M", 3, 7};
    CZelResourceButton btn[3];
    TElem text{"Text", 24, 9}, right{"Right", 5, 5}, under{"Under", 8, 8};
    Entries entries;

    void Add(const std::string& label, CZelResChild& c) { entries.push_back({label, &c}); }

    explicit NestedFixture(CZelResource& root) {
        const uint32_t ref = CHILD_ACTIVE | CHILD_REFERENCE;
        Add("N0", Place(root, n0, 10, 20, ref));
        CZelResChild& b0 = Place(n0, bn0, 1, 2);
        b0.align = ALIGN_BOTTOM_OBJECT;
        Add("BN0", b0);
        Add("N1", Place(n0, n1, 2, 15, ref));
        CZelResChild& b1 = Place(n1, bn1, 0, 3);
        b1.align = ALIGN_BOTTOM_OBJECT;
        Add("BN1", b1);
        // Far above its parent, with a child far below: the sums cancel.
        CZelResChild& e2 = Place(n1, n2, 0, -1000, ref | CHILD_INHERITSCALE);
        e2.params.scaleY = 1.3f;
        Add("N2", e2);
        Add("E", Place(n2, far, 0, 1010, CHILD_ACTIVE | CHILD_INHERITSCALE));
        CZelResChild& b2 = Place(n2, bn2, 0, 1, CHILD_ACTIVE | CHILD_INHERITSCALE);
        b2.align = ALIGN_BOTTOM_OBJECT;
        Add("BN2", b2);
        CZelResChild& e3 = Place(n2, n3, 1, 3, ref);
        e3.params.scaleY = 0.75f;
        Add("N3", e3);
        Add("L", Place(n3, leaf, 0, 40, CHILD_ACTIVE | CHILD_INHERITSCALE));
        CZelResChild& b3 = Place(n3, bn3, 0, 0);
        b3.align = ALIGN_BOTTOM_OBJECT;
        Add("BN3", b3);
        // Met at another scale than its own in the walk from N3.
        CZelResChild& e4 = Place(n3, n4, 0, 12, ref | CHILD_INHERITSCALE);
        e4.params.scaleY = 0.5f;
        Add("N4", e4);
        CZelResChild& b4 = Place(n4, bn4, 0, 0);
        b4.align = ALIGN_BOTTOM_OBJECT;
        Add("BN4", b4);
        Add("M", Place(n4, m, 0, 60, CHILD_ACTIVE | CHILD_INHERITSCALE));
        CZelResChild& l2 = Place(n1, leaf, 3, 11, CHILD_ACTIVE | CHILD_INHERITSCALE);
        l2.params.scaleY = 2.0f;
        Add("L@2", l2);
        CZelResChild& et = Place(root, tail, 0, 0);
        et.align = ALIGN_BOTTOM_OBJECT;
        Add("Tail", et);

        for (int i = 0; i < 3; i++) {
            btn[i].name = "Btn" + std::to_string(i);
            btn[i].type = EResButton;
        }
        Add("Btn0", Place(root, btn[0], 300, 40));
        // Text entries are hidden, as resolution leaves every entry of a button.
        CZelResChild& t0 = Place(btn[0], btn[1], 2, 3, 0);
        t0.align = ALIGN_HCENTER | ALIGN_VCENTER;
        btn[0].textChild = &t0;
        Add("Btn1", t0);
        CZelResChild& t1 = Place(btn[1], btn[2], 1, 1, CHILD_INHERITSCALE);
        t1.align = ALIGN_RIGHT;
        t1.params.scaleX = 1.5f;
        btn[1].textChild = &t1;
        Add("Btn2", t1);
        CZelResChild& t2 = Place(btn[2], text, 0, 2, CHILD_INHERITSCALE);
        t2.align = ALIGN_BOTTOM;
        btn[2].textChild = &t2;
        Add("Text", t2);
        CZelResChild& er = Place(root, right, 1, 0);
        er.align = ALIGN_RIGHT_OBJECT;
        Add("Right", er);
        CZelResChild& eu = Place(root, under, 0, 0);
        eu.align = ALIGN_BOTTOM_OBJECT;
        Add("Under", eu);
    }
};

// What the layout gave before a subtree's extent and a button's size were
// found once a pass.
const std::vector<Laid> kNested = {
    {"N0", 10, 20, 40, 20, 1, 1},
    {"BN0", 11, 87.8999939f, 4, 4, 1, 1},
    {"N1", 12, 35, 30, 10, 1, 1},
    {"BN1", 12, 87.8999939f, 3, 5, 1, 1},
    {"N2", 12, -965, 20, 15.5999994f, 1, 1.29999995f},
    {"E", 12, 45, 2, 42.8999977f, 1, 1.29999995f},
    {"BN2", 12, 87.9000244f, 6, 2.5999999f, 1, 1.29999995f},
    {"N3", 13, -962, 16, 4.5f, 1, 0.75f},
    {"L", 13, -922, 5, 6.75f, 1, 0.75f},
    {"BN3", 13, -887.375f, 2, 2, 1, 1},
    {"N4", 13, -950, 6, 3.75f, 1, 0.375f},
    {"BN4", 13, -886.5f, 2, 3, 1, 1},
    {"M", 13, -890, 3, 2.625f, 1, 0.375f},
    {"L@2", 15, 46, 5, 18, 1, 2},
    {"Tail", 0, -886.5f, 7, 3, 1, 1},
    {"Btn0", 300, 40, 24, 9, 1, 1},
    {"Btn1", 302, 43, 24, 9, 1, 1},
    {"Btn2", 291, 44, 36, 9, 1.5f, 1},
    {"Text", 291, 46, 36, 9, 1.5f, 1},
    {"Right", 325, 0, 5, 5, 1, 1},
    {"Under", 0, -886.5f, 8, 8, 1, 1},
};

TEST_F(ListPasses, NestedReferencesAndButtonChainsLayOutAsBefore) {
    NestedFixture f(root);
    AllPasses();
    Check(f.entries, kNested, "first passes");
    AllPasses();
    Check(f.entries, kNested, "same again");
}

// N4 is met below N3 at another scale than its own; M, its one entry that
// inherits the scale, hidden at first and shown between passes: from then on
// the walk below N3 measures M at the scale N4 is met at.
TEST_F(ListPasses, AnInheritingEntryShownBetweenPassesCountsBelowItsReference) {
    NestedFixture f(root);
    auto entry = [&](const std::string& label) {
        for (auto& [l, c] : f.entries)
            if (l == label) return c;
        return static_cast<CZelResChild*>(nullptr);
    };
    CZelResChild* m = entry("M");
    m->flags &= ~CHILD_ACTIVE;
    AllPasses();
    EXPECT_EQ(entry("BN3")->drawParams.y, -915.25f);  // below L alone
    m->flags |= CHILD_ACTIVE;
    AllPasses();
    Check(f.entries, kNested, "M shown");
}

// Lays the tree out once, then counts the asks of one element in the pass
// given; the tree built on root is taken down again.
int AsksInOnePass(CZelResourceList& list, CZelResource& root, Counted& counted, const std::function<void()>& pass) {
    list.Adjust();
    counted.asked = 0;
    pass();
    const int asked = counted.asked;
    root.children.clear();
    CZelResChild::LastObject = CZelResChild::LastReference = nullptr;
    return asked;
}

// Asks of the chain's top element in one pass of each kind, for a chain of
// n knots.
int AsksOfTheTop(CZelResourceList& list, CZelResource& root, int n, const std::function<void()>& pass) {
    std::vector<std::unique_ptr<CZelResourceKnot>> keep;
    Counted top("Top", 300, 200);
    root.children.clear();
    Place(root, top);
    CZelResource* up = &top;
    for (int i = 0; i < n; i++) {
        CZelResourceKnot* k = NewKnot(keep, "K" + std::to_string(i));
        Place(*up, *k, 1, 1).align = ALIGN_RIGHT | ALIGN_VCENTER;
        up = k;
    }
    return AsksInOnePass(list, root, top, pass);
}

TEST_F(ListPasses, AKnotChainAsksItsTopOnceAPass) {
    CVector2<int> pt{500, 400};
    const std::pair<const char*, std::function<void()>> passes[] = {
        {"adjust", [&] { list.Adjust(); }},
        {"rollover", [&] { list.Rollover(&pt); }},
        {"draw", [&] { list.DrawList(); }},
    };
    for (const auto& [what, pass] : passes) {
        const int few = AsksOfTheTop(list, root, 10, pass), many = AsksOfTheTop(list, root, 400, pass);
        EXPECT_EQ(few, many) << what << ": the asks grow with the chain";
        EXPECT_LE(many, 12) << what;
    }
}

// Asks of one element deep in a referenced subtree in one pass, with n
// entries placed below the reference.
int AsksBelow(CZelResourceList& list, CZelResource& root, int n) {
    Counted ref("Ref", 40, 30), mid("Mid", 10, 10), deep("Deep", 5, 5);
    std::vector<std::unique_ptr<TElem>> below;
    root.children.clear();
    Place(root, ref, 0, 10, CHILD_ACTIVE | CHILD_REFERENCE);
    Place(ref, mid, 0, 20);
    Place(mid, deep, 0, 20);
    for (int i = 0; i < n; i++) {
        below.push_back(std::make_unique<TElem>("B", 10, 10));
        Place(root, *below.back()).align = ALIGN_BOTTOM_OBJECT;
    }
    return AsksInOnePass(list, root, deep, [&] { list.Adjust(); });
}

TEST_F(ListPasses, EntriesBelowAReferenceWalkItsSubtreeOnceAPass) {
    const int few = AsksBelow(list, root, 2), many = AsksBelow(list, root, 300);
    EXPECT_EQ(few, many) << "each entry below the reference walks its subtree again";
    EXPECT_LE(many, 4);
}

// The three passes of the list, each to be counted alone.
std::vector<std::pair<const char*, std::function<void()>>> EachPass(CZelResourceList& list, CVector2<int>& pt) {
    return {
        {"adjust", [&] { list.Adjust(); }},
        {"rollover", [&] { list.Rollover(&pt); }},
        {"draw", [&] { list.DrawList(); }},
    };
}

// Asks of the deepest element in one pass, below n references nested in
// each other, each with an entry placed below it from inside its subtree.
// Scaled, each reference inherits the scale of a panel at twice its size
// that holds it, and so is met at another scale than its own in every walk;
// the entries below it keep theirs.
int AsksOfTheDeepest(CZelResourceList& list, CZelResource& root, int n, bool scaled,
                     const std::function<void()>& pass) {
    std::vector<std::unique_ptr<TElem>> keep;
    Counted deep("Deep", 5, 5);
    root.children.clear();
    CZelResource* up = &root;
    for (int i = 0; i < n; i++) {
        keep.push_back(std::make_unique<TElem>("R", 20, 10));
        TElem* r = keep.back().get();
        CZelResChild& e = Place(*up, *r, 0, 3, CHILD_ACTIVE | CHILD_REFERENCE);
        keep.push_back(std::make_unique<TElem>("B", 4, 4));
        Place(*r, *keep.back()).align = ALIGN_BOTTOM_OBJECT;
        up = r;
        if (scaled) {
            e.flags |= CHILD_INHERITSCALE;
            e.params.scaleY = 1.25f;
            keep.push_back(std::make_unique<TElem>("Panel", 30, 30));
            CZelResChild& w = Place(*r, *keep.back(), 0, 5);
            w.params.scaleX = w.params.scaleY = 2.0f;
            up = keep.back().get();
        }
    }
    Place(*up, deep, 0, 7);
    return AsksInOnePass(list, root, deep, pass);
}

TEST_F(ListPasses, NestedReferencesWalkEachSubtreeOnceAPass) {
    CVector2<int> pt{500, 400};
    for (bool scaled : {false, true})
        for (const auto& [what, pass] : EachPass(list, pt)) {
            const int few = AsksOfTheDeepest(list, root, 10, scaled, pass);
            const int many = AsksOfTheDeepest(list, root, 300, scaled, pass);
            EXPECT_EQ(few, many) << what << (scaled ? ", scaled" : "")
                                 << ": each reference walks the subtrees below it again";
            EXPECT_LE(many, 12) << what;  // the draw is three passes
        }
}

// Asks of the text at the end of a chain of n faceless buttons, each
// button's text entry placing the next, in one pass.
int AsksOfTheText(CZelResourceList& list, CZelResource& root, int n, const std::function<void()>& pass) {
    std::vector<std::unique_ptr<CZelResourceButton>> keep;
    Counted text("Text", 30, 12);
    root.children.clear();
    CZelResource* up = &root;
    for (int i = 0; i <= n; i++) {
        CZelResource* next = &text;
        if (i < n) {
            keep.push_back(std::make_unique<CZelResourceButton>());
            keep.back()->name = "Btn" + std::to_string(i);
            keep.back()->type = EResButton;
            next = keep.back().get();
        }
        CZelResChild& e = Place(*up, *next, 1, 1, up == &root ? CHILD_ACTIVE | CHILD_HITTEST : 0);
        e.align = ALIGN_HCENTER | ALIGN_VCENTER;
        if (up != &root) static_cast<CZelResourceButton*>(up)->textChild = &e;
        up = next;
    }
    return AsksInOnePass(list, root, text, pass);
}

TEST_F(ListPasses, AButtonChainMeasuresEachButtonOnceAPass) {
    CVector2<int> pt{500, 400};
    for (const auto& [what, pass] : EachPass(list, pt)) {
        const int few = AsksOfTheText(list, root, 10, pass), many = AsksOfTheText(list, root, 300, pass);
        EXPECT_EQ(few, many) << what << ": each button measures the chain below it again";
        EXPECT_LE(many, 12) << what;  // the draw is three passes
    }
}

}  // namespace
