// Files a user can lose or spoil: the program goes on where it can do
// without them, and ends with its message and status 1 where it cannot.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "e2e/checks.h"
#include "e2e/session.h"
#include "e2e/ui.h"
#include "support/test_paths.h"
#include "viewer/data_folder.h"
#include "viewer/jpeg_kinds.h"

namespace e2e {
namespace {

// Replaces the link to the built file by a copy with one line changed.
bool EditCopy(const std::string& dir, const std::string& file, const std::string& from, const std::string& to) {
    const std::string path = dir + "/" + file;
    std::string text = astrotest::ReadFileBytes(path);
    const size_t at = text.find(from);
    if (text.empty() || at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return std::remove(path.c_str()) == 0 && astrotest::WriteFileBytes(path, text);
}

TEST(MissingFiles, WithoutTheResourceFileTheSceneGoesOnWithoutInterface) {
    const std::string dir = DataCopy("no_resource_file");
    ASSERT_EQ(std::remove((dir + "/Resource/resource0.r3d").c_str()), 0);
    // Where the interface would be: laid out from the built set.
    ASSERT_TRUE(Ui::Load(astrotest::BuiltDataDir()));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    const Image first = s.ShotWhen("no_interface_1", [](const Image& i) { return EarthShows(i); });
    EXPECT_TRUE(EarthShows(first));
    for (const Box& b : {Ui::Of("BodyPanel"), Ui::Of("ControlBar"), SheetArea(), NameBand()})
        EXPECT_EQ(Lit(first, b), 0) << b.Show();
    // A click where the quit button would be quits nothing; the globe turns on.
    ASSERT_TRUE(s.MoveTo(Ui::Of("QuitButton").CenterX(), Ui::Of("QuitButton").CenterY()));
    s.Frames();
    ASSERT_TRUE(s.app().Click(astrotest::kLeft));
    const Image later = s.ShotWhen("no_interface_2", [&](const Image& i) {
        return Differs(first, i, BodyArea(i)) > 0.02;
    });
    EXPECT_GT(Differs(first, later, BodyArea(later)), 0.02);
    // The keys still act on the scene: "s" shows the sun.
    ASSERT_TRUE(s.Key("s"));
    const Image sun = s.ShotWhen("no_interface_3_sun", [](const Image& i) {
        const Means m = MeanColor(i, BodyArea(i));
        return m.r > 150 && m.r > m.b + 40;
    });
    const Means m = MeanColor(sun, BodyArea(sun));
    EXPECT_GT(m.r, 150);
    EXPECT_GT(m.r, m.b + 40);
    ASSERT_TRUE(s.app().Running());
    ASSERT_TRUE(s.app().Close());
    const astrotest::ProcessResult r = s.app().WaitForExit();
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.out.rfind("***** cannot open Resource/resource0.r3d\n", 0), 0u) << r.out;
}

TEST(MissingFiles, ABodyWithoutItsImageIsNotDrawnAndTheRestGoesOn) {
    const std::string dir = DataCopy("no_mars_image");
    ASSERT_EQ(std::remove((dir + "/velorin/mars.jpg").c_str()), 0);
    ASSERT_TRUE(Ui::Load(dir));
    Session s(dir);
    ASSERT_TRUE(s.Start()) << s.app().Report();
    ASSERT_TRUE(s.Click("MarsButton"));
    ASSERT_TRUE(s.MoveAway());
    UiState mars;
    mars.body = kMars;
    // Name and sheet show; where the planet would be, the sky.
    const Image img = s.ShotWhen("no_mars", [&](const Image& i) { return InterfaceMatches(i, mars); });
    ExpectInterface(img, mars, "Mars without its image");
    EXPECT_EQ(Lit(img, BodyArea(img)), 0);
    ASSERT_TRUE(s.Click("EarthButton"));
    ASSERT_TRUE(s.MoveAway());
    const Image earth = s.ShotWhen("no_mars_earth", [](const Image& i) {
        return EarthShows(i) && InterfaceMatches(i, UiState{});
    });
    EXPECT_TRUE(EarthShows(earth));
    ExpectInterface(earth, UiState{}, "the Earth after it");
    ASSERT_TRUE(s.app().Close());
    const astrotest::ProcessResult r = s.app().WaitForExit();
    EXPECT_EQ(r.exitStatus, 0);
    // A missing picture is not reported: the program shows what it has.
    EXPECT_EQ(r.out, "***** cannot open ./settings.txt\n");
}

TEST(MapKinds, GreyAndCmykMapsLeaveTheBodyOutAProgressiveOneDraws) {
    struct Case {
        const char* what;
        astrotest::JpegKind kind;
        bool draws;
    };
    const Case cases[] = {{"grey", astrotest::JpegKind::kGrey, false},
                          {"cmyk", astrotest::JpegKind::kCmyk, false},
                          {"progressive", astrotest::JpegKind::kProgressive, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = DataCopy(std::string("mars_map_") + c.what);
        const std::string map = dir + "/velorin/mars.jpg";
        ASSERT_EQ(std::remove(map.c_str()), 0);
        ASSERT_TRUE(astrotest::RewriteJpeg(astrotest::BuiltDataDir() + "/velorin/mars.jpg", map, c.kind));
        ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", "LANG\tDE\nPLNT\t3\n"));
        ASSERT_TRUE(Ui::Load(dir));
        Session s(dir);
        ASSERT_TRUE(s.Start()) << s.app().Report();
        ASSERT_TRUE(s.MoveAway());
        UiState mars;
        mars.body = kMars;
        const Box area = BodyArea(s.Shot());
        const double all = static_cast<double>(area.Width()) * area.Height();
        const Image img = s.ShotWhen(std::string("mars_") + c.what, [&](const Image& i) {
            return InterfaceMatches(i, mars) && (Lit(i, area) > 0.95 * all) == c.draws;
        });
        ExpectInterface(img, mars, c.what);
        if (c.draws) {
            // Mars in its own colours: red over blue.
            EXPECT_GT(Lit(img, area), 0.95 * all);
            const Means m = MeanColor(img, area);
            EXPECT_GT(m.r, m.b + 20);
        } else {
            EXPECT_EQ(Lit(img, area), 0);
        }
        ASSERT_TRUE(s.app().Close());
        const astrotest::ProcessResult r = s.app().WaitForExit();
        EXPECT_EQ(r.exitStatus, 0);
        // Neither kind is reported: the program shows what it can.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
}

// The line of the file (counted from 1) on which the text stands.
int LineOf(const std::string& path, const std::string& text) {
    const std::string all = astrotest::ReadFileBytes(path);
    const size_t at = all.find(text);
    if (at == std::string::npos) return 0;
    int line = 1;
    for (size_t i = 0; i < at; ++i) line += all[i] == '\n';
    return line;
}

TEST(BrokenFiles, EndTheProgramWithTheirMessageAndStatus1) {
    // The line of the delay record (the text looked for starts with the line
    // end before it).
    const std::string keywordLine =
        std::to_string(LineOf(astrotest::BuiltDataDir() + "/Resource/resource0.r3d", "\nTOOLTIPPTIME\t") + 1);
    const std::string keywordMessage =
        "***** unknown keyword: TOOLTIPTIME in file resource0.r3d\n in line " + keywordLine + "\n";
    struct Case {
        const char* what;
        const char* removed;  // a file taken away, or
        const char* edited;   // a file with one line changed
        const char* from;
        const char* to;
        const char* out;      // everything the program writes
    };
    const Case cases[] = {
        {"no Saturn ring", "velorin/saturnring.tga", nullptr, nullptr, nullptr,
         "***** File not found: velorin/saturnring.tga\n"},
        {"no Saturn ring alpha", "velorin/A_saturnring.tga", nullptr, nullptr, nullptr,
         "***** File not found: velorin/A_saturnring.tga\n"},
        {"misspelt keyword", nullptr, "Resource/resource0.r3d", "\nTOOLTIPPTIME\t", "\nTOOLTIPTIME\t",
         keywordMessage.c_str()},
        {"misspelt element name", nullptr, "Resource/resource0.r3d", "\nCHILD\tSonneButton\t", "\nCHILD\tSonnenButton\t",
         "***** reference not found: from: BodyPanel to: SonnenButton\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = DataCopy("broken");
        if (c.removed != nullptr) {
            ASSERT_EQ(std::remove((dir + "/" + c.removed).c_str()), 0);
        }
        if (c.edited != nullptr) {
            ASSERT_TRUE(EditCopy(dir, c.edited, c.from, c.to));
        }
        ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", "LANG\tEN\nPLNT\t5\n"));
        astrotest::AppDriver app(dir);
        ASSERT_TRUE(app.Start({}));
        const astrotest::ProcessResult r = app.WaitForExit(30);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.exitStatus, 1);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tEN\nPLNT\t5\n");
    }
}

TEST(BrokenFiles, ASettingsFileThatCannotBeReadGivesGermanAndTheEarth) {
    // Bytes of every value, no record in them.
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    struct Case {
        const char* what;
        int kind;  // 0 garbage, 1 a folder, 2 a link to nowhere, 3 a broken include
    };
    const Case cases[] = {{"garbage", 0}, {"a folder", 1}, {"a link to nowhere", 2}, {"a broken include", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = DataCopy("unreadable_settings");
        const std::string path = dir + "/settings.txt";
        if (c.kind == 0) {
            ASSERT_TRUE(astrotest::WriteFileBytes(path, garbage));
        }
        if (c.kind == 1) {
            ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
        }
        if (c.kind == 2) {
            ASSERT_EQ(symlink("nowhere/settings.txt", path.c_str()), 0);
        }
        if (c.kind == 3) {
            ASSERT_TRUE(astrotest::WriteFileBytes(path, "$INCLUDE\nLANG\tEN\tEN\nPLNT\t99\n"));
        }
        ASSERT_TRUE(Ui::Load(dir));
        Session s(dir);
        ASSERT_TRUE(s.Start()) << s.app().Report();
        ASSERT_TRUE(s.MoveAway());
        const Image img = s.ShotWhen("settings", [](const Image& i) {
            return EarthShows(i) && InterfaceMatches(i, UiState{});
        });
        EXPECT_TRUE(EarthShows(img));
        ExpectInterface(img, UiState{}, c.what);
        if (c.kind == 0) {
            // Quitting writes a good file over the bad one.
            ASSERT_TRUE(s.Click("QuitButton"));
            EXPECT_EQ(s.app().WaitForExit(20).exitStatus, 0);
            EXPECT_EQ(astrotest::ReadFileBytes(path), "LANG\tDE\nPLNT\t2\n");
        } else {
            ASSERT_TRUE(s.app().Close());
            EXPECT_EQ(s.app().WaitForExit(20).exitStatus, 0);
        }
    }
}

}  // namespace
}  // namespace e2e
