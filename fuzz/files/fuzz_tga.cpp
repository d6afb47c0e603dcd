// TGA reader, row reader and packet coders. Whatever the reader accepts must
// survive a write and read back byte for byte, raw and run-length.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/GraflibTga.h"
#include "fuzz_file.h"

namespace {

// Owns its pixel and palette buffers, so an object that only borrows them must clear both pointers
// before it is destroyed.
struct Image : CGraflibTga {
    ~Image() {
        delete[] static_cast<unsigned char*>(data);
        delete[] static_cast<unsigned char*>(palette);
    }
    size_t Bytes() const { return static_cast<size_t>(width) * height * (bpp / 8); }
};

void RoundTrip(const Image& in, const std::string& path) {
    // Both passes write the same path, so the second file replaces the first after that one has
    // been checked.
    for (bool compress : {false, true}) {
        Image out;
        out.width = in.width;
        out.height = in.height;
        out.bpp = in.bpp;
        out.data = in.data;
        out.palette = in.palette;
        int n = out.Write(path.c_str(), compress, nullptr);
        // out only borrowed these buffers; left in place, its destructor would free memory that in
        // still owns.
        out.data = nullptr;
        out.palette = nullptr;
        if (n <= 0) std::abort();
        Image back;
        if (!back.Read(path.c_str(), nullptr) || !back.data) std::abort();
        if (back.width != in.width || back.height != in.height || back.bpp != in.bpp) std::abort();
        if (std::memcmp(back.data, in.data, in.Bytes()) != 0) std::abort();
    }
}

template <class T>
void Packets(const uint8_t* data, size_t size) {
    // data[2] is read below and size - 3 must not wrap around.
    if (size < 3) return;
    // Decoding: a pixel count, then packets.
    unsigned count = data[0] | (data[1] << 8);
    CTgaKompressor<T> k;
    int used = 0;
    // With no destination given, the decoder hands back a buffer of its own, which is released
    // here.
    void* out = k.Decompress(const_cast<uint8_t*>(data + 2), nullptr, count, &used, size - 2);
    if (out && (used < 0 || static_cast<size_t>(used) > size - 2)) std::abort();
    delete[] static_cast<unsigned char*>(out);

    // Encoding: the rest as rows of pixels, which must decode to themselves.
    const int width = data[2] % 200 + 1;
    // With 103 bytes, two-byte pixels and data[2] = 9, there are 50 pixels at width 10, so 5 rows
    // and 100 raw bytes.
    const size_t pixels = (size - 3) / sizeof(T);
    const int rows = static_cast<int>(pixels / width);
    if (rows == 0) return;
    const size_t raw = static_cast<size_t>(rows) * width * sizeof(T);
    std::vector<unsigned char> src(data + 3, data + 3 + raw);
    // Twice the raw size has room even for one header byte before every one-byte pixel.
    std::vector<unsigned char> packed(2 * raw);
    int n = k.Compress(src.data(), packed.data(), width, rows, 0);
    if (n <= 0 || static_cast<size_t>(n) > packed.size()) std::abort();
    std::vector<unsigned char> back(raw);
    if (!k.Decompress(packed.data(), back.data(), static_cast<unsigned>(rows * width), &used, n)) std::abort();
    // The decoder must use up exactly the bytes the encoder produced, not merely restore the
    // pixels.
    if (used != n || back != src) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::string dir = FuzzScratchDir();
    const std::string path = dir + "in.tga";
    FuzzWriteFile(path, data, size);

    {
        Image img;
        // A false result aborts even for arbitrary bytes: a refused file has to show as null data,
        // with no size or palette left behind.
        if (!img.Read(path.c_str(), nullptr)) std::abort();
        if (img.data) {
            if (img.width <= 0 || img.height <= 0) std::abort();
            RoundTrip(img, dir + "out.tga");
        } else if (img.width || img.height || img.palette) {
            std::abort();
        }
    }
    {
        Image img;
        if (img.OpenReadLine(path.c_str())) {
            std::vector<unsigned char> row(static_cast<size_t>(img.width) * (img.bpp / 8));
            int rows = 0;
            while (img.ReadLine(row.data())) rows++;
            // The row reader may stop early on a short file but must not deliver more rows than
            // the height it reported.
            if (rows > img.height) std::abort();
            img.CloseReadLine();
        }
    }
    Packets<unsigned char>(data, size);
    Packets<unsigned short>(data, size);
    Packets<CPixel24>(data, size);
    return 0;
}
