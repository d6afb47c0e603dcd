#pragma once
#include "glkit/Vector.h"

// The look-at camera applied at the start of every 3D pass.
class CGL_Camera {
public:
    CVector3<float> eye;
    CVector3<float> center;
    CVector3<float> up;

    void Reset();
    // Multiplies the current matrix; the caller selects and prepares it.
    void LookAt();
};
