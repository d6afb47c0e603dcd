// Renders a lit, patched spheroid with a tiled globe test image, or with a
// body map of the data set, into a PNG file, for looking at seams, holes
// and orientation by eye.
//   render-spheroid [OUT.png [MAP.jpg]]
// Left: the meridian where the image's left and right edges meet (60 degrees
// of the test image) turned toward the viewer, north leaning 25 degrees
// toward it. Right: the tile edges at 120 and 180 degrees from just north of
// the equator. A map is cut into 6 x 3 tiles, as the viewer cuts a planet's,
// and shown from the same two views.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SpheroidPicture.h"
#include "glkit/Ellipsoid.h"

namespace {

constexpr int kView = 512;
constexpr int kImgW = 1536, kImgH = 768;

void sNoDisplay() {}

}  // namespace

int main(int argc, char** argv) {
    const std::string out = argc > 1 ? argv[1] : "spheroid.png";
    const std::string map = argc > 2 ? argv[2] : "";
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(2 * kView, kView);
    glutInitWindowPosition(0, 0);
    if (glutCreateWindow("render-spheroid") <= 0) {
        std::printf("***** cannot open a GL window\n");
        return 1;
    }
    glutDisplayFunc(sNoDisplay);
    glutMainLoopEvent();

    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / "astrolon_render_spheroid-XXXXXX").string();
    std::string jpeg = map;
    if (map.empty()) {
        if (!mkdtemp(&dir[0])) {
            std::printf("***** cannot make a folder %s\n", dir.c_str());
            return 1;
        }
        jpeg = dir + "/globe.jpg";
        if (!picture::WriteJpeg(jpeg, kImgW, kImgH, picture::MakeGlobeImage(kImgW, kImgH, true))) {
            std::printf("***** cannot write %s\n", jpeg.c_str());
            fs::remove_all(dir);
            return 1;
        }
    }

    // Built as the viewer builds a planet: 60 x 30 segments, 6 x 3 tiles.
    CGL_EllipsoidPatched body;
    body.CreateEllipsoid(60, 20, 30, 20);
    body.SetMultiTextures(body.CreateSplitTextures(jpeg.c_str(), 6, 3, false), 6, 3);
    if (map.empty()) fs::remove_all(dir);
    if (body.textures == nullptr) {
        std::printf("***** cannot read %s\n", jpeg.c_str());
        return 1;
    }
    body.InitDisplayList();

    picture::Render(body, 0, 0, kView, kView, picture::SView{60.0f, 25.0f});
    picture::Render(body, kView, 0, kView, kView, picture::SView{150.0f, 10.0f});
    const bool ok = picture::WritePng(out, 2 * kView, kView, picture::ReadRgb(0, 0, 2 * kView, kView));
    body.Delete();
    if (!ok) {
        std::printf("***** cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d x %d\n", out.c_str(), 2 * kView, kView);
    return 0;
}
