#pragma once
// TGA files: colour-mapped, true-colour and grey, raw and run-length.
#include <cstddef>
#include <cstring>

#include "files/FileIO.h"
#include "files/Graflib.h"

class CGraflibTga : public CGraflib {
public:
    CFileIO file;       // used by the row-by-row operations only
    int imageType = 0;  // image type of the file opened by OpenReadLine

    // Returns false only when the file cannot be opened; a file whose pixels
    // cannot be read leaves `data` null and width and height 0.
    bool Read(const char* name, SFileReadInfo* info = nullptr) override;
    // Returns 0 when the file cannot be written, else the pixel-data bytes + 18.
    int Write(const char* name, bool compress = false, CFileIO* out = nullptr) override;
    bool OpenReadLine(const char* name) override;
    bool ReadLine(void* row) override;  // rows in file order; false when none is left
    void CloseReadLine() override;
    bool OpenWriteLine(const char* name) override;  // 24-bit run-length file, top row first
    void WriteLine(void* row) override;
    void CloseWriteLine() override;

private:
    int linesLeft = 0;       // rows ReadLine may still deliver
    int paletteEntries = 0;  // colour map as read, for writing it back
    int paletteEntryBits = 0;
};

class CTgaKompbase {
public:
    virtual ~CTgaKompbase() = default;
    // Encodes `rows` rows of `width` pixels from src into dst, skipping `skip`
    // source pixels after each row; returns the bytes written. dst must hold
    // twice the raw size.
    virtual int Compress(void* src, unsigned char* dst, int width, int rows, int skip) = 0;
};

// Run-length packet coder for one pixel type (unsigned char, unsigned short,
// CPixel24). Packets hold at most 127 pixels and never cross a row end.
template <class T>
class CTgaKompressor : public CTgaKompbase {
public:
    int Compress(void* src, unsigned char* dst, int width, int rows, int skip) override {
        const unsigned char* s = static_cast<const unsigned char*>(src);
        unsigned char* d = dst;
        for (int r = 0; r < rows; r++) {
            int i = 0;
            while (i < width) {
                if (Same(s, i, i + 1, width)) {
                    int n = 2;
                    while (n < 127 && Same(s, i, i + n, width)) n++;
                    *d++ = static_cast<unsigned char>(128 + n - 1);
                    std::memcpy(d, s + static_cast<size_t>(i) * kSize, kSize);
                    d += kSize;
                    i += n;
                } else {
                    int n;
                    if (Same(s, i + 1, i + 2, width)) {
                        n = 1;
                    } else {
                        n = 2;
                        while (n < 127 && i + n < width && !Same(s, i + n, i + n + 1, width)) n++;
                    }
                    if (n > 127) n = 127;
                    if (n > width - i) n = width - i;
                    *d++ = static_cast<unsigned char>(n - 1);
                    std::memcpy(d, s + static_cast<size_t>(i) * kSize, static_cast<size_t>(n) * kSize);
                    d += static_cast<size_t>(n) * kSize;
                    i += n;
                }
            }
            s += (static_cast<size_t>(width) + skip) * kSize;
        }
        return static_cast<int>(d - dst);
    }

    // Decodes `count` pixels from the packets at src, which holds srcSize
    // bytes, into dst (or a new buffer of count pixels when dst is null).
    // Returns the buffer, or null for a stream that ends early or a packet that
    // would pass pixel `count` (a buffer it allocated is freed then). *used
    // gets the compressed bytes consumed.
    void* Decompress(unsigned char* src, void* dst, unsigned int count, int* used, size_t srcSize) {
        unsigned char* out = static_cast<unsigned char*>(dst);
        const bool own = out == nullptr;
        if (own) out = new unsigned char[static_cast<size_t>(count) * kSize];
        size_t pos = 0;
        size_t done = 0;
        bool ok = true;
        while (done < count) {
            if (pos >= srcSize) {
                ok = false;
                break;
            }
            unsigned char head = src[pos++];
            size_t n = (head & 127u) + 1u;
            if (n > count - done) {
                ok = false;
                break;
            }
            if (head & 128u) {
                if (srcSize - pos < kSize) {
                    ok = false;
                    break;
                }
                unsigned char* o = out + done * kSize;
                for (size_t k = 0; k < n; k++) std::memcpy(o + k * kSize, src + pos, kSize);
                pos += kSize;
            } else {
                if (srcSize - pos < n * kSize) {
                    ok = false;
                    break;
                }
                std::memcpy(out + done * kSize, src + pos, n * kSize);
                pos += n * kSize;
            }
            done += n;
        }
        if (used) *used = static_cast<int>(pos);
        if (!ok) {
            if (own) delete[] out;
            return nullptr;
        }
        return out;
    }

    // The same, reading the packets straight from `in`; fails (null) at the
    // end of the file and for a packet that would pass pixel `count`.
    void* Decompress(CFileIO* in, void* dst, unsigned int count) {
        unsigned char* out = static_cast<unsigned char*>(dst);
        const bool own = out == nullptr;
        if (own) out = new unsigned char[static_cast<size_t>(count) * kSize];
        size_t done = 0;
        bool ok = true;
        while (done < count) {
            int c = in->GetChar();
            if (c == CFileIO::kNoByte) {
                ok = false;
                break;
            }
            unsigned char head = static_cast<unsigned char>(c);
            size_t n = (head & 127u) + 1u;
            if (n > count - done) {
                ok = false;
                break;
            }
            unsigned char* o = out + done * kSize;
            if (head & 128u) {
                in->ReadBytes(o, static_cast<int>(kSize));
                if (in->IsEof()) {
                    ok = false;
                    break;
                }
                for (size_t k = 1; k < n; k++) std::memcpy(o + k * kSize, o, kSize);
            } else {
                in->ReadBytes(o, static_cast<int>(n * kSize));
                if (in->IsEof()) {
                    ok = false;
                    break;
                }
            }
            done += n;
        }
        if (!ok) {
            if (own) delete[] out;
            return nullptr;
        }
        return out;
    }

private:
    static constexpr size_t kSize = sizeof(T);

    // Pixels a and b of the row at s; a pixel past the row end equals nothing.
    static bool Same(const unsigned char* s, int a, int b, int width) {
        if (a >= width || b >= width) return false;
        T pa, pb;
        std::memcpy(&pa, s + static_cast<size_t>(a) * kSize, kSize);
        std::memcpy(&pb, s + static_cast<size_t>(b) * kSize, kSize);
        return pa == pb;
    }
};
