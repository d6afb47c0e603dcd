#pragma once
// Small wrapper around a binary file stream, used by the image library.
#include <fstream>

class CFileIO {
public:
    std::fstream* stream = nullptr;  // owned; null when there is none
    bool writeOpen = false;          // open for writing or appending
    bool readOpen = false;           // open for reading

    CFileIO() = default;
    // Frees a stream left behind (also the one of a failed open).
    ~CFileIO();
    CFileIO(const CFileIO&) = delete;
    CFileIO& operator=(const CFileIO&) = delete;

    // The mode argument has no effect; callers pass 4.
    bool OpenFileRead(const char* name, int mode = 4);
    bool OpenFileWrite(const char* name, int mode = 4);   // creates or empties
    bool OpenFileAppend(const char* name, int mode = 4);  // creates when missing

    // One byte as a signed char widened to int (-128..127); kNoByte when no
    // byte could be read (no stream, end of file).
    static constexpr int kNoByte = -256;
    int GetChar();

    // New buffer of n bytes (array new, the caller frees it); null when not
    // open for reading. Bytes beyond a short read are 0; see IsEof.
    char* ReadBytes(int n);
    // Both return whether the object was open for that direction.
    bool ReadBytes(void* p, int n);
    bool WriteBytes(const void* p, int n);
    bool WriteString(const char* s);

    bool SetReadPos(int pos);  // true when the position read back equals pos
    int GetReadPos();          // -1 without a stream or in a failed state
    void SkipBytes(int n);
    bool IsEof();  // true without a stream or when the end-of-file flag is set
    void Clear();
    void CloseFile();

    // Whether name is a plain file or a link to one. Nothing else is opened
    // for reading: a named pipe would hold the reader at its opening, a
    // device such as /dev/zero never ends, and a folder has no bytes.
    static bool IsPlainFile(const char* name);

    // Size of the named file, -1 when it cannot be opened (or does not fit an int).
    static int GetFileSize(const char* name);
    // The whole named file plus a terminating 0 in a new buffer (array new);
    // null when it cannot be read. *size gets the file's size.
    char* ReadFile(const char* name, int* size);
    // name with the part from its last '.' on replaced by ext (which carries
    // its own dot); new string, array new, the caller frees it.
    static char* ReplaceApp(const char* name, const char* ext);
};
