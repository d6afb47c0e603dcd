#pragma once
// What the viewer benchmarks share: a scratch copy of the built file set as
// working directory, and the program's own objects in a window of its size,
// up to and after the first reshape.
#include <string>

namespace astrobench {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

// A new folder below the system's temporary folder, its name NAME-XXXXXX
// made by mkdtemp, in which every file of the built set is a link; removed
// again by RemoveDataFolder.
std::string MakeDataFolder(const std::string& name);
void RemoveDataFolder(const std::string& path);

// gApp's objects and its 1024 x 768 window, without callbacks or main loop;
// the window is mapped before it returns. false when there is no display.
bool OpenProgramWindow(int argc, char** argv);

// The first reshape, as freeglut would deliver it: the resources, the
// settings and the first body are loaded in the current folder.
void FirstReshape();

// Monotonic clock in seconds.
double Now();

}  // namespace astrobench
