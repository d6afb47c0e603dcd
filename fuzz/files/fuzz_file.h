#pragma once
// The readers take file names: each input goes to a scratch file of this
// process first (in memory where /dev/shm exists).
#include <unistd.h>

#include <cstdio>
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
