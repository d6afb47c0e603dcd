/*
 * Defines the shared settings pointer, which is null until command 0 stores one.
 */
#include "interface/ZelGlobals.h"

CZelGlobals* gGlobals = nullptr;
