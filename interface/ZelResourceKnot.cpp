// A knot takes the size of the element that places it.
#include "interface/ZelResourceKnot.h"

int CZelResourceKnot::UnscaledWidth() { return parent ? parent->UnscaledWidth() : 0; }

int CZelResourceKnot::UnscaledHeight() { return parent ? parent->UnscaledHeight() : 0; }
