#include "files/GraflibTga.h"

bool CGraflibTga::Read(const char*, SFileReadInfo*) { return false; }
int CGraflibTga::Write(const char*, bool, CFileIO*) { return 0; }
bool CGraflibTga::OpenReadLine(const char*) { return false; }
bool CGraflibTga::ReadLine(void*) { return false; }
void CGraflibTga::CloseReadLine() {}
bool CGraflibTga::OpenWriteLine(const char*) { return false; }
void CGraflibTga::WriteLine(void*) {}
void CGraflibTga::CloseWriteLine() {}
