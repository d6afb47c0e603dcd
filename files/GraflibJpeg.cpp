#include "files/GraflibJpeg.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "files/FileIO.h"

extern "C" {
#include <jerror.h>
}

// Every operation below that makes libjpeg calls on the decompression
// object sets the jump target in its own frame first, so an error never
// jumps into a call that has returned.

extern "C" void my_error_exit(j_common_ptr cinfo) {
    (*cinfo->err->output_message)(cinfo);
    // The jump buffer lies behind the error manager in the working block.
    SJpegState* s = reinterpret_cast<SJpegState*>(reinterpret_cast<char*>(cinfo->err) - offsetof(SJpegState, jerr));
    longjmp(s->jumpBuffer, 1);
}

CGraphicsJpeg::CGraphicsJpeg() : state(new SJpegState) { std::memset(state, 0, sizeof(*state)); }

CGraphicsJpeg::~CGraphicsJpeg() {
    AbortRead();
    AbortWrite();
    delete state;
}

// A write left open is dropped unfinished.
void CGraphicsJpeg::AbortWrite() {
    if (!writing) return;
    writing = false;
    jpeg_destroy_compress(&state->cinfo);
    if (state->outFile) std::fclose(state->outFile);
    state->outFile = nullptr;
}

void CGraphicsJpeg::AbortRead() {
    if (!reading) return;
    reading = false;
    jpeg_destroy_decompress(&state->dinfo);
    if (state->inFile) std::fclose(state->inFile);
    state->inFile = nullptr;
    state->rowBuffer = nullptr;
}

FILE* CGraphicsJpeg::OpenJpegFile(const char* name) {
    // Anything but a plain file counts as missing (see CFileIO::IsPlainFile).
    if (!CFileIO::IsPlainFile(name)) return nullptr;
    FILE* f = std::fopen(name, "rb");
    if (f && offset != 0 && std::fseek(f, offset, SEEK_SET) != 0) {
        std::fclose(f);
        return nullptr;
    }
    return f;
}

bool CGraphicsJpeg::OpenJpegRead(const char* name, int* w, int* h, int* c) {
    AbortRead();
    // Reading and writing are not mixed.
    AbortWrite();
    std::memset(state, 0, sizeof(*state));
    state->inFile = OpenJpegFile(name);
    if (!state->inFile) {
        *w = 0;
        *h = 0;
        return false;
    }
    return InitJpegRead(w, h, c);
}

bool CGraphicsJpeg::InitJpegRead(int* w, int* h, int* c) {
    jpeg_decompress_struct* d = &state->dinfo;
    d->err = jpeg_std_error(&state->jerr);
    state->jerr.error_exit = my_error_exit;
    if (setjmp(state->jumpBuffer)) {
        AbortRead();
        return false;
    }
    jpeg_CreateDecompress(d, JPEG_LIB_VERSION, sizeof(*d));
    reading = true;
    jpeg_stdio_src(d, state->inFile);
    jpeg_read_header(d, TRUE);
    if (d->image_width > static_cast<JDIMENSION>(kMaxImageSide) ||
        d->image_height > static_cast<JDIMENSION>(kMaxImageSide)) {
        // Before start_decompress, which allocates for the whole image in
        // progressive files. Said and ended as libjpeg does for its own
        // limit of 65500: its message, then the error exit.
        d->err->msg_code = JERR_IMAGE_TOO_BIG;
        d->err->msg_parm.i[0] = kMaxImageSide;
        (*d->err->error_exit)(reinterpret_cast<j_common_ptr>(d));
    }
    jpeg_start_decompress(d);
    state->rowBytes = static_cast<int>(d->output_width * d->output_components);
    state->rowBuffer = (*d->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(d), JPOOL_IMAGE,
                                               static_cast<JDIMENSION>(state->rowBytes), 1);
    *w = static_cast<int>(d->image_width);
    *h = static_cast<int>(d->image_height);
    *c = components = d->output_components;
    return true;
}

// Decodes the next row into rowBuffer; false when every row has been read,
// and after an error, which ends the read.
bool CGraphicsJpeg::DecodeRow() {
    if (!reading) return false;
    jpeg_decompress_struct* d = &state->dinfo;
    if (d->output_scanline >= d->output_height) return false;
    if (setjmp(state->jumpBuffer)) {
        AbortRead();
        return false;
    }
    return jpeg_read_scanlines(d, state->rowBuffer, 1) == 1;
}

// Decodes every row left straight into the whole-image buffer at cursor,
// which holds `rows` rows of targetRowBytes, several rows a call, with no
// row buffer between; false after an error (which ends the read), when
// libjpeg delivers no row, or when its rows would not fit the buffer.
bool CGraphicsJpeg::DecodeImage(int rows) {
    if (!reading) return false;
    jpeg_decompress_struct* d = &state->dinfo;
    if (state->rowBytes != state->targetRowBytes || d->output_height > static_cast<JDIMENSION>(rows)) return false;
    if (setjmp(state->jumpBuffer)) {
        AbortRead();
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(state->rowBytes);
    constexpr JDIMENSION kBatch = 16;
    JSAMPROW batch[kBatch];
    while (d->output_scanline < d->output_height) {
        JDIMENSION n = d->output_height - d->output_scanline;
        if (n > kBatch) n = kBatch;
        for (JDIMENSION k = 0; k < n; k++) batch[k] = state->cursor + rowBytes * k;
        const JDIMENSION got = jpeg_read_scanlines(d, batch, n);
        if (got == 0) return false;
        state->cursor += rowBytes * got;
    }
    return true;
}

bool CGraphicsJpeg::ReadJpegLine(void* row) {
    if (!row || !DecodeRow()) return false;
    std::memcpy(row, state->rowBuffer[0], static_cast<size_t>(state->rowBytes));
    return true;
}

bool CGraphicsJpeg::ReadJpegLine() {
    if (!DecodeRow()) return false;
    put_scanline(state->rowBuffer[0], state->rowBytes);
    return true;
}

void CGraphicsJpeg::put_scanline(unsigned char* row, int length) {
    if (length != state->targetRowBytes || !state->cursor) return;
    std::memcpy(state->cursor, row, static_cast<size_t>(length));
    state->cursor += length;
}

// Ends the read in every case; false when libjpeg reported an error while
// finishing. A read stopped before its last row is abandoned, not finished.
static bool FinishRead(SJpegState* s, bool& reading) {
    if (!reading) return false;
    jpeg_decompress_struct* d = &s->dinfo;
    volatile bool ok = true;
    if (setjmp(s->jumpBuffer)) {
        ok = false;
    } else if (d->output_scanline < d->output_height) {
        jpeg_abort_decompress(d);
    } else {
        jpeg_finish_decompress(d);
    }
    reading = false;
    jpeg_destroy_decompress(d);
    if (s->inFile) std::fclose(s->inFile);
    s->inFile = nullptr;
    s->rowBuffer = nullptr;
    return ok;
}

void CGraphicsJpeg::CloseJpeg() { FinishRead(state, reading); }

void CGraphicsJpeg::CloseJpegLines() { FinishRead(state, reading); }

unsigned char* CGraphicsJpeg::ReadJpeg(const char* name, int* w, int* h, int* c) {
    if (!OpenJpegRead(name, w, h, c)) return nullptr;
    const size_t bytes = static_cast<size_t>(*w) * static_cast<size_t>(*h) * static_cast<size_t>(*c);
    state->image = new (std::nothrow) unsigned char[bytes];
    if (!state->image) {
        AbortRead();
        return nullptr;
    }
    state->cursor = state->image;
    state->targetRowBytes = *w * *c;
    const bool decoded = DecodeImage(*h);
    unsigned char* image = state->image;
    state->image = nullptr;
    state->cursor = nullptr;
    // An error while decoding has ended the read already; any other
    // failure ends it here.
    if (!decoded || !FinishRead(state, reading)) {
        AbortRead();
        delete[] image;
        return nullptr;
    }
    return image;
}

unsigned char* CGraphicsJpeg::ReadJpeg(const char* name, short* w, short* h, int) {
    int iw = 0, ih = 0, ic = 0;
    unsigned char* image = ReadJpeg(name, &iw, &ih, &ic);
    *w = static_cast<short>(iw);
    *h = static_cast<short>(ih);
    return image;
}

bool CGraphicsJpeg::read_JPEG_file(const char* name) {
    int w = 0, h = 0, c = 0;
    if (!OpenJpegRead(name, &w, &h, &c)) return false;
    state->targetRowBytes = 0;
    state->cursor = nullptr;
    while (ReadJpegLine()) {
    }
    return FinishRead(state, reading);
}

bool CGraphicsJpeg::GetJpegSize(const char* name, short* w, short* h, int* c) {
    FILE* f = OpenJpegFile(name);
    if (!f) return false;
    SJpegState* s = new SJpegState;
    std::memset(s, 0, sizeof(*s));
    s->inFile = f;
    jpeg_decompress_struct* d = &s->dinfo;
    d->err = jpeg_std_error(&s->jerr);
    s->jerr.error_exit = my_error_exit;
    if (setjmp(s->jumpBuffer)) {
        jpeg_destroy_decompress(d);
        std::fclose(f);
        delete s;
        return false;
    }
    jpeg_CreateDecompress(d, JPEG_LIB_VERSION, sizeof(*d));
    jpeg_stdio_src(d, f);
    jpeg_read_header(d, TRUE);
    if (w) *w = static_cast<short>(d->image_width);
    if (h) *h = static_cast<short>(d->image_height);
    if (c) *c = d->num_components;
    jpeg_destroy_decompress(d);
    std::fclose(f);
    delete s;
    return true;
}

// Red, green, blue rows of w x h pixels into file, baseline, every table written.
static void StartCompress(jpeg_compress_struct* c, FILE* file, int w, int h, int quality) {
    jpeg_stdio_dest(c, file);
    c->image_width = static_cast<JDIMENSION>(w);
    c->image_height = static_cast<JDIMENSION>(h);
    c->input_components = 3;
    c->in_color_space = JCS_RGB;
    jpeg_set_defaults(c);
    jpeg_set_quality(c, quality, TRUE);
    jpeg_start_compress(c, TRUE);
}

bool CGraphicsJpeg::OpenJpegWrite(const char* name, int w, int h, int quality) {
    AbortWrite();
    state->width = w;
    state->height = h;
    jpeg_compress_struct* c = &state->cinfo;
    c->err = jpeg_std_error(&state->cerr);
    jpeg_CreateCompress(c, JPEG_LIB_VERSION, sizeof(*c));
    state->outFile = name ? std::fopen(name, appendMode ? "ab+" : "wb") : nullptr;
    if (!state->outFile) {
        jpeg_destroy_compress(c);
        return false;
    }
    writing = true;
    StartCompress(c, state->outFile, w, h, quality);
    return true;
}

void CGraphicsJpeg::WriteJpegLine(void* row) {
    if (!writing || !row) return;
    JSAMPROW r = static_cast<JSAMPROW>(row);
    jpeg_write_scanlines(&state->cinfo, &r, 1);
}

void CGraphicsJpeg::CloseJpegWrite() {
    if (!writing) return;
    writing = false;
    jpeg_finish_compress(&state->cinfo);
    std::fclose(state->outFile);
    state->outFile = nullptr;
    jpeg_destroy_compress(&state->cinfo);
}

bool CGraphicsJpeg::WriteJpeg(const char* name, short w, short h, unsigned char* data, int quality) {
    if (!OpenJpegWrite(name, w, h, quality)) return false;
    const size_t rowBytes = static_cast<size_t>(w) * 3;
    for (int y = 0; y < h; y++) WriteJpegLine(data + rowBytes * static_cast<size_t>(y));
    CloseJpegWrite();
    return true;
}

int CGraphicsJpeg::WriteJpeg(FILE* file, short w, short h, unsigned char* data, int quality) {
    state->image = data;
    state->height = h;
    state->width = w;
    long before = std::ftell(file);
    write_JPEG_file(file, quality);
    long after = std::ftell(file);
    state->image = nullptr;
    return static_cast<int>(after - before);
}

// Compresses the image described by the working block into an open stream,
// with libjpeg's standard error exit.
static void CompressInto(SJpegState* s, FILE* file, int quality, int& rowBytes) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_CreateCompress(&c, JPEG_LIB_VERSION, sizeof(c));
    StartCompress(&c, file, s->width, s->height, quality);
    rowBytes = s->width * 3;
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = s->image + static_cast<size_t>(c.next_scanline) * static_cast<size_t>(rowBytes);
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
}

bool CGraphicsJpeg::write_JPEG_file(FILE* file, int quality) {
    CompressInto(state, file, quality, state->rowBytes);
    return true;
}

bool CGraphicsJpeg::write_JPEG_file(const char* name, int quality) {
    FILE* f = name ? std::fopen(name, "wb") : nullptr;
    if (!f) {
        std::fprintf(stderr, "can't open %s\n", name ? name : "");
        std::exit(1);
    }
    CompressInto(state, f, quality, state->rowBytes);
    std::fclose(f);
    return true;
}

CGraflibJpeg::~CGraflibJpeg() { delete jpeg; }

namespace {

// The shape of an image a read has opened; a read that failed leaves none
// and throws code 1.
void TakeShape(CGraflib& img, bool opened, const char* name, int w, int h, int c) {
    if (!opened) {
        img.width = 0;
        img.height = 0;
        img.bpp = 0;
        throw CGraflibException(1, name ? name : "");
    }
    img.width = w;
    img.height = h;
    img.bpp = c * 8;
}

}  // namespace

bool CGraflibJpeg::Read(const char* name, SFileReadInfo* info) {
    CGraphicsJpeg reader;
    if (info) {
        reader.offset = info->offset;
        reader.size = info->size;
    }
    int w = 0, h = 0, c = 0;
    data = reader.ReadJpeg(name, &w, &h, &c);
    TakeShape(*this, data != nullptr, name, w, h, c);
    return true;
}

int CGraflibJpeg::Write(const char* name, bool, CFileIO*) {
    // Rows are read as width * 3 bytes: anything but 24-bit pixels would be
    // read past its rows. Sizes go to libjpeg as 16-bit values.
    if (!name || !data || bpp != 24 || width < 1 || height < 1 || width > 32767 || height > 32767)
        throw CGraflibException(2, name ? name : "");
    CGraphicsJpeg writer;
    if (!writer.WriteJpeg(name, static_cast<short>(width), static_cast<short>(height),
                          static_cast<unsigned char*>(data), quality))
        throw CGraflibException(2, name);
    return 1;
}

bool CGraflibJpeg::OpenReadLine(const char* name) {
    delete jpeg;
    jpeg = new CGraphicsJpeg;
    int w = 0, h = 0, c = 0;
    const bool opened = jpeg->OpenJpegRead(name, &w, &h, &c);
    TakeShape(*this, opened, name, w, h, c);
    return true;
}

bool CGraflibJpeg::ReadLine(void* row) { return jpeg ? jpeg->ReadJpegLine(row) : false; }

void CGraflibJpeg::CloseReadLine() {
    if (jpeg) jpeg->CloseJpegLines();
}

void CGraflibJpeg::SetAppendMode(bool append) {
    if (!jpeg) jpeg = new CGraphicsJpeg;
    jpeg->appendMode = append;
}

bool CGraflibJpeg::OpenWriteLine(const char* name) {
    if (!jpeg) jpeg = new CGraphicsJpeg;
    // Rows are width * 3 bytes whatever bpp says; a depth that says
    // otherwise is refused rather than read past.
    if (!name || (bpp != 0 && bpp != 24) || width < 1 || height < 1 || width > JPEG_MAX_DIMENSION ||
        height > JPEG_MAX_DIMENSION)
        throw CGraflibException(2, name ? name : "");
    if (!jpeg->OpenJpegWrite(name, width, height, quality)) throw CGraflibException(2, name);
    return true;
}

void CGraflibJpeg::WriteLine(void* row) {
    if (jpeg) jpeg->WriteJpegLine(row);
}

void CGraflibJpeg::CloseWriteLine() {
    if (jpeg) jpeg->CloseJpegWrite();
}
