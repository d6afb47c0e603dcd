/*
 * Links the built data into a scratch folder and brings up the program's window without its timer,
 * so that a benchmark decides when frames are drawn. MakeDataFolder only returns the path;
 * entering that folder is left to the caller, before FirstReshape loads from it. OpenProgramWindow
 * must succeed first, since FirstReshape uses the gApp.openGL it sets up.
 */
#include "viewer_setup.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"

namespace astrobench {

namespace {
void sNoDisplay() {}
}  // namespace

std::string MakeDataFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path from = ASTROLON_DATA_DIR;
    // A folder of this run's own, so that runs at once do not share one.
    std::string made = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in place, so `made` holds the real path
    // afterwards.
    if (!mkdtemp(&made[0])) throw fs::filesystem_error("mkdtemp", made, std::error_code(errno, std::generic_category()));
    const fs::path to = made;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
        const fs::path rel = fs::relative(e.path(), from);
        // Without a link of this name, a settings file written in the scratch folder cannot reach
        // the built set.
        if (rel.filename() == "settings.txt") continue;
        if (e.is_directory())
            fs::create_directories(to / rel);
        else
            fs::create_symlink(e.path(), to / rel);
    }
    return to.string();
}

// remove_all deletes the links themselves and does not follow them, so the built files stay.
void RemoveDataFolder(const std::string& path) { std::filesystem::remove_all(path); }

bool OpenProgramWindow(int argc, char** argv) {
    gApp.CreateObjects();
    COpenGL* gl = gApp.openGL;
    gl->InitWindowGLUT(argc, argv, "Astrolon", kWindowWidth, kWindowHeight, false);
    if (gl->windowId <= 0) return false;
    // The callbacks' pointer, but no timer: the benchmark draws the frames.
    sOpenGL = gl;
    gl->timerPeriod = 10;
    // freeglut stops the program when it has to draw a window that has no display callback.
    glutDisplayFunc(sNoDisplay);
    glutMainLoopEvent();
    return true;
}

void FirstReshape() { gApp.openGL->SetViewport(kWindowWidth, kWindowHeight); }

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace astrobench
