// Costs of the GL object kit against plain OpenGL in the same run:
//  - a 60 x 30 spheroid of 6 x 3 patches: compiling its lists, drawing it
//    from them, against the same triangles sent without display lists;
//  - the tile textures of a 1536 x 768 image, against one glTexImage2D of the
//    whole image (and the file reads both need).
// Needs an X display (xvfb-run -a under CI); the window is the viewer's size.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"
#include "glkit/Ellipsoid.h"
#include "tools/rgbfiles/RgbFiles.h"

namespace {

// The 4:3 shape set here is also what sBeginFrame uses to derive narrower viewports and the
// projection's aspect ratio.
constexpr int kWinW = 1024, kWinH = 768;
// Divides evenly into the 6 x 3 split used throughout: 1536 / 6 = 256 and 768 / 3 = 256, so 18
// square tiles.
constexpr int kImgW = 1536, kImgH = 768;

std::string sDir;
std::string sJpeg, sTga;
// Stays filled for the whole run, because the whole-texture reference uploads straight from it.
// Rows are packed without padding, 1536 * 3 = 4608 bytes each.
std::vector<unsigned char> sRgb;  // the image, red, green, blue rows

void sMakeImage() {
    sRgb.resize(static_cast<size_t>(kImgW) * kImgH * 3);
    for (int y = 0; y < kImgH; y++)
        for (int x = 0; x < kImgW; x++) {
            unsigned char* p = &sRgb[(static_cast<size_t>(y) * kImgW + x) * 3];
            // Red stays within 28..228 and green within 38..218, so neither cast can overflow.
            // Blue wraps instead: on row 0 it climbs to 255 at x = 85 and restarts at 2 at x = 86.
            p[0] = static_cast<unsigned char>(128 + 100 * std::sin(x * 0.01 + y * 0.003));
            p[1] = static_cast<unsigned char>(128 + 90 * std::cos(y * 0.02));
            p[2] = static_cast<unsigned char>((x * 3 + y * 5) & 0xff);
        }
    // A folder of this run's own: another run at once writes and removes its own.
    std::string templ = (std::filesystem::temp_directory_path() / "astrolon_bench_glkit-XXXXXX").string();
    // mkdtemp writes the final name over the six X's in place, so it needs the string's own
    // buffer. sDir is set only once the folder exists.
    if (!mkdtemp(&templ[0])) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    sDir = templ;
    sJpeg = sDir + "/map.jpg";
    sTga = sDir + "/map.tga";
    rgbfiles::WriteJpeg(sJpeg, kImgW, kImgH, sRgb.data(), 90);
    rgbfiles::WriteTgaColour(sTga, kImgW, kImgH, sRgb.data(), false);
}

// The viewer's kind of frame: perspective, camera 60 units away, one light.
// A small viewport leaves the cost of sending the geometry alone.
void sBeginFrame(int viewH = kWinH) {
    // Multiplying before dividing keeps the integer result exact: 12 * 1024 / 768 = 16, while 12 /
    // 768 first would give 0.
    const int viewW = viewH * kWinW / kWinH;
    glViewport(0, 0, viewW, viewH);
    glScissor(0, 0, viewW, viewH);
    // glClear ignores the viewport but obeys the scissor box. Without it the 16 x 12 case would
    // still pay for clearing the whole window.
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, static_cast<double>(kWinW) / kWinH, 1.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, -60, 0, 0, 0, 0, 1, 0);
    glRotatef(23.0f, 0, 1, 0);
}

void sSetupState() {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // The last component 0 makes this a directional light. GL transforms the position by the
    // modelview matrix current at this call, still the identity here, so the light stays fixed to
    // the eye and does not turn with the rotation in sBeginFrame.
    const GLfloat pos[4] = {-1, 1, -1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glClearColor(0, 0, 0, 1);
}

// 60 x 30 cells over 6 x 3 patches gives 10 x 10 cells a patch. Build needs a current GL context,
// and each user calls body.Delete() when done.
struct SSpheroid {
    CGL_EllipsoidPatched body;
    void Build() {
        CGL_Texture loader;
        body.CreateEllipsoid(60, 20, 30, 20);
        body.SetMultiTextures(loader.CreateSplitTextures(sJpeg.c_str(), 6, 3, false), 6, 3);
        body.InitDisplayList();
    }
};

// ---------------------------------------------------------------------------
// Spheroid

void BM_SpheroidCompileLists(benchmark::State& state) {
    SSpheroid s;
    s.Build();
    // Build has already compiled one set of lists. Dropping it here lets every iteration start
    // without lists, so none is left behind when InitDisplayList makes new ones.
    glDeleteLists(s.body.displayList, s.body.nPatches);
    for (auto _ : state) {
        s.body.InitDisplayList();
        glDeleteLists(s.body.displayList, s.body.nPatches);
        // Clears the name just deleted, so the body holds no stale list when Delete runs after the
        // loop.
        s.body.displayList = 0;
    }
    s.body.Delete();
}
BENCHMARK(BM_SpheroidCompileLists)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SpheroidDrawLists(benchmark::State& state) {
    SSpheroid s;
    s.Build();
    for (auto _ : state) {
        sBeginFrame(static_cast<int>(state.range(0)));
        s.body.DrawDisplayList();
        // Waits until the frame is really drawn; otherwise the iteration could time little more
        // than queuing the commands.
        glFinish();
    }
    // 18 patches of 10 strips, each strip with 20 triangles: 3600 in all.
    state.counters["triangles"] = 18 * 200;
    s.body.Delete();
}
BENCHMARK(BM_SpheroidDrawLists)->ArgName("viewH")->Arg(kWinH)->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reference: the same strips, vertices, binds and state, sent in immediate
// mode from arrays computed once.
void BM_SpheroidImmediateReference(benchmark::State& state) {
    SSpheroid s;
    s.Build();
    // Member order matters: the drawing loop passes &v.s, &v.nx and &v.x to GL calls that read 2,
    // 3 and 3 consecutive floats.
    struct SVertex {
        float s, t, nx, ny, nz, x, y, z;
    };
    std::vector<std::vector<SVertex>> strips;  // 10 per patch, in patch order
    const float dLon = static_cast<float>(6.283185307179586 / 60), dLat = static_cast<float>(3.141592653589793 / 30);
    for (int k = 0; k < 18; k++) {
        const int r = k / 6, c = k % 6;
        // Each patch spans 60 degrees both ways. For k = 7, r = 1 and c = 1, so lon0 is 300
        // degrees and lat0 is -60; with the 90 degrees added below, latitude runs from 30 down to
        // -30.
        const double lon0 = 6.283185307179586 - c * 10.0 * dLon, lat0 = -(r * 10.0 * dLat);
        for (int i = 0; i < 10; i++) {
            std::vector<SVertex> strip;
            // 11 latitude rows of 2 vertices make 22, which a triangle strip turns into 20
            // triangles.
            for (int j = 0; j <= 10; j++)
                for (int e = 0; e <= 1; e++) {
                    const double lon = lon0 + (i + e) * dLon, lat = lat0 + 1.5707963267948966 - j * dLat;
                    SVertex v;
                    v.s = 1.0f - (i + e) * 0.1f;
                    v.t = j * 0.1f;
                    v.nx = static_cast<float>(std::cos(lat) * std::cos(lon));
                    v.ny = static_cast<float>(std::sin(lat));
                    v.nz = static_cast<float>(std::cos(lat) * std::sin(lon));
                    // The unit normal scaled by 20 is the position, which holds only because all
                    // the radii are equal.
                    v.x = 20 * v.nx;
                    v.y = 20 * v.ny;
                    v.z = 20 * v.nz;
                    strip.push_back(v);
                }
            strips.push_back(strip);
        }
    }
    for (auto _ : state) {
        sBeginFrame(static_cast<int>(state.range(0)));
        // sSetupState leaves texturing off, so it is enabled for this frame and disabled after it,
        // keeping the state of later benchmarks unchanged.
        glEnable(GL_TEXTURE_2D);
        for (int k = 0; k < 18; k++) {
            glBindTexture(GL_TEXTURE_2D, s.body.textures[k]);
            for (int i = 0; i < 10; i++) {
                glBegin(GL_TRIANGLE_STRIP);
                for (const SVertex& v : strips[static_cast<size_t>(k) * 10 + i]) {
                    glTexCoord2fv(&v.s);
                    glNormal3fv(&v.nx);
                    glVertex3fv(&v.x);
                }
                glEnd();
            }
        }
        glDisable(GL_TEXTURE_2D);
        glFinish();
    }
    state.counters["triangles"] = 18 * 200;
    s.body.Delete();
}
BENCHMARK(BM_SpheroidImmediateReference)->ArgName("viewH")->Arg(kWinH)->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The kit's own direct path: every patch recomputed each frame.
void BM_SpheroidDrawDirect(benchmark::State& state) {
    SSpheroid s;
    s.Build();
    for (auto _ : state) {
        sBeginFrame(static_cast<int>(state.range(0)));
        s.body.Draw();
        glFinish();
    }
    s.body.Delete();
}
BENCHMARK(BM_SpheroidDrawDirect)->ArgName("viewH")->Arg(kWinH)->Arg(12)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---------------------------------------------------------------------------
// Tile textures

void sSplit(benchmark::State& state, const std::string& file) {
    CGL_Texture loader;
    for (auto _ : state) {
        // The caller owns both the 18 texture names and the array holding them, so both are
        // released below, within the timed loop.
        GLuint* ids = loader.CreateSplitTextures(file.c_str(), 6, 3, false);
        glFinish();
        if (ids == nullptr) {
            state.SkipWithError("cannot read the image");
            break;
        }
        glDeleteTextures(18, ids);
        delete[] ids;
    }
}

void BM_SplitTexturesJpeg(benchmark::State& state) { sSplit(state, sJpeg); }
BENCHMARK(BM_SplitTexturesJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SplitTexturesTga(benchmark::State& state) { sSplit(state, sTga); }
BENCHMARK(BM_SplitTexturesTga)->Unit(benchmark::kMillisecond)->UseRealTime();

// The file reads alone, which the split includes.
void BM_ReadJpegOnly(benchmark::State& state) {
    for (auto _ : state) {
        CGraflibJpeg jpeg;
        jpeg.Read(sJpeg.c_str(), nullptr);
        delete[] static_cast<unsigned char*>(jpeg.data);
        jpeg.data = nullptr;
    }
}
BENCHMARK(BM_ReadJpegOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTgaOnly(benchmark::State& state) {
    for (auto _ : state) {
        CGraflibTga tga;
        tga.Read(sTga.c_str(), nullptr);
        // TGA stores blue first; the swap to red first is counted as part of the read.
        tga.SwapRedBlue();
        delete[] static_cast<unsigned char*>(tga.data);
        tga.data = nullptr;
    }
}
BENCHMARK(BM_ReadTgaOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reference: the whole image in one texture, from memory.
void BM_TexImage2DWholeReference(benchmark::State& state) {
    // Rows of 4608 bytes are a multiple of 4 and would fit the default alignment too; 1 keeps the
    // upload right for any width. The setting outlives the loop, hence the reset to 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (auto _ : state) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        // GL's default minifying filter expects mipmaps, and only level 0 is supplied, so the
        // texture would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kImgW, kImgH, 0, GL_RGB, GL_UNSIGNED_BYTE, sRgb.data());
        glFinish();
        glDeleteTextures(1, &id);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}
BENCHMARK(BM_TexImage2DWholeReference)->Unit(benchmark::kMillisecond)->UseRealTime();

void sNoDisplay() {}

}  // namespace

int main(int argc, char** argv) {
    // Runs before glutInit so that the benchmark flags are taken out of argv first.
    benchmark::Initialize(&argc, argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(kWinW, kWinH);
    glutInitWindowPosition(0, 0);
    if (glutCreateWindow("astrolon-bench") <= 0) {
        std::fprintf(stderr, "cannot open a GL window\n");
        return 1;
    }
    // freeglut ends the program if it processes a window without a display callback, so an empty
    // one is registered before the event pass.
    glutDisplayFunc(sNoDisplay);
    glutMainLoopEvent();
    std::printf("GL_RENDERER %s, GL_VERSION %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    sSetupState();
    // Must precede the benchmarks, which read its files and pixels. The early return above comes
    // before the folder is made, so it leaves nothing to remove.
    sMakeImage();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(sDir);
    return 0;
}
