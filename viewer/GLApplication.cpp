#include "viewer/GLApplication.h"

#include "viewer/FrameProbe.h"
#include "viewer/OpenGL.h"

CGLApplication gApp;

float sXrot = 0.0f;
float sYrot = 0.0f;
float sZrot = 0.0f;

namespace {
const char sWindowTitle[] = "Astrolon";
const int sWindowWidth = 1024;
const int sWindowHeight = 768;
const int sFramePeriodMs = 10;
const float sMaxTilt = 85.0f;
const float sMaxZoom = 3.0f;
const double sMinZoom = 0.01;
}  // namespace

void CGLApplication::InitApplication(int argc, char** argv) {
    CreateObjects();
    openGL->InitWindowGLUT(argc, argv, sWindowTitle, sWindowWidth, sWindowHeight, fullScreen);
    openGL->InitGLUTCallback(sFramePeriodMs);
}

void CGLApplication::CreateObjects() {
    openGL = new COpenGL();
    openGL->camera.Reset();

    globals = new CZelGlobals();
    globals->tooltipDelay = 100;
    globals->language = 0;
    const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i) globals->rolloverColor[i] = yellow[i];
}

void CGLApplication::SetResolution(int width, int height) {
    globals->width = width;
    globals->height = height;
    if (!initialised) {
        InitResources();
        initialised = true;
    }
}

void CGLApplication::InitResources() {}

void CGLApplication::Draw3DObjects() {
#ifdef ASTROLON_FRAME_PROBE
    ++gFrameProbe.scenePasses;
    if (gFrameProbe.onScenePass) gFrameProbe.onScenePass();
#endif
}

void CGLApplication::Animate() {}

void CGLApplication::ManageInterface(CGL_Mouse* /*mouse*/) {
    if (!initialised || !showInterface) return;
}

void CGLApplication::Draw2DObjects() {}

void CGLApplication::LeftMouseButtonDown() {}

void CGLApplication::RightMouseButtonDown() {}

int CGLApplication::KeyboardAction(unsigned char /*key*/) { return 0; }

void CGLApplication::MouseMotionLeft(int dx, int dy) {
    // Below scale 1 three pixels make a degree; above, the turn per pixel
    // falls with the square of the scale.
    const float f = zoom >= 1.0f ? 3.0f * zoom * zoom : 3.0f;
    sXrot = sXrot + static_cast<float>(dy) / f;
    sYrot = sYrot - static_cast<float>(dx) / f;
    if (sXrot > sMaxTilt) {
        sXrot = sMaxTilt;
    } else if (sXrot < -sMaxTilt) {
        sXrot = -sMaxTilt;
    }
}

void CGLApplication::MouseMotionRight(int /*dx*/, int dy) { Zoom(static_cast<float>(dy) / 100.0f); }

void CGLApplication::MouseWheel(int direction) { Zoom(direction == 0 ? 0.01f : -0.01f); }

void CGLApplication::Zoom(float delta) {
    zoom = zoom + delta;
    if (zoom > sMaxZoom) {
        zoom = sMaxZoom;
    } else if (zoom < sMinZoom) {
        zoom = static_cast<float>(sMinZoom);
    }
}
