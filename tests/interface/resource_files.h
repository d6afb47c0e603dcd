#pragma once
// Small resource files written by the tests, and what the reader and the
// commands leave behind, looked up by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interface/ZelGlobals.h"
#include "interface/ZelResource.h"
#include "interface/ZelResourceList.h"
#include "support/child.h"

namespace ifacetest {

// One record a line: fields joined by TAB, lines by LF.
using Records = std::vector<std::vector<std::string>>;
std::string Lines(const Records& records);

// The settings record as the viewer presets it, at 1024 x 768.
void PresetGlobals(CZelGlobals* g);

// A fresh folder for the running test case, with a closing "/".
std::string CaseDir();
// A fresh folder of that name, with a closing "/".
std::string CaseDirFor(const std::string& name);

// Writes text to dir + name; fails the test when it cannot.
std::string WriteFile(const std::string& dir, const std::string& name, const std::string& text);

// The element of that name in the list (the first one), or null.
CZelResource* Element(CZelResourceList& list, const std::string& name);

// The element of that name, down-cast after its type code was checked.
template <class T>
T* As(CZelResourceList& list, const std::string& name, EResourceType type) {
    CZelResource* r = Element(list, name);
    if (r == nullptr || r->type != type) {
        ADD_FAILURE() << "no element " << name << " of type " << type;
        return nullptr;
    }
    return static_cast<T*>(r);
}

// The n-th child entry (from 0) of an element.
CZelResChild* Entry(CZelResource* r, size_t n);

// How a child ended, and what it wrote (support/child.h).
using Ending = astrotest::ChildEnd;

// Reads the file at path into a fresh list in a forked child with a time
// limit (astrotest::RunInChild).
Ending ReadInChild(const std::string& path);

}  // namespace ifacetest
