#pragma once
// Word tables of the resource file (keywords, alignment and stretch words)
// and the conversion of its number fields.
#include <sstream>
#include <string>

// One entry of a word table; a table ends with an entry whose name is null.
struct STag {
    int value;
    const char* name;
};

class CTagList {
public:
    // The value of the first entry whose name equals word (whole, byte for
    // byte), or -1.
    static int Find(std::string& word, STag* table);
};

class CStringTool {
public:
    // The number at the start of the text, as a stream reads it with its
    // default formatting: leading blanks skipped, the rest of the field
    // ignored. A field that does not begin with a number gives 0.
    template <class T>
    static T StringTo(const std::string& s) {
        std::stringstream stream(s, std::ios::in | std::ios::out);
        T value{};
        stream >> value;
        if (stream.fail()) return T{};
        return value;
    }
};
