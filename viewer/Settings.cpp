// The settings file: the interface language and the body shown, carried from
// one run to the next.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <string>
#include <system_error>

#include "files/RecordReader.h"
#include "viewer/GLApplication.h"

namespace {

const char sSettingsDir[] = "./";
const char sSettingsFile[] = "settings.txt";
const char sSettingsPath[] = "./settings.txt";
// Written first and renamed over the settings only once it is complete, so
// that a failed write leaves the old file as it was.
const char sSettingsTemp[] = "./settings.txt.tmp";

// A body number as "%d" would read it (leading blanks, a sign, digits, and
// whatever follows ignored), refused when there are no digits or when it
// names no body (one beyond long reads as its largest or least value).
bool sParseBody(const std::string& field, int* body) {
    const char* start = field.c_str();
    char* end = nullptr;
    const long v = std::strtol(start, &end, 10);
    if (end == start || v < EPlanetMerkur || v > EPlanetSonne) return false;
    *body = static_cast<int>(v);
    return true;
}

}  // namespace

void CGLApplication::ReadSettings() {
    globals->language = 0;
    currentPlanet = EPlanetErde;
    std::list<CRecord> records;
    // The core without the fatal end: a broken "$INCLUDE" line must not stop
    // every later start. The records before it still count; a read past the
    // reader's bounds leaves none, so the defaults stand.
    astrolon_records::ReadRecords(records, sSettingsDir, sSettingsFile, '\t');
    for (const CRecord& r : records) {
        if (r.fields.size() != 2) continue;
        const std::string& key = r.fields[0];
        const std::string& value = r.fields[1];
        if (key == "LANG") {
            if (value == "DE") {
                globals->language = 0;
            } else if (value == "EN") {
                globals->language = 1;
            }
        } else if (key == "PLNT") {
            int body = 0;
            if (sParseBody(value, &body)) currentPlanet = static_cast<EPlanet>(body);
        }
    }
}

bool CGLApplication::WriteSettings() {
    // Whatever lies at the temporary name (the file of a run that died, a
    // link planted there) goes first, and the exclusive create then makes a
    // new file or fails: nothing at that name is followed or written
    // through. A folder there is not ours to remove; the create fails on it.
    std::error_code ec;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(sSettingsTemp, ec)))
        std::filesystem::remove(sSettingsTemp, ec);
    FILE* file = std::fopen(sSettingsTemp, "wx");
    bool ok = file != nullptr;
    if (ok) {
        ok = std::fprintf(file, "LANG\t%s\n", globals->language == 0 ? "DE" : "EN") > 0;
        ok = ok && std::fprintf(file, "PLNT\t%d\n", static_cast<int>(currentPlanet)) > 0;
        ok = ok && std::fflush(file) == 0 && !std::ferror(file);
        ok = (std::fclose(file) == 0) && ok;
        ok = ok && std::rename(sSettingsTemp, sSettingsPath) == 0;
        // Only the file made here: it is ours to remove.
        if (!ok) std::remove(sSettingsTemp);
    }
    if (!ok) std::printf("***** cannot write %s\n", sSettingsFile);
    return ok;
}
