/*
 * Stands between the program and the GL driver: the entry points defined here note each call's
 * arguments while a recording runs, then pass the call on unchanged. A single file-wide pointer
 * links them to the CGlRecording being filled; Start sets it and Stop clears it. Replay later
 * walks the stored calls and sends them through these same entry points, so it bears the same
 * forwarding cost. The order is Start, the calls to capture, Stop, then Replay as often as wanted.
 */
#include "gl_recorder.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace astrobench {

namespace {
// Both the switch and the destination: null means no recording. It points into the CGlRecording
// that was started, which must stay alive and in place until Stop. Nothing locks it, so recorded
// calls must come from one thread.
std::vector<SGlCall>* sRecording = nullptr;
}  // namespace

// For the entry points below.
inline bool Recording() { return sRecording != nullptr; }
// Does not test the pointer; callers check Recording() first.
inline void sPush(const SGlCall& c) { sRecording->push_back(c); }

// The driver's entry point of that name.
template <class F>
F sNext(const char* name) {
    // RTLD_NEXT searches the libraries after this binary. An ordinary lookup could find the
    // function defined here, which would then call itself without end.
    void* p = dlsym(RTLD_NEXT, name);
    if (p == nullptr) {
        std::fprintf(stderr, "no GL entry point %s\n", name);
        std::abort();
    }
    return reinterpret_cast<F>(p);
}

// Clearing keeps the vector's capacity, so recording a similar pass again needs few or no
// allocations. A second recording started meanwhile takes over the calls from the first.
void CGlRecording::Start() {
    calls_.clear();
    sRecording = &calls_;
}

// The calls stay stored for Replay and Size.
void CGlRecording::Stop() { sRecording = nullptr; }

}  // namespace astrobench

using astrobench::SGlCall;
using astrobench::sNext;
using astrobench::sPush;

// The entry points the interface pass calls. Defined in this binary, they
// take the place of the driver's for every caller in it (the program's
// libraries included), and each passes its call on to the driver's own; the
// cost is one test and one indirect call a call, alike for the program's
// frames and the floor.
#define FORWARD(name, type) static const auto real = sNext<type>(#name)

extern "C" {

// The pattern of all entry points here: the driver's function is looked up once, on the first
// call, and the call is noted before it is forwarded. Slots of SGlCall that a call does not use
// are zero.
void APIENTRY glBegin(GLenum mode) {
    FORWARD(glBegin, void (*)(GLenum));
    if (astrobench::Recording()) sPush({SGlCall::Begin, {mode, 0}, 0, {}, {}});
    real(mode);
}
void APIENTRY glEnd() {
    FORWARD(glEnd, void (*)());
    if (astrobench::Recording()) sPush({SGlCall::End, {}, 0, {}, {}});
    real();
}
void APIENTRY glVertex2f(GLfloat x, GLfloat y) {
    FORWARD(glVertex2f, void (*)(GLfloat, GLfloat));
    if (astrobench::Recording()) sPush({SGlCall::Vertex2f, {}, 0, {}, {x, y, 0, 0}});
    real(x, y);
}
void APIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    FORWARD(glVertex3f, void (*)(GLfloat, GLfloat, GLfloat));
    if (astrobench::Recording()) sPush({SGlCall::Vertex3f, {}, 0, {}, {x, y, z, 0}});
    real(x, y, z);
}
void APIENTRY glTexCoord2f(GLfloat s, GLfloat t) {
    FORWARD(glTexCoord2f, void (*)(GLfloat, GLfloat));
    if (astrobench::Recording()) sPush({SGlCall::TexCoord2f, {}, 0, {}, {s, t, 0, 0}});
    real(s, t);
}
void APIENTRY glColor3f(GLfloat r, GLfloat g, GLfloat b) {
    FORWARD(glColor3f, void (*)(GLfloat, GLfloat, GLfloat));
    if (astrobench::Recording()) sPush({SGlCall::Color3f, {}, 0, {}, {r, g, b, 1}});
    real(r, g, b);
}
void APIENTRY glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    FORWARD(glColor4f, void (*)(GLfloat, GLfloat, GLfloat, GLfloat));
    if (astrobench::Recording()) sPush({SGlCall::Color4f, {}, 0, {}, {r, g, b, a}});
    real(r, g, b, a);
}
// Copies the four values, since the caller's array may have changed by the time of Replay. It
// shares the Color4f operation with glColor4f, and both are replayed through glColor4fv.
void APIENTRY glColor4fv(const GLfloat* v) {
    FORWARD(glColor4fv, void (*)(const GLfloat*));
    if (astrobench::Recording()) sPush({SGlCall::Color4f, {}, 0, {}, {v[0], v[1], v[2], v[3]}});
    real(v);
}
void APIENTRY glBindTexture(GLenum target, GLuint name) {
    FORWARD(glBindTexture, void (*)(GLenum, GLuint));
    if (astrobench::Recording()) sPush({SGlCall::BindTexture, {target, 0}, name, {}, {}});
    real(target, name);
}
void APIENTRY glEnable(GLenum cap) {
    FORWARD(glEnable, void (*)(GLenum));
    if (astrobench::Recording()) sPush({SGlCall::Enable, {cap, 0}, 0, {}, {}});
    real(cap);
}
void APIENTRY glDisable(GLenum cap) {
    FORWARD(glDisable, void (*)(GLenum));
    if (astrobench::Recording()) sPush({SGlCall::Disable, {cap, 0}, 0, {}, {}});
    real(cap);
}
void APIENTRY glBlendFunc(GLenum s, GLenum d) {
    FORWARD(glBlendFunc, void (*)(GLenum, GLenum));
    if (astrobench::Recording()) sPush({SGlCall::BlendFunc, {s, d}, 0, {}, {}});
    real(s, d);
}
void APIENTRY glScissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    FORWARD(glScissor, void (*)(GLint, GLint, GLsizei, GLsizei));
    if (astrobench::Recording()) sPush({SGlCall::Scissor, {}, 0, {x, y, w, h}, {}});
    real(x, y, w, h);
}
void APIENTRY glMaterialfv(GLenum face, GLenum pname, const GLfloat* v) {
    FORWARD(glMaterialfv, void (*)(GLenum, GLenum, const GLfloat*));
    if (astrobench::Recording()) {
        // The interface sends colours only; a one-value parameter keeps
        // its other three at 0.
        SGlCall c{SGlCall::Materialfv, {face, pname}, 0, {}, {v[0], 0, 0, 0}};
        // Shininess points to a single float, so reading v[1] to v[3] would run past it.
        if (pname != GL_SHININESS)
            for (int k = 1; k < 4; k++) c.f[k] = v[k];
        sPush(c);
    }
    real(face, pname, v);
}

}  // extern "C"

namespace astrobench {

// Call it only after Stop: while this object is recording, each call sent would be appended to the
// vector being walked. Only calls of the kinds below are repeated, so other GL state and the bound
// textures must still be as the recorded pass found them.
void CGlRecording::Replay() const {
    for (const SGlCall& c : calls_) {
        switch (c.op) {
        case SGlCall::Begin: glBegin(c.e[0]); break;
        case SGlCall::End: glEnd(); break;
        case SGlCall::Vertex2f: glVertex2f(c.f[0], c.f[1]); break;
        case SGlCall::Vertex3f: glVertex3f(c.f[0], c.f[1], c.f[2]); break;
        case SGlCall::TexCoord2f: glTexCoord2f(c.f[0], c.f[1]); break;
        case SGlCall::Color3f: glColor3f(c.f[0], c.f[1], c.f[2]); break;
        case SGlCall::Color4f: glColor4fv(c.f); break;
        case SGlCall::BindTexture: glBindTexture(c.e[0], c.u); break;
        case SGlCall::Enable: glEnable(c.e[0]); break;
        case SGlCall::Disable: glDisable(c.e[0]); break;
        case SGlCall::BlendFunc: glBlendFunc(c.e[0], c.e[1]); break;
        case SGlCall::Scissor: glScissor(c.i[0], c.i[1], c.i[2], c.i[3]); break;
        case SGlCall::Materialfv: glMaterialfv(c.e[0], c.e[1], c.f); break;
        }
    }
}

}  // namespace astrobench
