#pragma once
// Spheroids: a surface of revolution about the y axis, north at +y, with an
// equatorial radius rx and a polar radius ry. CGL_EllipsoidPatched cuts it
// into nX x nY patches, one display list each, drawn with a texture per patch
// (tiles of one image) or all with the current frame of a texture cycle.
#include <GL/gl.h>

#include "glkit/Patch.h"

class CGL_Ellipsoid : public CGL_Patch {
public:
    int nLat = 0;  // latitude segments, pole to pole
    int nLon = 0;  // longitude segments, once around

    CGL_Ellipsoid() = default;

    void CreateEllipsoid(int lonSegments, float rx, int latSegments, float ry);
    // The whole spheroid with the texture part's one texture, turned 180
    // degrees about x (the texture's first row at -y).
    void MakeObject() override;
    // The same sweep as lines, at once (or into the list being compiled).
    void DrawWireFrame();
};

class CGL_EllipsoidPatched : public CGL_Ellipsoid {
public:
    // Per-patch names in patch order (row 0 at the north pole, columns
    // toward smaller longitudes), or the frameCount frames of a cycle.
    GLuint* textures = nullptr;
    float rotY = 0;
    int frame = 0;          // cycle frame shown now
    int frameCount = 0;     // 0: no cycle, a texture per patch
    int tick = 0;           // Animate calls since the last frame step
    int ticksPerFrame = 0;
    int nX = 0;             // patch columns around the axis
    int nY = 0;             // patch rows from pole to pole
    int nPatches = 0;
    // Pick grid read by GetLongLati; set by whoever picks.
    int pickColumn = 0;
    float pickLonStep = 0;
    float pickLatStep = 0;
    // Start angles of the patch DrawSingleSegment drew last.
    float segLon0 = 0;
    float segLat0 = 0;
    // One patch's longitude width and latitude height, radians.
    float patchW = 0;
    float patchH = 0;

    void SetPatches(int nX, int nY);
    // Takes over an array of per-patch names (array new).
    void SetMultiTextures(GLuint* ids, int nX, int nY);
    void SetMotionTextures(GLuint* ids, int nX, int nY);
    // Other per-patch names for the same patches (array new); the old ones
    // are released once. The lists stay as they are: they bind no texture.
    void ReplaceMultiTextures(GLuint* ids);

    // The cycle members must be set before: they choose the lists' texture
    // coordinates. Call Delete first when rebuilding.
    void InitDisplayList();
    void Init();
    void MakeObject() override;

    void DrawDisplayList();
    void DrawDisplayListMotion();
    void DrawPatch(int k);
    // A texture name 0 skips the patch.
    void DrawPatch(int k, GLuint texture, float anisotropy);
    void Animate();
    // Releases the lists and the per-patch textures once each; the frames of
    // a cycle belong to whoever set them and are left alone.
    void Delete();

    // Every patch straight from its geometry, without lists.
    void Draw() override;
    void DrawSingleSegment(int k);
    // For GL_FEEDBACK (a pass-through token before each patch) and GL_SELECT
    // (a name per patch); patches ends at the first negative entry.
    void DrawWithoutTexture(int mode, const int* patches);
    void DrawWithoutTexture(int mode);

    // Pick numbers are 400000 + 1000 * column + row of a pick grid cell.
    void NextNumXY(int num, int* numX, int* numY);
    void GetLongLati(int num, float* lon, float* lat);
    // Degrees: latitude of the patch row's northern edge, longitude of its
    // column counted from -180, and the patch's width and height.
    void GetSegmentLongLati(int k, float* lon, float* lat, float* width, float* height);

private:
    void DrawPatchesWithoutTexture(int mode, const int* patches, int count);
    // Releases the per-patch names once, unless they are a cycle's frames.
    void ReleaseTextures();
};
