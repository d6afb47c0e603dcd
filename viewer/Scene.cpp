// One 3D pass: the central body, its satellites, the ring and the sun's
// halo; and the sun's texture cycle.
#include <GL/gl.h>

#include "viewer/FrameProbe.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer/Planet.h"
#include "viewer/Random.h"

float sYrotAuto = 0.0f;

namespace {

const GLfloat sSunColor[3] = {1.0f, 0.8f, 0.5f};
const GLfloat sSunColorGrey[3] = {0.8f, 0.8f, 0.8f};
const float sTurnStep = 0.1f;
const float sRingTilt = 270.0f;  // the disk's x-y plane onto the equator, x-z

// A disk whose texture never loaded would draw as an opaque plate.
bool sHasTexture(const CGL_Disk& disk) { return disk.id != CGL_Object::kNoTexture; }

void sDrawRing(CGL_Disk& ring) {
    glPushMatrix();
    glRotatef(sRingTilt, 1.0f, 0.0f, 0.0f);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ring.Draw();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPopMatrix();
}

}  // namespace

void CGLApplication::Draw3DObjects() {
#ifdef ASTROLON_FRAME_PROBE
    ++gFrameProbe.scenePasses;
    if (gFrameProbe.onScenePass) gFrameProbe.onScenePass();
#endif
    if (!initialised) return;
    const bool sunView = currentPlanet == EPlanetSonne;

    glPushMatrix();
    glRotatef(sXrot, 1.0f, 0.0f, 0.0f);
    glRotatef(sZrot, 0.0f, 0.0f, 1.0f);
    glRotatef(sYrot, 0.0f, 1.0f, 0.0f);
    glScalef(zoom, zoom, zoom);

    if (sunView) {
        if (sun != nullptr) {
            glDisable(GL_BLEND);
            glDisable(GL_LIGHTING);
            glColor3fv(openGL->anaglyph ? sSunColorGrey : sSunColor);
            sun->DrawDisplayList();
            glEnable(GL_LIGHTING);
        }
    } else if (planet != nullptr) {
        glPushMatrix();
        glRotatef(sYrotAuto, 0.0f, 1.0f, 0.0f);
        planet->DrawDisplayList();
        glPopMatrix();
    }

    // Projected after the central body and before the satellites: a centre
    // behind the body reads as hidden.
    if (planet != nullptr) {
        planet->GetMondScreenKoor();
        planet->DrawMonde(rotate, showOrbits);
    }

    if (currentPlanet == EPlanetSaturn && sHasTexture(saturnRing)) sDrawRing(saturnRing);
    if (currentPlanet == EPlanetUranus && sHasTexture(uranusRing)) sDrawRing(uranusRing);

    glPopMatrix();

    if (sunView) {
        // Drawn under the camera alone: it faces the viewer whatever the
        // view angles, and flickers by up to 1 % at every pass.
        const int r1 = ViewerRandom();
        const int r2 = ViewerRandom();
        if (sHasTexture(sunHalo)) {
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_LIGHTING);
            glPushMatrix();
            const double sx = zoom * (1.0 + r1 / static_cast<double>(kViewerRandomMax) / 100.0);
            const double sy = zoom * (1.0 + r2 / static_cast<double>(kViewerRandomMax) / 100.0);
            glScalef(static_cast<float>(sx), static_cast<float>(sy), zoom);
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            sunHalo.CGL_Object::Draw();
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_BLEND);
            glPopMatrix();
            glEnable(GL_LIGHTING);
            glEnable(GL_DEPTH_TEST);
        }
    }

    if (rotate) {
        sYrotAuto = sYrotAuto + sTurnStep;
        if (sYrotAuto > 360.0f) sYrotAuto = sYrotAuto - 360.0f;
    }
}

void CGLApplication::Animate() {
    // Once the sun has been built the object may hold a planet again, which
    // has no cycle to advance.
    if (sun != nullptr && sun->frameCount > 0) sun->Animate();
}
