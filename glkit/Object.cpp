#include "glkit/Object.h"

#include <cmath>

namespace {

constexpr double kDegPerRad = 57.29577951;

// Segment angle in radians, as a float; the division by the segment count is
// a floating-point one.
float sSegmentStep(int segments) {
    return static_cast<float>((360.0 / segments) / kDegPerRad);
}

// Calls emit with the segments + 1 rim points of a disk or circle in its plane
// z = c.z; the last repeats the first up to rounding. The angle is
// accumulated in float.
template <class Emit>
void sForRimPoints(const CVector3<float>& c, float r, int segments, Emit emit) {
    const float step = sSegmentStep(segments);
    float a = 0.0f;
    for (int i = 0; i <= segments; i++) {
        const double ad = a;
        emit(CVector3<float>{static_cast<float>(c.x + r * std::cos(ad)), static_cast<float>(c.y + r * std::sin(ad)), c.z});
        a += step;
    }
}

}  // namespace

CGL_Object::CGL_Object() {
    id = kNoTexture;
    displayList = 0;
}

void CGL_Object::Init() {
    displayList = glGenLists(1);
    // Without a name there is nothing to compile into; MakeObject must not
    // then draw at once.
    if (displayList == 0) return;
    glNewList(displayList, GL_COMPILE);
    MakeObject();
    glEndList();
}

void CGL_Object::DeleteDisplayList() {
    if (displayList != 0) {
        glDeleteLists(displayList, 1);
        displayList = 0;
    }
}

void CGL_Object::MakeObject() {}

void CGL_Object::Draw() {
    if (displayList != 0) glCallList(displayList);
}

void CGL_Object::SetNormalVertex(const CVector3<float>* a, const CVector3<float>* b) {
    CVector3<float> n;
    n.SubtractVector(b, a);
    n.Normalize();
    glNormal3f(n.x, n.y, n.z);
}

void CGL_Disk::MakeObject() {
    glBindTexture(GL_TEXTURE_2D, id);
    glBegin(GL_TRIANGLE_FAN);
    const CVector3<float> edge{center.x + radius, 0.0f, center.z};
    glTexCoord2f(1.0f, 0.0f);
    SetNormalVertex(&edge, &center);
    glVertex3f(center.x, center.y, center.z);
    sForRimPoints(center, radius, segments, [&](const CVector3<float>& rim) {
        SetNormalVertex(&center, &rim);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(rim.x, rim.y, rim.z);
    });
    glEnd();
}

void CGL_Circle::MakeObject() {
    glPushMatrix();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_STRIP);
    sForRimPoints(center, radius, segments, [](const CVector3<float>& p) { glVertex3f(p.x, p.y, p.z); });
    glEnd();
    glPopMatrix();
}
