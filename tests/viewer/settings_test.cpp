// The settings file: what a file reads back as, the bytes the quit writes,
// what lies at the temporary file's name, and a failed write that leaves the
// old file and no temporary one.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/child.h"
#include "support/test_paths.h"
#include "viewer/GLApplication.h"

namespace {

namespace fs = std::filesystem;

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

    // The folder emptied, made anew and entered again: the old one, still
    // the working folder once removed, would take no file at all.
    void FreshFolder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }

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

// Only settings.txt in the folder: nothing else was made or left there.
bool OnlyTheSettings(const std::string& dir) {
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename() != "settings.txt") return false;
        ++files;
    }
    return files == 1;
}

TEST_F(Settings, NothingAtTheTemporaryNameIsFollowedOrWrittenThrough) {
    // The file written first, settings.txt.tmp, is already there: left by a
    // run that died, or a link planted at its name. The file a link points
    // to lies outside the settings' folder, or is the settings themselves.
    const std::string outside = astrotest::ScratchDir("settings_link_targets");
    const std::string victim = outside + "/victim.txt";
    const std::string absent = outside + "/absent.txt";
    struct Case {
        const char* name;
        const char* file;  // a file's bytes, or null
        std::string link;  // where a link points, or ""
    };
    const Case cases[] = {
        {"a file left behind", "LANG\tEN\nPL", ""},
        {"a link to a file elsewhere", nullptr, victim},
        {"a link to a file not yet there", nullptr, absent},
        {"a link to the settings file", nullptr, "settings.txt"},
        {"a link to a full device", nullptr, "/dev/full"},
        // A link is no folder: it goes like any other link.
        {"a link to a folder", nullptr, outside},
    };
    const std::string old = "LANG\tEN\nPLNT\t6\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshFolder();
        ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", old));
        ASSERT_TRUE(astrotest::WriteFileBytes(victim, "not the settings\n"));
        fs::remove(absent);
        const fs::path temp = fs::path(dir) / "settings.txt.tmp";
        if (c.file != nullptr) {
            ASSERT_TRUE(astrotest::WriteFileBytes(temp.string(), c.file));
        } else {
            fs::create_symlink(c.link, temp);
        }
        globals.language = 0;
        app.currentPlanet = EPlanetMars;
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(app.WriteSettings());
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        // The settings are a file of their own, the link is gone, and what
        // it pointed to is as it was.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "/settings.txt")));
        EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), "LANG\tDE\nPLNT\t3\n");
        EXPECT_TRUE(OnlyTheSettings(dir));
        EXPECT_EQ(astrotest::ReadFileBytes(victim), "not the settings\n");
        EXPECT_FALSE(fs::exists(absent));
        EXPECT_TRUE(fs::is_directory(outside));
    }
}

// The temporary file is made by an exclusive create, which fails on a link
// that could not be removed first: in a sticky folder such as /tmp another
// user's link stands where the write wants its file. A plain create would
// write through it.
TEST_F(Settings, ALinkThatStaysAtTheTemporaryNameIsNotWrittenThrough) {
    if (geteuid() != 0) GTEST_SKIP() << "needs the superuser, to plant a link of another user";
    const std::string sticky = astrotest::ScratchDir("settings_sticky");
    const std::string elsewhere = astrotest::ScratchDir("settings_sticky_target");
    ASSERT_EQ(chmod(sticky.c_str(), 01777), 0);
    const std::string victim = elsewhere + "/victim.txt";
    ASSERT_TRUE(astrotest::WriteFileBytes(victim, "not the settings\n"));
    ASSERT_EQ(chmod(victim.c_str(), 0666), 0);
    fs::create_symlink(victim, sticky + "/settings.txt.tmp");
    const astrotest::ChildEnd e = astrotest::RunInChild(elsewhere + "/out.txt", [&] {
        // As nobody: the sticky folder keeps the superuser's link from being removed.
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) return 2;
        if (chdir(sticky.c_str()) != 0) return 3;
        globals.language = 1;
        app.currentPlanet = EPlanetMars;
        return app.WriteSettings() ? 0 : 1;
    });
    ASSERT_TRUE(e.exited);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, "***** cannot write settings.txt\n");
    EXPECT_EQ(astrotest::ReadFileBytes(victim), "not the settings\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(sticky + "/settings.txt.tmp")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(sticky + "/settings.txt")));
}

// WriteSettings in a child process whose files may not grow beyond `limit`
// bytes: a write past it fails as on a full disk. Its result, and what it
// printed.
bool WriteWithFileSizeLimit(CGLApplication& app, rlim_t limit, std::string* out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(stdout);  // nothing of ours twice in the child's output
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the child
        const rlimit r = {limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(2);
        const bool ok = app.WriteSettings();
        std::fflush(stdout);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out->append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(Settings, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const std::string old = "LANG\tEN\nPLNT\t6\n";
    // The file written first cannot be made (a folder is in its way), it
    // fills up as it is written (the size limit lets the first 10 bytes of
    // 15 through), or it cannot take the settings' place (a folder is there).
    enum Way { kFolderAtTemporary, kFillsUp, kFolderAtSettings };
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"folder at the temporary name", kFolderAtTemporary},
                {"fills up", kFillsUp},
                {"folder in the settings' place", kFolderAtSettings}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        FreshFolder();
        const fs::path settings = fs::path(dir) / "settings.txt";
        const fs::path temp = fs::path(dir) / "settings.txt.tmp";
        if (w.way == kFolderAtSettings) {
            fs::create_directory(settings);
        } else {
            ASSERT_TRUE(astrotest::WriteFileBytes(settings.string(), old));
        }
        if (w.way == kFolderAtTemporary) fs::create_directory(temp);
        globals.language = 0;
        app.currentPlanet = EPlanetMars;
        std::string out;
        if (w.way == kFillsUp) {
            EXPECT_FALSE(WriteWithFileSizeLimit(app, 10, &out));
        } else {
            ::testing::internal::CaptureStdout();
            EXPECT_FALSE(app.WriteSettings());
            out = ::testing::internal::GetCapturedStdout();
        }
        EXPECT_EQ(out, "***** cannot write settings.txt\n");
        if (w.way == kFolderAtSettings) {
            EXPECT_TRUE(fs::is_directory(settings));
            EXPECT_TRUE(fs::is_empty(settings));
        } else {
            EXPECT_EQ(astrotest::ReadFileBytes(settings.string()), old);
        }
        // A folder in the way stays as it was, empty; no file is left at the
        // temporary name.
        if (w.way == kFolderAtTemporary) {
            EXPECT_TRUE(fs::is_directory(temp));
            EXPECT_TRUE(fs::is_empty(temp));
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        }
    }
}

}  // namespace
