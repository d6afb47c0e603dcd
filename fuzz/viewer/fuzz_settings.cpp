// The settings file on arbitrary bytes: whatever "settings.txt" holds, the
// reader leaves a language and a body the program knows, and what the
// writer then stores reads back as the same two values, in the program's
// own two lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_file.h"
#include "interface/ZelGlobals.h"
#include "viewer/GLApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The file is read from the working folder. Its includes may name any
    // path; those that leave the folder are not this target's business.
    if (memmem(data, size, "..", 2) || memmem(data, size, "//", 2)) return 0;
    // Into the scratch folder for each input and back after it: libFuzzer
    // opens its own files by the names it was given.
    static const std::string dir = FuzzScratchDir() + "settings";
    static const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    static const bool made = mkdir(dir.c_str(), 0700) == 0 && (FuzzIncludeFixtures(dir + "/", "settings.txt"), true);
    if (!made || home < 0 || chdir(dir.c_str()) != 0) std::abort();
    struct Back {
        ~Back() {
            if (fchdir(home) != 0) std::abort();
        }
    } back;
    FuzzWriteFile("settings.txt", data, size);

    CZelGlobals globals;
    globals.language = 7;  // not a value the reader may leave
    CGLApplication app;
    app.globals = &globals;
    app.currentPlanet = static_cast<EPlanet>(-1);
    app.ReadSettings();
    const int language = globals.language;
    const EPlanet body = app.currentPlanet;
    if (language != 0 && language != 1) std::abort();
    if (body < EPlanetMerkur || body > EPlanetSonne) std::abort();

    if (!app.WriteSettings()) std::abort();
    std::ifstream in("settings.txt", std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    const std::string expected =
        std::string("LANG\t") + (language == 0 ? "DE" : "EN") + "\nPLNT\t" + std::to_string(body) + "\n";
    if (written.str() != expected) std::abort();

    globals.language = 7;
    app.currentPlanet = static_cast<EPlanet>(-1);
    app.ReadSettings();
    if (globals.language != language || app.currentPlanet != body) std::abort();
    return 0;
}
