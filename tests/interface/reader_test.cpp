// The resource-file reader: what each keyword leaves in the list, which
// current element a record acts on, name resolution, reloads, and every
// error that ends a read (in a child process, with its exact lines).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/Database3.h"
#include "interface/ErrorMessage.h"
#include "interface/TagList.h"
#include "interface/ZelResourceBox.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceDialog.h"
#include "interface/ZelResourceFont.h"
#include "interface/ZelResourceFrame.h"
#include "interface/ZelResourceImage.h"
#include "interface/ZelResourceKnot.h"
#include "interface/ZelResourceLine.h"
#include "interface/ZelResourceOButton.h"
#include "interface/ZelResourceRoot.h"
#include "interface/ZelResourceSlider.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTableau.h"
#include "interface/ZelResourceTextfield.h"
#include "interface/ZelResourceTooltipp.h"
#include "interface/ZelReslistInterface.h"
#include "resource_files.h"

namespace {

using ifacetest::As;
using ifacetest::Element;
using ifacetest::Entry;
using ifacetest::Records;

// Reads resource files written on the spot and checks the tree, colours and settings they leave
// behind. Each test gets a new fixture, so list, settings record and folder start fresh. Records
// without errors go through Read in the test process. A record that raises an error ends the whole
// process with status 1, so error cases run in a child process and are judged by exit status and
// exact output. Free functions further down build the large record lists, and two tables of cases
// feed the keyword test and the error test.
class Reader : public ::testing::Test {
protected:
    // The reader works on the settings record behind gGlobals: window size, tooltip colours and
    // delay come from or go into it. The pointer must therefore be set before the first Read.
    // PresetGlobals leaves a window of 1024 by 768, which the expected rectangles below rely on.
    void SetUp() override {
        ifacetest::PresetGlobals(&globals);
        gGlobals = &globals;
        dir = ifacetest::CaseDir();
    }
    // gGlobals points into the fixture, which is destroyed after each test, so it is cleared here
    // to leave no dangling pointer for the next one.
    void TearDown() override { gGlobals = nullptr; }

    // Writes the records one per line and reads them in this process, so the records must be free
    // of errors: an error would end the test program itself. The default name r.r3d is the one
    // that reload tests overwrite. The returned reference belongs to the current list object and
    // dies when a test replaces that object.
    CZelResourceList& Read(const Records& records, const std::string& name = "r.r3d") {
        path = ifacetest::WriteFile(dir, name, ifacetest::Lines(records));
        // The read gets a copy of the name, so path stays as written whatever the read does to its
        // argument.
        std::string p = path;
        EXPECT_TRUE(list->Read(p));
        return *list;
    }

    // Declared before list, so it is destroyed after it: elements hold pointers into this record,
    // for example a tooltip's label string points at ttFontColor.
    CZelGlobals globals;
    // dir ends with a slash: file names are appended directly, and the tests expect the list's
    // directory, which keeps its slash, to equal it.
    std::string dir, path;
    // Held by pointer so that a test running many cases can swap in an empty list, since a second
    // read into the same list would keep the earlier colours and root.
    std::unique_ptr<CZelResourceList> list = std::make_unique<CZelResourceList>();
};

// ------------------------------------------------------------- declarations

TEST_F(Reader, NameDeclaresEveryKindInFileOrder) {
    // Kinds that a NAME record can declare. Lines and tooltips are absent because the LINE and
    // TOOLTIPP keywords create those elements themselves.
    struct Kind {
        const char* word;
        EResourceType type;
    };
    const Kind kinds[] = {
        {"ROOT", EResRoot},         {"KNOT", EResKnot},       {"BUTTON", EResButton},   {"SLIDER", EResSlider},
        {"OBUTTON", EResOptionButton}, {"DIALOG", EResDialog}, {"STRING", EResString},  {"IMAGE", EResImage},
        {"TABL", EResTableau},      {"FONT", EResFont},       {"FRAME", EResFrame},     {"CLIPFRAME", EResClipframe},
        {"BOX", EResBox},           {"TEXTFIELD", EResTextfield},
    };
    Records r;
    // The prefix E_ gives every element a distinct name, which is needed because a repeated name
    // ends the read.
    for (const Kind& k : kinds) r.push_back({"NAME", k.word, std::string("E_") + k.word});
    CZelResourceList& l = Read(r);
    ASSERT_EQ(l.resources.size(), std::size(kinds));
    auto it = l.resources.begin();
    // The list must hold the elements in the order of their records, so one iterator walks it in
    // step with the table. No entry places any of them, hence no children and no parent.
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.word);
        EXPECT_EQ((*it)->name, std::string("E_") + k.word);
        EXPECT_EQ((*it)->type, k.type);
        EXPECT_TRUE((*it)->children.empty());
        EXPECT_EQ((*it)->parent, nullptr);
        ++it;
    }

    auto* root = As<CZelResourceRoot>(l, "E_ROOT", EResRoot);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(l.root, root);
    // A rectangle holds two corners, left, top, right, bottom, not a position and a size. Without
    // an FRECT record, the root and both kinds of frame cover the whole window.
    EXPECT_EQ(std::vector<int>(root->rect, root->rect + 4), (std::vector<int>{0, 0, 1024, 768}));
    EXPECT_EQ(root->drawParams.x, 0);
    EXPECT_EQ(root->drawParams.y, 0);
    EXPECT_EQ(root->drawParams.scaleX, 1);
    EXPECT_EQ(root->drawParams.scaleY, 1);
    EXPECT_EQ(root->drawParams.width, 1024);
    EXPECT_EQ(root->drawParams.height, 768);
    for (const char* f : {"E_FRAME", "E_CLIPFRAME"}) {
        auto* frame = static_cast<CZelResourceFrame*>(Element(l, f));
        EXPECT_EQ(std::vector<int>(frame->rect, frame->rect + 4), (std::vector<int>{0, 0, 1024, 768})) << f;
    }
    auto* knot = As<CZelResourceKnot>(l, "E_KNOT", EResKnot);
    EXPECT_EQ(knot->id, -1);
    // A new knot has no group, shown by id -1, and no group parent. Its single flag says that the
    // parent is still to be looked up automatically; a GROUPPARENT record takes that flag away.
    EXPECT_EQ(knot->flags, GROUP_AUTOPARENT);
    EXPECT_EQ(knot->groupParent, nullptr);
    auto* str = As<CZelResourceString>(l, "E_STRING", EResString);
    // Without a COLORREF a string has no colour of its own, but its normal colour already points
    // at the shared white. Comparing pointers proves that no copy was made.
    EXPECT_EQ(str->color, nullptr);
    EXPECT_EQ(str->normalColor, CZelResourceString::sWhite);
    EXPECT_EQ(As<CZelResourceButton>(l, "E_BUTTON", EResButton)->flags, 0x13u);
    EXPECT_EQ(As<CZelResourceOButton>(l, "E_OBUTTON", EResOptionButton)->flags, 0x11u);
}

TEST_F(Reader, RootAndFramesTakeTheWindowSizeOfTheirRecord) {
    // The size is changed after SetUp and before Read, so the elements must pick up 640 by 480
    // while the file is read, not a built-in 1024 by 768.
    globals.width = 640;
    globals.height = 480;
    CZelResourceList& l = Read({{"NAME", "ROOT", "R"}, {"NAME", "FRAME", "F"}});
    auto* f = As<CZelResourceFrame>(l, "F", EResFrame);
    EXPECT_EQ(std::vector<int>(f->rect, f->rect + 4), (std::vector<int>{0, 0, 640, 480}));
    EXPECT_EQ(l.root->drawParams.width, 640);
    EXPECT_EQ(l.root->drawParams.height, 480);
}

// ----------------------------------------------- keywords and current elements

struct EffectCase {
    const char* name;
    Records records;
    // Gets the list after resolution together with the settings record, because some keywords,
    // such as TOOLTIPPTIME, leave nothing in the list and change the settings alone.
    std::function<void(CZelResourceList&, CZelGlobals&)> check;
};

// The values are exact binary fractions, so the parsed floats can be compared with plain equality.
const float kR = 0.5f, kG = 0.25f, kB = 1.0f, kA = 0.75f;

// Each case is a whole file of its own. Checks find elements by name and kind, and entries by
// their index in the order of the records. Many records carry a surplus field such as "extra" to
// show which keywords take a minimum of fields instead of an exact count.
std::vector<EffectCase> EffectCases() {
    return {
        {"GROUP after SLIDER and OBUTTON sets the group of the last knot or button",
         {{"NAME", "KNOT", "K"}, {"NAME", "SLIDER", "S"}, {"GROUP", "5"},
          {"NAME", "BUTTON", "B"}, {"NAME", "OBUTTON", "O"}, {"GROUP", "3"}},
         [](CZelResourceList& l, CZelGlobals&) {
             // Sliders and option buttons do not become the current group element. GROUP 5
             // therefore reaches back past the slider to K, and GROUP 3 past the option button to
             // B, while S and O keep -1.
             EXPECT_EQ(As<CZelResourceKnot>(l, "K", EResKnot)->id, 5);
             EXPECT_EQ(As<CZelResourceSlider>(l, "S", EResSlider)->id, -1);
             EXPECT_EQ(As<CZelResourceButton>(l, "B", EResButton)->id, 3);
             EXPECT_EQ(As<CZelResourceOButton>(l, "O", EResOptionButton)->id, -1);
         }},
        {"an option button is the current button, a slider is not",
         {{"NAME", "BUTTON", "B"}, {"NAME", "SLIDER", "S"}, {"BTPROP", "NOACTIVE"},
          {"NAME", "OBUTTON", "O"}, {"BTPROP", "TEXTROLL"}, {"OPOS", "5", "6.5", "2", "3", "extra"}},
         [](CZelResourceList& l, CZelGlobals&) {
             // The BTPROP record follows the slider but lands on B, since a slider is no current
             // button. After the option button is declared, the next BTPROP goes to O. The word
             // adds its bit to the starting flags, 0x13 for a button and 0x11 for an option
             // button.
             EXPECT_EQ(As<CZelResourceButton>(l, "B", EResButton)->flags, 0x13u | GROUP_NOACTIVE);
             EXPECT_EQ(As<CZelResourceSlider>(l, "S", EResSlider)->flags, 0x13u);
             auto* o = As<CZelResourceOButton>(l, "O", EResOptionButton);
             EXPECT_EQ(o->flags, 0x11u | GROUP_TEXTROLL);
             EXPECT_EQ(o->dropChild.params.x, 5);
             // The offsets of OPOS are read as floats, so 6.5 survives. Those of CHILD are read as
             // whole numbers, where 1.9 becomes 1.
             EXPECT_EQ(o->dropChild.params.y, 6.5f);
             EXPECT_EQ(o->dropChild.params.scaleX, 2);
             EXPECT_EQ(o->dropChild.params.scaleY, 3);
         }},
        {"BTPROP words in order",
         {{"NAME", "BUTTON", "B"}, {"BTPROP", "TEXTROLL", "NOTEXTROLL", "NOACTIVE"}},
         [](CZelResourceList& l, CZelGlobals&) {
             // The words of one record add up on the same flags: 0x13 gains 0x8 and 0x40, giving
             // 0x5B, and loses 0x1, which leaves 0x5A.
             EXPECT_EQ(As<CZelResourceButton>(l, "B", EResButton)->flags, (0x13u | 0x8u | 0x40u) & ~0x1u);
         }},
        {"STRCOLOR after a text field colours only the text field",
         {{"COLOR", "C", "0.5", "0.25", "1", "0.75"}, {"NAME", "STRING", "S"}, {"NAME", "TEXTFIELD", "T"},
          {"COLORREF", "STRCOLOR", "C"}},
         [](CZelResourceList& l, CZelGlobals&) {
             // A text field stores the address of the colour's first component inside the colour
             // table, not a copy of the four values. The table must therefore keep its entries in
             // place while elements use them.
             float* c = &l.colors.front().r;
             EXPECT_EQ(As<CZelResourceTextfield>(l, "T", EResTextfield)->textColor, c);
             auto* s = As<CZelResourceString>(l, "S", EResString);
             // T is declared after S and is the target of STRCOLOR, so the earlier string must
             // keep its defaults. The next case turns the order round.
             EXPECT_EQ(s->color, nullptr);
             EXPECT_EQ(s->normalColor, CZelResourceString::sWhite);
         }},
        {"STRCOLOR after a string colours only the string",
         {{"COLOR", "C", "0.5", "0.25", "1", "0.75"}, {"NAME", "TEXTFIELD", "T"}, {"NAME", "STRING", "S"},
          {"COLORREF", "STRCOLOR", "C"}, {"COLORREF", "STRCOLOR", "C"}},
         [](CZelResourceList& l, CZelGlobals&) {
             float* c = &l.colors.front().r;
             EXPECT_EQ(As<CZelResourceTextfield>(l, "T", EResTextfield)->textColor,
                       CZelResourceTextfield::sBlackColor);
             auto* s = As<CZelResourceString>(l, "S", EResString);
             // On a string the record sets both the colour in use and the normal colour, to the
             // same address. The second, identical record must change nothing.
             EXPECT_EQ(s->color, c);
             EXPECT_EQ(s->normalColor, c);
             // Reading on from r to c[3] works because the four components lie next to each other
             // in the entry, in the order red, green, blue, alpha.
             EXPECT_EQ(c[0], kR);
             EXPECT_EQ(c[1], kG);
             EXPECT_EQ(c[2], kB);
             EXPECT_EQ(c[3], kA);
         }},
        {"STRCOLOR with neither a string nor a text field does nothing",
         {{"COLOR", "C", "1", "1", "1", "1"}, {"COLORREF", "STRCOLOR", "C"}},
         [](CZelResourceList& l, CZelGlobals&) { EXPECT_EQ(l.colors.size(), 1u); }},
        {"COLORREF takes the first colour of a name; box colour sets per state",
         {{"COLOR", "A", "1", "0", "0", "1"}, {"COLOR", "A", "0", "1", "0", "1"}, {"NAME", "BOX", "X"},
          {"COLORREF", "BOXCOLOR", "A", "2"}, {"COLORREF", "FRAMECOLOR", "A", "1"}},
         [](CZelResourceList& l, CZelGlobals&) {
             auto* x = As<CZelResourceBox>(l, "X", EResBox);
             // Both COLOR records named A are kept in the table, and the lookup stops at the
             // first, so the red one is used.
             float* first = &l.colors.front().r;
             // The last field of BOXCOLOR and FRAMECOLOR chooses one of the states 0 to 2. States
             // that no record names stay null, separately for fill and frame.
             EXPECT_EQ(x->fillColor[0], nullptr);
             EXPECT_EQ(x->fillColor[2], first);
             EXPECT_EQ(x->frameColor[1], first);
             EXPECT_EQ(x->frameColor[2], nullptr);
             // Fill and frame share this one index. The FRAMECOLOR record with state 1 comes last
             // and replaces the 2 that BOXCOLOR left.
             EXPECT_EQ(x->lastIndex, 1);
         }},
        {"COLOR copies the four special names into the settings record and lists them",
         {{"COLOR", "ROLLOVER", "0.1", "0.2", "0.3", "0.4"}, {"COLOR", "TT_FRAME", "1", "0", "0", "1"},
          {"COLOR", "TT_BOX", "0", "1", "0", "1"}, {"COLOR", "TT_FONT", "0", "0", "1", "0.5"},
          {"COLOR", "SHORT", "1", "1", "1"}, {"COLOR", "LONG", "1", "1", "1", "1", "1"}},
         [](CZelResourceList& l, CZelGlobals& g) {
             // The settings hold their own copy of the four components, unlike the elements, which
             // point into the table. The literals match exactly because the field is also read as
             // a float.
             EXPECT_EQ(std::vector<float>(g.rolloverColor, g.rolloverColor + 4),
                       (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
             EXPECT_EQ(std::vector<float>(g.ttFrameColor, g.ttFrameColor + 4), (std::vector<float>{1, 0, 0, 1}));
             EXPECT_EQ(std::vector<float>(g.ttBoxColor, g.ttBoxColor + 4), (std::vector<float>{0, 1, 0, 1}));
             EXPECT_EQ(std::vector<float>(g.ttFontColor, g.ttFontColor + 4), (std::vector<float>{0, 0, 1, 0.5f}));
             std::vector<std::string> names;
             for (const CZelColor& c : l.colors) names.push_back(c.name);
             // SHORT has five fields and LONG has seven. A COLOR record that does not have exactly
             // six is dropped without an error, so neither name reaches the table; a later
             // COLORREF to such a name ends the read.
             EXPECT_EQ(names, (std::vector<std::string>{"ROLLOVER", "TT_FRAME", "TT_BOX", "TT_FONT"}));
         }},
        {"CHILD with and without offset; number fields read as far as they go",
         {{"NAME", "ROOT", "R"}, {"CHILD", "A"}, {"CHILD", "A", "12abc", "1.9", "RIGHT_BOTTOM"},
          {"CHILD", "A", "-3", " 7", "LEFT_TOP"}, {"CHILD", "A", "x", "0x10", "VOID"}, {"CHILD", "A", "0", "0", "RIGHT_OBJECT"},
          {"NAME", "KNOT", "A"}},
         [](CZelResourceList& l, CZelGlobals&) {
             CZelResource* r = l.root;
             // Expected values per CHILD record, in file order. "12abc" stops at the letter and
             // gives 12, "1.9" gives 1, " 7" skips the blank, and "x" and "0x10" both give 0.
             // RIGHT_BOTTOM is 4 for right plus 16 for bottom, 20.
             struct Want {
                 float x, y;
                 uint32_t align;
             } want[] = {{0, 0, 0}, {12, 1, 20}, {-3, 7, 0}, {0, 0, 0}, {0, 0, 32}};
             // Each CHILD record makes an entry of its own, even when the name repeats. The check
             // must stop the test on a wrong count, because the loop indexes the entries.
             ASSERT_EQ(r->children.size(), std::size(want));
             for (size_t i = 0; i < std::size(want); i++) {
                 CZelResChild* e = Entry(r, i);
                 EXPECT_EQ(e->name, "A") << i;
                 EXPECT_EQ(e->params.x, want[i].x) << i;
                 EXPECT_EQ(e->params.y, want[i].y) << i;
                 EXPECT_EQ(e->align, want[i].align) << i;
                 EXPECT_EQ(e->params.scaleX, 1) << i;
                 EXPECT_EQ(e->stretch, 0u) << i;
                 // A is a knot, so the entry keeps its starting flag. An entry that places a
                 // button, slider or text field would also get the hit-test flag during
                 // resolution.
                 EXPECT_EQ(e->flags, CHILD_ACTIVE) << i;
             }
         }},
        {"SCALE, STATUS and STRETCH act on the entry made last",
         {{"NAME", "ROOT", "R"}, {"CHILD", "A"}, {"SCALE", "2", "0.5", "extra"},
          {"STATUS", "DEBUG", "DISABLED", "BACKDRAW", "FRONTDRAW", "REKURSIV", "INHERITSCALE", "REFERENCE"},
          {"CHILD", "A"}, {"STATUS", "INACTIVE"}, {"STRETCH", "STRETCH_Y"}, {"STATUS"},
          {"NAME", "KNOT", "A"}},
         [](CZelResourceList& l, CZelGlobals&) {
             CZelResChild* a = Entry(l.root, 0);
             EXPECT_EQ(a->params.scaleX, 2);
             EXPECT_EQ(a->params.scaleY, 0.5f);
             // The STATUS words add to the flag that the entry starts with, so CHILD_ACTIVE is
             // still set although no word names it.
             EXPECT_EQ(a->flags, CHILD_ACTIVE | CHILD_DEBUG | CHILD_DISABLED | CHILD_BACKDRAW | CHILD_FRONTDRAW |
                                     CHILD_REKURSIV | CHILD_INHERITSCALE | CHILD_REFERENCE);
             EXPECT_EQ(a->stretch, 0u);
             CZelResChild* b = Entry(l.root, 1);
             // INACTIVE clears the starting flag and leaves 0. The empty STATUS record that
             // follows has no word to apply and is no error. The first entry stays untouched,
             // since the second CHILD record became the current one.
             EXPECT_EQ(b->flags, 0u);
             EXPECT_EQ(b->stretch, STRETCH_Y);
         }},
        {"FRAMEREF: offset, alignment and its own stretch table",
         {{"NAME", "ROOT", "R"}, {"FRAMEREF", "A", "4", "5", "CENTER_CENTER", "STRETCH_XY"}, {"SCALE", "3", "4"},
          {"FRAMEREF", "A", "0", "0", "LEFT_TOP", "FOO"}, {"FRAMEREF", "A", "0", "0", "LEFT_BOTTOM2", "STRETCH_NONE"},
          {"NAME", "KNOT", "A"}},
         [](CZelResourceList& l, CZelGlobals&) {
             CZelResChild* a = Entry(l.root, 0);
             EXPECT_EQ(a->params.x, 4);
             EXPECT_EQ(a->params.y, 5);
             EXPECT_EQ(a->align, 9u);
             // STRETCH_XY is the sum of STRETCH_X, 1, and STRETCH_Y, 2. The SCALE record reaches
             // this entry because FRAMEREF makes its entry current, as CHILD does.
             EXPECT_EQ(a->stretch, 3u);
             EXPECT_EQ(a->params.scaleX, 3);
             // FRAMEREF takes an unknown stretch word such as FOO as no stretching, whereas the
             // same word in a STRETCH record ends the read as an unknown type.
             EXPECT_EQ(Entry(l.root, 1)->stretch, 0u);
             EXPECT_EQ(Entry(l.root, 2)->stretch, 0u);
             EXPECT_EQ(Entry(l.root, 2)->align, 128u);
         }},
        {"IRECT writes the rectangle of a state",
         {{"NAME", "IMAGE", "I"}, {"IRECT", "0", "1", "2", "3", "4"}, {"IRECT", "2", "5", "6", "7", "8", "extra"}},
         [](CZelResourceList& l, CZelGlobals&) {
             auto* i = As<CZelResourceImage>(l, "I", EResImage);
             EXPECT_EQ(std::vector<int>(i->rect[0], i->rect[0] + 4), (std::vector<int>{1, 2, 3, 4}));
             // The first number of IRECT chooses the state and the next four are the corners.
             // State 1 has no record and stays all zero; an index outside 0 to 2 ends the read.
             EXPECT_EQ(std::vector<int>(i->rect[1], i->rect[1] + 4), (std::vector<int>{0, 0, 0, 0}));
             EXPECT_EQ(std::vector<int>(i->rect[2], i->rect[2] + 4), (std::vector<int>{5, 6, 7, 8}));
         }},
        {"FRECT moves by the window size for right and bottom alignment only",
         {{"NAME", "FRAME", "F"}, {"FRECT", "-200", "-100", "0", "0", "RIGHT_BOTTOM"},
          {"NAME", "BOX", "B"}, {"FRECT", "-200", "-100", "0", "0", "LEFT_BOTTOM2"},
          {"NAME", "CLIPFRAME", "C"}, {"FRECT", "1", "2", "3", "4", "CENTER_BOTTOM"},
          {"NAME", "FRAME", "G"}, {"NAME", "STRING", "S"}, {"FRECT", "1", "2", "3", "4", "RIGHT_TOP"},
          {"NAME", "FRAME", "H"}, {"FRECT", "2147483647", "0", "0", "0", "RIGHT_TOP"}},
         [](CZelResourceList& l, CZelGlobals&) {
             // Boxes and frames keep their rectangle in different classes, so the type has to
             // decide the cast. Any other kind of element must not be passed here.
             auto rect = [&](const char* n) {
                 CZelResource* r = Element(l, n);
                 int* v = r->type == EResBox ? static_cast<CZelResourceBox*>(r)->rect
                                             : static_cast<CZelResourceFrame*>(r)->rect;
                 return std::vector<int>(v, v + 4);
             };
             // Right alignment adds the window width to both x values and bottom alignment the
             // height to both y values: -200 + 1024 = 824 and -100 + 768 = 668, while the zeros
             // become 1024 and 768.
             EXPECT_EQ(rect("F"), (std::vector<int>{824, 668, 1024, 768}));
             // LEFT_BOTTOM2 has the value 128, not the bottom value 16, and moves nothing in spite
             // of its name.
             EXPECT_EQ(rect("B"), (std::vector<int>{-200, -100, 0, 0}));
             // Centre alignment leaves x as written. Just the y values move: 2 + 768 = 770 and 4 +
             // 768 = 772.
             EXPECT_EQ(rect("C"), (std::vector<int>{1, 770, 3, 772}));
             // A string has no rectangle and does not replace the current one, so the FRECT after
             // S still goes to frame G: 1 + 1024 = 1025.
             EXPECT_EQ(rect("G"), (std::vector<int>{1025, 2, 1027, 4}));
             // Adding 1024 to the largest int must stop at INT_MAX and not wrap to a negative
             // edge. The other x value shifts as usual, from 0 to 1024.
             EXPECT_EQ(rect("H"), (std::vector<int>{INT_MAX, 0, 1024, 0}));
         }},
        {"TEXT fills the slot of its language; two fields set an empty text",
         {{"NAME", "STRING", "S"}, {"TEXT", "DE", "Hallo Welt"}, {"TEXT", "EN", " Hello "}, {"TEXT", "ES", "Hola"},
          {"TEXT", "FR", "Salut", "extra"}, {"TEXT", "EN", "later"}, {"TEXT", "DE"}},
         [](CZelResourceList& l, CZelGlobals&) {
             auto* s = As<CZelResourceString>(l, "S", EResString);
             // The slots are DE, EN, ES and FR, in this order, out of eight. A later record for
             // the same language overwrites the earlier one, so EN ends as "later", and the
             // closing TEXT record without a text field empties DE.
             EXPECT_EQ(std::vector<std::string>(s->text, s->text + 8),
                       (std::vector<std::string>{"", "later", "Hola", "Salut", "", "", "", ""}));
         }},
        {"TPARAMS sets a text field's parameters; without a field it is ignored",
         {{"TPARAMS", "1"}, {"TPARAMS", "1", "2", "3", "4", "5", "6"},
          {"NAME", "TEXTFIELD", "T"}, {"TPARAMS", "3.7", "4", "10", "2"}},
         [](CZelResourceList& l, CZelGlobals&) {
             auto* t = As<CZelResourceTextfield>(l, "T", EResTextfield);
             // The value is read as a whole number, so 3.7 becomes 3. The two TPARAMS records
             // ahead of the text field have two and seven fields and pass, because the count is
             // checked just when there is a field to set.
             EXPECT_EQ(t->offsetX, 3);
             EXPECT_EQ(t->offsetY, 4);
             EXPECT_EQ(t->maxLength, 10);
             EXPECT_EQ(t->blinkPeriod, 2);
         }},
        {"SLIDERLIMIT: limits and orientation; an unknown orientation keeps it",
         {{"SLIDERLIMIT", "VERTICAL"}, {"NAME", "SLIDER", "S"}, {"SLIDERLIMIT", "VERTICAL", "10.5", "90"},
          {"NAME", "SLIDER", "T"}, {"SLIDERLIMIT", "VERTICAL", "1", "2"}, {"SLIDERLIMIT", "DIAGONAL", "0", "100", "x"}},
         [](CZelResourceList& l, CZelGlobals&) {
             auto* s = As<CZelResourceSlider>(l, "S", EResSlider);
             // The SLIDERLIMIT record ahead of the first slider is ignored even though it is too
             // short. Once a slider exists, a short record is an error.
             EXPECT_EQ(s->vertical, 1);
             EXPECT_EQ(s->limitMin, 10);
             EXPECT_EQ(s->limitMax, 90);
             auto* t = As<CZelResourceSlider>(l, "T", EResSlider);
             // DIAGONAL leaves the orientation from the earlier record, vertical, but its limits 0
             // and 100 are still taken.
             EXPECT_EQ(t->vertical, 1);
             EXPECT_EQ(t->limitMin, 0);
             EXPECT_EQ(t->limitMax, 100);
         }},
        {"GROUPPARENT binds an element declared above and ends the automatic lookup",
         {{"NAME", "DIALOG", "D"}, {"NAME", "BUTTON", "B"}, {"GROUPPARENT", "D"}, {"NAME", "KNOT", "K"},
          {"GROUPPARENT", "B", "extra"}},
         [](CZelResourceList& l, CZelGlobals&) {
             auto* b = As<CZelResourceButton>(l, "B", EResButton);
             // GROUPPARENT looks its name up at once, among the elements already declared, unlike
             // CHILD and REF, which wait for the end of the file. The parent must therefore stand
             // above the record.
             EXPECT_EQ(b->groupParent, Element(l, "D"));
             EXPECT_EQ(b->flags, 0x13u & ~GROUP_AUTOPARENT);
             auto* k = As<CZelResourceKnot>(l, "K", EResKnot);
             EXPECT_EQ(k->groupParent, b);
             // A knot starts with the automatic-lookup flag and nothing else, so taking that flag
             // away leaves 0. A button keeps its remaining bits.
             EXPECT_EQ(k->flags, 0u);
         }},
        {"TOOLTIPPTIME sets the delay", {{"TOOLTIPPTIME", "7"}},
         [](CZelResourceList&, CZelGlobals& g) { EXPECT_EQ(g.tooltipDelay, 7); }},
        {"ignored keywords, whatever their fields",
         {{"VOID"}, {"TYPE", "x", "y"}, {"POS", "1"}, {"PARENT"}, {"PBUTTON", "a", "b", "c"}, {"JOIN", ""}},
         [](CZelResourceList& l, CZelGlobals&) {
             // These keywords are accepted with any number of fields, even none, and leave no
             // trace. Other unknown words would end the read.
             EXPECT_TRUE(l.resources.empty());
             EXPECT_TRUE(l.colors.empty());
         }},
        {"REF binds after the last record and hands the element over",
         {{"NAME", "STRING", "S"}, {"REF", "F", "extra"}, {"NAME", "FONT", "F"}},
         [](CZelResourceList& l, CZelGlobals&) {
             auto* s = As<CZelResourceString>(l, "S", EResString);
             ASSERT_EQ(s->refs.size(), 1u);
             // The font stands below the string that refers to it, so the reference can be bound
             // only after the last record. The bound element is then also stored as the string's
             // font.
             EXPECT_EQ(s->refs.front().name, "F");
             EXPECT_EQ(s->refs.front().resource, Element(l, "F"));
             EXPECT_EQ(s->font, Element(l, "F"));
         }},
        {"FILES on any element but a tableau or a font does nothing",
         {{"NAME", "KNOT", "K"}, {"FILES", "a.tga"}, {"FILES"}, {"NAME", "TABL", "T"}, {"FILES", "a", "b", "c"}},
         [](CZelResourceList& l, CZelGlobals&) {
             // Both FILES records under the knot are passed over, even the one without any file
             // name. With three names, the tableau's id remains 0.
             EXPECT_EQ(As<CZelResourceTableau>(l, "T", EResTableau)->id, 0u);
         }},
    };
}

TEST_F(Reader, KeywordsActOnTheirCurrentElements) {
    for (const EffectCase& c : EffectCases()) {
        SCOPED_TRACE(c.name);
        // A fresh list and preset settings for each case: colours would otherwise pile up, and
        // cases such as ROLLOVER or TOOLTIPPTIME would leak their values into the next.
        list = std::make_unique<CZelResourceList>();
        ifacetest::PresetGlobals(&globals);
        c.check(Read(c.records), globals);
    }
}

TEST_F(Reader, FrectWithoutRectangleIsSkippedWithItsLine) {
    ::testing::internal::CaptureStdout();
    // With no frame or box declared, the whole record is dropped before its alignment word is
    // looked up. Otherwise NOT_A_WORD would end the read as an unknown type. The number of fields
    // is checked earlier and still counts.
    CZelResourceList& l = Read({{"NAME", "STRING", "S"}, {"FRECT", "1", "2", "3", "4", "NOT_A_WORD"}});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "***** ERTAG_FRECT RectPtr=NULL\n");
    EXPECT_EQ(l.resources.size(), 1u);
}

TEST_F(Reader, LinesAreGeneratedBoundAndNumberedOn) {
    ::testing::internal::CaptureStdout();
    // The second LINE has a colour of three digits. That prints a message but does not end the
    // read, and the line is made in white.
    CZelResourceList& l = Read({{"NAME", "ROOT", "R"}, {"LINE", "FF8000FF", "10", "20", "30.9", "40"},
                                {"SCALE", "2", "2"}, {"LINE", "FFF", "0", "0", "1", "1"}});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "***** Colorlen must be 8 digits: FFF\n");
    ASSERT_EQ(l.root->children.size(), 2u);
    CZelResChild* e = Entry(l.root, 0);
    ASSERT_NE(e->resource, nullptr);
    // Stops the test before the cast below, which would be invalid for any other kind of element.
    ASSERT_EQ(e->resource->type, EResLine);
    auto* line = static_cast<CZelResourceLine*>(e->resource);
    EXPECT_EQ(e->name, line->name);
    ASSERT_EQ(line->name.rfind("_LN_", 0), 0u);
    // Skips the four characters of "_LN_" and takes the number that follows. The test compares
    // with this first number instead of a fixed one, so it does not depend on where the counter
    // stands.
    const int first = std::stoi(line->name.substr(4));
    EXPECT_EQ(Entry(l.root, 1)->resource->name, "_LN_" + std::to_string(first + 1));
    // The colour is read as pairs of hex digits for red, green, blue and alpha: FF is 255/255 = 1,
    // 80 is 128/255, 00 is 0.
    EXPECT_EQ(std::vector<float>(line->color, line->color + 4), (std::vector<float>{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(line->startX, 10);
    EXPECT_EQ(line->startY, 20);
    EXPECT_EQ(line->endX, 30);
    EXPECT_EQ(line->endY, 40);
    EXPECT_EQ(e->params.scaleX, 2);  // the line's entry became the current one
    auto* white = static_cast<CZelResourceLine*>(Entry(l.root, 1)->resource);
    EXPECT_EQ(std::vector<float>(white->color, white->color + 4), (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(l.resources.size(), 1u);  // lines are not listed
}

TEST_F(Reader, TooltipsAreListedBoundAndStartHidden) {
    // X, B and Tip are all used before they are declared, so the tooltips can get their label only
    // during resolution. Each TOOLTIPP belongs to the element declared last, here K and then B.
    CZelResourceList& l = Read({{"NAME", "ROOT", "R"}, {"CHILD", "K"}, {"CHILD", "B"}, {"NAME", "KNOT", "K"},
                                {"CHILD", "X"}, {"TOOLTIPP", "Tip"}, {"SCALE", "3", "3"}, {"NAME", "BUTTON", "B"},
                                {"TOOLTIPP", "Tip"}, {"NAME", "STRING", "Tip"}, {"NAME", "KNOT", "X"}});
    std::vector<std::string> names;
    for (CZelResource* r : l.resources) names.push_back(r->name);
    // A tooltip is listed directly behind its owner. Both carry the name _TT_ without counting as
    // a double name, because the reader makes them itself.
    EXPECT_EQ(names, (std::vector<std::string>{"R", "K", "_TT_", "B", "_TT_", "Tip", "X"}));
    CZelResource* k = Element(l, "K");
    // K holds the entry for X and, behind it, the one for its tooltip.
    ASSERT_EQ(k->children.size(), 2u);
    EXPECT_EQ(Entry(k, 0)->params.scaleX, 3);  // TOOLTIPP left the current entry alone
    for (CZelResource* owner : {k, Element(l, "B")}) {
        SCOPED_TRACE(owner->name);
        // TOOLTIPP is the last record that adds an entry to either owner, so the tooltip's entry
        // is the last one.
        CZelResChild* tt = &owner->children.back();
        EXPECT_EQ(tt->name, "_TT_");
        ASSERT_NE(tt->resource, nullptr);
        ASSERT_EQ(tt->resource->type, EResTooltipp);
        EXPECT_EQ(tt->flags, CHILD_BACKDRAW);  // hidden until the pointer has rested
        auto* tip = static_cast<CZelResourceTooltipp*>(tt->resource);
        EXPECT_EQ(tip->label, Element(l, "Tip"));
        ASSERT_EQ(tip->refs.size(), 1u);
        EXPECT_EQ(tip->refs.front().name, "Tip");
    }
    // Serving as a tooltip label changes the string itself: its colour now points at the tooltip
    // font colour in the settings record. The comparison is of addresses, not of values.
    EXPECT_EQ(As<CZelResourceString>(l, "Tip", EResString)->color, globals.ttFontColor);
}

// --------------------------------------------------------------- resolution

TEST_F(Reader, ResolutionBindsByNameAndFlagsEntriesByKind) {
    // The root's CHILD records stand in the same order as the table of expected flags below, which
    // is compared by index. A new kind must be added at the same place in both.
    CZelResourceList& l = Read({
        {"NAME", "ROOT", "R"},
        {"CHILD", "Bt"}, {"CHILD", "Ob"}, {"CHILD", "Sl"}, {"CHILD", "Tf"},
        {"CHILD", "Dl"}, {"CHILD", "Bx"}, {"CHILD", "St"}, {"CHILD", "Kn"},
        {"NAME", "BUTTON", "Bt"}, {"CHILD", "X"}, {"CONTENT", "St"},
        {"NAME", "OBUTTON", "Ob"}, {"CHILD", "X"},
        {"NAME", "SLIDER", "Sl"}, {"CHILD", "X"},
        {"NAME", "TEXTFIELD", "Tf"}, {"CHILD", "X"}, {"STATUS", "INACTIVE"}, {"CHILD", "X"},
        {"NAME", "DIALOG", "Dl"}, {"CHILD", "X"},
        {"NAME", "BOX", "Bx"},
        {"NAME", "STRING", "St"},
        {"NAME", "KNOT", "Kn"}, {"CHILD", "X"},
        {"NAME", "KNOT", "X"},
    });
    // Resolution adds a flag that depends on the kind of the placed element: buttons, option
    // buttons, sliders and text fields take hits, dialogs and boxes are marked for recursion,
    // strings and knots get nothing extra.
    struct Want {
        const char* name;
        uint32_t flags;
    } want[] = {
        {"Bt", CHILD_ACTIVE | CHILD_HITTEST}, {"Ob", CHILD_ACTIVE | CHILD_HITTEST},
        {"Sl", CHILD_ACTIVE | CHILD_HITTEST}, {"Tf", CHILD_ACTIVE | CHILD_HITTEST},
        {"Dl", CHILD_ACTIVE | CHILD_REKURSIV}, {"Bx", CHILD_ACTIVE | CHILD_REKURSIV},
        {"St", CHILD_ACTIVE}, {"Kn", CHILD_ACTIVE},
    };
    for (size_t i = 0; i < std::size(want); i++) {
        CZelResChild* e = Entry(l.root, i);
        // The entry must be bound to the very element that the list finds under the name, not to a
        // second one.
        EXPECT_EQ(e->resource, Element(l, want[i].name)) << want[i].name;
        EXPECT_EQ(e->flags, want[i].flags) << want[i].name;
    }
    // Entries of the button kinds start hidden; those of others keep their flags.
    for (const char* n : {"Bt", "Ob", "Sl"})
        for (const CZelResChild& e : Element(l, n)->children) EXPECT_EQ(e.flags & CHILD_ACTIVE, 0u) << n;
    // The first entry was switched off by STATUS, the second was not, and both come through
    // resolution unchanged. That separates a text field from the button kinds, which switch their
    // entries off.
    EXPECT_EQ(Entry(Element(l, "Tf"), 0)->flags, 0u);
    EXPECT_EQ(Entry(Element(l, "Tf"), 1)->flags, CHILD_ACTIVE);
    EXPECT_EQ(Entry(Element(l, "Dl"), 0)->flags, CHILD_ACTIVE);
    EXPECT_EQ(Entry(Element(l, "Kn"), 0)->flags, CHILD_ACTIVE);
    // X is placed by six elements; the last binding in file order is its parent.
    EXPECT_EQ(Element(l, "X")->parent, Element(l, "Kn"));
    // Being placed by the root sets the parent. The root is placed by nothing and has none.
    EXPECT_EQ(Element(l, "Bt")->parent, l.root);
    EXPECT_EQ(l.root->parent, nullptr);
}

TEST_F(Reader, ButtonTextIsItsLastStringEntry) {
    CZelResourceList& l = Read({
        {"NAME", "BUTTON", "A"}, {"CONTENT", "S1"}, {"CHILD", "S2"}, {"CHILD", "K"},
        {"NAME", "BUTTON", "B"}, {"CONTENT", "S1"},
        {"NAME", "BUTTON", "C"}, {"NAME", "KNOT", "K"}, {"CONTENT", "S2", "4", "5", "RIGHT_TOP"},
        {"NAME", "STRING", "S1"}, {"NAME", "STRING", "S2"},
    });
    CZelResource* a = Element(l, "A");
    // A has three entries: S1, S2 and the knot K. K is no string, so the last string entry is the
    // one at index 1, and it replaces S1 although S1 came from CONTENT.
    EXPECT_EQ(As<CZelResourceButton>(l, "A", EResButton)->textChild, Entry(a, 1));
    EXPECT_EQ(As<CZelResourceButton>(l, "B", EResButton)->textChild, Entry(Element(l, "B"), 0));
    // CONTENT names the current button's text also when the entry goes to
    // another element, and resolution of a knot's entries leaves it.
    CZelResChild* k = Entry(Element(l, "K"), 0);
    EXPECT_EQ(As<CZelResourceButton>(l, "C", EResButton)->textChild, k);
    EXPECT_EQ(k->params.x, 4);
    EXPECT_EQ(k->align, 4u);
    EXPECT_EQ(Element(l, "C")->children.size(), 0u);
}

TEST_F(Reader, SharedChildrenAreNoCycle) {
    // C is placed by the root, by B and twice by A. Several ways to one element are allowed, so
    // the search for cycles must tell an element seen before from one that is still open on the
    // current path.
    CZelResourceList& l = Read({{"NAME", "ROOT", "R"}, {"CHILD", "A"}, {"CHILD", "B"}, {"CHILD", "C"},
                                {"NAME", "KNOT", "A"}, {"CHILD", "C"}, {"CHILD", "C"},
                                {"NAME", "KNOT", "B"}, {"CHILD", "C"}, {"NAME", "KNOT", "C"}});
    EXPECT_EQ(Entry(Element(l, "B"), 0)->resource, Element(l, "C"));
}

TEST_F(Reader, NamesBindToTheFirstElementOfTheirName) {
    // Tooltips all carry one name: a child named like them takes the first.
    CZelResourceList& l = Read({{"NAME", "ROOT", "R"}, {"CHILD", "_TT_"}, {"TOOLTIPP", "S"}, {"NAME", "KNOT", "K"},
                                {"TOOLTIPP", "S"}, {"NAME", "STRING", "S"}});
    // Entry 0 searches by name and gets the first tooltip in the list, which is the root's own.
    // Entry 1 belongs to that tooltip directly, so the two are the same element.
    EXPECT_EQ(Entry(l.root, 0)->resource, Entry(l.root, 1)->resource);
    // K's tooltip carries the same name but is bound to its own element and not looked up by name;
    // otherwise both owners would show the root's tooltip.
    EXPECT_NE(Entry(l.root, 0)->resource, Entry(Element(l, "K"), 0)->resource);
}

TEST_F(Reader, AFlatFileOfManyNamesReadsAndFindsTheLast) {
    // Each name is checked and looked up by hash: read whole in a fraction
    // of a second where a search of every earlier name took the better
    // part of a minute.
    const int n = 99999;
    Records r = {{"NAME", "ROOT", "R"}};
    for (int i = 0; i < n; ++i) r.push_back({"CHILD", "F" + std::to_string(i)});
    for (int i = 0; i < n; ++i) r.push_back({"NAME", "FRAME", "F" + std::to_string(i)});
    const std::string file = ifacetest::WriteFile(dir, "r.r3d", ifacetest::Lines(r));
    // The child reports which check failed by its status: 2 for the read or the size of the list,
    // 3 for the search, 4 for the count of visits. Status 1 is left for a read that ended with an
    // error.
    ifacetest::Ending e = astrotest::RunInChild(file + ".stdout", [&] {
        std::string p = file;
        // One more than n, because the root is listed as well.
        if (!list->Read(p) || list->resources.size() != static_cast<size_t>(n) + 1) return 2;
        std::string last = "F" + std::to_string(n - 1);
        CZelResChild* found = list->SearchChild(last);
        // The last declared frame is the furthest from the start of the list, and the entry found
        // must be bound to exactly that element.
        if (found == nullptr || found->resource != list->resources.back()) return 3;
        return list->CountPassVisits() == static_cast<unsigned long long>(n) ? 0 : 4;
    });
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, "");
}

TEST_F(Reader, IncludedRecordsActAsIfWrittenInPlace) {
    // The include holds both the entry and the knot it places. The name in the $INCLUDE record has
    // no folder, and the file lies beside the one that includes it.
    ifacetest::WriteFile(dir, "inc.r3d", ifacetest::Lines({{"CHILD", "K"}, {"NAME", "KNOT", "K"}}));
    CZelResourceList& l = Read({{"NAME", "ROOT", "R"}, {"$INCLUDE", "inc.r3d"}, {"SCALE", "2", "2"}});
    EXPECT_EQ(Entry(l.root, 0)->resource, Element(l, "K"));
    EXPECT_EQ(Entry(l.root, 0)->params.scaleX, 2);  // a NAME leaves the current entry alone
}

// ------------------------------------------------------------ path and reads

TEST_F(Reader, PathSplitsAtTheLastSlashOnly) {
    // The backslash is an ordinary character of the file name, and the directory keeps its
    // trailing slash. A path that ends in a slash gives an empty file name.
    struct Case {
        const char* path;
        const char* directory;
        const char* file;
    } cases[] = {
        {"Resource/resource0.r3d", "Resource/", "resource0.r3d"},
        {"a/b/c\\d.r3d", "a/b/", "c\\d.r3d"},
        {"/abs.r3d", "/", "abs.r3d"},
        {"dir/", "dir/", ""},
    };
    for (const Case& c : cases) {
        CZelResourceList l;
        std::string p = c.path;
        l.ExtractBasePath(p);
        EXPECT_EQ(l.directory, c.directory) << c.path;
        EXPECT_EQ(l.fileName, c.file) << c.path;
    }
    // Without a slash the directory stays as it was: empty at first, the
    // earlier one on a reload.
    CZelResourceList l;
    std::string bare = "bare.r3d";
    l.ExtractBasePath(bare);
    EXPECT_EQ(l.directory, "");
    std::string p = "x/y.r3d";
    l.ExtractBasePath(p);
    l.ExtractBasePath(bare);
    // The bare name replaced the file name but left "x/" from the call before, so a relative name
    // stays in the folder of the earlier file.
    EXPECT_EQ(l.directory, "x/");
    EXPECT_EQ(l.fileName, "bare.r3d");
}

TEST_F(Reader, MissingOrEmptyFileLeavesAListWithoutRoot) {
    // The second text contains a NAME record inside a block comment. It must not create a root.
    for (const char* text : {"", "# only a comment\n\n/*\nNAME\tROOT\tR\n*/\n"}) {
        SCOPED_TRACE(text);
        list = std::make_unique<CZelResourceList>();
        path = ifacetest::WriteFile(dir, "e.r3d", text);
        std::string p = path;
        EXPECT_TRUE(list->Read(p));
        EXPECT_TRUE(list->resources.empty());
        EXPECT_EQ(list->root, nullptr);
    }
    ::testing::internal::CaptureStdout();
    std::string missing = dir + "none.r3d";
    CZelResourceList l;
    // A file that cannot be opened prints one line but is no failed read: the call returns true
    // and leaves an empty list. Callers have to look at root to notice it.
    EXPECT_TRUE(l.Read(missing));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "***** cannot open " + dir + "none.r3d\n");
    EXPECT_EQ(l.root, nullptr);
    // The path is split even though the file does not exist, so a later reload would look for the
    // same file in the same folder.
    EXPECT_EQ(l.directory, dir);
    EXPECT_EQ(l.fileName, "none.r3d");
}

TEST_F(Reader, ReloadKeepsTheEarlierTreeAlive) {
    CZelResourceList& l = Read({{"COLOR", "C", "1", "0", "0", "1"}, {"NAME", "ROOT", "R"}, {"CHILD", "S"},
                                {"LINE", "FFFFFFFF", "0", "0", "1", "1"}, {"LINE", "FFFFFFFF", "0", "0", "1", "1"},
                                {"LINE", "FFFFFFFF", "0", "0", "1", "1"},
                                {"NAME", "STRING", "S"}, {"TEXT", "DE", "old"}, {"COLORREF", "STRCOLOR", "C"}});
    // These pointers are taken before the reload and used after it. They stay valid because a
    // reload lets go of the old list entries without destroying the elements.
    CZelResourceRoot* root = l.root;
    auto* oldString = As<CZelResourceString>(l, "S", EResString);
    CZelResChild* oldEntry = Entry(root, 0);
    const int firstLine = std::stoi(Entry(root, 1)->resource->name.substr(4));
    float* oldColor = &l.colors.front().r;

    // The same file again, now without a root: new elements of the same
    // names, the old root stays the root.
    ifacetest::WriteFile(dir, "r.r3d",
                         ifacetest::Lines({{"COLOR", "C", "0", "1", "0", "1"}, {"NAME", "KNOT", "K"},
                                           {"LINE", "FFFFFFFF", "0", "0", "1", "1"},
                                           {"LINE", "FFFFFFFF", "0", "0", "1", "1"},
                                           {"NAME", "STRING", "S"}, {"TEXT", "DE", "new"},
                                           {"COLORREF", "STRCOLOR", "C"}}));
    // Reload takes no path. It reads again the file name and directory that the first read stored.
    EXPECT_TRUE(l.Reload());
    // The second file has no ROOT record, so the root of the first read stays, although the new
    // list does not contain it.
    EXPECT_EQ(l.root, root);
    EXPECT_EQ(l.fileName, "r.r3d");
    EXPECT_EQ(l.directory, dir);
    std::vector<std::string> names;
    for (CZelResource* r : l.resources) names.push_back(r->name);
    // The list starts over with each read: nothing of the first tree is left in it, not even the
    // root that is still in use.
    EXPECT_EQ(names, (std::vector<std::string>{"K", "S"}));
    auto* newString = As<CZelResourceString>(l, "S", EResString);
    // The same name gives a new object. Pointers to elements kept from before a reload therefore
    // refer to the old tree.
    EXPECT_NE(newString, oldString);
    // The old tree is untouched and still bound.
    EXPECT_EQ(oldEntry->resource, oldString);
    EXPECT_EQ(oldString->text[0], "old");
    EXPECT_EQ(newString->text[0], "new");
    // Colours are appended; the lookup of a name finds the earlier entry.
    ASSERT_EQ(l.colors.size(), 2u);
    // The table grew from one entry to two without moving the first, which strings of the old tree
    // still point at.
    EXPECT_EQ(&l.colors.front().r, oldColor);
    // The new file changes C from red to green, but the lookup finds the earlier C first, so the
    // new string is still red. A changed colour does not show after a reload.
    EXPECT_EQ(newString->color, oldColor);
    // Line names count on.
    CZelResource* k = Element(l, "K");
    // The first read used up three numbers, so the next line gets firstLine + 3 and the one after
    // it firstLine + 4. The two LINE records stand under K and are its first two entries.
    EXPECT_EQ(Entry(k, 0)->resource->name, "_LN_" + std::to_string(firstLine + 3));
    EXPECT_EQ(Entry(k, 1)->resource->name, "_LN_" + std::to_string(firstLine + 4));

    // An empty file on reload: nothing listed, the root and colours stay.
    ifacetest::WriteFile(dir, "r.r3d", "");
    // With no record in the file the list becomes empty, while the root, the colours and the old
    // string are kept as they were.
    EXPECT_TRUE(l.Reload());
    EXPECT_TRUE(l.resources.empty());
    EXPECT_EQ(l.root, root);
    EXPECT_EQ(l.colors.size(), 2u);
    EXPECT_EQ(oldString->text[0], "old");
}

TEST_F(Reader, ReloadSeesOnlyTheNewTreeForNamesAndDoubles) {
    CZelResourceList& l = Read({{"NAME", "ROOT", "R"}, {"CHILD", "A"}, {"NAME", "KNOT", "A"}});
    CZelResource* oldA = Element(l, "A");
    // A name of the earlier read is neither a double nor found by the new one.
    ifacetest::WriteFile(dir, "r.r3d",
                         ifacetest::Lines({{"NAME", "ROOT", "R"}, {"CHILD", "A"}, {"NAME", "KNOT", "A"}}));
    // Names are checked for doubles within one read. If names of the earlier read still counted,
    // the second R would end this one.
    EXPECT_TRUE(l.Reload());
    EXPECT_NE(Element(l, "A"), oldA);
    // This file has a ROOT record, so root is now the new one, and its entry leads to the new A.
    EXPECT_EQ(Entry(l.root, 0)->resource, Element(l, "A"));
}

TEST_F(Reader, ShowDumpsTheElementsOfAReadWithoutError) {
    CZelResourceList& l = Read({{"NAME", "ROOT", "R"}, {"CHILD", "S"}, {"NAME", "STRING", "S"}, {"REF", "F"},
                                {"NAME", "FONT", "F"}});
    ::testing::internal::CaptureStdout();
    // Every element prints its name, its type, and then its entries and references by name. The
    // type is empty for the root and the font, while the string prints a word.
    l.Show();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "CZelResourceList::Show START\n"
              "Name=R\n  Type=\n  Child=S\nShow ok\n"
              "Name=S\n  Type=string\n  Ref=F\nShow ok\n"
              "Name=F\n  Type=\nShow ok\n"
              "CZelResourceList::Show OK\n");
    // With an error stored, the dump prints its first and last line but no element, so a tree that
    // may be incomplete is not walked.
    l.lastError = EErrNotDefined;
    ::testing::internal::CaptureStdout();
    l.Show();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "CZelResourceList::Show START\nCZelResourceList::Show OK\n");
}

// ------------------------------------------------------------------- errors

struct ErrorCase {
    const char* name;
    Records records;
    std::string out;  // what the child prints; "@" stands for the folder
};

// The tail of an error raised at a record: the file name without its folder, then the line counted
// from 1. Each record is one line, so the number is the position of the bad record in the case.
std::string InFile(const std::string& text, int line) {
    return "***** " + text + " in file r.r3d\n in line " + std::to_string(line) + "\n";
}

// A root that places F1 once, and frames F1 to Fn each placing the next
// one twice: 2^n - 1 entry visits a pass.
Records Doubling(int n) {
    Records r = {{"NAME", "ROOT", "R"}, {"CHILD", "F1"}};
    for (int i = 1; i <= n; ++i) {
        const std::string next = "F" + std::to_string(i + 1);
        r.push_back({"NAME", "FRAME", "F" + std::to_string(i)});
        if (i < n) r.insert(r.end(), {{"CHILD", next}, {"CHILD", next}});
    }
    return r;
}

// A root that places F once, F placing G a times and G placing H b times:
// 1 + a * (1 + b) entry visits a pass, one more with the extra entry of H
// on the root.
Records Visits(int a, int b, bool extra) {
    Records r = {{"NAME", "ROOT", "R"}, {"CHILD", "F"}};
    // Must come before frame F is declared, since CHILD adds to the element declared last. H
    // places nothing, so the entry costs exactly one visit.
    if (extra) r.push_back({"CHILD", "H"});
    r.push_back({"NAME", "FRAME", "F"});
    r.insert(r.end(), static_cast<size_t>(a), {"CHILD", "G"});
    r.push_back({"NAME", "FRAME", "G"});
    r.insert(r.end(), static_cast<size_t>(b), {"CHILD", "H"});
    r.push_back({"NAME", "FRAME", "H"});
    return r;
}

// The records of Visits with its root R as an element S that no entry
// places, and a root of its own that places nothing: a walk from S makes
// the 1 + a * (1 + b) entry visits (one more with the extra entry).
Records Apart(int a, int b, bool extra, const std::string& kind = "FRAME") {
    Records r = Visits(a, b, extra);
    // The first record of Visits is its ROOT. Renaming it keeps everything it places, and the new
    // root goes in front.
    r[0] = {"NAME", kind, "S"};
    r.insert(r.begin(), {"NAME", "ROOT", "R"});
    return r;
}

// A root placing button B (a box face, radio group 1) whose group parent GP
// is declared by the records before it; a click on B walks GP's subtree.
Records GroupParentOf(Records g) {
    g.insert(g.end(), {{"NAME", "ROOT", "R"}, {"CHILD", "B"}, {"NAME", "BUTTON", "B"}, {"REF", "X"}, {"GROUP", "1"},
                       {"GROUPPARENT", "GP"}, {"NAME", "BOX", "X"}, {"FRECT", "0", "0", "40", "20", "LEFT_TOP"}});
    return g;
}

// A root placing K1, and knots K1 to Kn each placing the next: entries
// nested n deep, and a size of Kn that asks n others, up to the root's.
Records Knots(int n) {
    Records r = {{"NAME", "ROOT", "R"}, {"CHILD", "K1"}};
    for (int i = 1; i <= n; ++i) {
        r.push_back({"NAME", "KNOT", "K" + std::to_string(i)});
        // The last knot places nothing, so the chain ends there. Knots(3) is R, K1, K2, K3:
        // entries nested three deep.
        if (i < n) r.push_back({"CHILD", "K" + std::to_string(i + 1)});
    }
    return r;
}

// Sizes that ask each other through buttons without face, with no entry
// nested deeper than three: button Pi's text Ti lies in knot Hi, which
// Pi+1 places. Pi asks Ti, Ti its parent Hi, Hi its parent Pi+1, and so
// on; knots placing the last H make the chain exactly `levels` long.
Records Sizes(int levels) {
    // A stage of button, knot and text gives three levels, and the last one gives two: stages
    // reach 3 * stages - 1 levels. For 500 this is 167 stages and exactly 500 levels.
    const int stages = (levels + 1) / 3;
    Records r = {{"NAME", "ROOT", "R"}};
    for (int i = 1; i <= stages; ++i) {
        const std::string n = std::to_string(i);
        r.push_back({"NAME", "BUTTON", "P" + n});
        if (i > 1) r.push_back({"CHILD", "H" + std::to_string(i - 1)});
        // CONTENT stands under the knot H, so the entry goes to H, yet it names the text of the
        // current button P. This split is what links the size of a button to a knot it does not
        // place.
        r.insert(r.end(), {{"NAME", "KNOT", "H" + n}, {"CONTENT", "T" + n}, {"NAME", "KNOT", "T" + n}});
    }
    std::string below = "H" + std::to_string(stages);
    // Fills up what whole stages cannot reach, at most two knots. For 501 levels the 167 stages
    // give 500 and one knot is added.
    for (int k = 1; k <= levels - (3 * stages - 1); ++k) {
        const std::string e = "E" + std::to_string(k);
        r.insert(r.end(), {{"NAME", "KNOT", e}, {"CHILD", below}});
        below = e;
    }
    return r;
}

// The numbered groups follow the error types, 1 to 8, each with its own opening text. Errors about
// references, cycles and limits concern the whole tree and carry neither file nor line. The
// expected text is the child's complete output, so an extra message also fails a case.
std::vector<ErrorCase> ErrorCases() {
    const Records root = {{"NAME", "ROOT", "R"}};
    auto with = [&](Records tail) {
        Records r = root;
        r.insert(r.end(), tail.begin(), tail.end());
        return r;
    };
    return {
        // 1
        {"keyword in lower case", {{"name", "ROOT", "R"}}, InFile("unknown keyword: name", 1)},
        {"keyword with a leading blank", with({{" NAME", "KNOT", "K"}}), InFile("unknown keyword:  NAME", 2)},
        {"empty keyword", with({{"", "x"}}), InFile("unknown keyword: ", 2)},
        // 2
        {"type word of no kind", {{"NAME", "WIDGET", "W"}}, InFile("unknown type: WIDGET", 1)},
        {"alignment word in lower case", with({{"CHILD", "A", "0", "0", "left_top"}}),
         InFile("unknown type: left_top", 2)},
        {"alignment word with a blank", with({{"CHILD", "A", "0", "0", "LEFT_TOP "}}),
         InFile("unknown type: LEFT_TOP ", 2)},
        {"empty alignment word", with({{"FRAMEREF", "A", "0", "0", "", "STRETCH_X"}}), InFile("unknown type: ", 2)},
        {"FRECT alignment", {{"NAME", "FRAME", "F"}, {"FRECT", "0", "0", "1", "1", "NOWHERE"}},
         InFile("unknown type: NOWHERE", 2)},
        {"stretch word", with({{"CHILD", "A"}, {"STRETCH", "FOO"}}), InFile("unknown type: FOO", 3)},
        // 3
        {"IRECT without an image", with({{"IRECT", "0", "1", "2", "3", "4"}}), InFile("not defined: IMAGE", 2)},
        {"TEXT without a string", with({{"TEXT", "DE", "x"}}), InFile("not defined: STRING", 2)},
        {"STATUS word", with({{"CHILD", "A"}, {"STATUS", "DEBUG", "FOO"}}), InFile("not defined: FOO", 3)},
        {"BTPROP word", {{"NAME", "BUTTON", "B"}, {"BTPROP", "TEXTROLL", "FOO"}}, InFile("not defined: FOO", 2)},
        {"COLORREF sub-word", {{"COLOR", "C", "1", "1", "1", "1"}, {"COLORREF", "XCOLOR", "C", "1"}},
         InFile("not defined: XCOLOR", 2)},
        {"REF without element", {{"REF", "X"}}, InFile("not defined: ELEMENT", 1)},
        {"CHILD without element", {{"CHILD", "X"}}, InFile("not defined: ELEMENT", 1)},
        {"CONTENT without element", {{"CONTENT", "X"}}, InFile("not defined: ELEMENT", 1)},
        {"FRAMEREF without element", {{"FRAMEREF", "X", "0", "0", "VOID", "STRETCH_X"}},
         InFile("not defined: ELEMENT", 1)},
        {"LINE without element", {{"LINE", "FFFFFFFF", "0", "0", "1", "1"}}, InFile("not defined: ELEMENT", 1)},
        {"TOOLTIPP without element", {{"TOOLTIPP", "X"}}, InFile("not defined: ELEMENT", 1)},
        {"FILES without element", {{"FILES", "a.tga"}}, InFile("not defined: ELEMENT", 1)},
        {"SCALE without entry", with({{"SCALE", "1", "1"}}), InFile("not defined: CHILD", 2)},
        {"STATUS without entry", with({{"STATUS", "DEBUG"}}), InFile("not defined: CHILD", 2)},
        {"STRETCH without entry", with({{"STRETCH", "STRETCH_X"}}), InFile("not defined: CHILD", 2)},
        {"OPOS without option button", {{"NAME", "BUTTON", "B"}, {"OPOS", "1", "2", "3", "4"}},
         InFile("not defined: OBUTTON", 2)},
        {"CONTENT without button", with({{"CONTENT", "X"}}), InFile("not defined: BUTTON", 2)},
        {"BTPROP without button", {{"NAME", "SLIDER", "S"}, {"BTPROP", "NOACTIVE"}}, InFile("not defined: BUTTON", 2)},
        {"BOXCOLOR without box", {{"COLOR", "C", "1", "1", "1", "1"}, {"COLORREF", "BOXCOLOR", "C", "0"}},
         InFile("not defined: BOX", 2)},
        {"FRAMECOLOR without box", {{"COLOR", "C", "1", "1", "1", "1"}, {"COLORREF", "FRAMECOLOR", "C", "0"}},
         InFile("not defined: BOX", 2)},
        {"GROUP without group", with({{"GROUP", "1"}}), InFile("not defined: GROUP", 2)},
        {"GROUPPARENT without group", with({{"GROUPPARENT", "R"}}), InFile("not defined: GROUP", 2)},
        {"IRECT index 3", {{"NAME", "IMAGE", "I"}, {"IRECT", "3", "0", "0", "1", "1"}}, InFile("not defined: 3", 2)},
        {"IRECT index -1", {{"NAME", "IMAGE", "I"}, {"IRECT", "-1", "0", "0", "1", "1"}},
         InFile("not defined: -1", 2)},
        {"BOXCOLOR index 3",
         {{"COLOR", "C", "1", "1", "1", "1"}, {"NAME", "BOX", "B"}, {"COLORREF", "BOXCOLOR", "C", "3"}},
         InFile("not defined: 3", 3)},
        {"FRAMECOLOR index -1",
         {{"COLOR", "C", "1", "1", "1", "1"}, {"NAME", "BOX", "B"}, {"COLORREF", "FRAMECOLOR", "C", "-1"}},
         InFile("not defined: -1", 3)},
        // 4
        {"child named nowhere", with({{"CHILD", "Nowhere"}}), "***** reference not found: from: R to: Nowhere\n"},
        {"reference named nowhere", {{"NAME", "STRING", "S"}, {"REF", "X"}},
         "***** reference not found: from: S to: X\n"},
        {"tooltip label named nowhere", with({{"TOOLTIPP", "X"}}),
         "***** reference not found: from: _TT_ to: X\n"},
        {"GROUPPARENT naming an element further down",
         {{"NAME", "BUTTON", "B"}, {"GROUPPARENT", "D"}, {"NAME", "DIALOG", "D"}},
         "***** reference not found: from: B to: D\n"},
        // 5, exact counts
        {"NAME with 2 fields", {{"NAME", "ROOT"}}, InFile("wrong parameter count. expected 3, got 2", 1)},
        {"NAME with 4 fields", {{"NAME", "ROOT", "R", "x"}}, InFile("wrong parameter count. expected 3, got 4", 1)},
        {"CHILD with 3 fields", with({{"CHILD", "A", "1"}}), InFile("wrong parameter count. expected 5, got 3", 2)},
        {"CHILD with 4 fields", with({{"CHILD", "A", "1", "2"}}),
         InFile("wrong parameter count. expected 5, got 4", 2)},
        {"CHILD with 6 fields", with({{"CHILD", "A", "1", "2", "VOID", "x"}}),
         InFile("wrong parameter count. expected 5, got 6", 2)},
        {"CONTENT with 3 fields", {{"NAME", "BUTTON", "B"}, {"CONTENT", "A", "1"}},
         InFile("wrong parameter count. expected 5, got 3", 2)},
        {"FRAMEREF with 5 fields", with({{"FRAMEREF", "A", "0", "0", "VOID"}}),
         InFile("wrong parameter count. expected 6, got 5", 2)},
        {"FRECT with 5 fields and no rectangle", {{"FRECT", "0", "0", "1", "1"}},
         InFile("wrong parameter count. expected 6, got 5", 1)},
        {"COLORREF STRCOLOR with 4 fields", {{"COLORREF", "STRCOLOR", "C", "1"}},
         InFile("wrong parameter count. expected 3, got 4", 1)},
        {"COLORREF BOXCOLOR with 3 fields", {{"COLORREF", "BOXCOLOR", "C"}},
         InFile("wrong parameter count. expected 4, got 3", 1)},
        {"COLORREF of another word with 3 fields", {{"COLORREF", "XCOLOR", "C"}},
         InFile("wrong parameter count. expected 4, got 3", 1)},
        {"GROUP with 3 fields", {{"NAME", "KNOT", "K"}, {"GROUP", "1", "2"}},
         InFile("wrong parameter count. expected 2, got 3", 2)},
        {"LINE with 5 fields", with({{"LINE", "FFFFFFFF", "0", "0", "1"}}),
         InFile("wrong parameter count. expected 6, got 5", 2)},
        {"TPARAMS with 4 fields", {{"NAME", "TEXTFIELD", "T"}, {"TPARAMS", "1", "2", "3"}},
         InFile("wrong parameter count. expected 5, got 4", 2)},
        {"TOOLTIPPTIME with 1 field", {{"TOOLTIPPTIME"}}, InFile("wrong parameter count. expected 2, got 1", 1)},
        {"TOOLTIPPTIME with 3 fields", {{"TOOLTIPPTIME", "1", "2"}},
         InFile("wrong parameter count. expected 2, got 3", 1)},
        // 5, records shorter than the fields they read
        {"short OPOS", {{"NAME", "OBUTTON", "O"}, {"OPOS", "1", "2", "3"}},
         InFile("wrong parameter count. expected 5, got 4", 2)},
        {"short REF", with({{"REF"}}), InFile("wrong parameter count. expected 2, got 1", 2)},
        {"short IRECT", {{"NAME", "IMAGE", "I"}, {"IRECT", "0", "1", "2", "3"}},
         InFile("wrong parameter count. expected 6, got 5", 2)},
        {"short TEXT", {{"NAME", "STRING", "S"}, {"TEXT"}}, InFile("wrong parameter count. expected 3, got 1", 2)},
        {"short FILES of a font", {{"NAME", "FONT", "F"}, {"FILES", "fonts"}},
         InFile("wrong parameter count. expected 3, got 2", 2)},
        {"short SCALE", with({{"CHILD", "A"}, {"SCALE", "2"}}), InFile("wrong parameter count. expected 3, got 2", 3)},
        {"short STRETCH", with({{"CHILD", "A"}, {"STRETCH"}}), InFile("wrong parameter count. expected 2, got 1", 3)},
        {"short GROUPPARENT", {{"NAME", "KNOT", "K"}, {"GROUPPARENT"}},
         InFile("wrong parameter count. expected 2, got 1", 2)},
        {"short SLIDERLIMIT", {{"NAME", "SLIDER", "S"}, {"SLIDERLIMIT", "VERTICAL", "1"}},
         InFile("wrong parameter count. expected 4, got 3", 2)},
        {"short TOOLTIPP", with({{"TOOLTIPP"}}), InFile("wrong parameter count. expected 2, got 1", 2)},
        {"COLORREF without sub-word", {{"COLORREF"}}, InFile("wrong parameter count. expected 3, got 1", 1)},
        // 6, 7, 8
        {"language IT", {{"NAME", "STRING", "S"}, {"TEXT", "IT", "ciao"}}, InFile("unsupported language: IT", 2)},
        {"language in lower case", {{"NAME", "STRING", "S"}, {"TEXT", "de", "x"}}, InFile("unsupported language: de", 2)},
        {"colour not in the table", {{"COLOR", "C", "1", "1", "1", "1"}, {"COLORREF", "STRCOLOR", "D"}},
         InFile("unknown color name: D", 2)},
        {"unknown colour before an unknown sub-word", {{"COLORREF", "XCOLOR", "D", "1"}},
         InFile("unknown color name: D", 1)},
        {"colour of a short COLOR record", {{"COLOR", "C", "1", "1", "1"}, {"COLORREF", "STRCOLOR", "C"}},
         InFile("unknown color name: C", 2)},
        {"double name", {{"NAME", "KNOT", "A"}, {"NAME", "KNOT", "A"}}, InFile("double name tag: A", 2)},
        {"double name before an unknown type word", {{"NAME", "KNOT", "A"}, {"NAME", "WIDGET", "A"}},
         InFile("double name tag: A", 2)},
        {"a button named like a tooltip", with({{"TOOLTIPP", "S"}, {"NAME", "BUTTON", "_TT_"}}),
         InFile("double name tag: _TT_", 3)},
        // cycles, after resolution
        {"two elements placing each other",
         with({{"CHILD", "A"}, {"NAME", "KNOT", "A"}, {"CHILD", "B"}, {"NAME", "KNOT", "B"}, {"CHILD", "A"}}),
         "***** unspecific error: child entries form a cycle: A -> B -> A\n"},
        {"an element placing itself", {{"NAME", "KNOT", "A"}, {"CHILD", "A"}},
         "***** unspecific error: child entries form a cycle: A -> A\n"},
        {"a cycle away from the root",
         with({{"NAME", "KNOT", "A"}, {"CHILD", "B"}, {"NAME", "KNOT", "B"}, {"CHILD", "C"}, {"CHILD", "D"},
               {"NAME", "KNOT", "C"}, {"NAME", "KNOT", "D"}, {"CHILD", "B"}}),
         "***** unspecific error: child entries form a cycle: B -> D -> B\n"},
        // the text entry of a button kind, a face box and a knot's size close loops too
        {"a button whose text entry is the button itself",
         {{"NAME", "BUTTON", "B"}, {"NAME", "ROOT", "R"}, {"CONTENT", "B"}},
         "***** unspecific error: child entries form a cycle: B -> B\n"},
        {"a button without face whose text entry is a knot it places",
         with({{"CHILD", "B"}, {"NAME", "BUTTON", "B"}, {"CONTENT", "K"}, {"NAME", "KNOT", "K"}}),
         "***** unspecific error: child entries form a cycle: B -> K -> B\n"},
        {"a button whose text entry is a knot that places the button",
         {{"NAME", "BUTTON", "B"}, {"NAME", "ROOT", "R"}, {"CONTENT", "K"}, {"NAME", "KNOT", "K"}, {"CHILD", "B"}},
         "***** unspecific error: child entries form a cycle: B -> K -> B\n"},
        {"a button without face whose text entry is a knot placed by a knot it places",
         with({{"CHILD", "B"}, {"NAME", "BUTTON", "B"}, {"CHILD", "K1"}, {"NAME", "KNOT", "K1"}, {"CONTENT", "K2"},
               {"NAME", "KNOT", "K2"}}),
         "***** unspecific error: child entries form a cycle: B -> K2 -> K1 -> B\n"},
        {"a box that places the button it is the face of",
         with({{"CHILD", "B"}, {"NAME", "BUTTON", "B"}, {"REF", "X"}, {"NAME", "BOX", "X"},
               {"FRECT", "0", "0", "10", "10", "LEFT_TOP"}, {"CHILD", "B"}}),
         "***** unspecific error: child entries form a cycle: B -> X -> B\n"},
        {"a box that places the dialog it is the face of",
         with({{"CHILD", "D"}, {"NAME", "DIALOG", "D"}, {"REF", "X"}, {"NAME", "BOX", "X"}, {"CHILD", "K"},
               {"NAME", "KNOT", "K"}, {"CHILD", "D"}}),
         "***** unspecific error: child entries form a cycle: D -> X -> K -> D\n"},
        {"an option button whose option's text entry is a knot that places it",
         {{"NAME", "BUTTON", "P"}, {"NAME", "ROOT", "R"}, {"CHILD", "P"}, {"CONTENT", "K"}, {"NAME", "OBUTTON", "O"},
          {"REF", "P"}, {"NAME", "KNOT", "K"}, {"CHILD", "O"}},
         "***** unspecific error: child entries form a cycle: K -> O -> K\n"},
        // placements that multiply
        {"forty frames each placing the next twice", Doubling(40),
         "***** unspecific error: one pass would visit more than 100000 entries\n"},
        {"one entry visit more than a hundred thousand", Visits(369, 270, true),
         "***** unspecific error: one pass would visit more than 100000 entries\n"},
        {"a walk from an element no entry places one visit over the limit", Apart(369, 270, true),
         "***** unspecific error: a walk from S would visit more than 100000 entries\n"},
        {"a dialog no entry places over forty frames each placing the next twice",
         [] {
             // Turns the root of the doubled frames into a dialog that nothing places and adds an
             // empty root. One pass from the root then visits nothing, so the limit can be hit
             // only by the walk from D.
             Records r = Doubling(40);
             r[0] = {"NAME", "DIALOG", "D"};
             r.insert(r.begin(), {"NAME", "ROOT", "R"});
             return r;
         }(),
         "***** unspecific error: a walk from D would visit more than 100000 entries\n"},
        {"a group parent outside the tree over forty frames each placing the next twice",
         [] {
             // Here the start of the doubled frames becomes GP, which no entry places. The read
             // has to count the walk below a group parent too, because a click on B makes it.
             Records r = Doubling(40);
             r[0] = {"NAME", "FRAME", "GP"};
             return GroupParentOf(r);
         }(),
         "***** unspecific error: a walk from GP would visit more than 100000 entries\n"},
        // chains deeper than the stack allows
        {"knots nested one deeper than the limit", Knots(501),
         "***** unspecific error: entries nested deeper than 500 levels\n"},
        {"a hundred thousand knots each placing the next", Knots(100000),
         "***** unspecific error: entries nested deeper than 500 levels\n"},
        {"sizes asking one deeper than the limit", Sizes(501),
         "***** unspecific error: sizes nested deeper than 500 levels\n"},
        // an option whose text is a knot the option button places: the
        // button's size asks the knot's, the knot's the button's
        {"an option button placing a knot that is its option's text",
         {{"NAME", "ROOT", "R"}, {"CHILD", "O"}, {"NAME", "OBUTTON", "O"}, {"REF", "P"}, {"CHILD", "K"},
          {"NAME", "KNOT", "K"}, {"NAME", "BUTTON", "P"}, {"REF", "X"}, {"CONTENT", "K"}, {"NAME", "BOX", "X"},
          {"FRECT", "0", "0", "40", "20", "LEFT_TOP"}},
         "***** unspecific error: child entries form a cycle: O -> K -> O\n"},
        {"the first of two doubled names",
         {{"NAME", "KNOT", "A"}, {"NAME", "KNOT", "B"}, {"NAME", "KNOT", "B"}, {"NAME", "KNOT", "A"}},
         InFile("double name tag: B", 3)},
        // which error wins
        {"the first error in the file", with({{"CHILD", "Missing"}, {"FOO"}, {"BAR"}}), InFile("unknown keyword: FOO", 3)},
    };
}

TEST_F(Reader, EveryErrorEndsTheReadWithItsLinesAndStatusOne) {
    for (const ErrorCase& c : ErrorCases()) {
        SCOPED_TRACE(c.name);
        const std::string file = ifacetest::WriteFile(dir, "r.r3d", ifacetest::Lines(c.records));
        // The read ends the process on an error, so each case runs in a child. Checking exited
        // apart from the status tells an orderly end from a crash by a signal.
        ifacetest::Ending e = ifacetest::ReadInChild(file);
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.out, c.out);
    }
}

TEST_F(Reader, AClickWalksTheGroupBelowAParentOutsideTheTreeAndEnds) {
    // GP, which no entry places, has the most entry visits below it that a
    // read lets through; D, a dialog outside the tree, cannot be shown.
    Records r = Visits(369, 270, false);
    // GP takes the place of the root and keeps its entry for F, so the walk below it makes the
    // full 100000 visits.
    r[0] = {"NAME", "FRAME", "GP"};
    r = GroupParentOf(r);
    // D places F as well, so a walk from D also makes 100000 visits and the file still reads
    // without error.
    r.insert(r.end(), {{"NAME", "DIALOG", "D"}, {"CHILD", "F"}});
    const std::string file = ifacetest::WriteFile(dir, "r.r3d", ifacetest::Lines(r));
    ifacetest::Ending e = astrotest::RunInChild(file + ".stdout", [&] {
        gSendCommand(EZelcomLoad, const_cast<char*>(file.c_str()));
        // Lies inside B's face, which reaches from 0, 0 to 40, 20. The click command is given no
        // position, so the rollover has to come first.
        CVector2<int> pos{5, 5};
        gSendCommand(EZelcomRollover, &pos);
        SZelcomData d;
        const int hit = gSendCommand(EZelcomClickAction, &d);
        // Expected are the hit, the name B and the value 1, which is B's group from the GROUP
        // record.
        std::printf("%d %s %d\n", hit, d.name.c_str(), d.value);
        // No entry places D, so the activation prints that the object was not found. That output
        // proves the command came back after the click.
        gSendCommand(EZelcomActivate, const_cast<char*>("D"));
        return 0;
    }, 30);
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, "1 B 1\n***** Object not found! D\n");
}

TEST_F(Reader, ChainsAsDeepAsTheLimitRunEveryPass) {
    // The deepest knot is placed below the reference entry of the first:
    // its layout walks the chain below that entry for the lowest edge, and
    // every size there asks the chain above: passes, sizes and that walk
    // all recurse, and must stay on the stack, also under the sanitizers.
    Records r = Knots(CZelResourceList::kMaxDepth);
    // Goes directly behind the ROOT and CHILD K1 records, so that STATUS acts on the entry of K1.
    r.insert(r.begin() + 2, {"STATUS", "REFERENCE"});
    const std::string last = "K" + std::to_string(CZelResourceList::kMaxDepth);
    // Exactly one record places the last knot. It is replaced by the long form, since an alignment
    // word needs the two offsets before it.
    for (auto& rec : r)
        if (rec.size() == 2 && rec[0] == "CHILD" && rec[1] == last) rec = {"CHILD", last, "0", "0", "BOTTOM_OBJECT"};
    const std::string file = ifacetest::WriteFile(dir, "r.r3d", ifacetest::Lines(r));
    ifacetest::Ending e = astrotest::RunInChild(file + ".stdout", [&] {
        gSendCommand(EZelcomLoad, const_cast<char*>(file.c_str()));
        // Makes sure that the chain really is at the limit. Without this check, a change in how
        // depth is counted would leave the test passing on a shallower tree.
        if (gResourceList->NestingDepth() != CZelResourceList::kMaxDepth) return 2;
        CVector2<int> pos{5, 5};
        gSendCommand(EZelcomRollover, &pos);
        gSendCommand(EZelcomDraw, nullptr);
        gSendCommand(EZelcomAdjust, nullptr);
        gSendCommand(EZelcomActivate, const_cast<char*>(last.c_str()));
        // Switching off K1 concerns the top of the chain, after the activation before it went for
        // the very bottom.
        gSendCommand(EZelcomDeactivate, const_cast<char*>("K1"));
        return 0;
    });
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, "");
}

TEST_F(Reader, ErrorsOfIncludedRecordsNameTheirFile) {
    ifacetest::WriteFile(dir, "inc.r3d", "\r\n\r\nBOGUS\tx\r\n");
    const std::string file =
        ifacetest::WriteFile(dir, "r.r3d", ifacetest::Lines({{"NAME", "ROOT", "R"}, {"$INCLUDE", "inc.r3d"}}));
    ifacetest::Ending e = ifacetest::ReadInChild(file);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "***** unknown keyword: BOGUS in file inc.r3d\n in line 3\n");
}

TEST_F(Reader, MalformedIncludeEndsTheReadWithStatusOne) {
    // An $INCLUDE needs exactly one name. This message gives the full path and has a form of its
    // own, unlike errors of the other records, which show the bare file name.
    const std::string file = ifacetest::WriteFile(dir, "r.r3d", "NAME\tROOT\tR\n$INCLUDE\ta\tb\n");
    ifacetest::Ending e = ifacetest::ReadInChild(file);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "***** bad $INCLUDE record (needs exactly two fields) in " + file + " line 2\n");
}

TEST_F(Reader, AReadWithoutErrorReturns) {
    const std::string file = ifacetest::WriteFile(dir, "r.r3d", ifacetest::Lines({{"NAME", "ROOT", "R"}}));
    // The counterpart of the error cases: a read that succeeds gives status 0 and prints nothing,
    // so status 1 elsewhere does come from the error.
    ifacetest::Ending e = ifacetest::ReadInChild(file);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(e.out, "");
}

// Each case comes close to one that is refused as a cycle or for its size, so these files guard
// against checks that are too strict. A text or face closes a loop only where the size of one
// element needs the size of the other.
TEST_F(Reader, SharedAndNestedPlacementsWithoutLoopsRead) {
    const Records root = {{"NAME", "ROOT", "R"}};
    auto with = [&](Records tail) {
        Records r = root;
        r.insert(r.end(), tail.begin(), tail.end());
        return r;
    };
    const Records box = {{"NAME", "BOX", "X"}, {"FRECT", "0", "0", "40", "20", "LEFT_TOP"}};
    // The box stands at the end of the file, behind the buttons that use it. This is allowed,
    // because REF is bound after the last record.
    auto withBox = [&](Records tail) {
        Records r = with(tail);
        r.insert(r.end(), box.begin(), box.end());
        return r;
    };
    struct Case {
        const char* name;
        Records records;
    } cases[] = {
        {"a knot inside a frame",
         with({{"CHILD", "F"}, {"NAME", "FRAME", "F"}, {"CHILD", "K"}, {"NAME", "KNOT", "K"}, {"CHILD", "S"},
               {"NAME", "STRING", "S"}})},
        {"a knot inside a button with a box face, as its text",
         withBox({{"CHILD", "B"}, {"NAME", "BUTTON", "B"}, {"REF", "X"}, {"CONTENT", "K"}, {"NAME", "KNOT", "K"}})},
        {"a knot as the text of a button with an image face",
         with({{"CHILD", "B"}, {"NAME", "BUTTON", "B"}, {"REF", "I"}, {"CONTENT", "K"}, {"NAME", "KNOT", "K"},
               {"NAME", "IMAGE", "I"}, {"IRECT", "0", "0", "0", "8", "8"}})},
        {"a button without face whose text is a knot the root places",
         {{"NAME", "BUTTON", "B"}, {"NAME", "ROOT", "R"}, {"CHILD", "B"}, {"CONTENT", "K"}, {"NAME", "KNOT", "K"}}},
        {"one text string shared by two buttons",
         with({{"CHILD", "A"}, {"CHILD", "B"}, {"NAME", "BUTTON", "A"}, {"CONTENT", "S"}, {"NAME", "BUTTON", "B"},
               {"CONTENT", "S"}, {"NAME", "STRING", "S"}})},
        {"one knot placed by two frames, the knot placing a button",
         with({{"CHILD", "F"}, {"CHILD", "G"}, {"NAME", "FRAME", "F"}, {"CHILD", "K"}, {"NAME", "FRAME", "G"},
               {"CHILD", "K"}, {"NAME", "KNOT", "K"}, {"CHILD", "B"}, {"NAME", "BUTTON", "B"}})},
        {"one box the face of two buttons and placed by the root",
         withBox({{"CHILD", "A"}, {"CHILD", "B"}, {"CHILD", "X"}, {"NAME", "BUTTON", "A"}, {"REF", "X"},
                  {"NAME", "BUTTON", "B"}, {"REF", "X"}})},
        {"a string placing the button whose text it is",
         {{"NAME", "BUTTON", "B"}, {"NAME", "ROOT", "R"}, {"CONTENT", "S"}, {"NAME", "STRING", "S"}, {"CHILD", "B"}}},
        {"a box face that places another button",
         with({{"CHILD", "A"}, {"NAME", "BUTTON", "A"}, {"REF", "X"}, {"NAME", "BUTTON", "B"}, {"NAME", "BOX", "X"},
               {"FRECT", "0", "0", "40", "20", "LEFT_TOP"}, {"CHILD", "B"}})},
        {"a dialog whose box places a knot of the dialog's own",
         with({{"CHILD", "D"}, {"NAME", "DIALOG", "D"}, {"REF", "X"}, {"CHILD", "K"}, {"NAME", "KNOT", "K"},
               {"NAME", "BOX", "X"}, {"FRECT", "0", "0", "40", "20", "LEFT_TOP"}, {"CHILD", "K"}})},
        {"an option button with its options inside it",
         with({{"CHILD", "O"}, {"NAME", "OBUTTON", "O"}, {"REF", "P1"}, {"REF", "P2"}, {"CHILD", "P1"},
               {"CHILD", "P2"}, {"NAME", "BUTTON", "P1"}, {"CONTENT", "S1"}, {"NAME", "STRING", "S1"},
               {"NAME", "BUTTON", "P2"}, {"CONTENT", "S2"}, {"NAME", "STRING", "S2"}})},
        {"a hundred thousand entry visits a pass", Visits(369, 270, false)},
        {"a walk of a hundred thousand entry visits from an element no entry places", Apart(369, 270, false)},
        {"a group parent outside the tree with a hundred thousand entry visits below it",
         [] {
             // The same tree as in the refused case, but without the doubling: 100000 visits below
             // GP are still allowed.
             Records r = Visits(369, 270, false);
             r[0] = {"NAME", "FRAME", "GP"};
             return GroupParentOf(r);
         }()},
        {"knots nested as deep as the limit", Knots(500)},
        {"sizes asking as deep as the limit", Sizes(500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = ifacetest::WriteFile(dir, "r.r3d", ifacetest::Lines(c.records));
        // Reading in a child keeps a wrongly refused file from ending the test program, so the
        // remaining cases still run.
        ifacetest::Ending e = ifacetest::ReadInChild(file);
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.out, "");
    }
}

// --------------------------------------------------------- tables and errors

TEST(ReaderWords, AlignmentAndStretchWords) {
    CZelResourceList l;
    CRecord rec;
    // File and line serve the error alone: a word that is found does not use them, and one that is
    // not carries them into the exception.
    rec.file = "f";
    rec.line = 1;
    struct Word {
        const char* word;
        int value;
    } align[] = {{"LEFT_TOP", 0},       {"LEFT_CENTER", 8},    {"LEFT_BOTTOM", 16},   {"LEFT_BOTTOM2", 128},
                 {"CENTER_TOP", 1},     {"CENTER_CENTER", 9},  {"CENTER_BOTTOM", 17}, {"RIGHT_TOP", 4},
                 {"RIGHT_CENTER", 12},  {"RIGHT_BOTTOM", 20},  {"RIGHT_OBJECT", 32},  {"BOTTOM_OBJECT", 64},
                 {"VOID", 0}},
      stretch[] = {{"STRETCH_NONE", 0}, {"STRETCH_X", 1}, {"STRETCH_Y", 2}, {"STRETCH_XY", 3}};
    for (const Word& w : align) {
        std::string s = w.word;
        EXPECT_EQ(l.GetAlignStatus(s, &rec), w.value) << w.word;
    }
    for (const Word& w : stretch) {
        std::string s = w.word;
        EXPECT_EQ(l.GetStretchMode(s, &rec), w.value) << w.word;
    }
    // Differs from a valid word in the case of one letter, which must be enough to refuse it.
    std::string bad = "STRETCH_x";
    try {
        l.GetStretchMode(bad, &rec);
        // Reached only if no exception was thrown; without it a lookup that accepts the word would
        // pass silently.
        ADD_FAILURE() << "no error";
    } catch (CErrorMessage& e) {
        EXPECT_EQ(e.type, EErrUnknownType);
        EXPECT_EQ(e.text, "STRETCH_x");
        EXPECT_EQ(e.file, "f");
        EXPECT_EQ(e.line, 1);
    }
}

TEST(ReaderWords, ShowErrorPrintsThePrefixOfItsType) {
    // Types 0 to 8 have their own opening text, and any value outside, such as 9 or -1, falls back
    // to the unspecific one. An empty file name or a line of 0 leaves out its part, but with a
    // file name and no line an empty line is still printed.
    struct Case {
        int type;
        std::string file;
        int line;
        std::string out;
    } cases[] = {
        {0, "", 0, "***** unspecific error: t\n"},
        {1, "f.r3d", 3, "***** unknown keyword: t in file f.r3d\n in line 3\n"},
        {2, "", 0, "***** unknown type: t\n"},
        {3, "", 0, "***** not defined: t\n"},
        {4, "", 0, "***** reference not found: t\n"},
        {5, "", 0, "***** wrong parameter count. t\n"},
        {6, "", 0, "***** unsupported language: t\n"},
        {7, "", 0, "***** unknown color name: t\n"},
        {8, "", 0, "***** double name tag: t\n"},
        {9, "", 0, "***** unspecific error: t\n"},
        {-1, "", 0, "***** unspecific error: t\n"},
        {1, "f.r3d", 0, "***** unknown keyword: t in file f.r3d\n\n"},
        {1, "", 7, "***** unknown keyword: t in line 7\n"},
    };
    for (Case& c : cases) {
        CErrorMessage e;
        e.type = c.type;
        e.text = "t";
        e.file = c.file;
        e.line = c.line;
        ::testing::internal::CaptureStdout();
        e.ShowError();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.out) << c.type;
    }
}

TEST(ReaderWords, TagListFindsWholeWordsOnly) {
    // The null name ends the table, so a table needs no length. ONE appears twice to show that the
    // first match, 3, is returned.
    STag table[] = {{3, "ONE"}, {4, "TWO"}, {5, "ONE"}, {0, nullptr}};
    struct Case {
        const char* word;
        // -1 means not found. It cannot be 0, because 0 is a real value in tables such as the
        // alignment words.
        int value;
    } cases[] = {{"ONE", 3}, {"TWO", 4}, {"one", -1}, {"ON", -1}, {"ONE ", -1}, {"", -1}};
    for (const Case& c : cases) {
        std::string w = c.word;
        EXPECT_EQ(CTagList::Find(w, table), c.value) << c.word;
    }
    // Four characters, the last a NUL. A comparison that stops at the NUL would take this for ONE,
    // so the lookup has to compare the full length.
    std::string withNul("ONE\0", 4);
    EXPECT_EQ(CTagList::Find(withNul, table), -1);
}

TEST(ReaderWords, NumberFieldsReadAsFarAsTheyGo) {
    EXPECT_EQ(CStringTool::StringTo<int>("12abc"), 12);
    EXPECT_EQ(CStringTool::StringTo<int>(" 7"), 7);
    EXPECT_EQ(CStringTool::StringTo<int>("-3"), -3);
    EXPECT_EQ(CStringTool::StringTo<int>("1.9"), 1);
    // The prefix 0x is not read as hexadecimal: reading stops at the x and leaves the 0.
    EXPECT_EQ(CStringTool::StringTo<int>("0x10"), 0);
    EXPECT_EQ(CStringTool::StringTo<int>("abc"), 0);
    // A number too large for int gives 0, the same as a field without digits, and not the largest
    // int.
    EXPECT_EQ(CStringTool::StringTo<int>("99999999999"), 0);
    // The exponent counts as part of the number, 1.5 * 100 = 150, and reading stops at the x.
    EXPECT_EQ(CStringTool::StringTo<float>("1.5e2x"), 150.0f);
    EXPECT_EQ(CStringTool::StringTo<float>("-.25"), -0.25f);
}

}  // namespace
