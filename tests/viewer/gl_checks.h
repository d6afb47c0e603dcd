#pragma once
// What the viewer's GL tests read back of what the builders made: the GL
// names a body holds, and whether a texture came out in grey levels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <vector>

#include "viewer/Planet.h"

namespace astrotest {

// Every GL name the body, its satellites and their orbit lines hold, by
// kind, in the order they hold them.
struct BodyNames {
    std::vector<GLuint> textures;
    std::vector<GLuint> lists;
};

inline void AddPatchNames(const CGL_EllipsoidPatched& s, bool ownTextures, BodyNames* n) {
    if (ownTextures && s.textures != nullptr)
        for (int k = 0; k < s.nPatches; ++k) n->textures.push_back(s.textures[k]);
    if (s.displayList != 0)
        for (int k = 0; k < s.nPatches; ++k) n->lists.push_back(s.displayList + k);
}

inline BodyNames NamesOf(const CPlanet& p) {
    BodyNames n;
    // The sun's tiles are its frames, counted once.
    AddPatchNames(p, p.noiseTextures == nullptr, &n);
    if (p.noiseTextures != nullptr)
        for (int i = 0; i < CPlanet::kNoiseFrames; ++i) n.textures.push_back(p.noiseTextures[i]);
    for (const CMond& m : p.moons) {
        AddPatchNames(m, true, &n);
        n.lists.push_back(m.orbit.displayList);
    }
    return n;
}

// Every name is distinct and alive.
inline void ExpectAlive(const BodyNames& n) {
    EXPECT_EQ(std::set<GLuint>(n.textures.begin(), n.textures.end()).size(), n.textures.size());
    EXPECT_EQ(std::set<GLuint>(n.lists.begin(), n.lists.end()).size(), n.lists.size());
    for (GLuint t : n.textures) EXPECT_TRUE(glIsTexture(t)) << "texture " << t;
    for (GLuint l : n.lists) EXPECT_TRUE(glIsList(l)) << "list " << l;
}

// Whether every texel of the texture's first row is grey.
inline bool GreyTexture(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<GLubyte> all(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    for (int x = 0; x < w; ++x) {
        const GLubyte* t = &all[static_cast<size_t>(x) * 4];
        if (t[0] != t[1] || t[1] != t[2]) return false;
    }
    return true;
}

}  // namespace astrotest
