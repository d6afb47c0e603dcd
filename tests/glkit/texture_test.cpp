/*
 * Writes small image files into a scratch directory, loads them through the texture classes and
 * compares what GL then holds with the pixel functions that filled the files. The read-back
 * helpers query whichever texture is bound, so they must run while the loader's binding, or an
 * explicit rebind, is still in place. The fixture presets the texture environment and the 2D
 * binding to values the loaders are expected to change, and its teardown deletes the texture names
 * handed to it and fails on a pending GL error. Later tests cover the choice of image reader by
 * file extension, the cutting of one image into tile textures, and two drawables rendered with
 * loaded textures. All of it needs a current GL context.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/Graflib.h"
#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"
#include "glkit/Ellipsoid.h"
#include "glkit/Object.h"
#include "glkit/Texture.h"
#include "feedback.h"
#include "image_fixtures.h"
#include "support/gl_context.h"
#include "support/test_paths.h"

using glkittest::At;
using glkittest::PositionColour;
using glkittest::RenderFlat;
using glkittest::Rgb;

namespace {

GLint TexParam(GLenum target, GLenum pname) {
    // GL writes nothing when it rejects the query, so the result is then 0 and the error stays
    // pending until TearDown looks for it.
    GLint v = 0;
    glGetTexParameteriv(target, pname, &v);
    return v;
}

// Of the bound texture, in the order the loaders set them: magnification,
// minification, wrap S, wrap T.
using Params = std::vector<GLint>;
// Results are compared by position, so expected lists must put magnification before minification;
// swapped, a mipmap filter would be expected in the wrong slot.
Params FiltersAndWraps(GLenum target) {
    return {TexParam(target, GL_TEXTURE_MAG_FILTER), TexParam(target, GL_TEXTURE_MIN_FILTER),
            TexParam(target, GL_TEXTURE_WRAP_S), TexParam(target, GL_TEXTURE_WRAP_T)};
}

// A level that was never defined reports width 0. That makes a width query on level 1 a test for
// the presence of mipmaps.
GLint LevelParam(GLenum target, GLenum pname, int level = 0) {
    GLint v = 0;
    glGetTexLevelParameteriv(target, level, pname, &v);
    return v;
}

// GL returns binding names as signed integers; the cast makes them comparable with the GLuint ids
// of the texture objects.
GLuint Bound(GLenum binding) {
    GLint v = 0;
    glGetIntegerv(binding, &v);
    return static_cast<GLuint>(v);
}

// Level 0 of the bound texture, tightly packed.
std::vector<unsigned char> TexImage(GLenum target, GLenum format, int bytesPerPixel) {
    const int w = LevelParam(target, GL_TEXTURE_WIDTH);
    // A one-dimensional texture counts as a single row, so the buffer size is width x 1 x bytes
    // per pixel.
    const int h = target == GL_TEXTURE_1D ? 1 : LevelParam(target, GL_TEXTURE_HEIGHT);
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * bytesPerPixel);
    // With the default alignment of 4, a row of 5 RGB pixels would take 16 bytes instead of 15;
    // rows after the first would be shifted and the last would run past the end of px. The setting
    // is left at 1 afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, 0, format, GL_UNSIGNED_BYTE, px.data());
    return px;
}

std::string CapturedStdout() {
    // Text still held in the stdio buffer has to reach the captured stream before the capture is
    // closed. A CaptureStdout() call must have come first.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Gives each test its own directory and a list of GL names to free. Tests hand names over with
// Keep() right after a successful load, so a later ASSERT that leaves the test early does not leak
// them.
class Texture : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory carries the name of the running test, because many tests write files with
        // the same names, such as c.tga, with different contents.
        dir = astrotest::ScratchDir(std::string("texture_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        glBindTexture(GL_TEXTURE_2D, 0);
        // GL_REPLACE is a deliberate wrong value: when a test later reads GL_MODULATE, the loader
        // must have set it.
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    void TearDown() override {
        // Deleting a bound texture also returns that binding to 0.
        for (GLuint n : made) glDeleteTextures(1, &n);
        // GL errors raised anywhere in the test body stay pending, so a check here covers calls
        // whose results were not examined.
        EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    // What a loader leaves: the name bound on its target, the texture
    // environment, and the object's width, height and depth.
    using Left = std::vector<long long>;
    // The elements are long long because a GLuint in a braced list of int would be a narrowing
    // conversion. Comparing one list checks all five values, and a failure prints them together.
    static Left LeftBy(const CGL_Texture& t, GLenum binding) {
        return {Bound(binding), EnvMode(), t.width, t.height, t.bpp};
    }
    void Keep(GLuint n) { made.push_back(n); }
    static GLint EnvMode() {
        GLint m = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &m);
        return m;
    }

    // Set in SetUp(), and the base of what Path() returns.
    std::string dir;
    // Texture names owned by the fixture, deleted in TearDown().
    std::vector<GLuint> made;
};

// ---------------------------------------------------------------------------
// Loaders

TEST_F(Texture, TgaBecomesAnRgbTextureTopRowFirst) {
    // 5 pixels a row: 15 bytes, not a multiple of the default alignment.
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 5, 3, PositionColour));
    CGL_Texture t;
    ASSERT_TRUE(t.LoadTextureTga(Path("c.tga").c_str(), false));
    Keep(t.id);
    EXPECT_NE(t.id, 0u);
    EXPECT_EQ(LeftBy(t, GL_TEXTURE_BINDING_2D), (Left{t.id, GL_MODULATE, 5, 3, 24}));
    EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_2D), (Params{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT}));
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 5);
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 3);
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    // The whole image must match with row 0 first, so a vertical flip or blue and red left in TGA
    // file order would both fail here.
    EXPECT_EQ(TexImage(GL_TEXTURE_2D, GL_RGB, 3), glkittest::RgbRows(5, 3, PositionColour));
    // Rows of 15 bytes cannot be uploaded tightly packed at alignment 4, so the loader has to work
    // around that setting. The expected 4 is GL's initial value and holds as long as nothing run
    // earlier has changed it.
    GLint align = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &align);
    EXPECT_EQ(align, 4);  // the caller's setting is back
}

TEST_F(Texture, TgaWithMipmapsClampsAndBuildsLevels) {
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 8, 4, PositionColour));
    CGL_Texture t;
    ASSERT_TRUE(t.LoadTextureTga(Path("c.tga").c_str(), true));
    Keep(t.id);
    // Asking for mipmaps changes the wrap mode too: the same loader leaves GL_REPEAT without them
    // and GL_CLAMP_TO_EDGE with them.
    EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_2D),
              (Params{GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}));
    // The chain from 8 x 4 is 4 x 2, 2 x 1, 1 x 1, so level 1 is 4 wide and level 3 is the last, 1
    // wide.
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_WIDTH, 1), 4);
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_WIDTH, 3), 1);
    EXPECT_EQ(TexImage(GL_TEXTURE_2D, GL_RGB, 3), glkittest::RgbRows(8, 4, PositionColour));
}

TEST_F(Texture, LoadersRefuseWithoutTouchingTheName) {
    // Each file differs from a fitting one in a single respect: g.tga has the size of c.tga but 8
    // bits, and a3.tga has the right depth but 3 rows instead of 4. A refusal can therefore be
    // traced to one cause.
    ASSERT_TRUE(glkittest::WriteTga8(Path("g.tga"), 4, 4, [](int x, int y) { return static_cast<unsigned char>(x + y); }));
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 4, 4, PositionColour));
    ASSERT_TRUE(glkittest::WriteTga8(Path("a3.tga"), 4, 3, [](int, int) { return static_cast<unsigned char>(9); }));
    // The one-dimensional loader appears here just with a size mismatch, because a missing file
    // would end the whole test process.
    struct Case {
        const char* what;
        // A callable per row lets loaders with different parameters share the checks below. The
        // lambdas use the fixture through its this pointer, so they must not outlive the test.
        std::function<bool(CGL_Texture&)> load;
    } cases[] = {
        {"missing TGA", [&](CGL_Texture& t) { return t.LoadTextureTga(Path("none.tga").c_str(), false); }},
        {"8-bit as RGB", [&](CGL_Texture& t) { return t.LoadTextureTga(Path("g.tga").c_str(), false); }},
        {"missing alpha",
         [&](CGL_Texture& t) { return t.LoadTextureTga2D(Path("c.tga").c_str(), Path("none.tga").c_str(), false, false); }},
        {"missing colour",
         [&](CGL_Texture& t) { return t.LoadTextureTga2D(Path("none.tga").c_str(), Path("g.tga").c_str(), false, false); }},
        {"alpha of another size",
         [&](CGL_Texture& t) { return t.LoadTextureTga2D(Path("c.tga").c_str(), Path("a3.tga").c_str(), false, false); }},
        {"24-bit alpha",
         [&](CGL_Texture& t) { return t.LoadTextureTga2D(Path("c.tga").c_str(), Path("c.tga").c_str(), false, false); }},
        {"8-bit colour",
         [&](CGL_Texture& t) { return t.LoadTextureTga2D(Path("g.tga").c_str(), Path("g.tga").c_str(), false, false); }},
        {"no file name", [&](CGL_Texture& t) { return t.LoadTextureTga(nullptr, false); }},
        {"no alpha name", [&](CGL_Texture& t) { return t.LoadTextureTga2D(Path("c.tga").c_str(), nullptr, false, false); }},
        {"1D with alpha of another size",
         [&](CGL_Texture& t) { return t.LoadTextureTga1D(Path("c.tga").c_str(), Path("a3.tga").c_str(), false); }},
    };
    for (const Case& c : cases) {
        CGL_Texture t;
        // Marker values: no image here is 1 pixel wide and 4242 was not generated by GL, so a
        // refused load that still wrote to the object would show.
        t.id = 4242;
        t.width = 1;
        // Rebound for each case, so that a binding left by one case is not blamed on the next.
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_FALSE(c.load(t)) << c.what;
        EXPECT_EQ(t.id, 4242u) << c.what;
        EXPECT_EQ(t.width, 1) << c.what;
        EXPECT_EQ(Bound(GL_TEXTURE_BINDING_2D), 0u) << c.what;
        // Binding a name that was never generated would create a texture under it; this shows that
        // the stale id was not bound either.
        EXPECT_FALSE(glIsTexture(4242)) << c.what;
    }
}

TEST_F(Texture, ColourPlusAlphaBecomesRgba) {
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 3, 2, PositionColour));
    // The six values are 1, 41, 81 in the top row and 101, 141, 181 below. All fit in a byte and
    // all differ, so a swapped row or column is caught.
    auto alphaAt = [](int x, int y) { return static_cast<unsigned char>(40 * x + 100 * y + 1); };
    ASSERT_TRUE(glkittest::WriteTga8(Path("a.tga"), 3, 2, alphaAt));
    for (bool grey : {false, true}) {
        CGL_Texture t;
        ASSERT_TRUE(t.LoadTextureTga2D(Path("c.tga").c_str(), Path("a.tga").c_str(), false, grey));
        Keep(t.id);
        // The depth is that of the combined pixel, 24 colour bits plus 8 alpha bits, not that of
        // either file.
        EXPECT_EQ(LeftBy(t, GL_TEXTURE_BINDING_2D), (Left{t.id, GL_MODULATE, 3, 2, 32}));
        EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_2D), (Params{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}));
        EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
        std::vector<unsigned char> px = TexImage(GL_TEXTURE_2D, GL_RGBA, 4);
        // 3 x 2 pixels of 4 bytes. This has to be an ASSERT because the loop below indexes px
        // without further checks.
        ASSERT_EQ(px.size(), 24u);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 3; x++) {
                const unsigned char* p = &px[(y * 3 + x) * 4];
                Rgb c = PositionColour(x, y);
                if (grey) {
                    // The grey value is the plain integer mean, rounded down: channels 10, 20 and
                    // 31 give 61 / 3 = 20. Weighted luminance would not match.
                    const unsigned char g = static_cast<unsigned char>((c.r + c.g + c.b) / 3);
                    c = Rgb{g, g, g};
                }
                EXPECT_EQ(p[0], c.r);
                EXPECT_EQ(p[1], c.g);
                EXPECT_EQ(p[2], c.b);
                // Alpha is expected unchanged in both rounds; the grey flag affects just the
                // colour channels.
                EXPECT_EQ(p[3], alphaAt(x, y));
            }
    }
    CGL_Texture m;
    ASSERT_TRUE(m.LoadTextureTga2D(Path("c.tga").c_str(), Path("a.tga").c_str(), true, false));
    Keep(m.id);
    EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_2D),
              (Params{GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}));
    // Only the presence of level 1 is required. Halving a width of 3 gives 1, while scaling to 4
    // first gives 2, and either way of building the levels is accepted.
    EXPECT_GT(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_WIDTH, 1), 0);
}

TEST_F(Texture, EightBitBecomesLuminance) {
    // The mask keeps the low byte: at x = 63, y = 31 the sum is 189 + 341 = 530, which becomes 18.
    auto lum = [](int x, int y) { return static_cast<unsigned char>((x * 3 + y * 11) & 0xff); };
    ASSERT_TRUE(glkittest::WriteTga8(Path("n.tga"), 64, 32, lum));
    CGL_Texture t;
    // A successful load must print nothing, in contrast to the failure message tested separately.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(t.LoadTextureTga8Bit2D(Path("n.tga").c_str()));
    EXPECT_EQ(CapturedStdout(), "");
    Keep(t.id);
    EXPECT_EQ(LeftBy(t, GL_TEXTURE_BINDING_2D), (Left{t.id, GL_MODULATE, 64, 32, 8}));
    EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_2D), (Params{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT}));
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_LUMINANCE);
    std::vector<unsigned char> px = TexImage(GL_TEXTURE_2D, GL_LUMINANCE, 1);
    ASSERT_EQ(px.size(), 64u * 32u);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 64; x++) ASSERT_EQ(px[y * 64 + x], lum(x, y)) << x << "," << y;

    // A 24-bit file: its first width x height bytes, blue, green, red as read.
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 3, 1, PositionColour));
    // Three pixels give three luminance texels, but these are the first three bytes of the file's
    // pixel data. They all come from pixel 0, in blue, green, red order; pixels 1 and 2 do not
    // appear.
    CGL_Texture c;
    ASSERT_TRUE(c.LoadTextureTga8Bit2D(Path("c.tga").c_str()));
    Keep(c.id);
    px = TexImage(GL_TEXTURE_2D, GL_LUMINANCE, 1);
    const Rgb p0 = PositionColour(0, 0);
    ASSERT_EQ(px.size(), 3u);
    EXPECT_EQ(px[0], p0.b);
    EXPECT_EQ(px[1], p0.g);
    EXPECT_EQ(px[2], p0.r);
}

TEST_F(Texture, MissingLuminanceFileSaysSo) {
    CGL_Texture t;
    // A marker that must survive the failed load.
    t.id = 77;
    const std::string name = Path("noise7.tga");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(t.LoadTextureTga8Bit2D(name.c_str()));
    // Compared for equality, so the message must contain the path exactly as passed and nothing
    // else may be printed.
    EXPECT_EQ(CapturedStdout(), "***** CGL_Texture::LoadTextureTga8Bit2D Fehler: " + name + "\n");
    EXPECT_EQ(t.id, 77u);
}

// The expected GL_NEAREST pair is the loader's own choice, since GL starts a texture with
// GL_LINEAR magnification and GL_NEAREST_MIPMAP_LINEAR minification.
TEST_F(Texture, OneDimensionalFromTheFirstRow) {
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 6, 2, PositionColour));
    // Row 0 runs from 200 down to 50 and row 1 is one higher at each column, so alpha taken from
    // the wrong row differs by 1 and is noticed.
    auto alphaAt = [](int x, int y) { return static_cast<unsigned char>(200 - 30 * x + y); };
    ASSERT_TRUE(glkittest::WriteTga8(Path("a.tga"), 6, 2, alphaAt));
    CGL_Texture t;
    ASSERT_TRUE(t.LoadTextureTga1D(Path("c.tga").c_str(), Path("a.tga").c_str(), false));
    Keep(t.id);
    // The height is 2 although the texture has a single row: the object's members describe the
    // image file, not the GL texture.
    EXPECT_EQ(LeftBy(t, GL_TEXTURE_BINDING_1D), (Left{t.id, GL_MODULATE, 6, 2, 32}));
    // No wrap set: the defaults.
    EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_1D), (Params{GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT}));
    EXPECT_EQ(LevelParam(GL_TEXTURE_1D, GL_TEXTURE_WIDTH), 6);
    std::vector<unsigned char> px = TexImage(GL_TEXTURE_1D, GL_RGBA, 4);
    ASSERT_EQ(px.size(), 24u);
    for (int x = 0; x < 6; x++) {
        const Rgb c = PositionColour(x, 0);
        EXPECT_EQ(px[4 * x], c.r);
        EXPECT_EQ(px[4 * x + 1], c.g);
        EXPECT_EQ(px[4 * x + 2], c.b);
        EXPECT_EQ(px[4 * x + 3], alphaAt(x, 0));
    }
    CGL_Texture m;
    ASSERT_TRUE(m.LoadTextureTga1D(Path("c.tga").c_str(), Path("a.tga").c_str(), true));
    Keep(m.id);
    EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_1D),
              (Params{GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}));
    // SetUp() resets the 2D binding but not the 1D one, so this test clears it itself.
    glBindTexture(GL_TEXTURE_1D, 0);
}

TEST_F(Texture, DeleteTextureReleasesOnce) {
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 2, 2, PositionColour));
    CGL_Texture t;
    ASSERT_TRUE(t.LoadTextureTga(Path("c.tga").c_str(), false));
    // Copied because DeleteTexture() sets the member to 0, and the old name is still needed to ask
    // GL about it.
    const GLuint name = t.id;
    EXPECT_TRUE(glIsTexture(name));
    t.DeleteTexture();
    EXPECT_EQ(t.id, 0u);
    EXPECT_FALSE(glIsTexture(name));
    // The name may be handed out again; the second call must not free it.
    GLuint again = 0;
    glGenTextures(1, &again);
    // A generated name counts as a texture only after its first bind; without this,
    // glIsTexture(again) would be false whatever the second DeleteTexture() did.
    glBindTexture(GL_TEXTURE_2D, again);
    t.DeleteTexture();
    EXPECT_TRUE(glIsTexture(again));
    Keep(again);
}

// ---------------------------------------------------------------------------
// Image objects by extension

TEST_F(Texture, CreateGlibChoosesTheReaderByTheExactExtension) {
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 4, 2, PositionColour));
    ASSERT_TRUE(glkittest::WriteJpeg(Path("c.jpg"), 16, 8, PositionColour));
    // The same valid bytes are written under every name of their kind, so the outcome depends on
    // the extension and not on the content: earth.bmp holds a perfectly readable JPEG and still
    // gets no reader.
    const std::string tga = astrotest::ReadFileBytes(Path("c.tga"));
    const std::string jpg = astrotest::ReadFileBytes(Path("c.jpg"));
    // All-lower and all-upper case are accepted, mixed case is not, and for x.tga.jpg the last
    // extension decides.
    struct Case {
        const char* name;
        const std::string* bytes;
        int kind;  // 0 none, 1 TGA, 2 JPEG
    } cases[] = {
        {"ring.tga", &tga, 1},  {"ring.TGA", &tga, 1},   {"earth.jpg", &jpg, 2}, {"earth.JPG", &jpg, 2},
        {"ring.Tga", &tga, 0},  {"ring.tga2", &tga, 0},  {"earth.jpeg", &jpg, 0}, {"earth.bmp", &jpg, 0},
        {"earth", &jpg, 0},     {"x.tga.jpg", &jpg, 2},
    };
    CGL_Texture t;
    for (const Case& c : cases) {
        ASSERT_TRUE(astrotest::WriteFileBytes(Path(c.name), *c.bytes));
        // The caller owns the returned object and gives it back through ReleaseGlib(). With an
        // unknown extension there is no object, so the loop moves on without a release.
        CGraflib* g = t.CreateGlib(Path(c.name).c_str());
        if (c.kind == 0) {
            EXPECT_EQ(g, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(g, nullptr) << c.name;
        EXPECT_NE(g->data, nullptr) << c.name;
        EXPECT_EQ(g->bpp, 24) << c.name;
        if (c.kind == 1) {
            EXPECT_NE(dynamic_cast<CGraflibTga*>(g), nullptr) << c.name;
            // TGA pixels come out red, green, blue.
            const unsigned char* p = static_cast<const unsigned char*>(g->data);
            EXPECT_EQ(p[0], PositionColour(0, 0).r);
            EXPECT_EQ(p[2], PositionColour(0, 0).b);
        } else {
            EXPECT_NE(dynamic_cast<CGraflibJpeg*>(g), nullptr) << c.name;
            // Just the size is compared for JPEG, because lossy compression does not preserve
            // exact pixel values.
            EXPECT_EQ(g->width, 16);
        }
        CGL_Texture::ReleaseGlib(g);
    }
}

TEST_F(Texture, UnreadableFilesGiveImagesWithoutPixels) {
    ASSERT_TRUE(astrotest::WriteFileBytes(Path("junk.jpg"), "this is no JPEG file at all"));
    CGL_Texture t;
    for (const char* name : {"missing.jpg", "junk.jpg", "missing.tga"}) {
        CGraflib* g = t.CreateGlib(Path(name).c_str());
        // The reader is picked from the name alone, so an unreadable file still yields an object.
        // Callers must test data, not just the pointer, before using pixels.
        ASSERT_NE(g, nullptr) << name;
        EXPECT_EQ(g->data, nullptr) << name;
        CGL_Texture::ReleaseGlib(g);
        // The tile splitter turns the same failure into a null array, so nothing has to be deleted
        // or kept here.
        EXPECT_EQ(t.CreateSplitTextures(Path(name).c_str(), 6, 3, false), nullptr) << name;
    }
    EXPECT_EQ(t.CreateGlib(nullptr), nullptr);
}

// ---------------------------------------------------------------------------
// Tile textures

// Every tile read back against the image (red, green, blue rows), in tile
// order, pixel for pixel; stops at the first difference.
void ExpectTiles(const GLuint* ids, int nx, int ny, int w, int h, const std::vector<unsigned char>& image,
                 int bytesPerPixel, const std::vector<unsigned char>* alpha = nullptr) {
    // Integer division gives the tile size and leaves out the remainder: 7 x 5 in 3 x 2 gives 2 x
    // 2 tiles.
    const int tw = w / nx, th = h / ny;
    for (int r = 0; r < ny; r++)
        for (int c = 0; c < nx; c++) {
            const GLuint id = ids[r * nx + c];
            // An ASSERT returns from this helper only. The caller carries on, which is why its
            // delete[] ids still runs after a mismatch.
            ASSERT_TRUE(glIsTexture(id));
            glBindTexture(GL_TEXTURE_2D, id);
            ASSERT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), tw);
            ASSERT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), th);
            std::vector<unsigned char> px = TexImage(GL_TEXTURE_2D, bytesPerPixel == 4 ? GL_RGBA : GL_RGB, bytesPerPixel);
            for (int y = 0; y < th; y++)
                for (int x = 0; x < tw; x++) {
                    // Steps through the source by its full width w, so dropped right-hand columns
                    // are skipped properly. With 7 x 5 in 3 x 2, tile row 1, tile column 2, y = 1,
                    // x = 0 gives (2 + 1) * 7 + 4 = 25.
                    const size_t src = static_cast<size_t>(r * th + y) * w + (c * tw + x);
                    const unsigned char* p = &px[(static_cast<size_t>(y) * tw + x) * bytesPerPixel];
                    // The reference image has 3 bytes per pixel even when the tiles have 4; alpha
                    // is a separate plane with one byte per pixel, indexed by the same src.
                    for (int k = 0; k < 3; k++)
                        ASSERT_EQ(p[k], image[src * 3 + k]) << "tile " << r * nx + c << " at " << x << "," << y;
                    if (alpha) {
                        ASSERT_EQ(p[3], (*alpha)[src]) << "tile " << r * nx + c;
                    }
                }
        }
}

TEST_F(Texture, SplitCutsTilesInRowOrderAndDropsTheRest) {
    // 1024 x 512 in 6 x 3: 170 x 170 tiles (510-byte rows); 4 columns at the
    // right and 2 rows at the bottom belong to no tile.
    ASSERT_TRUE(glkittest::WriteTga24(Path("map.tga"), 1024, 512, PositionColour));
    CGL_Texture t;
    t.id = 555;
    GLuint* ids = t.CreateSplitTextures(Path("map.tga").c_str(), 6, 3, false);
    ASSERT_NE(ids, nullptr);
    // Two things are owned here: the GL names, which go to the fixture, and the array holding
    // them, which the test frees with delete[].
    for (int k = 0; k < 18; k++) Keep(ids[k]);
    EXPECT_EQ(t.id, 555u);  // the object's own members stay
    // The last tile is left bound. This has to be checked before the loop below, which rebinds.
    EXPECT_EQ(Bound(GL_TEXTURE_BINDING_2D), ids[17]);
    EXPECT_EQ(EnvMode(), GL_MODULATE);
    for (int k = 0; k < 18; k++) {
        glBindTexture(GL_TEXTURE_2D, ids[k]);
        EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_2D), (Params{GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}))
            << "tile " << k;
        EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    }
    ExpectTiles(ids, 6, 3, 1024, 512, glkittest::RgbRows(1024, 512, PositionColour), 3);
    delete[] ids;
}

TEST_F(Texture, SplitSmallOddImagesAndGrey) {
    // 7 x 5 in 3 x 2: 2 x 2 tiles of 6-byte rows; column 6 and row 4 dropped.
    ASSERT_TRUE(glkittest::WriteTga24(Path("s.TGA"), 7, 5, PositionColour));
    CGL_Texture t;
    GLuint* ids = t.CreateSplitTextures(Path("s.TGA").c_str(), 3, 2, false);
    ASSERT_NE(ids, nullptr);
    for (int k = 0; k < 6; k++) Keep(ids[k]);
    ExpectTiles(ids, 3, 2, 7, 5, glkittest::RgbRows(7, 5, PositionColour), 3);
    delete[] ids;

    // One tile covering the whole 7 x 5 image, so nothing is dropped and its 21-byte rows are
    // again no multiple of 4.
    ids = t.CreateSplitTextures(Path("s.TGA").c_str(), 1, 1, true);
    ASSERT_NE(ids, nullptr);
    Keep(ids[0]);
    auto grey = [](int x, int y) {
        Rgb c = PositionColour(x, y);
        unsigned char g = static_cast<unsigned char>((c.r + c.g + c.b) / 3);
        return Rgb{g, g, g};
    };
    ExpectTiles(ids, 1, 1, 7, 5, glkittest::RgbRows(7, 5, grey), 3);
    delete[] ids;

    // More tiles across than the image has columns: every tile is empty.
    ids = t.CreateSplitTextures(Path("s.TGA").c_str(), 8, 2, false);
    ASSERT_NE(ids, nullptr);
    // 7 / 8 is 0, so the tiles have no width, yet all 16 names are still created and have to be
    // freed.
    for (int k = 0; k < 16; k++) {
        Keep(ids[k]);
        glBindTexture(GL_TEXTURE_2D, ids[k]);
        EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 0) << k;
    }
    delete[] ids;

    // Not 24 bits, or no tiles asked for: no array.
    ASSERT_TRUE(glkittest::WriteTga8(Path("g.tga"), 8, 8, [](int x, int) { return static_cast<unsigned char>(x); }));
    EXPECT_EQ(t.CreateSplitTextures(Path("g.tga").c_str(), 2, 2, false), nullptr);
    EXPECT_EQ(t.CreateSplitTextures(Path("s.TGA").c_str(), 0, 2, false), nullptr);
    EXPECT_EQ(t.CreateSplitTextures(Path("s.TGA").c_str(), 2, -1, false), nullptr);
}

TEST_F(Texture, SplitJpegMatchesTheDecodedImage) {
    ASSERT_TRUE(glkittest::WriteJpeg(Path("earth.JPG"), 240, 120, PositionColour));
    // JPEG is lossy, so PositionColour cannot serve as the expected image. The file is decoded
    // once directly and the tiles are compared with that result.
    CGraflibJpeg ref;
    ASSERT_TRUE(ref.Read(Path("earth.JPG").c_str(), nullptr));
    ASSERT_EQ(ref.bpp, 24);
    const unsigned char* d = static_cast<const unsigned char*>(ref.data);
    std::vector<unsigned char> decoded(d, d + 240 * 120 * 3);
    // The pixels were copied into decoded first; clearing the pointer afterwards keeps ref from
    // referring to the freed block.
    delete[] static_cast<unsigned char*>(ref.data);
    ref.data = nullptr;

    CGL_Texture t;
    GLuint* ids = t.CreateSplitTextures(Path("earth.JPG").c_str(), 6, 3, false);
    ASSERT_NE(ids, nullptr);
    for (int k = 0; k < 18; k++) Keep(ids[k]);
    // 240 x 120 divides evenly into 40 x 40 tiles, and below into two of 120 x 120, so every
    // decoded pixel is compared in both splits.
    ExpectTiles(ids, 6, 3, 240, 120, decoded, 3);
    delete[] ids;
    ids = t.CreateSplitTextures(Path("earth.JPG").c_str(), 2, 1, false);
    ASSERT_NE(ids, nullptr);
    Keep(ids[0]);
    Keep(ids[1]);
    ExpectTiles(ids, 2, 1, 240, 120, decoded, 3);
    delete[] ids;
}

TEST_F(Texture, SplitWithAlphaMakesRgbaTiles) {
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 9, 4, PositionColour));
    auto alphaAt = [](int x, int y) { return static_cast<unsigned char>(17 * x + 60 * y); };
    ASSERT_TRUE(glkittest::WriteTga8(Path("a.tga"), 9, 4, alphaAt));
    // Filled through the same function as the file, so values wrap alike: at x = 8, y = 3, 136 +
    // 180 = 316 becomes 60 in both.
    std::vector<unsigned char> alpha(9 * 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 9; x++) alpha[y * 9 + x] = alphaAt(x, y);
    CGL_Texture t;
    testing::internal::CaptureStdout();
    GLuint* ids = t.CreateSplitTextures(Path("c.tga").c_str(), Path("a.tga").c_str(), 3, 2, false);
    const std::string out = CapturedStdout();
    ASSERT_NE(ids, nullptr);
    // Other output is tolerated; just the starred error lines are ruled out.
    EXPECT_EQ(out.find("*****"), std::string::npos) << out;
    for (int k = 0; k < 6; k++) Keep(ids[k]);
    ExpectTiles(ids, 3, 2, 9, 4, glkittest::RgbRows(9, 4, PositionColour), 4, &alpha);
    // ExpectTiles() leaves the last tile bound, so another one is bound explicitly for these
    // checks.
    glBindTexture(GL_TEXTURE_2D, ids[4]);
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    // No wrap set: the defaults.
    EXPECT_EQ(FiltersAndWraps(GL_TEXTURE_2D), (Params{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT}));
    delete[] ids;
}

TEST_F(Texture, SplitWithAlphaRefusesMisfitsWithTheirMessages) {
    ASSERT_TRUE(glkittest::WriteTga24(Path("c.tga"), 8, 4, PositionColour));
    ASSERT_TRUE(glkittest::WriteTga24(Path("c2.tga"), 8, 4, PositionColour));
    ASSERT_TRUE(glkittest::WriteTga8(Path("a.tga"), 8, 4, [](int x, int) { return static_cast<unsigned char>(x); }));
    ASSERT_TRUE(glkittest::WriteTga8(Path("small.tga"), 4, 4, [](int x, int) { return static_cast<unsigned char>(x); }));
    ASSERT_TRUE(glkittest::WriteTga8(Path("g.tga"), 8, 4, [](int x, int) { return static_cast<unsigned char>(x); }));
    // A null message marks pairs refused for their extension, which must happen without a starred
    // line. The other rows fail on size or depth and must name the reason.
    struct Case {
        const char* image;
        const char* alpha;
        const char* message;
    } cases[] = {
        {"c.tga", "small.tga", "***** Alphafile doesnt fit!\n"},
        {"g.tga", "a.tga", "***** Grafics-file must be 24-bit format\n"},
        {"c.tga", "c2.tga", "***** Alpha-file must be 8-bit format\n"},
        {"c.tga", "a.bmp", nullptr},
        {"c.jpeg", "a.tga", nullptr},
    };
    CGL_Texture t;
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        GLuint* ids = t.CreateSplitTextures(Path(c.image).c_str(), Path(c.alpha).c_str(), 2, 2, false);
        const std::string out = CapturedStdout();
        EXPECT_EQ(ids, nullptr) << c.image << " + " << c.alpha;
        if (c.message != nullptr) {
            EXPECT_NE(out.find(c.message), std::string::npos) << out;
        } else {
            EXPECT_EQ(out.find("*****"), std::string::npos) << out;
        }
        // Does nothing for the expected null, and frees the array if a pair was accepted after
        // all.
        delete[] ids;
    }
}

// ---------------------------------------------------------------------------
// Drawables with loaded textures

TEST_F(Texture, DiskMapsTheTopRowOntoItsRadius) {
    // Top row: red at the left end, blue at the right; the other rows green.
    auto ring = [](int x, int y) {
        // Green in the lower rows acts as a tracer: if a row other than the top one were sampled,
        // the low green limits below would fail.
        if (y > 0) return Rgb{0, 255, 0};
        return x < 8 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
    };
    ASSERT_TRUE(glkittest::WriteTga24(Path("ring.tga"), 16, 4, ring));
    ASSERT_TRUE(glkittest::WriteTga8(Path("A_ring.tga"), 16, 4, [](int, int) { return static_cast<unsigned char>(255); }));
    CGL_Disk d;
    d.center = {0, 0, 0};
    d.segments = 64;
    d.radius = 28;
    ASSERT_TRUE(d.LoadTextureTga2D(Path("ring.tga").c_str(), Path("A_ring.tga").c_str(), false, false));
    Keep(d.id);
    d.Init();
    auto frame = RenderFlat([&] {
        glEnable(GL_TEXTURE_2D);
        d.Draw();
        glDisable(GL_TEXTURE_2D);
    });
    d.DeleteDisplayList();
    // s = 1 at the centre (the row's right end), 0 at the rim (its left end).
    for (auto xy : {std::make_pair(3.0, 0.0), std::make_pair(0.0, -4.0)}) {
        // With radius 28, a point 3 from the centre has s = 1 - 3/28, about 0.89, which is column
        // 14 of 16 and blue. At 25 from the centre s is about 0.11, column 1, red. The colours
        // meet at distance 14, well away from the sampled points.
        astrotest::Rgba c = At(frame, xy.first, xy.second);
        EXPECT_GT(c.b, 200);
        EXPECT_LT(c.g, 40);
    }
    for (auto xy : {std::make_pair(25.0, 0.0), std::make_pair(-17.0, 17.0)}) {
        astrotest::Rgba c = At(frame, xy.first, xy.second);
        EXPECT_GT(c.r, 200);
        EXPECT_LT(c.g, 40);
    }
    // This point lies about 42 from the centre, outside the disk, so the background must show.
    EXPECT_EQ(At(frame, 30, 30).r, 0);
}

TEST_F(Texture, UnreadableImageLeavesASpheroidThatDrawsNothing) {
    CGL_EllipsoidPatched planet;
    planet.CreateEllipsoid(60, 20, 30, 20);
    // The null array from the failed split is passed straight on, together with the tile counts;
    // SetMultiTextures() has to accept that.
    planet.SetMultiTextures(planet.CreateSplitTextures(Path("missing.jpg").c_str(), 6, 3, false), 6, 3);
    EXPECT_EQ(planet.textures, nullptr);
    planet.InitDisplayList();
    // Saved before Delete(), so that the 18 consecutive list names, one for each of the 6 x 3
    // tiles, can be checked afterwards.
    const GLuint first = planet.displayList;
    ASSERT_NE(first, 0u);

    // A neighbour with a texture still draws.
    ASSERT_TRUE(glkittest::WriteJpeg(Path("moon.jpg"), 64, 32, [](int, int) { return Rgb{250, 250, 250}; }));
    CGL_EllipsoidPatched moon;
    moon.CreateEllipsoid(20, 10, 10, 10);
    moon.SetMultiTextures(moon.CreateSplitTextures(Path("moon.jpg").c_str(), 2, 1, false), 2, 1);
    ASSERT_NE(moon.textures, nullptr);
    // Copied while the array is still valid; after moon.Delete() the names are needed but the
    // array must not be read. They are not passed to Keep() because Delete() itself is expected to
    // free them.
    const GLuint moonTex[2] = {moon.textures[0], moon.textures[1]};
    moon.InitDisplayList();

    auto frame = RenderFlat([&] {
        planet.DrawDisplayList();
        glTranslatef(0, 0, 20);
        moon.DrawDisplayList();
    });
    // Inside the planet's outline (radius 20), outside the moon's (10).
    for (double d : {12.0, -12.0}) {
        // The points (12, 12) and (-12, -12) lie about 17 from the centre, between the two radii,
        // so anything drawn there could only come from the planet.
        const astrotest::Rgba p = At(frame, d, d);
        EXPECT_EQ(p.r + p.g + p.b, 0) << d;
    }
    EXPECT_GT(At(frame, 0, 0).r, 200);  // the moon in front of it
    planet.Delete();
    for (int k = 0; k < 18; k++) EXPECT_FALSE(glIsList(first + k));
    moon.Delete();
    EXPECT_FALSE(glIsTexture(moonTex[0]));
    EXPECT_FALSE(glIsTexture(moonTex[1]));
}

}  // namespace
