#pragma once
#include "interface/ZelResourceBox.h"

class CZelResourceString;

// A box around a string, shown by the rollover pass after its delay and kept
// inside the window.
class CZelResourceTooltipp : public CZelResourceBox {
public:
    CZelResourceString* label = nullptr;

    // Fill and outline of state 0 are the tooltip colours of gGlobals.
    CZelResourceTooltipp();

    void AddResRef(CZelResource* r) override;  // a STRING
    void Draw(SZelDrawParams* p) override;
    int UnscaledWidth() override;   // the label's; 0 without label
    int UnscaledHeight() override;
};
