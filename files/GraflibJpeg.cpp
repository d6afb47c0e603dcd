#include "files/GraflibJpeg.h"

#include <cstring>

extern "C" void my_error_exit(j_common_ptr) {}
CGraphicsJpeg::CGraphicsJpeg() : state(new SJpegState) { std::memset(state, 0, sizeof(*state)); }
CGraphicsJpeg::~CGraphicsJpeg() { delete state; }
CGraflibJpeg::~CGraflibJpeg() { delete jpeg; }
bool CGraflibJpeg::Read(const char* name, SFileReadInfo*) { throw CGraflibException(1, name ? name : ""); }
int CGraflibJpeg::Write(const char* name, bool, CFileIO*) { throw CGraflibException(2, name ? name : ""); }
bool CGraflibJpeg::OpenReadLine(const char* name) { throw CGraflibException(1, name ? name : ""); }
bool CGraflibJpeg::ReadLine(void*) { return false; }
void CGraflibJpeg::CloseReadLine() {}
bool CGraflibJpeg::OpenWriteLine(const char* name) { throw CGraflibException(2, name ? name : ""); }
void CGraflibJpeg::WriteLine(void*) {}
void CGraflibJpeg::CloseWriteLine() {}
void CGraflibJpeg::SetAppendMode(bool) {}
