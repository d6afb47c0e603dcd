// Every reader of named files opens only a plain file or a link to one.
// Anything else in its place (a named pipe, a device, a folder) is taken
// for a missing file: the reader says and returns exactly what it does for
// a missing one, at once. Each read runs in a child with a time limit,
// since a reader that opens a named pipe waits for a writer for ever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "support/child.h"
#include "files/Database3.h"
#include "files/FileIO.h"
#include "files/GraflibJpeg.h"
#include "files/GraflibTga.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;

// A 2 x 2 true-colour TGA file, top row first.
std::string SmallTga() {
    // The 18 byte header and 2 x 2 pixels of 3 bytes make 18 + 12 = 30, the size the GetFileSize
    // row expects. Width and height need only their low bytes, at 12 and 14. No two of the pixel
    // letters are alike, so bytes out of order would show.
    std::string h(18, '\0');
    h[2] = 2;
    h[12] = 2;
    h[14] = 2;
    h[16] = 24;
    h[17] = 0x20;
    return h + "abcdefghijkl";
}

// The fixture is read back as bytes, since Make writes the same content again under another path
// for each place. A failed write gives an empty string, which the test turns into a failure before
// a reader is run on it.
std::string SmallJpeg(const std::string& dir) {
    std::vector<unsigned char> rgb(8 * 8 * 3, 200);
    CGraphicsJpeg g;
    const std::string path = dir + "fixture.jpg";
    if (!g.WriteJpeg(path.c_str(), 8, 8, rgb.data(), 90)) return "";
    return astrotest::ReadFileBytes(path);
}

std::string Yes(bool b) { return b ? "1" : "0"; }

// Whether a buffer holds the bytes wanted.
std::string Holds(const void* b, const std::string& want) {
    // Compares as many bytes as are wanted, so a buffer that is not null must be at least that
    // long. Null has its own word, which keeps no buffer and a buffer with other bytes apart in
    // the output.
    if (b == nullptr) return "none";
    return std::memcmp(b, want.data(), want.size()) == 0 ? "whole" : "other";
}

std::string Thrown(const CGraflibException& e, const char* path) {
    return "throws " + std::to_string(e.code) + (e.file == path ? " with the name" : " with another name");
}

// What a reader made of the file at a path, in words.
struct Reader {
    const char* name;
    std::string fixture;  // a file it reads whole
    // Runs in the child. Its words must depend only on what the reader did, since those for a pipe
    // or a folder are compared with those for a missing file.
    std::function<std::string(const char*)> read;
    std::string whole;  // what read says of the fixture
};

// The functions returned outlive this call, so they take the fixture and the two helpers by value;
// a capture by reference would dangle once the vector is handed back.
std::vector<Reader> Readers(const std::string& dir) {
    const std::string tga = SmallTga();
    const std::string jpeg = SmallJpeg(dir);
    auto tgaPixels = [](CGraflibTga& img) {
        const char* p = static_cast<const char*>(img.data);
        return p && img.width == 2 && img.height == 2 && std::memcmp(p, "abcdefghijkl", 12) == 0;
    };
    auto freeImage = [](CGraflib& img) {
        delete[] static_cast<unsigned char*>(img.data);
        delete[] static_cast<unsigned char*>(img.palette);
        img.data = nullptr;
        img.palette = nullptr;
    };
    return {
        {"IsPlainFile", tga, [](const char* p) { return "plain " + Yes(CFileIO::IsPlainFile(p)); }, "plain 1"},
        {"OpenFileRead", tga,
         [tga](const char* p) {
             // The read and the close run even when the open failed, so what they do without an
             // open file is compared with the missing case too.
             CFileIO f;
             const bool ok = f.OpenFileRead(p);
             std::string s = "open " + Yes(ok) + " readOpen " + Yes(f.readOpen);
             char* b = f.ReadBytes(static_cast<int>(tga.size()));
             s += " bytes " + Holds(b, tga);
             delete[] b;
             f.CloseFile();
             return s;
         },
         "open 1 readOpen 1 bytes whole"},
        {"GetFileSize", tga, [](const char* p) { return "size " + std::to_string(CFileIO::GetFileSize(p)); },
         "size 30"},
        {"ReadFile", tga,
         [tga](const char* p) {
             CFileIO f;
             // A start value that is neither 0 nor the real 30: a 7 in the output means the reader
             // left the size alone, and the places that are not plain must agree with the missing
             // file on that.
             int size = 7;
             char* b = f.ReadFile(p, &size);
             // The terminating 0 belongs to the buffer.
             std::string s = "buffer " + Holds(b, std::string(tga.c_str(), tga.size() + 1));
             delete[] b;
             return s + " size " + std::to_string(size);
         },
         "buffer whole size 30"},
        {"TgaRead", tga,
         [=](const char* p) {
             CGraflibTga img;
             const bool ok = img.Read(p, nullptr);
             std::string s = "read " + Yes(ok) + " pixels ";
             s += !img.data ? "none" : tgaPixels(img) ? "whole" : "other";
             freeImage(img);
             return s;
         },
         "read 1 pixels whole"},
        {"TgaOpenReadLine", tga,
         [](const char* p) {
             CGraflibTga img;
             const bool ok = img.OpenReadLine(p);
             std::string rows;
             // One row is 2 pixels of 3 bytes. The bound of 64 on the collected bytes stops a
             // reader that never reports its last row: after 10 rows there are 60 bytes, the 11th
             // makes 66 and the loop ends.
             char row[6];
             while (ok && rows.size() < 64 && img.ReadLine(row)) rows.append(row, 6);
             if (ok) img.CloseReadLine();
             delete[] static_cast<unsigned char*>(img.palette);
             return "open " + Yes(ok) + " rows " + (rows.empty() ? "none" : rows);
         },
         "open 1 rows abcdefghijkl"},
        {"JpegRead", jpeg,
         [=](const char* p) {
             CGraflibJpeg img;
             std::string s;
             // A throw skips the assignment, so the handler supplies the words instead. Size and
             // depth are added after either outcome, which also compares what the image object
             // holds after a failure.
             try {
                 s = "read " + Yes(img.Read(p, nullptr));
             } catch (const CGraflibException& e) {
                 s = Thrown(e, p);
             }
             s += " " + std::to_string(img.width) + "x" + std::to_string(img.height);
             s += " bpp " + std::to_string(img.bpp);
             freeImage(img);
             return s;
         },
         "read 1 8x8 bpp 24"},
        {"JpegOpenReadLine", jpeg,
         [](const char* p) {
             CGraflibJpeg img;
             std::string s;
             try {
                 s = "open " + Yes(img.OpenReadLine(p));
                 std::vector<unsigned char> row(8 * 3);
                 int rows = 0;
                 while (rows < 64 && img.ReadLine(row.data())) rows++;
                 img.CloseReadLine();
                 s += " rows " + std::to_string(rows);
             } catch (const CGraflibException& e) {
                 s = Thrown(e, p);
             }
             return s;
         },
         "open 1 rows 8"},
        {"GetJpegSize", jpeg,
         [](const char* p) {
             CGraphicsJpeg g;
             // Values no real JPEG has, so the words show whether a failed call left the outputs
             // alone or set them.
             short w = -1, h = -1;
             int c = -1;
             const bool ok = g.GetJpegSize(p, &w, &h, &c);
             return "size " + Yes(ok) + " " + std::to_string(w) + "x" + std::to_string(h) + " components " +
                    std::to_string(c);
         },
         "size 1 8x8 components 3"},
        {"Records", "a\tb\n",
         [](const char* p) {
             CDatabase3 db;
             std::list<CRecord> records;
             std::string dir, file = p;
             return "records " + std::to_string(db.Read(&records, dir, file, '\t'));
         },
         "records 1"},
    };
}

enum class Place { kMissing, kPlain, kLink, kPipe, kFolder, kZeroLink };

struct PlaceCase {
    Place place;
    const char* name;
    bool plain;  // read like the plain file; else like the missing one
};

// The missing place must stay first: its output is what the places that are not plain are compared
// with later in the same loop.
const PlaceCase kPlaces[] = {
    {Place::kMissing, "missing", false}, {Place::kPlain, "plain file", true},
    {Place::kLink, "link to a plain file", true}, {Place::kPipe, "named pipe", false},
    {Place::kFolder, "folder", false},  {Place::kZeroLink, "link to /dev/zero", false},
};

bool Make(Place place, const std::string& path, const std::string& bytes) {
    switch (place) {
    case Place::kMissing: return true;
    case Place::kPlain: return astrotest::WriteFileBytes(path, bytes);
    case Place::kLink: {
        std::error_code ec;
        // The link is made before its target, which a symbolic link allows; writing the target
        // then completes it. Both steps must succeed, or the case would only test a dangling link.
        fs::create_symlink(path + ".target", path, ec);
        return astrotest::WriteFileBytes(path + ".target", bytes) && !ec;
    }
    case Place::kPipe: return mkfifo(path.c_str(), 0600) == 0;
    case Place::kFolder: return fs::create_directory(path);
    case Place::kZeroLink: {
        std::error_code ec;
        fs::create_symlink("/dev/zero", path, ec);
        return !ec;
    }
    }
    return false;
}

// The path in a reader's messages stands as "@", so that places compare.
std::string Unnamed(std::string s, const std::string& path) {
    // The search goes on behind the @ just put in, so the replacement is not scanned again. The
    // path must not be empty, since that is found at every position and the text would grow
    // without end.
    for (size_t at = s.find(path); at != std::string::npos; at = s.find(path, at + 1)) s.replace(at, path.size(), "@");
    return s;
}

TEST(PlainFiles, AnythingElseReadsAsMissing) {
    const std::string dir = CaseDir();
    const std::vector<Reader> readers = Readers(dir);
    for (const Reader& r : readers) {
        ASSERT_FALSE(r.fixture.empty()) << r.name;
        astrotest::ChildEnd missing;
        for (const PlaceCase& pc : kPlaces) {
            SCOPED_TRACE(std::string(r.name) + " of a " + pc.name);
            const std::string path = dir + r.name + "_" + std::to_string(static_cast<int>(pc.place));
            ASSERT_TRUE(Make(pc.place, path, r.fixture));
            astrotest::ChildEnd run = astrotest::RunInChild(
                path + ".run",
                [&] {
                    // The reader runs while the argument is worked out, so what it prints to
                    // standard output itself stands before its words.
                    std::printf("%s\n", r.read(path.c_str()).c_str());
                    return 0;
                },
                5);
            EXPECT_FALSE(run.timedOut);
            EXPECT_EQ(run.status, 0);
            if (run.timedOut) continue;
            run.out = Unnamed(run.out, path);
            run.err = Unnamed(run.err, path);
            if (pc.place == Place::kMissing) {
                missing = run;
            } else if (pc.plain) {
                EXPECT_EQ(run.out, r.whole + "\n");
                EXPECT_EQ(run.err, "");
            } else {
                EXPECT_EQ(run.out, missing.out);
                EXPECT_EQ(run.err, missing.err);
            }
        }
    }
}

}  // namespace
