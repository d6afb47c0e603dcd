// Input: the mouse record and the dispatch of button, motion and key events.
#include <GL/freeglut.h>

#include "viewer/FrameProbe.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"

void sMouseButton(int button, int state, int x, int y) {
#ifdef ASTROLON_FRAME_PROBE
    ++gFrameProbe.buttonEvents;
#endif
    CGL_Mouse& mouse = sOpenGL->mouse;
    mouse.button = button;
    // Wheel steps with a modifier held arrive as buttons above 4.
    if (button >= 0 && button <= 4) mouse.state[button] = state;
    mouse.x = x;
    mouse.y = y;
    sOpenGL->MouseButtonAction();
}

void sMouseMotion(int x, int y) {
#ifdef ASTROLON_FRAME_PROBE
    ++gFrameProbe.motionEvents;
#endif
    sOpenGL->mouse.x = x;
    sOpenGL->mouse.y = y;
    sOpenGL->MouseMotionAction();
}

void sKeyboard(unsigned char key, int /*x*/, int /*y*/) {
#ifdef ASTROLON_FRAME_PROBE
    ++gFrameProbe.keyEvents;
#endif
    sOpenGL->KeyboardAction(key);
}

void COpenGL::KeyboardAction(unsigned char key) { gApp.KeyboardAction(key); }

void COpenGL::MouseButtonAction() {
    const int button = mouse.button;
    if (button < 0 || button > 4) return;
    // Only presses act; a release has already updated the state.
    if (mouse.state[button] != GLUT_DOWN) return;
    switch (button) {
    case 0:
        gApp.LeftMouseButtonDown();
        break;
    case 2:
        gApp.RightMouseButtonDown();
        break;
    case 3:
        gApp.MouseWheel(0);
        break;
    case 4:
        gApp.MouseWheel(1);
        break;
    default:
        break;
    }
}

void COpenGL::MouseMotionAction() {
    // Position of the previous motion event, pressed button or not.
    static CVector2<int> MousePos{0, 0};
    const int dx = MousePos.x - mouse.x;
    const int dy = MousePos.y - mouse.y;
    MousePos.x = mouse.x;
    MousePos.y = mouse.y;
    if (mouse.state[0] == GLUT_DOWN) {
        gApp.MouseMotionLeft(dx, dy);  // with both held, turning wins
    } else if (mouse.state[2] == GLUT_DOWN) {
        gApp.MouseMotionRight(dx, dy);
    }
}
