#include "files/Database3.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "files/RecordReader.h"

namespace {

// Buffered byte source with one byte of look-ahead (for CR LF). A read
// error ends the input like the end of the file.
class ByteSource {
public:
    explicit ByteSource(const std::string& path) : in_(path, std::ios::in | std::ios::binary) {}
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

}  // namespace

namespace astrolon_records {

bool ReadRecords(std::list<CRecord>& dst, const std::string& dir, const std::string& file, char sep,
                 int depth) {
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
            if (depth >= CDatabase3::kMaxIncludeDepth) {
                std::printf("***** $INCLUDE nested too deep, skipped %s%s in %s%s line %d\n", dir.c_str(),
                            f[1].c_str(), dir.c_str(), file.c_str(), line);
                return true;
            }
            return ReadRecords(dst, dir, f[1], sep, depth + 1);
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

}  // namespace astrolon_records

int CDatabase3::Read(std::list<CRecord>* dst, const std::string& dir, const std::string& file, char sep) {
    std::list<CRecord>& out = dst ? *dst : records;
    if (!astrolon_records::ReadRecords(out, dir, file, sep, 0)) {
        std::fflush(stdout);
        std::exit(1);
    }
    return static_cast<int>(out.size());
}
