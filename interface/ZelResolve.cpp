// The word tables of child records, the checks the reader runs record by
// record, and the binding of names after the last record.
#include <algorithm>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/Database3.h"
#include "interface/ErrorMessage.h"
#include "interface/TagList.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceDialog.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceRoot.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTooltipp.h"

namespace {

// The values are sums of ALIGN bits: RIGHT_CENTER is 4 + 8 = 12 and CENTER_BOTTOM is 1 + 16 = 17.
// Left and top need no shift and add 0. The null name must stay last, since CTagList::Find stops
// only there or at a match.
STag sAlignTags[] = {
    {0, "LEFT_TOP"},      {8, "LEFT_CENTER"},     {16, "LEFT_BOTTOM"},   {128, "LEFT_BOTTOM2"},
    {1, "CENTER_TOP"},    {9, "CENTER_CENTER"},   {17, "CENTER_BOTTOM"}, {4, "RIGHT_TOP"},
    {12, "RIGHT_CENTER"}, {20, "RIGHT_BOTTOM"},   {32, "RIGHT_OBJECT"},  {64, "BOTTOM_OBJECT"},
    {0, "VOID"},          {0, nullptr},
};

STag sStretchTags[] = {
    {0, "STRETCH_NONE"}, {1, "STRETCH_X"}, {2, "STRETCH_Y"}, {3, "STRETCH_XY"}, {0, nullptr},
};

}  // namespace

int CZelResourceList::GetAlignStatus(std::string& word, CRecord* record) {
    int v = CTagList::Find(word, sAlignTags);
    // 0 is a valid result, as for LEFT_TOP, so only a negative value means an unknown word.
    if (v < 0) ZelThrowError(EErrUnknownType, word, record);
    return v;
}

int CZelResourceList::GetStretchMode(std::string& word, CRecord* record) {
    int v = CTagList::Find(word, sStretchTags);
    if (v < 0) ZelThrowError(EErrUnknownType, word, record);
    return v;
}

// Returns true or throws, so a caller that gets control back may index fields up to count - 1.
bool CZelResourceList::CheckParamCount(CRecord& record, int count) {
    const size_t n = record.fields.size();
    if (n != static_cast<size_t>(count))
        ZelThrowError(EErrParamCount, "expected " + std::to_string(count) + ", got " + std::to_string(n), &record);
    return true;
}

void CZelResourceList::TestDoubleEntry(std::string& name, CRecord* record) {
    if (names_.count(name) != 0) ZelThrowError(EErrDoubleName, name, record);
}

CZelResource* CZelResourceList::Find(CZelResource* from, std::string& name, EResourceType type) {
    if (type == EResAny) {
        auto it = names_.find(name);
        if (it != names_.end()) return it->second;
    } else {
        // No caller asks for a type; names are unique but for the tooltips.
        for (CZelResource* r : resources)
            if (r->name == name && r->type == type) return r;
    }
    if (from != nullptr) ZelThrowError(EErrReferenceNotFound, "from: " + from->name + " to: " + name, nullptr);
    ZelThrowError(EErrReferenceNotFound, "not found: " + name, nullptr);
}

void CZelResourceList::AddResource(CZelResource* r) {
    resources.push_back(r);
    names_.emplace(r->name, r);  // a later tooltip keeps the first "_TT_"
}

CZelColor& CZelResourceList::AddColor(const CZelColor& c) {
    colors.push_back(c);
    CZelColor& added = colors.back();
    colorNames_.emplace(added.name, &added);
    return added;
}

CZelColor* CZelResourceList::FindColor(const std::string& name) {
    auto it = colorNames_.find(name);
    return it != colorNames_.end() ? it->second : nullptr;
}

void CZelResourceList::ResolveChilds() {
    for (CZelResource* r : resources) {
        const bool button = ZelIsButtonKind(r);
        for (CZelResChild& e : r->children) {
            // A button shows its children only when it opens.
            if (button) e.flags &= ~CHILD_ACTIVE;
            // An entry bound earlier skips the search and the flags set by type, while the
            // clearing of CHILD_ACTIVE above and below still applies to it.
            if (e.resource == nullptr) {
                CZelResource* x = Find(r, e.name, EResAny);
                e.resource = x;
                // An element placed by several entries keeps the owner bound last as its parent.
                x->parent = r;
                switch (x->type) {
                    case EResString:
                        // The pointer leads into r->children, a std::list, so it stays valid while
                        // other entries are added or removed. With several strings in a button,
                        // the last one bound is kept.
                        if (button) static_cast<CZelResourceButton*>(r)->textChild = &e;
                        break;
                    case EResButton:
                    case EResOptionButton:
                    case EResTextfield:
                    case EResSlider: e.flags |= CHILD_HITTEST; break;
                    case EResDialog:
                    case EResBox: e.flags |= CHILD_REKURSIV; break;
                    default: break;
                }
            }
            // A tooltip shows only after its delay, whoever owns it.
            if (e.resource->type == EResTooltipp) e.flags &= ~CHILD_ACTIVE;
        }
    }
}

void CZelResourceList::ResolveRefs() {
    for (CZelResource* r : resources)
        for (CZelResRef& f : r->refs) {
            // References are kept apart from child entries and CheckCycles does not follow them,
            // so they may point back to an owner.
            f.resource = Find(r, f.name, EResAny);
            r->AddResRef(f.resource);
        }
}

namespace {

using Targets = std::vector<CZelResource*>;
using Placers = std::unordered_map<CZelResource*, Targets>;

// Whether an element drawn as a button's text goes on into other elements:
// a string, an image, a line and a text field draw, hit-test and reset
// themselves alone.
bool sTextGoesOn(const CZelResource* r) {
    switch (r->type) {
        case EResString:
        case EResImage:
        case EResLine:
        case EResTextfield: return false;
        default: return true;
    }
}

// Where a pass over the tree goes on from x: its child entries; for a button
// kind also its text entry's element (drawn and asked whatever the entry's
// flags) and its box face; for an option button the text element of every
// plain button it references, since a pick of that option makes it its own;
// for a dialog its box. A box draws its own children.
Targets sWalkTargets(CZelResource* x) {
    Targets out;
    for (CZelResChild& c : x->children)
        if (c.resource != nullptr) out.push_back(c.resource);
    auto text = [&](const CZelResChild* t) {
        if (t != nullptr && t->resource != nullptr && sTextGoesOn(t->resource)) out.push_back(t->resource);
    };
    if (ZelIsButtonKind(x)) {
        auto* b = static_cast<CZelResourceButton*>(x);
        text(b->textChild);
        if (b->image == nullptr && b->box != nullptr) out.push_back(b->box);
        if (x->type == EResOptionButton)
            for (CZelResRef& f : x->refs)
                if (f.resource != nullptr && f.resource->type == EResButton)
                    text(static_cast<CZelResourceButton*>(f.resource)->textChild);
    } else if (x->type == EResDialog) {
        auto* d = static_cast<CZelResourceDialog*>(x);
        if (d->box != nullptr) out.push_back(d->box);
    }
    return out;
}

// Whose size x's size asks: a knot any element with an entry bound to it
// (resolution makes one of them its parent, a button's SetParents may make
// another); a button kind without image and box its text element, for an
// option button also each text a pick may give it; a dialog without image
// its box; a tooltip its label.
Targets sMeasureTargets(CZelResource* x, const Placers& placers) {
    Targets out;
    if (x->type == EResKnot) {
        auto it = placers.find(x);
        if (it != placers.end()) out = it->second;
    } else if (ZelIsButtonKind(x)) {
        auto* b = static_cast<CZelResourceButton*>(x);
        if (b->image != nullptr || b->box != nullptr) return out;
        if (b->textChild != nullptr && b->textChild->resource != nullptr) out.push_back(b->textChild->resource);
        if (x->type == EResOptionButton)
            for (CZelResRef& f : x->refs)
                if (f.resource != nullptr && f.resource->type == EResButton) {
                    const CZelResChild* t = static_cast<CZelResourceButton*>(f.resource)->textChild;
                    if (t != nullptr && t->resource != nullptr) out.push_back(t->resource);
                }
    } else if (x->type == EResDialog) {
        auto* d = static_cast<CZelResourceDialog*>(x);
        if (d->image == nullptr && d->box != nullptr) out.push_back(d->box);
    } else if (x->type == EResTooltipp) {
        auto* t = static_cast<CZelResourceTooltipp*>(x);
        if (t->label != nullptr) out.push_back(t->label);
    }
    return out;
}

// Depth first from each of starts, each element entered once: 1 while it is
// on the current path, 2 once everything it leads to is done. Shared
// elements are legal; an edge back onto the path closes a loop, which ends
// the read with its elements named. done(x, targets) runs when x is done,
// after all its targets.
template <class TargetsOf, class Done>
void sWalkOnce(const std::list<CZelResource*>& starts, TargetsOf targetsOf, Done done) {
    std::unordered_map<CZelResource*, char> state;
    struct Frame {
        CZelResource* element;
        Targets next;
        size_t i;
    };
    std::vector<Frame> path;
    for (CZelResource* start : starts) {
        if (state[start] != 0) continue;
        state[start] = 1;
        path.push_back({start, targetsOf(start), 0});
        while (!path.empty()) {
            Frame& top = path.back();
            if (top.i == top.next.size()) {
                state[top.element] = 2;
                done(top.element, top.next);
                path.pop_back();
                continue;
            }
            CZelResource* to = top.next[top.i++];
            char& s = state[to];
            if (s == 2) continue;
            if (s == 1) {
                std::string text = "child entries form a cycle: ";
                size_t i = 0;
                while (path[i].element != to) ++i;
                for (; i < path.size(); ++i) text += path[i].element->name + " -> ";
                text += to->name;
                ZelThrowError(EErrUnspecific, text, nullptr);
            }
            s = 1;
            path.push_back({to, targetsOf(to), 0});
        }
    }
}

}  // namespace

void CZelResourceList::CheckCycles() {
    // Drawing, hit tests, layout and the other walks follow one graph, sizes
    // another: a knot measures its parent while the parent places the knot,
    // so the two are checked apart. Each element is done once, after all it
    // leads to, so its figures are sums and maxima of theirs: one count for
    // every element, linear in the file.
    std::list<CZelResource*> starts = resources;
    if (root != nullptr) starts.push_back(root);  // a root kept from an earlier read
    figures_.clear();
    const unsigned long long cap = kMaxPassVisits + 1;
    sWalkOnce(starts, sWalkTargets, [&](CZelResource* x, const Targets& next) {
        SWalkFigures f;
        for (CZelResource* y : next) {
            const SWalkFigures& g = figures_[y];
            f.visits = std::min(cap, f.visits + 1 + g.visits);
            f.depth = std::max(f.depth, g.depth + 1);
        }
        figures_[x] = f;
    });
    Placers placers;
    for (CZelResource* r : starts)
        for (CZelResChild& c : r->children)
            if (c.resource != nullptr && c.resource->type == EResKnot) placers[c.resource].push_back(r);
    sWalkOnce(starts, [&](CZelResource* x) { return sMeasureTargets(x, placers); },
              [&](CZelResource* x, const Targets& next) {
                  int d = 0;
                  for (CZelResource* y : next) d = std::max(d, figures_[y].sizeDepth + 1);
                  figures_[x].sizeDepth = d;
              });
}

void CZelResourceList::CheckDepth() {
    if (NestingDepth() > kMaxDepth)
        ZelThrowError(EErrUnspecific, "entries nested deeper than " + std::to_string(kMaxDepth) + " levels", nullptr);
    if (SizeDepth() > kMaxDepth)
        ZelThrowError(EErrUnspecific, "sizes nested deeper than " + std::to_string(kMaxDepth) + " levels", nullptr);
}

unsigned long long CZelResourceList::CountPassVisits() {
    if (root == nullptr) return 0;
    if (figures_.count(root) == 0) CheckCycles();
    return figures_[root].visits;
}

unsigned long long CZelResourceList::CountLargestWalk() {
    unsigned long long n = 0;
    for (const auto& f : figures_) n = std::max(n, f.second.visits);
    return n;
}

int CZelResourceList::NestingDepth() {
    int d = 0;
    for (const auto& f : figures_) d = std::max(d, f.second.depth);
    return d;
}

int CZelResourceList::SizeDepth() {
    int d = 0;
    for (const auto& f : figures_) d = std::max(d, f.second.sizeDepth);
    return d;
}

void CZelResourceList::CheckPassVisits() {
    const std::string more = " would visit more than " + std::to_string(kMaxPassVisits) + " entries";
    if (CountPassVisits() > kMaxPassVisits) ZelThrowError(EErrUnspecific, "one pass" + more, nullptr);
    // Elements no pass reaches may still start a walk: a group parent below
    // which a click closes a radio group.
    for (CZelResource* r : resources)
        if (figures_[r].visits > kMaxPassVisits)
            ZelThrowError(EErrUnspecific, "a walk from " + r->name + more, nullptr);
}
