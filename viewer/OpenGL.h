#pragma once
// The window object: the freeglut window, the camera, the lighting, the two
// projections, the frame and the dispatch of input events.
#include "glkit/Camera.h"
#include "glkit/Vector.h"

// Last pointer position and button states. x and y come first: the interface
// reads the record as a CVector2<int>.
struct CGL_Mouse {
    int x = 0;
    int y = 0;
    int reserved = 0;
    int button = 0;                  // of the last button event; 3 and 4 are the wheel
    int state[5] = {1, 1, 1, 1, 1};  // 0 pressed, 1 released
};

class COpenGL {
public:
    int timerPeriod = 0;  // milliseconds between timed frames
    CGL_Mouse mouse;
    CVector3<float> light{0.0f, 0.0f, 0.0f};
    CGL_Camera camera;    // the creator resets it
    bool anaglyph = false;
    int windowId = 0;
    // Until the first reshape these only feed frames that draw nothing.
    int width = 1024;
    int height = 768;
    float aspect = 1024.0f / 768.0f;

    bool InitWindowGLUT(int argc, char** argv, const char* title, int width, int height,
                        bool fullscreen);
    // Registers the callbacks, arms the timer and enters the main loop; does
    // not return.
    void InitGLUTCallback(int period);
    // The registration part of InitGLUTCallback, without the main loop.
    void RegisterCallbacks();

    void SetupLighting();
    void StartModelView();        // 3D: perspective, modelview identity
    void StartProjectionView();   // 2D: one unit per pixel, origin bottom left
    void SetViewport(int width, int height);
    void Action();                // one frame
    void ViewportAction(int width, int height);
    void SaveGLStrings(const char* path);

    void KeyboardAction(unsigned char key);
    void MouseMotionAction();
    void MouseButtonAction();

private:
    void UpdateAspect();
};

// The callbacks reach the window object only through this pointer.
extern COpenGL* sOpenGL;

void sReshapeWindow(int width, int height);
void sDisplayWindow();
void sTimefunc(int value);
void sMouseButton(int button, int state, int x, int y);
void sMouseMotion(int x, int y);
void sKeyboard(unsigned char key, int x, int y);
