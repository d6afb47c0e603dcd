// An exception that is not the reader's own: memory running out at any one
// allocation of a read ends that read as an unspecific error with status 1
// (or is absorbed where a library absorbs it), never by a crash and never
// with a half-built tree in use.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "interface/ZelGlobals.h"
#include "interface/ZelResourceList.h"
#include "resource_files.h"

namespace {
// 0: no failure; n: the n-th allocation from now on throws.
long sFailIn = 0;
bool sFailed = false;

void* Allocate(std::size_t n) {
    if (sFailIn > 0 && --sFailIn == 0) {
        sFailed = true;
        throw std::bad_alloc();
    }
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return operator new(n, std::nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(ReaderOutOfMemory, EveryAllocationOfAReadMayFail) {
    const std::string dir = ifacetest::CaseDir();
    const std::string file = ifacetest::WriteFile(
        dir, "r.r3d",
        ifacetest::Lines({{"COLOR", "C", "1", "0", "0", "1"}, {"NAME", "ROOT", "R"}, {"CHILD", "B", "5", "5", "LEFT_TOP"},
                          {"NAME", "BUTTON", "B"}, {"REF", "X"}, {"CONTENT", "S"}, {"TOOLTIPP", "S"},
                          {"LINE", "FF0000FF", "0", "0", "4", "4"}, {"NAME", "BOX", "X"},
                          {"FRECT", "0", "0", "20", "10", "LEFT_TOP"}, {"COLORREF", "BOXCOLOR", "C", "0"},
                          {"NAME", "STRING", "S"}, {"TEXT", "DE", "Text"}}));
    CZelGlobals globals;
    ifacetest::PresetGlobals(&globals);
    gGlobals = &globals;

    int ended = 0, absorbed = 0;
    for (long k = 1;; k++) {
        const ifacetest::Ending e = astrotest::RunInChild(dir + "out.txt", [&] {
            CZelResourceList list;
            std::string path = file;
            sFailIn = k;
            list.Read(path);
            const bool failed = sFailed;
            sFailIn = 0;
            // 0: the read made fewer than k allocations; 2: one failed and
            // a library took care of it.
            return failed ? 2 : 0;
        });
        ASSERT_TRUE(e.exited) << "allocation " << k << " ended the read by a signal";
        if (e.status == 0) break;
        if (e.status == 2) {
            absorbed++;
            continue;
        }
        ASSERT_EQ(e.status, 1) << "allocation " << k;
        EXPECT_EQ(e.out, "***** unspecific error: exception: std::bad_alloc\n") << "allocation " << k;
        ended++;
        ASSERT_LT(k, 100000);
    }
    EXPECT_GT(ended, 20);
    std::printf("%d failing allocations ended the read, %d were absorbed\n", ended, absorbed);
}

}  // namespace
