// The one loader that ends the program: a missing colour or alpha file of a
// one-dimensional texture. No GL context is needed: it ends before any GL call.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "glkit/Texture.h"
#include "image_fixtures.h"
#include "support/test_paths.h"

namespace {

// Runs the load in a child whose standard output goes to a file, so the
// message can be compared exactly.
void LoadInto(const std::string& out, const std::string& file, const std::string& alpha) {
    if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(3);
    CGL_Texture t;
    t.LoadTextureTga1D(file.c_str(), alpha.c_str(), false);
    std::_Exit(4);  // not reached
}

TEST(TextureExit, OneDimensionalLoaderEndsWithStatusOneOnMissingFiles) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string dir = astrotest::ScratchDir("texture_exit");
    const std::string colour = dir + "/ramp.tga", alpha = dir + "/A_ramp.tga";
    ASSERT_TRUE(glkittest::WriteTga24(colour, 4, 1, glkittest::PositionColour));
    ASSERT_TRUE(glkittest::WriteTga8(alpha, 4, 1, [](int x, int) { return static_cast<unsigned char>(x); }));
    struct Case {
        std::string file, alpha, message;
    } cases[] = {
        {dir + "/none.tga", alpha, "***** cannot load TGA file:" + dir + "/none.tga\n"},
        {colour, dir + "/A_none.tga", "***** cannot load TGA-Alpha file:" + dir + "/A_none.tga\n"},
    };
    for (const Case& c : cases) {
        const std::string out = dir + "/stdout.txt";
        EXPECT_EXIT(LoadInto(out, c.file, c.alpha), ::testing::ExitedWithCode(1), "");
        EXPECT_EQ(astrotest::ReadFileBytes(out), c.message);
    }
}

}  // namespace
