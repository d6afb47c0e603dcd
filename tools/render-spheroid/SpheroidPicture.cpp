/*
 * Paints a globe map, draws a body with fixed-function OpenGL under a fixed camera and light,
 * reads the picture back and writes it as PNG or JPEG. Render and ReadRgb need a current context,
 * and ReadRgb takes the back buffer, so it belongs after Render and before a buffer swap. Images
 * are packed RGB with the top row first and no row padding, so what ReadRgb or MakeGlobeImage
 * returns can go straight to either writer.
 */
#include "SpheroidPicture.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "glkit/Ellipsoid.h"
#include "tools/rgbfiles/RgbFiles.h"

namespace picture {

namespace {

// Render and OutlineRadius share this camera; changing it in only one of them would make the
// computed outline miss the drawn one.
constexpr double kFovDeg = 45.0;
constexpr double kDistance = 60.0;
constexpr double kRadius = 20.0;

// Expects a hue of 0 or more. Hue 90, s 0.5, v 0.8 lies halfway through sector 1 and gives 0.6,
// 0.8, 0.4, stored as 153, 204, 102.
void sHsv(double hueDeg, double s, double v, unsigned char* out) {
    const double h = std::fmod(hueDeg, 360.0) / 60.0;
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // These are the values of sector 0, which is why the default case changes nothing.
    double r = v, g = t, b = p;
    switch (i) {
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    case 5: r = v, g = p, b = q; break;
    default: break;
    }
    out[0] = static_cast<unsigned char>(r * 255 + 0.5);
    out[1] = static_cast<unsigned char>(g * 255 + 0.5);
    out[2] = static_cast<unsigned char>(b * 255 + 0.5);
}

// Strokes of a letter in its box, u left to right and v top to bottom.
bool sLetterN(double u, double v) { return u < 0.2 || u > 0.8 || std::fabs(u - v) < 0.14; }
bool sLetterS(double u, double v) {
    return v < 0.16 || v > 0.84 || std::fabs(v - 0.5) < 0.08 || (u < 0.2 && v < 0.5) || (u > 0.8 && v > 0.5);
}

// Position inside a letter box centred at image angle a0 and latitude phi0.
bool sInLetter(double a, double phi, double a0, double phi0, bool north) {
    const double halfW = 6.0, halfH = 9.0;
    // Brings the difference into -180..180, so a box also works across the image's side edges: 350
    // against 20 gives -30.
    double da = std::fmod(a - a0 + 540.0, 360.0) - 180.0;
    // Taken as phi0 - phi so that v grows southward, down the letter.
    const double dp = phi0 - phi;
    if (std::fabs(da) > halfW || std::fabs(dp) > halfH) return false;
    const double u = (da + halfW) / (2 * halfW), v = (dp + halfH) / (2 * halfH);
    return north ? sLetterN(u, v) : sLetterS(u, v);
}

// Running CRC-32 register: the caller passes the starting value and does the final inversion, so
// one checksum can continue over several buffers.
uint32_t sCrc(const unsigned char* p, size_t n, uint32_t crc) {
    static uint32_t table[256];
    static bool made = false;
    if (!made) {
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        made = true;
    }
    for (size_t i = 0; i < n; i++) crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// Most significant byte first, as PNG wants its integers and zlib its checksum.
void sPut32(std::vector<unsigned char>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
}

void sChunk(std::FILE* f, const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> head;
    sPut32(head, static_cast<uint32_t>(data.size()));
    std::fwrite(head.data(), 1, 4, f);
    // The checksum covers type and data but not the length, while the length counts the data
    // alone.
    uint32_t crc = sCrc(reinterpret_cast<const unsigned char*>(type), 4, 0xFFFFFFFFu);
    crc = sCrc(data.data(), data.size(), crc);
    std::fwrite(type, 1, 4, f);
    std::fwrite(data.data(), 1, data.size(), f);
    std::vector<unsigned char> tail;
    sPut32(tail, crc ^ 0xFFFFFFFFu);
    std::fwrite(tail.data(), 1, 4, f);
}

}  // namespace

std::vector<unsigned char> MakeGlobeImage(int w, int h, bool markers) {
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    // Half-widths in degrees, each worth 0.675 of a pixel, so a line always catches one pixel
    // centre and at most two.
    const double lineA = 0.45 * 360.0 / w * 1.5, lineP = 0.45 * 180.0 / h * 1.5;
    for (int y = 0; y < h; y++) {
        const double phi = 90.0 - 180.0 * (y + 0.5) / h;
        for (int x = 0; x < w; x++) {
            const double a = 360.0 * (x + 0.5) / w;
            unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            // Saturation fades toward the poles, where every hue meets.
            sHsv(a, 0.6 * std::cos(phi * M_PI / 180.0), 0.9 - 0.3 * std::fabs(phi) / 90.0, p);
            if (!markers) continue;
            const double dm = std::fabs(std::fmod(a + 10.0, 20.0) - 10.0);  // to the nearest 10 + 20k
            const double dpar = std::fmin(std::fabs(std::fabs(phi) - 15.0),
                                          std::fmin(std::fabs(std::fabs(phi) - 45.0), std::fabs(std::fabs(phi) - 75.0)));
            // dm grows from 0 at multiples of 20 to 10 midway between them, so the meridian lines
            // fall at 10, 30, 50 and so on.
            if (dm > 10.0 - lineA || dpar < lineP) p[0] = p[1] = p[2] = 40;
            bool letterN = false, letterS = false;
            for (int k = 0; k < 4; k++) {
                letterN = letterN || sInLetter(a, phi, 20.0 + 90.0 * k, 60.0, true);
                letterS = letterS || sInLetter(a, phi, 20.0 + 90.0 * k, -60.0, false);
            }
            // Painted after the lines because the letters at 110 and 290 sit right on a meridian
            // line and have to cover it.
            if (letterN || letterS) p[0] = p[1] = p[2] = 250;
            if (phi > 78.0) {
                p[0] = 220;
                p[1] = 30;
                p[2] = 30;
            } else if (phi < -78.0) {
                p[0] = 30;
                p[1] = 30;
                p[2] = 150;
            }
        }
    }
    return rgb;
}

bool WriteJpeg(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb) {
    return rgbfiles::WriteJpeg(path, w, h, rgb.data(), 92);
}

// The outline is where sight lines touch the sphere, so the distance to the tangent point replaces
// kDistance. For h = 600 this gives about 256 pixels; plain kRadius / kDistance would give 241.
double OutlineRadius(int h) {
    const double f = (h / 2.0) / std::tan(kFovDeg / 2.0 * M_PI / 180.0);
    return f * kRadius / std::sqrt(kDistance * kDistance - kRadius * kRadius);
}

void Render(CGL_EllipsoidPatched& body, int x, int y, int w, int h, const SView& view) {
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box; without it, pictures elsewhere in
    // the window would be wiped.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFovDeg, static_cast<double>(w) / h, 1.0, 200.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The viewer's camera: from -z toward the origin, y up.
    gluLookAt(0, 0, -kDistance, 0, 0, 0, 0, 1, 0);
    const GLfloat lightDir[4] = {0.6f, 0.5f, -1.0f, 0.0f};  // upper left, toward the camera
    const GLfloat white[4] = {1, 1, 1, 1};
    const GLfloat ambient[4] = {0.3f, 0.3f, 0.3f, 1};
    const GLfloat black[4] = {0, 0, 0, 1};
    // OpenGL transforms the light by the current modelview matrix, so it is set after gluLookAt
    // and before the rotations: the light stays with the camera while the body turns.
    glLightfv(GL_LIGHT0, GL_POSITION, lightDir);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glColor4f(1, 1, 1, 1);

    // The viewer faces longitude 270 (-z); a turn by t about y moves a
    // longitude l to l - t. The tilt leans +y toward the camera.
    glRotatef(-view.tilt, 1, 0, 0);
    // The rotation issued last acts first, so the body spins about its own axis before that axis
    // is tilted. lonCentre 300 turns by 30 and brings longitude 300 to 270, facing the camera.
    glRotatef(view.lonCentre - 270.0f, 0, 1, 0);
    body.DrawDisplayList();

    // The viewport, matrices and light settings stay as set here.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
}

std::vector<unsigned char> ReadRgb(int x, int y, int w, int h) {
    std::vector<unsigned char> bottomUp(static_cast<size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    // With the default alignment of 4, a row of 5 pixels would take 16 bytes instead of 15 and the
    // read would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> rgb(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 3;
    // OpenGL delivers the bottom row first, so row r moves to h - 1 - r.
    for (int r = 0; r < h; r++)
        std::copy(bottomUp.begin() + static_cast<std::ptrdiff_t>(r * row), bottomUp.begin() + static_cast<std::ptrdiff_t>((r + 1) * row),
                  rgb.begin() + static_cast<std::ptrdiff_t>((h - 1 - r) * row));
    return rgb;
}

bool WritePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::fwrite(signature, 1, 8, f);

    std::vector<unsigned char> ihdr;
    sPut32(ihdr, static_cast<uint32_t>(w));
    sPut32(ihdr, static_cast<uint32_t>(h));
    for (unsigned char b : {8, 2, 0, 0, 0}) ihdr.push_back(b);  // 8-bit RGB, no interlace
    sChunk(f, "IHDR", ihdr);

    // Filter byte 0 before each row, then stored (uncompressed) deflate blocks.
    std::vector<unsigned char> raw;
    const size_t row = static_cast<size_t>(w) * 3;
    for (int y = 0; y < h; y++) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y * row), rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    }
    std::vector<unsigned char> z = {0x78, 0x01};
    // A stored block's length has 16 bits, hence the limit of 65535. A 200 x 200 picture has
    // 120200 raw bytes and becomes blocks of 65535 and 54665. The test for pos == 0 gives empty
    // data its one final block.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Length and then its complement, low byte first, unlike the integers from sPut32.
        z.push_back(static_cast<unsigned char>(n & 0xff));
        z.push_back(static_cast<unsigned char>(n >> 8));
        z.push_back(static_cast<unsigned char>(~n & 0xff));
        z.push_back(static_cast<unsigned char>((~n >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
        if (last) break;
    }
    // Adler-32 over the raw bytes, filter bytes included but block headers left out.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    sPut32(z, (b << 16) | a);
    sChunk(f, "IDAT", z);
    sChunk(f, "IEND", {});
    // Closing flushes what is still buffered, so a failure can first show here.
    return std::fclose(f) == 0;
}

}  // namespace picture
