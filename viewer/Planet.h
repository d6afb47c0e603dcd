#pragma once
// The bodies: their description tables, the central body CPlanet and its
// satellites CMond.
#include <GL/gl.h>

#include <vector>

#include "glkit/Ellipsoid.h"
#include "glkit/Object.h"
#include "glkit/Vector.h"

class CZelReslistInterface;
struct SZelcomData;

// One body or satellite of a description table. Entry 0 is the central body
// (only texture and size count); the satellites follow; an entry with a null
// texture ends the table.
struct SPlanetDesc {
    const char* texture;  // image file, relative to the working directory
    const char* name;     // German; the moon labels show it
    float distance;       // orbit radius in world units
    float size;           // the spheroid's radius is 20 times this
    float spinStep;       // degrees per scene drawing
    float orbitStep;      // degrees per scene drawing
};

extern const SPlanetDesc sSonneDesc[];
extern const SPlanetDesc sMerkurDesc[];
extern const SPlanetDesc sVenusDesc[];
extern const SPlanetDesc sErdeDesc[];
extern const SPlanetDesc sMarsDesc[];
extern const SPlanetDesc sJupiterDesc[];
extern const SPlanetDesc sSaturnDesc[];
extern const SPlanetDesc sUranusDesc[];
extern const SPlanetDesc sNeptunDesc[];

// Orbit line and label colours by satellite index: a body has at most this
// many satellites.
constexpr int kMoonColors = 11;
extern const float sMoonColorTable[kMoonColors][3];

// A satellite. Copies share the OpenGL names of the original; nothing is
// released by the destructor (the body's Delete does it). Final, so that the
// vector of satellites plainly destroys each as what it is.
class CMond final : public CGL_EllipsoidPatched {
public:
    // Draws the start angles from the viewer's generator: orbit first, then spin.
    CMond();
    CMond(const CMond&) = default;
    CMond& operator=(const CMond&) = default;

    const SPlanetDesc* desc = nullptr;
    float orbitAngle = 0.0f;  // degrees about the body's y axis
    float spinAngle = 0.0f;   // degrees about its own y axis
    // Window position of the centre as last projected: x, y from the bottom
    // left, z the depth 0 to 1; z = kHidden means no label.
    CVector3<double> screenKoor{0.0, 0.0, 0.0};
    double modelview[16] = {};
    double projection[16] = {};
    int viewport[4] = {};
    CGL_Circle orbit;
    bool matricesSaved = false;  // SaveMatrixes has run since the build

    static constexpr double kHidden = 2.0;

    void InitOrbit(float distance);
    void SaveMatrixes();
    void GetScreenKoor(const CVector3<float>* point);
};

// The central body: a planet with its moons, or the sun with the planets and
// its cycle of 32 frame textures.
class CPlanet : public CGL_EllipsoidPatched {
public:
    std::vector<CMond> moons;
    GLuint* noiseTextures = nullptr;  // the sun's frames while it is the sun

    static constexpr int kNoiseFrames = 32;

    // Releases every texture and display list of the body and its
    // satellites once and empties moons; the object stays for a rebuild.
    void Delete();
    // The maps of the body (desc is its table) and of its satellites again,
    // grey or in colour. Everything else stays: the satellites' angles, the
    // geometry and the lists. A map that cannot be read keeps the one it had.
    void ReloadTextures(const SPlanetDesc* desc, bool grey);
    // The satellites with their orbit lines; animate adds the steps.
    void DrawMonde(bool animate, bool showOrbits);
    void GetMondScreenKoor();
    // Labels of the satellites in sight, through the interface's string drawing.
    void DrawMondeNames(CZelReslistInterface* facade, SZelcomData* label);
};
