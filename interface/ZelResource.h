#pragma once
// The base of every interface element: name, type code, child entries, named
// references and parent, the nine virtual operations the element classes
// replace, and the recursive passes over the element tree.
#include <cstdint>
#include <list>
#include <string>

#include "glkit/Vector.h"
#include "interface/ZelDrawParams.h"
#include "interface/ZelResChild.h"

class CZelResourceButton;
class CZelResourceKnot;

// Type code of an element; the reader stores it when it creates the element.
enum EResourceType : uint32_t {
    EResAny = 0,  // only as the argument of a lookup that takes any type
    EResVoid = 1,
    EResKnot = 2,
    EResString = 3,
    EResButton = 4,
    EResDialog = 5,
    EResImage = 6,
    EResTableau = 7,
    EResFont = 8,
    EResFrame = 9,
    EResBox = 10,
    EResOptionButton = 11,
    EResRoot = 12,
    EResLine = 13,
    EResTextfield = 14,
    EResSlider = 15,
    EResTooltipp = 16,
    EResClipframe = 17,
};

// A reference to another element by name, bound after reading.
struct CZelResRef {
    std::string name;
    CZelResource* resource = nullptr;
};

// A named colour of the resource file's colour table. Elements point at r
// and read the four floats as RGBA, so an entry never moves.
struct CZelColor {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    std::string name;
};

// Flag bits of CZelGroup::flags (buttons, sliders and option buttons use them
// for their own state; knots carry GROUP_AUTOPARENT and use none).
enum : uint32_t {
    GROUP_RECOLORTEXT = 0x1,  // the text string is recoloured by state
    GROUP_ROLLOVER = 0x2,     // takes state 1 under the pointer
    GROUP_OPEN = 0x4,         // latched open
    GROUP_TEXTROLL = 0x8,     // RECOLORTEXT survives an IMAGE reference
    GROUP_AUTOPARENT = 0x10,  // Adjust looks the group parent up
    GROUP_NOACTIVE = 0x40,    // a click does not latch the button open
};

// The group part of knots (tab groups) and of the button kinds (radio groups).
struct CZelGroup {
    int id = -1;                          // -1: no group
    CZelResource* groupParent = nullptr;  // null: the group rules do nothing
    uint32_t flags = GROUP_AUTOPARENT;
};

// Thrown by an element's Inside when the pointer is on it; ends the hit test.
struct CInsideObject {
    CZelResource* resource = nullptr;
};

// Thrown by SearchChild with the entry found; ends the search.
struct CSearchChild {
    CZelResChild* child = nullptr;
};

class CZelResource {
public:
    std::string name;
    EResourceType type = EResVoid;
    std::list<CZelResChild> children;  // held by value: entries never move
    std::list<CZelResRef> refs;
    CZelResource* parent = nullptr;    // the element whose entry placed this one last

    CZelResource() = default;
    CZelResource(const CZelResource&) = delete;
    CZelResource& operator=(const CZelResource&) = delete;
    // Elements are deleted through the base (a button's base is not at
    // offset 0). Releases name, entries and references, never the elements
    // they point to.
    virtual ~CZelResource() = default;

    // The nine virtual operations, in this order.
    virtual void AddResRef(CZelResource* r);
    virtual void Draw(SZelDrawParams* p);    // base: the active entries
    virtual void Show();                     // debug dump
    virtual void Adjust(SZelDrawParams* p);  // layout pass over every entry
    virtual void Reset(int mode);            // 0 pointer left, 1 closed or hidden, 2 after Activate
    virtual bool Inside(SZelDrawParams* p, CVector2<int>* pt);
    virtual int UnscaledWidth();             // base: two diagnostic lines, 0
    virtual int UnscaledHeight();
    virtual bool Check();

    float Width(SZelDrawParams* p);   // UnscaledWidth times p's scaleX
    float Height(SZelDrawParams* p);
    // Window y (origin top) to OpenGL y (origin bottom), with the window
    // height of gGlobals.
    static float AdjustY(float y);
    static void SetColorWhite();
    static void SetColorWhite(float** c);
    // Eight hex digits RRGGBBAA into four floats; any other length is refused
    // with a diagnostic line and leaves rgba alone.
    static bool ParseColor(std::string& s, float* rgba);
    const char* GetTypeName();
    CZelResChild* FindChild(EResourceType t);
    CZelResRef* FindRef(EResourceType t);

    // The passes over the tree; each lays out every entry it visits.
    bool Rollover(SZelDrawParams* p, CVector2<int>* pt, bool check);
    void FrontDraw(SZelDrawParams* p);
    void BackDraw(SZelDrawParams* p);
    void SearchChild(std::string& name);  // throws CSearchChild on a match
    void Activate(bool on);
    void Deactivate();
    void ActivateTooltipp(bool on);
    void DeactivateButtonGroup(CZelResourceButton* button);
    void DeactivateKnotGroup(CZelResourceKnot* knot);
    void SetParents(CZelResource* parent);

    bool Showparams(SZelDrawParams* p);
    void ShowColor(char* text, float* rgba);
};
