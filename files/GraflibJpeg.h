#pragma once
// JPEG files through libjpeg: whole-image and row-by-row reading and writing,
// a start offset for images inside larger files, an append mode for writing
// several images into one file, and a header-only size query.
#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

#include "files/Graflib.h"

static_assert(JPEG_LIB_VERSION == 62, "libjpeg with the API of release 6b is required");

// Working block of one CGraphicsJpeg. Reading replaces libjpeg's error exit
// by my_error_exit, which finds jumpBuffer from the error manager's address.
struct SJpegState {
    jpeg_decompress_struct dinfo;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;  // reading
    jmp_buf jumpBuffer;
    FILE* inFile;
    FILE* outFile;
    JSAMPARRAY rowBuffer;  // one decoded row, from libjpeg's image pool
    unsigned char* image;  // destination of a whole-image read, source of a stream write
    int rowBytes;
    int targetRowBytes;
    int height;
    int width;
    unsigned char* cursor;  // where the next decoded row goes
    jpeg_error_mgr cerr;    // writing: libjpeg's standard error exit
};

// libjpeg's error exit for reading: prints libjpeg's message, then jumps back
// to the reading operation that is running.
extern "C" void my_error_exit(j_common_ptr cinfo);

class CGraphicsJpeg {
public:
    int components = 0;       // output components of the image last opened for reading
    bool appendMode = false;  // writing appends ("ab+") instead of replacing ("wb")
    SJpegState* state;
    int offset = 0;  // byte offset of the JPEG data in the file read
    int size = 0;    // size of the JPEG data inside a larger file (informative)

    CGraphicsJpeg();
    ~CGraphicsJpeg();  // also ends a read or write that is still open
    CGraphicsJpeg(const CGraphicsJpeg&) = delete;
    CGraphicsJpeg& operator=(const CGraphicsJpeg&) = delete;

    FILE* OpenJpegFile(const char* name);  // "rb", then seeks to offset
    bool OpenJpegRead(const char* name, int* w, int* h, int* c);
    bool InitJpegRead(int* w, int* h, int* c);
    bool ReadJpegLine(void* row);  // false when every row has been read or on an error
    bool ReadJpegLine();           // the same, the row goes to put_scanline
    void put_scanline(unsigned char* row, int length);
    void CloseJpeg();
    void CloseJpegLines();
    // Whole image into a new buffer (array new); null on failure.
    unsigned char* ReadJpeg(const char* name, int* w, int* h, int* c);
    unsigned char* ReadJpeg(const char* name, short* w, short* h, int);
    bool read_JPEG_file(const char* name);  // decodes and keeps nothing: sets `components`
    bool GetJpegSize(const char* name, short* w, short* h, int* c);  // header only

    bool OpenJpegWrite(const char* name, int w, int h, int quality);
    void WriteJpegLine(void* row);  // one row of width * 3 bytes, red, green, blue
    void CloseJpegWrite();
    bool WriteJpeg(const char* name, short w, short h, unsigned char* data, int quality);
    // Into an open stream, which stays open; returns the bytes added to it.
    int WriteJpeg(FILE* file, short w, short h, unsigned char* data, int quality);
    bool write_JPEG_file(FILE* file, int quality);
    bool write_JPEG_file(const char* name, int quality);

private:
    bool reading = false;  // dinfo exists and inFile is open
    bool writing = false;  // cinfo exists (outFile open)
    void AbortRead();
    void AbortWrite();
    bool DecodeRow();
    bool DecodeImage(int rows);
};

class CGraflibJpeg : public CGraflib {
public:
    int quality = 80;             // 0..100, used for writing
    CGraphicsJpeg* jpeg = nullptr;  // row-by-row mode and append mode

    CGraflibJpeg() = default;
    ~CGraflibJpeg() override;
    CGraflibJpeg(const CGraflibJpeg&) = delete;
    CGraflibJpeg& operator=(const CGraflibJpeg&) = delete;

    // Throws CGraflibException code 1 when no pixels were obtained. Grey
    // images come out at 8 bits, colour images at 24 bits red, green, blue.
    bool Read(const char* name, SFileReadInfo* info = nullptr) override;
    // The image must be 24-bit red, green, blue; returns 1, throws code 2 when
    // the file cannot be created or the image cannot be written as JPEG.
    int Write(const char* name, bool compress = false, CFileIO* out = nullptr) override;
    bool OpenReadLine(const char* name) override;  // throws code 1
    bool ReadLine(void* row) override;  // false when no row is left or after a decoding error
    void CloseReadLine() override;
    bool OpenWriteLine(const char* name) override;  // throws code 2
    void WriteLine(void* row) override;
    void CloseWriteLine() override;
    void SetAppendMode(bool append);
};
