// The scene in a real GL context, read back as pixels: the central body, a
// satellite on its orbit, the orbit colours, the rings once the view is
// tilted, the sun with its halo, the label projection and the anaglyph
// passes; and the motion each pass adds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app_start.h"
#include "data_folder.h"
#include "support/gl_context.h"
#include "viewer/FrameProbe.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"

namespace {

using astrotest::kGlHeight;
using astrotest::kGlWidth;

std::vector<uint8_t> sShot;  // RGBA, bottom row first, as the frame left it
void Grab() { sShot = astrotest::ReadBackBuffer(0, 0, kGlWidth, kGlHeight); }

struct Px {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

Px At(int x, int y) {  // GL window coordinates
    if (x < 0 || y < 0 || x >= kGlWidth || y >= kGlHeight) return {0, 0, 0};
    const uint8_t* p = &sShot[(static_cast<size_t>(y) * kGlWidth + x) * 4];
    return {p[0], p[1], p[2]};
}

// Pixels of a box that are not black.
int Lit(int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (At(x, y).Sum() > 0) ++n;
    return n;
}

// Where a point of the scene lands, from the view as the viewer describes
// it: the camera 80 in front, a 45 degree perspective, the tilt, the scale,
// then the satellite's orbit turn and distance.
struct Where {
    double x, y, z;
};
Where Project(float tilt, float zoom, float orbitAngle, float distance, float px = 0, float py = 0,
              float pz = 0) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, 1.0, 0.1, 2000.0);
    GLdouble proj[16];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(0, 0, -80, 0, 0, 0, 0, 1, 0);
    glRotatef(tilt, 1, 0, 0);
    glScalef(zoom, zoom, zoom);
    glRotatef(orbitAngle, 0, 1, 0);
    glTranslatef(distance, 0, 0);
    GLdouble mv[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glPopMatrix();
    const GLint vp[4] = {0, 0, kGlWidth, kGlHeight};
    Where w{};
    gluProject(px, py, pz, mv, proj, vp, &w.x, &w.y, &w.z);
    return w;
}

class Scene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(astrotest::StartApplication("scene", kGlWidth, kGlHeight, nullptr));
        gFrameProbe.onFrameDone = Grab;
    }
    void SetUp() override {
        gl = gApp.openGL;
        gl->anaglyph = false;
        gApp.showInterface = false;  // the scene alone
        gApp.rotate = false;
        gApp.showOrbits = false;
        sXrot = sYrot = 0.0f;
        sYrotAuto = 0.0f;
        gApp.zoom = 0.7f;
    }
    void TearDown() override {
        gl->anaglyph = false;
        gApp.showInterface = true;
    }
    // The body built as the viewer builds it, its satellites at orbit angle a.
    void Show(EPlanet body, const SPlanetDesc* desc, float a = 0.0f) {
        if (body == EPlanetSonne) {
            gApp.InitSonne(desc);
        } else {
            gApp.InitPlanet(desc);
        }
        gApp.currentPlanet = body;
        for (CMond& m : gApp.planet->moons) {
            m.orbitAngle = a;
            m.spinAngle = 0.0f;
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) gl->Action();
    }
    COpenGL* gl = nullptr;
};

TEST_F(Scene, PlanetViewShowsTheLitBodyInTheMiddle) {
    Show(EPlanetErde, sErdeDesc);
    Frames(1);
    // Radius 20 x 0.7 at 80 in front: about 54 pixels.
    EXPECT_GT(At(128, 128).Sum(), 20);
    EXPECT_GT(At(128 - 45, 128).Sum(), 0);
    EXPECT_GT(At(128, 128 + 45).Sum(), 0);
    EXPECT_EQ(Lit(0, 0, 40, 40), 0);
    EXPECT_EQ(Lit(128 + 62, 128 + 20, 255, 255), 0);
    // The light comes from the viewer's left, in front: on Uranus, whose
    // map is nearly even, a band left of the middle is clearly brighter than
    // its mirror on the right, in every frame (the run's first one lights
    // with OpenGL's initial ambient material, the later ones with the white
    // each frame leaves).
    Show(EPlanetUranus, sUranusDesc);  // moons far to the left, out of sight
    auto band = [](int x) {
        int sum = 0;
        for (int y = 128 - 20; y <= 128 + 20; ++y) sum += At(x, y).Sum();
        return sum;
    };
    for (int frame = 0; frame < 2; ++frame) {
        Frames(1);
        SCOPED_TRACE(frame);
        EXPECT_GT(4 * band(128 - 45), 5 * band(128 + 45));
    }
}

TEST_F(Scene, SatelliteOnItsOrbit) {
    // The Moon turned almost toward the camera, at a scale that brings it
    // into view beside the planet.
    gApp.zoom = 0.1f;
    Show(EPlanetErde, sErdeDesc, 85.0f);
    Frames(2);
    const Where c = Project(0, 0.1f, 85.0f, 602.6968f);
    const Where rim = Project(0, 0.1f, 85.0f, 602.6968f, 0, 5.449984f, 0);
    const int r = static_cast<int>(std::lround(rim.y - c.y));
    ASSERT_GT(r, 3);
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    ASSERT_TRUE(x > r + 4 && x < kGlWidth - r - 4);
    EXPECT_GT(At(x, y).Sum(), 0);
    EXPECT_EQ(At(x - r - 4, y).Sum(), 0);
    EXPECT_EQ(At(x + r + 4, y).Sum(), 0);
    EXPECT_EQ(At(x, y + r + 4).Sum(), 0);
    // The label projection found the same centre, and the Moon in sight.
    const CMond& moon = gApp.planet->moons[0];
    EXPECT_NEAR(moon.screenKoor.x, c.x, 0.01);
    EXPECT_NEAR(moon.screenKoor.y, c.y, 0.01);
    EXPECT_LT(moon.screenKoor.z, 1.0);
}

TEST_F(Scene, OrbitLinesInTheSatellitesColours) {
    gApp.zoom = 0.1f;
    sXrot = 60.0f;
    gApp.showOrbits = true;
    Show(EPlanetJupiter, sJupiterDesc);
    Frames(1);
    ASSERT_EQ(gApp.planet->moons.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        const CMond& m = gApp.planet->moons[k];
        SCOPED_TRACE(m.desc->name);
        // The orbit's point nearest the camera.
        const Where w = Project(60.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, -m.desc->distance);
        const int want[3] = {static_cast<int>(std::lround(255 * sMoonColorTable[k][0])),
                             static_cast<int>(std::lround(255 * sMoonColorTable[k][1])),
                             static_cast<int>(std::lround(255 * sMoonColorTable[k][2]))};
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx) {
                const Px p = At(static_cast<int>(w.x) + dx, static_cast<int>(w.y) + dy);
                found = std::abs(p.r - want[0]) <= 2 && std::abs(p.g - want[1]) <= 2 && std::abs(p.b - want[2]) <= 2;
            }
        EXPECT_TRUE(found) << "near " << w.x << "," << w.y;
    }
    // Switched off: the same spots stay black.
    gApp.showOrbits = false;
    Frames(1);
    for (size_t k = 0; k < 4; ++k) {
        const Where w = Project(60.0f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, -gApp.planet->moons[k].desc->distance);
        EXPECT_EQ(Lit(static_cast<int>(w.x) - 1, static_cast<int>(w.y) - 1, static_cast<int>(w.x) + 1,
                      static_cast<int>(w.y) + 1),
                  0);
    }
}

TEST_F(Scene, RingsShowOnceTheViewIsTilted) {
    struct Case {
        EPlanet body;
        const SPlanetDesc* desc;
        CGL_Disk* ring;
        float clear;  // a radius of the disk's clear part, between the planet and the rings
    };
    const Case cases[] = {{EPlanetSaturn, sSaturnDesc, &gApp.saturnRing, 22.5f},
                          {EPlanetUranus, sUranusDesc, &gApp.uranusRing, 26.0f}};
    // The run's first frame lights with OpenGL's initial ambient material,
    // the later ones with the white each frame leaves: the frames compared
    // are never the first.
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc[0].name);
        Show(c.body, c.desc);  // satellites far to the left, out of sight
        // The same frame with the ring and without it (a ring whose texture
        // never loaded is not drawn: it would be an opaque plate).
        std::vector<uint8_t> with, without;
        auto ringPixels = [&](int* left, int* right) {
            Frames(1);
            with = sShot;
            const GLuint id = c.ring->id;
            c.ring->id = CGL_Object::kNoTexture;
            Frames(1);
            c.ring->id = id;
            without = sShot;
            *left = *right = 0;
            for (size_t i = 0; i < with.size(); i += 4) {
                if (with[i] == without[i] && with[i + 1] == without[i + 1] && with[i + 2] == without[i + 2]) continue;
                const int x = static_cast<int>((i / 4) % kGlWidth);
                if (x < 128) ++*left; else ++*right;
            }
        };
        int left = 0, right = 0;
        // At tilt 0 the eye lies in the ring's plane: nothing of it shows.
        sXrot = 0.0f;
        ringPixels(&left, &right);
        EXPECT_EQ(left + right, 0);
        sXrot = 30.0f;
        ringPixels(&left, &right);
        EXPECT_GT(left, 3);
        EXPECT_GT(right, 3);
        // The ring is blended: through its clear part the near half of the
        // planet and the sky beside it show as they do without the ring.
        int onPlanet = 0, onSky = 0;
        std::string changed;
        for (int deg = 0; deg < 360; deg += 10) {
            const float a = static_cast<float>(deg) / 57.29577951f;
            const Where w = Project(30.0f, 0.7f, 0.0f, 0.0f, c.clear * std::cos(a), 0.0f, c.clear * std::sin(a));
            const int x = static_cast<int>(w.x), y = static_cast<int>(w.y);
            ASSERT_TRUE(x >= 0 && y >= 0 && x < kGlWidth && y < kGlHeight) << deg;
            const size_t i = (static_cast<size_t>(y) * kGlWidth + x) * 4;
            const Px p{with[i], with[i + 1], with[i + 2]}, q{without[i], without[i + 1], without[i + 2]};
            if (p.r != q.r || p.g != q.g || p.b != q.b)
                changed += " " + std::to_string(deg) + ":" + std::to_string(p.Sum()) + "/" + std::to_string(q.Sum());
            if (q.Sum() > 30) ++onPlanet;
            if (q.Sum() == 0) ++onSky;
        }
        // Angles whose pixel the ring changed, with the brightness with and
        // without it.
        EXPECT_EQ(changed, "");
        // The circle crosses both.
        EXPECT_GT(onPlanet, 5);
        EXPECT_GT(onSky, 5);
    }
    // No other body draws a ring.
    Show(EPlanetJupiter, sJupiterDesc);
    sXrot = 30.0f;
    Frames(1);
    EXPECT_EQ(Lit(0, 100, 60, 156), 0);
}

TEST_F(Scene, SunViewDrawsTheHalo) {
    // Saturn shown first: the halo still shows afterwards.
    Show(EPlanetSaturn, sSaturnDesc);
    sXrot = 30.0f;
    Frames(1);
    sXrot = 0.0f;
    Show(EPlanetSonne, sSonneDesc);
    Frames(1);
    // The sun, unlit in its colour: red over green over blue.
    const Px centre = At(128, 128);
    EXPECT_GT(centre.r, centre.g);
    EXPECT_GT(centre.g, centre.b);
    // Just outside the sun's edge (about 54 pixels): the halo's glow.
    const Px glow = At(128 + 40, 128 + 40);
    EXPECT_GT(glow.r, 40);
    EXPECT_GT(glow.r, glow.b);
    EXPECT_EQ(Lit(0, 0, 30, 30), 0);
    // A halo without a texture is not drawn at all.
    const GLuint halo = gApp.sunHalo.id;
    gApp.sunHalo.id = CGL_Object::kNoTexture;
    Frames(1);
    EXPECT_EQ(At(128 + 40, 128 + 40).Sum(), 0);
    gApp.sunHalo.id = halo;

    // The glow lies over the sun's limb too: the halo's plane lies behind
    // the sun's near face, and it is drawn without the depth test. The same
    // cycle frame with and without the halo.
    auto sunFrame = [&](GLuint haloId) {
        gApp.sun->frame = 5;
        gApp.sun->tick = 0;
        gApp.sunHalo.id = haloId;
        Frames(1);
        gApp.sunHalo.id = halo;
        return sShot;
    };
    const std::vector<uint8_t> without = sunFrame(CGL_Object::kNoTexture);
    const std::vector<uint8_t> with = sunFrame(halo);
    auto pixel = [](const std::vector<uint8_t>& f, int x, int y) {
        const uint8_t* p = &f[(static_cast<size_t>(y) * kGlWidth + x) * 4];
        return Px{p[0], p[1], p[2]};
    };
    // The sun's outermost pixels: lit without the halo, beside one that is
    // not (the planets beside the sun lie farther out).
    int rim = 0, brighter = 0;
    for (int y = 1; y < kGlHeight - 1; ++y)
        for (int x = 1; x < kGlWidth - 1; ++x) {
            const double d = std::hypot(x + 0.5 - 128, y + 0.5 - 128);
            if (d < 40 || d > 70 || pixel(without, x, y).Sum() == 0) continue;
            if (pixel(without, x - 1, y).Sum() > 0 && pixel(without, x + 1, y).Sum() > 0 &&
                pixel(without, x, y - 1).Sum() > 0 && pixel(without, x, y + 1).Sum() > 0)
                continue;
            ++rim;
            if (pixel(with, x, y).Sum() > pixel(without, x, y).Sum()) ++brighter;
        }
    ASSERT_GT(rim, 250);  // the whole circle, about 2 pi x 55 pixels
    EXPECT_GE(brighter * 10, rim * 9) << brighter << " of " << rim << " rim pixels brighter with the halo";
}

TEST_F(Scene, LabelOnlyForASatelliteInSight) {
    struct Case {
        const char* where;
        float zoom, angle;
        bool label;
        EPlanet body = EPlanetErde;
        const SPlanetDesc* desc = sErdeDesc;
        size_t moon = 0;
    };
    const Case cases[] = {
        {"in front of the planet", 0.12f, 90.0f, true},
        {"behind the planet", 0.12f, 270.0f, false},
        {"beside the planet", 0.05f, 0.0f, true},
        {"behind the camera", 0.2f, 90.0f, false},
        {"off the viewport", 0.7f, 0.0f, false},
        // Nereid at the start scale, beside the planet and some 1500 units
        // behind it: its window depth lies within the margin below the
        // cleared depth of 1.
        {"far behind, beside the planet", 0.7f, 290.0f, true, EPlanetNeptun, sNeptunDesc, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        gApp.zoom = c.zoom;
        Show(c.body, c.desc, c.angle);
        const CMond& m = gApp.planet->moons.at(c.moon);
        // The first pass after a build has no saved matrices yet.
        Frames(1);
        EXPECT_EQ(m.screenKoor.z, CMond::kHidden);
        Frames(1);
        EXPECT_EQ(m.screenKoor.z < 1.0, c.label) << m.desc->name << ", z " << m.screenKoor.z;
    }
}

TEST_F(Scene, AnaglyphDrawsTwoPassesRedAndCyan) {
    gl->anaglyph = true;
    Show(EPlanetErde, sErdeDesc);  // built grey, as the anaglyph button does
    const long passes = gFrameProbe.scenePasses;
    Frames(1);
    EXPECT_EQ(gFrameProbe.scenePasses - passes, 2);
    // The red image is the left eye's, the cyan one the right eye's: seen
    // from eyes 4 apart, the planet's red image lies a little right of the
    // cyan one.
    double sum[3] = {0, 0, 0};
    int count[3] = {0, 0, 0};
    for (int y = 0; y < kGlHeight; ++y)
        for (int x = 0; x < kGlWidth; ++x) {
            const Px p = At(x, y);
            const int c[3] = {p.r, p.g, p.b};
            for (int i = 0; i < 3; ++i)
                if (c[i] > 8) {
                    sum[i] += x;
                    ++count[i];
                }
        }
    ASSERT_GT(count[0], 5000);
    ASSERT_GT(count[1], 5000);
    ASSERT_GT(count[2], 5000);
    const double red = sum[0] / count[0], green = sum[1] / count[1], blue = sum[2] / count[2];
    EXPECT_GT(red - green, 1.0);
    EXPECT_LT(red - green, 4.0);
    EXPECT_NEAR(green, blue, 0.5);
}

TEST_F(Scene, MotionPerPassAndTheSunsCyclePerFrame) {
    gApp.rotate = true;
    Show(EPlanetJupiter, sJupiterDesc, 100.0f);
    CMond& io = gApp.planet->moons[0];
    Frames(10);
    EXPECT_NEAR(sYrotAuto, 1.0f, 1e-4);
    EXPECT_NEAR(io.orbitAngle, 101.2f, 1e-3);
    EXPECT_NEAR(io.spinAngle, 21.0f, 1e-3);
    gl->anaglyph = true;
    Frames(10);
    EXPECT_NEAR(io.orbitAngle, 103.6f, 1e-3);  // 0.24 a frame: two passes
    gl->anaglyph = false;
    // Angles stay within a turn.
    sYrotAuto = 359.95f;
    io.orbitAngle = 359.95f;
    io.spinAngle = 359.0f;
    Frames(1);
    EXPECT_NEAR(sYrotAuto, 0.05f, 1e-3);
    EXPECT_NEAR(io.orbitAngle, 0.07f, 1e-3);
    EXPECT_NEAR(io.spinAngle, 1.1f, 1e-3);
    // Stopped: nothing moves.
    gApp.rotate = false;
    const float turn = sYrotAuto, orbit = io.orbitAngle;
    Frames(5);
    EXPECT_EQ(sYrotAuto, turn);
    EXPECT_EQ(io.orbitAngle, orbit);

    // The sun's cycle runs also while the motion is stopped: a frame step
    // every fourth frame.
    Show(EPlanetSonne, sSonneDesc);
    EXPECT_EQ(gApp.sun->frame, 0);
    Frames(4);
    EXPECT_EQ(gApp.sun->frame, 1);
    Frames(124);
    EXPECT_EQ(gApp.sun->frame, 0);
    // A planet shown after the sun has no cycle to advance.
    Show(EPlanetMars, sMarsDesc);
    Frames(20);
    EXPECT_EQ(gApp.sun->frame, 0);
    EXPECT_EQ(gApp.sun->tick, 0);
}

}  // namespace
