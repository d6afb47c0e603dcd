// The few GL calls the texture font makes, for a fuzz target that has no GL
// context: names are handed out in turn, state is kept where a caller reads
// it back, and an upload reads every byte it is handed, so that a buffer
// shorter than the size it claims is caught by the address checker (a real
// driver would copy it just the same).
#include <GL/gl.h>

#include <cstddef>

namespace {

GLuint sNextName = 1;
GLint sUnpackAlignment = 4;
volatile unsigned char sSink;

size_t sComponents(GLenum format) {
    switch (format) {
    case GL_RGBA: return 4;
    case GL_RGB: return 3;
    case GL_LUMINANCE_ALPHA: return 2;
    default: return 1;
    }
}

}  // namespace

extern "C" {

void glGenTextures(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) names[i] = sNextName++;
}

void glDeleteTextures(GLsizei, const GLuint*) {}

void glGetIntegerv(GLenum name, GLint* v) {
    if (name == GL_UNPACK_ALIGNMENT) *v = sUnpackAlignment;
}

void glPixelStorei(GLenum name, GLint v) {
    if (name == GL_UNPACK_ALIGNMENT) sUnpackAlignment = v;
}

void glTexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format, GLenum,
                  const void* pixels) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    const size_t align = sUnpackAlignment > 0 ? static_cast<size_t>(sUnpackAlignment) : 1;
    const size_t row = static_cast<size_t>(width) * sComponents(format);
    const size_t stride = (row + align - 1) / align * align;
    const unsigned char* p = static_cast<const unsigned char*>(pixels);
    unsigned char sum = 0;
    for (GLsizei y = 0; y < height; ++y)
        for (size_t x = 0; x < row; ++x) sum ^= p[static_cast<size_t>(y) * stride + x];
    sSink = sum;
}

void glTexEnvf(GLenum, GLenum, GLfloat) {}
void glTexParameteri(GLenum, GLenum, GLint) {}
void glBindTexture(GLenum, GLuint) {}
void glEnable(GLenum) {}
void glDisable(GLenum) {}
void glBlendFunc(GLenum, GLenum) {}
void glBegin(GLenum) {}
void glEnd() {}
void glTexCoord2f(GLfloat, GLfloat) {}
void glVertex3f(GLfloat, GLfloat, GLfloat) {}

}  // extern "C"
