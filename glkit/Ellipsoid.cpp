/*
 * Draws a spheroid, either whole with one texture or cut into patches recorded as display lists.
 * Radii and segment counts are set first, then the patch counts with their texture array, then the
 * lists are built; drawing calls those lists or regenerates each patch from its angles. Patch k is
 * row k / nX and column k % nX in both ways. A positive frameCount makes the texture array a
 * borrowed cycle instead of owned per-patch names, which changes binding and release.
 */
#include "glkit/Ellipsoid.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kDegPerRad = 57.29577951;
constexpr float kHalfPiF = 1.5707964f;  // the whole spheroid's first parallel
constexpr GLenum kMaxAnisotropy = 0x84FE;  // GL_TEXTURE_MAX_ANISOTROPY_EXT

// Runs the matrix part's OpenGL operations on the modelview matrix and gives
// the caller back its matrix mode and modelview matrix: they replace the
// current matrix, and a spheroid may be built in the middle of a frame.
class CModelviewGuard {
public:
    CModelviewGuard() {
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    ~CModelviewGuard() {
        // The pop must precede the mode change, because glPopMatrix acts on the stack of the
        // current mode.
        glPopMatrix();
        glMatrixMode(static_cast<GLenum>(mode));
    }
    CModelviewGuard(const CModelviewGuard&) = delete;
    CModelviewGuard& operator=(const CModelviewGuard&) = delete;

private:
    GLint mode = GL_MODELVIEW;
};

}  // namespace

// ---------------------------------------------------------------------------
// CGL_Ellipsoid

void CGL_Ellipsoid::CreateEllipsoid(int lonSegments, float rx_, int latSegments, float ry_) {
    nLon = lonSegments;
    rx = rx_;
    nLat = latSegments;
    ry = ry_;
}

void CGL_Ellipsoid::MakeObject() {
    glBindTexture(GL_TEXTURE_2D, id);
    if (nLon < 1 || nLat < 1) return;
    const float dLon = static_cast<float>(kTwoPi / nLon);
    const float dLat = static_cast<float>(kPi / nLat);
    const float ds = static_cast<float>(1.0 / nLon);
    const float dt = static_cast<float>(1.0 / nLat);
    glPushMatrix();
    glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
    float lambda = 0.0f;
    float s = 0.0f;
    for (int i = 0; i < nLon; i++) {
        const float lambdaNext = lambda + dLon;
        const float sNext = s + ds;
        const SStripTex tex{s, sNext, 0.0f, dt};
        EmitMeridianPair(GL_TRIANGLE_STRIP, lambda, lambdaNext, kHalfPiF, dLat, nLat, &tex);
        lambda = lambdaNext;
        s = sNext;
    }
    glPopMatrix();
}

void CGL_Ellipsoid::DrawWireFrame() {
    if (nLon < 1 || nLat < 1) return;
    const float dLon = static_cast<float>(kTwoPi / nLon);
    const float dLat = static_cast<float>(kPi / nLat);
    glPushMatrix();
    glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
    float lambda = 0.0f;
    for (int i = 0; i < nLon; i++) {
        const float lambdaNext = lambda + dLon;
        EmitMeridianPair(GL_LINE_STRIP, lambda, lambdaNext, kHalfPiF, dLat, nLat, nullptr);
        lambda = lambdaNext;
    }
    glPopMatrix();
}

// ---------------------------------------------------------------------------
// CGL_EllipsoidPatched

void CGL_EllipsoidPatched::SetPatches(int nX_, int nY_) {
    nX = nX_;
    nY = nY_;
    // Delete passes this count to OpenGL for names and lists alike, so change it only after Delete
    // has released the old ones.
    nPatches = nX_ * nY_;
}

void CGL_EllipsoidPatched::SetMultiTextures(GLuint* ids, int nX_, int nY_) {
    SetPatches(nX_, nY_);
    textures = ids;
    bpp = 24;
}

// Leaves frameCount alone: the caller sets it, and while it is 0 the array counts as per-patch
// names that ReleaseTextures frees.
void CGL_EllipsoidPatched::SetMotionTextures(GLuint* ids, int nX_, int nY_) {
    SetPatches(nX_, nY_);
    textures = ids;
    bpp = 8;
}

void CGL_EllipsoidPatched::ReplaceMultiTextures(GLuint* ids) {
    // Handing in the array already held must not release it, or the names still to be drawn would
    // be gone.
    if (ids == textures) return;
    ReleaseTextures();
    textures = ids;
}

// The frames of a cycle belong to whoever set them.
void CGL_EllipsoidPatched::ReleaseTextures() {
    if (textures != nullptr && frameCount == 0) {
        if (nPatches > 0) glDeleteTextures(nPatches, textures);
        delete[] textures;
    }
    // Cleared for a cycle too, so a cycle must be set again after Delete before anything is drawn.
    textures = nullptr;
}

void CGL_EllipsoidPatched::InitDisplayList() {
    {
        CModelviewGuard guard;
        MatInit();
    }
    MakeObject();
}

// Unlike the base class's Init this compiles no list; it only prepares the matrix. The patch
// counts must be set by then, as rotY is divided by nY.
void CGL_EllipsoidPatched::Init() {
    CModelviewGuard guard;
    MatInit();
    rotY = 180.0f / static_cast<float>(nY);
    MatRotateY(rotY);
}

void CGL_EllipsoidPatched::MakeObject() {
    if (nX < 1 || nY < 1 || nLon < 1 || nLat < 1) return;
    // Whole segments per patch, so nLon should be a multiple of nX and nLat of nY: 72 / 8 gives 9,
    // while 70 / 8 gives 8 and leaves 6 segments uncovered.
    const int segI = nLon / nX;
    const int segJ = nLat / nY;
    displayList = glGenLists(nPatches);
    if (displayList == 0) return;
    {
        // Done before glNewList, since matrix calls made during compilation would be recorded into
        // the list instead of taking effect.
        CModelviewGuard guard;
        rotY = 180.0f / static_cast<float>(nY);
        MatRotateY(rotY);
    }
    const float dLon = static_cast<float>(kTwoPi / nLon);
    const float dLat = static_cast<float>(kPi / nLat);
    patchW = dLon * static_cast<float>(segI);
    patchH = dLat * static_cast<float>(segJ);

    float lat0 = 0.0f;
    for (int r = 0; r < nY; r++) {
        // Columns step down from 2 pi while segments inside a patch step up. With nX = 8, column 0
        // runs from 2 pi to 2.25 pi and column 1 from 1.75 pi to 2 pi; with a texture per patch, s
        // = 0 of column 1 thus meets s = 1 of column 0 and the tiles join in order.
        float lon0 = 6.2831855f;
        for (int c = 0; c < nX; c++) {
            glNewList(displayList + static_cast<GLuint>(r * nX + c), GL_COMPILE);
            if (frameCount > 0)
                MakePatchDrawElementsST(lon0, lat0, dLon, dLat, segI, segJ);
            else
                MakePatchDrawElements(lon0, lat0, dLon, dLat, segI, segJ);
            glEndList();
            lon0 = lon0 - patchW;
        }
        lat0 = lat0 - patchH;
    }
}

void CGL_EllipsoidPatched::DrawDisplayList() {
    if (frameCount > 0) {
        DrawDisplayListMotion();
        return;
    }
    // No texture array (an image that could not be read): nothing to draw.
    if (textures == nullptr) return;
    glEnable(GL_TEXTURE_2D);
    for (int k = 0; k < nPatches; k++) DrawPatch(k, textures[k], 0.0f);
    glDisable(GL_TEXTURE_2D);
}

void CGL_EllipsoidPatched::DrawDisplayListMotion() {
    if (textures == nullptr || frame < 0 || frame >= frameCount) return;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textures[frame]);
    for (int k = 0; k < nPatches; k++) DrawPatch(k);
    glDisable(GL_TEXTURE_2D);
}

void CGL_EllipsoidPatched::DrawPatch(int k) {
    // Without lists, displayList + k would name another object's list.
    if (displayList == 0) return;
    glCallList(displayList + static_cast<GLuint>(k));
}

void CGL_EllipsoidPatched::DrawPatch(int k, GLuint texture, float anisotropy) {
    if (texture == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    if (anisotropy > 0.0f) glTexParameterfv(GL_TEXTURE_2D, kMaxAnisotropy, &anisotropy);
    DrawPatch(k);
}

void CGL_EllipsoidPatched::Animate() {
    tick = tick + 1;
    // With ticksPerFrame = 3 the third call steps the frame. The test is for equality, so reset
    // tick when lowering ticksPerFrame to or below it.
    if (tick == ticksPerFrame) {
        tick = 0;
        frame = frame + 1;
        if (frame == frameCount) frame = 0;
    }
}

void CGL_EllipsoidPatched::Delete() {
    ReleaseTextures();
    if (displayList != 0) {
        if (nPatches > 0) glDeleteLists(displayList, nPatches);
        displayList = 0;
    }
}

void CGL_EllipsoidPatched::Draw() {
    if (textures == nullptr) return;
    if (frameCount > 0 && (frame < 0 || frame >= frameCount)) return;
    glEnable(GL_TEXTURE_2D);
    for (int k = 0; k < nPatches; k++) {
        // A cycle's array holds frameCount names, not one per patch.
        glBindTexture(GL_TEXTURE_2D, frameCount > 0 ? textures[frame] : textures[k]);
        DrawSingleSegment(k);
    }
    glDisable(GL_TEXTURE_2D);
}

void CGL_EllipsoidPatched::DrawSingleSegment(int k) {
    if (nX < 1 || nY < 1 || nLon < 1 || nLat < 1) return;
    const int r = k / nX;
    const int c = k % nX;
    const int segI = nLon / nX;
    const int segJ = nLat / nY;
    const float dLon = static_cast<float>(kTwoPi / nLon);
    const float dLat = static_cast<float>(kPi / nLat);
    // Multiplied out in double rather than summed, and kept for GetLongLati. With 72 x 36 segments
    // in 8 x 4 patches, k = 19 is row 2, column 3: segLat0 = -pi / 2, the equator, and segLon0 =
    // 1.25 pi.
    segLat0 = static_cast<float>(-(static_cast<double>(dLat) * segJ * r));
    segLon0 = static_cast<float>(kTwoPi - static_cast<double>(dLon) * segI * c);
    MakePatchDrawElements(segLon0, segLat0, dLon, dLat, segI, segJ);
}

// patches null: the count patches 0 .. count - 1; else up to the first
// negative entry.
void CGL_EllipsoidPatched::DrawPatchesWithoutTexture(int mode, const int* patches, int count) {
    if (mode != GL_FEEDBACK && mode != GL_SELECT) return;
    glDisable(GL_TEXTURE_2D);
    for (int n = 0;; n++) {
        int e;
        if (patches == nullptr) {
            if (n >= count) break;
            e = n;
        } else {
            if (patches[n] < 0) break;
            e = patches[n];
        }
        // The marker must precede the geometry it labels. glLoadName replaces the top of the name
        // stack, so for GL_SELECT the caller must have pushed a name.
        if (mode == GL_FEEDBACK)
            glPassThrough(static_cast<GLfloat>(e));
        else
            glLoadName(static_cast<GLuint>(e));
        DrawSingleSegment(e);
    }
}

void CGL_EllipsoidPatched::DrawWithoutTexture(int mode, const int* patches) {
    if (patches == nullptr) return;
    DrawPatchesWithoutTexture(mode, patches, 0);
}

void CGL_EllipsoidPatched::DrawWithoutTexture(int mode) { DrawPatchesWithoutTexture(mode, nullptr, nPatches); }

// Gives a neighbouring cell in each direction, the lower one except in column or row 0: 403002
// yields 402002 and 403001, 400000 yields 401000 and 400001. Rows must stay below 1000 to decode.
void CGL_EllipsoidPatched::NextNumXY(int num, int* numX, int* numY) {
    const int d = num - 400000;
    const int a = d / 1000;
    const int b = d - 1000 * a;
    *numX = a > 0 ? num - 1000 : num + 1000;
    *numY = b > 0 ? num - 1 : num + 1;
}

// Uses the start angles left by the last DrawSingleSegment, so the picked patch must be the last
// drawn that way; drawing by lists does not set them. A column equal to pickColumn falls on
// segLon0 itself: 1.75 pi gives -315 + 180 = -135 degrees.
void CGL_EllipsoidPatched::GetLongLati(int num, float* lon, float* lat) {
    const int d = num - 400000;
    const int a = d / 1000;
    const int b = d - 1000 * a;
    *lat = static_cast<float>((segLat0 - b * pickLatStep) * kDegPerRad + 90.0);
    *lon = static_cast<float>((a * pickLonStep + segLon0 - pickColumn * pickLonStep) * (-kDegPerRad) + 180.0);
}

// Needs only the patch counts, no earlier drawing. With 8 x 4 patches, k = 19 gives lat = 90 - 2 *
// 45 = 0 and lon = 3 * 45 - 180 = -45.
void CGL_EllipsoidPatched::GetSegmentLongLati(int k, float* lon, float* lat, float* width, float* height) {
    if (nX < 1 || nY < 1) {
        *lon = *lat = *width = *height = 0.0f;
        return;
    }
    *width = 360.0f / static_cast<float>(nX);
    *height = 180.0f / static_cast<float>(nY);
    *lat = 90.0f - static_cast<float>(k / nX) * *height;
    *lon = static_cast<float>(k % nX) * *width - 180.0f;
}
