#pragma once
// The record-file reader's core, without its fatal end: the public
// CDatabase3::Read ends the process on a malformed "$INCLUDE" record, the
// fuzz target must go on.
#include <list>
#include <string>

#include "files/Database3.h"

namespace astrolon_records {

// Reads dir + file into dst. Returns false when an "$INCLUDE" record without
// exactly two fields stopped the read (its diagnostic line is printed
// already); the records before it stay in dst.
bool ReadRecords(std::list<CRecord>& dst, const std::string& dir, const std::string& file, char sep);

}  // namespace astrolon_records
