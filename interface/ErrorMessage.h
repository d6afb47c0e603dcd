#pragma once
// The one error type of the resource-file reader: thrown by value at the
// first error in the file, caught once by the reader, printed, and the end of
// the process.
#include <string>

class CRecord;

enum EErrorMessageType {
    EErrUnspecific = 0,
    EErrUnknownKeyword = 1,
    EErrUnknownType = 2,
    EErrNotDefined = 3,
    EErrReferenceNotFound = 4,
    EErrParamCount = 5,
    EErrUnsupportedLanguage = 6,
    EErrUnknownColor = 7,
    EErrDoubleName = 8,
};

class CErrorMessage {
public:
    int type = EErrUnspecific;
    std::string text;  // the offending word or name, or a text the raiser builds
    std::string file;  // of the offending record; empty when it belongs to none
    int line = 0;      // of the offending record; 0 when it belongs to none

    ~CErrorMessage() = default;

    // "***** " + the type's prefix + text, then " in file " + file and
    // " in line " + line where set, on standard output.
    void ShowError();
};

// Throws the error, with the file and line of record when there is one.
[[noreturn]] void ZelThrowError(int type, const std::string& text, const CRecord* record);
