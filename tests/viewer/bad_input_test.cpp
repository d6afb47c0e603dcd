// Bad files of every kind the program reads, each in a copy of the file set
// with the one file replaced: missing, cut short, with a header that claims
// more than the file holds, hostile (other bytes, or no plain file at all),
// and a settings file that cannot be read or written. The program either
// says so and goes on (it then draws frames until the window is closed) or
// says so and ends with status 1; it never crashes, hangs or loses the
// settings file, and in the sanitizer build no report is printed (the
// driver checks every run).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data_folder.h"
#include "jpeg_kinds.h"
#include "program_places.h"
#include "support/app_driver.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using astrotest::AppDriver;
using astrotest::ProcessResult;

enum class Bad {
    kMissing,
    kEmpty,
    kHalf,       // the first half of the real file
    kLyingTga,   // the real file, its header claiming 65535 x 65535 pixels
    kLyingJpeg,  // the real file, its frame header claiming 65520 x 65520 pixels
    kBytes,      // the bytes given
    kEdited,     // the real file with the first text given replaced by the second
    kFolder,     // a folder in its place
    kPipe,       // a named pipe in its place
    kZeroLink,   // a link to /dev/zero in its place
    kHugeRects,  // 256 glyph rectangles from the least int to the largest
    kHugeJpeg,   // the real file, its frame header claiming 40000 x 40000 pixels
    kHugeTga,    // a run-length file of the real file's depth, 16385 x 16385 pixels, every packet there
    kGreyJpeg,   // the real picture as a grey JPEG
    kCmykJpeg,   // the real picture as a CMYK JPEG
    kProgressiveJpeg,  // the real picture as a progressive JPEG
};

enum class End {
    kGoesOn,     // runs until the window is closed: status 0
    kStatus1,    // ends by itself with status 1
    kQuit,       // runs; the quit button then ends it
};

struct Case {
    const char* name;
    const char* file;  // relative to the working folder
    Bad bad;
    const char* bytes;    // for kBytes
    const char* settings; // written as settings.txt first, unless null
    End end;
    int status;             // at the end
    const char* out;        // a line standard output must hold ("" for none)
    const char* err;        // text standard error must hold ("" for nothing to hold)
    const char* settingsAfter = nullptr;  // settings.txt afterwards, unless null
    bool unprivileged = false;  // run as an ordinary user (permission bits then count)
    int fileMode = -1;          // chmod of the file, unless -1
    int folderMode = -1;        // chmod of the working folder, unless -1
    const char* edit = nullptr;   // for kEdited: what the bytes replace
    const char* zeroLink = nullptr;  // a link to /dev/zero of this name too, unless null
    const char* errNot = nullptr;    // text standard error must not hold, unless null
    bool (*more)(const std::string& dir) = nullptr;  // makes more files in the folder, unless null
    int fileMemoryMib = 0;  // what the file's elements may take beyond the shipped set's peak
};

// A case whose standard error must not hold the text.
Case Without(Case c, const char* errText) {
    c.errNot = errText;
    return c;
}

// A case whose file holds so many elements that they take memory of their
// own: at most mib more than the cap for the shipped files.
Case Holding(Case c, int mib) {
    c.fileMemoryMib = mib;
    return c;
}

// A case with more files than the one replaced.
Case With(Case c, bool (*more)(const std::string& dir)) {
    c.more = more;
    return c;
}

// 24 files m0 to m23 in the folder, each including the next one twice
// (2^24 reads of m23), names given as the folder's includes name them.
bool Multiplying(const std::string& folder, const std::string& prefix) {
    for (int i = 0; i < 24; ++i) {
        const std::string next = "$INCLUDE\t" + prefix + "m" + std::to_string(i + 1) + "\n";
        if (!astrotest::WriteFileBytes(folder + "/m" + std::to_string(i), i < 23 ? next + next : "LANG\tEN\n"))
            return false;
    }
    return true;
}
bool MultiplyingInterface(const std::string& dir) { return Multiplying(dir + "/Resource", ""); }
bool MultiplyingSettings(const std::string& dir) { return Multiplying(dir, ""); }
// A plain file to stat that gives bytes without end.
bool Pagemap(const std::string& at) {
    std::error_code ec;
    fs::create_symlink("/proc/self/pagemap", at, ec);
    return !ec;
}
bool PagemapInterface(const std::string& dir) { return Pagemap(dir + "/Resource/pagemap"); }
bool PagemapSettings(const std::string& dir) { return Pagemap(dir + "/pagemap"); }
bool PagemapAsInterface(const std::string& dir) { return Pagemap(dir + "/Resource/resource0.r3d"); }
bool PagemapAsSettings(const std::string& dir) { return Pagemap(dir + "/settings.txt"); }
// Links to the file that includes them.
bool LinkInterface(const std::string& dir) {
    std::error_code ec;
    fs::create_symlink("resource0.r3d", dir + "/Resource/self", ec);
    return !ec;
}
bool LinkSettings(const std::string& dir) {
    std::error_code ec;
    fs::create_symlink("settings.txt", dir + "/self", ec);
    return !ec;
}

// Enough "../" to reach "/" from any working folder, so that an include
// names the file by way of /proc/self/cwd.
std::string Up() {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "../";
    return s;
}
// The file including itself by a link, by "../" and by /proc/self/cwd.
const std::string kInterfaceSelf = "$INCLUDE\tself\n$INCLUDE\t../Resource/resource0.r3d\n$INCLUDE\t" + Up() +
                                   "proc/self/cwd/Resource/resource0.r3d\n# Astrolon's on-screen interface.";
const std::string kSettingsSelf = "LANG\tEN\n$INCLUDE\tself\n$INCLUDE\t" + Up() +
                                  "proc/self/cwd/settings.txt\n$INCLUDE\t" + Up() + "proc/self/root" +
                                  "/proc/self/cwd/self\nPLNT\t6\n";

const char kSun[] = "PLNT\t8\n";
const char kMars[] = "PLNT\t3\n";
// For "without a message": every message ends its line.
const char kAnyLine[] = "\n";
const char kStored[] = "LANG\tEN\nPLNT\t6\n";
const char kNoSettings[] = "***** cannot open ./settings.txt";
// Bytes of no format, a few hundred of them.
const char kRandom[] =
    "\x8f\x02\xd1\x7f\x13\xe5\x44\x20\x9a\xff\xd8\x11\x01\x40\x18\x20\x7e\x7e\x7e\xc3\x28\xa0\xa1\xe2"
    "\x82\x28\xf0\x90\x8c\xbc\x09\x09\x0a\x0d\x23\x2f\x2a\xfe\xfd\x80\x81\x7f\x10\x24\x49\x4e\x43\x4c"
    "\x55\x44\x45\x09\x41\x0a\xff\xff\xff\xff\x55\xaa\x55\xaa\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c"
    "\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x20\x21\x22\x23\x24\x25"
    "\x26\x27\x28\x29\x2a\x2b\x2c\x2d\x2e\x2f\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3a\x3b\x3c\x3d";

// Forty frames, each placing the next one twice: 2^40 - 1 entry visits in
// every pass over the interface.
std::string Doubling() {
    std::string s = "NAME\tROOT\tR\nCHILD\tF1\n";
    for (int i = 1; i <= 40; ++i) {
        s += "NAME\tFRAME\tF" + std::to_string(i) + "\n";
        const std::string next = "CHILD\tF" + std::to_string(i + 1) + "\n";
        if (i < 40) s += next + next;
    }
    return s;
}
const std::string kDoubling = Doubling();

// Ten thousand knots, each placing the next: entries nested 10000 deep,
// and the deepest knot's size asks every one above it.
std::string DeepKnots() {
    std::string s = "NAME\tROOT\tR\nCHILD\tK1\n";
    for (int i = 1; i <= 10000; ++i) {
        s += "NAME\tKNOT\tK" + std::to_string(i) + "\n";
        if (i < 10000) s += "CHILD\tK" + std::to_string(i + 1) + "\n";
    }
    return s;
}
const std::string kDeepKnots = DeepKnots();

// A button of radio group 1 whose group parent, placed by no entry, holds
// the forty doubling frames: a click on it would walk them all.
std::string GroupParentApart() {
    std::string s = kDoubling;
    s.replace(0, s.find('\n'), "NAME\tFRAME\tGP");
    return s + "NAME\tROOT\tR\nCHILD\tB\nNAME\tBUTTON\tB\nREF\tX\nGROUP\t1\nGROUPPARENT\tGP\n"
               "NAME\tBOX\tX\nFRECT\t0\t0\t40\t20\tLEFT_TOP\n";
}
const std::string kGroupParentApart = GroupParentApart();

// Shapes that read and draw, and whose passes once cost more than their
// visits. 99990 frames below the root: a name each, found by hash.
std::string ManyNames() {
    std::string s = "NAME\tROOT\tR\n";
    for (int i = 0; i < 99990; ++i) s += "CHILD\tF" + std::to_string(i) + "\n";
    for (int i = 0; i < 99990; ++i) s += "NAME\tFRAME\tF" + std::to_string(i) + "\n";
    return s;
}
const std::string kManyNames = ManyNames();
// What its elements take, read and laid out, beyond the shipped set: some
// 80 MB in the gcc build.
constexpr int kManyNamesMib = 100;

// A doubling chain of BOTTOM_OBJECT entries, 14 levels, below a reference
// entry whose element places a doubling tree of 12 levels: each entry
// placed below the reference once walked the whole tree.
std::string BottomObjectRewalk() {
    std::string s = "NAME\tROOT\tR\nCHILD\tT1\t0\t10\tLEFT_TOP\nSTATUS\tREFERENCE\nCHILD\tD1\t0\t0\tBOTTOM_OBJECT\n";
    for (int i = 1; i <= 12; ++i) {
        s += "NAME\tFRAME\tT" + std::to_string(i) + "\nFRECT\t0\t0\t20\t" + std::to_string(10 + i) + "\tLEFT_TOP\n";
        if (i == 12) break;
        const std::string next = "CHILD\tT" + std::to_string(i + 1);
        s += next + "\t0\t" + std::to_string(i) + "\tLEFT_TOP\n" + next + "\t3\t" + std::to_string(2 * i) +
             "\tLEFT_TOP\n";
    }
    for (int i = 1; i <= 14; ++i) {
        s += "NAME\tFRAME\tD" + std::to_string(i) + "\nFRECT\t0\t0\t10\t10\tLEFT_TOP\n";
        if (i == 14) break;
        const std::string next = "CHILD\tD" + std::to_string(i + 1);
        s += next + "\t0\t0\tBOTTOM_OBJECT\n" + next + "\t5\t0\tBOTTOM_OBJECT\n";
    }
    return s;
}
const std::string kBottomObjectRewalk = BottomObjectRewalk();

const Case kCases[] = {
    // Body maps (JPEG): libjpeg says what is wrong on standard error, the
    // body is drawn without its map.
    {"map_missing", "velorin/erde.jpg", Bad::kMissing, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    {"map_empty", "velorin/erde.jpg", Bad::kEmpty, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, "Empty input file"},
    {"map_truncated", "velorin/erde.jpg", Bad::kHalf, nullptr, nullptr, End::kGoesOn, 0, kNoSettings,
     "Premature end of JPEG file"},
    {"map_lying_size", "velorin/erde.jpg", Bad::kLyingJpeg, nullptr, nullptr, End::kGoesOn, 0, kNoSettings,
     "Maximum supported image dimension is 65500 pixels"},
    {"map_hostile", "velorin/erde.jpg", Bad::kBytes, kRandom, nullptr, End::kGoesOn, 0, kNoSettings, "Not a JPEG file"},
    {"moon_map_lying_size", "velorin/monde/mond.jpg", Bad::kLyingJpeg, nullptr, nullptr, End::kGoesOn, 0, kNoSettings,
     "Maximum supported image dimension"},
    {"sun_view_map_truncated", "velorin/sonnensystem/jupiterk.jpg", Bad::kHalf, nullptr, kSun, End::kGoesOn, 0, "",
     "Premature end of JPEG file"},
    // A size under libjpeg's own limit but past the largest texture side:
    // refused before its pixels are allocated, in libjpeg's words.
    {"map_huge_claim", "velorin/mars.jpg", Bad::kHugeJpeg, nullptr, kMars, End::kGoesOn, 0, "",
     "Maximum supported image dimension is 16384 pixels"},
    {"moon_map_huge_claim", "velorin/monde/mond.jpg", Bad::kHugeJpeg, nullptr, nullptr, End::kGoesOn, 0, kNoSettings,
     "Maximum supported image dimension is 16384 pixels"},
    // Maps of other kinds: grey and CMYK ones are not 24-bit pictures, and
    // leave the body out without a word; a progressive one draws.
    Without({"map_grey", "velorin/erde.jpg", Bad::kGreyJpeg, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""}, kAnyLine),
    Without({"map_cmyk", "velorin/mars.jpg", Bad::kCmykJpeg, nullptr, kMars, End::kGoesOn, 0, "", ""}, kAnyLine),
    Without({"map_progressive", "velorin/erde.jpg", Bad::kProgressiveJpeg, nullptr, nullptr, End::kGoesOn, 0,
             kNoSettings, ""},
            kAnyLine),
    // No plain file in a map's place: as if the map were missing, without
    // libjpeg's word on what it would have read there.
    {"map_pipe", "velorin/erde.jpg", Bad::kPipe, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    Without({"map_endless", "velorin/erde.jpg", Bad::kZeroLink, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
            "Not a JPEG file"),
    Without({"map_folder", "velorin/erde.jpg", Bad::kFolder, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
            "Empty input file"),
    {"moon_map_pipe", "velorin/monde/mond.jpg", Bad::kPipe, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    {"sun_view_map_pipe", "velorin/sonnensystem/jupiterk.jpg", Bad::kPipe, nullptr, kSun, End::kGoesOn, 0, "", ""},
    // Rings and halo (TGA with an alpha file): Saturn's must be there.
    {"saturn_ring_missing", "velorin/saturnring.tga", Bad::kMissing, nullptr, nullptr, End::kStatus1, 1,
     "***** File not found: velorin/saturnring.tga", ""},
    {"saturn_alpha_missing", "velorin/A_saturnring.tga", Bad::kMissing, nullptr, nullptr, End::kStatus1, 1,
     "***** File not found: velorin/A_saturnring.tga", ""},
    {"saturn_ring_truncated", "velorin/saturnring.tga", Bad::kHalf, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    {"saturn_ring_lying_size", "velorin/saturnring.tga", Bad::kLyingTga, nullptr, nullptr, End::kGoesOn, 0, kNoSettings,
     ""},
    {"saturn_alpha_hostile", "velorin/A_saturnring.tga", Bad::kBytes, kRandom, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    // No plain file in its place is as good as none.
    {"saturn_ring_folder", "velorin/saturnring.tga", Bad::kFolder, nullptr, nullptr, End::kStatus1, 1,
     "***** File not found: velorin/saturnring.tga", ""},
    {"saturn_ring_pipe", "velorin/saturnring.tga", Bad::kPipe, nullptr, nullptr, End::kStatus1, 1,
     "***** File not found: velorin/saturnring.tga", ""},
    {"saturn_alpha_endless", "velorin/A_saturnring.tga", Bad::kZeroLink, nullptr, nullptr, End::kStatus1, 1,
     "***** File not found: velorin/A_saturnring.tga", ""},
    {"uranus_ring_missing", "velorin/uranusring.tga", Bad::kMissing, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    {"uranus_alpha_lying_size", "velorin/A_uranusring.tga", Bad::kLyingTga, nullptr, nullptr, End::kGoesOn, 0,
     kNoSettings, ""},
    {"halo_truncated", "velorin/sonnehalo2.tga", Bad::kHalf, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    // Every packet of a picture past the largest side: refused, not read.
    {"saturn_ring_huge_claim", "velorin/saturnring.tga", Bad::kHugeTga, nullptr, nullptr, End::kGoesOn, 0, kNoSettings,
     ""},
    {"halo_huge_claim", "velorin/sonnehalo2.tga", Bad::kHugeTga, nullptr, kSun, End::kGoesOn, 0, "", ""},
    {"halo_alpha_missing", "velorin/A_sonnehalo2.tga", Bad::kMissing, nullptr, nullptr, End::kGoesOn, 0, kNoSettings,
     ""},
    {"uranus_ring_pipe", "velorin/uranusring.tga", Bad::kPipe, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    {"halo_alpha_pipe", "velorin/A_sonnehalo2.tga", Bad::kPipe, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    // The sun's frames (8-bit TGA): a frame that cannot be read is named and
    // shows the one before.
    {"sun_frame_missing", "sonne/noise0.tga", Bad::kMissing, nullptr, kSun, End::kGoesOn, 0,
     "***** CGL_Texture::LoadTextureTga8Bit2D Fehler: sonne/noise0.tga", ""},
    {"sun_frame_truncated", "sonne/noise5.tga", Bad::kHalf, nullptr, kSun, End::kGoesOn, 0, "", ""},
    {"sun_frame_lying_size", "sonne/noise7.tga", Bad::kLyingTga, nullptr, kSun, End::kGoesOn, 0, "", ""},
    {"sun_frame_hostile", "sonne/noise9.tga", Bad::kBytes, kRandom, kSun, End::kGoesOn, 0, "", ""},
    {"sun_frame_huge_claim", "sonne/noise4.tga", Bad::kHugeTga, nullptr, kSun, End::kGoesOn, 0, "", ""},
    // No plain file in a frame's place counts as a missing frame.
    {"sun_frame_endless", "sonne/noise3.tga", Bad::kZeroLink, nullptr, kSun, End::kGoesOn, 0,
     "***** CGL_Texture::LoadTextureTga8Bit2D Fehler: sonne/noise3.tga", ""},
    {"sun_frame_pipe", "sonne/noise1.tga", Bad::kPipe, nullptr, kSun, End::kGoesOn, 0,
     "***** CGL_Texture::LoadTextureTga8Bit2D Fehler: sonne/noise1.tga", ""},
    {"sun_frame_folder", "sonne/noise2.tga", Bad::kFolder, nullptr, kSun, End::kGoesOn, 0,
     "***** CGL_Texture::LoadTextureTga8Bit2D Fehler: sonne/noise2.tga", ""},
    // Fonts: sheets without which the font is not loaded, and the glyph
    // rectangles, without which the program cannot lay out its texts.
    {"font_sheet_missing", "Resource/fonts/sans12.tga", Bad::kMissing, nullptr, nullptr, End::kGoesOn, 0,
     "***** Font loading failed", ""},
    {"font_sheet_lying_size", "Resource/fonts/sans16.tga", Bad::kLyingTga, nullptr, nullptr, End::kGoesOn, 0,
     "***** Font loading failed", ""},
    {"font_alpha_truncated", "Resource/fonts/A_sans24b.tga", Bad::kHalf, nullptr, nullptr, End::kGoesOn, 0,
     "***** Font loading failed", ""},
    {"font_sheet_pipe", "Resource/fonts/sans12b.tga", Bad::kPipe, nullptr, nullptr, End::kGoesOn, 0,
     "***** Font loading failed", ""},
    {"font_alpha_pipe", "Resource/fonts/A_sans16.tga", Bad::kPipe, nullptr, nullptr, End::kGoesOn, 0,
     "***** Font loading failed", ""},
    {"font_rects_missing", "Resource/fonts/R_sans12.bin", Bad::kMissing, nullptr, nullptr, End::kStatus1, 1,
     "***** file error: Resource/fonts/R_sans12.bin", ""},
    {"font_rects_truncated", "Resource/fonts/R_sans16b.bin", Bad::kHalf, nullptr, nullptr, End::kGoesOn, 0,
     "***** glyph rectangle file too short (2048 of 4096 bytes): Resource/fonts/R_sans16b.bin", ""},
    {"font_rects_hostile", "Resource/fonts/R_sans12.bin", Bad::kBytes, kRandom, nullptr, End::kGoesOn, 0,
     "***** glyph rectangle file too short", ""},
    {"font_rects_lying", "Resource/fonts/R_sans24b.bin", Bad::kHugeRects, nullptr, nullptr, End::kGoesOn, 0,
     kNoSettings, ""},
    {"font_rects_folder", "Resource/fonts/R_sans12.bin", Bad::kFolder, nullptr, nullptr, End::kGoesOn, 0,
     "***** glyph rectangle file too short (0 of 4096 bytes)", ""},
    // A pipe or a device reads like the folder: no bytes.
    {"font_rects_pipe", "Resource/fonts/R_sans16.bin", Bad::kPipe, nullptr, nullptr, End::kGoesOn, 0,
     "***** glyph rectangle file too short (0 of 4096 bytes): Resource/fonts/R_sans16.bin", ""},
    {"font_rects_endless", "Resource/fonts/R_sans12b.bin", Bad::kZeroLink, nullptr, nullptr, End::kGoesOn, 0,
     "***** glyph rectangle file too short (0 of 4096 bytes): Resource/fonts/R_sans12b.bin", ""},
    // The interface file: without it the program runs without interface;
    // an error in it is named with its line and ends the program.
    {"interface_missing", "Resource/resource0.r3d", Bad::kMissing, nullptr, nullptr, End::kGoesOn, 0,
     "***** cannot open Resource/resource0.r3d", ""},
    {"interface_empty", "Resource/resource0.r3d", Bad::kEmpty, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    {"interface_truncated", "Resource/resource0.r3d", Bad::kHalf, nullptr, nullptr, End::kStatus1, 1, "*****", ""},
    {"interface_hostile", "Resource/resource0.r3d", Bad::kBytes, kRandom, nullptr, End::kStatus1, 1,
     "***** unknown keyword: ", ""},
    {"interface_lying_numbers", "Resource/resource0.r3d", Bad::kEdited,
     "CHILD\tBodyPanel\t99999999999999999999\t-99999999999999999999", nullptr, End::kGoesOn, 0, kNoSettings, "",
     nullptr, false, -1, -1, "CHILD\tBodyPanel\t10\t10"},
    {"interface_lying_delay", "Resource/resource0.r3d", Bad::kEdited, "TOOLTIPPTIME\t-99999999999999999999", nullptr,
     End::kGoesOn, 0, kNoSettings, "", nullptr, false, -1, -1, "TOOLTIPPTIME\t45"},
    // Interface files whose entries loop or multiply: said at load, before a
    // pass runs forever or off the stack.
    {"interface_text_entry_loop", "Resource/resource0.r3d", Bad::kBytes, "NAME\tBUTTON\tB\nNAME\tROOT\tR\nCONTENT\tB\n",
     nullptr, End::kStatus1, 1, "***** unspecific error: child entries form a cycle: B -> B\n", ""},
    {"interface_knot_size_loop", "Resource/resource0.r3d", Bad::kBytes,
     "NAME\tROOT\tR\nCHILD\tB\nNAME\tBUTTON\tB\nCONTENT\tK\nNAME\tKNOT\tK\n", nullptr, End::kStatus1, 1,
     "***** unspecific error: child entries form a cycle: B -> K -> B\n", ""},
    {"interface_knot_draw_loop", "Resource/resource0.r3d", Bad::kBytes,
     "NAME\tBUTTON\tB\nNAME\tROOT\tR\nCONTENT\tK\nNAME\tKNOT\tK\nCHILD\tB\n", nullptr, End::kStatus1, 1,
     "***** unspecific error: child entries form a cycle: B -> K -> B\n", ""},
    {"interface_box_draw_loop", "Resource/resource0.r3d", Bad::kBytes,
     "NAME\tROOT\tR\nCHILD\tB\nNAME\tBUTTON\tB\nREF\tX\nNAME\tBOX\tX\nFRECT\t0\t0\t9\t9\tLEFT_TOP\nCHILD\tB\n",
     nullptr, End::kStatus1, 1, "***** unspecific error: child entries form a cycle: B -> X -> B\n", ""},
    {"interface_multiplying", "Resource/resource0.r3d", Bad::kBytes, kDoubling.c_str(), nullptr, End::kStatus1, 1,
     "***** unspecific error: one pass would visit more than 100000 entries\n", ""},
    {"interface_deep_knots", "Resource/resource0.r3d", Bad::kBytes, kDeepKnots.c_str(), nullptr, End::kStatus1, 1,
     "***** unspecific error: entries nested deeper than 500 levels\n", ""},
    {"interface_group_parent_apart", "Resource/resource0.r3d", Bad::kBytes, kGroupParentApart.c_str(), nullptr,
     End::kStatus1, 1, "***** unspecific error: a walk from GP would visit more than 100000 entries\n", ""},
    // Files that read: the program draws its frames at once.
    // Its 2 MB hold 99990 elements: memory in proportion to the file.
    Holding({"interface_many_names", "Resource/resource0.r3d", Bad::kBytes, kManyNames.c_str(), nullptr, End::kGoesOn,
             0, kNoSettings, ""},
            kManyNamesMib),
    {"interface_bottom_object_rewalk", "Resource/resource0.r3d", Bad::kBytes, kBottomObjectRewalk.c_str(), nullptr,
     End::kGoesOn, 0, kNoSettings, ""},
    {"interface_folder", "Resource/resource0.r3d", Bad::kFolder, nullptr, nullptr, End::kGoesOn, 0,
     "***** cannot open Resource/resource0.r3d", ""},
    {"interface_endless_include", "Resource/resource0.r3d", Bad::kBytes, "$INCLUDE\tendless\n", nullptr, End::kGoesOn,
     0, "***** cannot open Resource/endless", "", nullptr, false, -1, -1, nullptr, "Resource/endless"},
    // Includes whose reads would never end: the file reached again under
    // other names is skipped once, reads past 1000 files or 4 MiB end the
    // program (the shipped file is 1 file and 29968 bytes).
    With({"interface_include_under_other_names", "Resource/resource0.r3d", Bad::kEdited, kInterfaceSelf.c_str(),
          nullptr, End::kGoesOn, 0,
          "***** $INCLUDE of a file being read, skipped Resource/self in Resource/resource0.r3d line 1\n", "", nullptr,
          false, -1, -1, "# Astrolon's on-screen interface."},
         LinkInterface),
    With({"interface_multiplying_includes", "Resource/resource0.r3d", Bad::kBytes, "NAME\tROOT\tR\n$INCLUDE\tm0\n",
          nullptr, End::kStatus1, 1,
          "***** more than 1000 files to read for Resource/resource0.r3d and its includes, stopped at Resource/m", ""},
         MultiplyingInterface),
    With({"interface_include_without_end", "Resource/resource0.r3d", Bad::kBytes, "NAME\tROOT\tR\n$INCLUDE\tpagemap\n",
          nullptr, End::kStatus1, 1,
          "***** more than 4194304 bytes to read for Resource/resource0.r3d and its includes, stopped in "
          "Resource/pagemap\n",
          ""},
         PagemapInterface),
    With({"interface_without_end", "Resource/resource0.r3d", Bad::kMissing, nullptr, nullptr, End::kStatus1, 1,
          "***** more than 4194304 bytes to read for Resource/resource0.r3d and its includes, stopped in "
          "Resource/resource0.r3d\n",
          ""},
         PagemapAsInterface),
    // The settings file. Whatever it holds, the defaults stand for what it
    // does not give; the quit button writes it whole or leaves it as it was.
    {"settings_empty", "settings.txt", Bad::kEmpty, nullptr, nullptr, End::kQuit, 0, "", "",
     "LANG\tDE\nPLNT\t2\n"},
    {"settings_truncated", "settings.txt", Bad::kBytes, "LANG\tEN\nPLNT\t", nullptr, End::kQuit, 0, "", "",
     "LANG\tEN\nPLNT\t2\n"},
    {"settings_lying_numbers", "settings.txt", Bad::kBytes, "PLNT\t99999999999999999999\nPLNT\t-8\nLANG\tEN\n",
     nullptr, End::kQuit, 0, "", "", "LANG\tEN\nPLNT\t2\n"},
    {"settings_hostile", "settings.txt", Bad::kBytes, kRandom, nullptr, End::kQuit, 0, "", "", "LANG\tDE\nPLNT\t2\n"},
    {"settings_folder", "settings.txt", Bad::kFolder, nullptr, nullptr, End::kQuit, 1,
     "***** cannot write settings.txt", ""},
    {"settings_pipe", "settings.txt", Bad::kPipe, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    {"settings_endless", "settings.txt", Bad::kZeroLink, nullptr, nullptr, End::kGoesOn, 0, kNoSettings, ""},
    {"settings_endless_include", "settings.txt", Bad::kBytes, "LANG\tEN\n$INCLUDE\tendless\n", nullptr, End::kQuit, 0,
     "***** cannot open ./endless", "", "LANG\tEN\nPLNT\t2\n", false, -1, -1, nullptr, "endless"},
    // Its includes: the file reached again under other names is skipped once
    // and the rest counts; past 1000 files or 4 MiB nothing counts (the
    // program's own file is 15 bytes).
    With({"settings_include_under_other_names", "settings.txt", Bad::kBytes, kSettingsSelf.c_str(), nullptr, End::kQuit,
          0, "***** $INCLUDE of a file being read, skipped ./self in ./settings.txt line 2\n", "", kStored},
         LinkSettings),
    With({"settings_multiplying_includes", "settings.txt", Bad::kBytes, "LANG\tEN\n$INCLUDE\tm0\n", nullptr, End::kQuit,
          0, "***** more than 1000 files to read for ./settings.txt and its includes, stopped at ./m", "",
          "LANG\tDE\nPLNT\t2\n"},
         MultiplyingSettings),
    With({"settings_include_without_end", "settings.txt", Bad::kBytes, "LANG\tEN\n$INCLUDE\tpagemap\n", nullptr,
          End::kQuit, 0, "***** more than 4194304 bytes to read for ./settings.txt and its includes, stopped in ./pagemap\n",
          "", "LANG\tDE\nPLNT\t2\n"},
         PagemapSettings),
    With({"settings_without_end", "settings.txt", Bad::kMissing, nullptr, nullptr, End::kQuit, 0,
          "***** more than 4194304 bytes to read for ./settings.txt and its includes, stopped in ./settings.txt\n", "",
          "LANG\tDE\nPLNT\t2\n"},
         PagemapAsSettings),
    {"settings_unreadable", "settings.txt", Bad::kBytes, kStored, nullptr, End::kQuit, 0, kNoSettings, "",
     "LANG\tDE\nPLNT\t2\n", true, 0000, 0777},
    {"settings_read_only_folder", "settings.txt", Bad::kBytes, kStored, nullptr, End::kQuit, 1,
     "***** cannot write settings.txt", "", kStored, true, 0644, 0555},
};

// A cap on the program's peak memory a little above what it takes in each
// build, whatever file is bad: 97 to 112 MB in the gcc build, 310 to 514 MB
// under the sanitizers (whose shadow and quarantine grow with the run),
// measured over these rows on a 15-core machine (llvmpipe's threads).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BAD_INPUT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BAD_INPUT_ASAN)
constexpr long kPeakMemoryKib = 640 * 1024;
#else
constexpr long kPeakMemoryKib = 160 * 1024;
#endif

std::string Name(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Real(const std::string& file) { return astrotest::ReadFileBytes(astrotest::BuiltDataDir() + "/" + file); }

// Little-endian 16-bit width and height at bytes 12 to 15 of a TGA header.
std::string LyingTga(std::string b) {
    if (b.size() >= 16) b.replace(12, 4, "\xff\xff\xff\xff", 4);
    return b;
}

// Height and width behind the first baseline or progressive frame marker
// (65520 x 65520 unless given).
std::string LyingJpeg(std::string b, int side = 65520) {
    size_t at = b.find("\xff\xc0", 0, 2);
    if (at == std::string::npos) at = b.find("\xff\xc2", 0, 2);
    const char size[4] = {static_cast<char>(side >> 8), static_cast<char>(side & 0xff), static_cast<char>(side >> 8),
                          static_cast<char>(side & 0xff)};
    if (at != std::string::npos && at + 9 <= b.size()) b.replace(at + 5, 4, size, 4);
    return b;
}

// A run-length TGA of the depth of the real file (type 10 for 24 bits, 11
// for 8), 16385 x 16385 pixels in runs of 128: 4 MB at 8 bits, 8 MB at 24,
// that would be 256 MB or 768 MB of pixels.
std::string HugeTga(const std::string& real) {
    if (real.size() < 18) return "";
    const int depth = static_cast<unsigned char>(real[16]);
    const int side = 16385;
    std::string h(18, '\0');
    h[2] = depth == 8 ? 11 : 10;
    h[12] = h[14] = static_cast<char>(side & 0xff);
    h[13] = h[15] = static_cast<char>(side >> 8);
    h[16] = static_cast<char>(depth);
    h[17] = 0x20;
    const std::string run = "\xff" + std::string(static_cast<size_t>(depth / 8), '\x40');
    const size_t count = static_cast<size_t>(side) * side;
    std::string b = h;
    b.reserve(h.size() + (count / 128 + 1) * run.size());
    for (size_t n = count / 128; n > 0; --n) b += run;
    b += static_cast<char>(0x80 + count % 128 - 1) + run.substr(1);
    return b;
}

bool Replace(const std::string& dir, const Case& c) {
    const std::string path = dir + "/" + c.file;
    std::error_code ec;
    fs::remove(path, ec);
    switch (c.bad) {
    case Bad::kMissing: return true;
    case Bad::kEmpty: return astrotest::WriteFileBytes(path, "");
    case Bad::kHalf: {
        const std::string b = Real(c.file);
        return !b.empty() && astrotest::WriteFileBytes(path, b.substr(0, b.size() / 2));
    }
    case Bad::kLyingTga: return astrotest::WriteFileBytes(path, LyingTga(Real(c.file)));
    case Bad::kLyingJpeg: return astrotest::WriteFileBytes(path, LyingJpeg(Real(c.file)));
    case Bad::kHugeJpeg: return astrotest::WriteFileBytes(path, LyingJpeg(Real(c.file), 40000));
    case Bad::kHugeTga: return astrotest::WriteFileBytes(path, HugeTga(Real(c.file)));
    case Bad::kGreyJpeg: return astrotest::RewriteJpeg(astrotest::BuiltDataDir() + "/" + c.file, path, astrotest::JpegKind::kGrey);
    case Bad::kCmykJpeg: return astrotest::RewriteJpeg(astrotest::BuiltDataDir() + "/" + c.file, path, astrotest::JpegKind::kCmyk);
    case Bad::kProgressiveJpeg:
        return astrotest::RewriteJpeg(astrotest::BuiltDataDir() + "/" + c.file, path, astrotest::JpegKind::kProgressive);
    case Bad::kBytes: return astrotest::WriteFileBytes(path, c.bytes);
    case Bad::kEdited: {
        std::string b = Real(c.file);
        const size_t at = b.find(c.edit);
        if (at == std::string::npos) return false;
        return astrotest::WriteFileBytes(path, b.replace(at, std::string(c.edit).size(), c.bytes));
    }
    case Bad::kFolder: return fs::create_directory(path);
    case Bad::kPipe: return mkfifo(path.c_str(), 0644) == 0;
    case Bad::kZeroLink: fs::create_symlink("/dev/zero", path, ec); return !ec;
    case Bad::kHugeRects: {
        std::string b;
        for (int c = 0; c < 256; ++c) b += std::string("\0\0\0\x80\0\0\0\x80\xff\xff\xff\x7f\xff\xff\xff\x7f", 16);
        return astrotest::WriteFileBytes(path, b);
    }
    }
    return false;
}

class BadInput : public ::testing::TestWithParam<Case> {};

TEST_P(BadInput, SaysSoAndGoesOnOrEndsWithStatus1) {
    const Case& c = GetParam();
    if (c.unprivileged && geteuid() == 0 && access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP();
    const std::string dir = astrotest::DataFolder(std::string("bad_") + c.name);
    if (c.settings != nullptr) {
        ASSERT_TRUE(astrotest::WriteFileBytes(dir + "/settings.txt", c.settings));
    }
    ASSERT_TRUE(Replace(dir, c));
    if (c.zeroLink != nullptr) fs::create_symlink("/dev/zero", dir + "/" + c.zeroLink);
    if (c.more != nullptr) {
        ASSERT_TRUE(c.more(dir));
    }
    if (c.fileMode >= 0) {
        ASSERT_EQ(chmod((dir + "/" + c.file).c_str(), static_cast<mode_t>(c.fileMode)), 0);
    }
    if (c.folderMode >= 0) {
        ASSERT_EQ(chmod(dir.c_str(), static_cast<mode_t>(c.folderMode)), 0);
    }

    AppDriver::Options o;
    o.binary = astrotest::AstrolonProbePath();
    o.workDir = dir;
    o.env = {"ASTROLON_PROBE_PLACES=1"};
    o.timeoutSec = 60;
    std::vector<std::string> args;
    if (c.unprivileged && geteuid() == 0) {
        // Permission bits do not stop the superuser: the program runs as nobody.
        o.binary = "/usr/bin/setpriv";
        args = {"--reuid=65534", "--regid=65534", "--clear-groups", astrotest::AstrolonProbePath()};
    }
    AppDriver app(o);
    ASSERT_TRUE(app.Start(args));

    ProcessResult r;
    if (c.end == End::kStatus1) {
        r = app.WaitForExit(40);
    } else {
        ASSERT_TRUE(app.WaitForWindow(30)) << app.Report();
        const bool withInterface = std::string(c.file) != "Resource/resource0.r3d" || c.bad == Bad::kEdited;
        auto places = astrotest::WaitForPlaces(app, withInterface ? 30 : 2);
        if (withInterface) {
            ASSERT_EQ(places.count("QuitButton"), 1u) << app.Report();
        }
        astrotest::SleepMs(500);  // frames with what the bad file left
        ASSERT_TRUE(app.Running()) << app.Report();
        if (c.end == End::kQuit) {
            const auto& q = places.at("QuitButton");
            ASSERT_TRUE(app.MouseMove(q.first, q.second));
            astrotest::SleepMs(200);
            ASSERT_TRUE(app.Click(astrotest::kLeft));
        } else {
            ASSERT_TRUE(app.Close());
        }
        r = app.WaitForExit(30);
    }
    if (c.folderMode >= 0) chmod(dir.c_str(), 0755);

    EXPECT_FALSE(r.timedOut) << app.Report();
    EXPECT_TRUE(r.exited) << app.Report();
    EXPECT_EQ(r.exitStatus, c.status) << app.Report();
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    if (c.errNot != nullptr) {
        EXPECT_EQ(r.err.find(c.errNot), std::string::npos) << r.err;
    }
    if (c.end != End::kStatus1) {
        EXPECT_GE(astrotest::ParseProbe(r.out).frames, 3) << r.out;
    }
    // No bad file makes the program take much more memory than the shipped
    // files do: what a file claims is refused before it is allocated.
    RecordProperty("peak_memory_kib", static_cast<int>(r.maxRssKb));
    EXPECT_GT(r.maxRssKb, 0);
    EXPECT_LT(r.maxRssKb, kPeakMemoryKib + c.fileMemoryMib * 1024L) << "peak memory in KiB";
    if (c.settingsAfter != nullptr) {
        EXPECT_EQ(astrotest::ReadFileBytes(dir + "/settings.txt"), c.settingsAfter);
    }
    if (c.bad == Bad::kFolder && std::string(c.file) == "settings.txt") {
        EXPECT_TRUE(fs::is_directory(dir + "/settings.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadInput, ::testing::ValuesIn(kCases), Name);

}  // namespace
