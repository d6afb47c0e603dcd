#pragma once
#include "interface/ZelResource.h"

// A grouping element as large as its parent; knots of one group id under one
// parent form a tab group (one of them shown).
class CZelResourceKnot : public CZelResource, public CZelGroup {
public:
    int UnscaledWidth() override;   // the parent's; 0 without parent
    int UnscaledHeight() override;
};
