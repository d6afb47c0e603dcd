/*
 * Writes small text files, lets CDatabase3::Read split them into records at TABs, and checks the
 * fields, line numbers, file names, returned counts and messages that come out. Tables of byte
 * strings and of fixture makers feed parameterized tests, and single tests cover the caller's
 * list, includes and blocks. Plain reads go through ReadOne, which uses a new reader object, and
 * ExpectRecords, which compares in order. Reads that might wait or run on without end happen in a
 * child with a time limit; where their records matter, the child prints them to standard error,
 * since its list cannot reach the parent, while the reader's own messages stay on standard output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <list>
#include <ostream>
#include <string>
#include <vector>

#include "files/Database3.h"
#include "scratch.h"
#include "support/child.h"

namespace {

struct Rec {
    std::vector<std::string> fields;
    int line;
    std::string file = "in.txt";
};

struct Case {
    const char* name;
    std::string bytes;
    std::vector<Rec> want;
};
// gtest would print the row's raw bytes, pointers among them, into each test's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::list<CRecord> ReadOne(const std::string& dir, const std::string& file, int* result = nullptr) {
    CDatabase3 db;
    std::list<CRecord> out;
    int n = db.Read(&out, dir, file, '\t');
    if (result) *result = n;
    return out;
}

void ExpectRecords(const std::list<CRecord>& got, const std::vector<Rec>& want) {
    // The sizes must agree before the loop, which steps the iterator once for each wanted record
    // and would run past the end of a shorter list. The assertion leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    auto it = got.begin();
    for (size_t i = 0; i < want.size(); i++, ++it) {
        EXPECT_EQ(it->fields, want[i].fields) << "record " << i;
        EXPECT_EQ(it->line, want[i].line) << "record " << i;
        EXPECT_EQ(it->file, want[i].file) << "record " << i;
    }
}

const std::vector<Case> kCases = {
    {"empty file", "", {}},
    {"comments and empty lines only", "# one\n\n\r\n#two\r\n\n", {}},
    {"empty middle field", "a\t\tb\n", {{{"a", "", "b"}, 1}}},
    {"TAB before line end", "a\t\n", {{{"a"}, 1}}},
    {"two TABs before line end", "a\t\t\n", {{{"a", ""}, 1}}},
    {"single TAB", "\t\n", {{{""}, 1}}},
    {"leading TAB", "\tb\n", {{{"", "b"}, 1}}},
    {"spaces belong to fields", " a \t b\n", {{{" a ", " b"}, 1}}},
    {"last line without line end", "x\na\tb", {{{"x"}, 1}, {{"a", "b"}, 2}}},
    {"bytes above 127 unchanged", "\xe4\xf6\xfc\t\xff\n", {{{"\xe4\xf6\xfc", "\xff"}, 1}}},
    {"LF line numbers", "a\nb\nc\n", {{{"a"}, 1}, {{"b"}, 2}, {{"c"}, 3}}},
    {"CR LF line numbers", "a\r\nb\r\nc\r\n", {{{"a"}, 1}, {{"b"}, 2}, {{"c"}, 3}}},
    {"CR line numbers", "a\rb\rc\r", {{{"a"}, 1}, {{"b"}, 2}, {{"c"}, 3}}},
    {"lone CR and CR LF count one each", "\r\r\na\n", {{{"a"}, 3}}},
    {"NUL ends a line", std::string("a\0b\n", 4), {{{"a"}, 1}, {{"b"}, 2}}},
    {"empty lines count", "\n\na\n\nb", {{{"a"}, 3}, {{"b"}, 5}}},
    // A comment's line end does not end the line: the next line continues it.
    {"comment behind fields, LF", "a\tb #x\nc\td\n", {{{"a", "b c", "d"}, 2}}},
    {"comment behind fields, CR LF", "a\tb #x\r\nc\td\r\n", {{{"a", "b "}, 1}, {{"c", "d"}, 2}}},
    {"comment behind fields, CR", "a\tb #x\rc\td\r", {{{"a", "b c", "d"}, 2}}},
    {"comment cuts a field", "LANG\tDE#x\nPLNT\t3\n", {{{"LANG", "DEPLNT", "3"}, 2}}},
    {"comment line keeps counting", "#c\n#c\r\na\n", {{{"a"}, 3}}},
    {"comment to end of file drops the line", "x\na\tb#tail", {{{"x"}, 1}}},
    {"block comment", "/*\na\n*/\nb\n", {{{"b"}, 4}}},
    {"block opener with more fields", "/*\tq\na\n*/\tz\nb\n", {{{"b"}, 4}}},
    {"blocks do not nest", "/*\n/*\n*/\nc\n*/\n", {{{"c"}, 4}, {{"*/"}, 5}}},
    {"field starting with /* is data", "/* x\n", {{{"/* x"}, 1}}},
    {"*/ outside a block is data", "*/\tk\n", {{{"*/", "k"}, 1}}},
    {"open block runs to end of file", "a\n/*\nb\nc", {{{"a"}, 1}}},
    {"CR LF block", "/*\r\nx\r\n*/\r\ny\r\n", {{{"y"}, 4}}},
};

class RecordCases : public ::testing::TestWithParam<Case> {};

TEST_P(RecordCases, ReadsFieldsAndLines) {
    const Case& c = GetParam();
    std::string dir = CaseDir();
    ASSERT_TRUE(astrotest::WriteFileBytes(dir + "in.txt", c.bytes));
    int result = -1;
    auto got = ReadOne(dir, "in.txt", &result);
    EXPECT_EQ(result, static_cast<int>(c.want.size()));
    ExpectRecords(got, c.want);
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string s;
    // GoogleTest takes only letters, digits and underscores in these names, so "empty file"
    // becomes empty_file. Rows that differ only in other characters would collide, which it
    // refuses. The cast is needed because isalnum is undefined for a negative char.
    for (const char* p = info.param.name; *p; p++) s += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Bytes, RecordCases, ::testing::ValuesIn(kCases), CaseName);

TEST(Records, AppendsToGivenListAndCountsWhatWasThere) {
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "in.txt", "a\nb\n");
    CDatabase3 db;
    // Three blank records are there before the read adds two. The returned 5 is thus the size of
    // the list, not the number read, and the object's own list stays unused when one is passed in.
    std::list<CRecord> out(3);
    EXPECT_EQ(db.Read(&out, dir, "in.txt", '\t'), 5);
    EXPECT_EQ(out.back().fields, std::vector<std::string>{"b"});
    EXPECT_TRUE(db.records.empty());
}

TEST(Records, WithoutListFillsOwnRecords) {
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "in.txt", "a\tb\n");
    CDatabase3 db;
    EXPECT_EQ(db.Read(nullptr, dir, "in.txt", '\t'), 1);
    ASSERT_EQ(db.records.size(), 1u);
    EXPECT_EQ(db.records.front().file, "in.txt");
}

TEST(Records, MissingFileReportsAndKeepsList) {
    std::string dir = CaseDir();
    CDatabase3 db;
    std::list<CRecord> out(2);
    ::testing::internal::CaptureStdout();
    int n = db.Read(&out, dir, "nope.txt", '\t');
    std::fflush(stdout);
    std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(n, 2);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(text, "***** cannot open " + dir + "nope.txt\n");
}

// What is no plain file cannot be opened: a folder, a named pipe (whose
// opening would wait for a writer), a device without end, also through an
// include. A link to a plain file is read. In a child with a time limit: a
// reader that opens the pipe or reads the device would never return.
TEST(Records, OnlyPlainFilesAreRead) {
    const std::string dir = CaseDir();
    std::filesystem::create_directories(dir + "folder");
    // Without the pipe its name would just be a missing file and print the same message, so the
    // case would pass with nothing tested.
    ASSERT_EQ(mkfifo((dir + "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir + "zero");
    astrotest::WriteFileBytes(dir + "plain.txt", "p\tq\n");
    std::filesystem::create_symlink(dir + "plain.txt", dir + "link");
    astrotest::WriteFileBytes(dir + "main.txt", "a\n$INCLUDE\tzero\n$INCLUDE\tpipe\n$INCLUDE\tlink\nb\n");
    for (const char* name : {"folder", "pipe", "zero"}) {
        const astrotest::ChildEnd e =
            astrotest::RunInChild(dir + name + ".out", [&] { return ReadOne(dir, name).empty() ? 0 : 2; }, 10);
        EXPECT_FALSE(e.timedOut) << name;
        EXPECT_EQ(e.status, 0) << name;
        EXPECT_EQ(e.out, "***** cannot open " + dir + name + "\n");
    }
    const astrotest::ChildEnd e = astrotest::RunInChild(
        dir + "main.out",
        [&] {
            std::list<CRecord> got = ReadOne(dir, "main.txt");
            for (const CRecord& r : got) std::fprintf(stderr, "%s:%d:%s\n", r.file.c_str(), r.line, r.fields[0].c_str());
            return 0;
        },
        10);
    ASSERT_FALSE(e.timedOut);
    EXPECT_EQ(e.out, "***** cannot open " + dir + "zero\n***** cannot open " + dir + "pipe\n");
    EXPECT_EQ(e.err, "main.txt:1:a\nlink:1:p\nmain.txt:5:b\n");
}

TEST(Records, NestedIncludesKeepFileOrderAndTheirOwnLines) {
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "main.txt", "x\n$INCLUDE\tsub1.txt\ny\n");
    astrotest::WriteFileBytes(dir + "sub1.txt", "s1\r\n$INCLUDE\tsub2.txt\r\ns1b\r\n");
    astrotest::WriteFileBytes(dir + "sub2.txt", "\ndeep\tend");
    ExpectRecords(ReadOne(dir, "main.txt"), {{{"x"}, 1, "main.txt"},
                                             {{"s1"}, 1, "sub1.txt"},
                                             {{"deep", "end"}, 2, "sub2.txt"},
                                             {{"s1b"}, 3, "sub1.txt"},
                                             {{"y"}, 3, "main.txt"}});
}

TEST(Records, IncludesResolveAgainstTopLevelDirectory) {
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "main.txt", "$INCLUDE\tsub/a.txt\n");
    std::filesystem::create_directories(dir + "sub");
    astrotest::WriteFileBytes(dir + "sub/a.txt", "a\n$INCLUDE\tb.txt\n");
    astrotest::WriteFileBytes(dir + "b.txt", "top b\n");
    // Both b.txt files exist, so a read that looked beside sub/a.txt would find this one and show
    // its text.
    astrotest::WriteFileBytes(dir + "sub/b.txt", "wrong b\n");
    ExpectRecords(ReadOne(dir, "main.txt"), {{{"a"}, 1, "sub/a.txt"}, {{"top b"}, 1, "b.txt"}});
}

TEST(Records, MissingIncludeReportsAndReadingGoesOn) {
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "main.txt", "a\n$INCLUDE\tgone.txt\nb\n");
    ::testing::internal::CaptureStdout();
    auto got = ReadOne(dir, "main.txt");
    std::fflush(stdout);
    std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(text, "***** cannot open " + dir + "gone.txt\n");
    ExpectRecords(got, {{{"a"}, 1, "main.txt"}, {{"b"}, 3, "main.txt"}});
}

TEST(Records, BlockLeftOpenInIncludedFileEndsWithIt) {
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "main.txt", "$INCLUDE\tsub.txt\nafter\n");
    astrotest::WriteFileBytes(dir + "sub.txt", "in\n/*\nhidden\n");
    ExpectRecords(ReadOne(dir, "main.txt"), {{{"in"}, 1, "sub.txt"}, {{"after"}, 2, "main.txt"}});
}

TEST(Records, IncludeInsideBlockIsDropped) {
    std::string dir = CaseDir();
    // The included file does not exist, so even an attempt to open it would print a message;
    // silence shows that the line was skipped.
    astrotest::WriteFileBytes(dir + "main.txt", "/*\n$INCLUDE\tmissing.txt\n*/\nz\n");
    ::testing::internal::CaptureStdout();
    auto got = ReadOne(dir, "main.txt");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ExpectRecords(got, {{{"z"}, 4, "main.txt"}});
}

TEST(Records, IncludeCycleIsSkipped) {
    std::string dir = CaseDir();
    // a includes b twice and b includes a (under another spelling) twice:
    // without the guard the reads would never end.
    astrotest::WriteFileBytes(dir + "a.txt", "r\n$INCLUDE\tb.txt\n$INCLUDE\tb.txt\n");
    // a.txt is still being read while b.txt is, so both names for it are refused. b.txt is
    // finished when its second include comes, so it is read again: two s records, and four
    // refusals in all that give a single message, for the first.
    astrotest::WriteFileBytes(dir + "b.txt", "s\n$INCLUDE\t./a.txt\n$INCLUDE\ta.txt\n");
    ::testing::internal::CaptureStdout();
    auto got = ReadOne(dir, "a.txt");
    std::fflush(stdout);
    std::string text = ::testing::internal::GetCapturedStdout();
    ExpectRecords(got, {{{"r"}, 1, "a.txt"}, {{"s"}, 1, "b.txt"}, {{"s"}, 1, "b.txt"}});
    // One line for the one file skipped, however often and by whatever
    // name it is reached.
    EXPECT_EQ(text, "***** $INCLUDE of a file being read, skipped " + dir + "./a.txt in " + dir + "b.txt line 2\n");
}

TEST(Records, IncludeDepthIsBounded) {
    std::string dir = CaseDir();
    // Files exist beyond the bound, so it is the bound and not a missing file that stops the
    // chain. f0 is at depth 0, so one file more than the bound is read, and the last record holds
    // the bound itself.
    const int files = CDatabase3::kMaxIncludeDepth + 5;
    for (int i = 0; i < files; i++)
        astrotest::WriteFileBytes(dir + "f" + std::to_string(i), std::to_string(i) + "\n$INCLUDE\tf" + std::to_string(i + 1) + "\n");
    ::testing::internal::CaptureStdout();
    auto got = ReadOne(dir, "f0");
    std::fflush(stdout);
    std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(got.size(), static_cast<size_t>(CDatabase3::kMaxIncludeDepth + 1));
    EXPECT_EQ(got.back().fields[0], std::to_string(CDatabase3::kMaxIncludeDepth));
    // A search with rfind from position 0 can match only at the start, so this checks how the text
    // begins and leaves the rest open.
    EXPECT_EQ(text.rfind("***** $INCLUDE nested too deep, skipped ", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

// Reads whose cost the file's bytes alone do not bound: one file under
// many names, includes that multiply, a plain file without end, and each
// bound of one read met exactly and passed by one.
struct Shape {
    const char* name;
    std::function<bool(const std::string& dir)> make;  // writes the fixture into dir
    ERecordEnd end;
    std::string records;  // file:first field of every record, one a line
    std::string out;      // standard output, "@" standing for the folder
    bool outPrefix = false;  // out is only how the one line begins
};

const int kFiles = CDatabase3::kMaxReadFiles;
const long long kBytes = CDatabase3::kMaxReadBytes;

bool Write(const std::string& path, const std::string& bytes) { return astrotest::WriteFileBytes(path, bytes); }

// "../" enough times to reach "/" from dir, so that an include names any
// absolute path.
std::string Up(const std::string& dir) {
    std::string s;
    // Counts every slash, so /tmp/x/ gives three steps where two would do. The extra one changes
    // nothing, as .. at the root stays at the root.
    for (char c : dir)
        if (c == '/') s += "../";
    return s;
}

// The main file includes itself by every name it has: a link and a hard
// link in its folder, "./", and by way of /proc/self/cwd and
// /proc/self/root; then through a second file that reaches it by a link.
bool ManyNames(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_symlink("main.txt", dir + "soft", ec);
    if (ec) return false;
    // Includes are taken relative to the folder, so absolute paths have to climb out of it first.
    // The cwd names reach this file only when the reading process works in the folder.
    const std::string names[] = {"soft", "hard", "./main.txt", Up(dir) + "proc/self/cwd/main.txt",
                                 Up(dir) + "proc/self/root" + dir + "main.txt"};
    std::string main = "a\n";
    for (const std::string& n : names) main += "$INCLUDE\t" + n + "\n";
    main += "$INCLUDE\tother.txt\n$INCLUDE\tother.txt\nb\n";
    if (!Write(dir + "main.txt", main)) return false;
    // A hard link needs an existing file, so it comes after the write; the symbolic link could be
    // made before it.
    if (link((dir + "main.txt").c_str(), (dir + "hard").c_str()) != 0) return false;
    return Write(dir + "other.txt", "o\n$INCLUDE\tsoft\n$INCLUDE\t" + Up(dir) + "proc/self/cwd/soft\n");
}

// 24 files, each including the next one twice: 2^24 reads.
bool Doubling(const std::string& dir) {
    // No file here includes one that is still being read, so skipping cycles does not help; the
    // bound on the number of files has to end it. f23 holds the one record and no include.
    for (int i = 0; i < 24; i++) {
        const std::string next = "$INCLUDE\tf" + std::to_string(i + 1) + "\n";
        if (!Write(dir + "f" + std::to_string(i), i < 23 ? next + next : "deep\n")) return false;
    }
    return Write(dir + "main.txt", "$INCLUDE\tf0\n");
}

// The main file and n - 1 includes of one small file: n files opened.
bool Opens(const std::string& dir, int n) {
    std::string main;
    // Starts at 1 because main.txt itself counts as an opened file: n = 3 writes two includes.
    // With n one above the bound, the last include stands on the line numbered like the bound,
    // which the expected message names.
    for (int i = 1; i < n; i++) main += "$INCLUDE\tone\n";
    return Write(dir + "main.txt", main) && Write(dir + "one", "r\n");
}

// The main file's record and a filler of line ends: n bytes in all.
bool Bytes(const std::string& dir, long long n) {
    // These are 2 + 14 = 16 bytes, and the filler makes up the other n - 16, so the total is exact
    // to the byte. Line ends yield no records, which leaves a as the only one.
    const std::string main = "a\n$INCLUDE\tfill\n";
    return Write(dir + "main.txt", main) &&
           Write(dir + "fill", std::string(static_cast<size_t>(n) - main.size(), '\n'));
}

// A plain file to stat that gives bytes without end.
bool Endless(const std::string& dir, bool included) {
    std::error_code ec;
    // The file's stat reports a plain file of size 0, so a check of kind or size beforehand cannot
    // stop the read; only counting the bytes as they come does.
    std::filesystem::create_symlink("/proc/self/pagemap", dir + (included ? "pagemap" : "main.txt"), ec);
    return !ec && (!included || Write(dir + "main.txt", "a\n$INCLUDE\tpagemap\nb\n"));
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += s;
    return out;
}

// A read that passes a bound gives back none of its records, not even those read before: one
// include too many also drops all the earlier one:r records.
const Shape kShapes[] = {
    {"one_file_under_many_names", ManyNames, ERecordEndRead,
     "main.txt:a\nother.txt:o\nother.txt:o\nmain.txt:b\n",
     "***** $INCLUDE of a file being read, skipped @soft in @main.txt line 2\n"},
    {"includes_that_multiply", Doubling, ERecordEndBound, "",
     "***** more than " + std::to_string(kFiles) + " files to read for @main.txt and its includes, stopped at @f", true},
    {"files_bound_met", [](const std::string& d) { return Opens(d, kFiles); }, ERecordEndRead,
     Repeat("one:r\n", kFiles - 1), ""},
    {"files_bound_passed_by_one", [](const std::string& d) { return Opens(d, kFiles + 1); }, ERecordEndBound, "",
     "***** more than " + std::to_string(kFiles) + " files to read for @main.txt and its includes, stopped at @one in "
     "@main.txt line " + std::to_string(kFiles) + "\n"},
    {"bytes_bound_met", [](const std::string& d) { return Bytes(d, kBytes); }, ERecordEndRead, "main.txt:a\n", ""},
    {"bytes_bound_passed_by_one", [](const std::string& d) { return Bytes(d, kBytes + 1); }, ERecordEndBound, "",
     "***** more than " + std::to_string(kBytes) + " bytes to read for @main.txt and its includes, stopped in @fill\n"},
    {"endless_include", [](const std::string& d) { return Endless(d, true); }, ERecordEndBound, "",
     "***** more than " + std::to_string(kBytes) + " bytes to read for @main.txt and its includes, stopped in @pagemap\n"},
    {"endless_file", [](const std::string& d) { return Endless(d, false); }, ERecordEndBound, "",
     "***** more than " + std::to_string(kBytes) + " bytes to read for @main.txt and its includes, stopped in @main.txt\n"},
};

std::string WithDir(std::string s, const std::string& dir) {
    // The search goes on behind the folder just put in, so an @ within the folder's own name is
    // not replaced in turn, which would never end.
    for (size_t at = s.find('@'); at != std::string::npos; at = s.find('@', at + dir.size())) s.replace(at, 1, dir);
    return s;
}

void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

class Shapes : public ::testing::TestWithParam<Shape> {};

TEST_P(Shapes, EndAtOnceWithTheirRecordsOrOneLine) {
    const Shape& c = GetParam();
    struct stat sb;
    // The endless shapes rest on this file looking plain and empty to stat; where it does not, the
    // test fails here and says why.
    ASSERT_TRUE(stat("/proc/self/pagemap", &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_size == 0)
        << "no endless plain file here";
    const std::string dir = CaseDir();
    ASSERT_TRUE(c.make(dir));
    // In a child with a time limit: a reader without bounds would not come
    // back. It works in the folder, for the /proc/self/cwd names.
    const astrotest::ChildEnd e = astrotest::RunInChild(
        dir + "run.out",
        [&] {
            if (chdir(dir.c_str()) != 0) return 3;
            CDatabase3 db;
            std::list<CRecord> got(1);  // one record there before: it stays
            // The count covers the record that was there before, so one_file_under_many_names
            // gives 4 + 1 = 5 and a read stopped at a bound gives 1.
            const int n = db.Read(&got, dir, "main.txt", '\t');
            got.pop_front();
            for (const CRecord& r : got) std::fprintf(stderr, "%s:%s\n", r.file.c_str(), r.fields[0].c_str());
            // The status carries how the read ended, raised by 10 to keep it apart from 2, a count
            // that does not match, and 3, a failed chdir.
            return n == static_cast<int>(got.size()) + 1 ? 10 + db.end : 2;
        },
        20);
    ASSERT_FALSE(e.timedOut);
    EXPECT_EQ(e.status, 10 + c.end);
    EXPECT_EQ(e.err, c.records);
    const std::string out = WithDir(c.out, dir);
    if (c.outPrefix) {
        EXPECT_EQ(e.out.rfind(out, 0), 0u) << e.out;
        EXPECT_EQ(std::count(e.out.begin(), e.out.end(), '\n'), 1) << e.out;
    } else {
        EXPECT_EQ(e.out, out);
    }
}

INSTANTIATE_TEST_SUITE_P(Reads, Shapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

class BadInclude : public ::testing::TestWithParam<std::string> {};

// A malformed include ends the process with status 1 after its diagnostic.
TEST_P(BadInclude, EndsProcessWithStatusOne) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    std::string dir = CaseDir();
    astrotest::WriteFileBytes(dir + "main.txt", "a\n" + GetParam() + "\n");
    std::string out = dir + "stdout.txt";
    // The exit assertion looks at standard error, but the message goes to standard output, so the
    // dying process sends that to a file compared afterwards. Reopening inside the statement
    // leaves the test's own output alone.
    EXPECT_EXIT(
        {
            std::freopen(out.c_str(), "w", stdout);
            CDatabase3 db;
            db.Read(nullptr, dir, "main.txt", '\t');
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(astrotest::ReadFileBytes(out),
              "***** bad $INCLUDE record (needs exactly two fields) in " + dir + "main.txt line 2\n");
}

std::string BadIncludeName(const ::testing::TestParamInfo<std::string>& info) {
    // Names go by position, since the parameters hold a $ and TABs that a test name may not. The
    // order must follow the values below, and a new value needs a name here.
    static const char* const kNames[] = {"keyword_alone", "three_fields", "tab_behind"};
    return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(FieldCounts, BadInclude,
                         ::testing::Values("$INCLUDE", "$INCLUDE\ta.txt\tb.txt", "$INCLUDE\t"), BadIncludeName);

}  // namespace
