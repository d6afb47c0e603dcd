#pragma once
// A fresh folder per test case, so cases can run in parallel.
#include <gtest/gtest.h>

#include <string>

#include "support/test_paths.h"

inline std::string CaseDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return astrotest::ScratchDir(name) + "/";
}
