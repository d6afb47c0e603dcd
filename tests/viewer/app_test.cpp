// The program run as a process: its command line, its window, its frames,
// and a window closed the way a user closes it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data_folder.h"
#include "program_places.h"
#include "support/app_driver.h"
#include "support/test_paths.h"

namespace {

using astrotest::AppDriver;
using astrotest::AstrolonPath;
using astrotest::ParseProbe;
using astrotest::ProbeReport;
using astrotest::ProcessResult;

const char kVersionLine[] = "astrolon: Version 1.1\n";
const char kUsageLine[] = "usage: astrolon <-version> <-fullscreen>\n";

// Screenshots every 100 ms until one shows what is looked for: the first
// frames come soon after the window shows, later on a busy machine. False
// when none did in time; *shot holds the last one.
template <class Pred>
bool ShotWhen(AppDriver& app, const std::string& pngPath, astrotest::Image* shot, Pred shows, int tries = 50) {
    for (int i = 0; i < tries; ++i) {
        if (!app.Screenshot(pngPath, shot)) return false;
        if (shows(*shot)) return true;
        astrotest::SleepMs(100);
    }
    return false;
}

TEST(CommandLine, VersionAndUsageEndAtOnce) {
    struct Case {
        std::vector<std::string> args;
        const char* out;
        int status;
    };
    const Case cases[] = {
        {{"-version"}, kVersionLine, 0},
        {{"-fullscreen", "-version"}, kVersionLine, 0},
        {{"-version", "-fullscreen"}, kVersionLine, 0},
        {{"a", "b", "-version"}, kVersionLine, 0},
        {{"a", "-version", "-version"}, kVersionLine, 0},
        {{"a", "b"}, kUsageLine, 1},
        {{"-fullscreen", "x"}, kUsageLine, 1},
        {{"-fullscreen", "-fullscreen"}, kUsageLine, 1},
        {{"-Version", "-VERSION"}, kUsageLine, 1},
        {{"--version", "x", "y"}, kUsageLine, 1},
    };
    const std::string dir = astrotest::ScratchDir("command_line");
    for (const Case& c : cases) {
        std::vector<std::string> argv = {AstrolonPath()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        SCOPED_TRACE(shown);
        // No display at all: these must end before they need one.
        ProcessResult r = astrotest::RunProcess(argv, dir, 10, ":-1");
        EXPECT_FALSE(r.timedOut);
        ASSERT_TRUE(r.exited);
        EXPECT_EQ(r.exitStatus, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Window, OpensAt1024x768TopLeftTitledAstrolon) {
    // No argument, or a single one that is neither word, which is ignored.
    const std::vector<std::vector<std::string>> commandLines = {{}, {"x"}, {"-Version"}};
    for (const auto& args : commandLines) {
        SCOPED_TRACE(args.empty() ? "no argument" : args[0]);
        AppDriver app(astrotest::DataFolder("window"));
        ASSERT_TRUE(app.Start(args));
        ASSERT_TRUE(app.WaitForWindow()) << app.Report();
        EXPECT_EQ(app.Title(), "Astrolon");
        astrotest::WindowGeometry g = app.Geometry();
        EXPECT_EQ(g.x, 0);
        EXPECT_EQ(g.y, 0);
        EXPECT_EQ(g.width, 1024);
        EXPECT_EQ(g.height, 768);
        ASSERT_TRUE(app.Close());
        ProcessResult r = app.WaitForExit();
        EXPECT_FALSE(r.timedOut);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitStatus, 0);
    }
}

TEST(Window, FullscreenCoversTheScreen) {
    AppDriver::Options options;
    options.workDir = astrotest::DataFolder("fullscreen");
    options.screenWidth = 1280;
    options.screenHeight = 1024;
    AppDriver app(options);
    ASSERT_TRUE(app.Start({"-fullscreen"}));
    ASSERT_TRUE(app.WaitForWindow()) << app.Report();
    astrotest::WindowGeometry g;
    for (int i = 0; i < 100; ++i) {
        g = app.Geometry();
        if (g.width == 1280) break;
        astrotest::SleepMs(50);
    }
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 1280);
    EXPECT_EQ(g.height, 1024);
    ASSERT_TRUE(app.Close());
    EXPECT_EQ(app.WaitForExit().exitStatus, 0);
}

TEST(Frames, TimerDrawsTheSceneAndNothingIsPrintedPerFrame) {
    const std::string dir = astrotest::DataFolder("frames");
    AppDriver::Options options;
    options.binary = astrotest::AstrolonProbePath();
    options.workDir = dir;
    AppDriver app(options);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(app.WaitForWindow()) << app.Report();
    astrotest::SleepMs(1000);
    astrotest::Image shot;
    ASSERT_TRUE(app.Screenshot(dir + "/earth.png", &shot));
    EXPECT_EQ(shot.width, 1024);
    EXPECT_EQ(shot.height, 768);
    // Earth in the middle; black sky between it and the panels.
    long planet = 0, sky = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            astrotest::Rgb p = shot.At(x, y);
            const bool lit = p.r != 0 || p.g != 0 || p.b != 0;
            const int dx = x - 512, dy = y - 384;
            if (dx * dx + dy * dy < 150 * 150 && lit) ++planet;
            if (x >= 170 && x < 330 && y >= 520 && y < 700 && lit) ++sky;
        }
    EXPECT_GT(planet, 60000);
    EXPECT_EQ(sky, 0);
    astrotest::SleepMs(1000);
    ASSERT_TRUE(app.Close());
    ProcessResult r = app.WaitForExit();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 0);
    ProbeReport p = ParseProbe(r.out);
    ASSERT_TRUE(p.found) << r.out;
    std::printf("frames in about 2 s: %ld, of them timed %ld\n", p.frames, p.timer);
    // The one-shot timer is armed again after every frame. How many it draws
    // follows the machine's load (35 were seen under the sanitizers on a
    // busy machine), so the bounds only tell a timer that keeps running,
    // capped near 100 a second, from one that stops or races.
    EXPECT_GE(p.timer, 10);
    EXPECT_LE(p.timer, 400);
    EXPECT_EQ(p.passes, p.frames);
    // The start-up's one line (no settings yet) and the report: the frames
    // themselves print nothing.
    EXPECT_EQ(r.out.substr(0, r.out.find("probe: ")), "***** cannot open ./settings.txt\n") << r.out;
    EXPECT_EQ(r.out.find('\n', r.out.find("probe: ")), r.out.size() - 1) << r.out;
}

TEST(Frames, ScreenshotShowsWhatTheFrameDrew) {
    // The test build draws a red block top left and a green one bottom right,
    // over the scene; without the interface, so the corners show nothing else.
    const std::string dir = astrotest::DataFolder("pattern");
    std::remove((dir + "/Resource/resource0.r3d").c_str());
    AppDriver::Options options;
    options.binary = astrotest::AstrolonProbePath();
    options.workDir = dir;
    options.env = {"ASTROLON_PROBE_PATTERN=1"};
    AppDriver app(options);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(app.WaitForWindow()) << app.Report();
    astrotest::Image shot;
    ShotWhen(app, dir + "/pattern.png", &shot, [](const astrotest::Image& i) { return i.At(0, 0).r == 255; });
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    struct Probe {
        int x, y;
        uint8_t r, g, b;
    };
    const Probe probes[] = {{0, 0, 255, 0, 0},      {99, 49, 255, 0, 0},    {100, 49, 0, 0, 0},
                            {99, 50, 0, 0, 0},      {1023, 767, 0, 255, 0}, {924, 718, 0, 255, 0},
                            {923, 718, 0, 0, 0},    {0, 767, 0, 0, 0},
                            {1023, 0, 0, 0, 0}};
    for (const Probe& p : probes) {
        astrotest::Rgb c = shot.At(p.x, p.y);
        EXPECT_EQ(c.r, p.r) << p.x << "," << p.y;
        EXPECT_EQ(c.g, p.g) << p.x << "," << p.y;
        EXPECT_EQ(c.b, p.b) << p.x << "," << p.y;
    }
    ASSERT_TRUE(app.Close());
    EXPECT_EQ(app.WaitForExit().exitStatus, 0);
}

TEST(Frames, OutputDoesNotGrowWithRunningTime) {
    std::string outputs[2];
    const int runMs[2] = {200, 1500};
    for (int i = 0; i < 2; ++i) {
        AppDriver app(astrotest::DataFolder("output_" + std::to_string(i)));
        ASSERT_TRUE(app.Start({}));
        ASSERT_TRUE(app.WaitForWindow()) << app.Report();
        astrotest::SleepMs(runMs[i]);
        ASSERT_TRUE(app.Close());
        ProcessResult r = app.WaitForExit();
        EXPECT_EQ(r.exitStatus, 0);
        outputs[i] = r.out;
    }
    EXPECT_EQ(outputs[0], outputs[1]);
}

// Standard output into a file, as from `./run > log` or a desktop
// launcher's log: every line written before the program is ended, by a
// logout, Ctrl-C or a kill, is in the file.
TEST(Frames, LinesWrittenBeforeASignalStayInTheOutputFile) {
    for (int sig : {SIGTERM, SIGINT, SIGKILL}) {
        const std::string dir = astrotest::DataFolder(std::string("signal_") + strsignal(sig));
        AppDriver app(dir);
        ASSERT_TRUE(app.Start({}));
        ASSERT_TRUE(app.WaitForWindow()) << app.Report();
        // The first frame with the scene: the Earth lit in the middle.
        astrotest::Image shot;
        const bool drawn = ShotWhen(
            app, "", &shot,
            [](const astrotest::Image& i) {
                const astrotest::Rgb p = i.At(512, 384);
                return p.r != 0 || p.g != 0 || p.b != 0;
            },
            100);
        ASSERT_TRUE(drawn) << strsignal(sig);
        ASSERT_EQ(kill(app.Pid(), sig), 0);
        ProcessResult r = app.WaitForExit();
        EXPECT_FALSE(r.exited) << strsignal(sig);
        EXPECT_EQ(r.signal, sig);
        EXPECT_EQ(r.out, "***** cannot open ./settings.txt\n") << strsignal(sig);
    }
}

TEST(Input, MouseAndKeysReachTheViewControl) {
    AppDriver::Options options;
    options.binary = astrotest::AstrolonProbePath();
    options.workDir = astrotest::DataFolder("input");
    AppDriver app(options);
    ASSERT_TRUE(app.Start({}));
    ASSERT_TRUE(app.WaitForWindow()) << app.Report();
    using astrotest::kLeft;
    using astrotest::kRight;
    // Left drag 30 pixels to the right, 12 up: at a scale below 1 that is a
    // turn of 10 degrees and a tilt of 4.
    ASSERT_TRUE(app.MouseMove(500, 400));
    ASSERT_TRUE(app.MouseDown(kLeft));
    ASSERT_TRUE(app.MouseMove(530, 388));
    ASSERT_TRUE(app.MouseUp(kLeft));
    // The first body set the scale to 0.7: three wheel steps away add 0.03,
    // a right drag 50 pixels up 0.5, one wheel step toward the user takes
    // 0.01 off.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Click(astrotest::kWheelAway));
    ASSERT_TRUE(app.MouseMove(600, 400));
    ASSERT_TRUE(app.MouseDown(kRight));
    ASSERT_TRUE(app.MouseMove(600, 350));
    ASSERT_TRUE(app.MouseUp(kRight));
    ASSERT_TRUE(app.Click(astrotest::kWheelToward));
    // A middle drag does nothing.
    ASSERT_TRUE(app.MouseDown(astrotest::kMiddle));
    ASSERT_TRUE(app.MouseMove(700, 200));
    ASSERT_TRUE(app.MouseUp(astrotest::kMiddle));
    ASSERT_TRUE(app.Key("space"));
    ASSERT_TRUE(app.Key("d"));
    astrotest::SleepMs(300);
    ASSERT_TRUE(app.Close());
    ProcessResult r = app.WaitForExit();
    EXPECT_EQ(r.exitStatus, 0);
    ProbeReport p = ParseProbe(r.out);
    ASSERT_TRUE(p.found) << r.out;
    EXPECT_NEAR(p.yrot, 10.0, 1e-3);
    EXPECT_NEAR(p.xrot, 4.0, 1e-3);
    EXPECT_NEAR(p.zoom, 1.22, 1e-3);
    EXPECT_EQ(p.keys, 2);
    EXPECT_EQ(p.buttons, 14);  // a press and a release each: 2 drags, 4 wheel steps, middle
    EXPECT_GE(p.motions, 5);
}

// A program started in its file set, the test build that tells its places.
class Program {
public:
    explicit Program(const std::string& dir) : dir_(dir), app_(Options(dir)) {}
    static AppDriver::Options Options(const std::string& dir) {
        AppDriver::Options o;
        o.binary = astrotest::AstrolonProbePath();
        o.workDir = dir;
        o.env = {"ASTROLON_PROBE_PLACES=1"};
        return o;
    }
    bool Start() {
        if (!app_.Start({}) || !app_.WaitForWindow()) return false;
        places_ = astrotest::WaitForPlaces(app_, 10);
        return places_.count("QuitButton") == 1;
    }
    // The pointer on the button, a few frames for the rollover, the click.
    bool Click(const std::string& button) {
        auto it = places_.find(button);
        if (it == places_.end()) return false;
        return ClickAt(it->second.first, it->second.second);
    }
    bool ClickAt(int x, int y) {
        bool ok = app_.MouseMove(x, y);
        astrotest::SleepMs(150);
        ok = ok && app_.Click(astrotest::kLeft);
        astrotest::SleepMs(300);
        return ok;
    }
    // A left drag from one empty spot to another: tilt and turn.
    bool Drag(int x0, int y0, int x1, int y1) {
        bool ok = app_.MouseMove(x0, y0) && app_.MouseDown(astrotest::kLeft) && app_.MouseMove(x1, y1) &&
                  app_.MouseUp(astrotest::kLeft);
        astrotest::SleepMs(300);
        return ok;
    }
    bool Shot(const std::string& name, astrotest::Image* image) {
        return app_.Screenshot(dir_ + "/" + name + ".png", image);
    }
    AppDriver& app() { return app_; }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    AppDriver app_;
    std::map<std::string, std::pair<int, int>> places_;
};

// Pixels of a box that are not black.
long Lit(const astrotest::Image& img, int x0, int y0, int x1, int y1) {
    long n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            astrotest::Rgb p = img.At(x, y);
            if (p.r != 0 || p.g != 0 || p.b != 0) ++n;
        }
    return n;
}

TEST(Settings, StoredBodyAndLanguageComeBackAndQuitWritesThem) {
    const std::string dir = astrotest::DataFolder("settings_round_trip");
    ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", "# saved\nLANG\tEN\nPLNT\t8\n"));
    Program p(dir);
    ASSERT_TRUE(p.Start()) << p.app().Report();
    // The sun first: unlit, in its colour, in the middle (above the orbit
    // lines, which cross it edge-on).
    astrotest::SleepMs(300);
    astrotest::Image shot;
    ASSERT_TRUE(p.Shot("sun_first", &shot));
    astrotest::Rgb c = shot.At(512, 330);
    EXPECT_GT(c.r, c.g);
    EXPECT_GT(c.g, c.b);
    ASSERT_TRUE(p.Click("QuitButton"));
    ProcessResult r = p.app().WaitForExit();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out.find("*****"), std::string::npos) << r.out;
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tEN\nPLNT\t8\n");
}

TEST(Settings, QuitStoresWhatWasChosen) {
    const std::string dir = astrotest::DataFolder("settings_quit");
    Program p(dir);
    ASSERT_TRUE(p.Start()) << p.app().Report();
    EXPECT_EQ(p.app().Output().rfind("***** cannot open ./settings.txt\n", 0), 0u) << p.app().Output();
    ASSERT_TRUE(p.Click("EnglishButton"));
    ASSERT_TRUE(p.Click("JupiterButton"));
    ASSERT_TRUE(p.Click("QuitButton"));
    ProcessResult r = p.app().WaitForExit();
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tEN\nPLNT\t4\n");
    // Closing the window instead writes nothing.
    ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", "LANG\tDE\nPLNT\t1\n"));
    Program q(dir);
    ASSERT_TRUE(q.Start()) << q.app().Report();
    ASSERT_TRUE(q.Click("MarsButton"));
    ASSERT_TRUE(q.app().Close());
    EXPECT_EQ(q.app().WaitForExit().exitStatus, 0);
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tDE\nPLNT\t1\n");
}

TEST(Settings, FailedWriteKeepsTheOldFileAndEndsWithStatus1) {
    const std::string dir = astrotest::DataFolder("settings_failed");
    ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", "LANG\tEN\nPLNT\t6\n"));
    ASSERT_EQ(mkdir((dir + "/settings.txt.tmp").c_str(), 0755), 0);  // in the way of the new file
    Program p(dir);
    ASSERT_TRUE(p.Start()) << p.app().Report();
    ASSERT_TRUE(p.Click("MarsButton"));
    ASSERT_TRUE(p.Click("QuitButton"));
    ProcessResult r = p.app().WaitForExit();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.out.find("***** cannot write settings.txt\n"), std::string::npos) << r.out;
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tEN\nPLNT\t6\n");
}

TEST(StartUp, MissingSaturnRingEndsWithItsLineAndStatus1) {
    // Only the first missing file is named.
    const std::vector<std::vector<const char*>> cases = {
        {"velorin/A_saturnring.tga"},
        {"velorin/saturnring.tga", "velorin/A_saturnring.tga"},
    };
    for (const auto& missing : cases) {
        SCOPED_TRACE(missing[0]);
        const std::string dir = astrotest::DataFolder("no_ring");
        for (const char* f : missing) ASSERT_EQ(std::remove((dir + "/" + f).c_str()), 0);
        AppDriver app(dir);
        ASSERT_TRUE(app.Start({}));
        ProcessResult r = app.WaitForExit(20);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.out, "***** File not found: " + std::string(missing[0]) + "\n");
    }
}

TEST(Interface, HiddenInterfaceTakesNoClicks) {
    Program p(astrotest::DataFolder("hidden"));
    ASSERT_TRUE(p.Start()) << p.app().Report();
    astrotest::Image shown, hidden;
    ASSERT_TRUE(p.Shot("shown", &shown));
    // The pointer on the quit button when space is pressed: the press that
    // follows must not quit.
    ASSERT_TRUE(p.Click("MarsButton"));
    ASSERT_TRUE(p.app().MouseMove(958, 747));
    astrotest::SleepMs(150);
    ASSERT_TRUE(p.app().Key("space"));
    astrotest::SleepMs(300);
    ASSERT_TRUE(p.Shot("hidden", &hidden));
    // The bodies panel at the top left is gone; the planet stays.
    EXPECT_GT(Lit(shown, 10, 10, 150, 318), 20000);
    EXPECT_EQ(Lit(hidden, 10, 10, 150, 318), 0);
    EXPECT_GT(Lit(hidden, 412, 284, 612, 484), 20000);
    ASSERT_TRUE(p.Click("QuitButton"));
    ASSERT_TRUE(p.Click("EarthButton"));
    EXPECT_TRUE(p.app().Running());
    ASSERT_TRUE(p.app().Key("space"));
    astrotest::SleepMs(300);
    ASSERT_TRUE(p.Click("QuitButton"));
    ProcessResult r = p.app().WaitForExit();
    EXPECT_EQ(r.exitStatus, 0);
    // Mars was the last body chosen: the presses while hidden chose nothing.
    EXPECT_EQ(astrotest::ReadFileBytes(p.dir() + "/settings.txt"), "LANG\tDE\nPLNT\t3\n");
}

TEST(Scene, PlanetSaturnTiltedSunAndAnaglyph) {
    Program p(astrotest::DataFolder("views"));
    ASSERT_TRUE(p.Start()) << p.app().Report();
    astrotest::Image img;
    // Earth, lit from the left front.
    ASSERT_TRUE(p.Shot("1_earth", &img));
    EXPECT_GT(Lit(img, 412, 284, 612, 484), 39000);
    EXPECT_GT(img.At(400, 384).r + img.At(400, 384).g + img.At(400, 384).b,
              img.At(624, 384).r + img.At(624, 384).g + img.At(624, 384).b);

    // Saturn edge-on: only the orbit lines cross beside the planet, on the
    // horizontal through its middle.
    ASSERT_TRUE(p.Click("SaturnButton"));
    ASSERT_TRUE(p.Shot("2_saturn_edge_on", &img));
    EXPECT_EQ(Lit(img, 170, 392, 340, 420), 0);
    EXPECT_EQ(Lit(img, 684, 392, 854, 420), 0);
    // Tilted by 30 degrees: the ring shows left and right of the planet.
    ASSERT_TRUE(p.Drag(512, 600, 512, 510));
    ASSERT_TRUE(p.Shot("3_saturn_tilted", &img));
    EXPECT_GT(Lit(img, 170, 392, 340, 420), 1500);
    EXPECT_GT(Lit(img, 684, 392, 854, 420), 1500);

    // The sun with its halo and the planets on their orbits.
    ASSERT_TRUE(p.Click("SonneButton"));
    ASSERT_TRUE(p.Shot("4_sun", &img));
    astrotest::Rgb c = img.At(512, 330);
    EXPECT_GT(c.r, c.g);
    EXPECT_GT(c.g, c.b);
    astrotest::Rgb glow = img.At(512 - 120, 384 - 120);  // about 170 pixels out: the halo
    EXPECT_GT(glow.r, 60);
    EXPECT_GT(glow.r, glow.b);

    // Stereo: the red (left-eye) image a few pixels right of the cyan one.
    ASSERT_TRUE(p.Click("EarthButton"));
    ASSERT_TRUE(p.Click("AnaglyphBt"));
    ASSERT_TRUE(p.Shot("5_anaglyph", &img));
    double sum[3] = {0, 0, 0};
    long count[3] = {0, 0, 0};
    for (int y = 184; y < 584; ++y)
        for (int x = 312; x < 712; ++x) {
            astrotest::Rgb px = img.At(x, y);
            const int ch[3] = {px.r, px.g, px.b};
            for (int i = 0; i < 3; ++i)
                if (ch[i] > 8) {
                    sum[i] += x;
                    ++count[i];
                }
        }
    ASSERT_GT(count[0], 20000);
    ASSERT_GT(count[1], 20000);
    EXPECT_GT(sum[0] / count[0] - sum[1] / count[1], 3.0);
    EXPECT_LT(sum[0] / count[0] - sum[1] / count[1], 12.0);
    ASSERT_TRUE(p.app().Close());
    EXPECT_EQ(p.app().WaitForExit().exitStatus, 0);
}

}  // namespace
