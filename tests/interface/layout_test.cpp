// Layout of child entries against hand-computed rectangles: offsets, scales,
// stretching, alignment, the two anchors and how they persist, the missing
// anchor ends, and moving an entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <list>
#include <string>

#include "iface_support.h"
#include "interface/ZelResChild.h"
#include "interface/ZelResourceSlider.h"
#include "support/test_paths.h"

using ifacetest::Params;
using ifacetest::Place;
using ifacetest::Stdout;
using ifacetest::TElem;

namespace {

// Both anchors are null before the body of each test, so an expected position can depend on
// nothing but the entries that the test itself lays out.
class Layout : public ifacetest::FreshAnchors {};

struct Box {
    float x, y, w, h;
};

// Compares the rectangle that CalcAlignPosition left in drawParams, not the configured params.
// Scales are not covered; tests that care about them check them separately.
void ExpectBox(const CZelResChild& c, Box b, const std::string& what) {
    EXPECT_FLOAT_EQ(c.drawParams.x, b.x) << what;
    EXPECT_FLOAT_EQ(c.drawParams.y, b.y) << what;
    EXPECT_FLOAT_EQ(c.drawParams.width, b.w) << what;
    EXPECT_FLOAT_EQ(c.drawParams.height, b.h) << what;
}

// The parent's scale of 0.5 reaches the entry through CHILD_INHERITSCALE alone: scale 2 becomes 2
// * 0.5 = 1 and the width 10 * 1 = 10, against 20 without the flag. The position is 100 + 5 = 105
// either way, since the offset is not scaled.
TEST_F(Layout, OffsetAndScaleWithAndWithoutInheritance) {
    TElem e("e", 10, 10);
    SZelDrawParams p = Params(100, 50, 0, 0, 0.5f, 0.5f);
    for (bool inherit : {false, true}) {
        CZelResChild c;
        c.resource = &e;
        c.params = Params(5, 7, 0, 0, 2, 3);
        if (inherit) c.flags |= CHILD_INHERITSCALE;
        c.CalcAlignPosition(&p);
        EXPECT_FLOAT_EQ(c.drawParams.x, 105);
        EXPECT_FLOAT_EQ(c.drawParams.y, 57);
        EXPECT_FLOAT_EQ(c.drawParams.scaleX, inherit ? 1.0f : 2.0f);
        EXPECT_FLOAT_EQ(c.drawParams.scaleY, inherit ? 1.5f : 3.0f);
        EXPECT_FLOAT_EQ(c.drawParams.width, inherit ? 10 : 20);
        EXPECT_FLOAT_EQ(c.drawParams.height, inherit ? 15 : 30);
    }
}

// Scales multiply along the chain of inheriting entries: x is 2 * 1.5 = 3 and y is 2 * 1 = 2 at b.
// The entry of c lacks the flag and so drops the whole product, falling back to its own scale of
// 1.
TEST_F(Layout, InheritedScalesMultiplyDownTheTree) {
    TElem root("root"), a("a", 10, 10), b("b", 10, 10), c("c", 10, 10);
    CZelResChild& ea = Place(root, a, 0, 0, CHILD_ACTIVE | CHILD_INHERITSCALE);
    ea.params.scaleX = ea.params.scaleY = 2;
    CZelResChild& eb = Place(a, b, 4, 0, CHILD_ACTIVE | CHILD_INHERITSCALE);
    eb.params.scaleX = 1.5f;
    CZelResChild& ec = Place(b, c, 0, 0, CHILD_ACTIVE);  // not inherited: its own scale
    SZelDrawParams p = Params(0, 0, 400, 300);
    root.Adjust(&p);
    EXPECT_FLOAT_EQ(eb.drawParams.scaleX, 3);
    EXPECT_FLOAT_EQ(eb.drawParams.scaleY, 2);
    EXPECT_FLOAT_EQ(eb.drawParams.x, 4);  // offsets are not scaled
    EXPECT_FLOAT_EQ(ec.drawParams.scaleX, 1);
    EXPECT_FLOAT_EQ(ec.drawParams.width, 10);
}

TEST_F(Layout, EachAlignmentForTwoParentSizes) {
    // An element 100 x 20 under a parent at (0, 0) of 400 x 300 and under one
    // at (30, 40) of 200 x 100, offset 0 and (10, 10).
    struct {
        // Worked for b, the parent at (30, 40) of 200 x 100: centred x is 30 + (200 - 100) / 2 =
        // 80, right x is 30 + 200 - 100 = 130, bottom y is 40 + 100 - 20 = 120. ALIGN_BELOW starts
        // at the parent's lower edge, 40 + 100 = 140.
        uint32_t align;
        Box a, b;  // at offset 0
    } cases[] = {
        {0, {0, 0, 100, 20}, {30, 40, 100, 20}},
        {ALIGN_HCENTER, {150, 0, 100, 20}, {80, 40, 100, 20}},
        {ALIGN_RIGHT, {300, 0, 100, 20}, {130, 40, 100, 20}},
        {ALIGN_VCENTER, {0, 140, 100, 20}, {30, 80, 100, 20}},
        {ALIGN_BOTTOM, {0, 280, 100, 20}, {30, 120, 100, 20}},
        {ALIGN_BELOW, {0, 300, 100, 20}, {30, 140, 100, 20}},
        {ALIGN_RIGHT | ALIGN_VCENTER, {300, 140, 100, 20}, {130, 80, 100, 20}},
        {ALIGN_HCENTER | ALIGN_BOTTOM, {150, 280, 100, 20}, {80, 120, 100, 20}},
    };
    TElem e("e", 100, 20);
    SZelDrawParams pa = Params(0, 0, 400, 300), pb = Params(30, 40, 200, 100);
    for (auto& c : cases)
        for (float off : {0.0f, 10.0f}) {
            // One entry is laid out under both parents in turn, so the second result also shows
            // that nothing of the first layout adds up in it. The offset is added after alignment
            // and keeps its sign: right-aligned with offset 10 gives x 310 under the first parent,
            // outside it.
            CZelResChild entry;
            entry.resource = &e;
            entry.align = c.align;
            entry.params.x = entry.params.y = off;
            entry.CalcAlignPosition(&pa);
            ExpectBox(entry, {c.a.x + off, c.a.y + off, c.a.w, c.a.h}, "A align " + std::to_string(c.align));
            entry.CalcAlignPosition(&pb);
            ExpectBox(entry, {c.b.x + off, c.b.y + off, c.b.w, c.b.h}, "B align " + std::to_string(c.align));
        }
}

TEST_F(Layout, EachStretchForTwoParentSizes) {
    // An element 50 x 10; the configured scale divides the stretched one.
    struct {
        // Stretching on an axis sets the scale to parent size / element size / configured scale.
        // For STRETCH_X with sx 2 under the 400 wide parent that is 400 / 50 / 2 = 4, so the entry
        // is 200 wide and fills half the parent. The last row shows that alignment uses this
        // stretched width: (400 - 200) / 2 = 100.
        uint32_t stretch, align;
        float sx, sy;  // configured
        Box a, b;
        float scaleA[2], scaleB[2];
    } cases[] = {
        {STRETCH_NONE, 0, 1, 1, {0, 0, 50, 10}, {30, 40, 50, 10}, {1, 1}, {1, 1}},
        {STRETCH_X, 0, 1, 1, {0, 0, 400, 10}, {30, 40, 200, 10}, {8, 1}, {4, 1}},
        {STRETCH_X, 0, 2, 1, {0, 0, 200, 10}, {30, 40, 100, 10}, {4, 1}, {2, 1}},
        {STRETCH_Y, 0, 1, 1, {0, 0, 50, 300}, {30, 40, 50, 100}, {1, 30}, {1, 10}},
        {STRETCH_XY, 0, 1, 2, {0, 0, 400, 150}, {30, 40, 200, 50}, {8, 15}, {4, 5}},
        {STRETCH_X, ALIGN_HCENTER, 2, 1, {100, 0, 200, 10}, {80, 40, 100, 10}, {4, 1}, {2, 1}},
    };
    TElem e("e", 50, 10);
    SZelDrawParams pa = Params(0, 0, 400, 300), pb = Params(30, 40, 200, 100);
    for (auto& c : cases) {
        CZelResChild entry;
        entry.resource = &e;
        entry.stretch = c.stretch;
        entry.align = c.align;
        entry.params.scaleX = c.sx;
        entry.params.scaleY = c.sy;
        const std::string what = "stretch " + std::to_string(c.stretch) + " scale " + std::to_string(c.sx);
        entry.CalcAlignPosition(&pa);
        ExpectBox(entry, c.a, "A " + what);
        EXPECT_FLOAT_EQ(entry.drawParams.scaleX, c.scaleA[0]) << what;
        EXPECT_FLOAT_EQ(entry.drawParams.scaleY, c.scaleA[1]) << what;
        entry.CalcAlignPosition(&pb);
        ExpectBox(entry, c.b, "B " + what);
        EXPECT_FLOAT_EQ(entry.drawParams.scaleX, c.scaleB[0]) << what;
        EXPECT_FLOAT_EQ(entry.drawParams.scaleY, c.scaleB[1]) << what;
    }
}

TEST_F(Layout, StretchingANothingKeepsTheScaleItHad) {
    // An empty text or a font that did not load measures 0: the division
    // would give inf (or NaN with a zero configured scale).
    TElem empty("empty", 0, 0), sized("sized", 50, 10);
    // Each axis is decided on its own: in the last row x keeps its zero scale while y still
    // stretches to 300 / 10 = 30. Where stretching is skipped, outX and outY are the scales from
    // the step before it, with the parent's factor if inherited: 1.5 * 2 = 3 and 2 * 2 = 4.
    struct {
        TElem* e;
        bool inherit;
        float sx, sy;
        float outX, outY;
    } cases[] = {
        {&empty, false, 1.5f, 2, 1.5f, 2},
        {&empty, true, 1.5f, 2, 3, 4},   // parent scale 2: the inherited one stays
        {&sized, false, 0, 1, 0, 30},    // zero configured scale on x only
    };
    // The parent's scale of 2 does not enter the stretched value, which is why sized still gets 30
    // on y.
    SZelDrawParams p = Params(0, 0, 400, 300, 2, 2);
    for (auto& c : cases) {
        CZelResChild entry;
        entry.resource = c.e;
        entry.stretch = STRETCH_XY;
        if (c.inherit) entry.flags |= CHILD_INHERITSCALE;
        entry.params.scaleX = c.sx;
        entry.params.scaleY = c.sy;
        entry.CalcAlignPosition(&p);
        EXPECT_FLOAT_EQ(entry.drawParams.scaleX, c.outX) << c.e->name;
        EXPECT_FLOAT_EQ(entry.drawParams.scaleY, c.outY) << c.e->name;
        EXPECT_FLOAT_EQ(entry.drawParams.width, c.e->w * c.outX);
    }
}

TEST_F(Layout, RightOfTheEntryLaidOutLast) {
    // Under a parent at x 0: right of an entry at x 10, 100 wide, plus the
    // offset 5. Under a parent at x 50 the parent's x counts twice.
    TElem root("root"), prev("prev", 100, 10), next("next", 20, 10), box("box", 300, 50), prev2("prev2", 100, 10),
        next2("next2", 20, 10);
    Place(root, prev, 10, 0);
    CZelResChild& n = Place(root, next, 5, 0);
    n.align = ALIGN_RIGHT_OBJECT;
    Place(root, box, 50, 100);
    Place(box, prev2, 10, 0);
    CZelResChild& n2 = Place(box, next2, 5, 0);
    n2.align = ALIGN_RIGHT_OBJECT;
    SZelDrawParams p = Params(0, 0, 400, 300);
    root.Adjust(&p);
    // The anchor's right edge is 10 + 100 = 110; the parent's x of 0 and the offset 5 make it 115.
    EXPECT_FLOAT_EQ(n.drawParams.x, 115);
    // prev2 is drawn at 50 + 10 = 60 and ends at 160. The parent's x of 50 is added once more,
    // then the offset 5: 215.
    EXPECT_FLOAT_EQ(n2.drawParams.x, 215);
    EXPECT_EQ(CZelResChild::LastObject, &n2);
}

// A reference entry at y 40, 30 high, whose element holds one entry at
// offset y 25 with an element 20 high; the entry placed below it sits in a
// panel at y 500 with its own offset 33.
struct BelowTree {
    TElem root{"root"}, ref{"ref", 100, 30}, inner{"inner", 10, 20}, panel{"panel", 10, 10}, next{"next", 10, 10};
    // Point into the child lists of ref and panel and are set by the constructor, so a test can
    // change an entry between two layouts.
    CZelResChild *innerEntry, *nextEntry;
    BelowTree() {
        Place(root, ref, 0, 40, CHILD_ACTIVE | CHILD_REFERENCE);
        innerEntry = &Place(ref, inner, 0, 25);
        Place(root, panel, 0, 500);
        nextEntry = &Place(panel, next, 7, 33);
        nextEntry->align = ALIGN_BOTTOM_OBJECT;
    }
    // Runs a whole layout pass, in which the reference under root comes before the panel, so
    // LastReference is set by the time the entry under test needs it. Can be called again after
    // changing an entry.
    float LaidOutY() {
        SZelDrawParams p = Params(0, 0, 400, 300);
        root.Adjust(&p);
        return nextEntry->drawParams.y;
    }
};

TEST_F(Layout, BelowTheReferenceAndItsShownSubtree) {
    // Neither the panel's y of 500 nor the entry's own offset of 33 goes into y; x keeps the
    // normal rule of parent x plus offset, 0 + 7.
    BelowTree t;
    EXPECT_FLOAT_EQ(t.LaidOutY(), 85);  // 40 + max(30, 25 + 20)
    EXPECT_FLOAT_EQ(t.nextEntry->drawParams.x, 7);
    t.innerEntry->align = ALIGN_BOTTOM;  // counted at its offset, not where it is aligned
    EXPECT_FLOAT_EQ(t.LaidOutY(), 85);
    // Without the inner entry the height is the reference's 30, hence 40 + 30 = 70.
    t.innerEntry->flags &= ~CHILD_ACTIVE;
    EXPECT_FLOAT_EQ(t.LaidOutY(), 70);  // hidden: the reference's own height
}

TEST_F(Layout, AReferenceBelowTheReferenceBeforeIt) {
    TElem root("root"), r1("r1", 10, 30), r2("r2", 10, 20), r3("r3", 10, 5);
    Place(root, r1, 0, 10, CHILD_ACTIVE | CHILD_REFERENCE);
    // This entry is both placed by the anchor and a new anchor. Its position has to be taken from
    // r1 before it replaces r1 as LastReference; measured against itself it could not land at 10 +
    // 30 = 40.
    CZelResChild& e2 = Place(root, r2, 0, 0, CHILD_ACTIVE | CHILD_REFERENCE);
    e2.align = ALIGN_BOTTOM_OBJECT;
    CZelResChild& e3 = Place(root, r3, 0, 0);
    e3.align = ALIGN_BOTTOM_OBJECT;
    SZelDrawParams p = Params(0, 0, 400, 300);
    root.Adjust(&p);
    EXPECT_FLOAT_EQ(e2.drawParams.y, 40);
    // Measured from e2: 40 + 20 = 60. e3 carries no reference flag, so LastReference stays at e2.
    EXPECT_FLOAT_EQ(e3.drawParams.y, 60);
    EXPECT_EQ(CZelResChild::LastReference, &e2);
}

TEST_F(Layout, AnchorsPersistAcrossPassesAndTrees) {
    // The first tree's last entries anchor the second tree's first ones, as
    // after a reload.
    BelowTree old;
    // old has to stay alive for the rest of the test, because the anchors keep pointing at its
    // entries.
    old.LaidOutY();
    CZelResChild* oldLast = CZelResChild::LastObject;
    ASSERT_EQ(oldLast, old.nextEntry);

    TElem root("root"), right("right", 5, 5), below("below", 5, 5);
    CZelResChild& r = Place(root, right, 1, 0);
    r.align = ALIGN_RIGHT_OBJECT;
    CZelResChild& b = Place(root, below, 0, 0);
    b.align = ALIGN_BOTTOM_OBJECT;
    SZelDrawParams p = Params(0, 0, 400, 300);
    root.Adjust(&p);
    // The old entry sits at x 7 and is 10 wide, so this comes to 1 + 7 + 10 = 18.
    EXPECT_FLOAT_EQ(r.drawParams.x, 1 + oldLast->drawParams.x + 10);
    EXPECT_FLOAT_EQ(b.drawParams.y, 85);  // still below the old reference
}

TEST_F(Layout, TheAnchorDependsOnThePassThatRanLast) {
    // Layout hands the hidden entry to the anchor in the layout pass, which
    // visits hidden entries, but not in a drawing pass.
    TElem root("root"), shown("shown", 10, 10), hidden("hidden", 50, 10), next("next", 10, 10);
    Place(root, shown, 0, 0);
    // Flags of 0 leave out CHILD_ACTIVE, which makes the entry hidden.
    Place(root, hidden, 100, 0, 0);
    CZelResChild& n = Place(root, next, 0, 0);
    n.align = ALIGN_RIGHT_OBJECT;
    SZelDrawParams p = Params(0, 0, 400, 300);
    root.Adjust(&p);
    // Right of the hidden entry: 100 + 50.
    EXPECT_FLOAT_EQ(n.drawParams.x, 150);
    root.Draw(&p);
    // The drawing pass skips the hidden entry, so the anchor is now shown: 0 + 10. The same tree
    // thus gives two positions, depending on the pass.
    EXPECT_FLOAT_EQ(n.drawParams.x, 10);
}

TEST_F(Layout, AnEntryThatGoesAwayStopsBeingAnAnchor) {
    TElem e("e", 10, 10);
    SZelDrawParams p = Params(0, 0, 400, 300);
    {
        // The inner scope destroys the entry while the anchors still name it. If they were not
        // reset then, the next entry aligned to an object would read a destroyed one.
        std::list<CZelResChild> entries(1);
        entries.front().resource = &e;
        entries.front().flags |= CHILD_REFERENCE;
        entries.front().CalcAlignPosition(&p);
        ASSERT_EQ(CZelResChild::LastObject, &entries.front());
    }
    EXPECT_EQ(CZelResChild::LastObject, nullptr);
    EXPECT_EQ(CZelResChild::LastReference, nullptr);
}

TEST_F(Layout, AnUnboundEntryKeepsItsSizeAndMovesNoAnchor) {
    TElem e("e", 10, 10);
    SZelDrawParams p = Params(20, 30, 400, 300);
    CZelResChild anchor, ghost;
    anchor.resource = &e;
    anchor.CalcAlignPosition(&p);
    // Marker values: with no element bound there is no size to measure, and these must come
    // through unchanged.
    ghost.drawParams.width = 77;
    ghost.drawParams.height = 66;
    ghost.params.x = 1;
    EXPECT_EQ(Stdout([&] { ghost.CalcAlignPosition(&p); }), "***** NULL Error in CZelResChild::CalcAlignPosition\n");
    EXPECT_FLOAT_EQ(ghost.drawParams.x, 21);  // the offset step still ran
    EXPECT_FLOAT_EQ(ghost.drawParams.width, 77);
    EXPECT_FLOAT_EQ(ghost.drawParams.height, 66);
    // The ghost was laid out after anchor, but an entry without an element must not become the one
    // that others are placed against.
    EXPECT_EQ(CZelResChild::LastObject, &anchor);
}

// The element's name alone switches the line on. The line is written before the entry becomes
// LastObject itself, so it names prev, once for the layout pass and once for the drawing pass.
TEST_F(Layout, BigBox2NamesItsAnchorAtEveryLayout) {
    TElem root("root"), prev("prev", 10, 10), big("BigBox2", 10, 10);
    Place(root, prev);
    Place(root, big).align = ALIGN_RIGHT_OBJECT;
    SZelDrawParams p = Params(0, 0, 400, 300);
    EXPECT_EQ(Stdout([&] {
                  root.Adjust(&p);
                  root.Draw(&p);
              }),
              "LastObject=prev\nLastObject=prev\n");
}

TEST_F(Layout, SetPositionByModeAndClampedOnASlidersAxis) {
    TElem plain("plain");
    CZelResourceSlider horizontal, vertical, inverted, unlimited;
    // type is set by hand since no reader made these sliders. unlimited keeps its default limits,
    // which must let values of a million through.
    for (CZelResourceSlider* s : {&horizontal, &vertical, &inverted, &unlimited}) s->type = EResSlider;
    horizontal.limitMin = vertical.limitMin = 10;
    horizontal.limitMax = vertical.limitMax = 90;
    vertical.vertical = 1;
    inverted.limitMin = 80;
    inverted.limitMax = 20;
    struct {
        CZelResource* e;
        float startX, startY;
        // 0 sets both coordinates, bit 1 x alone, bit 2 y alone. The clamp comes afterwards and
        // works on the stored value: the vertical slider in mode 1 leaves y at its start of 0,
        // which is then raised to limitMin 10.
        unsigned mode;
        float inX, inY;
        float outX, outY;
    } cases[] = {
        {&plain, 1, 2, 0, 7, 8, 7, 8},
        {&plain, 1, 2, 1, 7, 8, 7, 2},
        {&plain, 1, 2, 2, 7, 8, 1, 8},
        {&plain, 1, 2, 3, 7, 8, 7, 2},  // bit 1 wins
        {&horizontal, 50, 50, 0, 5, 200, 10, 200},
        {&horizontal, 50, 50, 1, 95, 0, 90, 50},
        {&horizontal, 50, 50, 2, 0, 300, 50, 300},  // y is not the axis
        {&vertical, 50, 0, 1, 5, 999, 5, 10},       // the clamp acts on y even when x was set
        {&vertical, 50, 50, 2, 0, 95, 50, 90},
        {&inverted, 50, 0, 0, 10, 0, 20, 0},        // limitMin above limitMax: always limitMax
        {&inverted, 50, 0, 0, 100, 0, 20, 0},
        {&unlimited, 0, 0, 0, -1e6f, 1e6f, -1e6f, 1e6f},
    };
    for (auto& c : cases) {
        CZelResChild entry;
        entry.resource = c.e;
        entry.params.x = c.startX;
        entry.params.y = c.startY;
        CVector2<float> pos{c.inX, c.inY};
        entry.SetPosition(&pos, c.mode);
        const std::string what = c.e->name + " mode " + std::to_string(c.mode) + " in " + std::to_string(c.inX);
        EXPECT_FLOAT_EQ(entry.params.x, c.outX) << what;
        EXPECT_FLOAT_EQ(entry.params.y, c.outY) << what;
        // pos is an output too: it takes back the entry's final position, including the coordinate
        // the mode left alone. In the second row y goes in as 8 and comes back as 2.
        EXPECT_FLOAT_EQ(pos.x, c.outX) << what;
        EXPECT_FLOAT_EQ(pos.y, c.outY) << what;
    }
}

// The ends of a layout that needs an anchor before there is one: run in a
// child whose standard output goes to a file.
void LayOutInto(const std::string& out, uint32_t align, bool withObject) {
    // Statuses 3 and 4 differ from the expected 1, so a failed redirection or a layout that
    // returns cannot pass for the tested ending.
    if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(3);
    CZelResChild::LastObject = nullptr;
    CZelResChild::LastReference = nullptr;
    TElem root("root"), first("first", 5, 5), e("e", 10, 10);
    // With first in place LastObject is set, so the missing reference is what ends the second
    // case.
    if (withObject) Place(root, first);
    Place(root, e).align = align;
    SZelDrawParams p = Params(0, 0, 400, 300);
    root.Adjust(&p);
    std::_Exit(4);  // not reached
}

TEST(LayoutDeath, AMissingAnchorEndsTheProcessWithStatusOne) {
    // In this style the child starts the test program anew and runs this test again up to the
    // death statement, so the lines before it run in the child as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string dir = astrotest::ScratchDir("layout_death");
    struct {
        uint32_t align;
        bool withObject;
        std::string message;
    } cases[] = {
        {ALIGN_RIGHT_OBJECT, false, "****** LastObject=NULL in CZelResChild::CalcAlignPosition\n"},
        {ALIGN_BOTTOM_OBJECT, true, "****** LastReference=NULL in CZelResChild::CalcAlignPosition\n"},
    };
    for (auto& c : cases) {
        const std::string out = dir + "/stdout.txt";
        // The empty pattern matches whatever goes to standard error; the message itself is
        // compared through the file, which each child truncates when it opens it.
        EXPECT_EXIT(LayOutInto(out, c.align, c.withObject), ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(astrotest::ReadFileBytes(out), c.message);
    }
}

}  // namespace
