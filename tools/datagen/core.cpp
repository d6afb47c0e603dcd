/*
 * Quantises floating-point pictures to bytes, spreads a single row of disk values over a whole
 * texture and shares a row loop among threads.
 */
#include "tools/datagen/core.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace datagen {

ByteImage ToBytes(const FloatImage& img) {
    ByteImage out(img.width, img.height, 3);
    for (size_t i = 0; i < img.px.size(); ++i) {
        out.px[3 * i + 0] = ToByte(img.px[i].r);
        out.px[3 * i + 1] = ToByte(img.px[i].g);
        out.px[3 * i + 2] = ToByte(img.px[i].b);
    }
    return out;
}

// The width comes from alpha alone, so colour must hold at least as many entries.
DiskTexture DiskOf(const std::vector<Rgb>& colour, const std::vector<double>& alpha, int rows) {
    const int width = int(alpha.size());
    DiskTexture d{ByteImage(width, rows, 3), ByteImage(width, rows, 1)};
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * width + x;
            d.colour.px[3 * i + 0] = ToByte(colour[x].r);
            d.colour.px[3 * i + 1] = ToByte(colour[x].g);
            d.colour.px[3 * i + 2] = ToByte(colour[x].b);
            d.alpha.px[i] = ToByte(alpha[x]);
        }
    return d;
}

void ParallelFor(int count, const std::function<void(int)>& fn) {
    // hardware_concurrency() may return 0 when the count is unknown; one thread is then used.
    static const int kThreads = int(std::max(1u, std::thread::hardware_concurrency()));
    int n = std::min(kThreads, count);
    if (n <= 1) {
        for (int i = 0; i < count; ++i) fn(i);
        return;
    }
    // Threads draw the next index from one counter, so slow rows do not hold up a fixed share.
    // With count 10, a thread stops once it draws 10 or more.
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < count;) fn(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(n - 1);
    for (int t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

}  // namespace datagen
