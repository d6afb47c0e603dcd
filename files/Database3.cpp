#include "files/Database3.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "files/FileIO.h"
#include "files/RecordReader.h"

namespace {

// A file is known by its device and inode: links, "./" and "/proc/self/cwd/"
// spellings of one file all come to the same pair.
struct FileId {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileId& o) const { return dev == o.dev && ino == o.ino; }
};

// What one top-level read shares with its includes.
struct ReadState {
    std::string top;               // dir + file of the top-level read
    std::vector<FileId> chain;     // the files being read, outermost first
    std::set<std::string> skipped; // files already said to be skipped
    int files = 0;                 // files opened
    long long bytes = 0;           // bytes read from all of them
};

// Buffered byte source with one byte of look-ahead (for CR LF), over a
// plain file only. A read error ends the input like the end of the file;
// so does the byte bound of the read, which the source then reports.
class ByteSource {
public:
    ByteSource(const std::string& path, ReadState& state) : state_(state) {
        if (!CFileIO::IsPlainFile(path.c_str())) return;
        // Without waiting at the opening: should a named pipe have taken the
        // file's place since the check, the check on what was opened refuses it.
        fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return;
        struct stat sb;
        if (fstat(fd_, &sb) != 0 || !S_ISREG(sb.st_mode)) {
            close(fd_);
            fd_ = -1;
            return;
        }
        id_.dev = sb.st_dev;
        id_.ino = sb.st_ino;
    }
    ~ByteSource() {
        if (fd_ >= 0) close(fd_);
    }
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const FileId& Id() const { return id_; }
    bool PastBound() const { return pastBound_; }
    int Get() {
        if (pos_ >= len_ && !Fill()) return -1;
        return static_cast<unsigned char>(buf_[pos_++]);
    }
    int Peek() {
        if (pos_ >= len_ && !Fill()) return -1;
        return static_cast<unsigned char>(buf_[pos_]);
    }

private:
    bool Fill() {
        if (fd_ < 0 || ended_) return false;
        // Whole chunks (a multiple of 8: /proc/self/pagemap takes no other
        // reads); a file that never ends stops at the bound.
        ssize_t n;
        do {
            n = read(fd_, buf_.data(), buf_.size());
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            ended_ = true;
            return false;
        }
        state_.bytes += n;
        if (state_.bytes > CDatabase3::kMaxReadBytes) {
            ended_ = true;
            pastBound_ = true;
            return false;
        }
        len_ = static_cast<size_t>(n);
        pos_ = 0;
        return true;
    }
    ReadState& state_;
    int fd_ = -1;
    FileId id_;
    bool ended_ = false;
    bool pastBound_ = false;
    std::vector<char> buf_ = std::vector<char>(1 << 16);
    size_t pos_ = 0;
    size_t len_ = 0;
};

// Key of a skipped include: the file itself where it can be found.
std::string SkipKey(const FileId& id) { return std::to_string(id.dev) + ":" + std::to_string(id.ino); }

std::string SkipKey(const std::string& path) {
    struct stat sb;
    if (stat(path.c_str(), &sb) == 0) return SkipKey(FileId{sb.st_dev, sb.st_ino});
    return "path:" + path;
}

// Reads the file behind src; `state.chain` holds it and the files around it.
ERecordEnd ReadChain(std::list<CRecord>& dst, const std::string& dir, const std::string& file, char sep,
                     ByteSource& src, ReadState& state) {
    int line = 1;
    bool inBlock = false;
    std::string field;
    std::vector<std::string> fields;

    // Names a skipped include, once for each file in one read.
    auto skip = [&](const std::string& key, const char* why, const std::string& name) {
        if (!state.skipped.insert(key).second) return;
        std::printf("***** $INCLUDE %s, skipped %s%s in %s%s line %d\n", why, dir.c_str(), name.c_str(), dir.c_str(),
                    file.c_str(), line);
    };

    // Handles the gathered line.
    auto endLine = [&]() -> ERecordEnd {
        if (!field.empty()) fields.push_back(field);
        field.clear();
        if (fields.empty()) return ERecordEndRead;
        std::vector<std::string> f;
        f.swap(fields);
        if (inBlock) {
            if (f[0] == "*/") inBlock = false;
            return ERecordEndRead;
        }
        if (f[0] == "/*") {
            inBlock = true;
            return ERecordEndRead;
        }
        if (f[0] == "$INCLUDE") {
            if (f.size() != 2) {
                std::printf("***** bad $INCLUDE record (needs exactly two fields) in %s%s line %d\n",
                            dir.c_str(), file.c_str(), line);
                return ERecordEndBadInclude;
            }
            const std::string path = dir + f[1];
            if (static_cast<int>(state.chain.size()) > CDatabase3::kMaxIncludeDepth) {
                skip(SkipKey(path), "nested too deep", f[1]);
                return ERecordEndRead;
            }
            ByteSource sub(path, state);
            if (!sub.IsOpen()) {
                std::printf("***** cannot open %s\n", path.c_str());
                return ERecordEndRead;
            }
            if (++state.files > CDatabase3::kMaxReadFiles) {
                std::printf("***** more than %d files to read for %s and its includes, stopped at %s in %s%s line %d\n",
                            CDatabase3::kMaxReadFiles, state.top.c_str(), path.c_str(), dir.c_str(), file.c_str(),
                            line);
                return ERecordEndBound;
            }
            // A file that includes itself, directly or not, would be read
            // without end.
            if (std::find(state.chain.begin(), state.chain.end(), sub.Id()) != state.chain.end()) {
                skip(SkipKey(sub.Id()), "of a file being read", f[1]);
                return ERecordEndRead;
            }
            state.chain.push_back(sub.Id());
            const ERecordEnd end = ReadChain(dst, dir, f[1], sep, sub, state);
            state.chain.pop_back();
            return end;
        }
        CRecord rec;
        rec.fields = std::move(f);
        rec.line = line;
        rec.file = file;
        dst.push_back(std::move(rec));
        return ERecordEndRead;
    };

    // The end of the input: the end of the file, or the byte bound.
    auto endInput = [&](bool lineToo) -> ERecordEnd {
        if (src.PastBound()) {
            std::printf("***** more than %lld bytes to read for %s and its includes, stopped in %s%s\n",
                        CDatabase3::kMaxReadBytes, state.top.c_str(), dir.c_str(), file.c_str());
            return ERecordEndBound;
        }
        return lineToo ? endLine() : ERecordEndRead;
    };

    for (;;) {
        int c = src.Get();
        if (c < 0) return endInput(true);
        if (c == '#') {
            // A comment runs through the next CR or LF; the line it stood on
            // stays pending, so the next line continues it.
            int d;
            do {
                d = src.Get();
            } while (d >= 0 && d != '\r' && d != '\n');
            if (d < 0) return endInput(false);
            if (!(d == '\r' && src.Peek() == '\n')) line++;
            continue;
        }
        if (c == '\r' || c == '\n' || c == 0) {
            const ERecordEnd end = endLine();
            if (end != ERecordEndRead) return end;
            // A CR LF pair counts once, at its LF.
            if (!(c == '\r' && src.Peek() == '\n')) line++;
            continue;
        }
        if (c == '\t') {
            fields.push_back(field);
            field.clear();
            continue;
        }
        field.push_back(static_cast<char>(c));
    }
}

}  // namespace

namespace astrolon_records {

ERecordEnd ReadRecords(std::list<CRecord>& dst, const std::string& dir, const std::string& file, char sep) {
    ReadState state;
    state.top = dir + file;
    ByteSource src(state.top, state);
    if (!src.IsOpen()) {
        std::printf("***** cannot open %s\n", state.top.c_str());
        return ERecordEndRead;
    }
    state.files = 1;
    state.chain.push_back(src.Id());
    const size_t before = dst.size();
    const ERecordEnd end = ReadChain(dst, dir, file, sep, src, state);
    // Past a bound the read counts as one that could not be made.
    if (end == ERecordEndBound)
        while (dst.size() > before) dst.pop_back();
    return end;
}

}  // namespace astrolon_records

int CDatabase3::Read(std::list<CRecord>* dst, const std::string& dir, const std::string& file, char sep) {
    std::list<CRecord>& out = dst ? *dst : records;
    end = astrolon_records::ReadRecords(out, dir, file, sep);
    if (end == ERecordEndBadInclude) {
        std::fflush(stdout);
        std::exit(1);
    }
    return static_cast<int>(out.size());
}
