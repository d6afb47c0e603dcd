#pragma once
// TGA files: colour-mapped, true-colour and grey, raw and run-length.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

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
    // The colour map as read, for writing it back; it describes only the
    // buffer the read left in `palette`, not one a caller put there since.
    const void* paletteRead = nullptr;
    int paletteEntries = 0;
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
                // Comparisons stay inside the row: the last pixel has no successor.
                const unsigned char* p = s + static_cast<size_t>(i) * kSize;
                const int left = width - i;
                const int most = left < 127 ? left : 127;
                if (left >= 2 && Same(p, p + kSize)) {
                    int n = 2;
                    while (n < most && Same(p, p + n * kSize)) n++;
                    *d++ = static_cast<unsigned char>(128 + n - 1);
                    std::memcpy(d, p, kSize);
                    d += kSize;
                    i += n;
                } else {
                    // Up to the pixel that starts a run; a lone pixel before one.
                    int n = 1;
                    if (!(left >= 3 && Same(p + kSize, p + 2 * kSize))) {
                        n = 2;
                        while (n < most && !(n + 1 < left && Same(p + n * kSize, p + (n + 1) * kSize))) n++;
                        if (n > most) n = most;
                    }
                    *d++ = static_cast<unsigned char>(n - 1);
                    std::memcpy(d, p, static_cast<size_t>(n) * kSize);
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
        MemorySource in{src, srcSize, 0};
        void* out = Decode(in, dst, count);
        if (used) *used = static_cast<int>(in.pos);
        return out;
    }

    // The same, reading the packets straight from `in`; fails (null) at the
    // end of the file and for a packet that would pass pixel `count`.
    void* Decompress(CFileIO* in, void* dst, unsigned int count) {
        FileSource s{in};
        return Decode(s, dst, count);
    }

private:
    static constexpr size_t kSize = sizeof(T);

    // Largest packet: 128 pixels of at most 3 bytes. While both buffers hold
    // kSlack more bytes than the position, no packet can pass either end, so
    // the packets there are decoded without a check each, in whole blocks
    // that may run past the packet (never past kSlack): the next packets
    // overwrite those bytes. The last packets are decoded exactly.
    static constexpr size_t kSlack = 512;
    static_assert(128 * kSize + 64 <= kSlack, "a packet and its overshoot must fit the slack");

    // len bytes from s to o, in blocks of 32 bytes, the first two without a
    // loop; reads and writes up to 31 bytes past len, or up to 64 in all.
    // Two copies of 32, not one of 64: inlined into the file reader, gcc made
    // the one of 64 a rep movs, which took a third of the read's time.
    static void CopyBlocks(unsigned char* o, const unsigned char* s, size_t len) {
        std::memcpy(o, s, 32);
        std::memcpy(o + 32, s + 32, 32);
        for (size_t k = 64; k < len; k += 32) std::memcpy(o + k, s + k, 32);
    }

    // len bytes of the pixel value at v to o, in blocks of 48 bytes (a whole
    // number of pixels of every size), the first three of them without a
    // loop; writes up to 47 bytes past len, or up to 144 in all.
    static void FillBlocks(unsigned char* o, const unsigned char* v, size_t len) {
        // 24 bytes of the repeated value, built in registers.
        uint64_t w[3];
        Pattern(v, w);
        unsigned char block[48];
        std::memcpy(block, w, 24);
        std::memcpy(block + 24, w, 24);
        std::memcpy(o, block, 48);
        std::memcpy(o + 48, block, 48);
        std::memcpy(o + 96, block, 48);
        for (size_t k = 144; k < len; k += 48) std::memcpy(o + k, block, 48);
    }

    // w: 24 bytes (eight pixels of 3 bytes, twelve of 2, 24 of 1) of the
    // pixel value at v, in memory order.
    static void Pattern(const unsigned char* v, uint64_t* w) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if constexpr (kSize == 1) {
            w[0] = w[1] = w[2] = v[0] * 0x0101010101010101ull;
            return;
        } else if constexpr (kSize == 2) {
            w[0] = w[1] = w[2] = (v[0] | static_cast<uint64_t>(v[1]) << 8) * 0x0001000100010001ull;
            return;
        } else if constexpr (kSize == 3) {
            // Bytes 0-7: the value three times, the third cut short. Bytes
            // 8-15 and 16-23 begin one byte further back in the value each:
            // the word before, moved up a byte, with that byte put in front.
            const uint64_t x = v[0] | static_cast<uint64_t>(v[1]) << 8 | static_cast<uint64_t>(v[2]) << 16;
            w[0] = x * 0x0001000001000001ull;
            w[1] = w[0] << 8 | v[2];
            w[2] = w[1] << 8 | v[1];
            return;
        }
#endif
        unsigned char b[24];
        for (size_t k = 0; k < 24; k += kSize) std::memcpy(b + k, v, kSize);
        std::memcpy(w, b, 24);
    }

    // Packet bytes from memory, never past `size`.
    struct MemorySource {
        const unsigned char* src;
        size_t size;
        size_t pos;
        int Head() { return pos < size ? src[pos++] : -1; }
        bool Take(unsigned char* dst, size_t n) {
            if (size - pos < n) return false;
            std::memcpy(dst, src + pos, n);
            pos += n;
            return true;
        }
    };

    // Packet bytes from an open file, never past its end.
    struct FileSource {
        CFileIO* in;
        int Head() {
            int c = in->GetChar();
            return c == CFileIO::kNoByte ? -1 : static_cast<unsigned char>(c);
        }
        bool Take(unsigned char* dst, size_t n) { return in->ReadBytes(dst, static_cast<int>(n)) && !in->IsEof(); }
    };

    // Decodes the packets that lie kSlack bytes or more from the ends of both
    // buffers; returns the pixels written (Decode checks the rest).
    static size_t DecodeUnchecked(MemorySource& in, unsigned char* out, size_t count) {
        const size_t bytes = count * kSize;
        if (bytes < kSlack || in.size <= kSlack) return 0;
        const unsigned char* s = in.src + in.pos;
        // The last positions that leave kSlack bytes in each buffer.
        const unsigned char* const sFast = in.src + in.size - kSlack - 1;
        unsigned char* o = out;
        unsigned char* const oFast = out + bytes - kSlack;
        while (o <= oFast && s <= sFast) {
            const unsigned head = *s++;
            const size_t len = ((head & 127u) + 1u) * kSize;
            if (head & 128u) {
                FillBlocks(o, s, len);
                s += kSize;
            } else {
                CopyBlocks(o, s, len);
                s += len;
            }
            o += len;
        }
        in.pos = static_cast<size_t>(s - in.src);
        return static_cast<size_t>(o - out) / kSize;
    }

    template <class Source>
    void* Decode(Source& in, void* dst, unsigned int count) {
        unsigned char* out = static_cast<unsigned char*>(dst);
        const bool own = out == nullptr;
        if (own) out = new unsigned char[static_cast<size_t>(count) * kSize];
        size_t done = 0;
        if constexpr (std::is_same_v<Source, MemorySource>) done = DecodeUnchecked(in, out, count);
        bool ok = true;
        while (done < count) {
            const int head = in.Head();
            const size_t n = (static_cast<unsigned>(head) & 127u) + 1u;
            if (head < 0 || n > count - done) {
                ok = false;
                break;
            }
            unsigned char* o = out + done * kSize;
            if (head & 128) {
                if (!in.Take(o, kSize)) {
                    ok = false;
                    break;
                }
                Fill(o, n);
            } else if (!in.Take(o, n * kSize)) {
                ok = false;
                break;
            }
            done += n;
        }
        if (!ok) {
            if (own) delete[] out;
            return nullptr;
        }
        return out;
    }

    static bool Same(const unsigned char* a, const unsigned char* b) {
        T pa, pb;
        std::memcpy(&pa, a, kSize);
        std::memcpy(&pb, b, kSize);
        return pa == pb;
    }

    // Repeats the pixel at dst until dst holds n copies of it.
    static void Fill(unsigned char* dst, size_t n) {
        unsigned char v[kSize];
        std::memcpy(v, dst, kSize);
        // Four pixels per store where a run is long enough.
        unsigned char four[4 * kSize];
        for (size_t k = 0; k < 4; k++) std::memcpy(four + k * kSize, v, kSize);
        size_t k = 0;
        for (; k + 4 <= n; k += 4) std::memcpy(dst + k * kSize, four, sizeof(four));
        for (; k < n; k++) std::memcpy(dst + k * kSize, v, kSize);
    }
};
