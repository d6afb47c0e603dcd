// JPEG reader: every libjpeg error ends in an exception or a false result,
// never in a process exit, a jump into a finished call or a bad access.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/GraflibJpeg.h"
#include "fuzz_file.h"

namespace {

struct Image : CGraflibJpeg {
    ~Image() { delete[] static_cast<unsigned char*>(data); }
};

// Decoding time grows with the size a header claims, not with the input.
constexpr long kMaxPixels = 1 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string dir = FuzzScratchDir();
    const std::string path = dir + "in.jpg";
    FuzzWriteFile(path, data, size);

    CGraphicsJpeg probe;
    short w = 0, h = 0;
    int c = 0;
    if (probe.GetJpegSize(path.c_str(), &w, &h, &c)) {
        if (static_cast<long>(static_cast<unsigned short>(w)) * static_cast<unsigned short>(h) > kMaxPixels) return 0;
    }

    {
        Image img;
        try {
            img.Read(path.c_str(), nullptr);
            if (!img.data || img.width <= 0 || img.height <= 0) std::abort();
            // A decoded colour image goes back through the writer.
            if (img.bpp == 24 && static_cast<long>(img.width) * img.height <= 4096) {
                img.quality = 75;
                img.Write((dir + "out.jpg").c_str(), false, nullptr);
                Image back;
                back.Read((dir + "out.jpg").c_str(), nullptr);
                if (back.width != img.width || back.height != img.height) std::abort();
            }
        } catch (CGraflibException& e) {
            if (e.code != 1 || img.data) std::abort();
        }
    }
    {
        Image img;
        try {
            if (img.OpenReadLine(path.c_str())) {
                std::vector<unsigned char> row(static_cast<size_t>(img.width) * (img.bpp / 8));
                int rows = 0;
                while (img.ReadLine(row.data())) rows++;
                if (rows > img.height) std::abort();
                img.CloseReadLine();
            }
        } catch (CGraflibException& e) {
            if (e.code != 1) std::abort();
        }
    }
    CGraphicsJpeg scan;
    scan.read_JPEG_file(path.c_str());
    return 0;
}
