// The interface resource file of the data set, read by the real reader and
// checked the way the viewer uses it: the names it looks up, the states it
// relies on, both languages, a glyph for every byte, and a layout that stays
// whole at the window sizes people use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <GL/gl.h>

#include "files/Database3.h"
#include "interface/ZelGlobals.h"
#include "interface/ZelReslistInterface.h"
#include "interface/ZelResourceBox.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceFont.h"
#include "interface/ZelResourceKnot.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceRoot.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTooltipp.h"
#include "support/gl_context.h"

namespace {

// Ends in a slash because the file and folder names are appended to it directly, here and in
// FontRects.
const std::string kResourceDir = std::string(ASTROLON_DATA_DIR) + "/Resource/";
const std::string kResourceFile = kResourceDir + "resource0.r3d";

// The viewer's record: one address for the whole run, preset as the viewer
// presets it.
CZelGlobals sGlobals;
// SetUp calls Init on this one object again before each test; the tests then reach the list it
// read through the global gResourceList.
CZelReslistInterface sFacade;

// These buttons must have GROUP_NOACTIVE clear, so that a click toggles them between open and
// normal.
const char* const kSwitches[] = {"RotationBt", "OrbitBt", "AnaglyphBt"};
// These must have GROUP_NOACTIVE set, so that a click reports the name with value 0 and leaves
// nothing open. The names are looked up exactly as written here.
const char* const kOneShots[] = {"GermanButton", "EnglishButton", "SonneButton", "MerkurButton",
                                 "VenusButton", "EarthButton", "MarsButton", "JupiterButton",
                                 "SaturnButton", "UranusButton", "NeptunButton", "QuitButton",
                                 "AppInfoButton", "OkButton"};
// Each of these must have Infobox as its parent. The sun's sheet, InfoboxS, is not among them
// because it is shown in place of Infobox.
const char* const kPlanetBoxes[] = {"MerkurInfoBox", "VenusInfoBox", "EarthInfoBox",
                                    "MarsInfoBox", "JupiterInfoBox", "SaturnInfoBox",
                                    "UranusInfoBox", "NeptunInfoBox"};

// Window sizes the interface is laid out for: 800 x 600 and up, in the
// common shapes and a tall and a wide one.
const std::pair<int, int> kWindowSizes[] = {{800, 600},  {1024, 768}, {1280, 720},  {1280, 1024},
                                            {1600, 600}, {800, 1000}, {1920, 1080}, {1920, 1200}};

// What the viewer writes into PlanetNameStr. The keys d and e switch the
// language without writing it again, so a name of either language can stand
// under either interface.
const char* const kBodyNames[] = {"Merkur", "Mercury", "Venus", "Erde",  "Earth",   "Mars", "Jupiter",
                                  "Saturn", "Uranus",  "Neptun", "Neptune", "Sonne", "Sun"};

// A rectangle in window pixels, from the upper left to the lower right corner; y grows downwards,
// so the bottom edge of the window is y1 = height.
struct Rect {
    float x0, y0, x1, y1;
    // Stretched sizes come out of float products: a hair counts as inside.
    bool Inside(const Rect& outer) const {
        // With an outer right edge of 1014, an inner edge at 1014.005 still passes and one at
        // 1014.02 does not.
        const float e = 0.01f;
        return x0 >= outer.x0 - e && y0 >= outer.y0 - e && x1 <= outer.x1 + e && y1 <= outer.y1 + e;
    }
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: 0 to 10
    // and 10 to 20 fail on 10 < 10. There is no tolerance here, unlike in Inside.
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Takes the rectangle from the draw parameters stored in the entry. The tests call Relayout after
// changing visibility, language or window size and before reading rectangles, so that the numbers
// belong to the current state.
Rect RectOf(const CZelResChild* e) {
    const SZelDrawParams& d = e->drawParams;
    return {d.x, d.y, d.x + d.width, d.y + d.height};
}

std::string Show(const Rect& r) {
    // A float printed with %g takes at most 12 characters, so four of them with the punctuation
    // stay below 60.
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g)-(%g, %g)", r.x0, r.y0, r.x1, r.y1);
    return buf;
}

// Reads the file into the list (command 1) and returns what it printed.
std::string Load(int width = 1024, int height = 768) {
    // The settings are filled before Init, which receives their address. The delay of 100 lies
    // outside the 30 to 70 that the tooltip test accepts, so that test passes only if loading has
    // replaced it.
    sGlobals.width = width;
    sGlobals.height = height;
    sGlobals.language = 0;
    sGlobals.tooltipDelay = 100;
    float yellow[4] = {1, 1, 0, 1};
    std::copy(yellow, yellow + 4, sGlobals.rolloverColor);
    // Capturing starts before Init so that every message of the reader lands in the returned
    // string; an empty result means it had nothing to report. Googletest allows one stdout capture
    // at a time, so it must end before Entry starts its own.
    testing::internal::CaptureStdout();
    sFacade.Init(kResourceFile.c_str(), &sGlobals);
    return testing::internal::GetCapturedStdout();
}

// Returns the child entry, which carries the flags and the rectangle of a placement; the element
// itself hangs behind its resource pointer. A miss shows as null, which the tests check where the
// name itself is in question.
CZelResChild* Entry(const std::string& name) {
    SZelcomData d;
    d.name = name;
    testing::internal::CaptureStdout();  // a miss prints its line
    sFacade.SendCommand(EZelcomSearchChild, &d);
    testing::internal::GetCapturedStdout();
    return d.child;
}

// Gives null when the name is missing, the entry is unbound, or the type code or the class
// differs. Callers therefore use ASSERT_NE before they touch the result.
template <class T>
T* Element(const std::string& name, EResourceType type) {
    CZelResChild* e = Entry(name);
    if (e == nullptr || e->resource == nullptr || e->resource->type != type) return nullptr;
    return dynamic_cast<T*>(e->resource);
}

// The settings are written first because the adjust command carries no data of its own. The values
// stay in sGlobals until the next Relayout or until Load puts back 1024 x 768 and German.
void Relayout(int width, int height, int language) {
    sGlobals.width = width;
    sGlobals.height = height;
    sGlobals.language = language;
    sFacade.SendCommand(EZelcomAdjust, nullptr);
}

// The cast is needed because SendCommand takes its data through a non-const pointer. The tests
// follow a change of visibility with Relayout before they read rectangles.
void Activate(const char* name) { sFacade.SendCommand(EZelcomActivate, const_cast<char*>(name)); }
void Deactivate(const char* name) { sFacade.SendCommand(EZelcomDeactivate, const_cast<char*>(name)); }

// Pointer at (x, y) for one rollover pass; the element it found.
CZelResource* PointAt(int x, int y) {
    CVector2<int> pos;
    pos.x = x;
    pos.y = y;
    sFacade.SendCommand(EZelcomRollover, &pos);
    // The pass leaves its result in the list, null when nothing was hit. Click passes no
    // coordinates, so a PointAt has to come before each click.
    return gResourceList->rollover;
}

// A click where the last rollover pass left the pointer.
SZelcomData Click() {
    SZelcomData d;
    sFacade.SendCommand(EZelcomClickAction, &d);
    return d;
}

// Walks the flat list instead of the tree, so strings in hidden boxes are included as well. The
// type code is what justifies the static_cast.
std::vector<CZelResourceString*> AllStrings() {
    std::vector<CZelResourceString*> out;
    for (CZelResource* r : gResourceList->resources)
        if (r->type == EResString) out.push_back(static_cast<CZelResourceString*>(r));
    return out;
}

// Looks at direct children only and returns the first tooltip, or null when the element has none.
CZelResourceTooltipp* TooltipOf(CZelResource* owner) {
    for (CZelResChild& e : owner->children)
        if (e.resource != nullptr && e.resource->type == EResTooltipp)
            return static_cast<CZelResourceTooltipp*>(e.resource);
    return nullptr;
}

// Number of child entries, anywhere in the list, that place r.
int EntriesPlacing(const CZelResource* r) {
    // Each match adds 1, since the comparison yields a bool. Pointers are compared, not names, so
    // two elements of the same name are not mixed up.
    int n = 0;
    for (CZelResource* owner : gResourceList->resources)
        for (CZelResChild& e : owner->children) n += e.resource == r;
    return n;
}

// Loads the file anew for each test, so that boxes shown or buttons opened by one test do not
// decide the next; BoxesStartHiddenEachPlacedOnce relies on this.
class ResourceFile : public testing::Test {
protected:
    void SetUp() override { output_ = Load(); }
    std::string output_;
};

TEST_F(ResourceFile, ReadsWithoutAnyMessage) {
    EXPECT_EQ(output_, "");
    // An ASSERT, because the next two lines dereference the list.
    ASSERT_NE(gResourceList, nullptr);
    EXPECT_NE(gResourceList->root, nullptr);
    EXPECT_EQ(gResourceList->lastError, 0);
}

TEST_F(ResourceFile, APassVisitsAHundredthOfTheLimitAtMost) {
    const unsigned long long n = gResourceList->CountPassVisits();
    std::printf("one pass visits %llu entries\n", n);
    EXPECT_GT(n, 0u);
    EXPECT_LE(n * 100, CZelResourceList::kMaxPassVisits);
}

TEST_F(ResourceFile, WalksFromAnyElementAndChainsStayFarUnderTheLimits) {
    const unsigned long long largest = gResourceList->CountLargestWalk();
    const int depth = gResourceList->NestingDepth(), sizes = gResourceList->SizeDepth();
    std::printf("largest walk %llu entries, entries nested %d deep, sizes %d deep\n", largest, depth, sizes);
    // No element outside the tree starts a longer walk than the root.
    EXPECT_EQ(largest, gResourceList->CountPassVisits());
    EXPECT_GT(depth, 0);
    EXPECT_LE(depth * 50, CZelResourceList::kMaxDepth);
    EXPECT_LE(sizes * 50, CZelResourceList::kMaxDepth);
}

TEST_F(ResourceFile, SwitchesLatchAndShowTheirStateOnTheFace) {
    for (const char* name : kSwitches) {
        SCOPED_TRACE(name);
        auto* b = Element<CZelResourceButton>(name, EResButton);
        ASSERT_NE(b, nullptr) << "a BUTTON named " << name;
        // The clear flag is what lets the button latch; OneShotButtonsDoNotLatch demands the
        // opposite.
        EXPECT_EQ(b->flags & GROUP_NOACTIVE, 0u);
        EXPECT_EQ(b->id, -1) << "not in a radio group";
        EXPECT_EQ(b->status, EButtonNormal);
        ASSERT_NE(b->box, nullptr) << "a box face";
        ASSERT_NE(b->box->fillColor[0], nullptr);
        ASSERT_NE(b->box->fillColor[2], nullptr) << "a face for the open state";
        float diff = 0;
        // Sums the differences of red, green and blue and leaves alpha out. Faces that differ by
        // 0.1, 0.3 and 0.1 give 0.5 and pass; 0.1 in each channel gives 0.3 and fails.
        for (int i = 0; i < 3; ++i) diff += std::fabs(b->box->fillColor[0][i] - b->box->fillColor[2][i]);
        EXPECT_GT(diff, 0.4f) << "closed and open faces plainly differ";
    }
}

TEST_F(ResourceFile, OneShotButtonsDoNotLatch) {
    for (const char* name : kOneShots) {
        SCOPED_TRACE(name);
        auto* b = Element<CZelResourceButton>(name, EResButton);
        ASSERT_NE(b, nullptr) << "a BUTTON named " << name;
        EXPECT_NE(b->flags & GROUP_NOACTIVE, 0u);
        EXPECT_EQ(b->id, -1);
        EXPECT_TRUE(b->box != nullptr || b->image != nullptr) << "a face";
    }
}

// What the viewer does at start-up and on clicks: command 11 opens a switch,
// a click closes it and the next one opens it again; a one-shot button
// reports its name and stays closed.
TEST_F(ResourceFile, ClicksOperateTheButtonsAsTheViewerExpects) {
    Activate("AppInfoBox");  // OkButton is inside it
    // The click points below are computed from rectangles, so the layout has to run after the box
    // was shown.
    Relayout(1024, 768, 0);
    for (const char* name : kSwitches) {
        SCOPED_TRACE(name);
        SZelcomData set;
        set.name = name;
        set.value = 1;
        sFacade.SendCommand(EZelcomSetButton, &set);
        auto* b = Element<CZelResourceButton>(name, EResButton);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->status, EButtonOpen);
        // The middle of the button is used as the pointer position, far from edges that a
        // neighbour might share.
        Rect r = RectOf(Entry(name));
        int cx = int((r.x0 + r.x1) / 2), cy = int((r.y0 + r.y1) / 2);
        // The command above left the switch open, so the first click closes it (0), the second
        // opens it (1) and the third closes it again (0).
        for (int expected : {0, 1, 0}) {
            // Repeated before each click and asserted, because Click acts on whatever the last
            // rollover pass found.
            ASSERT_EQ(PointAt(cx, cy), b);
            SZelcomData d = Click();
            EXPECT_EQ(d.name, name);
            EXPECT_EQ(d.value, expected);
            EXPECT_EQ(b->status, expected ? EButtonOpen : EButtonNormal);
        }
    }
    for (const char* name : kOneShots) {
        SCOPED_TRACE(name);
        auto* b = Element<CZelResourceButton>(name, EResButton);
        ASSERT_NE(b, nullptr);
        Rect r = RectOf(Entry(name));
        int cx = int((r.x0 + r.x1) / 2), cy = int((r.y0 + r.y1) / 2);
        // The second round shows that the first click left no latched state behind.
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(PointAt(cx, cy), b);
            SZelcomData d = Click();
            EXPECT_EQ(d.name, name);
            EXPECT_EQ(d.value, 0);
            EXPECT_NE(b->status, EButtonOpen);
            // The open state is kept both in status and as a flag, so both are checked.
            EXPECT_EQ(b->flags & GROUP_OPEN, 0u);
        }
    }
}

TEST_F(ResourceFile, BoxesStartHiddenEachPlacedOnce) {
    std::vector<std::string> boxes = {"AppInfoBox", "Infobox", "InfoboxS"};
    boxes.insert(boxes.end(), std::begin(kPlanetBoxes), std::end(kPlanetBoxes));
    for (const std::string& name : boxes) {
        SCOPED_TRACE(name);
        CZelResChild* e = Entry(name);
        ASSERT_NE(e, nullptr) << "reachable from the root";
        ASSERT_NE(e->resource, nullptr);
        EXPECT_EQ(e->flags & CHILD_ACTIVE, 0u) << "hidden at the start";
        // A command by name reaches one entry. A second placement of the same box would have its
        // own shown flag and would not follow.
        EXPECT_EQ(EntriesPlacing(e->resource), 1);
        if (e->resource->type == EResKnot) {
            EXPECT_LT(static_cast<CZelResourceKnot*>(e->resource)->id, 0)
                << "a grouped knot stays shown when hidden by name";
        }
    }
    // Each planet's box lies in the panel that the viewer shows with it.
    CZelResource* panel = Entry("Infobox")->resource;
    // A planet's sheet is visible only while Infobox is shown too, since nothing below a hidden
    // entry is drawn. A sheet placed elsewhere would not appear and vanish with the panel.
    for (const char* name : kPlanetBoxes) EXPECT_EQ(Entry(name)->resource->parent, panel) << name;
    // The program box closes through its own OK button.
    CZelResChild* ok = Entry("OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->resource->parent, Entry("AppInfoBox")->resource);
}

// With the program box open, every point of it finds its OK button or
// nothing: no button beneath it can take the click.
TEST_F(ResourceFile, NoButtonReachableThroughTheProgramBox) {
    for (auto size : kWindowSizes) {
        for (int language : {0, 1}) {
            SCOPED_TRACE(testing::Message() << size.first << "x" << size.second << " language " << language);
            Activate("AppInfoBox");
            Activate("Infobox");
            Activate("EarthInfoBox");
            Relayout(size.first, size.second, language);
            Rect box = RectOf(Entry("AppInfoBox"));
            CZelResource* ok = Entry("OkButton")->resource;
            Rect okRect = RectOf(Entry("OkButton"));
            EXPECT_EQ(PointAt(int(okRect.x0 + okRect.x1) / 2, int(okRect.y0 + okRect.y1) / 2), ok);
            int strays = 0;
            for (int y = int(box.y0); y <= int(box.y1); y += 3)
                for (int x = int(box.x0); x <= int(box.x1); x += 3) {
                    CZelResource* hit = PointAt(x, y);
                    if (hit != nullptr && hit != ok && strays++ < 5)
                        ADD_FAILURE() << hit->name << " at " << x << ", " << y;
                }
            EXPECT_EQ(strays, 0);
            Deactivate("AppInfoBox");
        }
    }
}

TEST_F(ResourceFile, NameStringsAsTheViewerUsesThem) {
    auto* name = Element<CZelResourceString>("PlanetNameStr", EResString);
    ASSERT_NE(name, nullptr);
    EXPECT_NE(name->font, nullptr);
    EXPECT_FALSE(name->text[0].empty());
    // The slots are languages. The viewer writes the name to slot 0 alone, so a text in slot 1
    // would be shown in English instead of it.
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_TRUE(name->text[slot].empty()) << "slot " << slot << " would hide the name the viewer writes";
    auto* moon = Element<CZelResourceString>("MondName", EResString);
    ASSERT_NE(moon, nullptr);
    EXPECT_NE(moon->font, nullptr);
    EXPECT_EQ(moon->color, nullptr) << "the moon labels take their orbit colours";
    // A larger font for the body's name than for the moon labels.
    ASSERT_NE(name->font, nullptr);
    // The checks further up are EXPECTs and let the test run on with a null font; these ASSERTs
    // guard the calls to FontHeight.
    ASSERT_NE(moon->font, nullptr);
    EXPECT_GT(name->font->FontHeight(), moon->font->FontHeight());
}

TEST_F(ResourceFile, NoTextFieldTakesTheKeys) {
    for (CZelResource* r : gResourceList->resources) EXPECT_NE(r->type, EResTextfield) << r->name;
    unsigned char key = 's';
    // A result of 0 says that no element consumed the key.
    EXPECT_EQ(sFacade.SendCommand(EZelcomSendChar, &key), 0);
}

TEST_F(ResourceFile, EveryTextInGermanAndEnglishInLatin1) {
    int strings = 0;
    for (CZelResourceString* s : AllStrings()) {
        // These two are filled by the viewer at run time and do not follow the rule of one text
        // per language.
        if (s->name == "PlanetNameStr" || s->name == "MondName") continue;
        ++strings;
        SCOPED_TRACE(s->name);
        EXPECT_FALSE(s->text[0].empty()) << "German text";
        EXPECT_FALSE(s->text[1].empty()) << "English text";
        EXPECT_NE(s->font, nullptr);
        // The bytes are read as unsigned char. As a signed char, 0xC3 would be -61 and the
        // comparison below could never match.
        for (int slot = 0; slot < 2; ++slot)
            for (unsigned char c : s->text[slot])
                // Lead bytes of two-byte UTF-8 for Latin-1 letters; neither
                // language writes these letters.
                EXPECT_TRUE(c != 0xC2 && c != 0xC3) << "UTF-8 in \"" << s->text[slot] << "\"";
    }
    // Keeps the loop from passing because it found few strings or none.
    EXPECT_GT(strings, 50);
    // Umlauts and sharp s as single bytes reach the strings.
    std::string all;
    // The texts may be joined without a separator, because the search is for single bytes.
    for (CZelResourceString* s : AllStrings()) all += s->text[0];
    // In Latin-1 these bytes are ä, ö, ü, ß and Ä.
    for (char c : {'\xE4', '\xF6', '\xFC', '\xDF', '\xC4'}) EXPECT_NE(all.find(c), std::string::npos);
}

TEST_F(ResourceFile, EveryButtonSaysWhatItDoesInBothLanguages) {
    std::vector<std::string> buttons(std::begin(kSwitches), std::end(kSwitches));
    buttons.insert(buttons.end(), std::begin(kOneShots), std::end(kOneShots));
    for (const std::string& name : buttons) {
        SCOPED_TRACE(name);
        CZelResource* b = Entry(name)->resource;
        CZelResourceTooltipp* tip = TooltipOf(b);
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(tip->label, nullptr);
        EXPECT_GE(tip->label->text[0].size(), 10u);
        EXPECT_GE(tip->label->text[1].size(), 10u);
        EXPECT_NE(tip->label->text[0], tip->label->text[1]);
        // The tooltip's box (8 pixels beside the text) fits the narrowest
        // window the interface is laid out for.
        for (int language : {0, 1}) {
            sGlobals.language = language;
            EXPECT_LE(tip->label->UnscaledWidth() + 16, kWindowSizes[0].first) << tip->label->CurrentText();
        }
        sGlobals.language = 0;
    }
    // A delay of about two thirds of a second at 60 to 100 frames a second.
    EXPECT_GE(sGlobals.tooltipDelay, 30);
    EXPECT_LE(sGlobals.tooltipDelay, 70);

    // The tooltip of a button under a still pointer shows after the delay.
    Relayout(1024, 768, 1);
    CZelResChild* entry = Entry("QuitButton");
    Rect r = RectOf(entry);
    CZelResourceTooltipp* tip = TooltipOf(entry->resource);
    auto tipShown = [&] {
        for (CZelResChild& e : entry->resource->children)
            if (e.resource == tip) return (e.flags & CHILD_ACTIVE) != 0;
        return false;
    };
    PointAt(0, 0);
    for (int pass = 1; pass <= sGlobals.tooltipDelay + 3; ++pass) {
        PointAt(int(r.x0) + 5, int(r.y0) + 5);
        EXPECT_EQ(tipShown(), pass == sGlobals.tooltipDelay + 3) << "pass " << pass;
    }
}

// With the switch off the body stops turning and its moons (in the sun
// view, the planets) stop on their orbits, while the sun's surface and halo
// go on: the tooltip says what stops, not "all motion".
TEST_F(ResourceFile, MotionSwitchSaysWhatItStops) {
    CZelResourceTooltipp* tip = TooltipOf(Entry("RotationBt")->resource);
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->label, nullptr);
    const struct {
        int slot;
        std::vector<std::string> words;
    } kTexts[] = {
        {0, {"Drehung", "Monde", "Planeten"}},
        {1, {"turning", "moons", "planets"}},
    };
    for (const auto& t : kTexts)
        for (const std::string& w : t.words)
            EXPECT_NE(tip->label->text[t.slot].find(w), std::string::npos)
                << "\"" << tip->label->text[t.slot] << "\" names no " << w;
}

// The glyph rectangles of every font the file loads, read from its file.
std::map<std::string, std::vector<int32_t>> FontRects() {
    // Reads the resource file a second time as plain tab-separated records, because the glyph
    // rectangles are wanted as they stand in the font's own file. The result maps a font name to
    // its values.
    std::map<std::string, std::vector<int32_t>> rects;
    CDatabase3 db;
    db.Read(nullptr, kResourceDir, "resource0.r3d", '\t');
    std::string font;
    for (const CRecord& r : db.records) {
        // Remembers which font the following records belong to. A record NAME, FONT, Font16 sets
        // "Font16"; any other NAME record clears it, so that FILES records of other elements are
        // skipped below.
        if (r.fields[0] == "NAME") font = r.fields.size() == 3 && r.fields[1] == "FONT" ? r.fields[2] : "";
        if (r.fields[0] != "FILES" || font.empty() || r.fields.size() < 3) continue;
        // A record FILES, fonts, Small leads to fonts/R_Small.bin below the resource folder.
        std::string path = kResourceDir + r.fields[1] + "/R_" + r.fields[2] + ".bin";
        std::FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_NE(f, nullptr) << path;
        if (f == nullptr) continue;
        // Exactly one table: 256 glyphs with four 32-bit values each make 4096 bytes.
        unsigned char bytes[4096];
        size_t n = std::fread(bytes, 1, sizeof bytes, f);
        std::fclose(f);
        EXPECT_EQ(n, sizeof bytes) << path;
        std::vector<int32_t>& v = rects[font];
        // Builds each value from its bytes with the lowest first, so the result does not depend on
        // the machine's byte order: 1, 2, 0, 0 gives 513. An incomplete group at the end of a
        // short file is dropped.
        for (size_t i = 0; i + 3 < n; i += 4)
            v.push_back(int32_t(uint32_t(bytes[i]) | uint32_t(bytes[i + 1]) << 8 |
                                uint32_t(bytes[i + 2]) << 16 | uint32_t(bytes[i + 3]) << 24));
    }
    return rects;
}

TEST_F(ResourceFile, EveryByteOfEveryTextHasAGlyphInItsFont) {
    std::map<std::string, std::vector<int32_t>> rects = FontRects();
    EXPECT_GE(rects.size(), 2u);
    int checked = 0;
    for (CZelResourceString* s : AllStrings()) {
        SCOPED_TRACE(s->name);
        ASSERT_NE(s->font, nullptr);
        auto it = rects.find(s->font->name);
        ASSERT_NE(it, rects.end()) << "font " << s->font->name << " has no rectangle file";
        // Guards the index below: byte 255 reaches up to 4 * 255 + 3 = 1023. A font with two FILES
        // records would gather 2048 values and fail here.
        ASSERT_EQ(it->second.size(), 1024u);
        for (const std::string& text : s->text)
            for (unsigned char c : text) {
                // The four values of a glyph are left, top, right and bottom; byte 65 uses values
                // 260 to 263. Width and height must both be above zero, which holds for the space
                // character too.
                const int32_t* g = &it->second[4 * c];
                EXPECT_TRUE(g[2] > g[0] && g[3] > g[1])
                    << "byte " << int(c) << " of \"" << text << "\" in " << s->font->name;
                ++checked;
            }
    }
    EXPECT_GT(checked, 1000);
}

struct Panel {
    const char* name;
    Rect rect;
};

// Every shown text below entry e with its window rectangle; buttons count
// whole (their own text is checked against the button).
void CollectShown(CZelResChild* e, std::vector<std::pair<std::string, Rect>>* texts,
                  std::vector<std::string>* failures) {
    CZelResource* r = e->resource;
    Rect outer = RectOf(e);
    if (ZelIsButtonKind(r)) {
        auto* b = dynamic_cast<CZelResourceButton*>(r);
        if (b != nullptr && b->textChild != nullptr && !RectOf(b->textChild).Inside(outer))
            failures->push_back("text of " + r->name + " " + Show(RectOf(b->textChild)) + " outside " + Show(outer));
        texts->push_back({r->name, outer});
        return;
    }
    for (CZelResChild& c : r->children) {
        if (!(c.flags & CHILD_ACTIVE) || c.resource == nullptr) continue;
        Rect inner = RectOf(&c);
        if (!inner.Inside(outer))
            failures->push_back(c.resource->name + " " + Show(inner) + " outside " + r->name + " " + Show(outer));
        if (c.resource->type == EResString)
            texts->push_back({c.resource->name, inner});
        else
            CollectShown(&c, texts, failures);
    }
}

// Every shown control below the entries of r: what a click may reach.
void CollectButtons(CZelResource* r, std::vector<CZelResChild*>* out) {
    for (CZelResChild& c : r->children) {
        if (!(c.flags & CHILD_ACTIVE) || c.resource == nullptr) continue;
        if (ZelIsButtonKind(c.resource))
            out->push_back(&c);
        else
            CollectButtons(c.resource, out);
    }
}

// Both edges count: what the hit test takes in, as the drawn frame does.
bool Touches(const Rect& a, const Rect& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

bool Holds(const Rect& r, int x, int y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

// Pointer spots on a ring around r, every few pixels: `by` pixels outside
// its edges (negative: inside them).
std::vector<std::pair<int, int>> Ring(const Rect& r, int by) {
    const int x0 = int(std::floor(r.x0)) - by, x1 = int(std::ceil(r.x1)) + by;
    const int y0 = int(std::floor(r.y0)) - by, y1 = int(std::ceil(r.y1)) + by;
    std::vector<std::pair<int, int>> spots;
    for (int x = x0; x <= x1; x += 3) {
        spots.push_back({x, y0});
        spots.push_back({x, y1});
    }
    for (int y = y0; y <= y1; y += 3) {
        spots.push_back({x0, y});
        spots.push_back({x1, y});
    }
    return spots;
}

// At each size, in both languages, with each body's sheet shown and the
// program box closed and open: the panels lie inside the window and keep to
// their edges, do not cover each other, the body or its name (the program
// box lies over the sheet on purpose), every text lies inside its panel or
// button without touching another, and every control lies inside the window
// apart from every other, so that a click anywhere on a control's face
// reaches that control and a click beside it reaches no other.
TEST_F(ResourceFile, LayoutStaysWholeAtEverySizeAndLanguage) {
    auto* nameString = Element<CZelResourceString>("PlanetNameStr", EResString);
    ASSERT_NE(nameString, nullptr);
    ASSERT_NE(nameString->font, nullptr);
    const char* widest = kBodyNames[0];
    for (const char* n : kBodyNames)
        if (nameString->font->FontWidth(n) > nameString->font->FontWidth(widest)) widest = n;

    std::vector<const char*> sheets(std::begin(kPlanetBoxes), std::end(kPlanetBoxes));
    sheets.push_back("InfoboxS");
    for (auto size : kWindowSizes)
        for (int language : {0, 1})
            for (const char* sheet : sheets)
                for (bool programBox : {false, true}) {
                    int W = size.first, H = size.second;
                    SCOPED_TRACE(testing::Message() << W << "x" << H << " language " << language << " " << sheet
                                                    << (programBox ? " with the program box" : ""));
                    bool sun = std::string(sheet) == "InfoboxS";
                    for (const char* b : kPlanetBoxes) Deactivate(b);
                    Deactivate("Infobox");
                    Deactivate("InfoboxS");
                    Deactivate("AppInfoBox");
                    if (!sun) Activate("Infobox");
                    Activate(sheet);
                    if (programBox) Activate("AppInfoBox");
                    // The viewer's name for the body (slot 0, whatever the language).
                    SZelcomData name;
                    name.name = "PlanetNameStr";
                    sFacade.SendCommand(EZelcomSearchChild, &name);
                    name.text = widest;
                    sFacade.SendCommand(EZelcomSetString, &name);
                    Relayout(W, H, language);

                    const Rect window{0, 0, float(W), float(H)};
                    const char* sheetPanel = sun ? "InfoboxS" : "Infobox";
                    std::vector<Panel> panels;
                    std::vector<const char*> names = {"PlanetNameStr", "BodyPanel", "ControlBar", sheetPanel};
                    if (programBox) names.push_back("AppInfoBox");
                    for (const char* p : names) {
                        CZelResChild* e = Entry(p);
                        ASSERT_NE(e, nullptr) << p;
                        ASSERT_NE(e->flags & CHILD_ACTIVE, 0u) << p;
                        panels.push_back({p, RectOf(e)});
                        EXPECT_TRUE(panels.back().rect.Inside(window)) << p << " " << Show(panels.back().rect);
                    }
                    auto overSheet = [&](const Panel& a, const Panel& b) {
                        return std::string(a.name) == "AppInfoBox" && std::string(b.name) == sheetPanel;
                    };
                    for (size_t i = 0; i < panels.size(); ++i)
                        for (size_t j = i + 1; j < panels.size(); ++j)
                            if (!overSheet(panels[i], panels[j]) && !overSheet(panels[j], panels[i])) {
                                EXPECT_FALSE(panels[i].rect.Overlaps(panels[j].rect))
                                    << panels[i].name << " " << Show(panels[i].rect) << " and " << panels[j].name
                                    << " " << Show(panels[j].rect);
                            }
                    // Anchors: the bar spans the bottom, the sheet keeps to the right.
                    Rect bar = RectOf(Entry("ControlBar"));
                    EXPECT_NEAR(bar.x0, 0, 0.01);
                    EXPECT_NEAR(bar.x1, W, 0.01);
                    EXPECT_NEAR(bar.y1, H, 0.01);
                    Rect info = panels[3].rect;
                    EXPECT_FLOAT_EQ(info.x1, float(W - 10));

                    // The body as the viewer first shows it: a sphere of radius
                    // 20 x 0.7 (the sun's 20.2 x 0.7) seen from 80 units with a
                    // 45 degree view. Only the program box, opened by the user,
                    // may lie over it.
                    float bodyRadius = (sun ? 20.2f : 20.0f) * 0.7f;
                    float radius =
                        std::tan(std::asin(bodyRadius / 80.0f)) / std::tan(22.5f * 3.14159265f / 180.0f) * H / 2;
                    for (const Panel& p : panels) {
                        if (std::string(p.name) == "AppInfoBox") continue;
                        float nx = std::clamp(W / 2.0f, p.rect.x0, p.rect.x1);
                        float ny = std::clamp(H / 2.0f, p.rect.y0, p.rect.y1);
                        EXPECT_GT(std::hypot(nx - W / 2.0f, ny - H / 2.0f), radius) << p.name << " covers the body";
                    }

                    // Texts inside their panels, none over another.
                    std::vector<std::string> failures;
                    for (const char* p : names) {
                        if (std::string(p) == "PlanetNameStr") continue;
                        std::vector<std::pair<std::string, Rect>> texts;
                        CollectShown(Entry(p), &texts, &failures);
                        for (size_t i = 0; i < texts.size(); ++i)
                            for (size_t j = i + 1; j < texts.size(); ++j)
                                if (texts[i].second.Overlaps(texts[j].second))
                                    failures.push_back(texts[i].first + " " + Show(texts[i].second) + " over " +
                                                       texts[j].first + " " + Show(texts[j].second));
                    }

                    // Controls: inside the window, none touching another.
                    std::vector<CZelResChild*> buttons;
                    CollectButtons(gResourceList->root, &buttons);
                    EXPECT_GE(buttons.size(), programBox ? 17u : 16u);
                    for (size_t i = 0; i < buttons.size(); ++i) {
                        Rect a = RectOf(buttons[i]);
                        if (!a.Inside(window))
                            failures.push_back(buttons[i]->resource->name + " " + Show(a) + " outside the window");
                        for (size_t j = i + 1; j < buttons.size(); ++j)
                            if (Touches(a, RectOf(buttons[j])))
                                failures.push_back(buttons[i]->resource->name + " " + Show(a) + " touches " +
                                                   buttons[j]->resource->name + " " + Show(RectOf(buttons[j])));
                    }
                    // What the rollover pass finds, and so what a click
                    // operates: the control on a spot of its face, and beside
                    // it nothing but a control whose face is there.
                    for (CZelResChild* b : buttons) {
                        Rect face = RectOf(b);
                        std::vector<std::pair<int, int>> inside = Ring(face, -1);
                        inside.push_back({int((face.x0 + face.x1) / 2), int((face.y0 + face.y1) / 2)});
                        int wrong = 0;
                        for (auto [x, y] : inside) {
                            CZelResource* hit = PointAt(x, y);
                            if (hit != b->resource && wrong++ < 3)
                                failures.push_back(std::string("a click on ") + b->resource->name + " at " +
                                                   std::to_string(x) + ", " + std::to_string(y) + " reaches " +
                                                   (hit ? hit->name : "nothing"));
                        }
                        for (auto [x, y] : Ring(face, 2)) {
                            CZelResource* hit = PointAt(x, y);
                            if (hit == nullptr) continue;
                            bool drawnThere = false;
                            for (CZelResChild* o : buttons)
                                drawnThere = drawnThere || (o->resource == hit && Holds(RectOf(o), x, y));
                            if (!drawnThere && wrong++ < 3)
                                failures.push_back(std::string("a click beside ") + b->resource->name + " at " +
                                                   std::to_string(x) + ", " + std::to_string(y) + " reaches " +
                                                   hit->name);
                        }
                    }
                    PointAt(-100, -100);
                    for (const std::string& f : failures) ADD_FAILURE() << f;
                }
}

// The interface drawn as the viewer's 2D pass draws it (one unit a pixel,
// origin bottom left) over a window cleared to one grey level, read back
// through the test window: the 256 x 256 pixels whose top-left corner is at
// (x0, y0) in interface coordinates, RGB, top row first.
std::vector<uint8_t> DrawnOver(float grey, int x0, int y0) {
    const int n = astrotest::kGlWidth, H = sGlobals.height;
    glViewport(-x0, -(H - y0 - n), sGlobals.width, H);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, sGlobals.width, 0, H, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glClearColor(grey, grey, grey, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    sFacade.SendCommand(EZelcomDraw, nullptr);
    glFinish();
    std::vector<uint8_t> rgba = astrotest::ReadBackBuffer(0, 0, n, n);
    std::vector<uint8_t> rgb(size_t(n) * n * 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            for (int k = 0; k < 3; ++k) rgb[(size_t(y) * n + x) * 3 + k] = rgba[(size_t(n - 1 - y) * n + x) * 4 + k];
    return rgb;
}

// The moon and planet labels are drawn before the interface: whatever lies
// under a panel, black sky or a white label, the panel looks the same.
TEST_F(ResourceFile, PanelsHideWhatLiesUnderThem) {
    ASSERT_GE(astrotest::kGlHeight, 256);
    struct View {
        const char* sheet;
        bool programBox;
        std::vector<const char*> panels;
    };
    const View views[] = {
        {"EarthInfoBox", false, {"BodyPanel", "ControlBar", "Infobox"}},
        {"InfoboxS", false, {"InfoboxS"}},
        {"EarthInfoBox", true, {"AppInfoBox"}},
    };
    for (auto size : {std::pair<int, int>{1024, 768}, {800, 600}})
        for (const View& v : views) {
            SCOPED_TRACE(testing::Message() << size.first << "x" << size.second << " " << v.sheet
                                            << (v.programBox ? " with the program box" : ""));
            bool sun = std::string(v.sheet) == "InfoboxS";
            for (const char* b : kPlanetBoxes) Deactivate(b);
            Deactivate(sun ? "Infobox" : "InfoboxS");
            if (!sun) Activate("Infobox");
            Activate(v.sheet);
            if (v.programBox)
                Activate("AppInfoBox");
            else
                Deactivate("AppInfoBox");
            Relayout(size.first, size.second, 0);
            PointAt(-100, -100);
            for (const char* name : v.panels) {
                // The panel's pixels inside its outline, a tile at a time.
                Rect r = RectOf(Entry(name));
                const int x0 = int(std::ceil(r.x0)) + 1, y0 = int(std::ceil(r.y0)) + 1;
                const int x1 = int(std::floor(r.x1)) - 1, y1 = int(std::floor(r.y1)) - 1;
                const int n = 256;
                long differing = 0, pixels = 0;
                for (int ty = y0; ty < y1; ty += n)
                    for (int tx = x0; tx < x1; tx += n) {
                        std::vector<uint8_t> black = DrawnOver(0, tx, ty), white = DrawnOver(1, tx, ty);
                        for (int y = ty; y < std::min(ty + n, y1); ++y)
                            for (int x = tx; x < std::min(tx + n, x1); ++x) {
                                size_t i = (size_t(y - ty) * n + (x - tx)) * 3;
                                ++pixels;
                                differing += black[i] != white[i] || black[i + 1] != white[i + 1] ||
                                             black[i + 2] != white[i + 2];
                            }
                    }
                EXPECT_GT(pixels, 1000) << name;
                EXPECT_EQ(differing, 0) << name << " " << Show(r) << " shows what lies under it";
            }
        }
    EXPECT_EQ(astrotest::TakeGlError(), GLenum(GL_NO_ERROR));
}

TEST_F(ResourceFile, ProgramBoxReadsWellInBothLanguages) {
    for (auto size : kWindowSizes)
        for (int language : {0, 1}) {
            SCOPED_TRACE(testing::Message() << size.first << "x" << size.second << " language " << language);
            Activate("AppInfoBox");
            Relayout(size.first, size.second, language);
            CZelResChild* e = Entry("AppInfoBox");
            const Rect window{0, 0, float(size.first), float(size.second)};
            EXPECT_TRUE(RectOf(e).Inside(window)) << Show(RectOf(e));
            EXPECT_FALSE(RectOf(e).Overlaps(RectOf(Entry("ControlBar"))));
            EXPECT_FALSE(RectOf(e).Overlaps(RectOf(Entry("BodyPanel"))));
            std::vector<std::pair<std::string, Rect>> texts;
            std::vector<std::string> failures;
            CollectShown(e, &texts, &failures);
            EXPECT_GT(texts.size(), 10u);
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j)
                    if (texts[i].second.Overlaps(texts[j].second))
                        failures.push_back(texts[i].first + " over " + texts[j].first);
            for (const std::string& f : failures) ADD_FAILURE() << f;
            // Version and credits the box must carry.
            std::string all;
            for (CZelResChild& c : e->resource->children)
                if (c.resource->type == EResString)
                    all += static_cast<CZelResourceString*>(c.resource)->text[language] + "\n";
            for (const char* want : {"Astrolon", "1.1", "NASA Blue Marble", "DejaVu", "stellarium-data"})
                EXPECT_NE(all.find(want), std::string::npos) << want;
        }
}

}  // namespace
