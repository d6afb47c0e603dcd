#include "glkit/Object.h"

#include <cmath>

namespace {

constexpr double kDegPerRad = 57.29577951;

// Segment angle in radians, as a float; the division by the segment count is
// a floating-point one.
float sSegmentStep(int segments) {
    return static_cast<float>((360.0 / segments) / kDegPerRad);
}

}  // namespace

CGL_Object::CGL_Object() {
    id = 0xFFFFFFFFu;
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
    const float cx = center.x, cy = center.y, cz = center.z;
    const float r = radius;
    glBindTexture(GL_TEXTURE_2D, id);
    glBegin(GL_TRIANGLE_FAN);
    CVector3<float> edge{cx + r, 0.0f, cz};
    glTexCoord2f(1.0f, 0.0f);
    SetNormalVertex(&edge, &center);
    glVertex3f(cx, cy, cz);
    const float step = sSegmentStep(segments);
    float a = 0.0f;
    for (int i = 0; i <= segments; i++) {
        double ad = a;
        CVector3<float> rim{static_cast<float>(cx + r * std::cos(ad)), static_cast<float>(cy + r * std::sin(ad)), cz};
        SetNormalVertex(&center, &rim);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(rim.x, rim.y, rim.z);
        a += step;
    }
    glEnd();
}

void CGL_Circle::MakeObject() {
    const float cx = center.x, cy = center.y, cz = center.z;
    const float r = radius;
    glPushMatrix();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_STRIP);
    const float step = sSegmentStep(segments);
    float a = 0.0f;
    for (int i = 0; i <= segments; i++) {
        double ad = a;
        glVertex3f(static_cast<float>(cx + r * std::cos(ad)), static_cast<float>(cy + r * std::sin(ad)), cz);
        a += step;
    }
    glEnd();
    glPopMatrix();
}
