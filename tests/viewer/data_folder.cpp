/*
 * Mirrors the built data tree into a test's scratch folder, walking it recursively: directories
 * are created for real, and every other entry becomes a symbolic link to the original at the same
 * relative path.
 */
#include "data_folder.h"

#include <filesystem>

#include "support/test_paths.h"

namespace astrotest {

std::string BuiltDataDir() { return ASTROLON_DATA_DIR; }

std::string DataFolder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path from = BuiltDataDir();
    const fs::path to = ScratchDir(name);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
        const fs::path rel = fs::relative(e.path(), from);
        if (e.is_directory()) {
            fs::create_directories(to / rel);
        } else {
            fs::create_symlink(e.path(), to / rel);
        }
    }
    return to.string();
}

}  // namespace astrotest
