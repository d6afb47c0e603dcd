/*
 * Scans a word table front to back until its null-named end entry.
 */
#include "interface/TagList.h"

int CTagList::Find(std::string& word, STag* table) {
    for (STag* t = table; t->name != nullptr; ++t)
        if (word == t->name) return t->value;
    return -1;
}
