// The resource-file reader on arbitrary bytes. Each input is read into a
// list of its own, which the pointer then sweeps and clicks, which is read
// once more (a reload keeps the first tree alive), and which is then
// released with everything both reads made.
//
// There is no GL context here: the scratch folder holds no image or font
// file, so the texture and font loads of FILES records fail before any GL
// call (the input file itself is no TGA that a loader takes).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_file.h"
#include "glkit/Vector.h"
#include "interface/ZelFatal.h"
#include "interface/ZelGlobals.h"
#include "interface/ZelResourceList.h"

namespace {

void Sweep(CZelResourceList& list) {
    static const int xs[] = {0, 12, 100, 333, 512, 700, 1010, 1023};
    static const int ys[] = {0, 9, 200, 384, 600, 767};
    int n = 0;
    for (int y : ys)
        for (int x : xs) {
            CVector2<int> p{x, y};
            list.Rollover(&p);
            list.Rollover(&p);
            if (++n % 5 == 0) {
                std::string name;
                CZelResChild* entry = nullptr;
                list.ClickAction(&name, &entry);
            }
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A record of its own for every input: COLOR and TOOLTIPPTIME records
    // write into it.
    static CZelGlobals globals;
    globals = CZelGlobals{};
    globals.width = 1024;
    globals.height = 768;
    globals.tooltipDelay = 1;
    gGlobals = &globals;

    const std::string path = FuzzScratchDir() + "resource.r3d";
    static const bool fixtures = (FuzzIncludeFixtures(FuzzScratchDir(), "resource.r3d"), true);
    (void)fixtures;
    FuzzWriteFile(path, data, size);
    CZelResourceList list;
    try {
        std::string p = path;
        list.Read(p);
        Sweep(list);
        list.Reload();
        Sweep(list);
        list.Adjust();
    } catch (const CZelFatalEnd&) {
        // An error in the file: the end of this input.
    }
    return 0;
}
