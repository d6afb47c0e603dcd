#include "files/GraflibTga.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kHeaderSize = 18;
constexpr int kPaletteBytes = 768;  // 256 entries of blue, green, red

unsigned char* Bytes(void* p) { return static_cast<unsigned char*>(p); }

struct TgaHeader {
    int idLength;
    int colorMapType;
    int imageType;
    int mapLength;
    int mapEntryBits;
    int width;
    int height;
    int depth;
    int descriptor;

    long long MapBytes() const {
        return colorMapType == 1 ? static_cast<long long>(mapLength) * ((mapEntryBits + 7) / 8) : 0;
    }
};

int U16(const unsigned char* p) { return p[0] | (p[1] << 8); }
int S16(const unsigned char* p) { return static_cast<short>(static_cast<unsigned short>(U16(p))); }
void PutU16(unsigned char* p, int v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

TgaHeader ParseHeader(const unsigned char* h) {
    TgaHeader t;
    t.idLength = h[0];
    t.colorMapType = h[1];
    t.imageType = h[2];
    t.mapLength = U16(h + 5);
    t.mapEntryBits = h[7];
    t.width = S16(h + 12);
    t.height = S16(h + 14);
    t.depth = h[16];
    t.descriptor = h[17];
    return t;
}

// A size the readers take, and header, id field and colour map inside the
// image's `size` bytes.
bool HeaderFits(const TgaHeader& t, long long size) {
    if (t.width < 0 || t.height < 0 || t.width > kMaxImageSide || t.height > kMaxImageSide) return false;
    return kHeaderSize + static_cast<long long>(t.idLength) + t.MapBytes() <= size;
}

// Reads a colour map of mapBytes bytes into a new buffer of at least a whole
// 256-entry map, so that writing it back never reads past it (missing
// entries are black); null, with nothing kept, when the file ends first.
unsigned char* ReadColourMap(CFileIO& in, long long mapBytes) {
    const size_t alloc = mapBytes < kPaletteBytes ? kPaletteBytes : static_cast<size_t>(mapBytes);
    unsigned char* map = new unsigned char[alloc]();
    in.ReadBytes(map, static_cast<int>(mapBytes));
    if (in.IsEof()) {
        delete[] map;
        return nullptr;
    }
    return map;
}

// Reads n bytes into p; false unless every one of them was read.
bool ReadAll(CFileIO& in, void* p, size_t n) {
    in.ReadBytes(p, static_cast<int>(n));
    return !in.IsEof() && !in.stream->fail();
}

// The header Write puts in front of an image (top-left origin).
void MakeHeader(unsigned char* h, int width, int height, int bpp, bool withPalette, bool rle) {
    std::memset(h, 0, kHeaderSize);
    if (bpp == 16 || bpp == 24) {
        h[2] = rle ? 10 : 2;
    } else if (withPalette) {
        h[1] = 1;
        h[2] = rle ? 9 : 1;
        PutU16(h + 5, 256);
        h[7] = 24;
    } else if (bpp == 8) {
        h[2] = rle ? 11 : 3;
    }
    PutU16(h + 12, width);
    PutU16(h + 14, height);
    h[16] = static_cast<unsigned char>(bpp);
    h[17] = 0x20;
}

bool IsRunLength(int type) { return type == 9 || type == 10 || type == 11; }

bool Supported(int depth, int type) {
    if (depth == 8) return type == 1 || type == 3 || type == 9 || type == 11;
    if (depth == 16 || depth == 24) return type == 2 || type == 10;
    return false;
}

// One colour-map entry of the given size as blue, green, red.
void EntryToBgr(const unsigned char* e, int bits, unsigned char* bgr) {
    if (bits == 24 || bits == 32) {
        std::memcpy(bgr, e, 3);
    } else if (bits == 15 || bits == 16) {
        int v = U16(e);
        int b = v & 31, g = (v >> 5) & 31, r = (v >> 10) & 31;
        bgr[0] = static_cast<unsigned char>((b << 3) | (b >> 2));
        bgr[1] = static_cast<unsigned char>((g << 3) | (g >> 2));
        bgr[2] = static_cast<unsigned char>((r << 3) | (r >> 2));
    } else {
        bgr[0] = bgr[1] = bgr[2] = 0;
    }
}

int Compress(int depth, void* src, unsigned char* dst, int width, int rows) {
    if (depth == 8) return CTgaKompressor<unsigned char>().Compress(src, dst, width, rows, 0);
    if (depth == 16) return CTgaKompressor<unsigned short>().Compress(src, dst, width, rows, 0);
    return CTgaKompressor<CPixel24>().Compress(src, dst, width, rows, 0);
}

void* Decompress(int depth, unsigned char* src, size_t srcSize, void* dst, unsigned int count) {
    if (depth == 8) return CTgaKompressor<unsigned char>().Decompress(src, dst, count, nullptr, srcSize);
    if (depth == 16) return CTgaKompressor<unsigned short>().Decompress(src, dst, count, nullptr, srcSize);
    return CTgaKompressor<CPixel24>().Decompress(src, dst, count, nullptr, srcSize);
}

}  // namespace

bool CGraflibTga::Read(const char* name, SFileReadInfo* info) {
    CFileIO own;
    CFileIO* in;
    long long size;
    if (info) {
        in = info->file;
        if (!in || !in->readOpen) return false;
        size = info->size;
    } else {
        size = CFileIO::GetFileSize(name);
        if (!own.OpenFileRead(name)) return false;
        in = &own;
    }

    unsigned char* pixels = nullptr;
    bool ownPixels = true;
    unsigned char* pal = nullptr;
    // Leaves the object without pixels; still a successful read of the file.
    auto reject = [&]() {
        if (ownPixels) delete[] pixels;
        delete[] pal;
        data = nullptr;
        palette = nullptr;
        width = 0;
        height = 0;
        if (!info) own.CloseFile();
        return true;
    };

    if (info) {
        in->Clear();
        if (info->offset < 0 || !in->SetReadPos(info->offset)) return reject();
    }
    if (size < kHeaderSize) return reject();
    unsigned char h[kHeaderSize];
    in->ReadBytes(h, kHeaderSize);
    if (in->IsEof()) return reject();
    const TgaHeader t = ParseHeader(h);
    data = nullptr;
    palette = nullptr;
    if (!HeaderFits(t, size)) return reject();
    width = t.width;
    height = t.height;
    bpp = t.depth;

    in->SkipBytes(t.idLength);
    const long long mapBytes = t.MapBytes();
    paletteEntries = 0;
    paletteEntryBits = 0;
    if (mapBytes > 0) {
        if (t.depth == 8) {
            pal = ReadColourMap(*in, mapBytes);
            if (!pal) return reject();
            paletteEntries = t.mapLength;
            paletteEntryBits = t.mapEntryBits;
        } else {
            in->SkipBytes(static_cast<int>(mapBytes));
        }
    }
    const long long dataBytes = size - kHeaderSize - t.idLength - mapBytes;

    if (!Supported(t.depth, t.imageType)) {
        if (t.depth == 24) std::printf("***** CGraflibTga::Read - Unsupported Image Type:%d\n", t.imageType);
        return reject();
    }
    const size_t count = static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
    const size_t pixelBytes = static_cast<size_t>(t.depth / 8);
    if (count == 0) return reject();

    if (!IsRunLength(t.imageType)) {
        const size_t need = count * pixelBytes;
        if (static_cast<long long>(need) > dataBytes) return reject();
        pixels = new unsigned char[need];
        if (!ReadAll(*in, pixels, need)) return reject();
    } else {
        // A packet of 1 + pixelBytes bytes yields at most 128 pixels: a
        // header that claims more than the data can hold is a lie, and is
        // refused before anything is allocated for it.
        const unsigned long long most =
            (static_cast<unsigned long long>(dataBytes) / (1 + pixelBytes) + 1) * 128ull;
        if (count > most) return reject();
        // Not zeroed: the read fills every byte, or the file is rejected.
        std::unique_ptr<unsigned char[]> packed(new unsigned char[static_cast<size_t>(dataBytes)]);
        if (dataBytes > 0 && !ReadAll(*in, packed.get(), static_cast<size_t>(dataBytes))) return reject();
        void* dest = info ? info->dest : nullptr;
        ownPixels = dest == nullptr;
        pixels = Bytes(Decompress(t.depth, packed.get(), static_cast<size_t>(dataBytes), dest,
                                  static_cast<unsigned int>(count)));
        if (!pixels) return reject();
    }

    data = pixels;
    palette = pal;
    paletteRead = pal;
    // Bits 4 and 5 clear: bottom row first in the file.
    if ((t.descriptor & 0x30) == 0) Yflip();
    if (!info) own.CloseFile();
    return true;
}

int CGraflibTga::Write(const char* name, bool compress, CFileIO* out) {
    std::printf("CGraflibTga::Write %s\n", name ? name : "");
    if (!data || width < 0 || height < 0 || width > 0xffff || height > 0xffff) return 0;
    // Only 8, 16 and 24 bits have a packet coder; other depths are written raw.
    const bool rle = compress && (bpp == 8 || bpp == 16 || bpp == 24);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const size_t raw = count * static_cast<size_t>(bpp / 8);
    // The result counts the pixel bytes in an int: an image whose data (at
    // worst one packet header per pixel) would not fit it is not written.
    const size_t most = rle ? count * static_cast<size_t>(bpp / 8 + 1) : raw;
    if (most > static_cast<size_t>(INT_MAX - kHeaderSize)) return 0;

    CFileIO own;
    CFileIO* o = out;
    if (!o) {
        if (!own.OpenFileWrite(name)) return 0;
        o = &own;
    }
    if (!o->writeOpen) return 0;

    unsigned char h[kHeaderSize];
    const bool withPalette = bpp == 8 && palette != nullptr;
    MakeHeader(h, width, height, bpp, withPalette, rle);

    std::vector<unsigned char> packed;
    const unsigned char* pixels = Bytes(data);
    size_t length = raw;
    if (rle) {
        packed.resize(2 * raw + 16);
        length = static_cast<size_t>(Compress(bpp, data, packed.data(), width, height));
        pixels = packed.data();
    }

    o->WriteBytes(h, kHeaderSize);
    if (withPalette) {
        unsigned char pal[kPaletteBytes] = {};
        if (paletteEntries > 0 && palette == paletteRead) {
            // The colour map this object read, whatever its entry size.
            const int entryBytes = (paletteEntryBits + 7) / 8;
            const unsigned char* src = Bytes(palette);
            for (int i = 0; i < paletteEntries && i < 256; i++) EntryToBgr(src + i * entryBytes, paletteEntryBits, pal + 3 * i);
        } else {
            std::memcpy(pal, palette, kPaletteBytes);
        }
        o->WriteBytes(pal, kPaletteBytes);
    }
    o->WriteBytes(pixels, static_cast<int>(length));
    // The stream buffers: a write error (a full disk) shows only once flushed.
    o->stream->flush();
    const bool failed = o->stream->fail();
    if (!out) own.CloseFile();
    if (failed) return 0;
    return static_cast<int>(length) + kHeaderSize;
}

bool CGraflibTga::OpenReadLine(const char* name) {
    const long long size = CFileIO::GetFileSize(name);
    if (!file.OpenFileRead(name)) return false;
    unsigned char h[kHeaderSize];
    bool ok = size >= kHeaderSize;
    if (ok) {
        file.ReadBytes(h, kHeaderSize);
        ok = !file.IsEof();
    }
    TgaHeader t{};
    if (ok) {
        t = ParseHeader(h);
        ok = HeaderFits(t, size);
    }
    unsigned char* pal = nullptr;
    if (ok) {
        file.SkipBytes(t.idLength);
        const long long mapBytes = t.MapBytes();
        if (mapBytes > 0) {
            pal = ReadColourMap(file, mapBytes);
            ok = pal != nullptr;
        }
    }
    if (!ok) {
        file.CloseFile();
        return false;
    }
    width = t.width;
    height = t.height;
    bpp = t.depth;
    imageType = t.imageType;
    palette = pal;
    paletteRead = pal;
    paletteEntries = pal ? t.mapLength : 0;
    paletteEntryBits = pal ? t.mapEntryBits : 0;
    data = nullptr;
    linesLeft = height;
    return true;
}

bool CGraflibTga::ReadLine(void* row) {
    if (!file.readOpen || linesLeft <= 0 || !row) return false;
    bool ok = false;
    const int rowBytes = width * (bpp / 8);
    if (imageType == 1 || imageType == 2 || imageType == 3) {
        file.ReadBytes(row, rowBytes);
        ok = !file.IsEof();
    } else if (imageType == 10 && bpp == 24) {
        ok = CTgaKompressor<CPixel24>().Decompress(&file, row, static_cast<unsigned int>(width)) != nullptr;
    } else if (imageType == 10 && bpp == 16) {
        ok = CTgaKompressor<unsigned short>().Decompress(&file, row, static_cast<unsigned int>(width)) != nullptr;
    } else if ((imageType == 9 || imageType == 11) && bpp == 8) {
        ok = CTgaKompressor<unsigned char>().Decompress(&file, row, static_cast<unsigned int>(width)) != nullptr;
    }
    // A short file, or a packet across the row end, ends the sequence.
    linesLeft = ok ? linesLeft - 1 : 0;
    return ok;
}

void CGraflibTga::CloseReadLine() {
    file.CloseFile();
    linesLeft = 0;
}

bool CGraflibTga::OpenWriteLine(const char* name) {
    if (width < 0 || height < 0 || width > 0xffff || height > 0xffff) return false;
    if (!file.OpenFileWrite(name)) return false;
    data = nullptr;
    if (bpp == 24) {
        unsigned char h[kHeaderSize];
        MakeHeader(h, width, height, 24, false, true);
        file.WriteBytes(h, kHeaderSize);
    }
    return true;
}

void CGraflibTga::WriteLine(void* row) {
    if (!file.writeOpen || bpp != 24 || width <= 0 || !row) return;
    std::vector<unsigned char> packed(static_cast<size_t>(width) * 6);
    int n = CTgaKompressor<CPixel24>().Compress(row, packed.data(), width, 1, 0);
    file.WriteBytes(packed.data(), n);
}

void CGraflibTga::CloseWriteLine() { file.CloseFile(); }
