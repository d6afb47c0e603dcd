// The previous pointer position starts at (0, 0): the run's first motion
// event measures its drag from there. Its own binary, so that no other
// motion event comes first.
#include <gtest/gtest.h>

#include <GL/freeglut.h>

#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"

TEST(FirstMotion, DeltasFromTheOrigin) {
    sOpenGL = new COpenGL();
    gApp.zoom = 0.7f;
    sMouseButton(0, GLUT_DOWN, 30, 6);  // a press does not move the previous position
    sMouseMotion(30, 6);
    EXPECT_NEAR(sYrot, 10.0f, 1e-5);
    EXPECT_NEAR(sXrot, -2.0f, 1e-5);
    delete sOpenGL;
    sOpenGL = nullptr;
}
