// The frame in a real GL context: passes, colour masks, camera shifts,
// reshape, lighting and the two projections. Built against the test build of
// the viewer, whose probe calls back inside every 3D pass.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/gl_context.h"
#include "support/test_paths.h"
#include "viewer/FrameProbe.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"

namespace {

using astrotest::kGlHeight;
using astrotest::kGlWidth;

struct Pass {
    GLboolean mask[4];
    float eyeX, centerX;
    GLfloat modelview[16];
    GLfloat ambient[4];
    GLfloat diffuse[4];
    GLfloat color[4];
    GLboolean blend, depthTest, lighting;
};

std::vector<Pass> sPasses;
void (*sDrawInPass)(size_t pass) = nullptr;
void (*sAtFrameEnd)() = nullptr;

void RecordPass() {
    Pass p;
    glGetBooleanv(GL_COLOR_WRITEMASK, p.mask);
    p.eyeX = gApp.openGL->camera.eye.x;
    p.centerX = gApp.openGL->camera.center.x;
    glGetFloatv(GL_MODELVIEW_MATRIX, p.modelview);
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, p.ambient);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, p.diffuse);
    glGetFloatv(GL_CURRENT_COLOR, p.color);
    p.blend = glIsEnabled(GL_BLEND);
    p.depthTest = glIsEnabled(GL_DEPTH_TEST);
    p.lighting = glIsEnabled(GL_LIGHTING);
    sPasses.push_back(p);
    if (sDrawInPass) sDrawInPass(sPasses.size() - 1);
}

void FrameEnd() {
    if (sAtFrameEnd) sAtFrameEnd();
}

// An unlit white quad over part of the viewport at depth 0, drawn with its
// own matrices; x0 and x1 in normalised device coordinates.
void WhiteQuad(float x0, float x1) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glVertex3f(x0, -1, 0);
    glVertex3f(x1, -1, 0);
    glVertex3f(x1, 1, 0);
    glVertex3f(x0, 1, 0);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void ExpectMask(const GLboolean* m, bool r, bool g, bool b, bool a) {
    EXPECT_EQ(m[0] != 0, r);
    EXPECT_EQ(m[1] != 0, g);
    EXPECT_EQ(m[2] != 0, b);
    EXPECT_EQ(m[3] != 0, a);
}

void ExpectRgba(const GLfloat* v, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(v[0], r);
    EXPECT_FLOAT_EQ(v[1], g);
    EXPECT_FLOAT_EQ(v[2], b);
    EXPECT_FLOAT_EQ(v[3], a);
}

// The modelview matrix a fresh look-at from these x values gives.
void ExpectLookAtFromIdentity(const Pass& p, const CGL_Camera& cam) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(p.eyeX, cam.eye.y, cam.eye.z, p.centerX, cam.center.y, cam.center.z, cam.up.x,
              cam.up.y, cam.up.z);
    GLfloat want[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, want);
    glPopMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(p.modelview[i], want[i], 1e-4) << "element " << i;
}

class Frame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gApp.CreateObjects();
        gFrameProbe.onScenePass = RecordPass;
        gFrameProbe.onFrameDone = FrameEnd;
        // The frame without a scene: nothing to load, no body to draw (the
        // scene tests draw one).
        gApp.initialised = true;
        gApp.openGL->SetViewport(kGlWidth, kGlHeight);
    }
    void SetUp() override {
        gl = gApp.openGL;
        gl->camera.Reset();
        gl->camera.eye.z = -80.0f;  // where every body puts it
        gl->anaglyph = false;
        sPasses.clear();
        sDrawInPass = nullptr;
        sAtFrameEnd = nullptr;
    }
    void TearDown() override {
        gl->anaglyph = false;
        gl->SetViewport(kGlWidth, kGlHeight);
    }
    COpenGL* gl = nullptr;
};

TEST_F(Frame, ReshapeStoresTheSizeForTheInterface) {
    EXPECT_EQ(gApp.globals->width, kGlWidth);
    EXPECT_EQ(gApp.globals->height, kGlHeight);
    EXPECT_EQ(gApp.globals->tooltipDelay, 100);
    EXPECT_EQ(gApp.globals->language, 0);
    ExpectRgba(gApp.globals->rolloverColor, 1, 1, 0, 1);
}

TEST_F(Frame, NormalModeDrawsOncePerFrameThroughTheFullMask) {
    static astrotest::Rgba scene, square, outside;
    sDrawInPass = [](size_t) { WhiteQuad(-1, 0); };
    sAtFrameEnd = [] {
        // The interface pass draws in window pixels, origin bottom left.
        glColor3f(0, 1, 0);
        glBegin(GL_QUADS);
        glVertex2f(200, 10);
        glVertex2f(220, 10);
        glVertex2f(220, 30);
        glVertex2f(200, 30);
        glEnd();
        scene = astrotest::PixelAt(60, 128);
        square = astrotest::PixelAt(210, 20);
        outside = astrotest::PixelAt(210, 128);
    };
    const long framesBefore = gFrameProbe.frames;
    for (int i = 0; i < 3; ++i) gl->Action();
    EXPECT_EQ(gFrameProbe.frames - framesBefore, 3);
    ASSERT_EQ(sPasses.size(), 3u);
    for (const Pass& p : sPasses) {
        ExpectMask(p.mask, true, true, true, true);
        EXPECT_EQ(p.eyeX, 0.0f);
        EXPECT_EQ(p.centerX, 0.0f);
        ExpectLookAtFromIdentity(p, gl->camera);
        ExpectRgba(p.diffuse, 1, 1, 1, 1);
        EXPECT_FALSE(p.blend);
        EXPECT_TRUE(p.depthTest);
        EXPECT_TRUE(p.lighting);
    }
    // From the second frame on the ambient material is the white the
    // interface pass of the frame before left.
    ExpectRgba(sPasses[2].ambient, 1, 1, 1, 1);
    EXPECT_EQ(scene.r, 255);
    EXPECT_EQ(scene.g, 255);
    EXPECT_EQ(scene.b, 255);
    EXPECT_EQ(square.g, 255);
    EXPECT_EQ(square.r, 0);
    EXPECT_EQ(outside.r, 0);
    EXPECT_EQ(outside.g, 0);
    EXPECT_EQ(outside.b, 0);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));  // left by the interface pass
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST_F(Frame, AnaglyphCyanThenRedPass) {
    const float E = 0.25f, C = -0.5f;
    gl->camera.eye.x = E;
    gl->camera.center.x = C;
    gl->anaglyph = true;
    // Both passes cover the left half at the same depth, only the red pass
    // the right half: the left half turns white only if the depth buffer is
    // cleared between the passes.
    sDrawInPass = [](size_t pass) {
        if (pass == 0) WhiteQuad(-1, 0);
        if (pass == 1) WhiteQuad(-1, 1);
    };
    static astrotest::Rgba left, right;
    static GLboolean maskAfter[4];
    sAtFrameEnd = [] {
        left = astrotest::PixelAt(60, 128);
        right = astrotest::PixelAt(190, 128);
        glGetBooleanv(GL_COLOR_WRITEMASK, maskAfter);
    };
    gl->Action();
    ASSERT_EQ(sPasses.size(), 2u);

    const Pass& cyan = sPasses[0];
    ExpectMask(cyan.mask, false, true, true, false);
    EXPECT_NEAR(cyan.eyeX, E - 2.0f, 1e-6);
    EXPECT_NEAR(cyan.centerX, C - 0.3f, 1e-6);
    ExpectRgba(cyan.ambient, 0, 1, 1, 1);
    ExpectRgba(cyan.diffuse, 0, 1, 1, 1);
    ExpectLookAtFromIdentity(cyan, gl->camera);
    EXPECT_FALSE(cyan.blend);

    const Pass& red = sPasses[1];
    ExpectMask(red.mask, true, false, false, false);
    EXPECT_NEAR(red.eyeX, E + 2.0f, 1e-6);
    EXPECT_NEAR(red.centerX, C + 0.3f, 1e-6);
    ExpectRgba(red.ambient, 1, 0, 0, 1);
    ExpectRgba(red.diffuse, 1, 0, 0, 1);
    ExpectRgba(red.color, 1, 0, 0, 1);
    ExpectLookAtFromIdentity(red, gl->camera);
    EXPECT_FALSE(red.blend);

    EXPECT_EQ(gl->camera.eye.x, E);
    EXPECT_EQ(gl->camera.center.x, C);
    ExpectMask(maskAfter, true, true, true, true);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(left.g, 255);
    EXPECT_EQ(left.b, 255);
    EXPECT_EQ(right.r, 255);
    EXPECT_EQ(right.g, 0);
    EXPECT_EQ(right.b, 0);
}

TEST_F(Frame, AnaglyphOnlyWritesEachEyesChannels) {
    gl->anaglyph = true;
    static astrotest::Rgba leftHalf, rightHalf;
    // The cyan pass draws the left half, the red pass the right half.
    sDrawInPass = [](size_t pass) { WhiteQuad(pass == 0 ? -1.0f : 0.0f, pass == 0 ? 0.0f : 1.0f); };
    sAtFrameEnd = [] {
        leftHalf = astrotest::PixelAt(60, 128);
        rightHalf = astrotest::PixelAt(190, 128);
    };
    gl->Action();
    EXPECT_EQ(leftHalf.r, 0);
    EXPECT_EQ(leftHalf.g, 255);
    EXPECT_EQ(leftHalf.b, 255);
    EXPECT_EQ(rightHalf.r, 255);
    EXPECT_EQ(rightHalf.g, 0);
    EXPECT_EQ(rightHalf.b, 0);
}

TEST_F(Frame, AnaglyphRestoresTheCameraExactlyAfterManyFrames) {
    // Values whose shifted copies do not round-trip in float.
    const float E = 0.1f, C = 1.0e-7f;
    gl->camera.eye.x = E;
    gl->camera.center.x = C;
    const CGL_Camera before = gl->camera;
    gl->anaglyph = true;
    const int frames = 1000;
    for (int i = 0; i < frames; ++i) {
        gl->Action();
        ASSERT_EQ(gl->camera.eye.x, E) << "after frame " << i;
        ASSERT_EQ(gl->camera.center.x, C) << "after frame " << i;
    }
    ASSERT_EQ(sPasses.size(), 2u * frames);
    // No drift: the last frame's eyes are the first frame's.
    EXPECT_EQ(sPasses[2 * frames - 2].eyeX, sPasses[0].eyeX);
    EXPECT_EQ(sPasses[2 * frames - 1].eyeX, sPasses[1].eyeX);
    EXPECT_EQ(sPasses[2 * frames - 1].centerX, sPasses[1].centerX);
    EXPECT_EQ(gl->camera.eye.y, before.eye.y);
    EXPECT_EQ(gl->camera.eye.z, before.eye.z);
    EXPECT_EQ(gl->camera.center.z, before.center.z);
    EXPECT_EQ(gl->camera.up.y, before.up.y);

    // Switched off: the next frame draws once with the full mask.
    gl->anaglyph = false;
    sPasses.clear();
    gl->Action();
    ASSERT_EQ(sPasses.size(), 1u);
    ExpectMask(sPasses[0].mask, true, true, true, true);
    EXPECT_EQ(sPasses[0].eyeX, E);
}

TEST_F(Frame, ReshapeSetsViewportAspectAndProjection) {
    struct Size {
        int w, h;
        float aspect;
    };
    // Height 0 (a minimised window) is taken as height 1.
    const Size sizes[] = {{256, 256, 1.0f}, {200, 100, 2.0f}, {100, 200, 0.5f}, {300, 0, 300.0f},
                          {256, 1, 256.0f}};
    const double cot = 1.0 / std::tan(22.5 * M_PI / 180.0);
    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        gl->SetViewport(s.w, s.h);
        EXPECT_EQ(gl->width, s.w);
        EXPECT_EQ(gl->height, s.h);
        EXPECT_FLOAT_EQ(gl->aspect, s.aspect);
        EXPECT_EQ(gApp.globals->width, s.w);
        EXPECT_EQ(gApp.globals->height, s.h);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        EXPECT_EQ(vp[2], s.w);
        EXPECT_EQ(vp[3], s.h);
        GLfloat proj[16];
        glGetFloatv(GL_PROJECTION_MATRIX, proj);
        EXPECT_NEAR(proj[5], cot, 1e-4);
        EXPECT_NEAR(proj[0], cot / s.aspect, 1e-4);
        for (float v : proj) EXPECT_TRUE(std::isfinite(v));

        // A frame at that size keeps the same aspect and ends in the pixel
        // projection: (w, h) maps to the top right corner.
        gl->Action();
        EXPECT_FLOAT_EQ(gl->aspect, s.aspect);
        glGetFloatv(GL_PROJECTION_MATRIX, proj);
        for (float v : proj) EXPECT_TRUE(std::isfinite(v));
        if (s.h > 0) {
            EXPECT_NEAR(proj[0] * s.w + proj[12], 1.0, 1e-5);
            EXPECT_NEAR(proj[5] * s.h + proj[13], 1.0, 1e-5);
        }
    }
    EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));

    // A window with nothing left of it: no GL error, nothing infinite.
    gl->SetViewport(0, 0);
    gl->Action();
    EXPECT_EQ(gl->aspect, 0.0f);
    GLfloat proj[16];
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    for (float v : proj) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Frame, ReshapeSetsTheLighting) {
    gl->SetViewport(kGlWidth, kGlHeight);
    EXPECT_EQ(gl->light.x, -3000.0f);
    EXPECT_EQ(gl->light.y, 0.0f);
    EXPECT_EQ(gl->light.z, 6000.0f);
    GLfloat v[4];
    // The modelview matrix is the identity at a reshape: the light sits
    // where it is given, as a direction (w 0).
    glGetLightfv(GL_LIGHT0, GL_POSITION, v);
    ExpectRgba(v, -3000, 0, 6000, 0);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
    ExpectRgba(v, 1, 1, 1, 1);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, v);
    ExpectRgba(v, 0.2f, 0.2f, 0.2f, 1);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v);
    ExpectRgba(v, 0.2f, 0.2f, 0.2f, 1);
    glGetMaterialfv(GL_BACK, GL_SPECULAR, v);
    ExpectRgba(v, 0, 0, 0, 1);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, v);
    EXPECT_FLOAT_EQ(v[0], 30);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // A lit white quad facing the light comes out bright, one facing away
    // only as bright as the ambient terms.
    gl->StartModelView();
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, std::vector<GLfloat>{1, 1, 1, 1}.data());
    const float toLight[3] = {-3000.0f / 6708.2f, 0.0f, 6000.0f / 6708.2f};
    auto quad = [](float x0, float x1, const float* n) {
        glBegin(GL_QUADS);
        glNormal3fv(n);
        glVertex3f(x0, -1, -5);
        glVertex3f(x1, -1, -5);
        glVertex3f(x1, 1, -5);
        glVertex3f(x0, 1, -5);
        glEnd();
    };
    const float away[3] = {-toLight[0], 0, -toLight[2]};
    quad(-1.5f, -0.5f, toLight);
    quad(0.5f, 1.5f, away);
    astrotest::Rgba lit = astrotest::PixelAt(kGlWidth / 2 - 60, kGlHeight / 2);
    astrotest::Rgba unlit = astrotest::PixelAt(kGlWidth / 2 + 60, kGlHeight / 2);
    EXPECT_GE(lit.r, 250);
    // Light 0 ambient plus the model's ambient: 0.4 of white.
    EXPECT_NEAR(unlit.r, 102, 2);
}

TEST_F(Frame, SaveGLStringsWritesFourLabelledLines) {
    const std::string dir = astrotest::ScratchDir("save_gl_strings");
    const std::string path = dir + "/gl.txt";
    gl->SaveGLStrings(path.c_str());
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    const std::string want =
        std::string("VENDOR:     ") + reinterpret_cast<const char*>(glGetString(GL_VENDOR)) +
        "\nRENDERER:   " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
        "\nVERSION:    " + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
        "\nMAXTEXTURE: " + std::to_string(maxTexture) + "\n";
    EXPECT_EQ(astrotest::ReadFileBytes(path), want);

    // A folder that does not exist: nothing written, nothing said.
    const std::string bad = dir + "/missing/gl.txt";
    gl->SaveGLStrings(bad.c_str());
    EXPECT_EQ(std::fopen(bad.c_str(), "r"), nullptr);
}

}  // namespace
