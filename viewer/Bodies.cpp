// Building the body object from a description table: a planet with its
// moons, or the sun with the planets; and the rings' textures again.
#include <GL/gl.h>

#include <cstdio>

#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"

namespace {

const float sBodyScale = 20.0f;
const double sSunScale = 20.2;
const float sEyeDistance = -80.0f;
const GLuint sNoTexture = 0xFFFFFFFFu;  // a drawable's name before any texture

// One satellite from its table entry, appended to the body.
void sAddSatellite(CPlanet* body, CMond& m, const SPlanetDesc& e, bool grey) {
    const float r = sBodyScale * e.size;
    m.CreateEllipsoid(20, r, 10, r);
    GLuint* ids = m.CreateSplitTextures(e.texture, 2, 1, grey);
    m.InitOrbit(e.distance);
    m.SetMultiTextures(ids, 2, 1);
    m.InitDisplayList();
    m.desc = &e;
    // The copy takes over the names; the temporary goes without releasing any.
    body->moons.push_back(m);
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
}

void CGLApplication::InitPlanet(const SPlanetDesc* desc) {
    PrepareBody();
    // A planet has no texture cycle.
    planet->frameCount = 0;
    planet->frame = 0;
    planet->tick = 0;
    planet->ticksPerFrame = 0;
    const bool grey = openGL->anaglyph;
    for (int k = 0; desc[k].texture != nullptr; ++k) {
        const SPlanetDesc& e = desc[k];
        CMond m;  // its start angles are drawn for the central body too
        if (k == 0) {
            const float r = sBodyScale * e.size;
            planet->CreateEllipsoid(60, r, 30, r);
            GLuint* ids = planet->CreateSplitTextures(e.texture, 6, 3, grey);
            planet->SetMultiTextures(ids, 6, 3);
            planet->InitDisplayList();
        } else {
            sAddSatellite(planet, m, e, grey);
        }
        openGL->camera.eye.z = sEyeDistance;
    }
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
    openGL->camera.eye.z = sEyeDistance;

    const bool grey = openGL->anaglyph;
    for (int k = 1; desc[k].texture != nullptr; ++k) {
        CMond m;
        sAddSatellite(sun, m, desc[k], grey);
        openGL->camera.eye.z = sEyeDistance;
    }
}

bool CGLApplication::LoadRing(CGL_Disk* ring, const char* file, const char* alphaFile) {
    const GLuint old = ring->id;
    const bool loaded = ring->LoadTextureTga2D(file, alphaFile, false, openGL->anaglyph);
    if (loaded) {
        if (old != sNoTexture && old != 0) glDeleteTextures(1, &old);
        // The list binds the name it was compiled with.
        ring->DeleteDisplayList();
        ring->Init();
    }
    return loaded;
}

bool CGLApplication::LoadSaturnRing() {
    return LoadRing(&saturnRing, "velorin/saturnring.tga", "velorin/A_saturnring.tga");
}

bool CGLApplication::LoadUranusRing() {
    return LoadRing(&uranusRing, "velorin/uranusring.tga", "velorin/A_uranusring.tga");
}
