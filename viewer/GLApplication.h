#pragma once
// The viewer's application object: its state, the view control and the glue
// between the window and the interface library.
#include "glkit/Object.h"
#include "interface/ZelGlobals.h"

class COpenGL;
struct CGL_Mouse;
class CPlanet;
class CZelReslistInterface;
struct SPlanetDesc;

// The body selector; also the number stored in the settings file.
enum EPlanet {
    EPlanetMerkur = 0,
    EPlanetVenus = 1,
    EPlanetErde = 2,
    EPlanetMars = 3,
    EPlanetJupiter = 4,
    EPlanetSaturn = 5,
    EPlanetUranus = 6,
    EPlanetNeptun = 7,
    EPlanetSonne = 8,
};

// View state in degrees, applied by every 3D pass: tilt (kept within +-85),
// turn (unbounded) and a z turn that no input changes.
extern float sXrot;
extern float sYrot;
extern float sZrot;
// The planet's turn about its own axis, degrees, advanced by every 3D pass
// while the motion is on.
extern float sYrotAuto;

class CGLApplication {
public:
    CGLApplication() = default;

    // Start-up: creates the objects, opens the window and enters the main
    // loop; does not return.
    void InitApplication(int argc, char** argv);
    // Its first part: the window object, the interface facade and the
    // interface's settings record.
    void CreateObjects();

    void SetResolution(int width, int height);
    // The first reshape's loading: interface, ring and halo, settings, the
    // first body.
    void InitResources();
    // Its part for the ring and halo disks: textures and display lists.
    void LoadDisks();
    void Draw3DObjects();  // one 3D pass
    void Animate();        // the sun's texture cycle, once per frame
    void ManageInterface(CGL_Mouse* mouse);
    void Draw2DObjects();

    void LeftMouseButtonDown();
    void RightMouseButtonDown();
    int KeyboardAction(unsigned char key);

    // Shows a body (0 to 8): information boxes, rebuild, name string.
    void ActivatePlanet(EPlanet body);
    void SetPlanetName();
    // After a reload of the interface file: switches, fact sheet and name
    // as the program stands.
    void ShowInterfaceState();
    void InterfaceSetButton(const char* name, bool on);
    void InterfaceSetString(const char* name, const char* text);

    // The body object built from a planet's table, or as the sun.
    void InitPlanet(const SPlanetDesc* desc);
    void InitSonne(const SPlanetDesc* desc);
    // The ring textures again, grey while anaglyph drawing is on (the body's
    // maps: CPlanet::ReloadTextures).
    bool LoadSaturnRing();
    bool LoadUranusRing();

    void ReadSettings();
    // False, after a diagnostic line, when the file could not be written
    // whole; the old one then stays.
    bool WriteSettings();

    void MouseMotionLeft(int dx, int dy);
    void MouseMotionRight(int dx, int dy);
    void MouseWheel(int direction);  // 0 grows the scene, any other value shrinks it
    void Zoom(float delta);

    bool fullScreen = false;
    COpenGL* openGL = nullptr;
    CPlanet* planet = nullptr;
    CPlanet* sun = nullptr;
    CZelGlobals* globals = nullptr;
    CZelReslistInterface* resInterface = nullptr;
    CGL_Disk saturnRing;  // no texture or list until the resources are loaded
    CGL_Disk uranusRing;
    CGL_Disk sunHalo;
    SZelcomData clickData;
    EPlanet currentPlanet = EPlanetMerkur;
    float zoomTarget = 0.0f;
    float zoom = 0.0f;  // scene scale, kept within 0.01 and 3
    const char* shownInfoBox = "";
    bool initialised = false;
    bool zoomAnimation = false;
    bool rotate = true;
    bool showOrbits = true;
    bool showInterface = true;
    SZelcomData moonLabel;

private:
    // The one body object, emptied for a rebuild or made at the first build.
    void PrepareBody();
    bool LoadRing(CGL_Disk* ring, const char* file, const char* alphaFile);
};

extern CGLApplication gApp;
