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

namespace {

const std::string kResourceDir = std::string(ASTROLON_DATA_DIR) + "/Resource/";
const std::string kResourceFile = kResourceDir + "resource0.r3d";

// The viewer's record: one address for the whole run, preset as the viewer
// presets it.
CZelGlobals sGlobals;
CZelReslistInterface sFacade;

const char* const kSwitches[] = {"RotationBt", "OrbitBt", "AnaglyphBt"};
const char* const kOneShots[] = {"GermanButton", "EnglishButton", "SonneButton", "MerkurButton",
                                 "VenusButton", "EarthButton", "MarsButton", "JupiterButton",
                                 "SaturnButton", "UranusButton", "NeptunButton", "QuitButton",
                                 "AppInfoButton", "OkButton"};
const char* const kPlanetBoxes[] = {"MerkurInfoBox", "VenusInfoBox", "EarthInfoBox",
                                    "MarsInfoBox", "JupiterInfoBox", "SaturnInfoBox",
                                    "UranusInfoBox", "NeptunInfoBox"};

struct Rect {
    float x0, y0, x1, y1;
    // Stretched sizes come out of float products: a hair counts as inside.
    bool Inside(const Rect& outer) const {
        const float e = 0.01f;
        return x0 >= outer.x0 - e && y0 >= outer.y0 - e && x1 <= outer.x1 + e && y1 <= outer.y1 + e;
    }
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Rect RectOf(const CZelResChild* e) {
    const SZelDrawParams& d = e->drawParams;
    return {d.x, d.y, d.x + d.width, d.y + d.height};
}

std::string Show(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g)-(%g, %g)", r.x0, r.y0, r.x1, r.y1);
    return buf;
}

// Reads the file into the list (command 1) and returns what it printed.
std::string Load(int width = 1024, int height = 768) {
    sGlobals.width = width;
    sGlobals.height = height;
    sGlobals.language = 0;
    sGlobals.tooltipDelay = 100;
    float yellow[4] = {1, 1, 0, 1};
    std::copy(yellow, yellow + 4, sGlobals.rolloverColor);
    testing::internal::CaptureStdout();
    sFacade.Init(kResourceFile.c_str(), &sGlobals);
    return testing::internal::GetCapturedStdout();
}

CZelResChild* Entry(const std::string& name) {
    SZelcomData d;
    d.name = name;
    testing::internal::CaptureStdout();  // a miss prints its line
    sFacade.SendCommand(EZelcomSearchChild, &d);
    testing::internal::GetCapturedStdout();
    return d.child;
}

template <class T>
T* Element(const std::string& name, EResourceType type) {
    CZelResChild* e = Entry(name);
    if (e == nullptr || e->resource == nullptr || e->resource->type != type) return nullptr;
    return dynamic_cast<T*>(e->resource);
}

void Relayout(int width, int height, int language) {
    sGlobals.width = width;
    sGlobals.height = height;
    sGlobals.language = language;
    sFacade.SendCommand(EZelcomAdjust, nullptr);
}

void Activate(const char* name) { sFacade.SendCommand(EZelcomActivate, const_cast<char*>(name)); }
void Deactivate(const char* name) { sFacade.SendCommand(EZelcomDeactivate, const_cast<char*>(name)); }

// Pointer at (x, y) for one rollover pass; the element it found.
CZelResource* PointAt(int x, int y) {
    CVector2<int> pos;
    pos.x = x;
    pos.y = y;
    sFacade.SendCommand(EZelcomRollover, &pos);
    return gResourceList->rollover;
}

// A click where the last rollover pass left the pointer.
SZelcomData Click() {
    SZelcomData d;
    sFacade.SendCommand(EZelcomClickAction, &d);
    return d;
}

std::vector<CZelResourceString*> AllStrings() {
    std::vector<CZelResourceString*> out;
    for (CZelResource* r : gResourceList->resources)
        if (r->type == EResString) out.push_back(static_cast<CZelResourceString*>(r));
    return out;
}

CZelResourceTooltipp* TooltipOf(CZelResource* owner) {
    for (CZelResChild& e : owner->children)
        if (e.resource != nullptr && e.resource->type == EResTooltipp)
            return static_cast<CZelResourceTooltipp*>(e.resource);
    return nullptr;
}

// Number of child entries, anywhere in the list, that place r.
int EntriesPlacing(const CZelResource* r) {
    int n = 0;
    for (CZelResource* owner : gResourceList->resources)
        for (CZelResChild& e : owner->children) n += e.resource == r;
    return n;
}

class ResourceFile : public testing::Test {
protected:
    void SetUp() override { output_ = Load(); }
    std::string output_;
};

TEST_F(ResourceFile, ReadsWithoutAnyMessage) {
    EXPECT_EQ(output_, "");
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

TEST_F(ResourceFile, SwitchesLatchAndShowTheirStateOnTheFace) {
    for (const char* name : kSwitches) {
        SCOPED_TRACE(name);
        auto* b = Element<CZelResourceButton>(name, EResButton);
        ASSERT_NE(b, nullptr) << "a BUTTON named " << name;
        EXPECT_EQ(b->flags & GROUP_NOACTIVE, 0u);
        EXPECT_EQ(b->id, -1) << "not in a radio group";
        EXPECT_EQ(b->status, EButtonNormal);
        ASSERT_NE(b->box, nullptr) << "a box face";
        ASSERT_NE(b->box->fillColor[0], nullptr);
        ASSERT_NE(b->box->fillColor[2], nullptr) << "a face for the open state";
        float diff = 0;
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
        Rect r = RectOf(Entry(name));
        int cx = int((r.x0 + r.x1) / 2), cy = int((r.y0 + r.y1) / 2);
        for (int expected : {0, 1, 0}) {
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
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(PointAt(cx, cy), b);
            SZelcomData d = Click();
            EXPECT_EQ(d.name, name);
            EXPECT_EQ(d.value, 0);
            EXPECT_NE(b->status, EButtonOpen);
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
        EXPECT_EQ(EntriesPlacing(e->resource), 1);
        if (e->resource->type == EResKnot) {
            EXPECT_LT(static_cast<CZelResourceKnot*>(e->resource)->id, 0)
                << "a grouped knot stays shown when hidden by name";
        }
    }
    // Each planet's box lies in the panel that the viewer shows with it.
    CZelResource* panel = Entry("Infobox")->resource;
    for (const char* name : kPlanetBoxes) EXPECT_EQ(Entry(name)->resource->parent, panel) << name;
    // The program box closes through its own OK button.
    CZelResChild* ok = Entry("OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->resource->parent, Entry("AppInfoBox")->resource);
}

// With the program box open, every point of it finds its OK button or
// nothing: no button beneath it can take the click.
TEST_F(ResourceFile, NoButtonReachableThroughTheProgramBox) {
    for (auto size : {std::pair<int, int>{1024, 768}, {1280, 1024}}) {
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
    for (int slot = 1; slot < 8; ++slot)
        EXPECT_TRUE(name->text[slot].empty()) << "slot " << slot << " would hide the name the viewer writes";
    auto* moon = Element<CZelResourceString>("MondName", EResString);
    ASSERT_NE(moon, nullptr);
    EXPECT_NE(moon->font, nullptr);
    EXPECT_EQ(moon->color, nullptr) << "the moon labels take their orbit colours";
    // A larger font for the body's name than for the moon labels.
    ASSERT_NE(name->font, nullptr);
    ASSERT_NE(moon->font, nullptr);
    EXPECT_GT(name->font->FontHeight(), moon->font->FontHeight());
}

TEST_F(ResourceFile, NoTextFieldTakesTheKeys) {
    for (CZelResource* r : gResourceList->resources) EXPECT_NE(r->type, EResTextfield) << r->name;
    unsigned char key = 's';
    EXPECT_EQ(sFacade.SendCommand(EZelcomSendChar, &key), 0);
}

TEST_F(ResourceFile, EveryTextInGermanAndEnglishInLatin1) {
    int strings = 0;
    for (CZelResourceString* s : AllStrings()) {
        if (s->name == "PlanetNameStr" || s->name == "MondName") continue;
        ++strings;
        SCOPED_TRACE(s->name);
        EXPECT_FALSE(s->text[0].empty()) << "German text";
        EXPECT_FALSE(s->text[1].empty()) << "English text";
        EXPECT_NE(s->font, nullptr);
        for (int slot = 0; slot < 2; ++slot)
            for (unsigned char c : s->text[slot])
                // Lead bytes of two-byte UTF-8 for Latin-1 letters; neither
                // language writes these letters.
                EXPECT_TRUE(c != 0xC2 && c != 0xC3) << "UTF-8 in \"" << s->text[slot] << "\"";
    }
    EXPECT_GT(strings, 50);
    // Umlauts and sharp s as single bytes reach the strings.
    std::string all;
    for (CZelResourceString* s : AllStrings()) all += s->text[0];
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

// The glyph rectangles of every font the file loads, read from its file.
std::map<std::string, std::vector<int32_t>> FontRects() {
    std::map<std::string, std::vector<int32_t>> rects;
    CDatabase3 db;
    db.Read(nullptr, kResourceDir, "resource0.r3d", '\t');
    std::string font;
    for (const CRecord& r : db.records) {
        if (r.fields[0] == "NAME") font = r.fields.size() == 3 && r.fields[1] == "FONT" ? r.fields[2] : "";
        if (r.fields[0] != "FILES" || font.empty() || r.fields.size() < 3) continue;
        std::string path = kResourceDir + r.fields[1] + "/R_" + r.fields[2] + ".bin";
        std::FILE* f = std::fopen(path.c_str(), "rb");
        EXPECT_NE(f, nullptr) << path;
        if (f == nullptr) continue;
        unsigned char bytes[4096];
        size_t n = std::fread(bytes, 1, sizeof bytes, f);
        std::fclose(f);
        EXPECT_EQ(n, sizeof bytes) << path;
        std::vector<int32_t>& v = rects[font];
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
        ASSERT_EQ(it->second.size(), 1024u);
        for (const std::string& text : s->text)
            for (unsigned char c : text) {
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
    auto isButton = [](CZelResource* x) {
        return x->type == EResButton || x->type == EResOptionButton || x->type == EResSlider;
    };
    if (isButton(r)) {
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

// At each size, in both languages and with each body's sheet shown: the
// panels lie inside the window and keep to their edges, do not overlap each
// other or the body, and every text lies inside its panel or button without
// touching another.
TEST_F(ResourceFile, LayoutStaysWholeAtEverySizeAndLanguage) {
    const std::pair<int, int> sizes[] = {{1024, 768}, {1280, 1024}, {1280, 720}, {1920, 1200}};
    std::vector<const char*> sheets(std::begin(kPlanetBoxes), std::end(kPlanetBoxes));
    sheets.push_back("InfoboxS");
    for (auto size : sizes)
        for (int language : {0, 1})
            for (const char* sheet : sheets) {
                int W = size.first, H = size.second;
                SCOPED_TRACE(testing::Message() << W << "x" << H << " language " << language << " " << sheet);
                bool sun = std::string(sheet) == "InfoboxS";
                for (const char* b : kPlanetBoxes) Deactivate(b);
                Deactivate("Infobox");
                Deactivate("InfoboxS");
                Deactivate("AppInfoBox");
                if (!sun) Activate("Infobox");
                Activate(sheet);
                // The viewer's name for the body (slot 0, whatever the language).
                SZelcomData name;
                name.name = "PlanetNameStr";
                sFacade.SendCommand(EZelcomSearchChild, &name);
                name.text = sun ? "Sonne" : language ? "Mercury" : "Merkur";
                sFacade.SendCommand(EZelcomSetString, &name);
                Relayout(W, H, language);

                const Rect window{0, 0, float(W), float(H)};
                std::vector<Panel> panels;
                for (const char* p : {"PlanetNameStr", "BodyPanel", "ControlBar", sun ? "InfoboxS" : "Infobox"}) {
                    CZelResChild* e = Entry(p);
                    ASSERT_NE(e, nullptr) << p;
                    ASSERT_NE(e->flags & CHILD_ACTIVE, 0u) << p;
                    panels.push_back({p, RectOf(e)});
                    EXPECT_TRUE(panels.back().rect.Inside(window)) << p << " " << Show(panels.back().rect);
                }
                for (size_t i = 0; i < panels.size(); ++i)
                    for (size_t j = i + 1; j < panels.size(); ++j)
                        EXPECT_FALSE(panels[i].rect.Overlaps(panels[j].rect))
                            << panels[i].name << " " << Show(panels[i].rect) << " and " << panels[j].name
                            << " " << Show(panels[j].rect);
                // Anchors: the bar spans the bottom, the sheet keeps to the right.
                Rect bar = RectOf(Entry("ControlBar"));
                EXPECT_NEAR(bar.x0, 0, 0.01);
                EXPECT_NEAR(bar.x1, W, 0.01);
                EXPECT_NEAR(bar.y1, H, 0.01);
                Rect info = panels[3].rect;
                EXPECT_FLOAT_EQ(info.x1, float(W - 10));

                // The body as the viewer first shows it: a sphere of radius
                // 20 x 0.7 seen from 80 units with a 45 degree view.
                float radius = std::tan(std::asin(14.0f / 80.0f)) / std::tan(22.5f * 3.14159265f / 180.0f) * H / 2;
                for (const Panel& p : panels) {
                    float nx = std::clamp(W / 2.0f, p.rect.x0, p.rect.x1);
                    float ny = std::clamp(H / 2.0f, p.rect.y0, p.rect.y1);
                    EXPECT_GT(std::hypot(nx - W / 2.0f, ny - H / 2.0f), radius) << p.name << " covers the body";
                }

                // Texts inside their panels, none over another.
                std::vector<std::string> failures;
                for (const char* p : {"BodyPanel", "ControlBar", sun ? "InfoboxS" : "Infobox"}) {
                    std::vector<std::pair<std::string, Rect>> texts;
                    CollectShown(Entry(p), &texts, &failures);
                    for (size_t i = 0; i < texts.size(); ++i)
                        for (size_t j = i + 1; j < texts.size(); ++j)
                            if (texts[i].second.Overlaps(texts[j].second))
                                failures.push_back(texts[i].first + " " + Show(texts[i].second) + " over " +
                                                   texts[j].first + " " + Show(texts[j].second));
                }
                for (const std::string& f : failures) ADD_FAILURE() << f;
            }
}

TEST_F(ResourceFile, ProgramBoxReadsWellInBothLanguages) {
    for (auto size : {std::pair<int, int>{1024, 768}, {1280, 1024}})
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
