#pragma once
#include "glkit/Vector.h"
#include "interface/ZelResourceButton.h"

class CZelResourceImage;

// A drop-down choice: its plain-button references become its options, and it
// shows the text of the option picked last.
class CZelResourceOButton : public CZelResourceButton {
public:
    CZelResourceImage* dropImage = nullptr;  // drawn right of the face
    CZelResChild dropChild;                  // draws the picked option's text

    // The button's, without GROUP_ROLLOVER.
    CZelResourceOButton();

    void AddResRef(CZelResource* r) override;  // the second IMAGE is the drop image
    void Draw(SZelDrawParams* p) override;
    void Reset(int mode) override;
    bool Inside(SZelDrawParams* p, CVector2<int>* pos) override;

    void SetOptionParams(float x, float y, float scaleX, float scaleY);
    void GetDropImagePos(SZelDrawParams* p, SZelDrawParams* out);
};
