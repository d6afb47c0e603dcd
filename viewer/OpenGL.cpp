/*
 * Opens the GLUT window, receives its callbacks and draws the frames. InitWindowGLUT has to come
 * before InitGLUTCallback, which stores the object in sOpenGL for the free callback functions and
 * then enters the main loop. A reshape runs SetViewport, which sets size, light and projection
 * before the application loads or adjusts its resources. The timer and display callbacks both run
 * Action: one 3D pass, or two tinted ones for anaglyph, then the interface in pixel coordinates,
 * then the buffer swap.
 */
#include "viewer/OpenGL.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cstdio>

#include "viewer/FrameProbe.h"
#include "viewer/GLApplication.h"

#ifdef ASTROLON_FRAME_PROBE
SFrameProbe gFrameProbe;
#endif

COpenGL* sOpenGL = nullptr;

namespace {

// In eye space the light comes from behind the viewer, about 27 degrees to the left (3000 across
// against 6000 back).
const GLfloat sLightPosition[4] = {-3000.0f, 0.0f, 6000.0f, 0.0f};  // w 0: directional
const GLfloat sWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Serves as the ambient part of both the light and the light model, so a white material gets 0.2 +
// 0.2 = 0.4 on its dark side.
const GLfloat sAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
const GLfloat sNoSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const GLfloat sShininess[1] = {30.0f};
const GLfloat sCyan[4] = {0.0f, 1.0f, 1.0f, 1.0f};
const GLfloat sRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};

// Half the distance between the eyes, and of the points they look at.
const float sEyeShift = 2.0f;
const double sCenterShift = 0.3;

}  // namespace

void sReshapeWindow(int width, int height) { sOpenGL->SetViewport(width, height); }

void sDisplayWindow() { sOpenGL->Action(); }

void sTimefunc(int /*value*/) {
#ifdef ASTROLON_FRAME_PROBE
    ++gFrameProbe.timerFrames;
#endif
    sOpenGL->Action();
    // One-shot: armed again only after the frame, so a frame never overlaps
    // the next one.
    glutTimerFunc(static_cast<unsigned>(sOpenGL->timerPeriod), sTimefunc, 1);
}

bool COpenGL::InitWindowGLUT(int argc, char** argv, const char* title, int w, int h,
                             bool fullscreen) {
    // glutInit may lower the count as it takes out its own options, so it works on a copy.
    int glutArgc = argc;
    glutInit(&glutArgc, argv);
    glutInitWindowSize(w, h);
    glutInitWindowPosition(0, 0);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    windowId = glutCreateWindow(title);
    anaglyph = false;
    if (fullscreen) glutFullScreen();
    return true;
}

void COpenGL::InitGLUTCallback(int period) {
    // Stored first, because RegisterCallbacks and later every sTimefunc call read it, and
    // glutMainLoop below keeps control.
    timerPeriod = period;
    RegisterCallbacks();
    glutMainLoop();
}

void COpenGL::RegisterCallbacks() {
    // Set before any registration: the callbacks reach the object only through this pointer.
    sOpenGL = this;
    glutReshapeFunc(sReshapeWindow);
    glutDisplayFunc(sDisplayWindow);
    glutTimerFunc(static_cast<unsigned>(timerPeriod), sTimefunc, timerPeriod);
    glutMouseFunc(sMouseButton);
    glutMotionFunc(sMouseMotion);
    glutPassiveMotionFunc(sMouseMotion);
    glutKeyboardFunc(sKeyboard);
}

void COpenGL::UpdateAspect() {
    // A minimised window reports height 0; treat it as 1 rather than divide by it.
    aspect = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
}

void COpenGL::SetupLighting() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, sNoSpecular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, sShininess);

    light.Set(sLightPosition[0], sLightPosition[1], sLightPosition[2]);
    // Called while the modelview matrix is the identity: the light stays
    // fixed relative to the viewer.
    glLightfv(GL_LIGHT0, GL_POSITION, sLightPosition);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sWhite);
    glLightfv(GL_LIGHT0, GL_SPECULAR, sWhite);
    glLightfv(GL_LIGHT0, GL_AMBIENT, sAmbient);

    // Scaling the scene would also change the length of the normals and with it the brightness; GL
    // brings them back to unit length.
    glEnable(GL_NORMALIZE);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, sAmbient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

void COpenGL::StartModelView() {
    UpdateAspect();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, aspect, 0.1, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Depth test and lighting are switched on again for each frame, since StartProjectionView
    // turned both off for the interface.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void COpenGL::StartProjectionView() {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // An empty window side would make the projection invalid; one pixel is
    // as good as none.
    gluOrtho2D(0.0, width > 0 ? width : 1, 0.0, height > 0 ? height : 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

void COpenGL::SetViewport(int w, int h) {
    width = w;
    height = h;
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // StartModelView has not run yet, so the light position relies on the identity matrix GL
    // starts with, or the one StartProjectionView loaded in the last frame.
    SetupLighting();
    glViewport(0, 0, width, height);
    UpdateAspect();
    StartModelView();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Comes last: the first call loads textures and compiles display lists, and may take the size
    // and GL state as set.
    ViewportAction(w, h);
}

void COpenGL::ViewportAction(int w, int h) { gApp.SetResolution(w, h); }

void COpenGL::Action() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    StartModelView();
    glMaterialfv(GL_FRONT, GL_DIFFUSE, sWhite);

    if (!anaglyph) {
        glLoadIdentity();
        glClear(GL_DEPTH_BUFFER_BIT);
        camera.LookAt();
        glDisable(GL_BLEND);
        gApp.Draw3DObjects();
    } else {
        // The shifts accumulate in float; the saved values put the camera
        // back bit for bit, however many frames are drawn.
        const float eyeX = camera.eye.x;
        const float centerX = camera.center.x;

        // World -x is the viewer's right: the cyan pass is the right eye.
        camera.eye.x = eyeX - sEyeShift;
        camera.center.x = static_cast<float>(centerX - sCenterShift);
        glLoadIdentity();
        glClear(GL_DEPTH_BUFFER_BIT);
        camera.LookAt();
        glDisable(GL_BLEND);
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, sCyan);
        // Only green and blue are written, so the red channel stays as cleared for the second pass
        // to fill.
        glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_FALSE);
        gApp.Draw3DObjects();

        camera.eye.x = camera.eye.x + 2.0f * sEyeShift;
        camera.center.x = static_cast<float>(camera.center.x + 2.0 * sCenterShift);
        glLoadIdentity();
        // Without a second clear, the depths of the first eye's pass would hide parts of this one.
        glClear(GL_DEPTH_BUFFER_BIT);
        camera.LookAt();
        glDisable(GL_BLEND);
        glColor3f(1.0f, 0.0f, 0.0f);
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, sRed);
        glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);
        gApp.Draw3DObjects();

        camera.eye.x = eyeX;
        camera.center.x = centerX;
    }

    // Outside the passes, so the texture cycle moves one step a frame and both eyes see the same
    // image.
    gApp.Animate();
    // Needed beyond the interface: glClear obeys the mask too, so the next frame would otherwise
    // clear only the red channel.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    StartProjectionView();
    // Resets ambient as well as diffuse. The plain path sets only diffuse, so a red ambient left
    // by the second pass would tint it once anaglyph is off.
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, sWhite);
    gApp.ManageInterface(&mouse);
#ifdef ASTROLON_FRAME_PROBE
    ++gFrameProbe.frames;
    if (gFrameProbe.onFrameDone) gFrameProbe.onFrameDone();
#endif
    glutSwapBuffers();
}

void COpenGL::SaveGLStrings(const char* path) {
    FILE* file = std::fopen(path, "w");
    if (file == nullptr) return;
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // glGetString returns null on an error, such as having no current context; an empty text is
    // printed then, as a null must not reach %s.
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s != nullptr ? reinterpret_cast<const char*>(s) : "";
    };
    std::fprintf(file, "VENDOR:     %s\n", text(GL_VENDOR));
    std::fprintf(file, "RENDERER:   %s\n", text(GL_RENDERER));
    std::fprintf(file, "VERSION:    %s\n", text(GL_VERSION));
    std::fprintf(file, "MAXTEXTURE: %d\n", static_cast<int>(maxTexture));
    std::fclose(file);
}
