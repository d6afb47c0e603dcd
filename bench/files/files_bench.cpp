// TGA run-length decoding and encoding, the TGA file read and JPEG decoding
// of a 2048 x 1024 image, each measured beside a reference of the same run:
// memcpy of the same bytes for the TGA coder, the same file read by fread and
// decoded from memory for the TGA file read, libjpeg's own minimal decoding
// loop of the same file for JPEG. The table at the end gives our throughput
// as a fraction of the reference's (1.00: as fast as the reference).
//
// The machine is shared and its load comes and goes, so the figures the
// readers are held to are also measured in pairs: each iteration runs ours
// and the reference in turn, and a repetition reports the ratio of the two
// sums; the table gives the median of the repetitions.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"

namespace {

constexpr int kWidth = 2048;
constexpr int kHeight = 1024;
constexpr size_t kRawBytes = static_cast<size_t>(kWidth) * kHeight * 3;

// Texture-like content: runs of 1 to 48 equal pixels between stretches of
// noise, so that both packet kinds occur.
const std::vector<unsigned char>& Image() {
    static const std::vector<unsigned char> img = [] {
        std::vector<unsigned char> v(kRawBytes);
        unsigned s = 2026;
        auto next = [&s] { return s = s * 1103515245u + 12345u, s >> 16; };
        size_t i = 0;
        while (i < v.size()) {
            size_t run = (next() % 48 + 1) * 3;
            unsigned char b = static_cast<unsigned char>(next()), g = static_cast<unsigned char>(next()),
                          r = static_cast<unsigned char>(next());
            for (size_t k = 0; k < run && i < v.size(); k += 3, i += 3) v[i] = b, v[i + 1] = g, v[i + 2] = r;
            size_t noise = (next() % 24) * 3;
            for (size_t k = 0; k < noise && i < v.size(); k++, i++) v[i] = static_cast<unsigned char>(next());
        }
        return v;
    }();
    return img;
}

const std::vector<unsigned char>& Packed() {
    static const std::vector<unsigned char> packed = [] {
        std::vector<unsigned char> p(2 * kRawBytes);
        int n = CTgaKompressor<CPixel24>().Compress(const_cast<unsigned char*>(Image().data()), p.data(), kWidth,
                                                     kHeight, 0);
        p.resize(static_cast<size_t>(n));
        return p;
    }();
    return packed;
}

std::string ScratchFile(const char* name) {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "astrolon_bench_files-XXXXXX").string();
        if (!mkdtemp(&d[0])) std::abort();
        return d + "/";
    }();
    return dir + name;
}

// A photo-like colour JPEG at the texture loaders' quality.
const std::string& JpegFile() {
    static const std::string path = [] {
        std::string p = ScratchFile("texture.jpg");
        std::vector<unsigned char> rgb(kRawBytes);
        unsigned s = 7;
        for (int y = 0; y < kHeight; y++)
            for (int x = 0; x < kWidth; x++) {
                unsigned char* px = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
                s = s * 1103515245u + 12345u;
                int n = static_cast<int>((s >> 16) % 24);
                px[0] = static_cast<unsigned char>((x / 8 + n) & 255);
                px[1] = static_cast<unsigned char>((y / 4 + n) & 255);
                px[2] = static_cast<unsigned char>(((x + y) / 16 + n) & 255);
            }
        CGraphicsJpeg w;
        if (!w.WriteJpeg(p.c_str(), kWidth, kHeight, rgb.data(), 80)) std::abort();
        return p;
    }();
    return path;
}

void DecodePacked(unsigned char* out) {
    const auto& packed = Packed();
    void* r = CTgaKompressor<CPixel24>().Decompress(const_cast<unsigned char*>(packed.data()), out, kWidth * kHeight,
                                                     nullptr, packed.size());
    benchmark::DoNotOptimize(r);
    benchmark::ClobberMemory();
}

// The reference of the TGA coder: the same bytes copied.
void CopyImage(unsigned char* out) {
    std::memcpy(out, Image().data(), kRawBytes);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
}

void TgaDecode(benchmark::State& state) {
    const auto& packed = Packed();
    std::vector<unsigned char> out(kRawBytes);
    for (auto _ : state) DecodePacked(out.data());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawBytes));
    state.counters["packed_MB"] = packed.size() / 1e6;
}

void TgaEncode(benchmark::State& state) {
    const auto& img = Image();
    std::vector<unsigned char> out(2 * kRawBytes);
    for (auto _ : state) {
        int n = CTgaKompressor<CPixel24>().Compress(const_cast<unsigned char*>(img.data()), out.data(), kWidth,
                                                     kHeight, 0);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawBytes));
}

// The run-length file of the image (bottom row first, as most files are).
const std::string& TgaFile() {
    static const std::string path = [] {
        // Header and packets by hand: Write would print its line into the table.
        std::string p = ScratchFile("texture.tga");
        unsigned char h[18] = {};
        h[2] = 10;
        h[12] = kWidth & 255, h[13] = kWidth >> 8;
        h[14] = kHeight & 255, h[15] = kHeight >> 8;
        h[16] = 24;
        CFileIO f;
        if (!f.OpenFileWrite(p.c_str())) std::abort();
        f.WriteBytes(h, 18);
        f.WriteBytes(Packed().data(), static_cast<int>(Packed().size()));
        f.CloseFile();
        return p;
    }();
    return path;
}

// Whole-file read: open, header, packets, row flip.
void ReadTga(const std::string& path) {
    CGraflibTga t;
    t.Read(path.c_str(), nullptr);
    benchmark::DoNotOptimize(t.data);
    delete[] static_cast<unsigned char*>(t.data);
}

// The reference of the file read: the same file by fread into memory, its
// packets decoded from there into a new buffer and the rows flipped, with
// the header taken on trust.
void FreadDecodeTga(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<size_t>(size)]);
    if (std::fread(bytes.get(), 1, static_cast<size_t>(size), f) != static_cast<size_t>(size)) std::abort();
    std::fclose(f);
    CGraflibTga t;
    t.width = kWidth;
    t.height = kHeight;
    t.bpp = 24;
    t.data = CTgaKompressor<CPixel24>().Decompress(bytes.get() + 18, nullptr, kWidth * kHeight, nullptr,
                                                    static_cast<size_t>(size) - 18);
    t.Yflip();
    benchmark::DoNotOptimize(t.data);
    delete[] static_cast<unsigned char*>(t.data);
}

void TgaReadFile(benchmark::State& state) {
    const std::string& path = TgaFile();
    for (auto _ : state) ReadTga(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawBytes));
}

void TgaFreadReference(benchmark::State& state) {
    const std::string& path = TgaFile();
    for (auto _ : state) FreadDecodeTga(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawBytes));
}

void MemcpyReference(benchmark::State& state) {
    std::vector<unsigned char> out(kRawBytes);
    for (auto _ : state) CopyImage(out.data());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawBytes));
}

void ReadJpeg(const std::string& path) {
    CGraflibJpeg j;
    j.Read(path.c_str(), nullptr);
    benchmark::DoNotOptimize(j.data);
    delete[] static_cast<unsigned char*>(j.data);
}

// libjpeg alone: decode straight into one buffer, no copies, no checks.
void MinimalLibjpegLoop(const std::string& path, unsigned char* out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    jpeg_start_decompress(&d);
    const size_t row = static_cast<size_t>(d.output_width) * d.output_components;
    while (d.output_scanline < d.output_height) {
        JSAMPROW p = out + row * d.output_scanline;
        jpeg_read_scanlines(&d, &p, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    benchmark::DoNotOptimize(out);
}

void JpegRead(benchmark::State& state) {
    const std::string& path = JpegFile();
    for (auto _ : state) ReadJpeg(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawBytes));
}

void LibjpegReference(benchmark::State& state) {
    const std::string& path = JpegFile();
    std::vector<unsigned char> out(kRawBytes);
    for (auto _ : state) MinimalLibjpegLoop(path, out.data());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawBytes));
}

// Ours and the reference in turn, `batch` runs of each, the order swapped
// every iteration: each batch mostly finds the caches as it left them, as
// in a benchmark of its own, while a change of load weighs on both alike.
// The time shown is ours; "of_reference" is the reference's time over ours.
template <class Ours, class Reference>
void Paired(benchmark::State& state, int batch, Ours ours, Reference reference) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, referenceSeconds = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        double t[2];
        for (int k = 0; k < 2; k++) {
            const bool runOurs = (k == 0) == oursFirst;
            const auto start = Clock::now();
            for (int i = 0; i < batch; i++) {
                if (runOurs)
                    ours();
                else
                    reference();
            }
            t[runOurs ? 0 : 1] = std::chrono::duration<double>(Clock::now() - start).count() / batch;
        }
        oursFirst = !oursFirst;
        oursSeconds += t[0];
        referenceSeconds += t[1];
        state.SetIterationTime(t[0]);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kRawBytes));
    if (oursSeconds > 0) state.counters["of_reference"] = referenceSeconds / oursSeconds;
}

void TgaDecodeVsMemcpy(benchmark::State& state) {
    // Both write the same destination, so the pair keeps little more in
    // the caches than either alone.
    std::vector<unsigned char> decoded(kRawBytes);
    Paired(
        state, 8, [&] { DecodePacked(decoded.data()); }, [&] { CopyImage(decoded.data()); });
}

void TgaReadFileVsFread(benchmark::State& state) {
    const std::string& path = TgaFile();
    Paired(
        state, 4, [&] { ReadTga(path); }, [&] { FreadDecodeTga(path); });
}

void JpegReadVsLibjpeg(benchmark::State& state) {
    const std::string& path = JpegFile();
    std::vector<unsigned char> out(kRawBytes);
    Paired(
        state, 1, [&] { ReadJpeg(path); }, [&] { MinimalLibjpegLoop(path, out.data()); });
}

BENCHMARK(TgaDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(TgaEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(TgaReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(TgaFreadReference)->Unit(benchmark::kMillisecond);
BENCHMARK(MemcpyReference)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegRead)->Unit(benchmark::kMillisecond);
BENCHMARK(LibjpegReference)->Unit(benchmark::kMillisecond);
BENCHMARK(TgaDecodeVsMemcpy)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(TgaReadFileVsFread)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(JpegReadVsLibjpeg)->Unit(benchmark::kMillisecond)->UseManualTime();

// Keeps each benchmark's time and paired ratio (the median with
// repetitions, else the one run), for the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration ? r.repetitions > 1 : r.aggregate_name != "median") continue;
            const std::string& name = r.run_name.function_name;
            times[name] = r.GetAdjustedRealTime();
            auto c = r.counters.find("of_reference");
            if (c != r.counters.end()) paired[name] = c->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> paired;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Packed();
    TgaFile();
    JpegFile();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nthroughput as a fraction of the reference's, same run (1.00: as fast as the reference)\n");
    const struct {
        const char* name;
        const char* what;
        double goal;
    } held[] = {{"TgaDecodeVsMemcpy", "TGA run-length decoding / memcpy of the same bytes", 0.30},
                {"TgaReadFileVsFread", "TGA file read / fread and decoding from memory", 0.90},
                {"JpegReadVsLibjpeg", "JPEG decoding / libjpeg's minimal loop", 0.95}};
    std::printf("  in pairs:\n");
    for (const auto& h : held) {
        auto p = reporter.paired.find(h.name);
        if (p != reporter.paired.end())
            std::printf("    %-52s %6.2f  (at least %.2f)\n", h.what, p->second, h.goal);
    }
    std::printf("  one benchmark after the other:\n");
    const std::pair<const char*, const char*> pairs[] = {{"TgaDecode", "MemcpyReference"},
                                                          {"TgaEncode", "MemcpyReference"},
                                                          {"TgaReadFile", "TgaFreadReference"},
                                                          {"JpegRead", "LibjpegReference"}};
    for (const auto& p : pairs) {
        auto a = reporter.times.find(p.first), b = reporter.times.find(p.second);
        if (a != reporter.times.end() && b != reporter.times.end() && a->second > 0)
            std::printf("    %-12s / %-37s %6.2f\n", p.first, p.second, b->second / a->second);
    }
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(ScratchFile("")), ec);
    benchmark::Shutdown();
    return 0;
}
