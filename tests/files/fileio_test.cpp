/*
 * Pins down how CFileIO behaves at its edges: missing and empty files, reads past the end, failed
 * seeks, calls in the wrong direction and calls with no stream at all. Each test builds its files
 * in a directory from CaseDir and checks both the returned value and the state left in the object,
 * because a failed stream stays failed until Clear or a new open.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "files/FileIO.h"
#include "scratch.h"

namespace {

// The buffers come from new[], so the plain delete of a default unique_ptr would not match them.
struct Deleter {
    void operator()(char* p) const { delete[] p; }
};
using Buffer = std::unique_ptr<char, Deleter>;

TEST(FileIO, GetFileSize) {
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "empty", "");
    astrotest::WriteFileBytes(dir + "page", std::string(4096, 'x'));
    EXPECT_EQ(CFileIO::GetFileSize((dir + "missing").c_str()), -1);
    EXPECT_EQ(CFileIO::GetFileSize((dir + "empty").c_str()), 0);
    EXPECT_EQ(CFileIO::GetFileSize((dir + "page").c_str()), 4096);
}

// The size leaves out the added zero: three bytes are reported, yet four can be compared. The null
// stream afterwards shows that ReadFile closes what it opened.
TEST(FileIO, ReadFileAddsTerminatingZero) {
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "abc", "abc");
    CFileIO f;
    int size = 0;
    Buffer b(f.ReadFile((dir + "abc").c_str(), &size));
    ASSERT_TRUE(b);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(std::memcmp(b.get(), "abc\0", 4), 0);
    EXPECT_EQ(f.stream, nullptr);

    Buffer none(f.ReadFile((dir + "missing").c_str(), &size));
    EXPECT_FALSE(none);
    // A failed read overwrites the 3 left by the read before, so a caller can't mistake the old
    // size for a new one.
    EXPECT_EQ(size, -1);
}

// The cut falls at the last dot of the string, and the new ending brings its own dot: "a.b.c" with
// ".tga" becomes "a.b.tga". Without a dot the ending is simply added.
TEST(FileIO, ReplaceApp) {
    struct {
        const char* name;
        const char* ext;
        const char* want;
    } cases[] = {
        {"dir/picture.tga", ".jpg", "dir/picture.jpg"},
        {"picture", ".jpg", "picture.jpg"},
        {"my.dir/picture", ".jpg", "my.jpg"},
        {"a.b.c", ".tga", "a.b.tga"},
        {"name.", "", "name"},
    };
    for (const auto& c : cases) {
        Buffer r(CFileIO::ReplaceApp(c.name, c.ext));
        EXPECT_STREQ(r.get(), c.want) << c.name;
    }
    // Long names are not cut at a fixed buffer size.
    std::string longName(2000, 'n');
    Buffer r(CFileIO::ReplaceApp((longName + ".tga").c_str(), ".jpg"));
    EXPECT_EQ(std::string(r.get()), longName + ".jpg");
}

// After a failed open the two forms of ReadBytes refuse in their own ways: one returns null, the
// other returns false and leaves the caller's buffer as it was.
TEST(FileIO, FailedOpenThenReadsNothing) {
    std::string dir = CaseDir();
    CFileIO f;
    EXPECT_FALSE(f.OpenFileRead((dir + "missing").c_str(), 4));
    EXPECT_FALSE(f.readOpen);
    EXPECT_EQ(f.ReadBytes(16), nullptr);
    char buf[4] = {'q', 'q', 'q', 'q'};
    EXPECT_FALSE(f.ReadBytes(buf, 4));
    EXPECT_EQ(buf[0], 'q');
    f.CloseFile();  // nothing to close; the failed stream stays until the next open
    EXPECT_NE(f.stream, nullptr);
}

TEST(FileIO, WriteEmptiesAndAppendAdds) {
    std::string dir = CaseDir();
    std::string path = dir + "f";
    astrotest::WriteFileBytes(path, "old content");
    CFileIO f;
    // Opening for writing is enough to empty the file; nothing is written before the close.
    ASSERT_TRUE(f.OpenFileWrite(path.c_str(), 4));
    EXPECT_TRUE(f.writeOpen);
    f.CloseFile();
    EXPECT_EQ(astrotest::ReadFileBytes(path), "");
    EXPECT_FALSE(f.writeOpen);
    EXPECT_EQ(f.stream, nullptr);

    astrotest::WriteFileBytes(path, "ab");
    ASSERT_TRUE(f.OpenFileAppend(path.c_str(), 4));
    EXPECT_TRUE(f.WriteString("c"));
    f.CloseFile();
    EXPECT_EQ(astrotest::ReadFileBytes(path), "abc");

    ASSERT_TRUE(f.OpenFileAppend((dir + "new").c_str(), 4));  // created when missing
    f.WriteBytes("xy", 2);
    f.CloseFile();
    EXPECT_EQ(astrotest::ReadFileBytes(dir + "new"), "xy");
}

TEST(FileIO, PositionsAndBytes) {
    std::string dir = CaseDir();
    std::string path = dir + "f";
    std::string bytes;
    for (int i = 0; i < 20; i++) bytes += static_cast<char>(i * 13);
    astrotest::WriteFileBytes(path, bytes);
    CFileIO f;
    ASSERT_TRUE(f.OpenFileRead(path.c_str(), 4));
    EXPECT_TRUE(f.SetReadPos(10));
    EXPECT_EQ(f.GetReadPos(), 10);
    // A position before the start is a failed seek, not the position -1.
    EXPECT_FALSE(f.SetReadPos(-1));
    // The failed seek leaves the stream in error, and the next seek depends on this call to lift
    // it.
    f.Clear();
    EXPECT_TRUE(f.SetReadPos(10));
    // The byte at 10 is 10 * 13 = 130, which is -126 as a signed char.
    EXPECT_EQ(f.GetChar(), static_cast<signed char>(130));  // a byte above 127 comes back negative
    // GetChar has moved on to 11, so three back is 8. The four bytes read next end at 12, leaving
    // 8 of the 20 for the read of 16 below.
    f.SkipBytes(-3);
    EXPECT_EQ(f.GetReadPos(), 8);
    Buffer b(f.ReadBytes(4));
    EXPECT_EQ(std::string(b.get(), 4), bytes.substr(8, 4));
    EXPECT_FALSE(f.IsEof());

    // A short read fills what it can and zeros the rest; the end shows in IsEof.
    Buffer tail(f.ReadBytes(16));
    EXPECT_EQ(std::string(tail.get(), 8), bytes.substr(12, 8));
    EXPECT_EQ(std::string(tail.get() + 8, 8), std::string(8, '\0'));
    EXPECT_TRUE(f.IsEof());
    EXPECT_EQ(f.GetChar(), CFileIO::kNoByte);
    // While the end-of-file error stands no position is given; after Clear, seeking works again on
    // the same open file.
    EXPECT_EQ(f.GetReadPos(), -1);
    f.Clear();
    EXPECT_FALSE(f.IsEof());
    EXPECT_TRUE(f.SetReadPos(0));
    f.CloseFile();
    EXPECT_FALSE(f.readOpen);
}

// A call against the open direction must fail without side effects: the buffer keeps its letters
// and the file its content.
TEST(FileIO, DirectionIsChecked) {
    std::string dir = CaseDir();
    std::string path = dir + "f";
    CFileIO f;
    ASSERT_TRUE(f.OpenFileWrite(path.c_str(), 4));
    char buf[3] = {'k', 'k', 'k'};
    EXPECT_FALSE(f.ReadBytes(buf, 3));
    EXPECT_EQ(buf[0], 'k');
    EXPECT_EQ(f.ReadBytes(3), nullptr);
    f.CloseFile();

    astrotest::WriteFileBytes(path, "abc");
    ASSERT_TRUE(f.OpenFileRead(path.c_str(), 4));
    EXPECT_FALSE(f.WriteBytes("zz", 2));
    f.CloseFile();
    EXPECT_EQ(astrotest::ReadFileBytes(path), "abc");
}

// No file was ever opened, so every call here has to cope with a null stream and come back with
// its failure value or do nothing.
TEST(FileIO, WithoutStream) {
    CFileIO f;
    EXPECT_FALSE(f.SetReadPos(0));
    EXPECT_EQ(f.GetReadPos(), -1);
    f.SkipBytes(5);
    EXPECT_TRUE(f.IsEof());
    EXPECT_EQ(f.GetChar(), CFileIO::kNoByte);
    f.Clear();
    f.CloseFile();
}

}  // namespace
