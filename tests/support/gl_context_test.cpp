// The harness itself: the context draws and reads back real pixels.
#include <gtest/gtest.h>

#include "support/gl_context.h"

TEST(GlContext, ClearColourReadsBack) {
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Nothing swaps the buffers, so the clear is still in the back buffer that PixelAt reads.
    astrotest::Rgba p = astrotest::PixelAt(10, 10);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
    EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(GlContext, FixedFunctionPipelineIsThere) {
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GT(depthBits, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // With both matrices at identity, vertices are already in the -1 to 1 range of the viewport:
    // at 256 pixels, -0.5 to 0.5 covers 64 to 192 on both axes. So (128, 128) lies inside the quad
    // and (5, 5) shows the clear colour.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    EXPECT_EQ(astrotest::PixelAt(128, 128).g, 255);
    EXPECT_EQ(astrotest::PixelAt(5, 5).g, 0);
}
