#pragma once
#include <string>

namespace astrotest {

// A fresh, empty folder for one test's fixtures, below the build tree.
std::string ScratchDir(const std::string& name);

// Writes bytes to a file; returns false when it cannot.
bool WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);

std::string SourceDir();  // the repository
std::string BinaryDir();  // the build tree

}  // namespace astrotest
