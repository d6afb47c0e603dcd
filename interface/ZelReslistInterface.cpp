// The facade and the dispatcher behind it: every command of the viewer ends
// here and acts on the one list of the process.
#include "interface/ZelReslistInterface.h"

#include <cstdio>
#include <string>

#include "interface/ZelNumbers.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceKnot.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTextfield.h"

// Created by the first load command that has a settings record; later loads read into the same
// list.
CZelResourceList* gResourceList = nullptr;

namespace {

// Commands 13 and 14: after the entry's own bit, a grouped knot switches
// its tab group under its parent to itself.
void sShowByName(const char* name, bool on) {
    std::string n = name;
    CZelResChild* entry = gResourceList->SearchChild(n);
    if (entry == nullptr) {
        // Only switching on reports a missing name; switching off an absent entry is silent.
        if (on) std::printf("***** Object not found! %s\n", name);
        return;
    }
    if (on) entry->flags |= CHILD_ACTIVE;
    else entry->flags &= ~CHILD_ACTIVE;
    CZelResource* r = entry->resource;
    // The type field guards the cast: static_cast checks nothing at run time, so type must match
    // the element's real class here and in the casts below.
    if (r == nullptr || r->type != EResKnot) return;
    auto* knot = static_cast<CZelResourceKnot*>(r);
    // Reached for switching off as well as on. A knot with a negative id is in no group, and
    // without a parent there is no element to ask.
    if (knot->id >= 0 && knot->parent != nullptr) knot->parent->DeactivateKnotGroup(knot);
}

// Fills the payload from the list's answer: value becomes 1 for an open button, 4 for a slider and
// 0 otherwise. A miss clears child but leaves value as the caller had it, so the return value must
// be checked first.
int sClick(SZelcomData* d) {
    CZelResChild* entry = nullptr;
    if (gResourceList->ClickAction(&d->name, &entry) == 0) {
        d->child = nullptr;
        return 0;
    }
    d->value = 0;
    if (entry != nullptr && entry->resource != nullptr) {
        CZelResource* r = entry->resource;
        // The status is read after ClickAction has run, so value reports the state the click left
        // behind.
        if (r->type == EResButton && static_cast<CZelResourceButton*>(r)->status == EButtonOpen) d->value = 1;
        if (r->type == EResSlider) d->value = 4;
    }
    d->child = entry;
    return 1;
}

}  // namespace

// The expected order is command 0, then 1, then the rest. The payload is cast by code alone, so a
// pointer of the wrong type for its command goes unnoticed.
int gSendCommand(int code, void* data) {
    if (code == EZelcomSetGlobals) {
        // Only the pointer is kept, so changes the caller makes to the record are seen without
        // sending it again. A null leaves the earlier record in place.
        if (data != nullptr) gGlobals = static_cast<CZelGlobals*>(data);
        return 0;
    }
    if (code == EZelcomLoad) {
        // Reading needs the window size and the colours of the settings record.
        if (data == nullptr || gGlobals == nullptr) return 0;
        if (gResourceList == nullptr) gResourceList = new CZelResourceList();
        std::string path = static_cast<const char*>(data);
        gResourceList->Read(path);
        return 0;
    }
    // Past this point a list exists, and since loading requires them, so do the settings.
    if (gResourceList == nullptr) return 0;
    CZelResourceList& list = *gResourceList;
    // The cast happens before the code is examined; d means something only in the cases whose
    // payload is SZelcomData, and the others go back to data.
    auto* d = static_cast<SZelcomData*>(data);

    switch (code) {
        case EZelcomDraw: list.DrawList(); return 0;
        case EZelcomAdjust: list.Adjust(); return 0;
        case EZelcomReload: list.Reload(); return 0;
        case EZelcomSendChar:
            // Without a focused element the character goes nowhere, and 0 tells the caller so.
            if (data == nullptr || list.focus == nullptr) return 0;
            list.focus->SendChar(*static_cast<unsigned char*>(data));
            return 1;
        case EZelcomRollover:
            if (data == nullptr) return 0;
            return list.Rollover(static_cast<CVector2<int>*>(data)) ? 1 : 0;
        case EZelcomClickAction:
            if (d == nullptr) return 0;
            return sClick(d);
        case EZelcomSearchChild:
            if (d == nullptr) return 0;
            // child is overwritten on a miss too, so following commands on the payload return 0
            // instead of acting on an entry from an earlier search.
            d->child = list.SearchChild(d->name);
            if (d->child == nullptr) {
                std::printf("***** EZelcomSearchChild NOT found:%s\n", d->name.c_str());
                return 0;
            }
            return 1;
        case EZelcomSetPosition:
            if (d == nullptr || d->child == nullptr) return 0;
            // value carries the mode bits, and pos comes back holding the offset after clamping.
            d->child->SetPosition(&d->pos, static_cast<unsigned>(d->value));
            return 1;
        case EZelcomGetPosX:
            if (d == nullptr || d->child == nullptr) return 0;
            // This is the configured offset, not the window position; 12.9 gives 12 and -12.9
            // gives -12.
            return ZelTruncToInt(d->child->params.x);  // clamped where the float has no int
        case EZelcomSetButton: {
            if (d == nullptr) return 0;
            CZelResChild* entry = list.SearchChild(d->name);
            if (entry == nullptr || entry->resource == nullptr || entry->resource->type != EResButton) return 0;
            // Only the lowest bit counts: 1 and 3 open the button, 0 and 2 set it to normal.
            static_cast<CZelResourceButton*>(entry->resource)
                ->SetButtonStatus((d->value & 1) ? EButtonOpen : EButtonNormal);
            return 0;
        }
        case EZelcomActivate:
        case EZelcomDeactivate:
            if (data == nullptr) return 0;
            sShowByName(static_cast<const char*>(data), code == EZelcomActivate);
            return 0;
        case EZelcomSetString: {
            // value is the index of the text slot, so it is checked against 0 to 7 before it is
            // used.
            if (d == nullptr || d->child == nullptr || d->value < 0 || d->value > 7) return 0;
            CZelResource* r = d->child->resource;
            if (r == nullptr || r->type != EResString) return 0;
            static_cast<CZelResourceString*>(r)->text[d->value] = d->text;
            return 0;
        }
        case EZelcomSetScale:
            if (d == nullptr || d->child == nullptr) return 0;
            // pos carries the two scale factors here. They are configured values and show from the
            // next layout on.
            d->child->params.scaleX = d->pos.x;
            d->child->params.scaleY = d->pos.y;
            return 0;
        case EZelcomDrawString: {
            if (d == nullptr || d->child == nullptr || d->cstr == nullptr) return 0;
            CZelResource* r = d->child->resource;
            if (r == nullptr || r->type != EResString) return 0;
            static_cast<CZelResourceString*>(r)->Draw(d->cstr, &d->pos);
            return 0;
        }
        default: return 0;  // 12 and every unknown code
    }
}

bool CZelReslistInterface::Init(const char* file, CZelGlobals* globals) {
    // The settings must go first, because the load command returns without reading while gGlobals
    // is null.
    gSendCommand(EZelcomSetGlobals, globals);
    // The cast only fits the untyped payload; the load command reads the path as const char*.
    gSendCommand(EZelcomLoad, const_cast<char*>(file));
    return true;
}

int CZelReslistInterface::SendCommand(EZelInterfaceCommand code, void* data) { return gSendCommand(code, data); }
