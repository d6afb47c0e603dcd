#pragma once
// Records the GL calls of the interface pass so that the floor can send the
// very same calls again without the interface's own work. The bench binary
// defines these GL entry points itself; each forwards to the driver's, and
// appends itself to the recording while one runs.
#include <GL/gl.h>

#include <cstddef>
#include <vector>

namespace astrobench {

struct SGlCall {
    enum EOp : unsigned char {
        Begin, End, Vertex2f, Vertex3f, TexCoord2f, Color3f, Color4f, BindTexture,
        Enable, Disable, BlendFunc, Scissor, Materialfv
    };
    EOp op;
    GLenum e[2];
    GLuint u;
    GLint i[4];
    GLfloat f[4];
};

class CGlRecording {
public:
    void Start();                 // forgets what was recorded before
    void Stop();
    void Replay() const;          // sends the recorded calls, in order
    size_t Size() const { return calls_.size(); }

private:
    std::vector<SGlCall> calls_;
};

}  // namespace astrobench
