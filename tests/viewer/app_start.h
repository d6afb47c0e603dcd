#pragma once
// The application as the first reshape leaves it, for GL tests in the test's
// own window: its objects made in a fresh copy of the file set (the working
// directory from then on), the interface, rings, halo, settings and first
// body loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "data_folder.h"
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

}  // namespace astrotest
