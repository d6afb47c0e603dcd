/*
 * Sets a default view from 60 units down negative z and applies it.
 */
#include "glkit/Camera.h"

#include <GL/glu.h>

void CGL_Camera::Reset() {
    eye.Set(0.0f, 0.0f, -60.0f);
    center.Set(0.0f, 0.0f, 0.0f);
    up.Set(0.0f, 1.0f, 0.0f);
}

void CGL_Camera::LookAt() {
    gluLookAt(eye.x, eye.y, eye.z, center.x, center.y, center.z, up.x, up.y, up.z);
}
