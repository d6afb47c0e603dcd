#pragma once
// Test builds only (ASTROLON_FRAME_PROBE): counts frames and scene passes and
// lets a test look at the GL state of each pass. The product has none of it.
#ifdef ASTROLON_FRAME_PROBE
struct SFrameProbe {
    long frames = 0;        // COpenGL::Action calls
    long timerFrames = 0;   // of which the timer drew
    long scenePasses = 0;   // CGLApplication::Draw3DObjects calls
    long buttonEvents = 0;  // input callbacks that freeglut called
    long motionEvents = 0;
    long keyEvents = 0;
    void (*onScenePass)() = nullptr;  // inside each 3D pass
    void (*onFrameDone)() = nullptr;  // after the interface pass, before the swap
};
extern SFrameProbe gFrameProbe;
#endif
