/*
 * Flushes standard output, then throws or exits, depending on the build.
 */
#include "interface/ZelFatal.h"

#include <cstdio>
#include <cstdlib>

void ZelFatalEnd() {
    std::fflush(stdout);
#ifdef ASTROLON_ZEL_FATAL_THROWS
    throw CZelFatalEnd{};
#else
    std::exit(1);
#endif
}
