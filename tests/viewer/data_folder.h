#pragma once
// The program's file set for one test: a scratch folder below the build
// tree in which every file of the built set is a link, so that a test may
// remove or replace files and write settings.txt without touching the set.
#include <string>

namespace astrotest {

// Fresh on every call; the path of the folder.
std::string DataFolder(const std::string& name);

// The built set itself (read only for tests).
std::string BuiltDataDir();

}  // namespace astrotest
