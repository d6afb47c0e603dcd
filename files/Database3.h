#pragma once
// Reader of the tab-separated record files (settings, interface resources).
// It strips comments, block comments and "$INCLUDE" lines so that its users
// see data records only; what a record means is up to them.
#include <list>
#include <string>
#include <vector>

class CRecord {
public:
    std::vector<std::string> fields;  // never empty; a field may be empty
    int line = 0;                     // line of the file on which the record ends (first line is 1)
    std::string file;                 // file name as handed to the read, without the directory

    void Show() {}
};

// How a read ended.
enum ERecordEnd {
    ERecordEndRead = 0,     // to the end of the file (missing or skipped includes said so and read on)
    ERecordEndBadInclude,   // an "$INCLUDE" record without exactly two fields stopped it
    ERecordEndBound,        // more files or bytes than one read may take: nothing of it is kept
};

class CDatabase3 {
public:
    std::list<CRecord> records;  // receives the records when Read gets no list
    ERecordEnd end = ERecordEndRead;  // how the last Read ended

    // Reads dir + file (joined with nothing between) and appends its records
    // to dst, or to `records` when dst is null. sep is handed on to included
    // files; fields are always separated by TAB. Returns the number of records
    // in the destination list afterwards, also when the file cannot be opened.
    // An "$INCLUDE" record without exactly two fields ends the process with
    // status 1 after a diagnostic line. A read past one of the bounds below
    // says so in a line, leaves the list as it was and sets `end`.
    int Read(std::list<CRecord>* dst, const std::string& dir, const std::string& file, char sep);

    // Includes of a file that is being read (a cycle, under whatever name),
    // and includes deeper than this, are skipped with one diagnostic line
    // for each file skipped.
    static constexpr int kMaxIncludeDepth = 32;
    // One read, with all its includes, opens at most this many files and
    // reads at most this many bytes: includes that multiply, and files that
    // never end, stop there. The program's own files need 1 file and 29968
    // bytes (the interface), 1 file and 15 bytes (the settings).
    static constexpr int kMaxReadFiles = 1000;
    static constexpr long long kMaxReadBytes = 4LL << 20;
};
