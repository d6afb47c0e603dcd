#include <gtest/gtest.h>

#include <GL/gl.h>

#include "glkit/Camera.h"

TEST(Camera, ResetThenLookAtLooksDownPositiveZFromMinus60) {
    CGL_Camera cam;
    cam.Reset();
    EXPECT_EQ(cam.eye.z, -60.0f);
    EXPECT_EQ(cam.up.y, 1.0f);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    cam.LookAt();
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // Looking along +z with y up: eye x maps to -x, the world origin lands
    // 60 units in front of the eye.
    EXPECT_NEAR(m[0], -1.0f, 1e-6);
    EXPECT_NEAR(m[5], 1.0f, 1e-6);
    EXPECT_NEAR(m[10], -1.0f, 1e-6);
    EXPECT_NEAR(m[14], -60.0f, 1e-5);
    EXPECT_NEAR(m[12], 0.0f, 1e-6);
    EXPECT_NEAR(m[13], 0.0f, 1e-6);

    // A shifted eye moves the origin sideways on screen; the matrix multiplies.
    glLoadIdentity();
    glTranslatef(1, 0, 0);
    cam.eye.x = 2.0f;
    cam.center.x = 2.0f;
    cam.LookAt();
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_NEAR(m[12], 1.0f + 2.0f, 1e-5);
}
