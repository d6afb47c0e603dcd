#pragma once
// A child entry places one element inside another: the edge of the interface
// tree. It carries the entry's flags, configured offset and scale, alignment
// and stretch words, and the draw parameters that layout computes from them.
#include <cstdint>
#include <limits>
#include <string>

#include "glkit/Vector.h"
#include "interface/ZelDrawParams.h"

class CZelResource;

// Flag bits of CZelResChild::flags.
enum : uint32_t {
    CHILD_ACTIVE = 0x2,         // shown: takes part in drawing, hit tests, GetMaxY
    CHILD_REKURSIV = 0x4,       // Activate descends through the entry
    CHILD_DEBUG = 0x8,          // read by nothing
    CHILD_DISABLED = 0x10,      // read by nothing
    CHILD_BACKDRAW = 0x20,      // drawn once more after the normal pass
    CHILD_INHERITSCALE = 0x100, // configured scale times the parent's
    CHILD_HITTEST = 0x200,      // the rollover pass asks the element's Inside
    CHILD_FRONTDRAW = 0x400,    // drawn once more before the normal pass
    CHILD_REFERENCE = 0x800,    // layout makes the entry LastReference
};

// Alignment bits of CZelResChild::align, applied in this order: HCENTER,
// VCENTER, RIGHT, BOTTOM, BELOW, RIGHT_OBJECT, BOTTOM_OBJECT.
enum : uint32_t {
    ALIGN_HCENTER = 0x1,
    ALIGN_RIGHT = 0x4,
    ALIGN_VCENTER = 0x8,
    ALIGN_BOTTOM = 0x10,
    ALIGN_RIGHT_OBJECT = 0x20,   // right of the entry laid out last
    ALIGN_BOTTOM_OBJECT = 0x40,  // below the last reference entry and its shown subtree
    ALIGN_BELOW = 0x80,          // below the parent's bottom edge
};

// Stretch bits of CZelResChild::stretch.
enum : uint32_t {
    STRETCH_NONE = 0,
    STRETCH_X = 1,  // horizontal scale fits the parent's width
    STRETCH_Y = 2,  // vertical scale fits the parent's height
    STRETCH_XY = 3,
};

class CZelResChild {
public:
    std::string name;                 // of the element to place; resolution binds by it
    CZelResource* resource = nullptr; // the placed element, null until bound
    uint32_t flags = CHILD_ACTIVE;
    SZelDrawParams drawParams;        // computed by layout in every pass
    SZelDrawParams params;            // configured offset and scale (width, height unused)
    uint32_t align = 0;
    uint32_t stretch = 0;

    // The lowest shown bottom edge of a subtree, kept as the element it
    // belongs to: that element's top (an exact sum of integer offsets in
    // every file) and its scaled height. Added to a common offset it gives
    // the same edge as a walk from that offset, since the sum of the top and
    // the offset stays exact and the one rounded addition, of the height,
    // keeps the order of the edges.
    struct SLowest {
        bool any = false;
        float top = 0.0f;
        float height = 0.0f;
        float edge = -std::numeric_limits<float>::infinity();  // top + height
        void Consider(float t, float h);
    };

    CZelResChild() = default;
    CZelResChild(const CZelResChild&) = default;
    CZelResChild& operator=(const CZelResChild&) = default;
    // An entry that goes away stops being a layout anchor.
    ~CZelResChild();

    // out's position and scale from the offset and scale against parent;
    // out's width and height are left alone.
    void GetParams(SZelDrawParams* out, SZelDrawParams* parent);
    void GetDrawParams(SZelDrawParams* parent);
    // Layout of this entry against its parent's draw parameters.
    void CalcAlignPosition(SZelDrawParams* parent);
    // Layout, then the placed element's Draw with the entry's draw parameters.
    void Draw(SZelDrawParams* parent);

    float Width();
    float Width(SZelDrawParams* q);
    float Height();
    float Height(SZelDrawParams* q);

    // Raises *maxY to the lowest bottom edge of the shown subtree below the
    // entry, from offsets and scales alone.
    void GetMaxY(SZelDrawParams* parent, float* maxY);
    // The lowest bottom edge of the shown subtree below the entry, relative
    // to the entry's top at its configured scale (GetMaxY from the origin);
    // minus infinity when nothing is shown below. Found once a pass.
    float ExtentBelow();
    // Sets the configured offset (mode bit 1: x only, else bit 2: y only,
    // else both), clamped to a slider's limits, and writes it back into pos.
    void SetPosition(CVector2<float>* pos, unsigned mode);
    void Adjust(SZelDrawParams* parent);

    // The two layout anchors, shared by every entry of the process and never
    // reset: the entry laid out last, and the last one flagged CHILD_REFERENCE.
    static CZelResChild* LastObject;
    static CZelResChild* LastReference;

private:
    void WalkLowest(SZelDrawParams* parent, SLowest* best);
    // The lowest edge of the shown subtree below the entry, with its top at
    // 0 and its configured scale, found once in the pass of that number and
    // kept for the rest of it, so that a walk over references nested in
    // each other enters each subtree once.
    const SLowest& LowestBelow(unsigned long long pass);
    // Whether an entry shown right below this one inherits its scale: if
    // not, the lowest edge below does not depend on the scale it is met at.
    bool InheritsScaleBelow(unsigned long long pass);
    // LowestBelow as found in the pass of that number (see CZelLayoutPass).
    unsigned long long lowestPass_ = 0;
    SLowest lowestKept_;
    unsigned long long inheritsPass_ = 0;
    bool inherits_ = false;
};
