// Start-up and the interface glue against the real interface library and
// the program's own resource file, in a window of the program's size: the
// first reshape's loading, the information boxes and the body's name, every
// button clicked the way the program's frames and clicks reach it, the keys,
// the labels of the satellites and a later reshape.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app_start.h"
#include "data_folder.h"
#include "gl_checks.h"
#include "interface/ZelResChild.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceString.h"
#include "support/gl_context.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"
#include "viewer/Random.h"
#include "window_main.h"

namespace {

using astrotest::kWindowHeight;
using astrotest::kWindowWidth;

// Only the boxes tied to a body are listed. The program's own box, AppInfoBox, is left out and
// checked by name, so the sets compared below depend on the chosen body alone.
const char* const kBoxes[] = {"Infobox",       "InfoboxS",     "MerkurInfoBox",  "VenusInfoBox",
                              "EarthInfoBox",  "MarsInfoBox",  "JupiterInfoBox", "SaturnInfoBox",
                              "UranusInfoBox", "NeptunInfoBox"};

using astrotest::ClickAt;
using astrotest::ExpectAlive;
using astrotest::GreyTexture;
// Looked up anew at each call, because a reload puts new entries in the tree; a pointer kept from
// before it no longer stands for the element on screen.
CZelResChild* Entry(const char* name) { return astrotest::ElementEntry(name); }

// A name without an entry counts as hidden, so callers need no null check.
bool Shown(const char* name) {
    CZelResChild* e = Entry(name);
    return e != nullptr && (e->flags & CHILD_ACTIVE) != 0;
}

// Reads the open state from the resource behind the entry, not from the entry's own flags. An
// unknown name, or an element that is not a button, counts as closed.
bool Open(const char* name) {
    CZelResChild* e = Entry(name);
    auto* b = e != nullptr ? dynamic_cast<CZelResourceButton*>(e->resource) : nullptr;
    return b != nullptr && (b->flags & GROUP_OPEN) != 0;
}

// Text slot 0 of the body's name string.
std::string NameShown() {
    CZelResChild* e = Entry("PlanetNameStr");
    auto* s = e != nullptr ? dynamic_cast<CZelResourceString*>(e->resource) : nullptr;
    return s != nullptr ? s->text[0] : "<none>";
}

// The boxes shown now, of those the program switches.
std::set<std::string> BoxesShown() {
    // A set compares without regard to order and in both directions: a box left open from the body
    // before fails a test just as a box that did not open.
    std::set<std::string> shown;
    for (const char* b : kBoxes)
        if (Shown(b)) shown.insert(b);
    return shown;
}

// Handed to StartApplication once for the whole suite; the first test compares it.
std::string sStartOutput;

// The application is started once and all tests share gApp, its window and its chosen body. There
// is no TearDown, so a test that changes the body, language, zoom, size or a switch puts it back
// itself. The order of the tests counts too: the first one expects the untouched start state, and
// the last one replaces the interface's tree.
class Glue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(astrotest::StartApplication("glue", kWindowWidth, kWindowHeight, &sStartOutput));
    }
    void SetUp() override {
        gl = gApp.openGL;
        // A frame runs the rollover for the current pointer position while the interface is shown,
        // so each test begins with a state that belongs to a finished frame.
        Frame();
    }
    void Frame() { gl->Action(); }
    // ASSERT_TRUE needs a void function and leaves only this helper: after a failed click the
    // calling test goes on, with the element's name in the message.
    void Click(const char* name) { ASSERT_TRUE(astrotest::ClickElement(name)) << name; }
    COpenGL* gl = nullptr;
};

// Has to run before any test that clicks or chooses a body, as it describes what start-up alone
// leaves behind: each switch is compared both as a flag in gApp and as the open state of its
// button.
TEST_F(Glue, StartsWithoutSettingsInGermanWithEarth) {
    EXPECT_TRUE(gApp.initialised);
    // The whole output is compared, so the missing settings file must be reported once and nothing
    // else may be printed while loading.
    EXPECT_EQ(sStartOutput, "***** cannot open ./settings.txt\n");
    EXPECT_EQ(gApp.globals->language, 0);
    EXPECT_EQ(gApp.currentPlanet, EPlanetErde);
    EXPECT_EQ(BoxesShown(), (std::set<std::string>{"Infobox", "EarthInfoBox"}));
    EXPECT_FALSE(Shown("AppInfoBox"));
    EXPECT_EQ(NameShown(), "Erde");
    EXPECT_TRUE(Open("RotationBt"));
    EXPECT_TRUE(Open("OrbitBt"));
    EXPECT_FALSE(Open("AnaglyphBt"));
    EXPECT_TRUE(gApp.rotate);
    EXPECT_TRUE(gApp.showOrbits);
    ASSERT_NE(gApp.moonLabel.child, nullptr);
    EXPECT_EQ(gApp.moonLabel.child, Entry("MondName"));
    EXPECT_EQ(gApp.moonLabel.name, "MondName");
    // The rings and the halo are loaded and compiled.
    for (const CGL_Disk* d : {&gApp.saturnRing, &gApp.uranusRing, &gApp.sunHalo}) {
        EXPECT_TRUE(glIsTexture(d->id));
        EXPECT_TRUE(glIsList(d->displayList));
        EXPECT_EQ(d->segments, 256);
    }
    EXPECT_EQ(gApp.saturnRing.radius, 42.0f);
    EXPECT_EQ(gApp.uranusRing.radius, 40.0f);
    EXPECT_EQ(gApp.sunHalo.radius, 26.0f);
}

// Walks through the bodies in a fixed order, so that each step also has to clear away what the
// step before it showed. The language is written straight into the globals, without its button,
// which leaves ActivatePlanet alone to put the right name on screen.
TEST_F(Glue, ChoosingABodySwitchesBoxesAndName) {
    struct Step {
        EPlanet body;
        int language;
        std::set<std::string> boxes;
        const char* name;
    };
    // Venus and the sun each come twice in a row: choosing the shown body again must leave its box
    // open, not toggle it shut. The last step returns to Earth in German for the tests that
    // follow.
    const Step steps[] = {
        {EPlanetMars, 0, {"Infobox", "MarsInfoBox"}, "Mars"},
        {EPlanetSonne, 0, {"InfoboxS"}, "Sonne"},
        {EPlanetVenus, 0, {"Infobox", "VenusInfoBox"}, "Venus"},
        {EPlanetVenus, 0, {"Infobox", "VenusInfoBox"}, "Venus"},
        {EPlanetNeptun, 1, {"Infobox", "NeptunInfoBox"}, "Neptune"},
        {EPlanetSonne, 1, {"InfoboxS"}, "Sun"},
        {EPlanetSonne, 1, {"InfoboxS"}, "Sun"},
        {EPlanetMerkur, 1, {"Infobox", "MerkurInfoBox"}, "Mercury"},
        {EPlanetErde, 1, {"Infobox", "EarthInfoBox"}, "Earth"},
        {EPlanetJupiter, 0, {"Infobox", "JupiterInfoBox"}, "Jupiter"},
        {EPlanetSaturn, 0, {"Infobox", "SaturnInfoBox"}, "Saturn"},
        {EPlanetUranus, 0, {"Infobox", "UranusInfoBox"}, "Uranus"},
        {EPlanetErde, 0, {"Infobox", "EarthInfoBox"}, "Erde"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        gApp.globals->language = s.language;
        // Building a body draws from the viewer's random generator, so a changed state is the sign
        // of a rebuild, even where body, boxes and name stay the same.
        const unsigned drawn = ViewerRandomState();
        gApp.ActivatePlanet(s.body);
        EXPECT_EQ(gApp.currentPlanet, s.body);
        EXPECT_EQ(BoxesShown(), s.boxes);
        EXPECT_EQ(NameShown(), s.name);
        // The pointer is null exactly for the sun, although InfoboxS is on screen then: it follows
        // the planets' own boxes, not the general ones.
        EXPECT_EQ(gApp.shownInfoBox == nullptr, s.body == EPlanetSonne);
        // Rebuilt every time, also when it was shown already.
        EXPECT_NE(ViewerRandomState(), drawn);
    }
}

TEST_F(Glue, BodyButtons) {
    struct Case {
        const char* button;
        EPlanet body;
    };
    // Earth stands last on purpose: the click on an empty place after the loop expects Earth to be
    // still chosen, and the next tests start from it.
    const Case cases[] = {
        {"SonneButton", EPlanetSonne},   {"MerkurButton", EPlanetMerkur}, {"VenusButton", EPlanetVenus},
        {"MarsButton", EPlanetMars},     {"JupiterButton", EPlanetJupiter}, {"SaturnButton", EPlanetSaturn},
        {"UranusButton", EPlanetUranus}, {"NeptunButton", EPlanetNeptun}, {"EarthButton", EPlanetErde},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_EQ(gApp.currentPlanet, c.body);
        EXPECT_EQ(Shown("InfoboxS"), c.body == EPlanetSonne);
        // One-shot buttons do not stay open.
        EXPECT_FALSE(Open(c.button));
    }
    // Where no element lies nothing happens.
    ClickAt(kWindowWidth / 2, kWindowHeight / 2);
    EXPECT_EQ(gApp.currentPlanet, EPlanetErde);
}

TEST_F(Glue, PressActsOnWhatLiesUnderItBeforeTheNextFrame) {
    // The last frame's rollover saw the pointer at the first place; the press
    // comes at the second before another frame has run. Null: the body in
    // the middle, where no element lies.
    struct Case {
        const char* from;
        const char* at;
        EPlanet body;
    };
    const Case cases[] = {
        {"MerkurButton", "SaturnButton", EPlanetSaturn},
        {"VenusButton", nullptr, EPlanetErde},
        {nullptr, "MarsButton", EPlanetMars},
    };
    auto pointAt = [this](const char* name) {
        const CZelResChild* e = name != nullptr ? Entry(name) : nullptr;
        gl->mouse.x = e != nullptr ? static_cast<int>(e->drawParams.x + e->drawParams.width / 2) : kWindowWidth / 2;
        gl->mouse.y = e != nullptr ? static_cast<int>(e->drawParams.y + e->drawParams.height / 2) : kWindowHeight / 2;
    };
    auto element = [](const char* name) { return name != nullptr ? Entry(name)->resource : nullptr; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from ? c.from : "scene") + " to " + (c.at ? c.at : "scene"));
        gApp.ActivatePlanet(EPlanetErde);
        pointAt(c.from);
        Frame();
        ASSERT_EQ(gResourceList->rollover, element(c.from));
        pointAt(c.at);
        gApp.LeftMouseButtonDown();
        EXPECT_EQ(gApp.currentPlanet, c.body);
        // The interface's rollover is the press's: the button left is out of
        // its rollover look, and the count starts again on the new one.
        EXPECT_EQ(gResourceList->rollover, element(c.at));
        if (c.from != nullptr) {
            EXPECT_NE(static_cast<CZelResourceButton*>(element(c.from))->status, EButtonRollover);
        }
        if (c.at != nullptr) {
            EXPECT_EQ(gResourceList->rolloverCount, 0);
            Frame();
            EXPECT_EQ(gResourceList->rolloverCount, 1);
        }
    }
    gApp.ActivatePlanet(EPlanetErde);
}

// Both switches are on at the start, so the first click must turn flag and button off together and
// the second must turn both on again.
TEST_F(Glue, SwitchesFollowTheirButtons) {
    struct Case {
        const char* button;
        bool* flag;
    };
    const Case cases[] = {{"RotationBt", &gApp.rotate}, {"OrbitBt", &gApp.showOrbits}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(c.button);
        EXPECT_FALSE(*c.flag);
        EXPECT_FALSE(Open(c.button));
        Click(c.button);
        EXPECT_TRUE(*c.flag);
        EXPECT_TRUE(Open(c.button));
    }
    // Stopped, the planet keeps its turn.
    Click("RotationBt");
    // Read after the click that stops the rotation. The two frames that follow must add nothing at
    // all, hence the exact comparison of floats; after the second click a single frame has to
    // change the value.
    const float turn = sYrotAuto;
    Frame();
    Frame();
    EXPECT_EQ(sYrotAuto, turn);
    Click("RotationBt");
    Frame();
    EXPECT_NE(sYrotAuto, turn);
}

// Separates two steps that the buttons do together: setting the language and rewriting the name. A
// key does only the first, so after 'd' the language is 0 while the name still reads "Earth".
TEST_F(Glue, LanguageButtonsAndKeys) {
    gApp.ActivatePlanet(EPlanetErde);
    Click("EnglishButton");
    EXPECT_EQ(gApp.globals->language, 1);
    EXPECT_EQ(NameShown(), "Earth");
    // The keys switch the language but leave the name as it was written.
    gApp.KeyboardAction('d');
    EXPECT_EQ(gApp.globals->language, 0);
    EXPECT_EQ(NameShown(), "Earth");
    gApp.KeyboardAction('e');
    EXPECT_EQ(gApp.globals->language, 1);
    Click("GermanButton");
    EXPECT_EQ(gApp.globals->language, 0);
    EXPECT_EQ(NameShown(), "Erde");
    Click("MarsButton");
    EXPECT_EQ(NameShown(), "Mars");
    // The language set by the key takes effect at the next choice of a body: 'e' sets 1 and writes
    // no name, then the Earth button writes "Earth" instead of "Erde".
    gApp.KeyboardAction('e');
    Click("EarthButton");
    EXPECT_EQ(NameShown(), "Earth");
    Click("GermanButton");
}

// The program's box opens and closes independently of the body, which must still be Earth
// afterwards.
TEST_F(Glue, ProgramBoxOpensAndCloses) {
    Click("AppInfoButton");
    EXPECT_TRUE(Shown("AppInfoBox"));
    Click("OkButton");
    EXPECT_FALSE(Shown("AppInfoBox"));
    EXPECT_EQ(gApp.currentPlanet, EPlanetErde);
}

// Where each satellite stands on its orbit and how far it has spun.
std::vector<std::pair<float, float>> Angles(const CPlanet& p) {
    std::vector<std::pair<float, float>> a;
    for (const CMond& m : p.moons) a.emplace_back(m.orbitAngle, m.spinAngle);
    return a;
}

TEST_F(Glue, StereoButtonLoadsGreyMapsAndKeepsTheScene) {
    Click("SaturnButton");
    Click("RotationBt");
    ASSERT_FALSE(gApp.rotate);
    EXPECT_FALSE(GreyTexture(gApp.planet->textures[7]));
    const astrotest::BodyNames before = astrotest::NamesOf(*gApp.planet);
    const std::vector<std::pair<float, float>> angles = Angles(*gApp.planet);
    const float turn = sYrotAuto;
    const unsigned draws = ViewerRandomState();
    const GLuint saturn = gApp.saturnRing.id, uranus = gApp.uranusRing.id, halo = gApp.sunHalo.id;
    Click("AnaglyphBt");
    EXPECT_TRUE(gl->anaglyph);
    EXPECT_TRUE(Open("AnaglyphBt"));
    EXPECT_EQ(gApp.currentPlanet, EPlanetSaturn);
    EXPECT_TRUE(GreyTexture(gApp.planet->textures[7]));
    for (const CMond& m : gApp.planet->moons) EXPECT_TRUE(GreyTexture(m.textures[0])) << m.desc->name;
    // The satellites stand where they stood, the body keeps its turn and its
    // lists, and no start angle was drawn.
    EXPECT_EQ(Angles(*gApp.planet), angles);
    EXPECT_EQ(sYrotAuto, turn);
    EXPECT_EQ(ViewerRandomState(), draws);
    const astrotest::BodyNames after = astrotest::NamesOf(*gApp.planet);
    EXPECT_EQ(after.lists, before.lists);
    ExpectAlive(after);
    // The old maps are gone, each once (a name may come back as a new one).
    std::set<GLuint> now(after.textures.begin(), after.textures.end());
    now.insert({gApp.saturnRing.id, gApp.uranusRing.id});
    for (GLuint t : before.textures) {
        if (now.count(t) == 0) {
            EXPECT_FALSE(glIsTexture(t)) << "texture " << t;
        }
    }
    EXPECT_TRUE(GreyTexture(gApp.saturnRing.id));
    EXPECT_TRUE(GreyTexture(gApp.uranusRing.id));
    EXPECT_FALSE(glIsTexture(saturn));
    EXPECT_FALSE(glIsTexture(uranus));
    // The halo keeps its colour texture.
    EXPECT_EQ(gApp.sunHalo.id, halo);
    EXPECT_FALSE(GreyTexture(halo));

    // The sun in stereo too, then back to colour: its frames stay as they
    // are, the planets where they stand.
    Click("SonneButton");
    const GLuint* frames = gApp.planet->noiseTextures;
    const std::vector<GLuint> frameNames(frames, frames + CPlanet::kNoiseFrames);
    const std::vector<std::pair<float, float>> places = Angles(*gApp.planet);
    Click("AnaglyphBt");
    EXPECT_FALSE(gl->anaglyph);
    EXPECT_EQ(gApp.currentPlanet, EPlanetSonne);
    EXPECT_EQ(Angles(*gApp.planet), places);
    ASSERT_EQ(gApp.planet->noiseTextures, frames);
    EXPECT_EQ(std::vector<GLuint>(frames, frames + CPlanet::kNoiseFrames), frameNames);
    EXPECT_FALSE(GreyTexture(gApp.planet->moons[4].textures[0]));
    EXPECT_FALSE(GreyTexture(gApp.saturnRing.id));
    ExpectAlive(astrotest::NamesOf(*gApp.planet));
    Click("RotationBt");
    EXPECT_TRUE(gApp.rotate);
    Click("EarthButton");
}

// Starts from Mars so that an unwanted choice would show: capital 'S' and the unbound 'x' must
// leave it alone, and only the small 's' goes to the sun.
TEST_F(Glue, KeyBindings) {
    gApp.ActivatePlanet(EPlanetMars);
    gApp.KeyboardAction('S');
    gApp.KeyboardAction('x');
    EXPECT_EQ(gApp.currentPlanet, EPlanetMars);
    gApp.KeyboardAction('s');
    EXPECT_EQ(gApp.currentPlanet, EPlanetSonne);
    EXPECT_EQ(BoxesShown(), (std::set<std::string>{"InfoboxS"}));
    gApp.ActivatePlanet(EPlanetErde);
}

TEST_F(Glue, HiddenInterfaceTakesNoClicks) {
    // The last rollover before the interface goes found the Mars button.
    CZelResChild* mars = Entry("MarsButton");
    // The pointer is set by hand to the middle of the button, in whole window pixels; the frame
    // that follows turns it into a rollover.
    gl->mouse.x = static_cast<int>(mars->drawParams.x + mars->drawParams.width / 2);
    gl->mouse.y = static_cast<int>(mars->drawParams.y + mars->drawParams.height / 2);
    Frame();
    CZelResource* found = gResourceList->rollover;
    // A precondition, therefore an ASSERT: if Mars were not under the pointer, the presses below
    // would choose nothing anyway and prove nothing.
    ASSERT_EQ(found, mars->resource);
    gApp.KeyboardAction(' ');
    EXPECT_FALSE(gApp.showInterface);
    // A press anywhere, the button's place included, reaches nothing; the
    // frames run no rollover.
    ClickAt(kWindowWidth / 2, kWindowHeight / 2);
    EXPECT_EQ(gApp.currentPlanet, EPlanetErde);
    Click("MarsButton");
    EXPECT_EQ(gApp.currentPlanet, EPlanetErde);
    // The presses moved the pointer to the middle of the window and back, yet the rollover is
    // still the one found before hiding.
    EXPECT_EQ(gResourceList->rollover, found);
    gApp.KeyboardAction(' ');
    EXPECT_TRUE(gApp.showInterface);
    Click("MarsButton");
    EXPECT_EQ(gApp.currentPlanet, EPlanetMars);
    gApp.ActivatePlanet(EPlanetErde);
}

// Clears the flag by hand and sends three inputs that would each leave a trace: 's' would choose
// the sun, the space bar would hide the interface, and the press would choose Mars through the
// rollover just found.
TEST_F(Glue, NothingActsBeforeTheResourcesAreLoaded) {
    // The last rollover found the Mars button: a press would choose Mars.
    CZelResChild* mars = Entry("MarsButton");
    gl->mouse.x = static_cast<int>(mars->drawParams.x + 5);
    gl->mouse.y = static_cast<int>(mars->drawParams.y + 5);
    Frame();
    ASSERT_EQ(gResourceList->rollover, mars->resource);
    gApp.initialised = false;
    gApp.KeyboardAction('s');
    gApp.KeyboardAction(' ');
    gApp.LeftMouseButtonDown();
    gApp.initialised = true;
    EXPECT_EQ(gApp.currentPlanet, EPlanetErde);
    EXPECT_TRUE(gApp.showInterface);
}

TEST_F(Glue, LabelsOfSatellitesInSight) {
    // The Moon turned toward the camera, in front of Earth.
    gApp.ActivatePlanet(EPlanetErde);
    const float zoom = gApp.zoom;
    gApp.zoom = 0.12f;
    // Without rotation the frames below do not turn the planet while the satellite is placed by
    // its angle.
    gApp.rotate = false;
    // Taken after Earth was chosen, since choosing a body rebuilds it; the loop must not choose
    // one while this reference is in use.
    CMond& moon = gApp.planet->moons[0];
    struct Case {
        float angle;
        bool label;
    };
    for (const Case c : {Case{90.0f, true}, Case{270.0f, false}}) {
        SCOPED_TRACE(c.angle);
        moon.orbitAngle = c.angle;
        Frame();
        Frame();
        // The labels alone on a black window, in the interface's projection.
        glClear(GL_COLOR_BUFFER_BIT);
        gl->StartProjectionView();
        gApp.planet->DrawMondeNames(gApp.resInterface, &gApp.moonLabel);
        const std::vector<uint8_t> px = astrotest::ReadBackBuffer(0, 0, kWindowWidth, kWindowHeight);
        // Counts all pixels that are not black, and apart from them those in the pure label
        // colour: 0.9 x 255 = 229.5, stored as 230 in each channel. Alpha, the fourth byte, is
        // ignored.
        int lit = 0, labelColour = 0;
        for (size_t i = 0; i < px.size(); i += 4) {
            if (px[i] + px[i + 1] + px[i + 2] == 0) continue;
            ++lit;
            // The first satellite's colour brightened: 0.6 x 1.5 = 0.9.
            if (px[i] == 230 && px[i + 1] == 230 && px[i + 2] == 230) ++labelColour;
        }
        if (c.label) {
            EXPECT_GT(lit, 20);
            EXPECT_GT(labelColour, 5);
            EXPECT_EQ(gApp.moonLabel.cstr, std::string("Mond"));
            // The two casts cut the projected position to whole pixels, so 312.7 is expected as
            // 312.0: the label sits on the pixel grid.
            EXPECT_EQ(gApp.moonLabel.pos.x, static_cast<float>(static_cast<int>(moon.screenKoor.x)));
            EXPECT_EQ(gApp.moonLabel.pos.y, static_cast<float>(static_cast<int>(moon.screenKoor.y)));
        } else {
            // At 270 degrees the satellite is out of sight, and not a single pixel may be drawn.
            EXPECT_EQ(lit, 0);
        }
    }
    gApp.zoom = zoom;
    gApp.rotate = true;
}

// Tells a new layout from a new loading: the size and the bar's place change, while the body's
// address, the random state and the empty output show that nothing was built or reported again.
TEST_F(Glue, LaterReshapeOnlyLaysOutAgain) {
    const float quitX = Entry("QuitButton")->drawParams.x;
    const CPlanet* body = gApp.planet;
    const unsigned drawn = ViewerRandomState();
    ::testing::internal::CaptureStdout();
    gl->SetViewport(800, 600);
    Frame();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(gApp.globals->width, 800);
    EXPECT_EQ(gApp.globals->height, 600);
    // The bar follows the right edge; nothing was read or built again.
    EXPECT_EQ(Entry("QuitButton")->drawParams.x, quitX - 224);
    EXPECT_EQ(gApp.planet, body);
    EXPECT_EQ(ViewerRandomState(), drawn);
    gl->SetViewport(kWindowWidth, kWindowHeight);
    Frame();
    EXPECT_EQ(Entry("QuitButton")->drawParams.x, quitX);
}

// Last: a reload replaces the interface's tree.
TEST_F(Glue, ReloadKeepsTheMoonLabelsEntry) {
    // Both pointers are kept only to be compared after the reload. The Mars entry must be a new
    // one, while the label must still hold the very entry it had before.
    CZelResChild* label = gApp.moonLabel.child;
    CZelResChild* before = Entry("MarsButton");
    ::testing::internal::CaptureStdout();
    gApp.KeyboardAction('r');
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_NE(Entry("MarsButton"), before);
    EXPECT_EQ(gApp.moonLabel.child, label);
    // Looks the button up in the new tree, so the reloaded interface has to take clicks and show
    // the name as the first one did.
    Click("MarsButton");
    EXPECT_EQ(gApp.currentPlanet, EPlanetMars);
    EXPECT_EQ(NameShown(), "Mars");
}

}  // namespace
