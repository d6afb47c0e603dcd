/*
 * Draws the program's interface in the test process with the interface library itself, so that
 * tests can look up where an element lies and compare a screenshot with an expected state. Load
 * must succeed first: it fills the one settings record, hands it to the library with the resource
 * file and runs the layout. Of then reads boxes from the laid-out tree, while Render pushes a
 * state into the same tree, draws it and reads the pixels back. The tree keeps what the last
 * Render set, so Render sets its panels, switches and name afresh.
 */
#include "e2e/ui.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "interface/ZelGlobals.h"
#include "interface/ZelResChild.h"
#include "interface/ZelReslistInterface.h"
#include "interface/ZelResourceList.h"
#include "support/gl_context.h"

namespace e2e {

const Body kBodies[9] = {
    {"MerkurButton", "MerkurInfoBox", "Merkur", "Mercury"},
    {"VenusButton", "VenusInfoBox", "Venus", "Venus"},
    {"EarthButton", "EarthInfoBox", "Erde", "Earth"},
    {"MarsButton", "MarsInfoBox", "Mars", "Mars"},
    {"JupiterButton", "JupiterInfoBox", "Jupiter", "Jupiter"},
    {"SaturnButton", "SaturnInfoBox", "Saturn", "Saturn"},
    {"UranusButton", "UranusInfoBox", "Uranus", "Uranus"},
    {"NeptunButton", "NeptunInfoBox", "Neptun", "Neptune"},
    {"SonneButton", nullptr, "Sonne", "Sun"},
};

namespace {

// The record the library keeps a pointer to: one address for the process.
CZelGlobals sGlobals;
CZelReslistInterface sFacade;
// Until a Load succeeds, Of answers with an empty box and Render with an empty image.
bool sLoaded = false;
int sContextWidth = 0, sContextHeight = 0;

int Send(EZelInterfaceCommand code, void* data) { return sFacade.SendCommand(code, data); }

void Show(const char* name, bool on) {
    Send(on ? EZelcomActivate : EZelcomDeactivate, const_cast<char*>(name));
}

void SetSwitch(const char* name, bool on) {
    SZelcomData d;
    d.name = name;
    d.value = on ? 1 : 0;
    Send(EZelcomSetButton, &d);
}

// A search that answers zero ends this before any text is sent. Otherwise the same record, name
// included, goes on to the set command.
void SetName(const std::string& text) {
    SZelcomData d;
    d.name = "PlanetNameStr";
    if (Send(EZelcomSearchChild, &d) == 0) return;
    d.text = text;
    d.value = 0;
    Send(EZelcomSetString, &d);
}

}  // namespace

bool Ui::Load(const std::string& dataDir, int width, int height) {
    // The drawing window has the program's size (the first one asked for).
    if (!astrotest::OpenGlContext(width, height)) return false;
    // Asked once only: Render later sets the viewport to the loaded size, so a second Load would
    // no longer read the window's own size here.
    if (sContextWidth == 0) {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        sContextWidth = viewport[2];
        sContextHeight = viewport[3];
    }
    // Preset as the program presets its record; the file overwrites the rest.
    sGlobals.width = width;
    sGlobals.height = height;
    sGlobals.language = 0;
    sGlobals.tooltipDelay = 100;
    const float yellow[4] = {1, 1, 0, 1};
    std::copy(yellow, yellow + 4, sGlobals.rolloverColor);
    const std::string path = dataDir + "/Resource/resource0.r3d";
    sFacade.Init(path.c_str(), &sGlobals);
    Send(EZelcomAdjust, nullptr);
    sLoaded = gResourceList != nullptr && gResourceList->root != nullptr;
    return sLoaded;
}

Box Ui::Of(const std::string& element) {
    if (!sLoaded) return Box{};
    std::string name = element;
    const CZelResChild* e = gResourceList->SearchChild(name);
    if (e == nullptr) return Box{};
    const SZelDrawParams& d = e->drawParams;
    // Rounded outwards, so that partly covered pixels count: x 10.4 with width 20.2 gives 10 to
    // 31.
    return {static_cast<int>(std::floor(d.x)), static_cast<int>(std::floor(d.y)),
            static_cast<int>(std::ceil(d.x + d.width)), static_cast<int>(std::ceil(d.y + d.height))};
}

Image Ui::Render(const UiState& s) {
    Image out;
    if (!sLoaded || !astrotest::OpenGlContext()) return out;
    sGlobals.language = s.language;
    // The body must be an index from 0 to 8; it is not checked here.
    const Body& body = kBodies[s.body];
    // A sheet shown by an earlier call would stay on, so they are all hidden before one is chosen.
    for (const Body& b : kBodies)
        if (b.infoBox != nullptr) Show(b.infoBox, false);
    const bool sun = body.infoBox == nullptr;
    Show("Infobox", !sun);
    Show("InfoboxS", sun);
    if (!sun) Show(body.infoBox, true);
    Show("AppInfoBox", s.programBox);
    SetSwitch("RotationBt", s.motion);
    SetSwitch("OrbitBt", s.orbits);
    SetSwitch("AnaglyphBt", s.stereo);
    SetName(!s.name.empty() ? s.name : (s.language == 0 ? body.german : body.english));
    Send(EZelcomAdjust, nullptr);

    // The program's 2D pass: one unit a pixel, origin bottom left.
    const int w = std::min(sGlobals.width, sContextWidth), h = std::min(sGlobals.height, sContextHeight);
    // Lines the drawing up with the top of the window, as GL counts from the bottom: a layout 600
    // high in a window of 768 starts at 168.
    glViewport(0, sContextHeight - sGlobals.height, sGlobals.width, sGlobals.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, sGlobals.width, 0, sGlobals.height);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    Send(EZelcomDraw, nullptr);
    glFinish();

    // Read back from the top of the window: GL rows run bottom up.
    std::vector<uint8_t> rgba = astrotest::ReadBackBuffer(0, sContextHeight - h, w, h);
    out.width = w;
    out.height = h;
    out.rgb.resize(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Flips the rows and drops alpha: with h = 768, row 0 of the image comes from row 767
            // of the buffer.
            const size_t from = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
            const size_t to = (static_cast<size_t>(y) * w + x) * 3;
            out.rgb[to] = rgba[from];
            out.rgb[to + 1] = rgba[from + 1];
            out.rgb[to + 2] = rgba[from + 2];
        }
    return out;
}

}  // namespace e2e
