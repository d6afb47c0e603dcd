#pragma once
// An image in memory and the pixel operations the texture loaders need.
// Readers of the concrete formats are CGraflibTga and CGraflibJpeg.
#include <string>

class CFileIO;

// Pixel buffer and its shape. `data` and `palette` are allocated as
// unsigned char[] (free them with delete[] static_cast<unsigned char*>(...)).
struct CDataRect {
    void* data = nullptr;     // rows top first, tightly packed, bytes in file order
    void* palette = nullptr;  // colour-map bytes of a colour-mapped image, else null
    int width = 0;
    int height = 0;
    int bpp = 0;  // 8, 16, 24 or 32
};

// The largest width and the largest height a reader takes: GL's largest
// texture side (16384 on llvmpipe, as on most drivers), so that every image
// read fits one texture and each tile of a split one is smaller. A header
// that claims more is refused like other bad bytes, before anything is
// allocated for its pixels.
constexpr int kMaxImageSide = 16384;

// An image that lies inside an already open file.
struct SFileReadInfo {
    CFileIO* file = nullptr;  // the open file
    int offset = 0;           // where the image begins
    int size = 0;             // its length in bytes
    void* dest = nullptr;     // buffer to decode into, or null to allocate
};

// Three bytes, nothing after them: an array overlays a 24-bit row.
struct CPixel24 {
    unsigned char c0;
    unsigned char c1;
    unsigned char c2;

    // Without short-circuit branches: the run-length coder compares every pixel.
    bool operator==(const CPixel24& p) const { return ((c0 ^ p.c0) | (c1 ^ p.c1) | (c2 ^ p.c2)) == 0; }
    bool operator!=(const CPixel24& p) const { return !(*this == p); }
    void SwapRedBlue() {
        unsigned char t = c0;
        c0 = c2;
        c2 = t;
    }
    void Set(unsigned char a, unsigned char b, unsigned char c) {
        c0 = a;
        c1 = b;
        c2 = c;
    }
    void Set(unsigned int v) {
        c0 = static_cast<unsigned char>(v & 0xff);
        c1 = static_cast<unsigned char>((v >> 8) & 0xff);
        c2 = static_cast<unsigned char>((v >> 16) & 0xff);
    }
    int Brightness() const { return c0 + c1 + c2; }
};
static_assert(sizeof(CPixel24) == 3, "CPixel24 must overlay 24-bit rows");

// Thrown by value when an image file cannot be read (code 1) or written (code 2).
class CGraflibException {
public:
    CGraflibException(int c, const std::string& f) : code(c), file(f) {}
    int code;
    std::string file;
};

// Abstract image. Destroying it frees neither `data` nor `palette`: their
// owner frees them first.
class CGraflib : public CDataRect {
public:
    virtual ~CGraflib() = default;

    virtual bool Read(const char* name, SFileReadInfo* info = nullptr) = 0;
    virtual int Write(const char* name, bool compress = false, CFileIO* out = nullptr) = 0;
    virtual bool OpenReadLine(const char* name) = 0;
    virtual bool ReadLine(void* row) = 0;
    virtual void CloseReadLine() = 0;
    virtual bool OpenWriteLine(const char* name) = 0;
    virtual void WriteLine(void* row) = 0;
    virtual void CloseWriteLine() = 0;

    // Pixel operations; each leaves an image without pixels unchanged.
    void SwapRedBlue();     // 24 bit: byte 0 <-> byte 2 of every pixel
    void GreyScale24bit();  // 24 bit: every byte becomes the mean of the three
    // Merges an 8-bit image of the same size as alpha channel: 24 bit becomes
    // 32 bit, 32 bit gets its fourth bytes replaced. 1 on success, 0 when refused.
    int InterleaveAlpha(CGraflib* alpha);
    void Yflip();  // reverses the order of the rows
    // Halves the row at src and the row offset units behind it into count / 2
    // pixels at dst (2 x 2 box, sum >> 2); 8, 16 (whole words) and 24 bit
    // (one channel per call). Offsets count bytes, 16-bit words for 16 bit.
    void DownScaleLine2(void* src, void* dst, int count, int offset, int channel);
    void DownScaleLine2(void* src, void* dst, int offset);  // a whole row, every channel
};
