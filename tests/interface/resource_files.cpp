/*
 * Turns records into text, writes it to a scratch folder of the running test, and finds elements
 * and child entries in a resource list. A lookup that misses gives null; Entry also records a test
 * failure then, and the test goes on.
 */
#include "resource_files.h"


#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "support/test_paths.h"

namespace ifacetest {

std::string Lines(const Records& records) {
    std::string out;
    for (const auto& fields : records) {
        for (size_t i = 0; i < fields.size(); i++) {
            if (i > 0) out += '\t';
            out += fields[i];
        }
        out += '\n';
    }
    return out;
}

void PresetGlobals(CZelGlobals* g) {
    *g = CZelGlobals{};
    g->width = 1024;
    g->height = 768;
    g->tooltipDelay = 100;
    g->language = 0;
    const float yellow[4] = {1, 1, 0, 1};
    for (int i = 0; i < 4; i++) g->rolloverColor[i] = yellow[i];
}

std::string CaseDir() {
    // Null unless a test is running, so this belongs in a test body or fixture.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("interface_") + info->test_suite_name() + "." + info->name();
    // Parameterised tests carry slashes: "All/Read" and "Bad/0" become interface_All_Read.Bad_0,
    // one folder instead of nested ones.
    for (char& c : name)
        if (c == '/') c = '_';
    return CaseDirFor(name);
}

std::string CaseDirFor(const std::string& name) { return astrotest::ScratchDir(name) + "/"; }

std::string WriteFile(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string path = dir + name;
    EXPECT_TRUE(astrotest::WriteFileBytes(path, text)) << path;
    return path;
}

CZelResource* Element(CZelResourceList& list, const std::string& name) {
    for (CZelResource* r : list.resources)
        if (r->name == name) return r;
    return nullptr;
}

CZelResChild* Entry(CZelResource* r, size_t n) {
    // Null is accepted, so the result of Element can be passed in unchecked.
    if (r == nullptr || n >= r->children.size()) {
        ADD_FAILURE() << "no entry " << n;
        return nullptr;
    }
    auto it = r->children.begin();
    std::advance(it, static_cast<long>(n));
    return &*it;
}

Ending ReadInChild(const std::string& path) {
    return astrotest::RunInChild(path + ".stdout", [&] {
        CZelResourceList list;
        std::string p = path;
        // A crash or hang in Read ends the child, not the test process.
        list.Read(p);
        return 0;
    });
}

}  // namespace ifacetest
