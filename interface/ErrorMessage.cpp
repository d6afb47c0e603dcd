/*
 * Builds an error with its place in the resource file, throws it by value, and later formats it
 * for the catcher as one write to standard output.
 */
#include "interface/ErrorMessage.h"

#include <cstdio>
#include <string>

#include "files/Database3.h"

namespace {

const char* sPrefix(int type) {
    switch (type) {
        case EErrUnknownKeyword: return "unknown keyword: ";
        case EErrUnknownType: return "unknown type: ";
        case EErrNotDefined: return "not defined: ";
        case EErrReferenceNotFound: return "reference not found: ";
        case EErrParamCount: return "wrong parameter count. ";
        case EErrUnsupportedLanguage: return "unsupported language: ";
        case EErrUnknownColor: return "unknown color name: ";
        case EErrDoubleName: return "double name tag: ";
        // EErrUnspecific and any number outside the enum end here, so a prefix always comes back.
        default: return "unspecific error: ";
    }
}

}  // namespace

void CErrorMessage::ShowError() {
    // Built as one string: the words come from the file and are written
    // byte for byte, whatever they hold.
    std::string out = "***** ";
    out += sPrefix(type);
    out += text;
    if (!file.empty()) {
        out += " in file ";
        out += file;
        out += '\n';
    }
    if (line != 0) {
        out += " in line ";
        out += std::to_string(line);
    }
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void ZelThrowError(int type, const std::string& text, const CRecord* record) {
    CErrorMessage e;
    e.type = type;
    e.text = text;
    // Without a record, file stays empty and line stays 0, which ShowError takes as no place to
    // print.
    if (record != nullptr) {
        e.file = record->file;
        e.line = record->line;
    }
    throw e;
}
