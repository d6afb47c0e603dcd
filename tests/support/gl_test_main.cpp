// main() of the GL test binaries: one real context for the whole run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/gl_context.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "GL tests need an X display (./test starts Xvfb)\n");
        return 1;
    }
    if (!astrotest::OpenGlContext()) {
        std::fprintf(stderr, "cannot open a GL window\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
