// Start-up of the program, as processes, each case beside the process floor
// measured in the same iteration:
//  - the floor: `astrolon -version` from spawn to exit (loading the binary
//    and its libraries, static initialisation, main, exit);
//  - spawn to the first frame drawn with the scene (astrolon_probe with
//    ASTROLON_PROBE_FIRST_FRAME: it prints the monotonic time once that
//    frame is swapped and finished, then ends), with and without
//    settings.txt;
//  - where the time goes: this binary run again as a child (--phases) that
//    takes the program's start-up step by step with its own objects, and
//    prints how long each step took.
// Needs an X display (xvfb-run -a -s "-noreset ..."): every child connects
// to it.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interface/ZelReslistInterface.h"
#include "viewer/GLApplication.h"
#include "viewer/OpenGL.h"
#include "viewer_setup.h"

extern char** environ;

namespace {

using astrobench::Now;

std::string sSelf;           // this binary, for the --phases children
std::string sDataBare;       // the file set without settings.txt
std::string sDataSettings;   // the same with one

// Runs argv in dir with extra environment entries; returns standard output
// and sets *spawned to the monotonic time just before the spawn and *ended
// to the time the process was reaped. Empty output and status -1 on failure.
struct SRun {
    std::string out;
    int status = -1;
    double spawned = 0, ended = 0;
};
SRun sRun(const std::vector<std::string>& args, const std::string& dir, const std::vector<std::string>& env) {
    SRun r;
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return r;
    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; e++) envStore.emplace_back(*e);
    for (const std::string& e : env) envStore.push_back(e);
    std::vector<char*> envp, argv;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = args;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFd[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFd[1]);
    // The child starts in dir: this process enters it around the spawn.
    const int saved = open(".", O_RDONLY | O_DIRECTORY);
    if (!dir.empty() && chdir(dir.c_str()) != 0) {
        close(saved);
        return r;
    }
    pid_t pid = -1;
    r.spawned = Now();
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    if (fchdir(saved) != 0) std::perror("fchdir");
    close(saved);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFd[1]);
    if (rc != 0) {
        close(pipeFd[0]);
        return r;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.ended = Now();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The value after "probe: first frame ", or 0.
double sFirstFrameTime(const std::string& out) {
    const char key[] = "probe: first frame ";
    const size_t at = out.find(key);
    return at == std::string::npos ? 0.0 : std::atof(out.c_str() + at + sizeof key - 1);
}

std::string sBinary(const char* name) { return std::string(ASTROLON_VIEWER_DIR) + "/" + name; }

// The floor and the two start-ups in turn, each iteration one of each. The
// time is the start-up without settings; the counters give the means, the
// differences from the floor in seconds and the ratios.
void BM_StartUp(benchmark::State& state) {
    const std::string program = sBinary("astrolon");
    const std::string probe = sBinary("astrolon_probe");
    const std::vector<std::string> probeEnv = {"ASTROLON_PROBE_FIRST_FRAME=1"};
    double floor = 0, bare = 0, withSettings = 0;
    for (auto _ : state) {
        const SRun v = sRun({program, "-version"}, sDataBare, {});
        const SRun a = sRun({probe}, sDataBare, probeEnv);
        const SRun b = sRun({probe}, sDataSettings, probeEnv);
        const double ta = sFirstFrameTime(a.out), tb = sFirstFrameTime(b.out);
        if (v.status != 0 || a.status != 0 || b.status != 0 || ta == 0 || tb == 0) {
            state.SkipWithError("a child failed");
            break;
        }
        floor += v.ended - v.spawned;
        bare += ta - a.spawned;
        withSettings += tb - b.spawned;
        state.SetIterationTime(ta - a.spawned);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["first_frame_ms"] = bare / n * 1e3;
    state.counters["first_frame_settings_ms"] = withSettings / n * 1e3;
    state.counters["over_floor_s"] = (bare - floor) / n;
    state.counters["over_floor_settings_s"] = (withSettings - floor) / n;
    state.counters["vs_floor"] = bare / floor;
    state.counters["vs_floor_settings"] = withSettings / floor;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The steps of the start-up, each child once per iteration; the counters
// are the mean of each step in milliseconds. "whole" is the same start-up
// done by the program's own reshape in another child, as a check on the sum.
void BM_StartUpPhases(benchmark::State& state) {
    std::map<std::string, double> sums;
    std::vector<std::string> order;
    const bool settings = state.range(0) != 0;
    for (auto _ : state) {
        const SRun p = sRun({sSelf, "--phases"}, settings ? sDataSettings : sDataBare, {});
        const SRun w = sRun({sSelf, "--whole"}, settings ? sDataSettings : sDataBare, {});
        if (p.status != 0 || w.status != 0) {
            state.SkipWithError("a child failed");
            break;
        }
        // The children's own lines, among the program's messages.
        std::istringstream lines(p.out + w.out);
        std::string line;
        double total = 0;
        while (std::getline(lines, line)) {
            char name[64];
            double seconds = 0;
            if (std::sscanf(line.c_str(), "phase %63s %lf", name, &seconds) != 2) continue;
            if (sums.find(name) == sums.end()) order.push_back(name);
            sums[name] += seconds;
            if (std::strcmp(name, "whole") != 0) total += seconds;
        }
        state.SetIterationTime(total);
    }
    const double n = static_cast<double>(state.iterations());
    for (const std::string& name : order) state.counters[name + "_ms"] = sums[name] / n * 1e3;
    state.SetLabel(settings ? "with settings" : "without settings");
}
BENCHMARK(BM_StartUpPhases)->ArgName("settings")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// ---------------------------------------------------------------------------
// The children

double sLap(double* last) {
    const double t = Now();
    const double d = t - *last;
    *last = t;
    return d;
}

// The start-up as InitApplication and the first reshape take it, timed step
// by step; the window part and the GL state of the reshape as the program
// does them, InitResources' steps in its order through the same operations.
int sPhases(int argc, char** argv) {
    double last = Now();
    std::vector<std::pair<const char*, double>> t;
    gApp.CreateObjects();
    COpenGL* gl = gApp.openGL;
    gl->InitWindowGLUT(argc, argv, "Astrolon", astrobench::kWindowWidth, astrobench::kWindowHeight, false);
    t.emplace_back("window", sLap(&last));
    sOpenGL = gl;
    glutDisplayFunc([] {});
    glutMainLoopEvent();
    t.emplace_back("mapped", sLap(&last));
    // The reshape's GL part alone: with the flag set, SetResolution only
    // asks for a layout of a list that does not exist yet.
    gApp.initialised = true;
    gl->SetViewport(astrobench::kWindowWidth, astrobench::kWindowHeight);
    gApp.initialised = false;
    t.emplace_back("reshape_gl", sLap(&last));

    gApp.resInterface->Init("Resource/resource0.r3d", gApp.globals);
    t.emplace_back("interface", sLap(&last));
    gApp.LoadDisks();
    t.emplace_back("rings_halo", sLap(&last));
    gApp.ReadSettings();
    t.emplace_back("settings", sLap(&last));
    gApp.InterfaceSetButton("RotationBt", true);
    gApp.InterfaceSetButton("OrbitBt", true);
    gApp.resInterface->SendCommand(EZelcomAdjust, nullptr);
    t.emplace_back("buttons_layout", sLap(&last));
    gApp.ActivatePlanet(gApp.currentPlanet);
    glFinish();
    t.emplace_back("first_body", sLap(&last));
    gApp.moonLabel.name = "MondName";
    gApp.resInterface->SendCommand(EZelcomSearchChild, &gApp.moonLabel);
    gApp.initialised = true;
    t.emplace_back("label_lookup", sLap(&last));
    gl->Action();
    glFinish();
    t.emplace_back("first_frame", sLap(&last));
    for (const auto& p : t) std::printf("phase %s %.9f\n", p.first, p.second);
    return 0;
}

// The same with the program's own reshape, for the check.
int sWhole(int argc, char** argv) {
    if (!astrobench::OpenProgramWindow(argc, argv)) return 1;
    const double t0 = Now();
    astrobench::FirstReshape();
    gApp.openGL->Action();
    glFinish();
    std::printf("phase whole %.9f\n", Now() - t0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A child: its one argument is for it, not for freeglut.
    if (argc > 1 && std::strcmp(argv[1], "--phases") == 0) return sPhases(1, argv);
    if (argc > 1 && std::strcmp(argv[1], "--whole") == 0) return sWhole(1, argv);
    benchmark::Initialize(&argc, argv);
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0) return 1;
    self[len] = '\0';
    sSelf = self;
    sDataBare = astrobench::MakeDataFolder("astrolon_bench_start");
    sDataSettings = astrobench::MakeDataFolder("astrolon_bench_start_settings");
    // The settings the program itself would write: English, Earth (the
    // body of the start without settings, so only the reading differs).
    std::ofstream(sDataSettings + "/settings.txt") << "LANG\tEN\nPLNT\t2\n";
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    astrobench::RemoveDataFolder(sDataBare);
    astrobench::RemoveDataFolder(sDataSettings);
    return 0;
}
