// A lit patched spheroid with a tiled image, rendered as the viewer draws a
// planet, read back pixel by pixel: no hole, no seam, north at the top, the
// image not mirrored.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "glkit/Ellipsoid.h"
#include "support/gl_context.h"
#include "support/test_paths.h"
#include "tools/render-spheroid/SpheroidPicture.h"

namespace {

constexpr int kW = astrotest::kGlWidth, kH = astrotest::kGlHeight;
constexpr int kImgW = 1536, kImgH = 768;

class Render : public ::testing::Test {
protected:
    void Build(bool markers) {
        const std::string dir = astrotest::ScratchDir(std::string("render_") + (markers ? "markers" : "smooth"));
        const std::string file = dir + "/globe.jpg";
        ASSERT_TRUE(picture::WriteJpeg(file, kImgW, kImgH, picture::MakeGlobeImage(kImgW, kImgH, markers)));
        body.CreateEllipsoid(60, 20, 30, 20);
        body.SetMultiTextures(body.CreateSplitTextures(file.c_str(), 6, 3, false), 6, 3);
        ASSERT_NE(body.textures, nullptr);
        body.InitDisplayList();
    }
    void TearDown() override {
        body.Delete();
        EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    std::vector<unsigned char> Shot(const picture::SView& v) {
        picture::Render(body, 0, 0, kW, kH, v);
        return picture::ReadRgb(0, 0, kW, kH);
    }
    static const unsigned char* Px(const std::vector<unsigned char>& img, int x, int y) {
        return &img[(static_cast<size_t>(y) * kW + x) * 3];
    }
    static double FromCentre(int x, int y) { return std::hypot(x + 0.5 - kW / 2.0, y + 0.5 - kH / 2.0); }

    CGL_EllipsoidPatched body;
};

TEST_F(Render, NoHoleAndNoSeamFromAnySide) {
    Build(false);
    const double r = picture::OutlineRadius(kH);
    ASSERT_LT(r, kH / 2.0);
    // Together these face every tile edge, the image's own edge at 60
    // degrees included, and both poles.
    const picture::SView views[] = {{60, 25}, {150, 10}, {0, -35}, {240, 0}, {300, 80}, {90, -80}};
    for (const picture::SView& v : views) {
        std::vector<unsigned char> img = Shot(v);
        int holes = 0, jumps = 0, worst = 0;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const double d = FromCentre(x, y);
                const unsigned char* p = Px(img, x, y);
                if (d > r + 2) {
                    EXPECT_EQ(p[0] + p[1] + p[2], 0) << "outside at " << x << "," << y;
                    continue;
                }
                if (d < 0.97 * r && p[0] + p[1] + p[2] == 0) holes++;
                if (x + 1 < kW && d < 0.9 * r && FromCentre(x + 1, y) < 0.9 * r && y + 1 < kH &&
                    FromCentre(x, y + 1) < 0.9 * r) {
                    for (const unsigned char* q : {Px(img, x + 1, y), Px(img, x, y + 1)})
                        for (int k = 0; k < 3; k++) {
                            const int diff = std::abs(p[k] - q[k]);
                            worst = std::max(worst, diff);
                            if (diff > 24) jumps++;
                        }
                }
            }
        EXPECT_EQ(holes, 0) << "view " << v.lonCentre << "/" << v.tilt;
        EXPECT_EQ(jumps, 0) << "view " << v.lonCentre << "/" << v.tilt << ", worst step " << worst;
    }
}

TEST_F(Render, NorthCapOnTopSouthCapAtTheBottom) {
    Build(true);
    std::vector<unsigned char> img = Shot(picture::SView{60, 25});
    // Red cap pixels: all in the upper half, around the top of the outline.
    long sumY = 0, count = 0;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            const unsigned char* p = Px(img, x, y);
            if (p[0] > 60 && p[0] > 5 * p[1] && p[0] > 5 * p[2]) {
                sumY += y;
                count++;
                EXPECT_LT(y, kH / 2) << x << "," << y;
            }
        }
    ASSERT_GT(count, 200);
    const double capY = static_cast<double>(sumY) / count;  // image rows, top first
    EXPECT_LT(capY, kH / 2.0 - 0.5 * picture::OutlineRadius(kH));

    // Seen from the south the dark blue cap is at the bottom.
    img = Shot(picture::SView{60, -60});
    sumY = count = 0;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            const unsigned char* p = Px(img, x, y);
            if (p[2] > 50 && p[2] > 4 * p[0] && p[2] > 4 * p[1]) {
                sumY += y;
                count++;
            }
        }
    ASSERT_GT(count, 200);
    EXPECT_GT(static_cast<double>(sumY) / count, kH / 2.0 + 0.3 * picture::OutlineRadius(kH));
}

TEST_F(Render, ImageIsNotMirrored) {
    Build(false);
    // Facing longitude 150, the screen centre shows image angle 270 (hue
    // violet); to its right the hue grows toward magenta, to its left it
    // falls toward blue. Lighting scales the channels alike, so compare
    // red over blue.
    std::vector<unsigned char> img = Shot(picture::SView{150, 0});
    const unsigned char* left = Px(img, kW / 2 - 40, kH / 2);
    const unsigned char* right = Px(img, kW / 2 + 40, kH / 2);
    const double ratioLeft = static_cast<double>(left[0]) / left[2];
    const double ratioRight = static_cast<double>(right[0]) / right[2];
    EXPECT_GT(ratioRight, ratioLeft + 0.2) << ratioLeft << " " << ratioRight;
}

}  // namespace
