// The running program's costs in a real GL context, each beside references
// measured in the same run:
//  - one frame (COpenGL::Action, swap and glFinish included) of four views:
//    Earth, Saturn tilted with its moons and ring, the sun with its halo and
//    the eight planets, and Saturn in anaglyph;
//    beside the empty frame (clear and swap) and beside the view's floor:
//    the same display lists, textures, matrices and state changes sent in
//    the tightest loop we can write (see sDrawFloor for what it holds; the
//    interface pass's GL calls are recorded by gl_recorder.cpp);
//  - a body change (CGLApplication::ActivatePlanet) for Earth, Saturn and the
//    sun, beside the file decodes and texture uploads of that body done
//    alone.
// Needs an X display (xvfb-run -a); the window is the program's 1024 x 768,
// and the working directory a scratch copy of the built file set. With
// ASTROLON_BENCH_PICTURES=DIR it writes each view's frame and floor into DIR
// instead, to show that the floor draws the same picture.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"
#include "gl_recorder.h"
#include "tools/rgbfiles/RgbFiles.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"
#include "viewer_setup.h"

namespace {

using astrobench::kWindowHeight;
using astrobench::kWindowWidth;
using astrobench::Now;

const GLfloat sWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat sCyan[4] = {0.0f, 1.0f, 1.0f, 1.0f};
const GLfloat sRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const GLfloat sSunColor[3] = {1.0f, 0.8f, 0.5f};
const GLfloat sSunColorGrey[3] = {0.8f, 0.8f, 0.8f};

// A pointer over the scene, on no interface element.
const int sPointerX = 600;
const int sPointerY = 500;

struct SView {
    const char* name;
    EPlanet body;
    float tilt;  // degrees, as a drag would leave it
    bool anaglyph;
};
const SView sViews[] = {
    {"Earth", EPlanetErde, 0.0f, false},
    {"SaturnTilted", EPlanetSaturn, 20.0f, false},
    {"Sun", EPlanetSonne, 0.0f, false},
    {"SaturnAnaglyph", EPlanetSaturn, 20.0f, true},
};

// Puts the program in a view as its buttons and a drag would, then draws a
// few frames so that the moons have been projected and labelled.
void sShowView(const SView& v) {
    COpenGL* gl = gApp.openGL;
    if (gl->anaglyph != v.anaglyph) {
        gl->anaglyph = v.anaglyph;
        gApp.LoadSaturnRing();
        gApp.LoadUranusRing();
    }
    gApp.ActivatePlanet(v.body);
    sXrot = v.tilt;
    sYrot = 0.0f;
    gl->mouse.x = sPointerX;
    gl->mouse.y = sPointerY;
    for (int i = 0; i < 8; i++) {
        gl->Action();
        glFinish();
    }
}

// ---------------------------------------------------------------------------
// The floor of a view

using SMatrix = std::array<GLfloat, 16>;

struct SFloorPass {
    SMatrix body{}, scene{}, ring{}, halo{};
    std::vector<SMatrix> moons;
    std::vector<std::array<int, 2>> depthReads;  // pixels the scene reads
};

struct SFloor {
    bool sunView = false;
    bool anaglyph = false;
    bool depthReads = true;
    const CGL_Disk* ring = nullptr;
    GLdouble perspective[16]{}, ortho[16]{};
    std::vector<SFloorPass> passes;
    astrobench::CGlRecording interfacePass;
};

template <class F>
SMatrix sMatrixOf(F build) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    build();
    SMatrix m;
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    glPopMatrix();
    return m;
}

// The matrices of one 3D pass as the program's transforms give them now,
// from the camera with its eye and centre at these x.
SFloorPass sCapturePass(float eyeX, float centerX, const GLdouble* projection) {
    const CGL_Camera& c = gApp.openGL->camera;
    auto camera = [&] {
        gluLookAt(eyeX, c.eye.y, c.eye.z, centerX, c.center.y, c.center.z, c.up.x, c.up.y, c.up.z);
    };
    auto scene = [&] {
        camera();
        glRotatef(sXrot, 1.0f, 0.0f, 0.0f);
        glRotatef(sZrot, 0.0f, 0.0f, 1.0f);
        glRotatef(sYrot, 0.0f, 1.0f, 0.0f);
        glScalef(gApp.zoom, gApp.zoom, gApp.zoom);
    };
    SFloorPass p;
    p.scene = sMatrixOf(scene);
    p.body = sMatrixOf([&] {
        scene();
        glRotatef(sYrotAuto, 0.0f, 1.0f, 0.0f);
    });
    p.ring = sMatrixOf([&] {
        scene();
        glRotatef(270.0f, 1.0f, 0.0f, 0.0f);
    });
    p.halo = sMatrixOf([&] {
        camera();
        glScalef(gApp.zoom * 1.005f, gApp.zoom * 1.005f, gApp.zoom);
    });
    const GLint viewport[4] = {0, 0, kWindowWidth, kWindowHeight};
    for (const CMond& m : gApp.planet->moons) {
        SMatrix mv = sMatrixOf([&] {
            scene();
            glRotatef(m.orbitAngle, 0.0f, 1.0f, 0.0f);
            glTranslatef(m.desc->distance, 0.0f, 0.0f);
            glRotatef(m.spinAngle, 0.0f, 1.0f, 0.0f);
        });
        p.moons.push_back(mv);
        GLdouble mvd[16];
        for (int i = 0; i < 16; i++) mvd[i] = mv[static_cast<size_t>(i)];
        GLdouble x = 0, y = 0, z = 0;
        if (gluProject(0, 0, 0, mvd, projection, viewport, &x, &y, &z) == GL_TRUE && x >= 0 && x < kWindowWidth &&
            y >= 0 && y < kWindowHeight && z >= 0 && z <= 1)
            p.depthReads.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
    return p;
}

// What the program's frame would draw now, in the view it shows.
SFloor sCaptureFloor(bool depthReads) {
    SFloor f;
    COpenGL* gl = gApp.openGL;
    f.sunView = gApp.currentPlanet == EPlanetSonne;
    f.anaglyph = gl->anaglyph;
    f.depthReads = depthReads;
    if (gApp.currentPlanet == EPlanetSaturn) f.ring = &gApp.saturnRing;
    if (gApp.currentPlanet == EPlanetUranus) f.ring = &gApp.uranusRing;

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(kWindowWidth) / kWindowHeight, 0.1, 2000.0);
    glGetDoublev(GL_PROJECTION_MATRIX, f.perspective);
    glLoadIdentity();
    gluOrtho2D(0.0, kWindowWidth, 0.0, kWindowHeight);
    glGetDoublev(GL_PROJECTION_MATRIX, f.ortho);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    const CGL_Camera& c = gl->camera;
    if (!f.anaglyph) {
        f.passes.push_back(sCapturePass(c.eye.x, c.center.x, f.perspective));
    } else {
        // The eye positions of the two passes, rounded as the frame rounds them.
        const float cyanCenter = static_cast<float>(c.center.x - 0.3);
        const float redCenter = static_cast<float>(cyanCenter + 0.6);
        f.passes.push_back(sCapturePass(c.eye.x - 2.0f, cyanCenter, f.perspective));
        f.passes.push_back(sCapturePass(c.eye.x - 2.0f + 4.0f, redCenter, f.perspective));
    }

    // The interface pass (moon labels, rollover, drawing) recorded once, its
    // GL calls sent again without the interface's tree walks. (A display
    // list of them would be slower: it keeps every glyph a draw of its own.)
    gl->StartProjectionView();
    f.interfacePass.Start();
    gApp.ManageInterface(&gl->mouse);
    f.interfacePass.Stop();
    return f;
}

void sFloorPass(const SFloor& f, const SFloorPass& p) {
    const CPlanet& body = *gApp.planet;
    glLoadMatrixf(p.body.data());
    glEnable(GL_TEXTURE_2D);
    if (f.sunView) {
        glDisable(GL_LIGHTING);
        glColor3fv(f.anaglyph ? sSunColorGrey : sSunColor);
        glBindTexture(GL_TEXTURE_2D, body.textures[body.frame]);
        for (int k = 0; k < body.nPatches; k++) glCallList(body.displayList + static_cast<GLuint>(k));
        glEnable(GL_LIGHTING);
    } else {
        for (int k = 0; k < body.nPatches; k++) {
            glBindTexture(GL_TEXTURE_2D, body.textures[k]);
            glCallList(body.displayList + static_cast<GLuint>(k));
        }
    }
    glDisable(GL_TEXTURE_2D);
    if (f.depthReads) {
        for (const auto& px : p.depthReads) {
            GLfloat depth = 0.0f;
            glReadPixels(px[0], px[1], 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        }
    }
    for (size_t k = 0; k < body.moons.size(); k++) {
        const CMond& m = body.moons[k];
        glDisable(GL_LIGHTING);
        glColor3fv(sMoonColorTable[k % kMoonColors]);
        glLoadMatrixf(p.scene.data());
        glCallList(m.orbit.displayList);
        glColor3fv(sWhite);
        glEnable(GL_LIGHTING);
        glLoadMatrixf(p.moons[k].data());
        if (m.textures != nullptr) {
            glEnable(GL_TEXTURE_2D);
            for (int i = 0; i < m.nPatches; i++) {
                glBindTexture(GL_TEXTURE_2D, m.textures[i]);
                glCallList(m.displayList + static_cast<GLuint>(i));
            }
            glDisable(GL_TEXTURE_2D);
        }
    }
    if (f.ring != nullptr) {
        glLoadMatrixf(p.ring.data());
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glCallList(f.ring->displayList);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }
    if (f.sunView) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glLoadMatrixf(p.halo.data());
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glCallList(gApp.sunHalo.displayList);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
    }
}

// The floor: the frame's clears, projections, colour masks and materials,
// the body's and satellites' patch lists with their texture binds, the
// orbit, ring and halo lists under matrices loaded whole, the depth reads of
// the label test (one pixel per satellite in view, as the scene does them)
// unless switched off, the interface pass replayed from one display list,
// the swap and glFinish. Left out: the program's own CPU work (matrix
// stack, matrix reads, projections, the interface's tree walks) and the
// animation, which does not change what a frame costs to draw.
void sDrawFloor(const SFloor& f) {
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, kWindowWidth, kWindowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(f.perspective);
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, sWhite);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (!f.anaglyph) {
        sFloorPass(f, f.passes[0]);
    } else {
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, sCyan);
        glColorMask(GL_FALSE, GL_TRUE, GL_TRUE, GL_FALSE);
        sFloorPass(f, f.passes[0]);
        glClear(GL_DEPTH_BUFFER_BIT);
        glColor3f(1.0f, 0.0f, 0.0f);
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, sRed);
        glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);
        sFloorPass(f, f.passes[1]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(f.ortho);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, sWhite);
    f.interfacePass.Replay();
}

void sSwap() {
    glutSwapBuffers();
    glFinish();
}

// ---------------------------------------------------------------------------
// Frames

void sEmptyFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sSwap();
}

// CPU time of this thread, in seconds: what the program and the driver's
// front end spend, without the rasterizer threads.
double sThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One view: its frame, its floor with and without the depth reads and the
// empty frame, taken in turn in every iteration so that the machine's load
// weighs on all four alike. The time is the frame's; the counters give each
// mean and the ratios, and the drawing thread's CPU time for the frame and
// the floor.
void BM_View(benchmark::State& state) {
    const SView& v = sViews[state.range(0)];
    sShowView(v);
    const SFloor floorReads = sCaptureFloor(true);
    const SFloor floorNoReads = sCaptureFloor(false);
    double frame = 0, floor = 0, floorBare = 0, empty = 0, frameCpu = 0, floorCpu = 0;
    for (auto _ : state) {
        double c0 = sThreadCpu();
        double t0 = Now();
        gApp.openGL->Action();
        glFinish();
        double t1 = Now();
        frameCpu += sThreadCpu() - c0;
        state.SetIterationTime(t1 - t0);
        frame += t1 - t0;

        c0 = sThreadCpu();
        t0 = Now();
        sDrawFloor(floorReads);
        sSwap();
        t1 = Now();
        floorCpu += sThreadCpu() - c0;
        floor += t1 - t0;

        t0 = Now();
        sDrawFloor(floorNoReads);
        sSwap();
        t1 = Now();
        floorBare += t1 - t0;

        t0 = Now();
        sEmptyFrame();
        t1 = Now();
        empty += t1 - t0;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame / n * 1e3;
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["floor_noreads_ms"] = floorBare / n * 1e3;
    state.counters["empty_ms"] = empty / n * 1e3;
    state.counters["vs_floor"] = frame / floor;
    state.counters["vs_floor_noreads"] = frame / floorBare;
    state.counters["vs_empty"] = frame / empty;
    state.counters["frame_cpu_ms"] = frameCpu / n * 1e3;
    state.counters["floor_cpu_ms"] = floorCpu / n * 1e3;
    state.counters["vs_floor_cpu"] = frameCpu / floorCpu;
    state.counters["ui_calls"] = static_cast<double>(floorReads.interfacePass.Size());
    state.SetLabel(v.name);
}

void sViewArgs(benchmark::internal::Benchmark* b) {
    for (int v = 0; v < static_cast<int>(sizeof sViews / sizeof sViews[0]); v++) b->Arg(v);
}
BENCHMARK(BM_View)->ArgName("view")->Apply(sViewArgs)->Unit(benchmark::kMillisecond)->UseManualTime();

// ---------------------------------------------------------------------------
// Body changes

struct SBodyCase {
    const char* name;
    EPlanet body;
    const SPlanetDesc* desc;
};
const SBodyCase sBodyCases[] = {
    {"Earth", EPlanetErde, sErdeDesc},
    {"Saturn", EPlanetSaturn, sSaturnDesc},
    {"Sun", EPlanetSonne, sSonneDesc},
};

// One texture upload the body does: pixels already cut.
struct SUpload {
    GLenum format;
    int width, height;
    std::vector<unsigned char> pixels;
};

// The decodes the body's build does, each file as often as the build reads
// it, and every tile texture cut from them.
struct SBodyLoads {
    std::vector<std::string> jpegs;
    std::vector<std::string> tgas;  // the sun's frames
    std::vector<SUpload> uploads;
};

void sAddTiles(SBodyLoads& loads, const char* file, int nx, int ny) {
    loads.jpegs.push_back(file);
    CGraflibJpeg jpeg;
    jpeg.Read(file, nullptr);
    const int tw = jpeg.width / nx, th = jpeg.height / ny;
    const unsigned char* px = static_cast<const unsigned char*>(jpeg.data);
    for (int r = 0; r < ny; r++)
        for (int c = 0; c < nx; c++) {
            SUpload u{GL_RGB, tw, th, {}};
            for (int y = 0; y < th; y++) {
                const unsigned char* row = px + (static_cast<size_t>(r * th + y) * jpeg.width + c * tw) * 3;
                u.pixels.insert(u.pixels.end(), row, row + static_cast<size_t>(tw) * 3);
            }
            loads.uploads.push_back(std::move(u));
        }
    delete[] static_cast<unsigned char*>(jpeg.data);
}

SBodyLoads sLoadsOf(const SBodyCase& c) {
    SBodyLoads loads;
    const bool sun = c.body == EPlanetSonne;
    if (sun) {
        for (int i = 0; i < CPlanet::kNoiseFrames; i++) {
            const std::string file = "sonne/noise" + std::to_string(i) + ".tga";
            loads.tgas.push_back(file);
            CGraflibTga tga;
            tga.Read(file.c_str(), nullptr);
            SUpload u{GL_LUMINANCE, tga.width, tga.height, {}};
            const unsigned char* px = static_cast<const unsigned char*>(tga.data);
            u.pixels.assign(px, px + static_cast<size_t>(tga.width) * tga.height);
            loads.uploads.push_back(std::move(u));
            delete[] static_cast<unsigned char*>(tga.data);
            delete[] static_cast<unsigned char*>(tga.palette);
        }
    }
    for (int k = sun ? 1 : 0; c.desc[k].texture != nullptr; k++) {
        const bool central = k == 0;
        sAddTiles(loads, c.desc[k].texture, central ? 6 : 2, central ? 3 : 1);
    }
    return loads;
}

// Reference: the same decodes by the same readers, and the same uploads from
// tiles already cut, each timed alone; the sum of those times.
double sLoadsAlone(const SBodyLoads& loads, std::vector<GLuint>& names) {
    double spent = 0.0;
    for (const std::string& f : loads.jpegs) {
        CGraflibJpeg jpeg;
        const double t0 = Now();
        jpeg.Read(f.c_str(), nullptr);
        spent += Now() - t0;
        delete[] static_cast<unsigned char*>(jpeg.data);
    }
    for (const std::string& f : loads.tgas) {
        CGraflibTga tga;
        const double t0 = Now();
        tga.Read(f.c_str(), nullptr);
        spent += Now() - t0;
        delete[] static_cast<unsigned char*>(tga.data);
        delete[] static_cast<unsigned char*>(tga.palette);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glFinish();
    const double t0 = Now();
    glGenTextures(static_cast<GLsizei>(names.size()), names.data());
    for (size_t i = 0; i < loads.uploads.size(); i++) {
        const SUpload& u = loads.uploads[i];
        glBindTexture(GL_TEXTURE_2D, names[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(u.format), u.width, u.height, 0, u.format,
                     GL_UNSIGNED_BYTE, u.pixels.data());
    }
    glFinish();
    spent += Now() - t0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
    glFinish();
    return spent;
}

// The display lists the body's build compiles, compiled alone: the central
// body's 18 patches (with the sun's cycle coordinates for the sun), each
// satellite's 2 patches and its orbit line.
double sListsAlone(const SBodyCase& c) {
    const bool sun = c.body == EPlanetSonne;
    std::vector<CGL_EllipsoidPatched> spheroids(1);
    std::vector<CGL_Circle> orbits;
    for (int k = 1; c.desc[k].texture != nullptr; k++) {
        spheroids.emplace_back();
        orbits.emplace_back();
    }
    glFinish();
    const double t0 = Now();
    const float r0 = sun ? static_cast<float>(20.2 * c.desc[0].size) : 20.0f * c.desc[0].size;
    spheroids[0].CreateEllipsoid(60, r0, 30, r0);
    spheroids[0].SetPatches(6, 3);
    spheroids[0].frameCount = sun ? CPlanet::kNoiseFrames : 0;
    spheroids[0].InitDisplayList();
    for (size_t k = 1; k < spheroids.size(); k++) {
        const SPlanetDesc& e = c.desc[k];
        const float r = 20.0f * e.size;
        spheroids[k].CreateEllipsoid(20, r, 10, r);
        spheroids[k].SetPatches(2, 1);
        spheroids[k].InitDisplayList();
        CGL_Circle& o = orbits[k - 1];
        o.radius = e.distance;
        o.segments = 64;
        o.Init();
    }
    glFinish();
    const double spent = Now() - t0;
    for (CGL_EllipsoidPatched& sp : spheroids) sp.Delete();
    for (CGL_Circle& o : orbits) o.DeleteDisplayList();
    return spent;
}

// A body change, the body shown again (its old build released, a new one
// made), beside its loads alone, and beside its loads and its display lists
// alone, the three in turn in every iteration. The time is the change's; the
// counters give the means and the ratios.
void BM_BodyChange(benchmark::State& state) {
    const SBodyCase& c = sBodyCases[state.range(0)];
    gApp.openGL->anaglyph = false;
    gApp.ActivatePlanet(c.body);
    glFinish();
    const SBodyLoads loads = sLoadsOf(c);
    std::vector<GLuint> names(loads.uploads.size());
    double change = 0, alone = 0, lists = 0;
    for (auto _ : state) {
        const double t0 = Now();
        gApp.ActivatePlanet(c.body);
        glFinish();
        const double t = Now() - t0;
        state.SetIterationTime(t);
        change += t;
        alone += sLoadsAlone(loads, names);
        lists += sListsAlone(c);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["change_ms"] = change / n * 1e3;
    state.counters["loads_ms"] = alone / n * 1e3;
    state.counters["lists_ms"] = lists / n * 1e3;
    state.counters["vs_loads"] = change / alone;
    state.counters["vs_loads_lists"] = change / (alone + lists);
    state.counters["decodes"] = static_cast<double>(loads.jpegs.size() + loads.tgas.size());
    state.counters["uploads"] = static_cast<double>(loads.uploads.size());
    state.SetLabel(c.name);
}

void sBodyArgs(benchmark::internal::Benchmark* b) {
    for (int v = 0; v < static_cast<int>(sizeof sBodyCases / sizeof sBodyCases[0]); v++) b->Arg(v);
}
BENCHMARK(BM_BodyChange)->ArgName("body")->Apply(sBodyArgs)->Unit(benchmark::kMillisecond)->UseManualTime();

// ---------------------------------------------------------------------------
// Pictures: each view's frame and its floor, written as TGA files into dir,
// with the share of pixels in which they differ. The motion is stopped, so
// both show the same moment.

std::vector<unsigned char> sBackBufferRgb() {
    std::vector<unsigned char> rgb(static_cast<size_t>(kWindowWidth) * kWindowHeight * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    // Top row first, as the image files have it.
    const size_t row = static_cast<size_t>(kWindowWidth) * 3;
    for (int y = 0; y < kWindowHeight / 2; y++)
        std::swap_ranges(rgb.begin() + static_cast<long>(y * row), rgb.begin() + static_cast<long>((y + 1) * row),
                         rgb.begin() + static_cast<long>((kWindowHeight - 1 - y) * row));
    return rgb;
}

int sWritePictures(const std::string& dir) {
    gApp.rotate = false;
    for (const SView& v : sViews) {
        sShowView(v);
        const SFloor f = sCaptureFloor(true);
        gApp.openGL->Action();
        glFinish();  // the swap leaves the back buffer as it was drawn here
        const std::vector<unsigned char> frame = sBackBufferRgb();
        sDrawFloor(f);
        glFinish();
        const std::vector<unsigned char> floor = sBackBufferRgb();
        sSwap();
        size_t differ = 0;
        for (size_t i = 0; i < frame.size(); i += 3)
            if (frame[i] != floor[i] || frame[i + 1] != floor[i + 1] || frame[i + 2] != floor[i + 2]) differ++;
        const std::string base = dir + "/" + v.name;
        rgbfiles::WriteTgaColour(base + "-frame.tga", kWindowWidth, kWindowHeight, frame.data(), false);
        rgbfiles::WriteTgaColour(base + "-floor.tga", kWindowWidth, kWindowHeight, floor.data(), false);
        std::printf("%-16s %zu of %d pixels differ between frame and floor\n", v.name, differ,
                    kWindowWidth * kWindowHeight);
    }
    gApp.rotate = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Named from where the run started, not from the data folder it enters
    // and removes at the end.
    const char* picturesEnv = std::getenv("ASTROLON_BENCH_PICTURES");
    const std::string pictures = picturesEnv ? std::filesystem::absolute(picturesEnv).string() : "";
    const std::string data = astrobench::MakeDataFolder("astrolon_bench_viewer");
    if (chdir(data.c_str()) != 0) {
        std::fprintf(stderr, "cannot enter %s\n", data.c_str());
        return 1;
    }
    if (!astrobench::OpenProgramWindow(argc, argv)) {
        std::fprintf(stderr, "cannot open a GL window\n");
        return 1;
    }
    astrobench::FirstReshape();
    std::printf("GL_RENDERER %s, GL_VERSION %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    std::fflush(stdout);
    if (picturesEnv) {
        const int rc = sWritePictures(pictures);
        astrobench::RemoveDataFolder(data);
        return rc;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    astrobench::RemoveDataFolder(data);
    return 0;
}
