// The resource-file reader on arbitrary bytes. Each input is read into a
// list of its own, which the pointer then sweeps and clicks, which is read
// once more (a reload keeps the first tree alive), and which is then
// released with everything both reads made.
//
// Within the reader's bounds one pass may visit 100000 entries, and the
// walks for BOTTOM_OBJECT entries, the texts measured and the climbs to a
// button's group parent may cost many times that: a full sweep of such a
// file would take minutes. So after the read the cost of a pass, a click and
// a reload is counted from the tree, and the sweep shrinks to what fits a
// fixed budget (the same input always gets the same work). The read itself
// cannot be cut short: a file whose read costs more gets nothing more.
//
// There is no GL context here: the scratch folder holds no image or font
// file, so the texture and font loads of FILES records fail before any GL
// call (the input file itself is no TGA that a loader takes).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "fuzz_file.h"
#include "glkit/Vector.h"
#include "interface/ZelFatal.h"
#include "interface/ZelGlobals.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceOButton.h"
#include "interface/ZelResourceRoot.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTooltipp.h"

namespace {

// Work is counted in entry visits: one entry laid out in a pass, or one step
// of a walk for the lowest edge below a reference entry. Here a visit takes
// some 0.6 us in the Debug fuzz build; a byte of the file to read, a
// character of a text measured, a step up the parents and a character of a
// name compared take a fraction of that (measured, rounded up).
constexpr unsigned long long kBudget = 4000000;
constexpr unsigned long long kPerByte = 3;
constexpr unsigned long long kCharsPerVisit = 4;
constexpr unsigned long long kStepsPerVisit = 4;
constexpr unsigned long long kNameCharsPerVisit = 16;

constexpr int kGridX[] = {0, 12, 100, 333, 512, 700, 1010, 1023};
constexpr int kGridY[] = {0, 9, 200, 384, 600, 767};
constexpr int kPoints = 48;
static_assert(sizeof kGridX / sizeof kGridX[0] * (sizeof kGridY / sizeof kGridY[0]) == kPoints, "8 x 6 points");
constexpr int kClickEvery = 5;

// The passes here (layout, rollover) follow child entries alone, shown or
// not (a click may show them), shared elements at every place they show.
// The reader has refused loops and counts above its limit, so every walk
// below ends.
class CCostModel {
public:
    struct SBelow {
        unsigned long long entries = 0;  // entry visits below the element
        unsigned long long work = 0;     // those, with the texts they measure
        unsigned long long buttons = 0;  // visits of button kinds
    };

    explicit CCostModel(CZelResourceList& list) {
        for (CZelResource* r : list.resources) longestText_ = std::max(longestText_, Text(r));
    }

    const SBelow& Below(CZelResource* x) {
        auto it = below_.find(x);
        if (it != below_.end()) return it->second;
        SBelow b;
        for (CZelResChild& c : x->children) {
            if (!c.resource) continue;
            const SBelow& d = Below(c.resource);
            b.entries += 1 + d.entries;
            b.work += 1 + Measured(c) + d.work;
            b.buttons += (ZelIsButtonKind(c.resource) ? 1 : 0) + d.buttons;
        }
        return below_[x] = b;
    }

private:
    // A string without font measures 0 at once.
    static unsigned long long StringText(const CZelResource* r) {
        if (!r || r->type != EResString) return 0;
        auto* s = static_cast<const CZelResourceString*>(r);
        if (!s->font) return 0;
        size_t n = 0;
        for (const std::string& t : s->text) n = std::max(n, t.size());
        return n;
    }

    static unsigned long long EntryText(const CZelResChild* c) { return c ? StringText(c->resource) : 0; }

    // The characters one width of r may go over: a string's text (in any
    // language), a tooltip's label, a button's text (asked by its hit test
    // whatever its face), an option button's picks; a knot takes the size of
    // whatever places it.
    unsigned long long Text(CZelResource* r) {
        switch (r->type) {
            case EResString: return StringText(r);
            case EResTooltipp: {
                auto* t = static_cast<CZelResourceTooltipp*>(r);
                return t->label ? Text(t->label) : 0;
            }
            case EResButton:
            case EResSlider:
            case EResOptionButton: {
                auto* b = static_cast<CZelResourceButton*>(r);
                unsigned long long n = EntryText(b->textChild);
                if (r->type == EResOptionButton)
                    for (CZelResRef& f : r->refs)
                        if (f.resource && f.resource->type == EResButton)
                            n = std::max(n, EntryText(static_cast<CZelResourceButton*>(f.resource)->textChild));
                return n;
            }
            case EResKnot: return longestText_;
            default: return 0;
        }
    }

    // A layout of the entry asks its element's width up to four times (size,
    // centring, right alignment, stretch) and a hit test once more; an entry
    // right of the one laid out last asks that one's width too.
    unsigned long long Measured(const CZelResChild& c) {
        unsigned long long chars = 5 * Text(c.resource);
        if (c.align & ALIGN_RIGHT_OBJECT) chars += longestText_;
        return chars / kCharsPerVisit;
    }

    std::unordered_map<CZelResource*, SBelow> below_;
    unsigned long long longestText_ = 0;
};

// What one pass, one layout, one click and one read of this file cost at most.
struct SCost {
    unsigned long long pass = 0;
    unsigned long long adjust = 0;
    unsigned long long click = 0;
    unsigned long long read = 0;
};

SCost Estimate(CZelResourceList& list, size_t bytes) {
    CCostModel model(list);
    std::vector<CZelResource*> elements(list.resources.begin(), list.resources.end());
    if (list.root && std::find(elements.begin(), elements.end(), list.root) == elements.end())
        elements.push_back(list.root);

    // A BOTTOM_OBJECT entry walks below the reference entry laid out last,
    // once a pass for each such entry, and the walk goes on through nested
    // references met at another scale: at most everything below every
    // reference entry. The anchor outlives a read, so after the reload a pass
    // may start with one of the first tree's.
    bool bottom = false;
    unsigned long long walks = 0, widest = 0;
    size_t longestName = 0;
    for (CZelResource* r : elements) {
        longestName = std::max(longestName, r->name.size());
        for (CZelResChild& c : r->children) {
            if (c.align & ALIGN_BOTTOM_OBJECT) bottom = true;
            if (!c.resource || !(c.flags & CHILD_REFERENCE)) continue;
            const unsigned long long n = model.Below(c.resource).entries;
            walks += n;
            widest = std::max(widest, n);
        }
    }
    const CCostModel::SBelow tree = list.root ? model.Below(list.root) : CCostModel::SBelow{};
    const unsigned long long largest = list.CountLargestWalk();

    SCost c;
    c.pass = 1 + tree.work + (bottom ? walks + widest : 0);
    // A button's layout looks for its group parent up the chain of parents;
    // the fonts are set too.
    c.adjust = c.pass + tree.buttons * (list.NestingDepth() + 1) / kStepsPerVisit + list.resources.size() / 4;
    // A click looks the element up by name from the root, may close its radio
    // group, open or close what it shows and set the parents below, then
    // lays out.
    c.click = c.adjust + tree.entries * (1 + longestName / kNameCharsPerVisit) + 3 * largest;
    c.read = kPerByte * bytes + c.adjust;
    return c;
}

// Points of each sweep (at most kPoints) and whether the reload, the second
// sweep and the last layout run.
struct SPlan {
    int points = 0;
    bool again = false;
};

unsigned long long SweepCost(const SCost& c, int points) {
    const int clicks = points / kClickEvery + (points > 0 && points < kClickEvery ? 1 : 0);
    return 2ull * points * c.pass + static_cast<unsigned long long>(clicks) * c.click;
}

// The most that fits into what the read left of the budget: both sweeps at
// as many points as fit, else one sweep, else the read alone.
SPlan Plan(const SCost& c) {
    SPlan plan;
    if (c.read >= kBudget) return plan;
    const unsigned long long left = kBudget - c.read;
    for (int n = kPoints; n > 0; --n)
        if (2 * SweepCost(c, n) + c.read + c.adjust <= left) return {n, true};
    for (int n = kPoints; n > 0; --n)
        if (SweepCost(c, n) <= left) return {n, false};
    return plan;
}

// A sweep of all the points goes row by row; a shorter one steps through
// them by 7, prime to the grid's 8 columns and 48 points, so that a few
// points still reach every row and column. A click follows every fifth
// point, and the last one of a sweep shorter than that.
void Sweep(CZelResourceList& list, int points) {
    for (int k = 0; k < points; ++k) {
        const int i = points == kPoints ? k : k * 7 % kPoints;
        CVector2<int> p{kGridX[i % 8], kGridY[i / 8]};
        list.Rollover(&p);
        list.Rollover(&p);
        if ((k + 1) % kClickEvery == 0 || (points < kClickEvery && k + 1 == points)) {
            std::string name;
            CZelResChild* entry = nullptr;
            list.ClickAction(&name, &entry);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A record of its own for every input: COLOR and TOOLTIPPTIME records
    // write into it.
    static CZelGlobals globals;
    globals = CZelGlobals{};
    globals.width = 1024;
    globals.height = 768;
    globals.tooltipDelay = 1;
    gGlobals = &globals;

    const std::string path = FuzzScratchDir() + "resource.r3d";
    static const bool fixtures = (FuzzIncludeFixtures(FuzzScratchDir(), "resource.r3d"), true);
    (void)fixtures;
    FuzzWriteFile(path, data, size);
    CZelResourceList list;
    try {
        std::string p = path;
        list.Read(p);
        const SPlan plan = Plan(Estimate(list, size));
        Sweep(list, plan.points);
        if (plan.again) {
            list.Reload();
            Sweep(list, plan.points);
            list.Adjust();
        }
    } catch (const CZelFatalEnd&) {
        // An error in the file: the end of this input.
    }
    return 0;
}
