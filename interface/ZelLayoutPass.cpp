#include "interface/ZelLayoutPass.h"

unsigned long long CZelLayoutPass::sNumber = 0;
int CZelLayoutPass::sDepth = 0;

// A pass started inside another one starts afresh too: the outer one then
// goes on under the new number and finds again what it needs.
CZelLayoutPass::CZelLayoutPass() {
    ++sNumber;
    ++sDepth;
}

CZelLayoutPass::~CZelLayoutPass() { --sDepth; }
