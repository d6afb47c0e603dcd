/*
 * Keeps one freeglut window for the whole process and reads pixels and errors back from its
 * context. OpenGlContext has to succeed first, as the other functions act on whatever context is
 * current.
 */
#include "support/gl_context.h"

#include <GL/freeglut.h>

namespace astrotest {

namespace {
int sWindow = 0;
void sNoDisplay() {}
}  // namespace

bool OpenGlContext(int width, int height) {
    // freeglut ends the program on a second glutInit, so later calls stop here and their width and
    // height are ignored.
    if (sWindow != 0) {
        glutSetWindow(sWindow);
        return true;
    }
    int argc = 1;
    char name[] = "astrolon-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(0, 0);
    sWindow = glutCreateWindow("astrolon-test");
    if (sWindow <= 0) return false;
    // freeglut aborts when it processes a window that has no display callback.
    glutDisplayFunc(sNoDisplay);
    glutMainLoopEvent();  // let the window map before the first draw
    glViewport(0, 0, width, height);
    return true;
}

std::vector<uint8_t> ReadBackBuffer(int x, int y, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    // With an alignment of 8, two rows of 3 pixels would end at byte 28 of a 24-byte vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

Rgba PixelAt(int x, int y) {
    std::vector<uint8_t> p = ReadBackBuffer(x, y, 1, 1);
    return Rgba{p[0], p[1], p[2], p[3]};
}

GLenum TakeGlError() {
    GLenum first = glGetError();
    if (first == GL_NO_ERROR) return first;
    // Several error flags can be set at once, and each call clears just one.
    while (glGetError() != GL_NO_ERROR) {
    }
    return first;
}

}  // namespace astrotest
