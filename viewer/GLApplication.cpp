#include "viewer/GLApplication.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/FileIO.h"
#include "interface/ZelReslistInterface.h"
#include "viewer/FrameProbe.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"

CGLApplication gApp;

float sXrot = 0.0f;
float sYrot = 0.0f;
float sZrot = 0.0f;

namespace {
const char sWindowTitle[] = "Astrolon";
const int sWindowWidth = 1024;
const int sWindowHeight = 768;
// Counted from the end of one timer frame to the start of the next, so the drawing time comes on
// top of it.
const int sFramePeriodMs = 10;
const float sMaxTilt = 85.0f;
const float sMaxZoom = 3.0f;
// A double, so Zoom compares in double; 0.01 as a float lies slightly below it, and a scale
// resting at the limit is simply set to the same value again.
const double sMinZoom = 0.01;

const char sResourceFile[] = "Resource/resource0.r3d";
const char sSaturnRingFile[] = "velorin/saturnring.tga";
const char sSaturnRingAlpha[] = "velorin/A_saturnring.tga";
const char sUranusRingFile[] = "velorin/uranusring.tga";
const char sUranusRingAlpha[] = "velorin/A_uranusring.tga";
const char sSunHaloFile[] = "velorin/sonnehalo2.tga";
const char sSunHaloAlpha[] = "velorin/A_sonnehalo2.tga";

// The frame around the information boxes: one for the planets, one for the sun.
const char sPlanetInfoFrame[] = "Infobox";
const char sSunInfoFrame[] = "InfoboxS";

// What the interface and the builders need of each body, by EPlanet.
struct SBody {
    EPlanet body;
    const char* button;
    const char* infoBox;
    const SPlanetDesc* desc;
    const char* german;
    const char* english;
};
// The rows must stand in EPlanet order, because sBodyOf uses the enum value as the index. The sun
// has no sheet of its own, hence its null infoBox; ActivatePlanet handles it in a separate branch.
const SBody sBodies[] = {
    {EPlanetMerkur, "MerkurButton", "MerkurInfoBox", sMerkurDesc, "Merkur", "Mercury"},
    {EPlanetVenus, "VenusButton", "VenusInfoBox", sVenusDesc, "Venus", "Venus"},
    {EPlanetErde, "EarthButton", "EarthInfoBox", sErdeDesc, "Erde", "Earth"},
    {EPlanetMars, "MarsButton", "MarsInfoBox", sMarsDesc, "Mars", "Mars"},
    {EPlanetJupiter, "JupiterButton", "JupiterInfoBox", sJupiterDesc, "Jupiter", "Jupiter"},
    {EPlanetSaturn, "SaturnButton", "SaturnInfoBox", sSaturnDesc, "Saturn", "Saturn"},
    {EPlanetUranus, "UranusButton", "UranusInfoBox", sUranusDesc, "Uranus", "Uranus"},
    {EPlanetNeptun, "NeptunButton", "NeptunInfoBox", sNeptunDesc, "Neptun", "Neptune"},
    {EPlanetSonne, "SonneButton", nullptr, sSonneDesc, "Sonne", "Sun"},
};

// Out-of-range values, which no caller passes, stand for the Earth.
const SBody& sBodyOf(EPlanet p) { return sBodies[p >= EPlanetMerkur && p <= EPlanetSonne ? p : EPlanetErde]; }

// Commands 13 and 14: an element shown or hidden by its name.
void sShow(CZelReslistInterface* facade, const char* name, bool on) {
    facade->SendCommand(on ? EZelcomActivate : EZelcomDeactivate, const_cast<char*>(name));
}

// A planet's sheet in the planets' frame, the sun's frame hidden.
void sShowPlanetSheet(CZelReslistInterface* facade, const char* sheet) {
    sShow(facade, sSunInfoFrame, false);
    sShow(facade, sPlanetInfoFrame, true);
    sShow(facade, sheet, true);
}

// Anything but a plain file (or a link to one) counts as not found: a named
// pipe would hold the program at its opening.
bool FileExists(const char* path) {
    FILE* file = CFileIO::IsPlainFile(path) ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        std::printf("***** File not found: %s\n", path);
        return false;
    }
    std::fclose(file);
    return true;
}
}  // namespace

void CGLApplication::InitApplication(int argc, char** argv) {
    // Comes first: the window calls below go through openGL, and the first reshape already writes
    // to globals and uses resInterface.
    CreateObjects();
    openGL->InitWindowGLUT(argc, argv, sWindowTitle, sWindowWidth, sWindowHeight, fullScreen);
    openGL->InitGLUTCallback(sFramePeriodMs);
}

void CGLApplication::CreateObjects() {
    openGL = new COpenGL();
    openGL->camera.Reset();

    resInterface = new CZelReslistInterface();
    globals = new CZelGlobals();
    globals->tooltipDelay = 100;
    globals->language = 0;
    const float yellow[4] = {1.0f, 1.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i) globals->rolloverColor[i] = yellow[i];
}

void CGLApplication::SetResolution(int width, int height) {
    // The size is stored before InitResources passes this record to the interface. Loading waits
    // for the first reshape because textures and display lists need the GL context, which exists
    // only once the window does.
    globals->width = width;
    globals->height = height;
    if (!initialised) {
        InitResources();
        initialised = true;
    } else {
        resInterface->SendCommand(EZelcomAdjust, nullptr);
    }
}

void CGLApplication::InitResources() {
    if (!resInterface->Init(sResourceFile, globals)) {
        std::printf("***** gZelinterface->Init failed\n");
        return;
    }
    // Saturn's ring is the one texture the program cannot do without.
    if (!FileExists(sSaturnRingFile) || !FileExists(sSaturnRingAlpha)) {
        std::fflush(stdout);
        std::exit(1);
    }
    LoadDisks();
    ReadSettings();
    InterfaceSetButton("RotationBt", true);
    InterfaceSetButton("OrbitBt", true);
    resInterface->SendCommand(EZelcomAdjust, nullptr);
    // Needs the interface loaded, as it shows and hides elements, and follows ReadSettings because
    // the settings file holds a body number.
    ActivatePlanet(currentPlanet);
    moonLabel.name = "MondName";
    resInterface->SendCommand(EZelcomSearchChild, &moonLabel);
}

void CGLApplication::LoadDisks() {
    struct SDiskFiles {
        CGL_Disk* disk;
        const char* file;
        const char* alphaFile;
        // In the same units as the bodies, where a planet of size 1 has radius 20.
        float radius;
    };
    const SDiskFiles disks[] = {
        {&saturnRing, sSaturnRingFile, sSaturnRingAlpha, 42.0f},
        {&uranusRing, sUranusRingFile, sUranusRingAlpha, 40.0f},
        {&sunHalo, sSunHaloFile, sSunHaloAlpha, 26.0f},
    };
    for (const SDiskFiles& d : disks) {
        d.disk->LoadTextureTga2D(d.file, d.alphaFile, false, openGL->anaglyph);
        // Texture, segments and radius are all in place before Init compiles the display list;
        // changing one of them later takes a new list, as in LoadRing.
        d.disk->segments = 256;
        d.disk->radius = d.radius;
        d.disk->Init();
    }
}

bool CGLApplication::LoadRing(CGL_Disk* ring, const char* file, const char* alphaFile) {
    // Remembered before the load can put a new name into id. When the load fails, nothing is
    // deleted or recompiled, so the existing list goes on binding this name.
    const GLuint old = ring->id;
    const bool loaded = ring->LoadTextureTga2D(file, alphaFile, false, openGL->anaglyph);
    if (loaded) {
        if (old != CGL_Object::kNoTexture && old != 0) glDeleteTextures(1, &old);
        // The list binds the name it was compiled with.
        ring->DeleteDisplayList();
        ring->Init();
    }
    return loaded;
}

bool CGLApplication::LoadSaturnRing() { return LoadRing(&saturnRing, sSaturnRingFile, sSaturnRingAlpha); }

bool CGLApplication::LoadUranusRing() { return LoadRing(&uranusRing, sUranusRingFile, sUranusRingAlpha); }

void CGLApplication::ManageInterface(CGL_Mouse* mouse) {
    if (!initialised || !showInterface) return;
    if (planet != nullptr) planet->DrawMondeNames(resInterface, &moonLabel);
    // The record begins with x and y, the interface's own convention.
    CVector2<int> pointer{mouse->x, mouse->y};
    // Rollover goes before Draw so that the frame reflects the current pointer position; what it
    // finds is also what the next click acts on.
    resInterface->SendCommand(EZelcomRollover, &pointer);
    resInterface->SendCommand(EZelcomDraw, nullptr);
}

void CGLApplication::Draw2DObjects() {}

void CGLApplication::LeftMouseButtonDown() {
    // A hidden interface takes no clicks: the element its last rollover
    // found is no longer under the pointer, nor on the screen.
    if (!initialised || !showInterface) return;
    // The last frame's rollover saw the pointer where it was then; a press
    // that comes sooner than the next frame, or without any motion before
    // it, would act on that. So the interface first looks where the press is.
    CVector2<int> pointer{openGL->mouse.x, openGL->mouse.y};
    resInterface->SendCommand(EZelcomRollover, &pointer);
    SZelcomData data;
    if (resInterface->SendCommand(EZelcomClickAction, &data) == 0) return;
    if ((data.value & 4) != 0) {
        clickData.name = data.name;
        clickData.child = data.child;
    } else {
        clickData.child = nullptr;
    }
    const std::string& name = data.name;
    const bool open = data.value != 0;
    if (name == "RotationBt") {
        rotate = open;
    } else if (name == "OrbitBt") {
        showOrbits = open;
    } else if (name == "GermanButton" || name == "EnglishButton") {
        globals->language = name == "GermanButton" ? 0 : 1;
        resInterface->SendCommand(EZelcomAdjust, nullptr);
        SetPlanetName();
    } else if (name == "QuitButton") {
        const bool written = WriteSettings();
        std::fflush(stdout);
        std::exit(written ? 0 : 1);
    } else if (name == "AppInfoButton") {
        sShow(resInterface, "AppInfoBox", true);
    } else if (name == "OkButton") {
        sShow(resInterface, "AppInfoBox", false);
    } else if (name == "AnaglyphBt") {
        openGL->anaglyph = open;
        // Only the colours change: a rebuild would deal the satellites new
        // places, which a stopped scene must keep.
        if (planet != nullptr) planet->ReloadTextures(sBodyOf(currentPlanet).desc, open);
        LoadSaturnRing();
        LoadUranusRing();
    } else {
        for (const SBody& b : sBodies) {
            if (name == b.button) {
                ActivatePlanet(b.body);
                break;
            }
        }
    }
}

// Returns 1 when the key was used and 0 when it was not, including every key that arrives before
// the resources are loaded.
int CGLApplication::KeyboardAction(unsigned char key) {
    if (!initialised) return 0;
    // A focused text field takes every key, also while the interface is hidden.
    unsigned char c = key;
    if (resInterface->SendCommand(EZelcomSendChar, &c) != 0) return 1;
    switch (key) {
    case ' ':
        showInterface = !showInterface;
        break;
    case 'd':
    case 'e':
        // Unlike the language buttons, the body's name stays as written.
        globals->language = key == 'd' ? 0 : 1;
        resInterface->SendCommand(EZelcomAdjust, nullptr);
        break;
    case 'r':
        resInterface->SendCommand(EZelcomReload, nullptr);
        // Must follow the reload, which would otherwise leave the switches and boxes as the file
        // has them.
        ShowInterfaceState();
        break;
    case 's':
        ActivatePlanet(EPlanetSonne);
        break;
    default:
        return 0;
    }
    return 1;
}

// The old sheet is hidden while shownInfoBox still names it, and currentPlanet is set before
// SetPlanetName reads it. The body stored is b.body, not p, so a value such as 9 is recorded as
// EPlanetErde. There is no shortcut for the body already shown: the anaglyph switch relies on the
// full rebuild to get new textures.
void CGLApplication::ActivatePlanet(EPlanet p) {
    const SBody& b = sBodyOf(p);
    if (shownInfoBox != nullptr) sShow(resInterface, shownInfoBox, false);
    if (b.body != EPlanetSonne) {
        shownInfoBox = b.infoBox;
        InitPlanet(b.desc);
        sShowPlanetSheet(resInterface, shownInfoBox);
    } else {
        InitSonne(b.desc);
        sShow(resInterface, sPlanetInfoFrame, false);
        sShow(resInterface, sSunInfoFrame, true);
        sShow(resInterface, sSunInfoFrame, true);
        // Null marks the sun: the next change has no sheet to hide, and ShowInterfaceState takes
        // it as the sign to show the sun's frame.
        shownInfoBox = nullptr;
    }
    currentPlanet = b.body;
    SetPlanetName();
}

void CGLApplication::ShowInterfaceState() {
    // A reload reads every element in its file state: the switches, the
    // fact sheet and the name are made to show what is in force again.
    InterfaceSetButton("RotationBt", rotate);
    InterfaceSetButton("OrbitBt", showOrbits);
    InterfaceSetButton("AnaglyphBt", openGL->anaglyph);
    if (shownInfoBox != nullptr) {
        sShowPlanetSheet(resInterface, shownInfoBox);
    } else {
        sShow(resInterface, sPlanetInfoFrame, false);
        sShow(resInterface, sSunInfoFrame, true);
    }
    SetPlanetName();
    resInterface->SendCommand(EZelcomAdjust, nullptr);
}

void CGLApplication::SetPlanetName() {
    const SBody& b = sBodyOf(currentPlanet);
    InterfaceSetString("PlanetNameStr", globals->language == 0 ? b.german : b.english);
}

void CGLApplication::InterfaceSetString(const char* name, const char* text) {
    // One record serves both commands. The name must be in it before the search, and text and
    // value are written after it, so that whatever the search leaves in those two fields is
    // replaced.
    SZelcomData data;
    data.name = name;
    resInterface->SendCommand(EZelcomSearchChild, &data);
    data.text = text;
    data.value = 0;  // slot 0, whatever the language
    resInterface->SendCommand(EZelcomSetString, &data);
}

// Changes the interface element only. The state behind it, such as rotate or showOrbits, is not
// touched, so the caller has to keep the two in step.
void CGLApplication::InterfaceSetButton(const char* name, bool on) {
    SZelcomData data;
    data.name = name;
    resInterface->SendCommand(EZelcomSearchChild, &data);
    data.value = on ? 1 : 0;
    resInterface->SendCommand(EZelcomSetButton, &data);
}

void CGLApplication::RightMouseButtonDown() {}

// At scale 1 both rules give 3 pixels a degree, so the speed does not jump there. A drag of 30
// pixels turns the view 10 degrees at scale 0.7, but at scale 2, where f is 12, only 2.5 degrees.
void CGLApplication::MouseMotionLeft(int dx, int dy) {
    // Below scale 1 three pixels make a degree; above, the turn per pixel
    // falls with the square of the scale.
    const float f = zoom >= 1.0f ? 3.0f * zoom * zoom : 3.0f;
    sXrot = sXrot + static_cast<float>(dy) / f;
    sYrot = sYrot - static_cast<float>(dx) / f;
    // Only the tilt is limited, which keeps the view short of 90 degrees, straight over a pole;
    // the turn may run past 360.
    if (sXrot > sMaxTilt) {
        sXrot = sMaxTilt;
    } else if (sXrot < -sMaxTilt) {
        sXrot = -sMaxTilt;
    }
}

// A dy of 50 changes the scale by 0.5; sideways movement has no effect.
void CGLApplication::MouseMotionRight(int /*dx*/, int dy) { Zoom(static_cast<float>(dy) / 100.0f); }

void CGLApplication::MouseWheel(int direction) { Zoom(direction == 0 ? 0.01f : -0.01f); }

// The step is added, not multiplied, so it weighs more at small scales: 0.01 takes 0.1 to 0.11, a
// tenth more, but 2 only to 2.01. The lower limit also keeps the scale from reaching zero or
// turning negative, which would collapse or mirror the scene.
void CGLApplication::Zoom(float delta) {
    zoom = zoom + delta;
    if (zoom > sMaxZoom) {
        zoom = sMaxZoom;
    } else if (zoom < sMinZoom) {
        zoom = static_cast<float>(sMinZoom);
    }
}
