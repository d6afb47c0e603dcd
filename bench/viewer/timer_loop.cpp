// The reference of the frame-rate script: a window of the program's size
// whose frames are only a clear and a swap, paced as the program paces its
// own (a one-shot 10 ms timer armed again after each frame, and a frame per
// repaint). Draws for a warm-up, then counts frames for the given seconds
// and prints "frames F seconds S".
//   timer_loop [seconds] [warm-up seconds]
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double sSeconds = 5.0;
double sWarmUp = 1.0;
double sStart = 0.0;
double sCountFrom = 0.0;
long sFrames = 0;

double sNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void sFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    const double now = sNow();
    if (sCountFrom == 0.0) {
        if (now - sStart >= sWarmUp) sCountFrom = now;
        return;
    }
    sFrames++;
    if (now - sCountFrom >= sSeconds) {
        std::printf("frames %ld seconds %.6f\n", sFrames, now - sCountFrom);
        std::exit(0);
    }
}

void sTimer(int) {
    sFrame();
    glutTimerFunc(10, sTimer, 1);
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    if (argc > 1) sSeconds = std::atof(argv[1]);
    if (argc > 2) sWarmUp = std::atof(argv[2]);
    glutInitWindowSize(1024, 768);
    glutInitWindowPosition(0, 0);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("Astrolon empty frames");
    glutDisplayFunc(sFrame);
    glutTimerFunc(10, sTimer, 10);
    sStart = sNow();
    glutMainLoop();
    return 0;
}
