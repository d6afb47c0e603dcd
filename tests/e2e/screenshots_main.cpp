// Makes the README's pictures from the real program: started on an X server
// of its own in a copy of the built file set, its buttons clicked through
// the interface's layout, its window grabbed. Run by tools/screenshots.sh:
//
//   astrolon_screenshots OUTDIR
//
// writes OUTDIR/earth.png, saturn.png, sun.png and anaglyph.png (1024 x 768).
#include <cstdio>
#include <string>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"

namespace {

using e2e::Image;
using e2e::Session;

bool Fail(const char* what, Session& s) {
    std::fprintf(stderr, "astrolon_screenshots: %s\n%s\n", what, s.app().Report().c_str());
    return false;
}

// Lets the moons settle on their new places (their labels follow one frame
// behind), then keeps the window as a picture.
bool Keep(Session& s, const std::string& path, bool (*shows)(const Image&)) {
    if (!s.MoveAway()) return false;
    s.Frames(40);
    const Image img = s.ShotWhen("", shows, 20);
    if (!shows(img)) return false;
    if (!e2e::SavePng(img, path)) return false;
    std::printf("wrote %s\n", path.c_str());
    return true;
}

bool SomethingLit(const Image& img) { return e2e::Lit(img, e2e::BodyArea(img), 8) > 1000; }

bool Make(const std::string& out) {
    const std::string dir = e2e::DataCopy("screenshots");
    if (!e2e::Ui::Load(dir)) {
        std::fprintf(stderr, "astrolon_screenshots: no interface in %s\n", dir.c_str());
        return false;
    }
    Session s(dir);
    if (!s.Start()) return Fail("the program did not start", s);
    const int x = s.MidX(), y = s.Height() - 150;  // below the body, where no panel is

    // The first start: the Earth with its moon, in German.
    if (!Keep(s, out + "/earth.png", e2e::EarthShows)) return Fail("no Earth", s);

    // Saturn in English, seen from 20 degrees above its rings.
    if (!s.Click("EnglishButton") || !s.Click("SaturnButton")) return Fail("no Saturn button", s);
    if (!s.Drag(astrotest::kLeft, x, y - 60, x, y, 10)) return Fail("no drag", s);
    if (!Keep(s, out + "/saturn.png", SomethingLit)) return Fail("no Saturn", s);

    // The sun with its halo and the inner planets on their orbits: from 35
    // degrees above, at a scale of 0.15.
    if (!s.Click("SonneButton")) return Fail("no sun button", s);
    if (!s.Drag(astrotest::kLeft, x, y - 45, x, y, 10)) return Fail("no drag", s);
    if (!s.Drag(astrotest::kRight, x, y - 55, x, y, 10)) return Fail("no drag", s);
    if (!Keep(s, out + "/sun.png", SomethingLit)) return Fail("no sun", s);

    // Jupiter and its moons in red and cyan, for glasses of those colours.
    if (!s.Click("JupiterButton")) return Fail("no Jupiter button", s);
    if (!s.Drag(astrotest::kRight, x, y, x, y - 55, 10)) return Fail("no drag", s);
    if (!s.Drag(astrotest::kLeft, x, y, x, y - 60, 10)) return Fail("no drag", s);
    if (!s.Click("AnaglyphBt")) return Fail("no stereo button", s);
    if (!Keep(s, out + "/anaglyph.png", SomethingLit)) return Fail("no stereo picture", s);

    s.app().Close();
    s.app().WaitForExit();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: astrolon_screenshots OUTDIR\n");
        return 2;
    }
    return Make(argv[1]) ? 0 : 1;
}
