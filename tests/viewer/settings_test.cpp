// The settings file: what a file reads back as, the bytes the quit writes,
// and a failed write that leaves the old file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/test_paths.h"
#include "viewer/GLApplication.h"

namespace {

namespace fs = std::filesystem;

// Runs the settings reader and writer against a real folder. SetUp moves the process into a
// scratch folder named after the running test, because the reader opens ./settings.txt relative to
// the working directory, and TearDown moves it back out. The tests put a file there, call Read or
// WriteSettings, and compare the language in globals, the body in app, the captured output and the
// bytes on disk.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = astrotest::ScratchDir(std::string("settings_") + t->name());
        ASSERT_EQ(chdir(dir.c_str()), 0);
        // The application reaches the language through this pointer, so it has to be set before a
        // test reads or writes settings.
        app.globals = &globals;
    }
    void TearDown() override { ASSERT_EQ(chdir(astrotest::BinaryDir().c_str()), 0); }

    // Reads the settings with a language and body of "before" in force;
    // returns what ReadSettings printed.
    std::string Read() {
        // Neither 7 nor Neptune is a default, so the cases that expect 0 and Earth prove that
        // ReadSettings resets both values and does not merely leave them alone.
        globals.language = 7;
        app.currentPlanet = EPlanetNeptun;
        ::testing::internal::CaptureStdout();
        app.ReadSettings();
        return ::testing::internal::GetCapturedStdout();
    }

    std::string dir;
    CZelGlobals globals;
    // Declared after globals and so destroyed before it: the pointer set in SetUp stays valid for
    // the application's whole life.
    CGLApplication app;
};

TEST_F(Settings, NoFileGivesGermanAndEarthWithTheReadersLine) {
    EXPECT_EQ(Read(), "***** cannot open ./settings.txt\n");
    EXPECT_EQ(globals.language, 0);
    EXPECT_EQ(app.currentPlanet, EPlanetErde);
}

TEST_F(Settings, FilesReadBack) {
    struct Case {
        const char* name;
        std::string bytes;
        int language;
        EPlanet body;
    };
    // A record counts with exactly two fields parted by a tab. 4294967301 is 2^32 + 5, so a reader
    // that cut it to 32 bits would show Saturn; Earth is expected.
    const Case cases[] = {
        {"English alone", "LANG\tEN\n", 1, EPlanetErde},
        {"German, Mars", "LANG\tDE\nPLNT\t3\n", 0, EPlanetMars},
        {"Windows line ends", "LANG\tEN\r\nPLNT\t7\r\n", 1, EPlanetNeptun},
        {"old Mac line ends", "LANG\tEN\rPLNT\t6\r", 1, EPlanetUranus},
        {"no line end at the end", "LANG\tEN\nPLNT\t8", 1, EPlanetSonne},
        {"other language", "LANG\tFR\n", 0, EPlanetErde},
        {"key in small letters", "lang\tEN\n", 0, EPlanetErde},
        {"value with a blank behind", "LANG\tEN \n", 0, EPlanetErde},
        {"value with a blank before", "LANG\t EN\n", 0, EPlanetErde},
        {"Saturn", "PLNT\t5\n", 0, EPlanetSaturn},
        {"digits then letters", "PLNT\t3abc\n", 0, EPlanetMars},
        {"blank before the digit", "PLNT\t 4\n", 0, EPlanetJupiter},
        {"plus sign", "PLNT\t+1\n", 0, EPlanetVenus},
        {"zero is Mercury", "PLNT\t0\n", 0, EPlanetMerkur},
        {"above 8", "PLNT\t12\n", 0, EPlanetErde},
        {"below 0", "PLNT\t-1\n", 0, EPlanetErde},
        {"a letter", "PLNT\tx\n", 0, EPlanetErde},
        {"empty", "PLNT\t\n", 0, EPlanetErde},
        {"beyond the int range", "PLNT\t4294967301\n", 0, EPlanetErde},
        {"far beyond", "PLNT\t-99999999999999999999999\n", 0, EPlanetErde},
        {"third field", "PLNT\t5\tx\nLANG\tEN\tx\n", 0, EPlanetErde},
        {"key alone", "PLNT\nLANG\n", 0, EPlanetErde},
        {"later record wins", "PLNT\t1\nPLNT\t6\n", 0, EPlanetUranus},
        {"bad later record keeps the earlier", "PLNT\t1\nPLNT\t12\nLANG\tEN\nLANG\tXX\n", 1, EPlanetVenus},
        {"comments and other records", "# my settings\nZOOM\t3\n/*\nPLNT\t2\n*/\nPLNT\t4\n", 0, EPlanetJupiter},
        {"broken include: the records before it count", "LANG\tEN\nPLNT\t5\n$INCLUDE\n", 1, EPlanetSaturn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", c.bytes));
        // Read puts 7 and Neptune back first, so no case inherits the result of the one before.
        Read();
        EXPECT_EQ(globals.language, c.language);
        EXPECT_EQ(app.currentPlanet, c.body);
    }
}

TEST_F(Settings, QuitWritesTwoLinesAndNothingElse) {
    struct Case {
        int language;
        EPlanet body;
        const char* bytes;
    };
    const Case cases[] = {
        {1, EPlanetJupiter, "LANG\tEN\nPLNT\t4\n"},
        {0, EPlanetMars, "LANG\tDE\nPLNT\t3\n"},
        {0, EPlanetSonne, "LANG\tDE\nPLNT\t8\n"},
        {5, EPlanetMerkur, "LANG\tEN\nPLNT\t0\n"},  // any language but German is English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The old file holds a comment and a foreign record, so the exact comparison below shows
        // that the writer replaces the file and does not merge into it.
        ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", "# old\nLANG\tEN\nPLNT\t1\nX\ty\n"));
        globals.language = c.language;
        app.currentPlanet = c.body;
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(app.WriteSettings());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), c.bytes);
        // Only the settings themselves are left in the folder.
        int files = 0;
        // A temporary file left behind would make the count 2.
        for (const auto& e : fs::directory_iterator(dir)) {
            (void)e;
            ++files;
        }
        EXPECT_EQ(files, 1);
        // And they read back as written.
        Read();
        // Language 5 is written as EN and comes back as 1, so the number itself cannot be
        // compared.
        EXPECT_EQ(globals.language, c.language == 0 ? 0 : 1);
        EXPECT_EQ(app.currentPlanet, c.body);
    }
}

TEST_F(Settings, FailedWriteKeepsTheOldFile) {
    const std::string old = "LANG\tEN\nPLNT\t6\n";
    // The file written first cannot be made (a folder is in its way), or it
    // fills up as it is written (a link to a full device).
    const char* const ways[] = {"folder", "full device"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        // The second way needs a clean folder: creating the link would fail on the directory that
        // the first way left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", old));
        const fs::path temp = fs::path(dir) / "settings.txt.tmp";
        if (std::string(way) == "folder") {
            fs::create_directory(temp);
        } else {
            // On Linux /dev/full opens normally and refuses the data with "no space left", so the
            // error appears at the write or the flush, not at the open.
            fs::create_symlink("/dev/full", temp);
        }
        // German and Mars differ from the old file's English and 6, so a write that got through
        // would change the bytes.
        globals.language = 0;
        app.currentPlanet = EPlanetMars;
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(app.WriteSettings());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "***** cannot write settings.txt\n");
        EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), old);
    }
}

}  // namespace
