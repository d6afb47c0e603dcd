// The element base class and its passes over small trees built here: hit
// test, search, showing and hiding with their resets, the extra draws, the
// tab and radio group rules, and the small services.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iface_support.h"
#include "interface/ZelResChild.h"
#include "interface/ZelResource.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceDialog.h"
#include "interface/ZelResourceKnot.h"

using ifacetest::Params;
using ifacetest::Place;
using ifacetest::Stdout;
using ifacetest::TElem;

namespace {

class Tree : public ifacetest::FreshAnchors {};

// The element the rollover pass reports from root, or null.
CZelResource* HitFrom(CZelResource& root, int x, int y) {
    // The rollover pass reports a hit by throwing, which also ends the walk at the first match. A
    // normal return therefore means that nothing was hit. The root gets a window of 400 x 300 at
    // the origin.
    SZelDrawParams p = Params(0, 0, 400, 300);
    CVector2<int> pt{x, y};
    try {
        root.Rollover(&p, &pt, false);
    } catch (CInsideObject& hit) {
        return hit.resource;
    }
    return nullptr;
}

// Works like HitFrom: the entry found travels in the exception, and a plain return means a miss.
// What comes back is the entry, not the element, so tests can tell two placements of one element
// apart.
CZelResChild* Search(CZelResource& root, std::string name) {
    try {
        root.SearchChild(name);
    } catch (CSearchChild& found) {
        return found.child;
    }
    return nullptr;
}

TEST_F(Tree, InsideIncludesAllFourEdgesAtTheScaledSize) {
    TElem e("e", 100, 20);
    // The element is 100 x 20 with a scale of 2 across and 1 down, placed at 10, 10. It covers x
    // from 10 to 210 and y from 10 to 30, so 210, 30 is the last point inside.
    SZelDrawParams p = Params(10, 10, 0, 0, 2, 1);
    struct {
        int x, y;
        bool in;
    } cases[] = {{10, 10, true}, {210, 30, true}, {211, 30, false}, {210, 31, false}, {9, 10, false}, {10, 9, false}};
    for (auto c : cases) {
        CVector2<int> pt{c.x, c.y};
        // The qualified call runs the base class version, whatever the test element does in its
        // own.
        EXPECT_EQ(e.CZelResource::Inside(&p, &pt), c.in) << c.x << "," << c.y;
    }
}

TEST_F(Tree, RolloverReportsInnerControlsFirstAndOnlyShownHitTestedOnes) {
    TElem root("root"), outer("outer", 100, 100), inner("inner", 20, 20), first("first", 50, 50),
        second("second", 50, 50), hidden("hidden", 400, 300), belowHidden("belowHidden", 400, 300),
        hiddenBox("hiddenBox", 400, 300), notAsked("notAsked", 400, 300);
    // root and hiddenBox stay out of this list; belowHidden is in it, so a walk that wrongly
    // entered the hidden box would show up as a hit.
    for (TElem* e : {&outer, &inner, &first, &second, &hidden, &belowHidden, &notAsked}) e->hit = true;
    const uint32_t shownHit = CHILD_ACTIVE | CHILD_HITTEST;
    Place(root, hidden, 0, 0, CHILD_HITTEST);                // not shown
    Place(root, hiddenBox, 0, 0, 0);                         // not shown, and below it
    Place(hiddenBox, belowHidden, 0, 0, shownHit);
    Place(root, notAsked, 0, 0, CHILD_ACTIVE);               // shown, not hit-tested
    Place(root, outer, 0, 0, shownHit);
    Place(outer, inner, 10, 10, shownHit);                   // inside outer's subtree
    Place(root, first, 200, 0, shownHit);                    // two overlapping siblings
    Place(root, second, 200, 0, shownHit);

    struct {
        int x, y;
        CZelResource* expected;
    } cases[] = {
        {15, 15, &inner},    // inner lies within outer: the inner one wins
        {50, 50, &outer},    // outer only
        {210, 10, &first},   // both siblings: the first entry
        {390, 290, nullptr}, // only the hidden and not-hit-tested ones cover it
    };
    for (auto c : cases) EXPECT_EQ(HitFrom(root, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(hidden.insideAsked + belowHidden.insideAsked + notAsked.insideAsked, 0);
    // Proves that the counter works at all; without this, the zero above could pass for the wrong
    // reason.
    EXPECT_GT(first.insideAsked, 0);
}

TEST_F(Tree, SearchFindsHiddenEntriesInPreOrderButNeverTheStart) {
    TElem root("root"), a("a"), shared("shared"), b("b");
    Place(root, a);
    // shared is placed twice, below a and below b. The walk finishes a's subtree before it comes
    // to b, so the search must return this entry although it is hidden.
    CZelResChild& deep = Place(a, shared, 0, 0, 0);  // hidden, and first in pre-order
    Place(root, b);
    Place(b, shared);
    EXPECT_EQ(Search(root, "shared"), &deep);
    EXPECT_EQ(Search(root, "b"), &root.children.back());
    // The search compares child entries, and the start has none of its own here.
    EXPECT_EQ(Search(root, "root"), nullptr);
    EXPECT_EQ(Search(root, "Shared"), nullptr);  // exact, case-sensitive
}

TEST_F(Tree, ActivateLeavesTextsAndLinesShownAndResetsOnceAtTheEnd) {
    TElem e("e"), str("str", 0, 0, EResString), line("line", 0, 0, EResLine), btn("btn", 0, 0, EResButton);
    CZelResChild& s = Place(e, str, 0, 0, 0);
    CZelResChild& b = Place(e, btn);
    CZelResChild& l = Place(e, line, 0, 0, 0);
    // Each entry starts in the opposite state to the one expected, so every check below needs a
    // real change: the hidden string and line become shown, the shown button becomes hidden.
    e.Activate(false);
    EXPECT_TRUE(s.flags & CHILD_ACTIVE);
    EXPECT_TRUE(l.flags & CHILD_ACTIVE);
    EXPECT_FALSE(b.flags & CHILD_ACTIVE);
    // resets records the codes an element received: 2 comes from Activate, 1 from Deactivate. Only
    // the element the call was made on is reset, not its children.
    EXPECT_EQ(e.resets, std::vector<int>{2});
    EXPECT_TRUE(str.resets.empty() && btn.resets.empty());
}

TEST_F(Tree, ActivateDescendsOnlyThroughRekursivEntries) {
    TElem top("top"), rek("rek"), plain("plain"), belowRek("belowRek"), belowPlain("belowPlain");
    // The entry carries CHILD_REKURSIV but is not shown, so the flag alone must open the way down.
    Place(top, rek, 0, 0, CHILD_REKURSIV);
    Place(top, plain, 0, 0, 0);
    CZelResChild& r = Place(rek, belowRek, 0, 0, 0);
    CZelResChild& p = Place(plain, belowPlain, 0, 0, 0);
    top.Activate(true);
    EXPECT_TRUE(top.children.front().flags & CHILD_ACTIVE);
    EXPECT_TRUE(top.children.back().flags & CHILD_ACTIVE);
    EXPECT_TRUE(r.flags & CHILD_ACTIVE);
    // plain itself was shown, but its entry lacks the flag, so nothing below it was touched and it
    // got no reset.
    EXPECT_FALSE(p.flags & CHILD_ACTIVE);
    EXPECT_EQ(rek.resets, std::vector<int>{2});
    EXPECT_TRUE(plain.resets.empty());
    EXPECT_EQ(top.resets, std::vector<int>{2});
}

TEST_F(Tree, DeactivateHidesAndResetsEveryLevelButTheStart) {
    TElem top("top"), l1("l1"), l2("l2"), l3("l3"), l1b("l1b");
    Place(top, l1);
    Place(top, l1b, 0, 0, 0);  // already hidden: reset and descended into all the same
    Place(l1, l2);
    Place(l2, l3);
    top.Deactivate();
    for (TElem* e : {&top, &l1, &l2, &l1b})
        for (const CZelResChild& c : e->children) EXPECT_FALSE(c.flags & CHILD_ACTIVE) << e->name;
    // The start is the one element without a reset: the caller has hidden only what lies below it.
    // l3 has no children, yet it is reset like the others.
    EXPECT_TRUE(top.resets.empty());
    for (TElem* e : {&l1, &l2, &l3, &l1b}) EXPECT_EQ(e->resets, std::vector<int>{1}) << e->name;
}

TEST_F(Tree, FrontAndBackFlagsDrawOnceMoreInTheirPass) {
    struct {
        uint32_t flags;
        int draws;
    } cases[] = {
        {CHILD_ACTIVE, 1},
        {CHILD_ACTIVE | CHILD_FRONTDRAW, 2},
        {CHILD_ACTIVE | CHILD_BACKDRAW, 2},
        {CHILD_ACTIVE | CHILD_FRONTDRAW | CHILD_BACKDRAW, 3},
        {CHILD_FRONTDRAW | CHILD_BACKDRAW, 0},
    };
    for (auto c : cases) {
        // New elements for each case, so the draw counters start at zero.
        TElem root("root"), box("box"), e("e");
        Place(root, box);
        Place(box, e, 0, 0, c.flags);
        SZelDrawParams p = Params(0, 0, 400, 300);
        // All three passes run for each case. A shown entry is drawn once by Draw, and each flag
        // adds one draw in its own pass, so both flags together give 3. Without CHILD_ACTIVE the
        // flags have no effect.
        root.FrontDraw(&p);
        root.Draw(&p);
        root.BackDraw(&p);
        EXPECT_EQ(e.draws, c.draws) << std::hex << c.flags;
    }
    // Below a hidden entry nothing is drawn, whatever the flags.
    TElem root("root"), box("box"), e("e");
    Place(root, box, 0, 0, 0);
    Place(box, e, 0, 0, CHILD_ACTIVE | CHILD_FRONTDRAW | CHILD_BACKDRAW);
    SZelDrawParams p = Params(0, 0, 400, 300);
    root.FrontDraw(&p);
    root.Draw(&p);
    root.BackDraw(&p);
    EXPECT_EQ(e.draws + box.draws, 0);
}

TEST_F(Tree, ExtraDrawsComeDeepestFirst) {
    std::vector<std::string> log;
    TElem root("root"), outer("outer"), inner("inner");
    // Both elements write to the same log, which is what makes the order between them visible.
    outer.log = inner.log = &log;
    Place(root, outer, 0, 0, CHILD_ACTIVE | CHILD_FRONTDRAW);
    Place(outer, inner, 0, 0, CHILD_ACTIVE | CHILD_FRONTDRAW);
    SZelDrawParams p = Params(0, 0, 400, 300);
    root.FrontDraw(&p);
    // inner's own extra draw, then outer's, which draws inner once more.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer", "inner"}));
}

TEST_F(Tree, TooltipSwitchActsOnDirectTooltipEntriesOnly) {
    TElem e("e"), tt("_TT_", 0, 0, EResTooltipp), other("other"), deepTt("_TT_", 0, 0, EResTooltipp);
    CZelResChild& t = Place(e, tt, 0, 0, CHILD_ACTIVE | CHILD_BACKDRAW);
    CZelResChild& o = Place(e, other);
    // This tooltip lies one level deeper, below a plain element. It must stay shown when e
    // switches its own tooltip off.
    CZelResChild& d = Place(other, deepTt);
    e.ActivateTooltipp(false);
    EXPECT_FALSE(t.flags & CHILD_ACTIVE);
    EXPECT_TRUE(o.flags & CHILD_ACTIVE);
    EXPECT_TRUE(d.flags & CHILD_ACTIVE);
    e.ActivateTooltipp(true);
    EXPECT_TRUE(t.flags & CHILD_ACTIVE);
}

TEST_F(Tree, KnotGroupShowsTheNamedKnotAndHidesItsGroup) {
    TElem parent("parent");
    CZelResourceKnot a, b, c;
    a.name = "A";
    b.name = "B";
    c.name = "C";
    // The elements are built by hand, without the reader, so the type code has to be set here; the
    // group rule concerns knots.
    for (CZelResourceKnot* k : {&a, &b, &c}) k->type = EResKnot;
    a.id = b.id = 1;
    c.id = 2;
    CZelResChild& ea = Place(parent, a, 0, 0, 0);
    CZelResChild& eb = Place(parent, b);
    CZelResChild& ec = Place(parent, c, 0, 0, 0);
    // The named knot starts hidden and its group partner shown, so the call has to change both. C
    // has id 2 and keeps its state.
    parent.DeactivateKnotGroup(&a);
    EXPECT_TRUE(ea.flags & CHILD_ACTIVE);
    EXPECT_FALSE(eb.flags & CHILD_ACTIVE);
    EXPECT_FALSE(ec.flags & CHILD_ACTIVE);  // other group: untouched
}

// keep owns the button, so the returned pointer is valid as long as that vector lives. Growing the
// vector moves the unique_ptrs but not the buttons. Each button starts open, so that a closing by
// the group rule can be seen.
CZelResourceButton* MakeButton(std::vector<std::unique_ptr<CZelResourceButton>>& keep, const char* n, int id) {
    keep.push_back(std::make_unique<CZelResourceButton>());
    CZelResourceButton* b = keep.back().get();
    b->name = n;
    b->type = EResButton;
    b->id = id;
    b->flags |= GROUP_OPEN;
    return b;
}

TEST_F(Tree, ButtonGroupClosesItsOwnGroupOutsideOtherButtons) {
    std::vector<std::unique_ptr<CZelResourceButton>> keep;
    CZelResourceDialog dialog;
    dialog.type = EResDialog;
    TElem panel("panel"), child("child");
    CZelResourceButton* opener = MakeButton(keep, "opener", 1);
    CZelResourceButton* same = MakeButton(keep, "same", 1);
    // Its own group 3 keeps it out of the rule, so it serves purely as a barrier in front of
    // nested, which does share the opener's group.
    CZelResourceButton* nestedOwner = MakeButton(keep, "nestedOwner", 3);
    CZelResourceButton* nested = MakeButton(keep, "nested", 1);
    CZelResourceButton* otherGroup = MakeButton(keep, "otherGroup", 2);
    Place(dialog, *opener);
    Place(dialog, panel);
    Place(panel, *same);  // below a plain element: reached
    CZelResChild& sameChild = Place(*same, child);
    Place(dialog, *nestedOwner);
    Place(*nestedOwner, *nested);  // inside another button's subtree: not reached
    Place(dialog, *otherGroup);

    // Closes the buttons of group 1 except the opener itself. The walk passes through the plain
    // panel but stops at other buttons.
    dialog.DeactivateButtonGroup(opener);
    EXPECT_TRUE(opener->flags & GROUP_OPEN);
    EXPECT_FALSE(same->flags & GROUP_OPEN);
    // Closing a button also hides what it had opened: its child entry loses the shown flag, and
    // the child gets the reset code 1.
    EXPECT_FALSE(sameChild.flags & CHILD_ACTIVE);
    EXPECT_EQ(child.resets, std::vector<int>{1});
    EXPECT_TRUE(nested->flags & GROUP_OPEN);
    EXPECT_TRUE(otherGroup->flags & GROUP_OPEN);
    EXPECT_TRUE(nestedOwner->flags & GROUP_OPEN);
}

TEST_F(Tree, SetParentsPointsEachElementAtTheOneThatPlacedItOnTheWalk) {
    TElem top("top"), mid("mid"), leaf("leaf"), elsewhere("elsewhere");
    Place(top, mid);
    Place(mid, leaf);
    // Both parents start out wrong, one pointing elsewhere and one null, so that the walk has to
    // overwrite them. The start gets the argument as its parent.
    leaf.parent = &elsewhere;
    mid.parent = nullptr;
    top.SetParents(&elsewhere);
    EXPECT_EQ(top.parent, &elsewhere);
    EXPECT_EQ(mid.parent, &top);
    EXPECT_EQ(leaf.parent, &mid);
}

TEST_F(Tree, FindChildAndFindRefCompareTheTypeExactly) {
    TElem e("e"), s("s", 0, 0, EResString), b("b", 0, 0, EResButton);
    Place(e, s);
    Place(e, b);
    // The unbound reference stands first, so FindRef has to step over a null resource before it
    // reaches the match.
    e.refs.push_back(CZelResRef{"unbound", nullptr});
    e.refs.push_back(CZelResRef{"b", &b});
    // EResAny is not a wildcard: it matches only an element whose type is exactly that code.
    EXPECT_EQ(e.FindChild(EResAny), nullptr);
    EXPECT_EQ(e.FindChild(EResButton), &e.children.back());
    EXPECT_EQ(e.FindRef(EResButton), &e.refs.back());
    EXPECT_EQ(e.FindRef(EResString), nullptr);
}

TEST_F(Tree, UnboundEntriesAreSkippedByEveryPass) {
    TElem root("root"), after("after", 10, 10);
    // An entry with a name but no element behind it. It stands before a valid one, so that each
    // pass must get past it to reach after.
    root.children.emplace_back();  // never bound
    root.children.back().name = "ghost";
    Place(root, after);
    SZelDrawParams p = Params(0, 0, 400, 300);
    const std::string out = Stdout([&] {
        root.Adjust(&p);
        root.Draw(&p);
        // These two calls add nothing to the expected output, since showing and hiding skip the
        // entry silently.
        root.Activate(true);
        root.Deactivate();
    });
    // One line for each pass that lays entries out (Adjust and Draw).
    EXPECT_EQ(out,
              "***** NULL Error in CZelResChild::CalcAlignPosition\n"
              "***** NULL Error in CZelResChild::CalcAlignPosition\n");
    // The valid entry behind the unbound one was still drawn.
    EXPECT_EQ(after.draws, 1);
    EXPECT_EQ(Search(root, "ghost"), nullptr);
}

TEST_F(Tree, ParseColorReadsEightHexDigitsAndRefusesOtherLengths) {
    struct {
        std::string text;
        bool ok;
        float rgba[4];
        std::string out;
    } cases[] = {
        {"FF8000FF", true, {1, 128 / 255.0f, 0, 1}, ""},
        {"ff8000ff", true, {1, 128 / 255.0f, 0, 1}, ""},
        {"FF8x00FF", true, {1, 128 / 255.0f, 0, 1}, ""},  // a non-digit counts as 0
        {"FF8000F", false, {9, 9, 9, 9}, "***** Colorlen must be 8 digits: FF8000F\n"},
        {"FF8000FF0", false, {9, 9, 9, 9}, "***** Colorlen must be 8 digits: FF8000FF0\n"},
    };
    for (auto& c : cases) {
        // The 9s lie outside the range of a colour, so the refused cases show that the array was
        // left untouched. In the accepted ones 80 is 128 of 255, about 0.502.
        float rgba[4] = {9, 9, 9, 9};
        bool ok = false;
        EXPECT_EQ(Stdout([&] { ok = CZelResource::ParseColor(c.text, rgba); }), c.out);
        EXPECT_EQ(ok, c.ok) << c.text;
        for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(rgba[k], c.rgba[k]) << c.text << " " << k;
    }
}

TEST_F(Tree, TypeNamesAndTheTextForCodesWithout) {
    // The position in this table is the type code, so the order must follow EResourceType: code 4
    // is "BUTTON".
    const char* names[] = {"ANY",  "VOID",  "KNOT", "STRING", "BUTTON", "DIALOG", "IMAGE",     "TABLEAU",
                           "FONT", "FRAME", "BOX",  "OPTIONBUTTON", "ROOT", "LINE", "TEXTFIELD", "SLIDER"};
    TElem e("e");
    for (int code = 0; code < 16; code++) {
        e.type = static_cast<EResourceType>(code);
        EXPECT_STREQ(e.GetTypeName(), names[code]);
    }
    struct {
        uint32_t code;
        const char* text;
    } others[] = {{16, "?=16"}, {17, "?=17"}, {0xFFFFFFFFu, "?=-1"}, {0x80000000u, "?=-2147483648"}};
    // Codes from 16 on have no name and give "?=" with the number, printed as a signed value:
    // 0xFFFFFFFF becomes -1.
    for (auto o : others) {
        e.type = static_cast<EResourceType>(o.code);
        EXPECT_STREQ(e.GetTypeName(), o.text);
    }
}

TEST_F(Tree, ElementsWithoutASizeSayItAndMeasureZero) {
    CZelResource font;
    font.name = "Font16";
    font.type = EResFont;
    // Starting at -1 shows that the zeros below were really returned.
    int w = -1, h = -1;
    const std::string out = Stdout([&] {
        w = font.UnscaledWidth();
        h = font.UnscaledHeight();
    });
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(out,
              "***** Error no implementation of CZelResource::UnscaledWidth() for resources of type FONT\n"
              "***** Resource name=Font16\n"
              "***** Error no implementation of CZelResource::UnscaledHeight() for resources of type FONT\n"
              "***** Resource name=Font16\n");
}

TEST_F(Tree, ShowDumpsNameTypeEntriesAndReferences) {
    TElem e("Panel", 0, 0, EResOptionButton), c("Label");
    Place(e, c);
    // The reference is unbound, yet the dump lists it, because the name is kept in the reference
    // itself.
    e.refs.push_back(CZelResRef{"Font16", nullptr});
    // The dump has its own wording for the type: "option button", where GetTypeName gives
    // "OPTIONBUTTON".
    EXPECT_EQ(Stdout([&] { e.Show(); }), "Name=Panel\n  Type=option button\n  Child=Label\n  Ref=Font16\nShow ok\n");
}

}  // namespace
