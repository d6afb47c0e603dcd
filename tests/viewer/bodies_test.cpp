// The bodies in a real GL context: the description tables as stored, what
// the builders make of them, and the names they hand out and release.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app_start.h"
#include "data_folder.h"
#include "gl_checks.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"
#include "viewer/Random.h"

namespace {

// Compares the description tables with literal copies, then builds the bodies they describe inside
// one running application and inspects the GL names, sizes and random draws that result. The
// fixture's tests share gApp and a planet object that InitPlanet and InitSonne refill in place, so
// the rings, the generator state and the last body built carry over from one test to the next.
// NamesOf gathers the names a body holds, and taking it before and after a rebuild shows what was
// released. A test that unlinks an image has to link it back, because later builds read the same
// folder.
struct Entry {
    const char* texture;
    const char* name;
    float distance, size, spinStep, orbitStep;
};

struct Table {
    const char* label;
    // Must point at an array that ends in an entry with a null texture; the loop in
    // EveryValueAsStored has no other end mark.
    const SPlanetDesc* desc;
    std::vector<Entry> entries;
};

// Row 0 of each table is the central body and the rows after it are its satellites, so satellite k
// of a built body comes from row k + 1. Row order therefore matters. A satellite's size is a
// fraction of a radius of 20: the Mond row gives 20 * 0.2724992 = 5.449984, the rx expected
// further down. Its distance is used unscaled as the orbit radius.
const Table kTables[] = {
    {"sSonneDesc",
     sSonneDesc,
     {{"velorin/sonnensystem/sonne1.jpg", "Sonne", 1, 1, 1, 1},
      {"velorin/sonnensystem/merkurk.jpg", "Merkur", 41.619358f, 0.0034562312f, 0, 0.033333335f},
      {"velorin/sonnensystem/venusk.jpg", "Venus", 77.76982f, 0.008698434f, 3, 0.033333335f},
      {"velorin/sonnensystem/erdek.jpg", "Erde", 107.51609f, 0.009167745f, 3, 0.008333334f},
      {"velorin/sonnensystem/marsk.jpg", "Mars", 163.81819f, 0.0048828516f, 3, 0.004166667f},
      {"velorin/sonnensystem/jupiterk.jpg", "Jupiter", 559.4452f, 0.102762684f, 3, 0.0020833334f},
      {"velorin/sonnensystem/saturnk.jpg", "Saturn", 1025.3884f, 0.086629294f, 3, 0.0010416667f},
      {"velorin/sonnensystem/uranusk.jpg", "Uranus", 2063.3694f, 0.036738537f, 3, 0.00052083336f},
      {"velorin/sonnensystem/neptunk.jpg", "Neptun", 3232.897f, 0.035595804f, 3, 0.00026041668f}}},
    {"sMerkurDesc", sMerkurDesc, {{"velorin/merkur.jpg", "Merkur", 0, 1, 1, 1}}},
    {"sVenusDesc", sVenusDesc, {{"velorin/venus.jpg", "Venus", 0, 1, 1, 1}}},
    {"sErdeDesc",
     sErdeDesc,
     {{"velorin/erde.jpg", "Erde", 1, 1, 1, 1},
      {"velorin/monde/mond.jpg", "Mond", 602.6968f, 0.2724992f, 0, 0.0033333334f}}},
    {"sMarsDesc", sMarsDesc, {{"velorin/mars.jpg", "Mars", 0, 1, 1, 1}}},
    {"sJupiterDesc",
     sJupiterDesc,
     {{"velorin/jupiter.jpg", "Jupiter", 0, 1, 1, 1},
      {"velorin/monde/io.jpg", "Io", 58.761818f, 0.025478376f, 2.1f, 0.12f},
      {"velorin/monde/europa.jpg", "Europa", 92.89151f, 0.021827618f, 1.2f, 0.06f},
      {"velorin/monde/ganymed.jpg", "Ganymed", 149.52722f, 0.036815308f, 1.8f, 0.03f},
      {"velorin/monde/kallisto.jpg", "Kallisto", 261.4978f, 0.033710066f, 1.2f, 0.02f}}},
    {"sSaturnDesc",
     sSaturnDesc,
     {{"velorin/saturn.jpg", "Saturn", 1, 1, 1, 1},
      {"velorin/monde/titan.jpg", "Titan", 202.73279f, 0.042725824f, 0.2f, 0.016666668f},
      {"velorin/monde/rhea.jpg", "Rhea", 87.449394f, 0.01267671f, 0.2f, 0.016666668f},
      {"velorin/monde/dione.jpg", "Dione", 62.623615f, 0.009275237f, 0.2f, 0.016666668f},
      {"velorin/monde/tethys.jpg", "Tethys", 48.893276f, 0.008794053f, 0.2f, 0.016666668f},
      {"velorin/monde/iapetus.jpg", "Iapetus", 590.9106f, 0.011913453f, 0.2f, 0.016666668f}}},
    {"sUranusDesc",
     sUranusDesc,
     {{"velorin/uranus.jpg", "Uranus", 0, 1, 1, 1},
      {"velorin/monde/dummy.jpg", "Oberon", 228.30275f, 0.02979381f, 0.2f, 0.016666668f},
      {"velorin/monde/dummy.jpg", "Titania", 181.26688f, 0.030869752f, 0.2f, 0.016666668f},
      {"velorin/monde/dummy.jpg", "Umbriel", 104.19031f, 0.022868657f, 0.2f, 0.016666668f},
      {"velorin/monde/dummy.jpg", "Ariel", 74.736885f, 0.022653468f, 0.2f, 0.016666668f},
      {"velorin/monde/dummy.jpg", "Miranda", 50.81263f, 0.009233538f, 0.2f, 0.016666668f}}},
    {"sNeptunDesc",
     sNeptunDesc,
     {{"velorin/neptun.jpg", "Neptun", 0, 1, 1, 1},
      {"velorin/monde/dummy.jpg", "Triton", 143.27249f, 0.05465595f, 0.2f, 0.016666668f},
      {"velorin/monde/dummy.jpg", "Nereid", 2226.377f, 0.006864804f, 0.2f, 0.016666668f}}},
};

// The floats are compared exactly, which works because both sides are stored constants with no
// arithmetic in between.
TEST(Tables, EveryValueAsStored) {
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.label);
        size_t k = 0;
        for (; t.desc[k].texture != nullptr; ++k) {
            // Stops a stored table that is longer than the expected one before t.entries is read
            // past its end. The count check after the loop catches the opposite case, a stored
            // table that is too short.
            ASSERT_LT(k, t.entries.size());
            const SPlanetDesc& d = t.desc[k];
            const Entry& e = t.entries[k];
            SCOPED_TRACE(e.name);
            EXPECT_STREQ(d.texture, e.texture);
            EXPECT_STREQ(d.name, e.name);
            EXPECT_EQ(d.distance, e.distance);
            EXPECT_EQ(d.size, e.size);
            EXPECT_EQ(d.spinStep, e.spinStep);
            EXPECT_EQ(d.orbitStep, e.orbitStep);
        }
        // For sErdeDesc the loop passes k = 0 and 1 and stops at the null texture with k = 2, the
        // number of expected rows.
        EXPECT_EQ(k, t.entries.size());
        // The end entry: nothing but zeros.
        const SPlanetDesc& end = t.desc[k];
        EXPECT_EQ(end.name, nullptr);
        EXPECT_EQ(end.distance, 0.0f);
        EXPECT_EQ(end.size, 0.0f);
        EXPECT_EQ(end.spinStep, 0.0f);
        EXPECT_EQ(end.orbitStep, 0.0f);
    }
}

TEST(Tables, MoonColours) {
    const float want[11][3] = {{0.6f, 0.6f, 0.6f}, {1, 0, 0.5f},     {0.2f, 0.4f, 0.8f}, {0.9f, 0.3f, 0.3f},
                               {0.7f, 0.7f, 0.2f}, {0.3f, 0.8f, 0.4f}, {0.9f, 0.5f, 0.6f}, {0.2f, 0.2f, 0.8f},
                               {0.5f, 1, 0.5f},    {0.2f, 0.5f, 1},    {0.5f, 0.4f, 1}};
    // Fatal on purpose: the loops below index 11 rows, so they may run only once the stored count
    // is known to match.
    ASSERT_EQ(kMoonColors, 11);
    for (int k = 0; k < 11; ++k)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(sMoonColorTable[k][c], want[k][c]) << k << " " << c;
}

using astrotest::BodyNames;
using astrotest::GreyTexture;
using astrotest::NamesOf;

using astrotest::ExpectAlive;

// Starts the application once for the whole suite, since the tests need its GL context and its
// loaded rings and halo. Tests rebuild the body they need instead of relying on the one left
// behind.
class Bodies : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(astrotest::StartApplication("bodies", 256, 256, nullptr));
    }
    // The flag decides whether maps are built grey, so it is cleared on both sides of a test.
    // TearDown runs even when a fatal assertion leaves the test early, before its own reset.
    void SetUp() override { gApp.openGL->anaglyph = false; }
    void TearDown() override { gApp.openGL->anaglyph = false; }
};

TEST_F(Bodies, FirstBuildIsEarthWithItsMoon) {
    // No settings file: Earth. The first build set the scale.
    ASSERT_NE(gApp.planet, nullptr);
    CPlanet* first = gApp.planet;
    EXPECT_EQ(gApp.zoom, 0.7f);
    EXPECT_EQ(gApp.zoomTarget, 0.7f);
    gApp.zoom = 1.5f;
    // Moves the camera away from its built position, so that the -80 expected below can come only
    // from the rebuild. Zoom is changed for the opposite reason: a rebuild has to leave it alone.
    gApp.openGL->camera.eye.z = -60.0f;
    gApp.InitPlanet(sErdeDesc);
    EXPECT_EQ(gApp.planet, first);  // rebuilt in place
    EXPECT_EQ(gApp.zoom, 1.5f);     // and the scale stays
    EXPECT_EQ(gApp.openGL->camera.eye.z, -80.0f);

    const CPlanet& p = *gApp.planet;
    EXPECT_EQ(p.rx, 20.0f);
    EXPECT_EQ(p.ry, 20.0f);
    EXPECT_EQ(p.nLon, 60);
    EXPECT_EQ(p.nLat, 30);
    // The 1536 x 768 map in tiles of 256 gives 6 x 3. The mesh has 10 steps per tile each way,
    // hence 60 x 30; the moon follows the same ratio with 2 x 1 tiles and 20 x 10 steps.
    EXPECT_EQ(p.nX, 6);
    EXPECT_EQ(p.nY, 3);
    EXPECT_EQ(p.frameCount, 0);
    EXPECT_EQ(p.noiseTextures, nullptr);
    ASSERT_NE(p.textures, nullptr);
    // The tiles of the 1536 x 768 map.
    glBindTexture(GL_TEXTURE_2D, p.textures[0]);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);

    ASSERT_EQ(p.moons.size(), 1u);
    const CMond& moon = p.moons[0];
    // The moon keeps a pointer into the table and not a copy of the row, so a table has to outlive
    // the body built from it.
    EXPECT_EQ(moon.desc, &sErdeDesc[1]);
    EXPECT_STREQ(moon.desc->name, "Mond");
    EXPECT_EQ(moon.rx, 5.449984f);
    EXPECT_EQ(moon.nLon, 20);
    EXPECT_EQ(moon.nLat, 10);
    EXPECT_EQ(moon.nX, 2);
    EXPECT_EQ(moon.nY, 1);
    EXPECT_EQ(moon.orbit.radius, 602.6968f);
    EXPECT_EQ(moon.orbit.segments, 64);
    EXPECT_GE(moon.orbitAngle, 0.0f);
    EXPECT_LT(moon.orbitAngle, 360.0f);
    // The start angle is a random value modulo 360, so it is a whole number of degrees in 0 to
    // 359.
    EXPECT_EQ(moon.orbitAngle, std::floor(moon.orbitAngle));
    EXPECT_EQ(moon.screenKoor.z, 0.0);
    EXPECT_FALSE(moon.matricesSaved);
    ExpectAlive(NamesOf(p));
}

TEST_F(Bodies, PlanetsWithoutMoons) {
    for (const SPlanetDesc* d : {sMerkurDesc, sVenusDesc, sMarsDesc}) {
        SCOPED_TRACE(d[0].name);
        gApp.InitPlanet(d);
        EXPECT_TRUE(gApp.planet->moons.empty());
        // 6 x 3 tiles of the planet map and nothing else, as there are no moons to add names.
        EXPECT_EQ(NamesOf(*gApp.planet).textures.size(), 18u);
        ExpectAlive(NamesOf(*gApp.planet));
    }
}

TEST_F(Bodies, SunWithThirtyTwoFramesAndEightPlanets) {
    gApp.InitSonne(sSonneDesc);
    ASSERT_EQ(gApp.sun, gApp.planet);
    const CPlanet& s = *gApp.sun;
    EXPECT_EQ(s.rx, 20.2f);
    EXPECT_EQ(s.nX, 6);
    EXPECT_EQ(s.nY, 3);
    ASSERT_NE(s.noiseTextures, nullptr);
    // Both pointers refer to one array of frame names. Code that releases a body has to treat them
    // as one and clear both, which EveryNameReleasedOncePerRebuild checks after Delete.
    EXPECT_EQ(s.textures, s.noiseTextures);
    EXPECT_EQ(s.frame, 0);
    EXPECT_EQ(s.frameCount, 32);
    EXPECT_EQ(s.ticksPerFrame, 4);
    // Grey frames: luminance textures of their own.
    std::set<GLuint> frames(s.noiseTextures, s.noiseTextures + 32);
    EXPECT_EQ(frames.size(), 32u);
    for (GLuint f : frames) {
        ASSERT_TRUE(glIsTexture(f));
        glBindTexture(GL_TEXTURE_2D, f);
        GLint format = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(format, GL_LUMINANCE);
    }
    ASSERT_EQ(s.moons.size(), 8u);
    const char* names[] = {"Merkur", "Venus", "Erde", "Mars", "Jupiter", "Saturn", "Uranus", "Neptun"};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_STREQ(s.moons[k].desc->name, names[k]);
        EXPECT_EQ(s.moons[k].orbit.radius, sSonneDesc[k + 1].distance);
    }
    // Satellite sizes scale from 20 and not from the sun's own radius of 20.2: 20 * 0.0034562312 =
    // 0.069124624.
    EXPECT_EQ(s.moons[0].rx, 0.069124624f);
    EXPECT_EQ(s.moons[4].rx, 2.0552537f);
    ExpectAlive(NamesOf(s));
}

// Counts draws by replay: it notes the generator state around a build, rewinds, draws the expected
// number of values itself and requires the same end state. One draw too many or too few in the
// builder would leave the states different.
TEST_F(Bodies, GeneratorDrawsTwoValuesPerEntry) {
    struct Case {
        const char* label;
        const SPlanetDesc* desc;
        bool sun;
        int draws;
    };
    // A planet draws two values for itself and two per moon, so Earth with one moon takes 4. The
    // sun draws none for itself: its table has 9 rows, but 8 planets * 2 = 16.
    const Case cases[] = {
        {"Mercury", sMerkurDesc, false, 2}, {"Earth", sErdeDesc, false, 4},
        {"Jupiter", sJupiterDesc, false, 10}, {"Saturn", sSaturnDesc, false, 12},
        {"sun", sSonneDesc, true, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const unsigned before = ViewerRandomState();
        if (c.sun) {
            gApp.InitSonne(c.desc);
        } else {
            gApp.InitPlanet(c.desc);
        }
        const unsigned after = ViewerRandomState();
        SetViewerRandomState(before);
        std::vector<int> drawn;
        for (int i = 0; i < c.draws; ++i) drawn.push_back(ViewerRandom());
        EXPECT_EQ(ViewerRandomState(), after);
        // The last satellite's angles are the last two values, orbit first.
        if (!gApp.planet->moons.empty()) {
            const CMond& last = gApp.planet->moons.back();
            // For Earth, with 4 draws, the moon's orbit angle comes from drawn[2] and its spin
            // angle from drawn[3]. Swapping the two draws in the builder would fail here although
            // the count stayed right.
            EXPECT_EQ(last.orbitAngle, static_cast<float>(drawn[c.draws - 2] % 360));
            EXPECT_EQ(last.spinAngle, static_cast<float>(drawn[c.draws - 1] % 360));
        }
        // Makes no difference when the replay matched; after a mismatch it lets the next case go
        // on from where the build really ended.
        SetViewerRandomState(after);
    }
}

// Asks for equality with both ends of the range, not just for values inside it, so 100000 draws
// have to reach 0 and kViewerRandomMax themselves. The run starts from whatever state the earlier
// tests left.
TEST_F(Bodies, GeneratorValuesStayWithinTheCLibraryRange) {
    int low = 1 << 30, high = -1;
    for (int i = 0; i < 100000; ++i) {
        const int v = ViewerRandom();
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, kViewerRandomMax);
}

TEST_F(Bodies, SharedImageGivesEverySatelliteItsOwnTextures) {
    for (const SPlanetDesc* d : {sUranusDesc, sNeptunDesc}) {
        SCOPED_TRACE(d[0].name);
        gApp.InitPlanet(d);
        std::set<GLuint> all;
        size_t count = 0;
        for (const CMond& m : gApp.planet->moons) {
            EXPECT_STREQ(m.desc->texture, "velorin/monde/dummy.jpg");
            ASSERT_NE(m.textures, nullptr);
            for (int k = 0; k < m.nPatches; ++k) {
                EXPECT_TRUE(glIsTexture(m.textures[k]));
                all.insert(m.textures[k]);
                ++count;
            }
        }
        // Two tiles per moon: 10 names for the five moons of Uranus, 4 for the two of Neptune. The
        // set being as large as the count shows that no name is shared, so releasing one moon's
        // tiles cannot take away another's.
        EXPECT_EQ(count, 2 * gApp.planet->moons.size());
        EXPECT_EQ(all.size(), count);
    }
}

TEST_F(Bodies, EveryNameReleasedOncePerRebuild) {
    // Sun, Saturn, sun: each rebuild gives up everything the body held and
    // leaves the rings and the halo alone.
    const GLuint keep[] = {gApp.saturnRing.id, gApp.uranusRing.id, gApp.sunHalo.id};
    const GLuint keepLists[] = {gApp.saturnRing.displayList, gApp.uranusRing.displayList,
                                gApp.sunHalo.displayList};
    gApp.InitSonne(sSonneDesc);
    const CPlanet* object = gApp.planet;
    BodyNames held = NamesOf(*gApp.planet);
    // The 32 frames count once although two pointers refer to them, and each planet adds 2 tiles,
    // 48 in all. The lists are 18 patches for the sun plus 2 patches and an orbit per planet, 42
    // in all.
    EXPECT_EQ(held.textures.size(), 32u + 8 * 2);
    EXPECT_EQ(held.lists.size(), 18u + 8 * (2 + 1));
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "sun to Saturn" : "Saturn to sun");
        ExpectAlive(held);
        if (step == 0) {
            gApp.InitPlanet(sSaturnDesc);
        } else {
            gApp.InitSonne(sSonneDesc);
        }
        EXPECT_EQ(gApp.planet, object);
        const BodyNames now = NamesOf(*gApp.planet);
        ExpectAlive(now);
        // An old name is gone, unless the new body was handed it again.
        const std::set<GLuint> newTextures(now.textures.begin(), now.textures.end());
        const std::set<GLuint> newLists(now.lists.begin(), now.lists.end());
        for (GLuint t : held.textures) {
            // GL may hand out a deleted name again, so a name that the new body also holds proves
            // nothing about the release and is passed over.
            if (newTextures.count(t) == 0) {
                EXPECT_FALSE(glIsTexture(t)) << "texture " << t;
            }
        }
        for (GLuint l : held.lists) {
            if (newLists.count(l) == 0) {
                EXPECT_FALSE(glIsList(l)) << "list " << l;
            }
        }
        for (GLuint t : keep) EXPECT_TRUE(glIsTexture(t));
        for (GLuint l : keepLists) EXPECT_TRUE(glIsList(l));
        held = now;
    }
    // Delete twice: the second releases nothing.
    gApp.planet->Delete();
    EXPECT_EQ(gApp.planet->noiseTextures, nullptr);
    EXPECT_EQ(gApp.planet->textures, nullptr);
    EXPECT_EQ(gApp.planet->displayList, 0u);
    EXPECT_TRUE(gApp.planet->moons.empty());
    gApp.planet->Delete();
    for (GLuint t : keep) EXPECT_TRUE(glIsTexture(t));
    // Delete leaves the planet object usable: building into it again works and gives later tests a
    // complete body.
    gApp.InitPlanet(sErdeDesc);
}

TEST_F(Bodies, AnaglyphBuildsGreyAndRingsReloadGrey) {
    gApp.InitPlanet(sMarsDesc);
    // Colour baseline: shows that GreyTexture tells the two apart before the grey results below
    // are relied on.
    EXPECT_FALSE(GreyTexture(gApp.planet->textures[7]));

    gApp.openGL->anaglyph = true;
    gApp.InitPlanet(sJupiterDesc);
    for (int k : {0, 7, 17}) EXPECT_TRUE(GreyTexture(gApp.planet->textures[k])) << "tile " << k;
    for (const CMond& m : gApp.planet->moons) EXPECT_TRUE(GreyTexture(m.textures[0])) << m.desc->name;

    // Saturn's ring has colour (Uranus's is grey by nature).
    EXPECT_FALSE(GreyTexture(gApp.saturnRing.id));
    // Neither the flag nor building Jupiter touched the rings, as the check above shows; they
    // change when their own load functions run. A reload makes a new texture and then the old name
    // has to be gone.
    const GLuint oldSaturn = gApp.saturnRing.id, oldUranus = gApp.uranusRing.id;
    EXPECT_TRUE(gApp.LoadSaturnRing());
    EXPECT_TRUE(gApp.LoadUranusRing());
    EXPECT_NE(gApp.saturnRing.id, oldSaturn);
    EXPECT_NE(gApp.uranusRing.id, oldUranus);
    EXPECT_FALSE(glIsTexture(oldSaturn));
    EXPECT_FALSE(glIsTexture(oldUranus));
    for (CGL_Disk* ring : {&gApp.saturnRing, &gApp.uranusRing}) {
        EXPECT_TRUE(glIsList(ring->displayList));
        EXPECT_TRUE(GreyTexture(ring->id));
    }
    // The halo keeps its colour.
    EXPECT_FALSE(GreyTexture(gApp.sunHalo.id));

    gApp.openGL->anaglyph = false;
    // Rings outlive body rebuilds, so the colour version has to be loaded again here or later
    // tests would see the grey one.
    EXPECT_TRUE(gApp.LoadSaturnRing());
    EXPECT_FALSE(GreyTexture(gApp.saturnRing.id));
}

// The replacement image has to be loaded before the old ring is given up, otherwise a failed load
// would leave no ring at all. The unlink removes a link in the working folder, and the symlink at
// the end restores it from the built set.
TEST_F(Bodies, FailedRingReloadKeepsTheRing) {
    const GLuint id = gApp.saturnRing.id;
    const GLuint list = gApp.saturnRing.displayList;
    ASSERT_EQ(unlink("velorin/A_saturnring.tga"), 0);
    EXPECT_FALSE(gApp.LoadSaturnRing());
    EXPECT_EQ(gApp.saturnRing.id, id);
    EXPECT_EQ(gApp.saturnRing.displayList, list);
    EXPECT_TRUE(glIsTexture(id));
    ASSERT_EQ(symlink((astrotest::BuiltDataDir() + "/velorin/A_saturnring.tga").c_str(),
                      "velorin/A_saturnring.tga"),
              0);
}

TEST_F(Bodies, FailedMapReloadKeepsTheMap) {
    gApp.InitPlanet(sJupiterDesc);
    const GLuint* io = gApp.planet->moons[0].textures;
    const GLuint ioTile = io[0];
    const std::vector<GLuint> lists = NamesOf(*gApp.planet).lists;
    ASSERT_EQ(unlink("velorin/monde/io.jpg"), 0);
    // Grey is requested through the argument while the anaglyph flag stays off. With io.jpg gone,
    // that moon must keep its array and its colour tile, while the planet and the next moon still
    // turn grey: a failure affects one map, not the whole reload.
    gApp.planet->ReloadTextures(sJupiterDesc, true);
    EXPECT_EQ(gApp.planet->moons[0].textures, io);
    EXPECT_TRUE(glIsTexture(ioTile));
    EXPECT_FALSE(GreyTexture(ioTile));
    EXPECT_TRUE(GreyTexture(gApp.planet->textures[0]));
    EXPECT_TRUE(GreyTexture(gApp.planet->moons[1].textures[0]));
    // A reload exchanges textures and leaves the geometry alone, so the display list names have to
    // be the same ones in the same order.
    EXPECT_EQ(NamesOf(*gApp.planet).lists, lists);
    ExpectAlive(NamesOf(*gApp.planet));
    ASSERT_EQ(symlink((astrotest::BuiltDataDir() + "/velorin/monde/io.jpg").c_str(), "velorin/monde/io.jpg"), 0);
    gApp.InitPlanet(sErdeDesc);
}

TEST_F(Bodies, MissingImagesLeaveTheRestOfTheBody) {
    // A planet map and a moon map gone: no textures for those, the rest built.
    ASSERT_EQ(unlink("velorin/jupiter.jpg"), 0);
    ASSERT_EQ(unlink("velorin/monde/io.jpg"), 0);
    ::testing::internal::CaptureStdout();
    gApp.InitPlanet(sJupiterDesc);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(gApp.planet->textures, nullptr);
    // Geometry does not depend on the image: the planet still gets its display lists, and Io its
    // orbit, with textures left null. Code that draws a body has to expect that combination.
    EXPECT_NE(gApp.planet->displayList, 0u);
    ASSERT_EQ(gApp.planet->moons.size(), 4u);
    EXPECT_EQ(gApp.planet->moons[0].textures, nullptr);
    EXPECT_TRUE(glIsList(gApp.planet->moons[0].orbit.displayList));
    EXPECT_NE(gApp.planet->moons[1].textures, nullptr);
    const std::string built = astrotest::BuiltDataDir();
    ASSERT_EQ(symlink((built + "/velorin/jupiter.jpg").c_str(), "velorin/jupiter.jpg"), 0);
    ASSERT_EQ(symlink((built + "/velorin/monde/io.jpg").c_str(), "velorin/monde/io.jpg"), 0);
    // A missing sun frame takes the name of the one before; 0 has none.
    ASSERT_EQ(unlink("sonne/noise0.tga"), 0);
    ASSERT_EQ(unlink("sonne/noise5.tga"), 0);
    ::testing::internal::CaptureStdout();
    gApp.InitSonne(sSonneDesc);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("sonne/noise5.tga"), std::string::npos) << out;
    EXPECT_EQ(gApp.sun->noiseTextures[0], 0u);
    // Frame 5 repeats the name of frame 4, and frame 6 has its own again. Frame 0 has no
    // predecessor and stays 0, which is never a texture name of its own in GL.
    EXPECT_EQ(gApp.sun->noiseTextures[5], gApp.sun->noiseTextures[4]);
    EXPECT_NE(gApp.sun->noiseTextures[6], gApp.sun->noiseTextures[5]);
    const GLuint four = gApp.sun->noiseTextures[4];
    gApp.InitPlanet(sErdeDesc);
    // The name stood in two slots of the array, so the release meets it twice. GL ignores the
    // deletion of a name that no longer exists, and the texture must be gone afterwards.
    EXPECT_FALSE(glIsTexture(four));
    ASSERT_EQ(symlink((built + "/sonne/noise0.tga").c_str(), "sonne/noise0.tga"), 0);
    ASSERT_EQ(symlink((built + "/sonne/noise5.tga").c_str(), "sonne/noise5.tga"), 0);
}

}  // namespace
