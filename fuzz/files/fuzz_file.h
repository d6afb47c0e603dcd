#pragma once
// The readers take file names: each input goes to a scratch file of this
// process first (in memory where /dev/shm exists).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string FuzzScratchDir() {
    static const std::string dir = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string templ = std::string(base) + "/astrolon_fuzz_XXXXXX";
        if (!mkdtemp(&templ[0])) std::abort();
        return templ + "/";
    }();
    return dir;
}

inline void FuzzWriteFile(const std::string& path, const unsigned char* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Files beside an input that its includes can name, made once per folder:
// "self" (a link to the input), "here" (the folder by way of
// /proc/self/root), "proc" (a link to /proc, for /proc/self/cwd), "pagemap"
// (a plain file without end), and m0 to m23, each including the next one
// twice.
inline void FuzzIncludeFixtures(const std::string& dir, const std::string& input) {
    symlink(input.c_str(), (dir + "self").c_str());
    symlink(("/proc/self/root" + dir).c_str(), (dir + "here").c_str());
    symlink("/proc", (dir + "proc").c_str());
    symlink("/proc/self/pagemap", (dir + "pagemap").c_str());
    for (int i = 0; i < 24; ++i) {
        const std::string next = "$INCLUDE\tm" + std::to_string(i + 1) + "\n";
        const std::string body = i < 23 ? next + next : "x\n";
        FuzzWriteFile(dir + "m" + std::to_string(i), reinterpret_cast<const unsigned char*>(body.data()), body.size());
    }
}
