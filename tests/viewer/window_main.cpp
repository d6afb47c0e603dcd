// main() of the viewer's GL tests that need the program's own window size:
// the interface is laid out for 1024 x 768, as the program opens it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "support/gl_context.h"
#include "window_main.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "GL tests need an X display (./test starts Xvfb)\n");
        return 1;
    }
    if (!astrotest::OpenGlContext(astrotest::kWindowWidth, astrotest::kWindowHeight)) {
        std::fprintf(stderr, "cannot open a GL window\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
