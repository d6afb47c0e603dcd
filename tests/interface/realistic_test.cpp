// One realistic resource file with every kind of element, read through the
// facade with the generated fonts and a tableau written here, laid out and
// drawn in a real GL context at two window sizes, and read back: the
// pictures go to the test's scratch folder as PNG files.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "iface_support.h"
#include "interface/ZelReslistInterface.h"
#include "interface/ZelResourceList.h"
#include "resource_files.h"
#include "support/gl_context.h"
#include "support/test_paths.h"
#include "tools/rgbfiles/RgbFiles.h"

namespace {

using ifacetest::Records;

// Channels are ints, not bytes, so the differences in Near can go negative and sums of channels do
// not wrap at 255.
struct Rgb {
    int r, g, b;
};

// The tableau: three button faces, a two-colour logo, a text-field
// background, a cursor and the drop image of the option button.
Rgb SheetAt(int x, int y) {
    // The first match wins, so a later test covers only what earlier ones left over. (10, 40)
    // fails y < 32 and takes the second face, so that face is really rows 32 to 63.
    if (x < 96 && y < 32) return {40, 80, 200};
    if (x < 96 && y < 64) return {60, 160, 240};
    if (x < 96 && y < 96) return {240, 160, 40};
    if (x < 64 && y >= 96) return {220, 30, 30};
    if (x < 128 && y >= 96) return {30, 200, 60};
    if (x >= 96 && y < 24) return {230, 230, 220};
    // Two pixels wide and twenty high, the same rectangle as image 1 of "FieldImage" in kFile. The
    // IRECT records and these tests must change together.
    if (x >= 96 && x < 98 && y >= 32 && y < 52) return {0, 0, 0};
    if (x >= 128 && x < 160 && y >= 64 && y < 96) return {170, 170, 170};
    // Magenta fills the gaps between the images. No check expects it, so an image cut from the
    // wrong place shows up as a wrong colour.
    return {255, 0, 255};
}

// Elements may be named before they are defined, as "InfoDialog" is by the root. The pixel
// positions in the test are sums of the offsets here: "Side" is 240 wide and hangs 20 from the
// right edge, so its left edge lies at window width - 260. Moving or resizing an element means
// working out its check points again.
const Records kFile = {
    {"COLOR", "Panel", "0.10", "0.12", "0.20", "1"},
    {"COLOR", "Edge", "0.6", "0.7", "1.0", "1"},
    {"COLOR", "Red", "0.9", "0.1", "0.1", "1"},
    {"COLOR", "Green", "0.1", "0.8", "0.2", "1"},
    {"COLOR", "Blue", "0.1", "0.2", "0.9", "1"},
    {"COLOR", "Option", "0.25", "0.25", "0.3", "1"},
    {"COLOR", "Label", "1", "1", "1", "1"},
    {"COLOR", "Title", "1", "0.85", "0.3", "1"},
    {"COLOR", "ROLLOVER", "1", "1", "0", "1"},
    {"COLOR", "TT_FRAME", "1", "1", "1", "1"},
    {"COLOR", "TT_BOX", "0.1", "0.1", "0.1", "1"},
    {"COLOR", "TT_FONT", "1", "1", "0.6", "1"},
    {"TOOLTIPPTIME", "2"},

    {"NAME", "ROOT", "Root"},
    {"CHILD", "Title", "20", "20", "LEFT_TOP"},
    {"CHILD", "InfoDialog", "20", "80", "LEFT_TOP"},
    {"CHILD", "Side", "-20", "20", "RIGHT_TOP"},
    {"CHILD", "Logo", "0", "-20", "CENTER_BOTTOM"},
    {"CHILD", "Clip", "0", "-50", "LEFT_BOTTOM"},
    {"CHILD", "Tabs"},
    {"LINE", "FFFFFFFF", "20", "60", "400", "60"},

    {"NAME", "FONT", "Big"},
    {"FILES", "fonts", "sans24b"},
    {"NAME", "FONT", "Normal"},
    {"FILES", "fonts", "sans16"},
    {"NAME", "FONT", "Small"},
    {"FILES", "fonts", "sans12"},

    {"NAME", "STRING", "Title"},
    {"REF", "Big"},
    {"TEXT", "DE", "Sonnensystem"},
    {"TEXT", "EN", "Solar system"},
    {"COLORREF", "STRCOLOR", "Title"},

    {"NAME", "DIALOG", "InfoDialog"},
    {"REF", "InfoBox"},
    {"CHILD", "InfoText", "10", "10", "LEFT_TOP"},
    {"CHILD", "InfoMore", "10", "40", "LEFT_TOP"},
    {"NAME", "BOX", "InfoBox"},
    {"FRECT", "0", "0", "360", "80", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Panel", "0"},
    {"COLORREF", "FRAMECOLOR", "Edge", "0"},
    {"NAME", "STRING", "InfoText"},
    {"REF", "Normal"},
    {"TEXT", "DE", "Mars: Radius 3390 km"},
    {"TEXT", "EN", "Mars: radius 3390 km"},
    {"COLORREF", "STRCOLOR", "Label"},
    {"NAME", "STRING", "InfoMore"},
    {"REF", "Small"},
    {"TEXT", "DE", "Umlaufzeit 687 Tage, Monde: Phobos und Deimos"},

    {"NAME", "FRAME", "Side"},
    {"FRECT", "0", "0", "240", "360", "LEFT_TOP"},
    {"CHILD", "SideBox"},
    {"CHILD", "MarsButton", "20", "20", "LEFT_TOP"},
    {"CHILD", "Zoom", "20", "120", "LEFT_TOP"},
    {"CHILD", "Choice", "20", "180", "LEFT_TOP"},
    {"CHILD", "NameField", "20", "300", "LEFT_TOP"},
    {"NAME", "BOX", "SideBox"},
    {"FRECT", "0", "0", "240", "360", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Panel", "0"},
    {"COLORREF", "FRAMECOLOR", "Edge", "0"},

    {"NAME", "TABL", "Sheet"},
    {"FILES", "sheet.tga", "A_sheet.tga"},
    {"NAME", "IMAGE", "ButtonFace"},
    {"REF", "Sheet"},
    {"IRECT", "0", "0", "0", "96", "32"},
    {"IRECT", "1", "0", "32", "96", "64"},
    {"IRECT", "2", "0", "64", "96", "96"},

    {"NAME", "BUTTON", "MarsButton"},
    {"REF", "ButtonFace"},
    {"CONTENT", "MarsLabel", "12", "8", "LEFT_TOP"},
    {"CHILD", "MarsExtra", "0", "40", "LEFT_TOP"},
    {"TOOLTIPP", "MarsTip"},
    {"NAME", "STRING", "MarsLabel"},
    {"REF", "Normal"},
    {"TEXT", "DE", "Mars"},
    {"COLORREF", "STRCOLOR", "Label"},
    {"NAME", "STRING", "MarsTip"},
    {"REF", "Small"},
    {"TEXT", "DE", "Zeigt den Mars"},
    {"NAME", "BOX", "MarsExtra"},
    {"FRECT", "0", "0", "96", "10", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Green", "0"},

    {"NAME", "SLIDER", "Zoom"},
    {"REF", "ZoomKnob"},
    {"SLIDERLIMIT", "HORIZONTAL", "20", "180"},
    {"NAME", "BOX", "ZoomKnob"},
    {"FRECT", "0", "0", "20", "20", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Red", "0"},
    {"COLORREF", "BOXCOLOR", "Red", "1"},
    {"COLORREF", "BOXCOLOR", "Red", "2"},

    {"NAME", "IMAGE", "ChoiceFace"},
    {"REF", "Sheet"},
    {"IRECT", "0", "0", "0", "96", "32"},
    {"IRECT", "2", "0", "64", "96", "96"},
    {"NAME", "IMAGE", "Drop"},
    {"REF", "Sheet"},
    {"IRECT", "0", "128", "64", "160", "96"},
    {"NAME", "OBUTTON", "Choice"},
    {"REF", "ChoiceFace"},
    {"REF", "Drop"},
    {"OPOS", "8", "6", "1", "1"},
    {"REF", "OptA"},
    {"REF", "OptB"},
    {"CHILD", "OptA", "0", "34", "LEFT_TOP"},
    {"CHILD", "OptB", "0", "62", "LEFT_TOP"},
    {"NAME", "BOX", "OptionFace"},
    {"FRECT", "0", "0", "96", "26", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Option", "0"},
    {"COLORREF", "BOXCOLOR", "Blue", "1"},
    {"COLORREF", "FRAMECOLOR", "Edge", "0"},
    {"NAME", "BUTTON", "OptA"},
    {"REF", "OptionFace"},
    {"CONTENT", "OptAText", "8", "4", "LEFT_TOP"},
    {"NAME", "BUTTON", "OptB"},
    {"REF", "OptionFace"},
    {"CONTENT", "OptBText", "8", "4", "LEFT_TOP"},
    {"NAME", "STRING", "OptAText"},
    {"REF", "Normal"},
    {"TEXT", "DE", "Erde"},
    {"NAME", "STRING", "OptBText"},
    {"REF", "Normal"},
    {"TEXT", "DE", "Venus"},

    {"NAME", "IMAGE", "FieldImage"},
    {"REF", "Sheet"},
    {"IRECT", "0", "96", "0", "256", "24"},
    {"IRECT", "1", "96", "32", "98", "52"},
    {"NAME", "TEXTFIELD", "NameField"},
    {"REF", "FieldImage"},
    {"REF", "Normal"},
    {"TPARAMS", "6", "2", "20", "1000"},

    {"NAME", "IMAGE", "Logo"},
    {"REF", "Sheet"},
    {"IRECT", "0", "0", "96", "128", "128"},

    {"NAME", "CLIPFRAME", "Clip"},
    {"FRECT", "20", "20", "220", "120", "LEFT_TOP"},
    {"CHILD", "ClipBox"},
    {"NAME", "BOX", "ClipBox"},
    {"FRECT", "0", "0", "400", "300", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Red", "0"},

    {"NAME", "KNOT", "Tabs"},
    {"CHILD", "Page1"},
    {"CHILD", "Page2"},
    {"NAME", "KNOT", "Page1"},
    {"GROUP", "1"},
    {"CHILD", "Page1Box", "420", "200", "LEFT_TOP"},
    {"NAME", "KNOT", "Page2"},
    {"GROUP", "1"},
    {"CHILD", "Page2Box", "420", "200", "LEFT_TOP"},
    {"NAME", "BOX", "Page1Box"},
    {"FRECT", "0", "0", "60", "30", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Green", "0"},
    {"NAME", "BOX", "Page2Box"},
    {"FRECT", "0", "0", "60", "30", "LEFT_TOP"},
    {"COLORREF", "BOXCOLOR", "Blue", "0"},
};

// The test window at another size. The GL drawable follows at the next
// buffer swap; a pixel drawn at its far corner proves it.
bool ResizeWindow(int w, int h) {
    // This only asks for the new size. The window takes it while events are handled, hence the
    // polling below.
    glutReshapeWindow(w, h);
    // Waits about two seconds at most (400 times 5 ms). Running out is not an error yet: the
    // second loop decides the result.
    for (int i = 0; i < 400; i++) {
        glutMainLoopEvent();
        if (glutGet(GLUT_WINDOW_WIDTH) == w && glutGet(GLUT_WINDOW_HEIGHT) == h) break;
        usleep(5000);
    }
    for (int i = 0; i < 100; i++) {
        glutSwapBuffers();
        // glClear ignores the viewport. Setting it here leaves it at the new size for whatever is
        // drawn after the return.
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // On success the back buffer is left blue and so is the clear colour, so a caller that
        // needs another background must set its own.
        if (astrotest::PixelAt(w - 1, h - 1).b == 255) return true;
        glutMainLoopEvent();
        usleep(5000);
    }
    return false;
}

// The frame as the viewer's interface pass leaves it, read back top row first.
class Frame {
public:
    Frame(int w, int h) : w_(w), h_(h) {}
    // Draws into the back buffer and does not swap. Read has to follow before any swap, because
    // the back buffer's contents are undefined after one.
    void Draw(CZelGlobals* g) {
        g->width = w_;
        g->height = h_;
        ifacetest::WindowOrtho(w_, h_);
        gSendCommand(EZelcomDraw, nullptr);
    }
    // GL hands rows over from the bottom up. They are turned round here so that At can count y
    // from the top.
    void Read() { rgb_ = ifacetest::TopRowFirstRgb(astrotest::ReadBackBuffer(0, 0, w_, h_), w_, h_); }
    // x from the left, y from the top, as the interface counts.
    Rgb At(int x, int y) const {
        // Three bytes per pixel, row after row: in a frame 1024 wide, (2, 1) starts at (1024 + 2)
        // * 3 = 3078. Nothing checks the range, so Read must have run and the point must lie
        // inside the frame.
        const uint8_t* p = &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // The right and bottom edges are left out: (20, 20, 220, 50) looks at 200 x 30 = 6000 pixels.
    // The pick is a plain function pointer, so a lambda passed here must not capture.
    int Count(int x0, int y0, int x1, int y1, bool (*pick)(Rgb)) const {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += pick(At(x, y)) ? 1 : 0;
        return n;
    }
    // The TGA is written in any case, the PNG only where the convert program is installed. The
    // PNG's name is returned either way, so the printed path may have just the TGA beside it.
    std::string Save(const std::string& base) const {
        const std::string tga = base + ".tga", png = base + ".png";
        EXPECT_TRUE(rgbfiles::WriteTgaColour(tga, w_, h_, rgb_.data(), false));
        if (access("/usr/bin/convert", X_OK) == 0) {
            const std::string cmd = "/usr/bin/convert '" + tga + "' '" + png + "'";
            EXPECT_EQ(std::system(cmd.c_str()), 0);
        }
        return png;
    }

private:
    int w_, h_;
    std::vector<uint8_t> rgb_;
};

::testing::AssertionResult Near(Rgb got, Rgb want, int tol = 6) {
    // The tolerance holds for each channel by itself and includes its limit: with 6, a wanted 200
    // accepts 194 to 206.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both colours when the
    // check fails.
    return ::testing::AssertionFailure() << "(" << got.r << ", " << got.g << ", " << got.b << ") instead of ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

// Adding 0.5 before the cut to int rounds to the nearest value: 0.12 gives 30.6, then 31.1, then
// 31.
Rgb Scaled(float r, float g, float b) {
    return {static_cast<int>(r * 255 + 0.5f), static_cast<int>(g * 255 + 0.5f), static_cast<int>(b * 255 + 0.5f)};
}

// These four repeat the COLOR records of the same names in kFile. A colour changed there must be
// changed here too.
const Rgb kPanel = Scaled(0.10f, 0.12f, 0.20f);
const Rgb kRed = Scaled(0.9f, 0.1f, 0.1f);
const Rgb kGreen = Scaled(0.1f, 0.8f, 0.2f);
const Rgb kBlue = Scaled(0.1f, 0.2f, 0.9f);

// Also true for the text field's background (230, 230, 220) and the drop image (170, 170, 170), so
// a rectangle counted for text has to stay clear of both.
bool Bright(Rgb c) { return c.r > 160 && c.g > 160 && c.b > 160; }
// "Title" is about (255, 217, 77). The limit on blue keeps white text out.
bool Golden(Rgb c) { return c.r > 150 && c.g > 110 && c.b < 110 && c.r > c.b + 80; }
// TT_FONT is (255, 255, 153): blue stays below 200 and more than 50 under red, which white does
// not. The title's gold passes as well, so the rectangle must keep away from it.
bool TooltipText(Rgb c) { return c.r > 150 && c.g > 150 && c.b < 200 && c.r > c.b + 50; }
// The panel colour (26, 31, 51) passes too, so this tells text from background only inside the
// light text field.
bool Dark(Rgb c) { return c.r < 90 && c.g < 90 && c.b < 90; }

// The files are written once for the whole suite, while SetUp presets the shared globals again
// before each test.
class Draw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // File names are appended to this without a separator, so it has to end in a slash.
        dir = ifacetest::CaseDirFor("interface_draw");
        const int w = 256, h = 128;
        // The alpha sheet is 255 everywhere, which makes the whole tableau opaque: its colours
        // should come back from the screen unmixed.
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3), alpha(static_cast<size_t>(w) * h, 255);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                Rgb c = SheetAt(x, y);
                unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                p[0] = static_cast<unsigned char>(c.r);
                p[1] = static_cast<unsigned char>(c.g);
                p[2] = static_cast<unsigned char>(c.b);
            }
        ASSERT_TRUE(rgbfiles::WriteTgaColour(dir + "sheet.tga", w, h, rgb.data(), true));
        ASSERT_TRUE(rgbfiles::WriteTgaGrey(dir + "A_sheet.tga", w, h, alpha.data(), true));
        // The link makes the "fonts" folder of the FILES records reachable beside the resource
        // file. This overload throws if the link cannot be made, for instance because the name
        // already exists.
        std::filesystem::create_directory_symlink(std::string(ASTROLON_DATA_DIR) + "/Resource/fonts", dir + "fonts");
        ifacetest::WriteFile(dir, "resource0.r3d", ifacetest::Lines(kFile));
    }

    void SetUp() override {
        ifacetest::PresetGlobals(&globals);
        // Deliberately far from the file's TOOLTIPPTIME of 2, so the later check for 2 proves that
        // the value was read from the file.
        globals.tooltipDelay = 100;
    }

    static void Point(int x, int y, int passes = 1) {
        CVector2<int> p{x, y};
        for (int i = 0; i < passes; i++) gSendCommand(EZelcomRollover, &p);
    }
    // The click command gets no position. It acts on the element the rollover just before it
    // found, and the name of that element comes back in the data.
    static SZelcomData ClickAt(int x, int y) {
        Point(x, y);
        SZelcomData d;
        EXPECT_EQ(gSendCommand(EZelcomClickAction, &d), 1) << x << "," << y;
        return d;
    }

    static std::string dir;
    static CZelGlobals globals;
};
std::string Draw::dir;
CZelGlobals Draw::globals;

TEST_F(Draw, RealisticFileAtTwoWindowSizes) {
    ASSERT_TRUE(ResizeWindow(1024, 768));
    // The size has to be in the globals before Init, so that right and bottom alignments have a
    // window to refer to.
    globals.width = 1024;
    globals.height = 768;
    ::testing::internal::CaptureStdout();
    CZelReslistInterface facade;
    ASSERT_TRUE(facade.Init((dir + "resource0.r3d").c_str(), &globals));
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "") << "the file reads without a message";
    // Fatal, unlike the checks around it, because the next line goes through the pointer.
    ASSERT_NE(gResourceList, nullptr);
    ASSERT_NE(gResourceList->root, nullptr);
    EXPECT_EQ(globals.tooltipDelay, 2);

    // The second tab page, a picked option, typed text, the slider moved.
    gSendCommand(EZelcomActivate, const_cast<char*>("Page2"));
    const int sideX = 1024 - 260;
    // "Side" starts at y 20 and "Choice" 180 below that, so its face begins at (sideX + 20, 200).
    // The click lands 10 pixels inside.
    SZelcomData choice = ClickAt(sideX + 30, 200 + 10);
    EXPECT_EQ(choice.name, "Choice");
    // "OptA" sits 34 below the face and is 26 high, rows 234 to 259. The click goes to row 244.
    SZelcomData option = ClickAt(sideX + 30, 200 + 34 + 10);
    EXPECT_EQ(option.name, "OptA");
    SZelcomData field = ClickAt(sideX + 30, 320 + 10);
    EXPECT_EQ(field.name, "NameField");
    // The characters go to the field that the click above put in focus. The temporary string lives
    // until the loop ends.
    for (unsigned char c : std::string("Mars")) gSendCommand(EZelcomSendChar, &c);
    SZelcomData zoom;
    zoom.name = "Zoom";
    ASSERT_EQ(gSendCommand(EZelcomSearchChild, &zoom), 1);
    // 500 is far past the slider's limits of 20 and 180. The command writes the position it really
    // used back into the data, so 180 is expected below.
    zoom.pos = CVector2<float>{500, 0};
    zoom.value = 1;
    gSendCommand(EZelcomSetPosition, &zoom);
    EXPECT_EQ(zoom.pos.x, 180);

    // The pointer rests on the Mars button long enough for its tooltip.
    const int bx = sideX + 20, by = 40;
    // Six rollover passes at the same spot, well over the delay of 2 read from the file.
    Point(bx + 50, by + 16, 6);
    ::testing::internal::CaptureStdout();
    Frame big(1024, 768);
    big.Draw(&globals);
    out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Name=NameField"), std::string::npos) << "the focused field says so as it draws";
    big.Read();
    std::printf("screenshot %s\n", big.Save(dir + "realistic_1024x768").c_str());
    EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));

    EXPECT_GT(big.Count(20, 20, 220, 50, Golden), 100) << "title";
    // The box spans x 20 to 380 and y 80 to 160. This point is 10 pixels in from its lower right
    // corner, away from the text.
    EXPECT_TRUE(Near(big.At(370, 150), kPanel)) << "info box";
    EXPECT_GT(big.Count(30, 90, 250, 110, Bright), 100) << "info text";
    EXPECT_TRUE(Near(big.At(sideX + 230, 350), kPanel)) << "side panel";
    EXPECT_TRUE(Near(big.At(sideX - 3, 350), {0, 0, 0})) << "left of the side panel";
    // Near the button's lower right corner, clear of label and tooltip. The colour is that of
    // image 1, the face for the pointer resting on it.
    EXPECT_TRUE(Near(big.At(bx + 90, by + 28), {60, 160, 240})) << "Mars button under the pointer";
    EXPECT_GT(big.Count(bx - 8, by, bx + 120, by + 20, TooltipText), 10) << "tooltip text";
    EXPECT_GT(big.Count(bx + 12, by + 18, bx + 60, by + 30, Bright), 10) << "button text below the tooltip";
    // "MarsExtra" would cover rows 80 to 89 in green. Panel colour at row 85 shows that the child
    // stays hidden.
    EXPECT_TRUE(Near(big.At(bx + 40, by + 45), kPanel)) << "the closed button's child";
    // The limit counts from the side panel's edge, not from the slider's own place: the knob
    // covers sideX + 180 to sideX + 200, and this is its middle.
    EXPECT_TRUE(Near(big.At(sideX + 180 + 10, 150), kRed)) << "slider knob moved to its limit";
    // The rectangle starts at the face's corner plus the 8 and 6 of OPOS, and ends before the drop
    // image at sideX + 116.
    EXPECT_GT(big.Count(sideX + 28, 206, sideX + 90, 226, Bright), 20) << "picked option's text";
    EXPECT_TRUE(Near(big.At(sideX + 20 + 96 + 16, 216), {170, 170, 170})) << "drop image";
    EXPECT_TRUE(Near(big.At(sideX + 20 + 150, 330), {230, 230, 220})) << "text field";
    EXPECT_GT(big.Count(sideX + 26, 322, sideX + 80, 342, Dark), 20) << "typed text";
    // The logo is 128 x 32, centred, 20 above the bottom edge: rows 716 to 747. Its halves meet at
    // x 512, so 32 to either side is the middle of each.
    EXPECT_TRUE(Near(big.At(512 - 32, 768 - 20 - 16), {220, 30, 30})) << "logo, left half";
    EXPECT_TRUE(Near(big.At(512 + 32, 768 - 20 - 16), {30, 200, 60})) << "logo, right half";
    EXPECT_TRUE(Near(big.At(450, 215), kBlue)) << "second tab page";
    EXPECT_TRUE(Near(big.At(120, 768 - 70), kRed)) << "inside the clip frame";
    // "ClipBox" is 400 wide and would reach this point. Black here means the frame cut it off at x
    // 220.
    EXPECT_TRUE(Near(big.At(240, 768 - 70), {0, 0, 0})) << "right of the clip frame";
    EXPECT_TRUE(Near(big.At(120, 768 - 140), {0, 0, 0})) << "above the clip frame";
    // A thin line at y 60 may land on a neighbouring pixel row, so three rows are accepted.
    EXPECT_TRUE(Bright(big.At(200, 60)) || Bright(big.At(200, 59)) || Bright(big.At(200, 61))) << "line";

    // Smaller, in English, the pointer elsewhere: right, bottom and centre
    // alignments follow the window.
    ASSERT_TRUE(ResizeWindow(800, 600));
    globals.width = 800;
    globals.height = 600;
    globals.language = 1;
    // Must come after the new size is in the globals, as the elements are placed again from it.
    gSendCommand(EZelcomAdjust, nullptr);
    gSendCommand(EZelcomActivate, const_cast<char*>("Page1"));
    // x 5 is left of the elements, which start at 20, so nothing is under the pointer and both
    // rollover face and tooltip have to go.
    Point(5, 300, 3);
    ::testing::internal::CaptureStdout();
    Frame small(800, 600);
    small.Draw(&globals);
    ::testing::internal::GetCapturedStdout();
    small.Read();
    std::printf("screenshot %s\n", small.Save(dir + "realistic_800x600").c_str());
    EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));

    const int sideX2 = 800 - 260, bx2 = sideX2 + 20;
    EXPECT_TRUE(Near(small.At(sideX2 + 230, 350), kPanel)) << "side panel";
    EXPECT_TRUE(Near(small.At(sideX2 - 3, 350), {0, 0, 0})) << "left of the side panel";
    EXPECT_TRUE(Near(small.At(bx2 + 90, by + 28), {40, 80, 200})) << "Mars button without the pointer";
    // The row is the same as in the large window because the panel hangs from the top edge; only x
    // moved.
    EXPECT_EQ(small.Count(bx2 - 8, by, bx2 + 120, by + 20, TooltipText), 0) << "no tooltip";
    EXPECT_GT(small.Count(bx2 + 12, by + 8, bx2 + 60, by + 30, Bright), 30) << "button text";
    EXPECT_TRUE(Near(small.At(400 - 32, 600 - 20 - 16), {220, 30, 30})) << "logo, left half";
    EXPECT_TRUE(Near(small.At(400 + 32, 600 - 20 - 16), {30, 200, 60})) << "logo, right half";
    EXPECT_TRUE(Near(small.At(450, 215), kGreen)) << "first tab page";
    EXPECT_TRUE(Near(small.At(120, 600 - 70), kRed)) << "inside the clip frame";
    EXPECT_TRUE(Near(small.At(240, 600 - 70), {0, 0, 0})) << "right of the clip frame";
    EXPECT_GT(small.Count(20, 20, 220, 50, Golden), 100) << "title in English";

    // Command 17: another text with a string's font, at a GL position.
    SZelcomData label;
    label.name = "InfoMore";
    // The search fills the data with the found string element. The text and position are replaced
    // afterwards, and the font stays that of "InfoMore".
    ASSERT_EQ(gSendCommand(EZelcomSearchChild, &label), 1);
    label.cstr = "Phobos";
    label.pos = CVector2<float>{600, 300};
    // Whatever clear colour is current will do, black or the blue of ResizeWindow: Bright needs
    // all three channels above 160 and takes neither.
    glClear(GL_COLOR_BUFFER_BIT);
    // This call comes outside the normal draw pass, so the texture, blending and colour for the
    // glyphs are set here by hand.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor3f(1, 1, 1);
    EXPECT_EQ(gSendCommand(EZelcomDrawString, &label), 0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    Frame moon(800, 600);
    moon.Read();
    // GL counts y from the bottom, so 300 is row 600 - 300 = 300 from the top. The letters stand
    // on it and fill the 20 rows above.
    EXPECT_GT(moon.Count(600, 600 - 300 - 20, 660, 600 - 300, Bright), 20) << "moon label";
    EXPECT_EQ(moon.Count(0, 0, 590, 600, Bright), 0) << "nothing else";
    // A null text must be accepted and give the same result, 0.
    label.cstr = nullptr;
    EXPECT_EQ(gSendCommand(EZelcomDrawString, &label), 0);

    // Back to the standard size, which the next test's frame relies on.
    ASSERT_TRUE(ResizeWindow(astrotest::kGlWidth, astrotest::kGlHeight));
}

TEST_F(Draw, ListWithoutRootDrawsNothing) {
    // Runs after the realistic file only when given alone: a list of its
    // own whose root never came.
    CZelResourceList empty;
    // No file of this name is written, so the list stays without a root. The output is captured to
    // keep the log quiet.
    std::string missing = dir + "none.r3d";
    ::testing::internal::CaptureStdout();
    empty.Read(missing);
    ::testing::internal::GetCapturedStdout();
    // Set explicitly, since ResizeWindow leaves the clear colour blue and that would count as lit
    // below.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Called on the object itself, so the list under test is this one and not the global list.
    empty.DrawList();
    Frame f(astrotest::kGlWidth, astrotest::kGlHeight);
    f.Read();
    // A single channel above zero anywhere in the window is enough to fail.
    EXPECT_EQ(f.Count(0, 0, astrotest::kGlWidth, astrotest::kGlHeight, [](Rgb c) { return c.r + c.g + c.b > 0; }), 0);
    EXPECT_EQ(astrotest::TakeGlError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
