#pragma once
// The two plain records the viewer and the interface library share: the
// settings record the viewer owns, and the payload of the element commands.
#include <string>

#include "glkit/Vector.h"

class CZelResChild;

// Owned by the viewer, read by the library through its global pointer, so it
// must stay at one address for the whole run (tooltips keep colour pointers).
class CZelGlobals {
public:
    int width = 0;             // window size in pixels, written at every reshape
    int height = 0;
    int tooltipDelay = 0;      // rollover passes before a tooltip shows
    int language = 0;          // 0 German, 1 English: the text slot strings draw
    int reserved = 0;
    float rolloverColor[4] = {0, 0, 0, 0};  // RGBA of a button's text under the pointer
    // Tooltip frame, box and text. The resource file sets them; until it
    // does, a tooltip reads as light text on a dark box.
    float ttFrameColor[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float ttBoxColor[4] = {0.1f, 0.1f, 0.15f, 0.9f};
    float ttFontColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// The interface library's one pointer to the caller's record, set by command
// 0 and null before it.
extern CZelGlobals* gGlobals;

// Filled by the caller before an element command and read back after it.
struct SZelcomData {
    std::string name;               // element name (in), clicked element (out)
    CZelResChild* child = nullptr;  // child entry found or clicked, or to act on
    CVector2<float> pos{0.0f, 0.0f};
    int value = 0;
    std::string text;
    const char* cstr = nullptr;     // text to draw; null draws nothing
};
