// View control through the freeglut callbacks: drags, the wheel, the clamps.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include <string>
#include <vector>

#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"

namespace {

// One input event as freeglut delivers it.
struct Event {
    enum Kind { kPress, kRelease, kMove } kind;
    int a;  // button, or x for a move
    int b;  // y
};
Event Press(int button) { return {Event::kPress, button, 0}; }
Event Release(int button) { return {Event::kRelease, button, 0}; }
Event Move(int x, int y) { return {Event::kMove, x, y}; }

struct Case {
    const char* name;
    float zoom;
    float xrot;
    std::vector<Event> events;  // start with the pointer at (500, 500), nothing held
    float wantXrot;
    float wantYrot;
    float wantZoom;
};

// Each test gets a new COpenGL in the global sOpenGL, so held buttons and the last mouse position
// don't carry over. gApp and the rotation globals outlive a test, so a test sets those it depends
// on.
class ViewControl : public ::testing::Test {
protected:
    void SetUp() override {
        sOpenGL = new COpenGL();
        sOpenGL->camera.Reset();
    }
    void TearDown() override {
        delete sOpenGL;
        sOpenGL = nullptr;
    }
    // Plays one case through the callbacks and leaves the results in sXrot, sYrot and gApp.zoom
    // for the caller to check. Expects all buttons up on entry: one still held would turn the
    // case's moves into drags.
    void Run(const Case& c) {
        // Every motion event records its position, so this one puts the
        // previous position where each case starts.
        sMouseMotion(500, 500);
        // Set after the priming motion, so that the case starts from exactly these values.
        gApp.zoom = c.zoom;
        sXrot = c.xrot;
        sYrot = 0.0f;
        // Button events carry no position of their own, so they repeat the last move's, or (500,
        // 500) before it.
        int x = 500, y = 500;
        for (const Event& e : c.events) {
            switch (e.kind) {
            case Event::kPress:
                sMouseButton(e.a, GLUT_DOWN, x, y);
                break;
            case Event::kRelease:
                sMouseButton(e.a, GLUT_UP, x, y);
                break;
            case Event::kMove:
                x = e.a;
                y = e.b;
                sMouseMotion(x, y);
                break;
            }
        }
    }
};

TEST_F(ViewControl, DragsWheelAndClamps) {
    // Left drags divide the pixels by a factor that depends on the zoom: 3 at 0.7 (30 px give 10
    // degrees), 12 at 2 (12 px give 1). Up raises the tilt, right raises the turn. Right drags add
    // 0.01 per pixel up: 50 px take 0.7 to 1.2; 200 px reach 2.7, so the next 200 stop at 3. With
    // both held the left button wins, and 50 px up give 50/3 degrees.
    const Case cases[] = {
        {"left drag 30 px right at 0.7 turns 10 degrees", 0.7f, 0,
         {Press(0), Move(530, 500), Release(0)}, 0, 10, 0.7f},
        {"left drag 30 px left turns back", 0.7f, 0, {Press(0), Move(470, 500)}, 0, -10, 0.7f},
        {"left drag 12 px up at 2 tilts 1 degree", 2.0f, 0, {Press(0), Move(500, 488)}, 1, 0, 2.0f},
        {"left drag 12 px down at 2 tilts -1 degree", 2.0f, 0, {Press(0), Move(500, 512)}, -1, 0,
         2.0f},
        {"at scale 1 the factor is 3", 1.0f, 0, {Press(0), Move(506, 497)}, 1, 2, 1.0f},
        {"below 1 the factor stays 3", 0.2f, 0, {Press(0), Move(503, 500)}, 0, 1, 0.2f},
        {"tilt stops at 85", 0.7f, 80, {Press(0), Move(500, 400)}, 85, 0, 0.7f},
        {"tilt stops at -85", 0.7f, -80, {Press(0), Move(500, 600), Move(500, 900)}, -85, 0,
         0.7f},
        {"turn has no bound", 0.7f, 0, {Press(0), Move(1580, 500)}, 0, 360, 0.7f},
        {"moves without a button change nothing", 0.7f, 0, {Move(900, 100), Move(0, 0)}, 0, 0,
         0.7f},
        {"after the release a move changes nothing", 0.7f, 0,
         {Press(0), Release(0), Move(560, 560)}, 0, 0, 0.7f},
        {"right drag 50 px up at 0.7 scales to 1.2", 0.7f, 0, {Press(2), Move(500, 450)}, 0, 0,
         1.2f},
        {"right drag sideways changes nothing", 0.7f, 0, {Press(2), Move(800, 500)}, 0, 0, 0.7f},
        {"right drag up stops at 3", 0.7f, 0, {Press(2), Move(500, 300), Move(500, 100)}, 0, 0,
         3.0f},
        {"right drag down stops at 0.01", 0.7f, 0, {Press(2), Move(500, 600)}, 0, 0, 0.01f},
        {"left and right held: the scene turns, the scale stays", 0.7f, 0,
         {Press(2), Press(0), Move(530, 450)}, 50.0f / 3.0f, 10, 0.7f},
        {"middle drag does nothing", 0.7f, 0, {Press(1), Move(600, 400), Release(1)}, 0, 0, 0.7f},
        {"wheel step away grows by 0.01", 0.7f, 0, {Press(3), Release(3)}, 0, 0, 0.71f},
        {"wheel step toward shrinks by 0.01", 0.7f, 0, {Press(4), Release(4)}, 0, 0, 0.69f},
        {"three steps away", 1.0f, 0, {Press(3), Release(3), Press(3), Release(3), Press(3),
                                       Release(3)}, 0, 0, 1.03f},
        {"wheel away at 3 stays 3", 3.0f, 0, {Press(3), Release(3)}, 0, 0, 3.0f},
        {"wheel toward at 0.01 stays 0.01", 0.01f, 0, {Press(4), Release(4)}, 0, 0, 0.01f},
        {"modifier wheel numbers above 4 are ignored", 0.7f, 0,
         {Press(5), Release(5), Press(6), Release(6), Press(7), Press(40)}, 0, 0, 0.7f},
        {"a release alone does not zoom", 0.7f, 0, {Release(3), Release(4)}, 0, 0, 0.7f},
    };
    for (const Case& c : cases) {
        Run(c);
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(sXrot, c.wantXrot, 1e-4);
        EXPECT_NEAR(sYrot, c.wantYrot, 1e-4);
        EXPECT_NEAR(gApp.zoom, c.wantZoom, 1e-5);
        // Leave nothing held for the next case.
        for (int b = 0; b < 5; ++b) sMouseButton(b, GLUT_UP, 500, 500);
    }
}

// Compares for equality because a value past a limit is replaced by the limit itself, not by a
// computed neighbour.
TEST_F(ViewControl, ZoomClampsAreTheExactLimits) {
    gApp.zoom = 2.5f;
    gApp.Zoom(10.0f);
    EXPECT_EQ(gApp.zoom, 3.0f);
    gApp.Zoom(-100.0f);
    EXPECT_EQ(gApp.zoom, 0.01f);
    gApp.zoom = 0.0f;  // the value before the first body is built
    // Direction 1 shrinks, so from 0 the step would go to -0.01; the lower limit lifts it to 0.01.
    gApp.MouseWheel(1);
    EXPECT_EQ(gApp.zoom, 0.01f);
    gApp.zoom = 1.0f;
    gApp.MouseWheel(7);  // any direction but 0 shrinks
    EXPECT_NEAR(gApp.zoom, 0.99f, 1e-6);
}

TEST_F(ViewControl, EveryEventUpdatesTheMouseRecord) {
    CGL_Mouse& m = sOpenGL->mouse;
    EXPECT_EQ(m.reserved, 0);
    for (int b = 0; b < 5; ++b) EXPECT_EQ(m.state[b], GLUT_UP);

    // Button 2 is never released in this test; the state check after the modifier step relies on
    // that.
    sMouseButton(2, GLUT_DOWN, 11, 22);
    EXPECT_EQ(m.button, 2);
    EXPECT_EQ(m.state[2], GLUT_DOWN);
    EXPECT_EQ(m.x, 11);
    EXPECT_EQ(m.y, 22);

    // A modifier wheel step updates button and position, never the states.
    sMouseButton(6, GLUT_DOWN, 33, 44);
    EXPECT_EQ(m.button, 6);
    EXPECT_EQ(m.x, 33);
    EXPECT_EQ(m.y, 44);
    // Button 2 stays down and the other four up: a step of button 6 must neither clear the held
    // button nor mark another.
    for (int b = 0; b < 5; ++b) EXPECT_EQ(m.state[b], b == 2 ? GLUT_DOWN : GLUT_UP);
    EXPECT_EQ(m.reserved, 0);

    // With button 2 still down this is also a right drag, 22 px downward, so it may lower
    // gApp.zoom; nothing here checks that.
    sMouseMotion(55, 66);
    EXPECT_EQ(m.x, 55);
    EXPECT_EQ(m.y, 66);

    // A key leaves the record alone.
    sKeyboard('a', 1, 2);
    EXPECT_EQ(m.x, 55);
    EXPECT_EQ(m.y, 66);

    // The interface reads the record's start as a position.
    const CVector2<int>* pos = reinterpret_cast<const CVector2<int>*>(&m);
    // Holds only while x and y are the first two members of CGL_Mouse, in that order; a member put
    // before them breaks it.
    EXPECT_EQ(pos->x, 55);
    EXPECT_EQ(pos->y, 66);
}

}  // namespace

// What the first reshape and the frame rely on before anything is loaded.
TEST(Application, ConstructedState) {
    // A separate instance, since gApp may have been changed by tests that ran earlier.
    const CGLApplication app;
    EXPECT_FALSE(app.fullScreen);
    EXPECT_EQ(app.openGL, nullptr);
    EXPECT_EQ(app.planet, nullptr);
    EXPECT_EQ(app.sun, nullptr);
    EXPECT_EQ(app.globals, nullptr);
    EXPECT_EQ(app.resInterface, nullptr);
    for (const CGL_Disk* disk : {&app.saturnRing, &app.uranusRing, &app.sunHalo}) {
        // The id's empty mark is all ones while the display list's is 0, so a check for one can't
        // serve for the other.
        EXPECT_EQ(disk->id, 0xFFFFFFFFu);  // no texture
        EXPECT_EQ(disk->displayList, 0u);
        EXPECT_EQ(disk->segments, 0);
        EXPECT_EQ(disk->radius, 0.0f);
        EXPECT_EQ(disk->center.x, 0.0f);
        EXPECT_EQ(disk->center.y, 0.0f);
        EXPECT_EQ(disk->center.z, 0.0f);
    }
    for (const SZelcomData* d : {&app.clickData, &app.moonLabel}) {
        EXPECT_TRUE(d->name.empty());
        EXPECT_TRUE(d->text.empty());
        EXPECT_EQ(d->child, nullptr);
        EXPECT_EQ(d->value, 0);
        EXPECT_EQ(d->cstr, nullptr);
    }
    EXPECT_EQ(app.currentPlanet, EPlanetMerkur);
    EXPECT_EQ(app.zoomTarget, 0.0f);
    // 0 lies below the lower zoom limit of 0.01: the clamp acts on changes, not on construction.
    EXPECT_EQ(app.zoom, 0.0f);
    ASSERT_NE(app.shownInfoBox, nullptr);  // an empty name, not null
    EXPECT_STREQ(app.shownInfoBox, "");
    EXPECT_FALSE(app.initialised);
    EXPECT_FALSE(app.zoomAnimation);
    EXPECT_TRUE(app.rotate);
    EXPECT_TRUE(app.showOrbits);
    EXPECT_TRUE(app.showInterface);
}
