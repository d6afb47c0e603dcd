/*
 * Wraps one heap-allocated fstream, which each open replaces, so an object works on one file at a
 * time. The open calls set readOpen or writeOpen, and the block reads and writes do nothing unless
 * their flag is set. A set flag implies a stream, which is why those calls use it without a null
 * test. Failures after opening show only in the stream's own state, through IsEof or GetReadPos.
 */
#include "files/FileIO.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

CFileIO::~CFileIO() { delete stream; }

bool CFileIO::OpenFileRead(const char* name, int) {
    delete stream;
    stream = new std::fstream();
    // A refused name leaves the new stream unopened, so is_open gives false below.
    if (IsPlainFile(name)) stream->open(name, std::ios::in | std::ios::binary);
    readOpen = stream->is_open() && !stream->fail();
    return readOpen;
}

bool CFileIO::OpenFileWrite(const char* name, int) {
    delete stream;
    stream = new std::fstream(name ? name : "", std::ios::out | std::ios::trunc | std::ios::binary);
    writeOpen = stream->is_open() && !stream->fail();
    return writeOpen;
}

bool CFileIO::OpenFileAppend(const char* name, int) {
    delete stream;
    stream = new std::fstream(name ? name : "", std::ios::out | std::ios::app | std::ios::binary);
    writeOpen = stream->is_open() && !stream->fail();
    return writeOpen;
}

int CFileIO::GetChar() {
    if (!stream) return kNoByte;
    int c = stream->get();
    if (c == std::char_traits<char>::eof()) return kNoByte;
    // Byte 0x80 becomes -128 and 0xFF becomes -1, so -1 is data here and kNoByte has to lie
    // outside the char range.
    return static_cast<signed char>(static_cast<unsigned char>(c));
}

char* CFileIO::ReadBytes(int n) {
    if (!readOpen || n < 0) return nullptr;
    char* p = new char[static_cast<size_t>(n)]();
    stream->read(p, n);
    return p;
}

bool CFileIO::ReadBytes(void* p, int n) {
    if (readOpen && n > 0) stream->read(static_cast<char*>(p), n);
    return readOpen;
}

bool CFileIO::WriteBytes(const void* p, int n) {
    if (writeOpen && n > 0) stream->write(static_cast<const char*>(p), n);
    return writeOpen;
}

bool CFileIO::WriteString(const char* s) {
    return WriteBytes(s, s ? static_cast<int>(std::strlen(s)) : 0);
}

// After a read past the end the fail flag stays set and blocks the seek, so this returns false
// until Clear is called.
bool CFileIO::SetReadPos(int pos) {
    // -1 is also what GetReadPos reports for a failed seek.
    if (!stream || pos < 0) return false;
    stream->seekg(pos, std::ios::beg);
    return GetReadPos() == pos;
}

int CFileIO::GetReadPos() {
    if (!stream || stream->fail()) return -1;
    std::streamoff p = stream->tellg();
    if (p < 0 || p > INT_MAX) return -1;
    return static_cast<int>(p);
}

void CFileIO::SkipBytes(int n) {
    if (stream) stream->seekg(n, std::ios::cur);
}

bool CFileIO::IsEof() { return !stream || stream->eof(); }

void CFileIO::Clear() {
    if (stream) stream->clear();
}

void CFileIO::CloseFile() {
    // The stream of a failed open stays here; the next open or the destructor frees it.
    if (!readOpen && !writeOpen) return;
    stream->close();
    readOpen = false;
    writeOpen = false;
    delete stream;
    stream = nullptr;
}

bool CFileIO::IsPlainFile(const char* name) {
    std::error_code ec;
    // With the error code overload a missing or unreachable name gives false instead of an
    // exception.
    return name != nullptr && std::filesystem::is_regular_file(name, ec);
}

int CFileIO::GetFileSize(const char* name) {
    if (!IsPlainFile(name)) return -1;
    std::ifstream in(name, std::ios::in | std::ios::binary);
    in.seekg(0, std::ios::end);
    std::streamoff p = in.tellg();
    // A size of 2 GiB and more does not fit the result.
    if (!in || p < 0 || p > INT_MAX) return -1;
    return static_cast<int>(p);
}

// The size is taken first, through a stream of its own; when that fails, *size is -1 and the
// result null. An empty file gives a one-byte buffer holding 0, so null always means failure.
char* CFileIO::ReadFile(const char* name, int* size) {
    int n = GetFileSize(name);
    if (size) *size = n;
    char* buf = nullptr;
    if (OpenFileRead(name) && n >= 0) {
        buf = new char[static_cast<size_t>(n) + 1]();
        stream->read(buf, n);
        buf[n] = 0;
    }
    CloseFile();
    return buf;
}

char* CFileIO::ReplaceApp(const char* name, const char* ext) {
    // No fixed working buffer: any length fits.
    std::string s = name ? name : "";
    // "sky.tga" with ".jpg" gives "sky.jpg"; "a.b.tga" loses only ".tga", and a name without a dot
    // just gets ext appended.
    std::string::size_type dot = s.rfind('.');
    if (dot != std::string::npos) s.erase(dot);
    s += ext ? ext : "";
    char* out = new char[s.size() + 1];
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}
