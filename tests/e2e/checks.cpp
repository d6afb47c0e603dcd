/*
 * Judges screenshots by counting pixels inside boxes, taking fixed offsets from the image's middle
 * for the scene and the loaded layout for the panels. The scene checks rest on colour thresholds
 * and colour tables. The interface checks render the expected picture from a state and compare it
 * with the shot region by region. Ui::Of and Ui::Render supply the layout and the drawing, so the
 * tests load the layout before they call these. InterfaceMatches gives a quiet answer for polling,
 * while ExpectInterface reports to the running test.
 */
#include "e2e/checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/test_paths.h"

namespace e2e {

Box BodyArea(const Image& img) { return Around(img.width / 2, img.height / 2, 110); }

bool EarthShows(const Image& img) {
    const Box b = BodyArea(img);
    // The limits are shares of the area, so they hold for any box size: 221 x 221 gives 48841
    // pixels, of which more than 9768 must be sea.
    const double n = static_cast<double>(b.Width()) * b.Height();
    const long lit = Lit(img, b);
    const long sea = Count(img, b, [](Rgb p) { return p.b > 30 && p.b > p.r + 15 && p.b > p.g; });
    const long land = Count(img, b, [](Rgb p) { return p.g > 40 && p.g > p.r && p.g > p.b; });
    return lit > 0.95 * n && sea > 0.2 * n && land > 0.05 * n;
}

long MoonOrbitPixels(const Image& img) {
    const int my = img.height / 2;
    const int mx = img.width / 2;
    // Starting 190 pixels from the middle keeps a body of radius 165 out of the count. At 1024 x
    // 768 this reads rows 380 to 387, in columns 0 to 321 and 702 to 1023.
    return Lit(img, Box{0, my - 4, mx - 190, my + 4}) + Lit(img, Box{mx + 190, my - 4, img.width, my + 4});
}

namespace {

const float kSatelliteColors[11][3] = {
    {0.6f, 0.6f, 0.6f}, {1.0f, 0.0f, 0.5f}, {0.2f, 0.4f, 0.8f}, {0.9f, 0.3f, 0.3f},
    {0.7f, 0.7f, 0.2f}, {0.3f, 0.8f, 0.4f}, {0.9f, 0.5f, 0.6f}, {0.2f, 0.2f, 0.8f},
    {0.5f, 1.0f, 0.5f}, {0.2f, 0.5f, 1.0f}, {0.5f, 0.4f, 1.0f},
};

// Clamps before scaling, because a brightened channel can pass 1: 1.5 * 0.9 = 1.35 becomes 255.
// Adding 0.5 rounds to nearest, so 0.5 gives 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::min(1.0f, v) * 255.0f + 0.5f); }

}  // namespace

Rgb OrbitColor(int k) {
    const float* c = kSatelliteColors[k];
    return Rgb{Byte(c[0]), Byte(c[1]), Byte(c[2])};
}

Rgb LabelColor(int k) {
    const float* c = kSatelliteColors[k];
    return Rgb{Byte(1.5f * c[0]), Byte(1.5f * c[1]), Byte(1.5f * c[2])};
}

long OfColorInScene(const Image& img, Rgb color, int tol, const Box& leftOut) {
    const Box panels[] = {Ui::Of("BodyPanel").Grown(2), Ui::Of("ControlBar").Grown(2), SheetArea(), NameBand(),
                          leftOut};
    long n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            bool covered = false;
            // Overlapping panels do no harm, since a pixel is only marked as covered, not
            // subtracted per panel. The default leftOut is empty and contains no pixel.
            for (const Box& b : panels) covered = covered || b.Contains(x, y);
            if (covered) continue;
            if (Near(img.At(x, y), color, tol)) ++n;
        }
    return n;
}

int DiscRadius(const Image& img) {
    const int x = img.width / 2, mid = img.height / 2;
    // Out from the middle until three pixels in a row show the black sky.
    auto edge = [&](int dir) {
        int y = mid, dark = 0;
        // A single dark pixel on the body does not end the walk, as any brighter one sets the run
        // back to zero.
        while (y > 0 && y < img.height - 1 && dark < 3) {
            y += dir;
            dark = Brightness(img.At(x, y)) <= 4 ? dark + 1 : 0;
        }
        // Steps back over the dark run to the last bright pixel: with 549 bright and 550 to 552
        // dark, y stops at 552 and 549 is returned.
        return y - 3 * dir;
    };
    return (edge(1) - edge(-1)) / 2;
}

double PlanetRadiusAt(double zoom, int windowHeight) {
    // The camera stands 80 units away with a field of view of 45 degrees.
    const double f = windowHeight / 2.0 / std::tan(22.5 * 3.14159265358979 / 180.0);
    const double r = 20.0 * zoom, d = 80.0;
    // The outline of a sphere is where sight lines touch it, so it looks larger than f * r / d.
    // For zoom 0.7 and height 768, f is about 927 and r is 14, which gives about 165 pixels. The
    // zoom must stay below 4, where the sphere would reach the camera.
    return f * r / std::sqrt(d * d - r * r);
}

Box NameBand() {
    const Box left = Ui::Of("BodyPanel"), right = Ui::Of("Infobox"), name = Ui::Of("PlanetNameStr");
    return Box{left.x1 + 2, 0, right.x0 - 2, name.y1 + 4};
}

Box SheetArea() { return Ui::Of("Infobox").Union(Ui::Of("InfoboxS")).Grown(2); }

Box ProgramBoxArea() { return Ui::Of("AppInfoBox").Grown(2); }

double InterfaceDiffers(const Image& shot, const UiState& state, const Box& region) {
    const Image drawn = Ui::Render(state);
    return Differs(shot, drawn, region);
}

namespace {

struct Region {
    const char* name;
    Box box;
};

// With the program box open, sheet and box are compared as one bounding rectangle. Each region is
// judged by its own share, so a fault in the small name band is not diluted by the larger panels.
std::vector<Region> Regions(const UiState& state) {
    return {
        {"bodies panel", Ui::Of("BodyPanel").Grown(2)},
        {"control bar", Ui::Of("ControlBar").Grown(2)},
        {"fact sheet", state.programBox ? SheetArea().Union(ProgramBoxArea()) : SheetArea()},
        {"name", NameBand()},
    };
}

}  // namespace

bool InterfaceMatches(const Image& shot, const UiState& state) {
    const Image drawn = Ui::Render(state);
    if (drawn.Empty()) return false;
    for (const Region& r : Regions(state))
        if (Differs(shot, drawn, r.box) >= 0.01) return false;
    return true;
}

void ExpectInterface(const Image& shot, const UiState& state, const std::string& what) {
    const Image drawn = Ui::Render(state);
    // A fatal assertion leaves only this function; the calling test goes on.
    ASSERT_FALSE(drawn.Empty());
    bool same = true;
    for (const Region& r : Regions(state)) {
        const double d = Differs(shot, drawn, r.box);
        // EXPECT rather than ASSERT lets the loop name every region that differs, not just the
        // first.
        EXPECT_LT(d, 0.01) << what << ": " << r.name << " " << r.box.Show();
        same = same && d < 0.01;
    }
    if (!same) {
        // In the scratch folder under the test's name, to hold beside its shots.
        static int count = 0;
        // The counter runs for the whole process, so several failures in one test get separate
        // files. The test's name comes from the running test, so this must be called inside one.
        const std::string path = astrotest::BinaryDir() + "/scratch/expected_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                                 std::to_string(++count) + ".png";
        SavePng(drawn, path);
        ADD_FAILURE() << "the interface expected for " << what << ": " << path;
    }
}

}  // namespace e2e
