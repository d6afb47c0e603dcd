#pragma once
// The application as the first reshape leaves it, for GL tests in the test's
// own window: its objects made in a fresh copy of the file set (the working
// directory from then on), the interface, rings, halo, settings and first
// body loaded. And clicks that reach it the way the program's frames and
// presses bring them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "data_folder.h"
#include "interface/ZelResChild.h"
#include "interface/ZelResourceList.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"

namespace astrotest {

// What the start-up printed; false when the folder could not be entered.
inline bool StartApplication(const std::string& folderName, int width, int height, std::string* output) {
    if (chdir(DataFolder(folderName).c_str()) != 0) return false;
    gApp.CreateObjects();
    ::testing::internal::CaptureStdout();
    gApp.openGL->SetViewport(width, height);
    const std::string out = ::testing::internal::GetCapturedStdout();
    if (output != nullptr) *output = out;
    return true;
}

// The entry of the named element in the interface's tree; null when there
// is none.
inline CZelResChild* ElementEntry(const char* name) {
    std::string n = name;
    return gResourceList != nullptr ? gResourceList->SearchChild(n) : nullptr;
}

// The pointer at a spot of the window, a frame for the rollover pass to find
// what lies there, the press, a frame.
inline void ClickAt(int x, int y) {
    gApp.openGL->mouse.x = x;
    gApp.openGL->mouse.y = y;
    gApp.openGL->Action();
    gApp.LeftMouseButtonDown();
    gApp.openGL->Action();
}

// The same on the middle of the named element; false when there is none.
inline bool ClickElement(const char* name) {
    const CZelResChild* e = ElementEntry(name);
    if (e == nullptr) return false;
    ClickAt(static_cast<int>(e->drawParams.x + e->drawParams.width / 2),
            static_cast<int>(e->drawParams.y + e->drawParams.height / 2));
    return true;
}

}  // namespace astrotest
