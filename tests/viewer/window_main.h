/*
 * Fixes the GL window size that the window tests share.
 */
#pragma once
namespace astrotest {
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
}  // namespace astrotest
