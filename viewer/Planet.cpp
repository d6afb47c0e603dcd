#include "viewer/Planet.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "interface/ZelReslistInterface.h"
#include "viewer/Random.h"

namespace {

const float sSatelliteColor[3] = {1.0f, 1.0f, 1.0f};
const double sDepthMargin = 0.0001;
const float sLabelBrightening = 1.5f;

const float* sMoonColor(size_t k) { return sMoonColorTable[k % kMoonColors]; }

// Kept within 0 to 360: a float that only grows would stop moving once the
// step falls below its precision.
float sAdvance(float angle, float step) { return std::fmod(angle + step, 360.0f); }

}  // namespace

CMond::CMond() {
    orbitAngle = static_cast<float>(ViewerRandom() % 360);
    spinAngle = static_cast<float>(ViewerRandom() % 360);
}

void CMond::InitOrbit(float distance) {
    orbit.radius = distance;
    orbit.segments = 64;
    orbit.center.Set(0.0f, 0.0f, 0.0f);
    orbit.Init();
}

void CMond::SaveMatrixes() {
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    matricesSaved = true;
}

void CMond::GetScreenKoor(const CVector3<float>* point) {
    // A satellite not drawn since its build has no matrices to project with.
    if (!matricesSaved) {
        screenKoor.z = kHidden;
        return;
    }
    GLdouble x = 0.0, y = 0.0, z = 0.0;
    const GLint ok = gluProject(point->x, point->y, point->z, modelview, projection, viewport, &x, &y, &z);
    screenKoor.Set(x, y, z);
    // A failed projection, or one off the viewport or outside the depth
    // range, has no pixel to read and nothing to label.
    const bool inside = ok == GL_TRUE && std::isfinite(x) && std::isfinite(y) && std::isfinite(z) &&
                        x >= viewport[0] && x < static_cast<double>(viewport[0]) + viewport[2] &&
                        y >= viewport[1] && y < static_cast<double>(viewport[1]) + viewport[3] &&
                        z >= 0.0 && z <= 1.0;
    if (!inside) {
        screenKoor.z = kHidden;
        return;
    }
    GLfloat depth = 1.0f;
    glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    // Behind what is already drawn there: the central body.
    if (screenKoor.z - sDepthMargin > depth) screenKoor.z = kHidden;
}

void CPlanet::Delete() {
    for (CMond& m : moons) {
        m.CGL_EllipsoidPatched::Delete();
        m.orbit.DeleteDisplayList();
    }
    CGL_EllipsoidPatched::Delete();
    if (noiseTextures != nullptr) {
        // A frame that failed to load repeats the name before it: each name
        // goes once.
        std::vector<GLuint> names(noiseTextures, noiseTextures + kNoiseFrames);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        names.erase(std::remove(names.begin(), names.end(), 0u), names.end());
        if (!names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
        delete[] noiseTextures;
        noiseTextures = nullptr;
    }
    moons.clear();
}

void CPlanet::ReloadTextures(const SPlanetDesc* desc, bool grey) {
    auto reload = [grey](CGL_EllipsoidPatched& s, const char* file) {
        GLuint* ids = s.CreateSplitTextures(file, s.nX, s.nY, grey);
        if (ids != nullptr) s.ReplaceMultiTextures(ids);
    };
    // The sun's surface is its cycle of grey frames; only its colour changes.
    if (noiseTextures == nullptr) reload(*this, desc[0].texture);
    for (CMond& m : moons) reload(m, m.desc->texture);
}

void CPlanet::DrawMonde(bool animate, bool showOrbits) {
    for (size_t k = 0; k < moons.size(); ++k) {
        CMond& m = moons[k];
        glDisable(GL_LIGHTING);
        glColor3fv(sMoonColor(k));
        glPushMatrix();
        if (showOrbits) m.orbit.CGL_Object::Draw();
        glRotatef(m.orbitAngle, 0.0f, 1.0f, 0.0f);
        if (animate) m.orbitAngle = sAdvance(m.orbitAngle, m.desc->orbitStep);
        glColor3fv(sSatelliteColor);
        glEnable(GL_LIGHTING);
        glTranslatef(m.desc->distance, 0.0f, 0.0f);
        glRotatef(m.spinAngle, 0.0f, 1.0f, 0.0f);
        if (animate) m.spinAngle = sAdvance(m.spinAngle, m.desc->spinStep);
        m.SaveMatrixes();
        m.DrawDisplayList();
        glPopMatrix();
    }
}

void CPlanet::GetMondScreenKoor() {
    const CVector3<float> centre{0.0f, 0.0f, 0.0f};
    for (CMond& m : moons) m.GetScreenKoor(&centre);
}

void CPlanet::DrawMondeNames(CZelReslistInterface* facade, SZelcomData* label) {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t k = 0; k < moons.size(); ++k) {
        const CMond& m = moons[k];
        if (!(m.screenKoor.z < 1.0)) continue;
        label->cstr = m.desc->name;
        // In view, so both fit an int.
        label->pos.x = static_cast<float>(static_cast<int>(m.screenKoor.x));
        label->pos.y = static_cast<float>(static_cast<int>(m.screenKoor.y));
        const float* c = sMoonColor(k);
        glColor3f(std::min(1.0f, sLabelBrightening * c[0]), std::min(1.0f, sLabelBrightening * c[1]),
                  std::min(1.0f, sLabelBrightening * c[2]));
        facade->SendCommand(EZelcomDrawString, label);
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}
