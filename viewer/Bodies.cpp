// Building the body object from a description table: a planet with its
// moons, or the sun with the planets.
#include <GL/gl.h>

#include <cstdio>

#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"

namespace {

const float sBodyScale = 20.0f;
const double sSunScale = 20.2;
const float sEyeDistance = -80.0f;

// A spheroid of radius 20 x size in nLon x nLat segments, showing the
// entry's image cut into nx x ny tiles.
void sBuildSpheroid(CGL_EllipsoidPatched* s, const SPlanetDesc& e, int nLon, int nLat, int nx, int ny,
                    bool grey) {
    const float r = sBodyScale * e.size;
    s->CreateEllipsoid(nLon, r, nLat, r);
    GLuint* ids = s->CreateSplitTextures(e.texture, nx, ny, grey);
    s->SetMultiTextures(ids, nx, ny);
    s->InitDisplayList();
}

// The satellites of a table, its entries after the first, each with its
// orbit line and the start angles it draws.
void sAddSatellites(CPlanet* body, const SPlanetDesc* desc, bool grey) {
    for (int k = 1; desc[k].texture != nullptr; ++k) {
        CMond m;
        m.InitOrbit(desc[k].distance);
        sBuildSpheroid(&m, desc[k], 20, 10, 2, 1, grey);
        m.desc = &desc[k];
        // The copy takes over the names; the temporary goes without releasing any.
        body->moons.push_back(m);
    }
}

}  // namespace

void CGLApplication::PrepareBody() {
    if (planet != nullptr) {
        planet->Delete();
    } else {
        planet = new CPlanet();
        zoom = 0.7f;
        zoomTarget = 0.7f;
    }
    openGL->camera.eye.z = sEyeDistance;
}

void CGLApplication::InitPlanet(const SPlanetDesc* desc) {
    PrepareBody();
    // A planet has no texture cycle.
    planet->frameCount = 0;
    planet->frame = 0;
    planet->tick = 0;
    planet->ticksPerFrame = 0;
    const bool grey = openGL->anaglyph;
    // The central body's entry draws a satellite's start angles too, unused.
    const CMond unused;
    sBuildSpheroid(planet, desc[0], 60, 30, 6, 3, grey);
    sAddSatellites(planet, desc, grey);
}

void CGLApplication::InitSonne(const SPlanetDesc* desc) {
    PrepareBody();
    sun = planet;
    const float r = static_cast<float>(sSunScale * desc[0].size);
    sun->CreateEllipsoid(60, r, 30, r);

    sun->noiseTextures = new GLuint[CPlanet::kNoiseFrames];
    // A frame that cannot be read keeps the name of the one before.
    CGL_Texture scratch;
    scratch.id = 0;
    for (int i = 0; i < CPlanet::kNoiseFrames; ++i) {
        char file[32];
        std::snprintf(file, sizeof file, "sonne/noise%d.tga", i);
        scratch.LoadTextureTga8Bit2D(file);
        sun->noiseTextures[i] = scratch.id;
    }
    sun->SetMultiTextures(sun->noiseTextures, 6, 3);
    sun->frame = 0;
    sun->tick = 0;
    sun->frameCount = CPlanet::kNoiseFrames;
    sun->ticksPerFrame = 4;
    sun->InitDisplayList();

    sAddSatellites(sun, desc, openGL->anaglyph);
}
