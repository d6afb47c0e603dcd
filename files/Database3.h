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

class CDatabase3 {
public:
    std::list<CRecord> records;  // receives the records when Read gets no list

    // Reads dir + file (joined with nothing between) and appends its records
    // to dst, or to `records` when dst is null. sep is handed on to included
    // files; fields are always separated by TAB. Returns the number of records
    // in the destination list afterwards, also when the file cannot be opened.
    // An "$INCLUDE" record without exactly two fields ends the process with
    // status 1 after a diagnostic line.
    int Read(std::list<CRecord>* dst, const std::string& dir, const std::string& file, char sep);

    // Includes of a file that is being read (a cycle), and includes deeper
    // than this, are skipped with a diagnostic line.
    static constexpr int kMaxIncludeDepth = 32;
};
