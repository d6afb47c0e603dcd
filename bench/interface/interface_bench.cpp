// The interface's reader and its passes against the number of elements, for
// four shapes of file: knot chains (each knot takes its size from the
// element that places it), a tree that BOTTOM_OBJECT entries are placed
// below, chains of references nested in each other with an entry below
// each (at one scale, and each at a scale inherited from the one above),
// and a flat file of many names. Every case reports its time per
// element; the table at the end gives each size's time per element over the
// 1000-element case of the same shape and step, measured in the same run
// (1.00: flat).
//
// The passes need no GL context: frames and knots draw nothing themselves,
// and nothing in these files is a control the pointer could hit.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "glkit/Vector.h"
#include "interface/ZelGlobals.h"
#include "interface/ZelResourceList.h"

namespace {

std::string sDir;  // made with mkdtemp, removed at the end
CZelGlobals sGlobals;

enum Shape { kKnotChains, kLongKnotChain, kBottomObject, kNestedReferences, kNestedScaled, kFlatNames };
const char* const kShapeNames[] = {"KnotChains100",       "KnotChainLong",      "BottomObject",
                                   "NestedReferences400", "NestedScaled400", "FlatNames"};
constexpr int kChainDepth = 400;  // under the reader's limit of 500 levels

void Line(std::string& s, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) s += '\t';
        s += f;
        first = false;
    }
    s += '\n';
}

// n knots in chains of len, side by side under the root.
std::string KnotChains(int n, int len) {
    std::string s;
    Line(s, {"NAME", "ROOT", "R"});
    for (int c = 0; c * len < n; c++) Line(s, {"CHILD", "K" + std::to_string(c * len)});
    for (int i = 0; i < n; i++) {
        Line(s, {"NAME", "KNOT", "K" + std::to_string(i)});
        if ((i + 1) % len != 0 && i + 1 < n) Line(s, {"CHILD", "K" + std::to_string(i + 1), "1", "1", "LEFT_TOP"});
    }
    return s;
}

// n/2 frames in a tree of fan-out 8 under a reference entry, and n/2 frames
// placed below it with BOTTOM_OBJECT.
std::string BottomObject(int n) {
    const int tree = n / 2, below = n - tree;
    std::string s;
    Line(s, {"NAME", "ROOT", "R"});
    Line(s, {"CHILD", "T0", "0", "10", "LEFT_TOP"});
    Line(s, {"STATUS", "REFERENCE"});
    for (int j = 0; j < below; j++) Line(s, {"CHILD", "B" + std::to_string(j), "0", "0", "BOTTOM_OBJECT"});
    for (int i = 0; i < tree; i++) {
        Line(s, {"NAME", "FRAME", "T" + std::to_string(i)});
        Line(s, {"FRECT", "0", "0", "20", std::to_string(10 + i % 7), "LEFT_TOP"});
        for (int k = 8 * i + 1; k <= 8 * i + 8 && k < tree; k++)
            Line(s, {"CHILD", "T" + std::to_string(k), std::to_string(k % 5), "3", "LEFT_TOP"});
    }
    for (int j = 0; j < below; j++) {
        Line(s, {"NAME", "FRAME", "B" + std::to_string(j)});
        Line(s, {"FRECT", "0", "0", "10", "10", "LEFT_TOP"});
    }
    return s;
}

// Element i's name, its number in base 36.
std::string ShortName(char prefix, int i) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[i % 36]);
        i /= 36;
    } while (i > 0);
    return prefix + digits;
}

// n/2 reference frames in chains of kChainDepth, each placing the next one
// and, first, a frame with BOTTOM_OBJECT: every reference of a chain has an
// entry below it, and all the chain's references below it in its subtree.
// Scaled, each reference also inherits a vertical scale of 1.001 from the
// one above it, so each is met at another scale in every walk. Short names
// and VOID (the reader's other word for LEFT_TOP) keep 50,000 elements with
// scales under 4 MiB.
std::string NestedReferences(int n, bool scaled) {
    const int levels = n / 2;
    std::string s;
    Line(s, {"NAME", "ROOT", "R"});
    for (int i = 0; i < levels; i += kChainDepth) {
        Line(s, {"CHILD", ShortName('N', i), std::to_string(i / kChainDepth % 50 * 20), "0", "VOID"});
        Line(s, {"STATUS", "REFERENCE"});
    }
    for (int i = 0; i < levels; i++) {
        Line(s, {"NAME", "FRAME", ShortName('N', i)});
        Line(s, {"FRECT", "0", "0", "20", std::to_string(2 + i % 3), "VOID"});
        Line(s, {"CHILD", ShortName('B', i), "0", "0", "BOTTOM_OBJECT"});
        if ((i + 1) % kChainDepth != 0 && i + 1 < levels) {
            Line(s, {"CHILD", ShortName('N', i + 1), "1", "3", "VOID"});
            if (scaled) {
                Line(s, {"STATUS", "REFERENCE", "INHERITSCALE"});
                Line(s, {"SCALE", "1", "1.001"});
            } else {
                Line(s, {"STATUS", "REFERENCE"});
            }
        }
    }
    for (int i = 0; i < levels; i++) {
        Line(s, {"NAME", "FRAME", ShortName('B', i)});
        Line(s, {"FRECT", "0", "0", "4", "4", "VOID"});
    }
    return s;
}

// n frames, each placed once by the root.
std::string FlatNames(int n) {
    std::string s;
    Line(s, {"NAME", "ROOT", "R"});
    for (int i = 0; i < n; i++) Line(s, {"CHILD", "F" + std::to_string(i), std::to_string(i % 1000), "5", "LEFT_TOP"});
    for (int i = 0; i < n; i++) {
        Line(s, {"NAME", "FRAME", "F" + std::to_string(i)});
        Line(s, {"FRECT", "0", "0", "10", "10", "LEFT_TOP"});
    }
    return s;
}

// The file of a shape and size, written once.
std::string FileFor(Shape shape, int n) {
    const std::string path = sDir + "/" + kShapeNames[shape] + "_" + std::to_string(n) + ".r3d";
    if (std::filesystem::exists(path)) return path;
    std::string text;
    switch (shape) {
        case kKnotChains: text = KnotChains(n, 100); break;
        case kLongKnotChain: text = KnotChains(n, n); break;
        case kBottomObject: text = BottomObject(n); break;
        case kNestedReferences: text = NestedReferences(n, false); break;
        case kNestedScaled: text = NestedReferences(n, true); break;
        case kFlatNames: text = FlatNames(n); break;
    }
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Whether the file reads at all, tried in a child: a file the reader refuses
// ends the process, and a chain deep enough overflows the stack of a reader
// that recurses.
bool ReadsInChild(const std::string& path) {
    static std::map<std::string, bool> known;
    auto k = known.find(path);
    if (k != known.end()) return k->second;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) _exit(2);
        CZelResourceList list;
        std::string p = path;
        list.Read(p);
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    const bool ok = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    known[path] = ok;
    return ok;
}

void PerElement(benchmark::State& state, int n) {
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_element"] =
        benchmark::Counter(n * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

enum Step { kRead, kAdjust, kRollover, kDraw };

void BM_Interface(benchmark::State& state, Shape shape, Step step) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = FileFor(shape, n);
    if (!ReadsInChild(path)) {
        state.SkipWithError("the file does not read (refused, or the reader's stack overflowed)");
        return;
    }
    if (step == kRead) {
        for (auto _ : state) {
            CZelResourceList list;
            std::string p = path;
            list.Read(p);  // lays the tree out once at the end
            benchmark::DoNotOptimize(list.root);
        }
        PerElement(state, n);
        return;
    }
    CZelResourceList list;
    std::string p = path;
    list.Read(p);
    CVector2<int> pointer{500, 400};
    for (auto _ : state) {
        switch (step) {
            case kAdjust: list.Adjust(); break;
            case kRollover: list.Rollover(&pointer); break;
            case kDraw: list.DrawList(); break;
            case kRead: break;
        }
        benchmark::ClobberMemory();
    }
    PerElement(state, n);
}

const char* const kStepNames[] = {"Read", "Adjust", "Rollover", "Draw"};

void Register() {
    for (Shape shape : {kKnotChains, kLongKnotChain, kBottomObject, kNestedReferences, kNestedScaled, kFlatNames})
        for (Step step : {kRead, kAdjust, kRollover, kDraw}) {
            const std::string name = std::string(kShapeNames[shape]) + "/" + kStepNames[step];
            benchmark::RegisterBenchmark(name.c_str(), BM_Interface, shape, step)
                ->ArgName("elements")
                ->Arg(1000)
                ->Arg(10000)
                ->Arg(50000)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
}

// Keeps each case's time per element (the median with repetitions, else the
// one run) for the table after the runs.
class PerElementReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Iteration ? r.repetitions > 1 : r.aggregate_name != "median") continue;
            auto c = r.counters.find("ns_per_element");
            if (c != r.counters.end()) perElement[r.run_name.function_name][r.run_name.args] = c->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // case name, then "elements:N", then ns per element
    std::map<std::string, std::map<std::string, double>> perElement;
};

}  // namespace

int main(int argc, char** argv) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/astrolon_bench_interface_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (made == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    sDir = made;

    sGlobals.width = 1024;
    sGlobals.height = 768;
    sGlobals.tooltipDelay = 100;
    gGlobals = &sGlobals;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        std::filesystem::remove_all(sDir);
        return 1;
    }
    Register();
    PerElementReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\ntime per element over the 1000-element case, same run (1.00: flat)\n");
    std::printf("  %-28s %10s %10s %10s   %s\n", "", "1000", "10000", "50000", "ns per element at 1000");
    for (const auto& [name, sizes] : reporter.perElement) {
        auto ref = sizes.find("elements:1000");
        if (ref == sizes.end() || ref->second <= 0) continue;
        std::printf("  %-28s", name.c_str());
        for (const char* n : {"elements:1000", "elements:10000", "elements:50000"}) {
            auto s = sizes.find(n);
            if (s == sizes.end())
                std::printf(" %10s", "-");
            else
                std::printf(" %10.2f", s->second / ref->second);
        }
        std::printf("   %.1f\n", ref->second);
    }
    std::error_code ec;
    std::filesystem::remove_all(sDir, ec);
    benchmark::Shutdown();
    return 0;
}
