// Child entries: layout against the parent's draw parameters (offset, scale,
// stretch, alignment, the two anchors), the lowest shown edge below an entry,
// and moving an entry (clamped for sliders).
#include "interface/ZelResChild.h"

#include <iostream>
#include <limits>

#include "interface/ZelFatal.h"
#include "interface/ZelLayoutPass.h"
#include "interface/ZelResource.h"
#include "interface/ZelResourceSlider.h"

CZelResChild* CZelResChild::LastObject = nullptr;
CZelResChild* CZelResChild::LastReference = nullptr;

// Later layouts follow both anchors, so neither may point to a destroyed entry. The comparison is
// by address: destroying a copy of the anchor entry leaves the anchor alone.
CZelResChild::~CZelResChild() {
    if (LastObject == this) LastObject = nullptr;
    if (LastReference == this) LastReference = nullptr;
}

void CZelResChild::GetParams(SZelDrawParams* out, SZelDrawParams* parent) {
    out->x = parent->x + params.x;
    out->y = parent->y + params.y;
    if (flags & CHILD_INHERITSCALE) {
        out->scaleX = parent->scaleX * params.scaleX;
        out->scaleY = parent->scaleY * params.scaleY;
    } else {
        out->scaleX = params.scaleX;
        out->scaleY = params.scaleY;
    }
}

void CZelResChild::GetDrawParams(SZelDrawParams* parent) { GetParams(&drawParams, parent); }

void CZelResChild::CalcAlignPosition(SZelDrawParams* p) {
    SZelDrawParams& d = drawParams;
    GetParams(&d, p);
    CZelResource* r = resource;
    if (!r) {
        std::cout << "***** NULL Error in CZelResChild::CalcAlignPosition\n";
        return;
    }
    // The scaled size at the current scale, asked afresh at every use.
    auto w = [&] { return static_cast<float>(r->UnscaledWidth()) * d.scaleX; };
    auto h = [&] { return static_cast<float>(r->UnscaledHeight()) * d.scaleY; };

    // A zero size (an empty text, a font that did not load) or a zero
    // configured scale would divide by zero: the scale of step one stays.
    if (stretch & STRETCH_X) {
        const float size = static_cast<float>(r->UnscaledWidth()) * params.scaleX;
        if (size != 0.0f) d.scaleX = p->width / size;
    }
    if (stretch & STRETCH_Y) {
        const float size = static_cast<float>(r->UnscaledHeight()) * params.scaleY;
        if (size != 0.0f) d.scaleY = p->height / size;
    }

    if (align & ALIGN_HCENTER) d.x = d.x + (0.5f * p->width - 0.5f * w());
    if (align & ALIGN_VCENTER) d.y = d.y + (0.5f * p->height - 0.5f * h());
    if (align & ALIGN_RIGHT) d.x = d.x + (p->width - w());
    if (align & ALIGN_BOTTOM) d.y = d.y + (p->height - h());
    if (align & ALIGN_BELOW) d.y = d.y + p->height;

    if (align & ALIGN_RIGHT_OBJECT) {
        CZelResChild* l = LastObject;
        if (!l) {
            std::cout << "****** LastObject=NULL in CZelResChild::CalcAlignPosition\n";
            ZelFatalEnd();
        }
        if (r->name == "BigBox2") std::cout << "LastObject=" << (l->resource ? l->resource->name : "") << '\n';
        d.x = d.x + (l->drawParams.x + l->Width());
    }
    if (align & ALIGN_BOTTOM_OBJECT) {
        CZelResChild* l = LastReference;
        if (!l) {
            std::cout << "****** LastReference=NULL in CZelResChild::CalcAlignPosition\n";
            ZelFatalEnd();
        }
        float m = l->Height();
        const float below = l->ExtentBelow();
        if (below > m) m = below;
        d.y = l->drawParams.y + m;
    }

    LastObject = this;
    if (flags & CHILD_REFERENCE) LastReference = this;
    d.width = w();
    d.height = h();
}

void CZelResChild::Draw(SZelDrawParams* parent) {
    CalcAlignPosition(parent);
    if (resource) resource->Draw(&drawParams);
}

float CZelResChild::Width() { return resource ? resource->Width(&drawParams) : 0.0f; }

float CZelResChild::Width(SZelDrawParams* q) { return resource ? resource->Width(q) : 0.0f; }

float CZelResChild::Height() { return resource ? resource->Height(&drawParams) : 0.0f; }

float CZelResChild::Height(SZelDrawParams* q) { return resource ? resource->Height(q) : 0.0f; }

void CZelResChild::SLowest::Consider(float t, float h) {
    const float b = t + h;
    // A NaN edge is never the lowest, as in a walk. Rounding keeps the order,
    // so only edges that round alike need their unrounded sums compared.
    if (!(b >= edge)) return;
    if (b == edge && (!any || !(static_cast<double>(t) + h > static_cast<double>(top) + height))) return;
    any = true;
    top = t;
    height = h;
    edge = b;
}

// Kept with the pass's number beside the entry's own fields, since a walk
// asks at every reference it meets at another scale.
bool CZelResChild::InheritsScaleBelow(unsigned long long pass) {
    if (inheritsPass_ == pass) return inherits_;
    bool any = false;
    if (resource)
        for (const CZelResChild& c : resource->children)
            if ((c.flags & CHILD_ACTIVE) && (c.flags & CHILD_INHERITSCALE) && c.resource) any = true;
    inheritsPass_ = pass;
    inherits_ = any;
    return any;
}

void CZelResChild::WalkLowest(SZelDrawParams* parent, SLowest* best) {
    if (!resource) return;
    const unsigned long long pass = CZelLayoutPass::Current();
    for (CZelResChild& c : resource->children) {
        if (!(c.flags & CHILD_ACTIVE) || !c.resource) continue;
        SZelDrawParams q;
        c.GetParams(&q, parent);
        best->Consider(q.y, c.resource->Height(&q));
        // Its own entries below place against a reference, at its configured
        // scale: met at that scale, or with no entry below that inherits the
        // scale it is met at, it gives what it found for them.
        if (pass != 0 && (c.flags & CHILD_REFERENCE) &&
            (q.scaleY == c.params.scaleY || !c.InheritsScaleBelow(pass))) {
            const SLowest& below = c.LowestBelow(pass);
            if (below.any) best->Consider(q.y + below.top, below.height);
            continue;
        }
        c.WalkLowest(&q, best);
    }
}

void CZelResChild::GetMaxY(SZelDrawParams* parent, float* maxY) {
    SLowest best;
    WalkLowest(parent, &best);
    if (best.any && best.edge > *maxY) *maxY = best.edge;
}

const CZelResChild::SLowest& CZelResChild::LowestBelow(unsigned long long pass) {
    if (lowestPass_ != pass) {
        SZelDrawParams q = params;
        q.x = 0.0f;
        q.y = 0.0f;
        SLowest best;
        WalkLowest(&q, &best);
        lowestPass_ = pass;
        lowestKept_ = best;
    }
    return lowestKept_;
}

// The walk depends on the configured scale and the subtree alone, not on
// where the entry was laid out, so one walk a pass serves every entry placed
// below this one, and every place at which this entry's element shows.
float CZelResChild::ExtentBelow() {
    const unsigned long long pass = CZelLayoutPass::Current();
    SLowest below;
    if (pass != 0) {
        below = LowestBelow(pass);
    } else {
        SZelDrawParams q = params;
        q.x = 0.0f;
        q.y = 0.0f;
        WalkLowest(&q, &below);
    }
    return below.any ? below.edge : -std::numeric_limits<float>::infinity();
}

void CZelResChild::SetPosition(CVector2<float>* pos, unsigned mode) {
    if (mode & 1) {
        params.x = pos->x;
    } else if (mode & 2) {
        params.y = pos->y;
    } else {
        params.x = pos->x;
        params.y = pos->y;
    }
    if (resource && resource->type == EResSlider) {
        if (CZelResourceSlider* s = dynamic_cast<CZelResourceSlider*>(resource)) {
            // Only the axis the slider runs along is clamped. With limits 0 and 100, a position of
            // 130 becomes 100.
            float& target = s->vertical != 0 ? params.y : params.x;
            if (s->limitMin > target) target = s->limitMin;
            if (target > s->limitMax) target = s->limitMax;
        }
    }
    // The caller gets back the offset now in force: with mode 1, pos->y returns the unchanged
    // params.y, whatever was passed in.
    pos->x = params.x;
    pos->y = params.y;
}

// Tests no flags, so hidden entries are recomputed too. Alignment and stretch are left to the next
// CalcAlignPosition, which overwrites drawParams.
void CZelResChild::Adjust(SZelDrawParams* parent) {
    if (!resource) return;
    for (CZelResChild& c : resource->children) {
        c.GetDrawParams(parent);
        SZelDrawParams origin;
        c.Adjust(&origin);
    }
}
