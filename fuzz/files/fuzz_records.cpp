// Record-file reader: any bytes yield records whose fields hold none of the
// separator bytes; includes (also of the input itself, under other names,
// multiplying or of a file without end) end.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>

#include "files/RecordReader.h"
#include "fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An include may name any path: keep the reader inside the scratch folder.
    if (memmem(data, size, "..", 2)) return 0;
    const std::string dir = FuzzScratchDir();
    FuzzWriteFile(dir + "in.txt", data, size);
    static bool once = [&] {
        const char other[] = "x\ty\n$INCLUDE\tin.txt\n/*\nq\n";
        FuzzWriteFile(dir + "other.txt", reinterpret_cast<const unsigned char*>(other), sizeof(other) - 1);
        FuzzIncludeFixtures(dir, "in.txt");
        return true;
    }();
    (void)once;

    std::list<CRecord> records;
    const ERecordEnd end = astrolon_records::ReadRecords(records, dir, "in.txt", '\t');
    // Past a bound the read keeps nothing.
    if (end == ERecordEndBound && !records.empty()) std::abort();
    for (const CRecord& r : records) {
        if (r.fields.empty() || r.line < 1 || r.file.empty()) std::abort();
        for (const std::string& f : r.fields)
            if (f.find_first_of(std::string("\t\r\n#\0", 5)) != std::string::npos) std::abort();
    }
    return 0;
}
