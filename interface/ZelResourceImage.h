#pragma once
#include "glkit/Vector.h"
#include "interface/ZelResource.h"

class CZelResourceTableau;

// Up to three rectangles of a tableau, one per button state.
class CZelResourceImage : public CZelResource {
public:
    CZelResourceTableau* tableau = nullptr;
    int rect[3][4] = {};        // per state: left, top, right, bottom in texture pixels
    float texKoors[3][4] = {};  // per state: s-left, t-bottom, s-right, t-top

    void AddResRef(CZelResource* r) override;  // a TABLEAU
    void Draw(SZelDrawParams* p) override;     // rectangle 0
    int UnscaledWidth() override;
    int UnscaledHeight() override;

    void DrawImage(int k, SZelDrawParams* p);
    bool InsideImage(int k, SZelDrawParams* p, CVector2<int>* pos);
    void CalcTextureKoors();
};
