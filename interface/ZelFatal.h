#pragma once
// The end of the process after an error in the interface's data (the
// resource file, a font's rectangle file, a layout anchor that does not
// exist): standard output is flushed and the process ends with status 1.
//
// Builds that define ASTROLON_ZEL_FATAL_THROWS (the fuzz targets) throw
// CZelFatalEnd instead, so that one bad input ends that input only.

struct CZelFatalEnd {};

[[noreturn]] void ZelFatalEnd();
