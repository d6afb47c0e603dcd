#pragma once
// The record-file reader's core, without its fatal end: the public
// CDatabase3::Read ends the process on a malformed "$INCLUDE" record, the
// settings reader and the fuzz targets must go on.
#include <list>
#include <string>

#include "files/Database3.h"

namespace astrolon_records {

// Reads dir + file into dst. ERecordEndBadInclude: an "$INCLUDE" record
// without exactly two fields stopped the read (its diagnostic line is
// printed already); the records before it stay in dst. ERecordEndBound: the
// read passed one of CDatabase3's bounds (said in one line); dst is as it
// was before the call.
ERecordEnd ReadRecords(std::list<CRecord>& dst, const std::string& dir, const std::string& file, char sep);

}  // namespace astrolon_records
