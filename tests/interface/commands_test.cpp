// The commands as the viewer sends them: each code's effect and result,
// commands before the list exists and on a list without a root, the
// rollover pass and its tooltip delay, clicks, focus and the text input.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "interface/ZelReslistInterface.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceKnot.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTextfield.h"
#include "resource_files.h"
#include "support/test_paths.h"

namespace {

using ifacetest::Records;

// One record for the whole process: tooltips keep pointers into it.
CZelGlobals& Globals() {
    // The static is built on the first call and lives until the process ends, so pointers kept by
    // a loaded tree stay valid across tests. SetUp presets it again before each test.
    static CZelGlobals g;
    return g;
}

// A button, a slider and an option button with one box as face, two text
// fields, a tab group of knots and a string. The button has a child that it
// shows when open, and a tooltip.
const Records kPanel = {
    {"COLOR", "Fill", "0.2", "0.2", "0.6", "1"},
    {"NAME", "ROOT", "R"},
    {"CHILD", "B", "100", "100", "LEFT_TOP"},
    {"CHILD", "S", "300", "100", "LEFT_TOP"},
    {"CHILD", "O", "500", "100", "LEFT_TOP"},
    {"CHILD", "TA", "100", "300", "LEFT_TOP"},
    {"CHILD", "TB", "300", "300", "LEFT_TOP"},
    {"CHILD", "T1"},
    {"CHILD", "T2"},
    {"STATUS", "INACTIVE"},
    {"CHILD", "T3"},
    {"CHILD", "P"},
    {"CHILD", "L", "10", "10", "LEFT_TOP"},
    {"NAME", "BOX", "Face"},
    {"FRECT", "0", "0", "50", "20", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Fill", "0"},
    {"NAME", "BUTTON", "B"},
    {"REF", "Face"},
    {"CHILD", "Inner"},
    {"TOOLTIPP", "Tip"},
    {"NAME", "SLIDER", "S"},
    {"REF", "Face"},
    {"SLIDERLIMIT", "HORIZONTAL", "10", "90"},
    {"NAME", "OBUTTON", "O"},
    {"REF", "Face"},
    {"NAME", "IMAGE", "Field"},
    {"IRECT", "0", "0", "0", "80", "20"},
    {"IRECT", "1", "0", "0", "2", "20"},
    {"NAME", "TEXTFIELD", "TA"},
    {"REF", "Field"},
    {"TPARAMS", "2", "2", "3", "50"},
    {"NAME", "TEXTFIELD", "TB"},
    {"REF", "Field"},
    {"NAME", "KNOT", "T1"},
    {"GROUP", "1"},
    {"NAME", "KNOT", "T2"},
    {"GROUP", "1"},
    {"NAME", "KNOT", "T3"},
    {"GROUP", "2"},
    {"NAME", "KNOT", "P"},
    {"NAME", "KNOT", "Inner"},
    {"NAME", "STRING", "Tip"},
    {"NAME", "STRING", "L"},
    {"TEXT", "DE", "Hallo"},
};

// The resource list sits behind gResourceList and outlives the test that created it, so a test
// starts with whatever the previous one left: tree, rollover element and focus. Each test
// therefore calls Load first, and the ones that depend on the pointer being nowhere move it to the
// empty spot (5, 700) before they check anything.
class Commands : public ::testing::Test {
protected:
    void SetUp() override {
        ifacetest::PresetGlobals(&Globals());
        dir = ifacetest::CaseDir();
    }

    // The facade is a local and is gone when Load returns; the tests go on through gResourceList,
    // which stays. A failed ASSERT leaves only this helper, not the calling test. A test that
    // loads a second file into the same directory passes another name, so that the first file is
    // not overwritten.
    void Load(const Records& records, const std::string& name = "panel.r3d") {
        const std::string path = ifacetest::WriteFile(dir, name, ifacetest::Lines(records));
        CZelReslistInterface facade;
        ASSERT_TRUE(facade.Init(path.c_str(), &Globals()));
        ASSERT_NE(gResourceList, nullptr);
        ASSERT_EQ(gGlobals, &Globals());
    }

    // Looks the name up through the command itself. A miss is recorded as a failure, but the null
    // entry is still returned, and callers such as Active dereference it, so pass only names that
    // the loaded file places as a child.
    static CZelResChild* Find(const std::string& name) {
        SZelcomData d;
        d.name = name;
        EXPECT_EQ(gSendCommand(EZelcomSearchChild, &d), 1) << name;
        return d.child;
    }
    // One call is one rollover pass. The tests count passes by counting these calls, because the
    // tooltip delay is measured in passes and not in time.
    static int Over(int x, int y) {
        CVector2<int> p{x, y};
        return gSendCommand(EZelcomRollover, &p);
    }
    // The payload carries no pointer position: a click acts on the element that the last rollover
    // pass remembered. Over has to come first.
    static int Click(SZelcomData* d) { return gSendCommand(EZelcomClickAction, d); }
    // Pointer onto (x, y), then a click there.
    static SZelcomData ClickAt(int x, int y) {
        Over(x, y);
        SZelcomData d;
        // None of the expected results is -7, so a 0 found in value afterwards was written by the
        // command and is not a leftover.
        d.value = -7;
        EXPECT_EQ(Click(&d), 1) << x << "," << y;
        return d;
    }
    static bool Active(const std::string& name) { return (Find(name)->flags & CHILD_ACTIVE) != 0; }
    static CZelResChild* TooltipOf(const std::string& name) {
        // Iterates by reference because the address of the entry is returned; with a copy it would
        // dangle. The entry belongs to the tree that is loaded now, so look it up again after
        // another Load.
        for (CZelResChild& e : Find(name)->resource->children)
            if (e.resource != nullptr && e.resource->type == EResTooltipp) return &e;
        ADD_FAILURE() << "no tooltip";
        return nullptr;
    }

    std::string dir;
};

// Runs checks in a new process of this binary (nothing of the other tests
// there: no list, no settings record yet); the checks return what failed.
void InFreshProcess(const std::function<std::string()>& checks) {
    // The threadsafe style starts the binary anew and runs only this test up to the EXPECT_EXIT,
    // so the global pointers are still null there. A plain fork would inherit the list that
    // earlier tests had loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only the child runs the checks. Expectations that fail in the child would not reach the
    // parent's result, so the failures travel as text on stderr and as exit code 3. _Exit does not
    // flush streams, hence the explicit flush before it. The empty pattern accepts whatever stderr
    // holds; the exit code alone decides.
    EXPECT_EXIT(
        {
            std::string failed = checks();
            std::fprintf(stderr, "%s", failed.c_str());
            std::fflush(stderr);
            std::_Exit(failed.empty() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Gives an empty string for a passed check and one line for a failed one, so results can be
// appended with += and one run reports every failure instead of stopping at the first.
std::string Check(bool ok, const std::string& what) { return ok ? "" : what + "\n"; }

TEST(CommandsFresh, BeforeTheListNothingHappensAndNothingIsTouched) {
    InFreshProcess([] {
        std::string failed;
        CZelResChild sentinel;
        // Setting the record and loading are left out of this loop and sent by name further down,
        // because they are the commands that change the state the loop relies on.
        for (int code = 2; code <= 18; code++) {
            SZelcomData d;
            d.name = "keep";
            d.child = &sentinel;
            d.value = 42;
            d.pos = CVector2<float>{1.5f, 2.5f};
            unsigned char key = 'a';
            CVector2<int> pt{1, 1};
            void* payload = &d;
            // The payload is a void pointer, so the command trusts its code for the type behind
            // it. Each code must get what it would read: one character, an integer point, a C
            // string, or else the SZelcomData record.
            if (code == EZelcomSendChar) payload = &key;
            if (code == EZelcomRollover) payload = &pt;
            if (code == EZelcomActivate || code == EZelcomDeactivate) payload = const_cast<char*>("keep");
            const int r = gSendCommand(code, payload);
            failed += Check(r == 0, "code " + std::to_string(code) + " returned " + std::to_string(r));
            failed += Check(d.name == "keep" && d.child == &sentinel && d.value == 42 && d.pos.x == 1.5f,
                            "code " + std::to_string(code) + " touched its payload");
        }
        // A load before the settings record creates no list.
        const std::string dir = ifacetest::CaseDir();
        const std::string path = ifacetest::WriteFile(dir, "r.r3d", "NAME\tROOT\tR\n");
        failed += Check(gSendCommand(EZelcomLoad, const_cast<char*>(path.c_str())) == 0, "load result");
        failed += Check(gResourceList == nullptr, "a list without settings record");
        // Null payloads change nothing either.
        failed += Check(gSendCommand(EZelcomSetGlobals, nullptr) == 0 && gGlobals == nullptr, "null settings");
        CZelGlobals g;
        ifacetest::PresetGlobals(&g);
        gSendCommand(EZelcomSetGlobals, &g);
        failed += Check(gSendCommand(EZelcomSetGlobals, nullptr) == 0 && gGlobals == &g, "null settings kept");
        failed += Check(gSendCommand(EZelcomLoad, nullptr) == 0 && gResourceList == nullptr, "null path");
        // The same path that created nothing above now gives a list with a root, which shows that
        // the missing settings record was the reason and not the file.
        gSendCommand(EZelcomLoad, const_cast<char*>(path.c_str()));
        failed += Check(gResourceList != nullptr && gResourceList->root != nullptr, "the load after command 0");
        CZelResourceList* first = gResourceList;
        gSendCommand(EZelcomLoad, const_cast<char*>(path.c_str()));
        // A later load refills the existing list object, so the address in gResourceList stays the
        // same while the elements below it change.
        failed += Check(gResourceList == first, "a second load replaced the list");
        return failed;
    });
}

TEST(CommandsFresh, AListWithoutRootAnswersNothing) {
    InFreshProcess([] {
        std::string failed;
        CZelGlobals g;
        ifacetest::PresetGlobals(&g);
        const std::string dir = ifacetest::CaseDir();
        const std::string out = dir + "stdout.txt";
        CZelReslistInterface facade;
        // Init reports success even though the file does not exist. What it leaves is a list
        // without elements and with a null root, the state that the commands below have to cope
        // with.
        failed += Check(facade.Init((dir + "missing.r3d").c_str(), &g), "Init result");
        failed += Check(gResourceList != nullptr, "no list");
        if (gResourceList == nullptr) return failed;
        failed += Check(gResourceList->resources.empty() && gResourceList->root == nullptr, "elements");

        std::fflush(stdout);
        // Redirected only after Init, whose own message about the missing file is therefore not in
        // the captured text. The "cannot open" line expected below comes from the reload.
        if (std::freopen(out.c_str(), "w", stdout) == nullptr) return failed + "stdout\n";
        CVector2<int> pt{10, 10};
        SZelcomData d;
        d.name = "Name";
        d.value = 5;
        failed += Check(gSendCommand(EZelcomDraw, nullptr) == 0, "draw");
        failed += Check(gSendCommand(EZelcomAdjust, nullptr) == 0, "adjust");
        failed += Check(gSendCommand(EZelcomRollover, &pt) == 0, "rollover");
        failed += Check(gSendCommand(EZelcomSearchChild, &d) == 0 && d.child == nullptr, "search");
        // A non-null value that is no real entry: finding null afterwards proves that the click
        // cleared the field. It must not be dereferenced.
        d.child = reinterpret_cast<CZelResChild*>(&d);
        failed += Check(gSendCommand(EZelcomClickAction, &d) == 0, "click");
        failed += Check(d.child == nullptr && d.name == "Name" && d.value == 5, "click payload");
        failed += Check(gSendCommand(EZelcomSetButton, &d) == 0, "set button");
        failed += Check(gSendCommand(EZelcomActivate, const_cast<char*>("Name")) == 0, "activate");
        failed += Check(gSendCommand(EZelcomDeactivate, const_cast<char*>("Name")) == 0, "deactivate");
        failed += Check(gSendCommand(EZelcomReload, nullptr) == 0, "reload");
        // The output is still in the stream's buffer; without the flush the file read back next
        // could be incomplete.
        std::fflush(stdout);
        const std::string printed = astrotest::ReadFileBytes(out);
        // The comparison covers order and number of lines. Set button, activate and deactivate all
        // name an unknown object, yet only one "Object not found!" line is expected from the
        // three.
        failed += Check(printed ==
                            "***** EZelcomSearchChild NOT found:Name\n"
                            "***** Object not found! Name\n"
                            "***** cannot open " + dir + "missing.r3d\n",
                        "printed: " + printed);
        return failed;
    });
}

TEST_F(Commands, CodesWithoutMeaningAndNullPayloadsReturnZero) {
    Load(kPanel);
    // The payload is valid here, so the zero comes from the code alone. The values cover gaps in
    // the numbering, negative codes and both far ends.
    for (int code : {12, 18, -1, 1000, INT_MIN}) EXPECT_EQ(gSendCommand(code, &Globals()), 0) << code;
    const int withPayload[] = {EZelcomSendChar,    EZelcomRollover, EZelcomClickAction, EZelcomSearchChild,
                               EZelcomSetPosition, EZelcomGetPosX,  EZelcomSetButton,   EZelcomActivate,
                               EZelcomDeactivate,  EZelcomSetString, EZelcomSetScale,   EZelcomDrawString};
    ClickAt(110, 310);  // a text field has the focus, so command 5 would act
    for (int code : withPayload) EXPECT_EQ(gSendCommand(code, nullptr), 0) << code;
    EXPECT_EQ(gResourceList->focus->text, "");
    // Commands on a null entry: nothing, 0.
    SZelcomData d;
    for (int code : {EZelcomSetPosition, EZelcomGetPosX, EZelcomSetString, EZelcomSetScale, EZelcomDrawString})
        EXPECT_EQ(gSendCommand(code, &d), 0) << code;
}

TEST_F(Commands, PositionAndScaleOfAnEntry) {
    Load(kPanel);
    SZelcomData d;
    d.child = Find("L");
    ASSERT_NE(d.child, nullptr);
    // The result of this command is the offset itself and not a success flag, so a 0 can mean an
    // offset of zero as well as a null payload.
    EXPECT_EQ(gSendCommand(EZelcomGetPosX, &d), 10);
    // The mode picks the coordinates to store: 0 and 4 take both, 1 and 3 only x, 2 only y. The
    // rows build on each other and cannot be reordered: after (3.5, 4.5), mode 1 with (7, 8) gives
    // (7, 4.5), then mode 2 with (9, 10) gives (7, 10).
    struct Move {
        int mode;
        float x, y;
        float wantX, wantY;
    } moves[] = {{0, 3.5f, 4.5f, 3.5f, 4.5f}, {1, 7, 8, 7, 4.5f}, {2, 9, 10, 7, 10},
                 {3, 11, 12, 11, 10},         {4, 13, 14, 13, 14}};
    for (const Move& m : moves) {
        d.value = m.mode;
        d.pos = CVector2<float>{m.x, m.y};
        EXPECT_EQ(gSendCommand(EZelcomSetPosition, &d), 1);
        EXPECT_EQ(d.child->params.x, m.wantX) << m.mode;
        EXPECT_EQ(d.child->params.y, m.wantY) << m.mode;
        EXPECT_EQ(d.pos.x, m.wantX) << m.mode;  // the offset as stored comes back
        EXPECT_EQ(d.pos.y, m.wantY) << m.mode;
    }
    const float inf = std::numeric_limits<float>::infinity();
    // The offset is cut toward zero, so -2.7 gives -2. NaN gives 0 and values outside the int
    // range stop at its ends; a plain cast of those would be undefined behaviour. 2147483520 is
    // the largest float below 2^31 and must come through unchanged instead of being clamped to
    // INT_MAX.
    struct Query {
        float x;
        int want;
    } queries[] = {{-2.7f, -2},       {3.9f, 3},       {0.0f, 0},         {std::nanf(""), 0}, {1e20f, INT_MAX},
                   {-1e20f, INT_MIN}, {inf, INT_MAX},  {-inf, INT_MIN},   {2147483520.0f, 2147483520}};
    for (const Query& q : queries) {
        // Written straight into the entry, past the set command, so that the query alone is
        // tested.
        d.child->params.x = q.x;
        EXPECT_EQ(gSendCommand(EZelcomGetPosX, &d), q.want) << q.x;
    }
    // Sliders keep their offset within their limits along their axis.
    d.child = Find("S");
    // Mode 0 stores both coordinates. The slider is horizontal with limits 10 and 90, so x 5
    // becomes 10 and x 95 becomes 90, while y 7 is on the free axis and passes as it is.
    d.value = 0;
    d.pos = CVector2<float>{5, 7};
    gSendCommand(EZelcomSetPosition, &d);
    EXPECT_EQ(d.pos.x, 10);
    EXPECT_EQ(d.pos.y, 7);
    // The command wrote the clamped offset back into pos, so it has to be filled again before the
    // next call.
    d.pos = CVector2<float>{95, 7};
    gSendCommand(EZelcomSetPosition, &d);
    EXPECT_EQ(d.pos.x, 90);

    d.pos = CVector2<float>{2, 0.5f};
    // The scale is taken from pos. The result is 0 although the scale was stored, unlike the 1 of
    // EZelcomSetPosition, so it does not tell success from failure.
    EXPECT_EQ(gSendCommand(EZelcomSetScale, &d), 0);
    EXPECT_EQ(d.child->params.scaleX, 2);
    EXPECT_EQ(d.child->params.scaleY, 0.5f);
}

TEST_F(Commands, SearchReportsWhatItDoesNotFind) {
    Load(kPanel);
    SZelcomData d;
    d.name = "Nope";
    d.child = reinterpret_cast<CZelResChild*>(&d);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(gSendCommand(EZelcomSearchChild, &d), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "***** EZelcomSearchChild NOT found:Nope\n");
    EXPECT_EQ(d.child, nullptr);
    // An entry of the tree is found also when it is hidden; the root is not.
    d.name = "Inner";
    EXPECT_EQ(gSendCommand(EZelcomSearchChild, &d), 1);
    EXPECT_EQ(d.child->resource->name, "Inner");
    EXPECT_EQ(d.child->flags & CHILD_ACTIVE, 0u);
    // R is the root. It is not placed by a CHILD line of another element, so there is no entry
    // that the search could return.
    d.name = "R";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(gSendCommand(EZelcomSearchChild, &d), 0);
    ::testing::internal::GetCapturedStdout();
}

TEST_F(Commands, ShowAndHideByNameWithTabGroups) {
    Load(kPanel);
    auto states = [] {
        return std::string(Active("T1") ? "1" : "0") + (Active("T2") ? "1" : "0") + (Active("T3") ? "1" : "0") +
               (Active("P") ? "1" : "0");
    };
    // The digits stand for T1, T2, T3 and P. T2 starts hidden because the STATUS line of the panel
    // follows its CHILD line.
    EXPECT_EQ(states(), "1011");
    // Each step starts from the state the step before it left. T1 and T2 share group 1, so showing
    // one hides the other; T3 is alone in group 2; P has no group and can be shown and hidden
    // freely.
    struct Step {
        int code;
        const char* name;
        const char* want;
    } steps[] = {
        {EZelcomActivate, "T2", "0111"},
        {EZelcomActivate, "T1", "1011"},
        {EZelcomDeactivate, "T1", "1011"},  // a grouped knot stays shown
        {EZelcomDeactivate, "T3", "1011"},  // alone in its group: shown again
        {EZelcomDeactivate, "P", "1010"},
        {EZelcomActivate, "P", "1011"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(gSendCommand(s.code, const_cast<char*>(s.name)), 0);
        EXPECT_EQ(states(), s.want) << s.code << " " << s.name;
    }
    ::testing::internal::CaptureStdout();
    gSendCommand(EZelcomActivate, const_cast<char*>("Nope"));
    gSendCommand(EZelcomDeactivate, const_cast<char*>("Nope"));
    // Two commands with an unknown name, but one message: only one of the pair reports a miss.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "***** Object not found! Nope\n");
}

TEST_F(Commands, SetStringAndSetButton) {
    Load(kPanel);
    SZelcomData d;
    d.child = Find("L");
    auto* s = static_cast<CZelResourceString*>(d.child->resource);
    d.text = "Hello";
    // Value is the index of the text to replace. 0 to 7 are accepted, so 8 and -1 are the nearest
    // values outside and must be refused before anything is written.
    for (int bad : {8, -1}) {
        d.value = bad;
        EXPECT_EQ(gSendCommand(EZelcomSetString, &d), 0);
    }
    EXPECT_EQ(s->text[1], "");
    d.value = 1;
    gSendCommand(EZelcomSetString, &d);
    EXPECT_EQ(s->text[1], "Hello");
    d.value = 7;
    gSendCommand(EZelcomSetString, &d);
    EXPECT_EQ(s->text[7], "Hello");
    EXPECT_EQ(s->text[0], "Hallo");
    // P is a knot. The command has to check the element's type before it treats it as a string;
    // the text of L, set by the file, serves as witness that nothing was written.
    d.child = Find("P");  // not a string
    d.value = 0;
    gSendCommand(EZelcomSetString, &d);
    EXPECT_EQ(s->text[0], "Hallo");

    auto* b = static_cast<CZelResourceButton*>(Find("B")->resource);
    SZelcomData set;
    set.name = "B";
    // Only bit 0 counts: 3 is binary 11 and opens the button, 2 is binary 10 and closes it. The
    // button is found by name here, not through the child field.
    set.value = 3;  // bit 0: open
    EXPECT_EQ(gSendCommand(EZelcomSetButton, &set), 0);
    EXPECT_EQ(b->status, EButtonOpen);
    EXPECT_NE(b->flags & GROUP_OPEN, 0u);
    // This is the difference from a click, which also shows or hides the children, as ClickResults
    // checks.
    EXPECT_FALSE(Active("Inner"));  // the children stay as they were
    set.value = 2;
    gSendCommand(EZelcomSetButton, &set);
    EXPECT_EQ(b->status, EButtonNormal);
    EXPECT_EQ(b->flags & GROUP_OPEN, 0u);
    // Sliders and option buttons are read through the button type as well, but the command leaves
    // their status alone even with bit 0 set.
    for (const char* other : {"S", "O"}) {
        set.name = other;
        set.value = 1;
        gSendCommand(EZelcomSetButton, &set);
        EXPECT_EQ(static_cast<CZelResourceButton*>(Find(other)->resource)->status, EButtonNormal) << other;
    }
}

TEST_F(Commands, RolloverResultsAndTheElementLeft) {
    Load(kPanel);
    // The list may still remember an element from an earlier test, in which case this pass would
    // return 1 for leaving it. Only the second pass over empty space has a certain result.
    Over(5, 700);
    EXPECT_EQ(Over(5, 700), 0);
    EXPECT_EQ(Over(110, 110), 1);
    auto* b = static_cast<CZelResourceButton*>(Find("B")->resource);
    auto* s = static_cast<CZelResourceButton*>(Find("S")->resource);
    EXPECT_EQ(gResourceList->rollover, b);
    EXPECT_EQ(b->status, EButtonRollover);
    EXPECT_EQ(Over(149, 119), 1);  // the far corner still hits
    // The pass that enters an element sets the count to 0 and each further pass on it adds one, so
    // two passes give 1.
    EXPECT_EQ(gResourceList->rolloverCount, 1);
    // Straight from the button onto the slider: the button is reset, the
    // count starts again.
    EXPECT_EQ(Over(310, 110), 1);
    EXPECT_EQ(gResourceList->rollover, s);
    EXPECT_EQ(gResourceList->rolloverCount, 0);
    EXPECT_EQ(b->status, EButtonNormal);
    EXPECT_EQ(s->status, EButtonRollover);
    // And back onto the button, which comes first: the pass stops there and
    // never reaches the slider, which is reset all the same.
    EXPECT_EQ(Over(110, 110), 1);
    EXPECT_EQ(gResourceList->rollover, b);
    EXPECT_EQ(b->status, EButtonRollover);
    EXPECT_EQ(s->status, EButtonNormal);
    // Into empty space: 1 for the pass that left, 0 after.
    EXPECT_EQ(Over(5, 700), 1);
    EXPECT_EQ(gResourceList->rollover, nullptr);
    EXPECT_EQ(Over(5, 700), 0);
    // The element left is remembered for the one pass that resets it; the next pass over empty
    // space clears it.
    EXPECT_EQ(gResourceList->prevRollover, nullptr);
}

TEST_F(Commands, TooltipShowsOnThePassTheDelayGives) {
    Load(kPanel);
    CZelResChild* tip = TooltipOf("B");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->flags & CHILD_ACTIVE, 0u);
    for (int delay : {100, 0, 5, -1}) {
        SCOPED_TRACE(delay);
        // The list holds a pointer to this same record, so the new delay applies without another
        // load.
        Globals().tooltipDelay = delay;
        Over(5, 700);
        // The tooltip appears on pass delay + 3, but not before the second: delay 100 gives pass
        // 103, 5 gives 8, 0 gives 3 and -1 gives 2. The loop runs two passes longer to see that it
        // stays shown.
        const int first = delay + 3 < 2 ? 2 : delay + 3;
        for (int pass = 1; pass <= first + 2; pass++) {
            Over(120, 110);
            EXPECT_EQ((tip->flags & CHILD_ACTIVE) != 0, pass >= first) << "pass " << pass;
        }
        // A pass elsewhere hides it again.
        Over(5, 700);
        EXPECT_EQ(tip->flags & CHILD_ACTIVE, 0u);
    }
    // TOOLTIPPTIME of the file is the delay.
    Records withTime = kPanel;
    withTime.push_back({"TOOLTIPPTIME", "4"});
    Load(withTime, "timed.r3d");
    EXPECT_EQ(Globals().tooltipDelay, 4);
}

TEST_F(Commands, RolloverCountStopsAtItsLargestValue) {
    Load(kPanel);
    Globals().tooltipDelay = 100;
    Over(120, 110);
    Over(120, 110);
    // Set by hand, as reaching it would take two billion passes. One more increment would overflow
    // a signed int, which is undefined; a count that wrapped to a negative number would also fall
    // below the delay and hide the tooltip.
    gResourceList->rolloverCount = INT_MAX;
    Over(120, 110);
    EXPECT_EQ(gResourceList->rolloverCount, INT_MAX);
    EXPECT_NE(TooltipOf("B")->flags & CHILD_ACTIVE, 0u);
}

TEST_F(Commands, ClickResults) {
    Load(kPanel);
    SZelcomData none;
    Over(5, 700);
    // A stale pointer that the click must replace with null even when there is nothing to click;
    // name, in contrast, is left as it was.
    none.child = reinterpret_cast<CZelResChild*>(&none);
    none.name = "keep";
    EXPECT_EQ(Click(&none), 0);
    EXPECT_EQ(none.child, nullptr);
    EXPECT_EQ(none.name, "keep");

    // A button opens (value 1, its children shown) and closes (value 0).
    SZelcomData open = ClickAt(110, 110);
    EXPECT_EQ(open.name, "B");
    EXPECT_EQ(open.value, 1);
    EXPECT_EQ(open.child, Find("B"));
    EXPECT_TRUE(Active("Inner"));
    // The second click on the same spot closes what the first one opened, so the order of these
    // two matters.
    SZelcomData closed = ClickAt(110, 110);
    EXPECT_EQ(closed.value, 0);
    EXPECT_EQ(closed.child, Find("B"));
    EXPECT_FALSE(Active("Inner"));

    SZelcomData slider = ClickAt(310, 110);
    EXPECT_EQ(slider.name, "S");
    EXPECT_EQ(slider.value, 4);
    SZelcomData option = ClickAt(510, 110);
    EXPECT_EQ(option.name, "O");
    EXPECT_EQ(option.value, 0);
    SZelcomData field = ClickAt(110, 310);
    EXPECT_EQ(field.name, "TA");
    EXPECT_EQ(field.value, 0);
    EXPECT_EQ(field.child, Find("TA"));
}

TEST_F(Commands, FocusMovesBetweenTextFields) {
    Load(kPanel);
    auto* ta = static_cast<CZelResourceTextfield*>(Find("TA")->resource);
    auto* tb = static_cast<CZelResourceTextfield*>(Find("TB")->resource);
    unsigned char key = 'x';
    ClickAt(110, 310);
    EXPECT_EQ(gResourceList->focus, ta);
    EXPECT_TRUE(ta->focus);
    for (unsigned char c : {'a', 'b', 'c', 'd'}) {
        key = c;
        // The result stays 1 for the fourth character too, although the field drops it: it tells
        // that a field had the focus, not that the text changed.
        EXPECT_EQ(gSendCommand(EZelcomSendChar, &key), 1);
    }
    EXPECT_EQ(ta->text, "abc");  // at most three characters
    // 8 is the ASCII backspace, which removes the last character.
    key = 8;
    EXPECT_EQ(gSendCommand(EZelcomSendChar, &key), 1);
    EXPECT_EQ(ta->text, "ab");

    ClickAt(310, 310);
    EXPECT_EQ(gResourceList->focus, tb);
    EXPECT_FALSE(ta->focus);
    EXPECT_TRUE(tb->focus);
    key = 'z';
    gSendCommand(EZelcomSendChar, &key);
    EXPECT_EQ(tb->text, "z");
    EXPECT_EQ(ta->text, "ab");
    ClickAt(310, 310);  // clicking the focused field keeps it focused
    EXPECT_TRUE(tb->focus);

    // A click on a button takes the focus away.
    ClickAt(510, 110);
    EXPECT_EQ(gResourceList->focus, nullptr);
    EXPECT_FALSE(tb->focus);
    // The key is still valid; the 0 comes from the missing focus alone.
    EXPECT_EQ(gSendCommand(EZelcomSendChar, &key), 0);
    EXPECT_EQ(tb->text, "z");
}

TEST_F(Commands, ClickOnAnElementThatALoadTookAway) {
    Load(kPanel);
    Over(110, 110);
    // The second load does not clear the remembered element, so rollover still points into the
    // first tree. No pass may come between that load and the click, as it would replace the
    // pointer.
    CZelResource* old = gResourceList->rollover;
    ASSERT_NE(old, nullptr);
    Load({{"NAME", "ROOT", "R2"}, {"CHILD", "K"}, {"NAME", "KNOT", "K"}}, "other.r3d");
    SZelcomData d;
    d.value = 9;
    // The click still answers 1 with the element's name, but the new tree has no entry for it, so
    // child is null and the 9 in value is overwritten with 0.
    EXPECT_EQ(Click(&d), 1);
    EXPECT_EQ(d.name, "B");
    EXPECT_EQ(d.child, nullptr);
    EXPECT_EQ(d.value, 0);
}

TEST_F(Commands, ReloadReadsTheSameFileAgain) {
    Load(kPanel);
    CZelResource* oldB = Find("B")->resource;
    EXPECT_EQ(gSendCommand(EZelcomReload, nullptr), 0);
    // Looked up again because entries found before the reload belong to the earlier tree. As that
    // tree is not freed, its addresses cannot be reused and comparing the two resource pointers is
    // meaningful.
    CZelResChild* b = Find("B");
    EXPECT_NE(b->resource, oldB);
    EXPECT_EQ(oldB->name, "B");  // the earlier tree stays in memory
    EXPECT_EQ(gResourceList->fileName, "panel.r3d");
    EXPECT_EQ(gResourceList->directory, dir);
}

}  // namespace
