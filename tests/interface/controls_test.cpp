// The controls' state machines as tables of events: rollover in and out,
// clicks that open and close, radio groups, the option button's face and
// options, the text colour by state, and text input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iface_support.h"
#include "interface/ZelGlobals.h"
#include "interface/ZelResourceBox.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceDialog.h"
#include "interface/ZelResourceFont.h"
#include "interface/ZelResourceFrame.h"
#include "interface/ZelResourceImage.h"
#include "interface/ZelResourceKnot.h"
#include "interface/ZelResourceRoot.h"
#include "interface/ZelResourceOButton.h"
#include "interface/ZelResourceSlider.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTextfield.h"

using ifacetest::Params;
using ifacetest::Place;
using ifacetest::SetRect;
using ifacetest::TElem;

namespace {

// Drives the controls directly through Inside, ClickAction, SetButtonStatus and SendChar and
// checks the status, flags and child entries they leave behind. The fixture points gGlobals at its
// own 400 x 300 globals before each test and clears it afterwards, so the pointer never outlives
// the member. Inside reports a hit by throwing CInsideObject, which Hits turns into a bool;
// ButtonRig and RunSteps build on that to replay tables of events. The elements are owned by the
// test and linked by raw pointers, so they have to stay in scope while anything still refers to
// them.
class Controls : public ifacetest::FreshAnchors {
protected:
    CZelGlobals globals;
    void SetUp() override {
        FreshAnchors::SetUp();
        globals.width = 400;
        globals.height = 300;
        globals.rolloverColor[0] = globals.rolloverColor[1] = globals.rolloverColor[3] = 1;  // yellow
        gGlobals = &globals;
    }
    void TearDown() override { gGlobals = nullptr; }
};

// Whether Inside at (x, y) reports e.
bool Hits(CZelResource& e, SZelDrawParams p, int x, int y) {
    CVector2<int> pt{x, y};
    try {
        // A hit leaves Inside by exception, so the final return is reached only on a miss. The
        // parameters were taken by value, so nothing done to them here reaches the caller's copy.
        e.Inside(&p, &pt);
    } catch (CInsideObject& hit) {
        // The thrower has to be e itself: a hit reported for a child still returns true but fails
        // the test.
        EXPECT_EQ(hit.resource, &e);
        return true;
    }
    return false;
}

// A button placed at (10, 10) in a dialog, with a hidden child below it.
struct ButtonRig {
    CZelResourceDialog dialog;
    CZelResourceButton button;
    CZelResourceImage image;
    CZelResourceBox box;
    TElem child{"child", 5, 5};
    CZelResChild* childEntry;
    // The same position as the button's entry in the dialog, so the button can be hit-tested and
    // drawn on its own without a pass through the dialog.
    SZelDrawParams at = Params(10, 10);
    explicit ButtonRig(const char* face) {
        dialog.type = EResDialog;
        button.type = EResButton;
        button.name = "Bt";
        image.type = EResImage;
        box.type = EResBox;
        Place(dialog, button, 10, 10, CHILD_ACTIVE | CHILD_HITTEST);
        // Flags 0 keep the child hidden at first, so a CHILD_ACTIVE seen later on this entry was
        // set by the button.
        childEntry = &Place(button, child, 0, 0, 0);
        if (std::string(face) == "box") {
            SetRect(box.rect, 0, 0, 40, 20);
            button.AddResRef(&box);
        } else {
            // The image's rectangles stay unset here; each test chooses which of the three states
            // get one.
            button.AddResRef(&image);
        }
    }
    enum Event { In, Out, Click };
    // In probes (20, 15), inside a 40 x 20 face at (10, 10), and Out probes (100, 100), well
    // outside it. Status changes as a side effect of the hit test, so the returned bool is not
    // needed.
    void Apply(Event e) {
        if (e == Click)
            button.ClickAction();
        else
            Hits(button, at, e == In ? 20 : 100, e == In ? 15 : 100);
    }
};

// What one event must leave behind: open is the button's GROUP_OPEN flag, childShown the
// CHILD_ACTIVE flag of the child's entry. Status is kept apart from open because a face without an
// open state can be latched open while its status is 0 or 1.
struct Step {
    ButtonRig::Event event;
    int status;
    bool open, childShown;
};

// Replays the steps on one rig, so each expectation builds on what the earlier events left. Steps
// count from 1 in the messages, and a failed step does not stop the ones after it.
void RunSteps(ButtonRig& rig, const std::vector<Step>& steps, const std::string& what) {
    int n = 0;
    for (const Step& s : steps) {
        rig.Apply(s.event);
        n++;
        EXPECT_EQ(rig.button.status, s.status) << what << " step " << n;
        EXPECT_EQ((rig.button.flags & GROUP_OPEN) != 0, s.open) << what << " step " << n;
        EXPECT_EQ((rig.childEntry->flags & CHILD_ACTIVE) != 0, s.childShown) << what << " step " << n;
    }
}

using E = ButtonRig::Event;

TEST_F(Controls, AnImageButtonWithAllThreeStates) {
    ButtonRig rig("image");
    // All three states share one rectangle, so the hit area stays the same whatever the status is.
    // The last click then shows that closing goes to state 0 and not to 1, although the pointer is
    // still on the button.
    for (int k = 0; k < 3; k++) SetRect(rig.image.rect[k], 0, 0, 40, 20);
    RunSteps(rig,
        {{E::In, 1, false, false},
         {E::Out, 0, false, false},
         {E::In, 1, false, false},
         {E::Click, 2, true, true},
         {E::Out, 2, true, true},  // the rollover pass never leaves state 2
         {E::In, 2, true, true},
         {E::Click, 0, false, false}},
        "three states");
}

// A box has a single rectangle for all states, so unlike an image it has no state missing that a
// change could be refused for.
TEST_F(Controls, ABoxButtonTakesEveryState) {
    ButtonRig rig("box");
    RunSteps(rig, {{E::In, 1, false, false}, {E::Click, 2, true, true}, {E::Click, 0, false, false}, {E::Out, 0, false, false}},
        "box");
}

// Rectangle 2 is unset, so the first click latches GROUP_OPEN and shows the child while the status
// stays 1. As the status is not 2, moving out still takes it to 0 with the button open. The second
// click therefore has to go by the flag and not by the status to close it.
TEST_F(Controls, AFaceWithoutAnOpenStateStillLatches) {
    ButtonRig rig("image");
    SetRect(rig.image.rect[0], 0, 0, 40, 20);
    SetRect(rig.image.rect[1], 40, 0, 80, 20);
    RunSteps(rig, {{E::In, 1, false, false}, {E::Click, 1, true, true}, {E::Out, 0, true, true}, {E::Click, 0, false, false}},
        "no state 2");
}

// Only rectangle 0 exists: the pointer hits it, but there is no state 1 to go to, and the click
// latches the flag with the status still 0.
TEST_F(Controls, WithoutARolloverRectangleAHitKeepsTheState) {
    ButtonRig rig("image");
    SetRect(rig.image.rect[0], 0, 0, 40, 20);
    RunSteps(rig, {{E::In, 0, false, false}, {E::Click, 0, true, true}}, "no state 1");
}

TEST_F(Controls, NoActiveButtonsFallBackAtOnceAndShowNothing) {
    ButtonRig rig("box");
    // With this flag a click does not latch: from rollover the status falls to 0, GROUP_OPEN stays
    // clear and the child stays hidden. The second click starts from 0 and changes nothing.
    rig.button.flags |= GROUP_NOACTIVE;
    RunSteps(rig, {{E::In, 1, false, false}, {E::Click, 0, false, false}, {E::Click, 0, false, false}}, "noactive");
}

TEST_F(Controls, AButtonWithNoFaceKeepsItsStateButLatchesItsOpenFlag) {
    ButtonRig rig("image");
    // Taking the face away leaves nothing to check a state against. The status is then kept in
    // both calls, while GROUP_OPEN still follows the status that was asked for.
    rig.button.image = nullptr;
    rig.button.SetButtonStatus(EButtonOpen);
    EXPECT_EQ(rig.button.status, EButtonNormal);
    EXPECT_TRUE(rig.button.flags & GROUP_OPEN);
    rig.button.SetButtonStatus(EButtonNormal);
    EXPECT_FALSE(rig.button.flags & GROUP_OPEN);
}

TEST_F(Controls, StateTwoIsTakenWhenItsRectangleHasAnyNonZeroWidth) {
    // The rectangle's right differs from its left: also when it lies left of it.
    ButtonRig rig("image");
    // Left 50 and right 10 give a width of -40, which still counts as a state because the two
    // edges differ.
    SetRect(rig.image.rect[2], 50, 0, 10, 20);
    rig.button.SetButtonStatus(EButtonOpen);
    EXPECT_EQ(rig.button.status, EButtonOpen);
    // Rectangle 0 is closed up while the button is open. The way back to normal is then refused
    // for the status but not for the flag, so the two disagree at the end: status open, GROUP_OPEN
    // clear.
    SetRect(rig.image.rect[0], 7, 0, 7, 20);  // right equals left: refused
    rig.button.SetButtonStatus(EButtonNormal);
    EXPECT_EQ(rig.button.status, EButtonOpen);
    EXPECT_FALSE(rig.button.flags & GROUP_OPEN);
}

TEST_F(Controls, AnEmptyNormalRectangleMakesTheRolloverOneTheHitArea) {
    ButtonRig rig("image");
    SetRect(rig.image.rect[1], 100, 0, 140, 20);
    SZelDrawParams p = Params(10, 10);
    // The index is chosen in the layout pass, which therefore has to run before the hit test
    // below.
    rig.dialog.Adjust(&p);
    EXPECT_EQ(rig.button.index, 1);
    EXPECT_EQ(rig.button.UnscaledWidth(), 0);  // the size is still rectangle 0's
    // The point lies 45 - 10 = 35 and 25 - 10 = 15 inside the button, within 40 x 20. Rectangle
    // 1's own left edge of 100 is a place in the tableau and is not added to the button's
    // position.
    EXPECT_TRUE(Hits(rig.button, rig.at, 45, 25));
    EXPECT_EQ(rig.button.status, EButtonRollover);
}

TEST_F(Controls, ClosingFromAboveResetsTheButton) {
    ButtonRig rig("box");
    rig.button.ClickAction();
    ASSERT_EQ(rig.button.status, EButtonOpen);
    // The call starts two levels above the button, so it has to travel through the dialog to reset
    // it.
    TElem top("top");
    Place(top, rig.dialog);
    top.Deactivate();
    EXPECT_EQ(rig.button.status, EButtonNormal);
    EXPECT_FALSE(rig.button.flags & GROUP_OPEN);
    EXPECT_FALSE(rig.childEntry->flags & CHILD_ACTIVE);
}

TEST_F(Controls, SizeComesFromImageThenBoxThenText) {
    CZelResourceButton b;
    CZelResourceImage image;
    CZelResourceBox box;
    image.type = EResImage;
    box.type = EResBox;
    SetRect(image.rect[0], 0, 0, 30, 12);
    SetRect(box.rect, 0, 0, 50, 22);
    TElem text("text", 70, 16, EResString);
    CZelResChild entry;
    entry.resource = &text;
    EXPECT_EQ(b.UnscaledWidth(), 0);
    // The sources are added from the weakest to the strongest, text 70, box 50, image 30, so each
    // addition has to change the width.
    b.textChild = &entry;
    EXPECT_EQ(b.UnscaledWidth(), 70);
    b.AddResRef(&box);
    EXPECT_EQ(b.UnscaledWidth(), 50);
    b.AddResRef(&image);
    b.index = 1;  // the size is rectangle 0's whatever the index
    EXPECT_EQ(b.UnscaledWidth(), 30);
    EXPECT_EQ(b.UnscaledHeight(), 12);
}

// A string of the given text with a font whose glyphs are set by hand.
struct TextRig {
    CZelResourceFont font;
    CZelResourceString str;
    float own[4] = {0, 1, 0, 1};
    CZelResChild entry;
    explicit TextRig(const char* text) {
        font.type = EResFont;
        str.type = EResString;
        str.name = "Label";
        // Glyphs are indexed by character code. Only the blank and 'a' get a rectangle, so "aa"
        // measures 2 x 9 = 18 by 16.
        SetRect(font.rect[int(' ')], 0, 0, 8, 16);
        SetRect(font.rect[int('a')], 0, 0, 9, 16);
        str.text[0] = text;
        str.AddResRef(&font);
        // Both pointers lead to own, so the tests tell the colours apart by address: t.own is the
        // normal colour, globals.rolloverColor the rollover one.
        str.color = str.normalColor = own;
        entry.resource = &str;
    }
};

TEST_F(Controls, ATextButtonIsHitOnItsText) {
    CZelResourceButton b;
    b.type = EResButton;
    TextRig t("aa");  // 18 x 16
    b.textChild = &t.entry;
    SZelDrawParams p = Params(10, 10);
    // At (10, 10) the text covers x 10 to 28 and y 10 to 26 with both edges included: (28, 26)
    // still hits, while x 29 and y 27 miss.
    struct {
        int x, y;
        bool hit;
    } cases[] = {{10, 10, true}, {28, 26, true}, {29, 20, false}, {20, 27, false}};
    for (auto c : cases) EXPECT_EQ(Hits(b, p, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(Controls, TheTextTakesTheRolloverColourInStateOneOnly) {
    // A box face without colours draws nothing; the text colour is what
    // counts. A frame asks Inside and then draws; a click is followed by the
    // list's re-layout.
    ButtonRig rig("box");
    TextRig t("a");
    rig.button.textChild = &t.entry;
    SZelDrawParams p = Params(0, 0, 400, 300);
    // The layout pass takes the string's current colour over as the button's textColor, the colour
    // a draw outside rollover gives back to the string.
    rig.dialog.Adjust(&p);
    ASSERT_EQ(rig.button.textColor, t.own);

    enum Kind { FrameIn, FrameOut, Click };
    float* roll = globals.rolloverColor;
    // colour is what the string points at after the step, textColour what the button has
    // remembered. Both are compared as pointers.
    struct {
        const char* what;
        Kind kind;
        float* colour;
        float* textColour;
    } steps[] = {
        {"pointer on it", FrameIn, roll, t.own},
        // Opened while the text shows the rollover colour: it keeps that colour while open.
        {"open", Click, roll, roll},
        {"pointer away", FrameOut, roll, roll},
        {"pointer back", FrameIn, roll, roll},
        // Closing gives the string its normal colour back before the re-layout.
        {"close", Click, t.own, t.own},
        {"pointer away again", FrameOut, t.own, t.own},
        {"and on it again", FrameIn, roll, t.own},
    };
    for (auto& s : steps) {
        if (s.kind == Click) {
            rig.button.ClickAction();
            // The string's colour is read again here. After opening it is still the rollover
            // colour, so textColor becomes that one too and the frames while open keep it. After
            // closing the string is back at own, and so is textColor.
            rig.dialog.Adjust(&p);
        } else {
            // Inside has to come before the draw: it sets the status, and DrawButton picks the
            // text colour by that status.
            rig.Apply(s.kind == FrameIn ? E::In : E::Out);
            rig.button.DrawButton(&rig.at);
        }
        EXPECT_EQ(t.str.color, s.colour) << s.what;
        EXPECT_EQ(rig.button.textColor, s.textColour) << s.what;
    }
}

TEST_F(Controls, WithoutRecolouringTheTextKeepsItsColour) {
    struct {
        const char* what;
        bool image, textroll, notextroll;
        bool recolours;
    } cases[] = {
        {"box", false, false, false, true},
        {"image", true, false, false, false},
        {"image with TEXTROLL", true, true, false, true},
        {"box with NOTEXTROLL", false, false, true, false},
    };
    for (auto& c : cases) {
        // Each case starts from the box face; in the image cases the image is added on top and
        // takes precedence over it.
        ButtonRig rig("box");
        CZelResourceImage image;
        image.type = EResImage;
        // Rectangle 1 alone is enough: it serves as the hit area while rectangle 0 is empty, and
        // it lets the button enter the rollover state.
        SetRect(image.rect[1], 0, 0, 40, 20);
        if (c.textroll) rig.button.flags |= GROUP_TEXTROLL;
        if (c.notextroll) rig.button.flags &= ~GROUP_RECOLORTEXT;
        if (c.image) rig.button.AddResRef(&image);
        TextRig t("a");
        rig.button.textChild = &t.entry;
        SZelDrawParams p = Params(0, 0, 400, 300);
        rig.dialog.Adjust(&p);
        rig.Apply(E::In);
        // The rollover state has to be reached first; otherwise a text that keeps its colour would
        // prove nothing.
        ASSERT_EQ(rig.button.status, EButtonRollover) << c.what;
        rig.button.DrawButton(&rig.at);
        EXPECT_EQ(t.str.color, c.recolours ? globals.rolloverColor : t.own) << c.what;
    }
}

// Creates the class that fits the type and hands it back as the common button base, owned by the
// caller. The id is the radio group, with -1 for a button that belongs to none.
std::unique_ptr<CZelResourceButton> Make(EResourceType type, const char* name, int id) {
    std::unique_ptr<CZelResourceButton> b;
    if (type == EResOptionButton)
        b = std::make_unique<CZelResourceOButton>();
    else if (type == EResSlider)
        b = std::make_unique<CZelResourceSlider>();
    else
        b = std::make_unique<CZelResourceButton>();
    b->type = type;
    b->name = name;
    b->id = id;
    return b;
}

TEST_F(Controls, OpeningAButtonClosesItsRadioGroupBelowTheDialog) {
    CZelResourceDialog dialog;
    dialog.type = EResDialog;
    CZelResourceBox face;
    face.type = EResBox;
    SetRect(face.rect, 0, 0, 10, 10);
    TElem panel("panel");
    // Group 3 is A, B, O, S and Inner. Other, None and Owner have different ids and show which
    // buttons a click on A must leave alone.
    auto a = Make(EResButton, "A", 3), b = Make(EResButton, "B", 3), o = Make(EResOptionButton, "O", 3),
         s = Make(EResSlider, "S", 3), other = Make(EResButton, "Other", 2), none = Make(EResButton, "None", -1),
         owner = Make(EResButton, "Owner", 4), inner = Make(EResButton, "Inner", 3);
    std::vector<CZelResourceButton*> all = {a.get(), b.get(), o.get(), s.get(), other.get(), none.get(),
                                            owner.get(), inner.get()};
    for (CZelResourceButton* x : all) x->AddResRef(&face);
    Place(dialog, *a);
    Place(dialog, panel);
    Place(panel, *b);  // reached through a plain element
    Place(dialog, *o);
    Place(dialog, *s);
    Place(dialog, *other);
    Place(dialog, *none);
    Place(dialog, *owner);
    Place(*owner, *inner);  // inside another button's subtree
    TElem bChild("bChild");
    CZelResChild& bChildEntry = Place(*b, bChild, 0, 0, 0);
    SZelDrawParams p = Params(0, 0, 400, 300);
    dialog.Adjust(&p);  // every button finds the dialog as its group parent
    // A and None are left out and stay closed, because they are the ones clicked below.
    for (CZelResourceButton* x : {b.get(), o.get(), s.get(), other.get(), owner.get(), inner.get()}) {
        x->SetButtonStatus(EButtonOpen);  // opened one by one, without their group rule
        x->Activate(true);
    }
    ASSERT_TRUE(bChildEntry.flags & CHILD_ACTIVE);

    // From the dialog the group rule reaches B through the plain panel, and O and S directly. It
    // does not go below Owner, so Inner stays open although it shares A's id.
    a->ClickAction();
    struct {
        CZelResourceButton* x;
        bool open;
    } expect[] = {{a.get(), true}, {b.get(), false}, {o.get(), false}, {s.get(), false},
                  {other.get(), true}, {owner.get(), true}, {inner.get(), true}};
    for (auto& e : expect) {
        EXPECT_EQ((e.x->flags & GROUP_OPEN) != 0, e.open) << e.x->name;
        EXPECT_EQ(e.x->status, e.open ? EButtonOpen : EButtonNormal) << e.x->name;
    }
    EXPECT_FALSE(bChildEntry.flags & CHILD_ACTIVE);
    // Exactly one reset is recorded over the opening and the closing of B together.
    EXPECT_EQ(bChild.resets, std::vector<int>{1});

    none->ClickAction();  // no group: closes nothing
    EXPECT_TRUE(a->flags & GROUP_OPEN);
}

TEST_F(Controls, AGroupWithoutAGroupParentClosesNothing) {
    TElem holder("holder");  // neither dialog nor root above
    auto a = Make(EResButton, "A", 1), b = Make(EResButton, "B", 1);
    Place(holder, *a);
    Place(holder, *b);
    SZelDrawParams p = Params(0, 0, 400, 300);
    // The layout pass finds no dialog or root above, so groupParent stays null. Without a place to
    // start from the group rule closes nothing, and both buttons end up open in spite of their
    // equal ids.
    holder.Adjust(&p);
    EXPECT_EQ(a->groupParent, nullptr);
    b->ClickAction();
    a->ClickAction();
    EXPECT_TRUE(a->flags & GROUP_OPEN);
    EXPECT_TRUE(b->flags & GROUP_OPEN);
}

TEST_F(Controls, AGivenGroupParentIsKept) {
    CZelResourceDialog inner, outer;
    inner.type = outer.type = EResDialog;
    auto a = Make(EResButton, "A", 1);
    Place(outer, inner);
    Place(inner, *a);
    a->groupParent = &outer;
    // Without GROUP_AUTOPARENT the layout pass leaves the parent set by hand alone. With the flag
    // back on, the next pass replaces it by the nearest dialog, which is inner.
    a->flags &= ~GROUP_AUTOPARENT;
    SZelDrawParams p = Params(0, 0, 400, 300);
    outer.Adjust(&p);
    EXPECT_EQ(a->groupParent, &outer);
    a->flags |= GROUP_AUTOPARENT;
    outer.Adjust(&p);
    EXPECT_EQ(a->groupParent, &inner);
}

// An option button at (100, 50), scale 2, with a face 40 x 20 (states 0
// and 2) and a drop image 16 x 20, and two options and a slider among its
// references.
struct OptionRig {
    CZelResourceDialog dialog;
    CZelResourceOButton ob;
    CZelResourceImage face, drop;
    std::unique_ptr<CZelResourceButton> x = Make(EResButton, "X", -1), y = Make(EResButton, "Y", -1),
                                        z = Make(EResSlider, "Z", -1);
    TElem xText{"xText", 10, 10, EResString}, yText{"yText", 10, 10, EResString}, first{"first", 10, 10, EResString};
    CZelResChild xTextEntry, yTextEntry, firstEntry;
    SZelDrawParams at = Params(100, 50, 0, 0, 2, 1);
    OptionRig() {
        dialog.type = EResDialog;
        ob.type = EResOptionButton;
        ob.name = "OB";
        face.type = drop.type = EResImage;
        SetRect(face.rect[0], 0, 0, 40, 20);
        SetRect(face.rect[2], 0, 20, 40, 40);
        SetRect(drop.rect[0], 0, 0, 16, 20);
        // The first image added becomes the face and the second the drop image, so these two calls
        // must not be swapped.
        ob.AddResRef(&face);
        ob.AddResRef(&drop);
        Place(dialog, ob);
        for (CZelResourceButton* b : {x.get(), y.get(), z.get()}) {
            // Each button is both a hidden child entry and a reference of the option button.
            Place(ob, *b, 0, 0, 0);
            ob.refs.push_back(CZelResRef{b->name, b});
        }
        xTextEntry.resource = &xText;
        yTextEntry.resource = &yText;
        firstEntry.resource = &first;
        // The buttons point at entries held by the rig. A pick moves the pointer of the chosen one
        // into ob.textChild, so the entries have to live as long as ob.
        x->textChild = &xTextEntry;
        y->textChild = &yTextEntry;
        ob.textChild = &firstEntry;
        // Offset and scale of the drop entry, four different values so that a mix-up shows.
        ob.SetOptionParams(3, 4, 0.5f, 0.25f);
    }
};

TEST_F(Controls, TheOptionButtonsFaceAndDropImage) {
    EXPECT_EQ(CZelResourceOButton().flags, GROUP_RECOLORTEXT | GROUP_AUTOPARENT);  // no rollover
    OptionRig rig;
    EXPECT_EQ(rig.ob.image, &rig.face);
    EXPECT_EQ(rig.ob.dropImage, &rig.drop);
    SZelDrawParams d;
    // The drop image starts at the right edge of the scaled face, 100 + 40 x 2 = 180. Its own size
    // is not scaled, so it ends at (196, 70), with both edges still inside.
    rig.ob.GetDropImagePos(&rig.at, &d);
    EXPECT_FLOAT_EQ(d.x, 180);
    EXPECT_FLOAT_EQ(d.y, 50);
    struct {
        int x, y;
        bool hit;
    } cases[] = {
        {100, 50, true},  // the face, scaled: 100 to 180
        {185, 60, true},  // the drop image, unscaled: 180 to 196
        {196, 70, true},
        {197, 60, false},
        {190, 71, false},
    };
    for (auto c : cases) EXPECT_EQ(Hits(rig.ob, rig.at, c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(rig.ob.status, EButtonNormal);  // no rollover state
}

TEST_F(Controls, OpeningMakesThePlainButtonsOptionsAndAPickClosesIt) {
    OptionRig rig;
    // Set so that the opening has something to clear.
    rig.x->flags |= GROUP_RECOLORTEXT;
    rig.ob.ClickAction();  // open
    EXPECT_EQ(rig.ob.status, EButtonOpen);
    EXPECT_EQ(rig.x->optionParent, &rig.ob);
    EXPECT_EQ(rig.y->optionParent, &rig.ob);
    EXPECT_EQ(rig.z->optionParent, nullptr);  // a slider is no option
    EXPECT_FALSE(rig.x->flags & GROUP_RECOLORTEXT);
    for (CZelResChild& c : rig.ob.children) EXPECT_TRUE(c.flags & CHILD_ACTIVE);

    // No hit test runs in this test, so the rollover state is set by hand to make the reset by the
    // pick visible.
    rig.y->status = EButtonRollover;
    // An option passes its click on to optionParent: the parent takes over the option's text entry
    // and closes, which hides all its children again.
    rig.y->ClickAction();  // pick Y
    EXPECT_EQ(rig.ob.textChild, &rig.yTextEntry);
    EXPECT_EQ(rig.ob.status, EButtonNormal);
    EXPECT_FALSE(rig.ob.flags & GROUP_OPEN);
    EXPECT_EQ(rig.y->status, EButtonNormal);
    for (CZelResChild& c : rig.ob.children) EXPECT_FALSE(c.flags & CHILD_ACTIVE);

    rig.ob.ClickAction();  // open, then close without a pick
    rig.ob.ClickAction();
    EXPECT_EQ(rig.ob.textChild, &rig.yTextEntry);
    EXPECT_FALSE(rig.ob.flags & GROUP_OPEN);
}

TEST_F(Controls, TheDropEntryShowsThePickedTextAtItsOwnOffsetAndScale) {
    OptionRig rig;
    // Values set by hand on the picked entry, so that a copy in dropChild can be recognised.
    rig.yTextEntry.flags = CHILD_ACTIVE | CHILD_INHERITSCALE;
    rig.yTextEntry.align = ALIGN_HCENTER;
    rig.yTextEntry.stretch = STRETCH_X;
    rig.ob.textChild = &rig.yTextEntry;
    rig.ob.Draw(&rig.at);  // no tableau and no font: nothing reaches GL
    // The draw fills dropChild from two sources: resource, flags, align and stretch come from the
    // picked entry, offset and scale from SetOptionParams.
    EXPECT_EQ(rig.ob.dropChild.resource, &rig.yText);
    EXPECT_EQ(rig.ob.dropChild.flags, CHILD_ACTIVE | CHILD_INHERITSCALE);
    EXPECT_EQ(rig.ob.dropChild.align, ALIGN_HCENTER);
    EXPECT_EQ(rig.ob.dropChild.stretch, STRETCH_X);
    EXPECT_FLOAT_EQ(rig.ob.dropChild.params.x, 3);
    EXPECT_FLOAT_EQ(rig.ob.dropChild.params.scaleY, 0.25f);
    EXPECT_EQ(rig.yText.draws, 1);
}

TEST_F(Controls, TypedTextByTheByte) {
    // Byte 8 removes the last byte and does nothing on an empty text. In "backspace" the text goes
    // ab, a, ac, a, empty, and the last 8 finds nothing left. In "full, then backspace" the c is
    // refused at length 2, the 8 leaves a, and the d fits again.
    struct {
        const char* what;
        int maxLength;
        std::vector<unsigned char> keys;
        std::string text;
    } cases[] = {
        {"limit", 3, {'a', 'b', 'c', 'd'}, "abc"},
        {"control bytes ignored", 10, {'a', 9, 13, 27, 0, 'b'}, "ab"},
        {"DEL and Latin-1 kept", 10, {0x7F, 0xE4, 0xFF, ' '}, "\x7F\xE4\xFF "},
        {"backspace", 10, {'a', 'b', 8, 'c', 8, 8, 8}, ""},
        {"full, then backspace", 2, {'a', 'b', 'c', 8, 'd'}, "ad"},
        {"no room", 0, {'a'}, ""},
    };
    for (auto& c : cases) {
        CZelResourceTextfield f;
        f.SetTextParams(0, 0, c.maxLength, 50);
        for (unsigned char k : c.keys) f.SendChar(k);
        EXPECT_EQ(f.text, c.text) << c.what;
    }
}

TEST_F(Controls, TheLengthLimitIsComparedAsUnsigned) {
    CZelResourceTextfield f;
    EXPECT_EQ(f.maxLength, CZelResourceTextfield::kDefaultMaxLength);
    for (int i = 0; i < 300; i++) f.SendChar('x');
    EXPECT_EQ(f.text.size(), 255u);
    // Cleared so that the second count starts from 0 and not from the 255 bytes of the first.
    f.text.clear();
    f.SetTextParams(0, 0, -1, 50);  // as unsigned the largest length there is
    for (int i = 0; i < 300; i++) f.SendChar('x');
    EXPECT_EQ(f.text.size(), 300u);
}

TEST_F(Controls, ATextFieldIsHitOnItsBackgroundOnly) {
    CZelResourceTextfield f;
    CZelResourceImage image;
    image.type = EResImage;
    SetRect(image.rect[0], 0, 0, 50, 10);
    // Narrower but much taller than the background: (11, 21) lies 1 right of and 11 below the
    // corner, inside this rectangle but under the 10 high background.
    SetRect(image.rect[1], 0, 0, 2, 100);
    SZelDrawParams p = Params(10, 10);
    EXPECT_FALSE(Hits(f, p, 10, 10));  // without image: a miss
    f.AddResRef(&image);
    EXPECT_EQ(f.image, &image);
    // The far corner of the 50 x 10 background, 10 + 50 and 10 + 10, counts as inside.
    EXPECT_TRUE(Hits(f, p, 60, 20));
    EXPECT_FALSE(Hits(f, p, 11, 21));  // the cursor rectangle is no hit area
    EXPECT_EQ(f.UnscaledWidth(), 50);
}

TEST_F(Controls, UnscaledSizesOfTheHoldingElements) {
    CZelResourceRoot root;
    SetRect(root.rect, 0, 0, 400, 300);
    CZelResourceFrame frame;
    SetRect(frame.rect, 50, 60, 250, 160);  // only the size counts
    CZelResourceKnot knot, orphan;
    // The knot has no rectangle of its own and reports its parent's size; without a parent it
    // reports 0.
    knot.parent = &frame;
    CZelResourceTextfield field;  // no image
    CZelResourceDialog dialog;    // neither image nor box
    CZelResourceBox box;          // never given a rectangle
    struct {
        const char* what;
        CZelResource* e;
        int w, h;
    } cases[] = {
        {"root", &root, 400, 300}, {"frame", &frame, 200, 100}, {"knot", &knot, 200, 100},
        {"knot without parent", &orphan, 0, 0}, {"text field without image", &field, -1, -1},
        {"empty dialog", &dialog, 0, 0}, {"box without rectangle", &box, 0, 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.e->UnscaledWidth(), c.w) << c.what;
        EXPECT_EQ(c.e->UnscaledHeight(), c.h) << c.what;
    }
    // The true width of 4294967295 does not fit an int, so the largest int is reported instead.
    SetRect(frame.rect, -2147483647 - 1, 0, 2147483647, 10);  // no overflow
    EXPECT_EQ(frame.UnscaledWidth(), 2147483647);
}

}  // namespace
