// The word tables of child records, the checks the reader runs record by
// record, and the binding of names after the last record.
#include <string>
#include <unordered_map>
#include <vector>

#include "files/Database3.h"
#include "interface/ErrorMessage.h"
#include "interface/TagList.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceList.h"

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

// Must run before the new element joins the list, or the element would be found as its own double.
void CZelResourceList::TestDoubleEntry(std::string& name, CRecord* record) {
    for (CZelResource* r : resources)
        if (r->name == name) ZelThrowError(EErrDoubleName, name, record);
}

// The first match in list order wins. A miss throws instead of returning null, so callers use the
// result unchecked; from serves only to name the referring element in the message.
CZelResource* CZelResourceList::Find(CZelResource* from, std::string& name, EResourceType type) {
    for (CZelResource* r : resources)
        if (r->name == name && (type == EResAny || r->type == type)) return r;
    if (from != nullptr) ZelThrowError(EErrReferenceNotFound, "from: " + from->name + " to: " + name, nullptr);
    ZelThrowError(EErrReferenceNotFound, "not found: " + name, nullptr);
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

// Walks like CZelResChild::GetMaxY descend through the children without a check and would never
// end on a cycle. This must run after ResolveChilds, because unbound entries are skipped. The
// explicit path keeps deep trees off the call stack.
void CZelResourceList::CheckCycles() {
    // Depth first over the child entries, each element entered once: 1 while
    // it is on the current path, 2 once its subtree is done. Shared children
    // are legal; an entry that leads back onto the path closes a cycle.
    std::unordered_map<CZelResource*, char> state;
    struct Frame {
        CZelResource* element;
        std::list<CZelResChild>::iterator next;
    };
    std::vector<Frame> path;
    for (CZelResource* start : resources) {
        // Indexing the map creates a missing entry with 0, which stands for not yet entered.
        if (state[start] != 0) continue;
        state[start] = 1;
        path.push_back({start, start->children.begin()});
        while (!path.empty()) {
            Frame& top = path.back();
            if (top.next == top.element->children.end()) {
                state[top.element] = 2;
                path.pop_back();
                continue;
            }
            // The iterator moves on before the descent, so returning to this frame continues with
            // the next entry. It also has to happen before push_back, which may move the frames
            // and leave top dangling.
            CZelResource* child = (top.next++)->resource;
            if (child == nullptr) continue;
            char& s = state[child];
            // A finished subtree holds no way back onto the path, so a shared child is not walked
            // twice.
            if (s == 2) continue;
            if (s == 1) {
                std::string text = "child entries form a cycle: ";
                // State 1 means child is on the path, so the search for it must succeed. With the
                // path A, B, C and child B, the text ends in "B -> C -> B", without the A that
                // only leads there.
                size_t i = 0;
                while (path[i].element != child) ++i;
                for (; i < path.size(); ++i) text += path[i].element->name + " -> ";
                text += child->name;
                ZelThrowError(EErrUnspecific, text, nullptr);
            }
            s = 1;
            path.push_back({child, child->children.begin()});
        }
    }
}
