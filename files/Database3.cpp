#include "files/Database3.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "files/FileIO.h"
#include "files/RecordReader.h"

namespace {

// Buffered byte source with one byte of look-ahead (for CR LF). A read
// error ends the input like the end of the file.
class ByteSource {
public:
    explicit ByteSource(const std::string& path) {
        if (CFileIO::IsPlainFile(path.c_str())) in_.open(path, std::ios::in | std::ios::binary);
    }
    bool IsOpen() const { return in_.is_open(); }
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
        if (!in_) return false;
        in_.read(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        len_ = static_cast<size_t>(in_.gcount());
        pos_ = 0;
        return len_ > 0;
    }
    std::ifstream in_;
    std::vector<char> buf_ = std::vector<char>(1 << 16);
    size_t pos_ = 0;
    size_t len_ = 0;
};

std::string PathKey(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

}  // namespace

namespace astrolon_records {

namespace {

// Reads one file; `chain` holds the files being read around this one.
bool ReadChain(std::list<CRecord>& dst, const std::string& dir, const std::string& file, char sep,
               std::vector<std::string>& chain) {
    ByteSource src(dir + file);
    if (!src.IsOpen()) {
        std::printf("***** cannot open %s%s\n", dir.c_str(), file.c_str());
        return true;
    }

    int line = 1;
    bool inBlock = false;
    std::string field;
    std::vector<std::string> fields;

    // Handles the gathered line; false for a malformed include.
    auto endLine = [&]() -> bool {
        if (!field.empty()) fields.push_back(field);
        field.clear();
        if (fields.empty()) return true;
        std::vector<std::string> f;
        f.swap(fields);
        if (inBlock) {
            if (f[0] == "*/") inBlock = false;
            return true;
        }
        if (f[0] == "/*") {
            inBlock = true;
            return true;
        }
        if (f[0] == "$INCLUDE") {
            if (f.size() != 2) {
                std::printf("***** bad $INCLUDE record (needs exactly two fields) in %s%s line %d\n",
                            dir.c_str(), file.c_str(), line);
                return false;
            }
            // A file that includes itself, directly or not, would be read
            // without end; spellings of one path count as one file.
            const std::string key = PathKey(dir + f[1]);
            if (std::find(chain.begin(), chain.end(), key) != chain.end()) {
                std::printf("***** $INCLUDE of a file being read, skipped %s%s in %s%s line %d\n", dir.c_str(),
                            f[1].c_str(), dir.c_str(), file.c_str(), line);
                return true;
            }
            if (static_cast<int>(chain.size()) > CDatabase3::kMaxIncludeDepth) {
                std::printf("***** $INCLUDE nested too deep, skipped %s%s in %s%s line %d\n", dir.c_str(),
                            f[1].c_str(), dir.c_str(), file.c_str(), line);
                return true;
            }
            chain.push_back(key);
            bool ok = ReadChain(dst, dir, f[1], sep, chain);
            chain.pop_back();
            return ok;
        }
        CRecord rec;
        rec.fields = std::move(f);
        rec.line = line;
        rec.file = file;
        dst.push_back(std::move(rec));
        return true;
    };

    for (;;) {
        int c = src.Get();
        if (c < 0) return endLine();
        if (c == '#') {
            // A comment runs through the next CR or LF; the line it stood on
            // stays pending, so the next line continues it.
            int d;
            do {
                d = src.Get();
            } while (d >= 0 && d != '\r' && d != '\n');
            if (d < 0) return true;
            if (!(d == '\r' && src.Peek() == '\n')) line++;
            continue;
        }
        if (c == '\r' || c == '\n' || c == 0) {
            if (!endLine()) return false;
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

bool ReadRecords(std::list<CRecord>& dst, const std::string& dir, const std::string& file, char sep) {
    std::vector<std::string> chain{PathKey(dir + file)};
    return ReadChain(dst, dir, file, sep, chain);
}

}  // namespace astrolon_records

int CDatabase3::Read(std::list<CRecord>* dst, const std::string& dir, const std::string& file, char sep) {
    std::list<CRecord>& out = dst ? *dst : records;
    if (!astrolon_records::ReadRecords(out, dir, file, sep)) {
        std::fflush(stdout);
        std::exit(1);
    }
    return static_cast<int>(out.size());
}
