/*
 * Gives tests their folders, fixed at build time by two macros, and whole-file reads and writes in
 * binary mode, so that bytes pass unchanged.
 */
#include "support/test_paths.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace astrotest {

std::string ScratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(ASTROLON_BINARY_DIR) / "scratch" / name;
    // A second call with the same name deletes what the first caller stored there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    // Creates or empties the file, but its folder must already exist.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives "", just as an empty one does.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SourceDir() { return ASTROLON_SOURCE_DIR; }
std::string BinaryDir() { return ASTROLON_BINARY_DIR; }

}  // namespace astrotest
