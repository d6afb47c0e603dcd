// A string: eight language slots, drawn with a texture font in its colour.
#include "interface/ZelResourceString.h"

#include <GL/gl.h>

#include "interface/ZelGlobals.h"
#include "interface/ZelNumbers.h"
#include "interface/ZelResourceFont.h"

// Draws and measures text through the font that AddResRef supplies, looking up the language slot
// at each call of CurrentText, so a changed gGlobals->language shows without any update here.
float CZelResourceString::sWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

void CZelResourceString::AddResRef(CZelResource* r) {
    if (!r || r->type != EResFont) return;
    if (CZelResourceFont* f = dynamic_cast<CZelResourceFont*>(r)) font = f;
}

const std::string& CZelResourceString::CurrentText() {
    const int lang = gGlobals ? gGlobals->language : 0;
    // The range test comes first so that text[lang] never reads outside the array.
    if (lang < 0 || lang > 7 || text[lang].empty()) return text[0];
    return text[lang];
}

void CZelResourceString::Draw(SZelDrawParams* p) {
    CVector2<float> pos{p->x, p->y};
    Draw(&pos);
}

void CZelResourceString::Draw(CVector2<float>* pos) {
    if (!font) return;
    if (color) glColor4fv(color);
    font->DrawString(CurrentText().c_str(), ZelTruncToInt(pos->x), ZelTruncToInt(pos->y));
    // GL keeps its current colour between calls, so without this the text colour would tint
    // whatever is drawn next.
    if (color) SetColorWhite();
}

void CZelResourceString::Draw(const char* s, CVector2<float>* pos) {
    if (!font || !s) return;
    if (color) glColor4fv(color);
    font->DrawStringRaw(s, pos->x, pos->y);
    if (color) SetColorWhite();
}

void CZelResourceString::Reset(int mode) {
    // This copies the pointer, so color then shares normalColor's array.
    if (mode == 0) color = normalColor;
}

int CZelResourceString::UnscaledWidth() { return font ? font->FontWidth(CurrentText().c_str()) : 0; }

int CZelResourceString::UnscaledHeight() { return font ? font->FontHeight() : 0; }
