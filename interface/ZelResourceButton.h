#pragma once
#include "glkit/Vector.h"
#include "interface/ZelResourceImgRef.h"

class CZelResourceBox;
class CZelResourceOButton;

// State of a button; also the image rectangle and box colour set it draws with.
enum EZelButtonStatus {
    EButtonNormal = 0,
    EButtonRollover = 1,  // pointer over it
    EButtonOpen = 2,      // latched open
};

// A button: a face (image or box), a text entry, three states, and a radio
// group. Its children are hidden until it opens.
class CZelResourceButton : public CZelGroup, public CZelResourceImgRef {
public:
    CZelResourceBox* box = nullptr;             // the face when there is no image
    EZelButtonStatus status = EButtonNormal;
    CZelResourceOButton* optionParent = nullptr; // set when the button is an option
    float* textColor = nullptr;                 // the text colour outside state 1
    CZelResChild* textChild = nullptr;          // the entry of the button's text string

    // Group flags GROUP_RECOLORTEXT | GROUP_ROLLOVER | GROUP_AUTOPARENT.
    CZelResourceButton();

    void AddResRef(CZelResource* r) override;   // an IMAGE or a BOX
    void Draw(SZelDrawParams* p) override;
    void Show() override;
    void Adjust(SZelDrawParams* p) override;
    void Reset(int mode) override;
    bool Inside(SZelDrawParams* p, CVector2<int>* pos) override;  // throws CInsideObject on a hit
    int UnscaledWidth() override;
    int UnscaledHeight() override;

    void DrawButton(SZelDrawParams* p);  // the face, and the text colour by state
    void ClickAction();
    void SetStatusRollover();
    void SetButtonStatus(EZelButtonStatus s);
    void KlappEin();
    void ResetStringColor();
    void GetGroupParent(CZelResource* r);
    void DisableRadioGroup();

private:
    int Size(int axis);  // 0 width, 1 height
    // The text element's size found in the pass of that number (see
    // CZelLayoutPass): a text entry may place another faceless button, and
    // every placement along such a chain asks.
    unsigned long long sizePass_[2] = {0, 0};
    int sizeKept_[2] = {0, 0};
};

// The three kinds whose classes derive from CZelResourceButton.
inline bool ZelIsButtonKind(const CZelResource* r) {
    return r->type == EResButton || r->type == EResOptionButton || r->type == EResSlider;
}
