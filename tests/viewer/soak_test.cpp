// A long run in one process, in a window of the program's size: the body
// buttons clicked through all nine bodies again and again, anaglyph drawing
// switched on and off with its button, and the interface file read again
// with the key "r" after each round, with frames between every step.
//
// After every round the GL names alive (glIsTexture, glIsList over every name
// handed out) must be exactly those the body, its satellites, the rings, the
// halo and the interface elements of every read hold; and the heap (and, in
// the plain build, the resident memory) must not grow but for what each
// read of the interface file keeps on purpose: its element tree and its
// fonts, which stay alive for the run.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app_start.h"
#include "gl_checks.h"
#include "interface/ZelResourceFont.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceTableau.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"
#include "window_main.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#endif

#ifdef SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

using astrotest::kWindowHeight;
using astrotest::kWindowWidth;

// Rounds of nine body changes: 112 make 1008 in the plain build. The
// sanitizer build runs each step several times slower and keeps freed
// memory in quarantine, so it runs fewer rounds and checks the heap, not
// the resident memory.
#ifdef SOAK_ASAN
constexpr int kRounds = 24;
#else
constexpr int kRounds = 112;
#endif

const char* const kBodyButtons[] = {"MerkurButton", "VenusButton",  "EarthButton",
                                    "MarsButton",   "JupiterButton", "SaturnButton",
                                    "UranusButton", "NeptunButton", "SonneButton"};

size_t HeapBytes() {
#ifdef SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    // Chunks in the arenas and those mapped on their own: the allocator
    // moves a size from one to the other as it tunes its threshold.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

// Pages the allocator holds free go back first (plain build): what is
// counted is what the program keeps, not the allocator's cache.
size_t ResidentBytes() {
#ifndef SOAK_ASAN
    malloc_trim(0);
#endif
    std::ifstream in("/proc/self/statm");
    size_t pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double Mb(double bytes) { return bytes / (1024.0 * 1024.0); }

struct Names {
    std::set<GLuint> textures;
    std::set<GLuint> lists;
};

bool IsName(GLuint id) { return id != 0 && id != CGL_Object::kNoTexture; }

// What the body shown, its satellites, the rings and the halo hold now.
Names HeldByTheScene() {
    Names n;
    if (gApp.planet != nullptr) {
        const astrotest::BodyNames body = astrotest::NamesOf(*gApp.planet);
        for (GLuint id : body.textures)
            if (IsName(id)) n.textures.insert(id);
        for (GLuint id : body.lists)
            if (id != 0) n.lists.insert(id);
    }
    for (const CGL_Disk* d : {&gApp.saturnRing, &gApp.uranusRing, &gApp.sunHalo}) {
        if (IsName(d->id)) n.textures.insert(d->id);
        if (d->displayList != 0) n.lists.insert(d->displayList);
    }
    return n;
}

// The textures the elements of the latest read hold: its fonts and image
// tableaus. Font bytes: what their sheets take as RGBA.
std::vector<GLuint> HeldByTheLatestRead(size_t* fontBytes) {
    std::vector<GLuint> ids;
    *fontBytes = 0;
    for (CZelResource* r : gResourceList->resources) {
        const CGL_Texture* t = nullptr;
        if (r->type == EResFont) t = static_cast<CZelResourceFont*>(r);
        if (r->type == EResTableau) t = static_cast<CZelResourceTableau*>(r);
        if (t == nullptr || !IsName(t->id)) continue;
        ids.push_back(t->id);
        *fontBytes += static_cast<size_t>(t->width) * t->height * 4;
    }
    return ids;
}

// Every name up to a bound that lies well above the highest handed out.
Names Alive(GLuint bound) {
    Names n;
    for (GLuint id = 1; id <= bound; ++id) {
        if (glIsTexture(id)) n.textures.insert(id);
        if (glIsList(id)) n.lists.insert(id);
    }
    return n;
}

std::string Diff(const std::set<GLuint>& alive, const std::set<GLuint>& held) {
    std::string s;
    int shown = 0;
    for (GLuint id : alive)
        if (!held.count(id) && shown++ < 20) s += " leaked " + std::to_string(id);
    for (GLuint id : held)
        if (!alive.count(id) && shown++ < 20) s += " lost " + std::to_string(id);
    return s;
}

// The program prints its diagnostics on standard output, where the test's
// own messages go too: the steps run with the output captured and report a
// failure as text, checked once the output is back.
class Soak : public ::testing::Test {
protected:
    void Frame() { gApp.openGL->Action(); }
    bool Click(const char* name) { return astrotest::ClickElement(name); }
    std::string output;  // what the program printed
};

TEST_F(Soak, BodiesAnaglyphAndReloadsLeakNoNameAndKeepMemoryFlat) {
    const Names before = Alive(4096);
    std::string started;
    ASSERT_TRUE(astrotest::StartApplication("soak", kWindowWidth, kWindowHeight, &started));
    output += started;
    ::testing::internal::CaptureStdout();
    Frame();
    output += ::testing::internal::GetCapturedStdout();
    ASSERT_NE(gResourceList, nullptr);

    std::set<GLuint> kept(before.textures);  // fonts of every read, and what was there before
    size_t fontBytes = 0;
    for (GLuint id : HeldByTheLatestRead(&fontBytes)) kept.insert(id);
    size_t perReadTextures = 0;
    auto reload = [&]() -> std::string {
        if (gApp.KeyboardAction('r') != 1) return "the key r was not taken";
        const std::vector<GLuint> fresh = HeldByTheLatestRead(&fontBytes);
        perReadTextures = fresh.size();
        for (GLuint id : fresh) kept.insert(id);
        Frame();
        Frame();
        return "";
    };

    // What one read keeps, from reads alone, each with the frames that draw
    // its fonts (the driver keeps state for every texture it drew): nothing
    // else is released meanwhile, so nothing the driver frees late blurs it.
    constexpr int kReads = 20;
    for (int i = 0; i < 3; ++i) Frame();
    glFinish();
    const size_t readsFrom = HeapBytes(), textureFrom = kept.size();
    ::testing::internal::CaptureStdout();
    std::string failed;
    for (int i = 0; i < kReads && failed.empty(); ++i) failed = reload();
    glFinish();
    output += ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(failed, "");
    const double perRead = static_cast<double>(HeapBytes() - readsFrom) / kReads;
    EXPECT_EQ(kept.size() - textureFrom, perReadTextures * kReads);

    // One round: the nine bodies, anaglyph on for the second half of them
    // and off again after, then a read.
    int bodyChanges = 0, anaglyphRounds = 0;
    auto round = [&]() -> std::string {
        for (int b = 0; b < 9; ++b) {
            if (b == 4) {
                if (!Click("AnaglyphBt") || !gApp.openGL->anaglyph) return "anaglyph did not come on";
                ++anaglyphRounds;
            }
            if (!Click(kBodyButtons[b]) || gApp.currentPlanet != static_cast<EPlanet>(b))
                return std::string("not shown after its button: ") + kBodyButtons[b];
            ++bodyChanges;
        }
        if (!Click("AnaglyphBt") || gApp.openGL->anaglyph) return "anaglyph did not go off";
        const std::string r = reload();
        Frame();
        glFinish();
        return r;
    };

    struct Sample {
        double heap, resident;
    };
    std::vector<Sample> samples;
    GLuint highest = 0;
    for (int r = 0; r < kRounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        ::testing::internal::CaptureStdout();
        failed = round();
        output += ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(failed, "");

        Names held = HeldByTheScene();
        held.textures.insert(kept.begin(), kept.end());
        held.lists.insert(before.lists.begin(), before.lists.end());
        for (GLuint id : held.textures) highest = std::max(highest, id);
        for (GLuint id : held.lists) highest = std::max(highest, id);
        const Names alive = Alive(highest + 2048);
        ASSERT_EQ(alive.textures, held.textures) << Diff(alive.textures, held.textures);
        ASSERT_EQ(alive.lists, held.lists) << Diff(alive.lists, held.lists);
        // What the reads so far keep taken off.
        const double reads = perRead * (kReads + r + 1);
        samples.push_back({static_cast<double>(HeapBytes()) - reads, static_cast<double>(ResidentBytes()) - reads});
    }
    EXPECT_EQ(bodyChanges, 9 * kRounds);
    EXPECT_EQ(anaglyphRounds, kRounds);
    // Each read loads the file's fonts anew, and only those.
    EXPECT_EQ(perReadTextures, 5u);

    // Flat after the first round but for the reads: the growth beyond what
    // the reads alone keep, as a trend in bytes a round between the medians
    // of the first and the last third. The allocator's and the driver's
    // spikes (a megabyte now and then, gone the round after) move a median
    // little; a leak in every round moves it fully.
    std::vector<double> heap, resident;
    for (const Sample& s : samples) {
        heap.push_back(s.heap - samples.front().heap);
        resident.push_back(s.resident - samples.front().resident);
    }
    auto trend = [](std::vector<double> y) {
        const size_t third = y.size() / 3;
        std::vector<double> a(y.begin(), y.begin() + third), b(y.end() - third, y.end());
        std::nth_element(a.begin(), a.begin() + third / 2, a.end());
        std::nth_element(b.begin(), b.begin() + third / 2, b.end());
        return (b[third / 2] - a[third / 2]) / static_cast<double>(y.size() - third);
    };
    std::printf("soak: %d rounds, %d body changes, %d with anaglyph, %d reads; each read keeps %.0f heap "
                "bytes (%.2f MB) and %zu textures (font sheets of %zu bytes); in the rounds, beyond the "
                "reads: heap %.0f bytes a round, resident %.0f bytes a round\n",
                kRounds, bodyChanges, anaglyphRounds, kReads + kRounds, perRead, Mb(perRead), perReadTextures,
                fontBytes, trend(heap), trend(resident));
    std::fflush(stdout);
    // What is left (a few kB a round, the driver's and the allocator's own;
    // the program's own live allocations are the reads' elements) stays
    // well below the smallest thing a round rebuilds and could lose: a
    // satellite's tiles are 384 kB, a planet's 3.4 MB; a GL name lost is caught above.
    EXPECT_LT(trend(heap), 160 << 10);
#ifndef SOAK_ASAN
    EXPECT_LT(trend(resident), 256 << 10);
#endif
    // Nothing to report but the settings file that this folder does not have.
    EXPECT_EQ(output, "***** cannot open ./settings.txt\n") << output.substr(0, 2000);
}

}  // namespace
