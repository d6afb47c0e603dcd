// The resource-file reader: one pass over the records in file order, one
// keyword per record, the elements declared before the records that act on
// them; names are bound after the last record.
#include <climits>
#include <cstdio>
#include <exception>
#include <list>
#include <memory>
#include <string>

#include "files/Database3.h"
#include "files/RecordReader.h"
#include "interface/ErrorMessage.h"
#include "interface/TagList.h"
#include "interface/ZelFatal.h"
#include "interface/ZelGlobals.h"
#include "interface/ZelNumbers.h"
#include "interface/ZelResourceBox.h"
#include "interface/ZelResourceButton.h"
#include "interface/ZelResourceDialog.h"
#include "interface/ZelResourceFont.h"
#include "interface/ZelResourceFrame.h"
#include "interface/ZelResourceImage.h"
#include "interface/ZelResourceKnot.h"
#include "interface/ZelResourceLine.h"
#include "interface/ZelResourceList.h"
#include "interface/ZelResourceOButton.h"
#include "interface/ZelResourceRoot.h"
#include "interface/ZelResourceSlider.h"
#include "interface/ZelResourceString.h"
#include "interface/ZelResourceTableau.h"
#include "interface/ZelResourceTextfield.h"
#include "interface/ZelResourceTooltipp.h"

namespace {

// Record switches on these values. A new keyword needs a value here, a word in sKeywordTags and a
// case in Record; with a word but no case it still ends in the unknown keyword error.
enum EKeyword {
    KW_UNKNOWN = -1,
    KW_VOID = 0,
    KW_NAME = 1,
    KW_TYPE = 2,
    KW_POS = 3,
    KW_OPOS = 4,
    KW_REF = 5,
    KW_PARENT = 6,
    KW_CHILD = 7,
    KW_IRECT = 8,
    KW_FRECT = 9,
    KW_TEXT = 11,
    KW_FILES = 12,
    KW_SCALE = 13,
    KW_FRAMEREF = 14,
    KW_STATUS = 15,
    KW_COLOR = 16,
    KW_COLORREF = 17,
    KW_GROUP = 18,
    KW_LINE = 19,
    KW_PBUTTON = 21,
    KW_STRETCH = 22,
    KW_TPARAMS = 23,
    KW_JOIN = 24,
    KW_BTPROP = 25,
    KW_CONTENT = 26,
    KW_GROUPPARENT = 27,
    KW_SLIDERLIMIT = 28,
    KW_TOOLTIPP = 29,
    KW_TOOLTIPPTIME = 30,
};

// The search gets no length, so the entry with the null word has to stay last.
STag sKeywordTags[] = {
    {KW_VOID, "VOID"},
    {KW_NAME, "NAME"},
    {KW_TYPE, "TYPE"},
    {KW_POS, "POS"},
    {KW_OPOS, "OPOS"},
    {KW_REF, "REF"},
    {KW_FRAMEREF, "FRAMEREF"},
    {KW_PARENT, "PARENT"},
    {KW_CHILD, "CHILD"},
    {KW_IRECT, "IRECT"},
    {KW_FRECT, "FRECT"},
    {KW_TEXT, "TEXT"},
    {KW_FILES, "FILES"},
    {KW_SCALE, "SCALE"},
    {KW_STATUS, "STATUS"},
    {KW_COLOR, "COLOR"},
    {KW_GROUP, "GROUP"},
    {KW_LINE, "LINE"},
    {KW_COLORREF, "COLORREF"},
    {KW_PBUTTON, "PBUTTON"},
    {KW_STRETCH, "STRETCH"},
    {KW_TPARAMS, "TPARAMS"},
    {KW_JOIN, "JOIN"},
    {KW_BTPROP, "BTPROP"},
    {KW_CONTENT, "CONTENT"},
    {KW_GROUPPARENT, "GROUPPARENT"},
    {KW_SLIDERLIMIT, "SLIDERLIMIT"},
    {KW_TOOLTIPP, "TOOLTIPP"},
    {KW_TOOLTIPPTIME, "TOOLTIPPTIME"},
    {0, nullptr},
};

// FRAMEREF's own copy: a word it lacks is no error there.
STag sFrameStretchTags[] = {
    {0, "STRETCH_NONE"}, {1, "STRETCH_X"}, {2, "STRETCH_Y"}, {3, "STRETCH_XY"}, {0, nullptr},
};

// Names of generated line elements count on for the whole run.
int sLineNum = 0;

// Gives a reference because Color and TooltippTime also write through it. Without gGlobals those
// values land in the local object and do not move to gGlobals later.
CZelGlobals& sGlobals() {
    static CZelGlobals sNone;  // only a list used before command 0 reads it
    return gGlobals != nullptr ? *gGlobals : sNone;
}

int sInt(const std::string& s) { return CStringTool::StringTo<int>(s); }
float sFloat(const std::string& s) { return CStringTool::StringTo<float>(s); }
float sIntAsFloat(const std::string& s) { return static_cast<float>(sInt(s)); }

// A rectangle moved by the window size stays an int.
int sShift(int v, int d) { return ZelClampToInt(static_cast<int64_t>(v) + d); }

}  // namespace

// The working state of one read: the current elements, and one handler a
// keyword.
class CZelResourceReader {
public:
    explicit CZelResourceReader(CZelResourceList& list) : list_(list) {}

    // Runs one record against the state left by the records before it, so the order of calls must
    // be the order of the file. The record needs at least one field, since the keyword is read
    // without a check.
    void Record(CRecord& rec) {
        std::string& keyword = rec.fields[0];
        switch (CTagList::Find(keyword, sKeywordTags)) {
            case KW_NAME: Name(rec); break;
            case KW_OPOS: Opos(rec); break;
            case KW_REF: Ref(rec); break;
            case KW_CHILD: Child(rec, false); break;
            case KW_CONTENT: Child(rec, true); break;
            case KW_FRAMEREF: FrameRef(rec); break;
            case KW_IRECT: Irect(rec); break;
            case KW_FRECT: Frect(rec); break;
            case KW_TEXT: Text(rec); break;
            case KW_FILES: Files(rec); break;
            case KW_SCALE: Scale(rec); break;
            case KW_STATUS: Status(rec); break;
            case KW_COLOR: Color(rec); break;
            case KW_COLORREF: ColorRef(rec); break;
            case KW_GROUP: Group(rec); break;
            case KW_LINE: Line(rec); break;
            case KW_STRETCH: Stretch(rec); break;
            case KW_TPARAMS: TParams(rec); break;
            case KW_BTPROP: BtProp(rec); break;
            case KW_GROUPPARENT: GroupParent(rec); break;
            case KW_SLIDERLIMIT: SliderLimit(rec); break;
            case KW_TOOLTIPP: Tooltipp(rec); break;
            case KW_TOOLTIPPTIME: TooltippTime(rec); break;
            // These words are accepted and do nothing; without their cases they would be reported
            // as unknown keywords.
            case KW_VOID:
            case KW_TYPE:
            case KW_POS:
            case KW_PARENT:
            case KW_PBUTTON:
            case KW_JOIN: break;
            default: ZelThrowError(EErrUnknownKeyword, keyword, &rec);
        }
    }

private:
    // An element that belongs to the list from the moment it exists.
    template <class T>
    T* Make(EResourceType type) {
        // The unique_ptr frees the element if push_back throws. It lets go only after owned holds
        // the pointer, so there is exactly one owner at every moment.
        std::unique_ptr<T> made(new T());
        made->type = type;
        list_.owned.push_back(made.get());
        return made.release();
    }

    // Keywords without a count check still need the fields they read.
    static void AtLeast(const CRecord& rec, size_t needed, int reads) {
        // needed counts the keyword as a field and is what the test uses; reads only goes into the
        // message. A TEXT record with nothing but its keyword has 1 field, fails the test against
        // 2 and reports "expected 3, got 1".
        if (rec.fields.size() < needed)
            ZelThrowError(EErrParamCount,
                          "expected " + std::to_string(reads) + ", got " + std::to_string(rec.fields.size()), &rec);
    }
    // Stops a record that comes before the element or entry it acts on; kind is only the word
    // shown in the error.
    static void Need(const void* current, const char* kind, const CRecord& rec) {
        if (current == nullptr) ZelThrowError(EErrNotDefined, kind, &rec);
    }

    // Returns the address of the stored copy, not of e, because later records change the entry
    // through it. entry_ and textChild are still used after further appends, so children must be a
    // container that does not move its elements.
    CZelResChild* Append(CZelResChild& e) {
        element_->children.push_back(e);
        return &element_->children.back();
    }

    // Makes an element and turns the current pointers that fit its kind to it; the others keep
    // their earlier target. After a BUTTON and then a FRAME, FRECT acts on the frame while BTPROP
    // still acts on the button. GROUP and GROUPPARENT act on the last KNOT or plain BUTTON. entry_
    // is not cleared either.
    void Name(CRecord& rec) {
        list_.CheckParamCount(rec, 3);
        std::string& name = rec.fields[2];
        // Checked before anything is made, so a name used twice ends the read before a second
        // element enters the list.
        list_.TestDoubleEntry(name, &rec);
        const std::string& word = rec.fields[1];
        const int w = sGlobals().width, h = sGlobals().height;
        CZelResource* made = nullptr;
        if (word == "ROOT") {
            auto* r = Make<CZelResourceRoot>(EResRoot);
            r->FitWindow(w, h);
            // A further ROOT record under another name takes this place; the earlier root stays
            // listed as an element.
            list_.root = r;
            made = r;
        } else if (word == "KNOT") {
            auto* k = Make<CZelResourceKnot>(EResKnot);
            group_ = k;
            made = k;
        } else if (word == "BUTTON") {
            auto* b = Make<CZelResourceButton>(EResButton);
            button_ = b;
            group_ = b;
            made = b;
        } else if (word == "SLIDER") {
            auto* s = Make<CZelResourceSlider>(EResSlider);
            slider_ = s;
            made = s;
        } else if (word == "OBUTTON") {
            auto* o = Make<CZelResourceOButton>(EResOptionButton);
            obutton_ = o;
            // An option button is also a button, so CONTENT and BTPROP reach it through this
            // pointer, and OPOS through obutton_.
            button_ = o;
            made = o;
        } else if (word == "DIALOG") {
            made = Make<CZelResourceDialog>(EResDialog);
        } else if (word == "STRING") {
            auto* s = Make<CZelResourceString>(EResString);
            string_ = s;
            // A string and a text field displace each other, so that STRCOLOR colours only the one
            // declared last. TPARAMS after a string is ignored for the same reason.
            textfield_ = nullptr;
            made = s;
        } else if (word == "IMAGE") {
            auto* i = Make<CZelResourceImage>(EResImage);
            image_ = i;
            made = i;
        } else if (word == "TABL") {
            made = Make<CZelResourceTableau>(EResTableau);
        } else if (word == "FONT") {
            made = Make<CZelResourceFont>(EResFont);
        } else if (word == "FRAME" || word == "CLIPFRAME") {
            CZelResourceFrame* f = word == "FRAME" ? Make<CZelResourceFrame>(EResFrame)
                                                   : Make<CZelResourceClipframe>(EResClipframe);
            // A frame covers the whole window until an FRECT record gives it another rectangle.
            f->rect[0] = 0;
            f->rect[1] = 0;
            f->rect[2] = w;
            f->rect[3] = h;
            rect_ = f->rect;
            made = f;
        } else if (word == "BOX") {
            auto* b = Make<CZelResourceBox>(EResBox);
            box_ = b;
            rect_ = b->rect;
            made = b;
        } else if (word == "TEXTFIELD") {
            auto* t = Make<CZelResourceTextfield>(EResTextfield);
            textfield_ = t;
            string_ = nullptr;
            made = t;
        } else {
            // This must not return: made is still null here and is used right below.
            ZelThrowError(EErrUnknownType, word, &rec);
        }
        made->name = name;
        // The name has to be set before this call, because AddResource enters the element in the
        // index under it.
        list_.AddResource(made);
        element_ = made;
    }

    // Sets where and how large the text of the picked option is drawn. The offsets are read as
    // floats here, while those of CHILD are read as integers.
    void Opos(CRecord& rec) {
        AtLeast(rec, 5, 5);
        Need(obutton_, "OBUTTON", rec);
        const auto& f = rec.fields;
        obutton_->SetOptionParams(sFloat(f[1]), sFloat(f[2]), sFloat(f[3]), sFloat(f[4]));
    }

    // Stores only the name. ResolveRefs binds it after the last record, so a REF may name an
    // element declared further down.
    void Ref(CRecord& rec) {
        AtLeast(rec, 2, 2);
        Need(element_, "ELEMENT", rec);
        CZelResRef r;
        r.name = rec.fields[1];
        element_->refs.push_back(r);
    }

    // CHILD and CONTENT: a name alone, or a name with offset and alignment.
    void Child(CRecord& rec, bool content) {
        // The counts include the keyword: 2 for a name alone, 5 for a name with x, y and
        // alignment. Any other count goes to the check for 5.
        if (rec.fields.size() != 2) list_.CheckParamCount(rec, 5);
        Need(element_, "ELEMENT", rec);
        // The entry is appended to element_, but textChild is set on button_, so a CONTENT belongs
        // after its button and before the next NAME record.
        if (content) Need(button_, "BUTTON", rec);
        CZelResChild e;
        e.name = rec.fields[1];
        if (rec.fields.size() == 5) {
            e.params.x = sIntAsFloat(rec.fields[2]);
            e.params.y = sIntAsFloat(rec.fields[3]);
            const int a = list_.GetAlignStatus(rec.fields[4], &rec);
            // Adds to the alignment a new entry starts with; a result of 0 leaves that default as
            // it is.
            if (a > 0) e.align |= static_cast<uint32_t>(a);
        }
        entry_ = Append(e);
        if (content) button_->textChild = entry_;
    }

    // Like CHILD in its long form, with a stretch word as sixth field; there is no short form with
    // the name alone.
    void FrameRef(CRecord& rec) {
        list_.CheckParamCount(rec, 6);
        Need(element_, "ELEMENT", rec);
        CZelResChild e;
        e.name = rec.fields[1];
        e.params.x = sIntAsFloat(rec.fields[2]);
        e.params.y = sIntAsFloat(rec.fields[3]);
        const int a = list_.GetAlignStatus(rec.fields[4], &rec);
        if (a > 0) e.align |= static_cast<uint32_t>(a);
        const int s = CTagList::Find(rec.fields[5], sFrameStretchTags);
        // STRETCH_NONE has the value 0 and so, like a word missing from the table, leaves the
        // default stretch of the new entry.
        if (s > 0) e.stretch = static_cast<uint32_t>(s);
        entry_ = Append(e);
    }

    void Irect(CRecord& rec) {
        AtLeast(rec, 6, 6);
        Need(image_, "IMAGE", rec);
        const auto& f = rec.fields;
        const int k = sInt(f[1]);
        // k picks one of the three state rectangles and is used as an index below, so it has to be
        // tested first. The fields 1, 10, 20, 42, 36 fill rect[1] with left 10, top 20, right 42
        // and bottom 36.
        if (k < 0 || k > 2) ZelThrowError(EErrNotDefined, f[1], &rec);
        for (int i = 0; i < 4; i++) image_->rect[k][i] = sInt(f[2 + i]);
    }

    void Frect(CRecord& rec) {
        list_.CheckParamCount(rec, 6);
        // Without a frame or box before it, the record is only reported on the console and
        // skipped; the read goes on.
        if (rect_ == nullptr) {
            std::printf("***** ERTAG_FRECT RectPtr=NULL\n");
            return;
        }
        for (int i = 0; i < 4; i++) rect_[i] = sInt(rec.fields[1 + i]);
        const int a = list_.GetAlignStatus(rec.fields[5], &rec);
        // Both edges move by the same amount, so the size is kept. In a window 800 wide, a
        // right-aligned rectangle from -200 to -10 becomes 600 to 790. The window size used is the
        // one at the time of reading.
        if (a & ALIGN_RIGHT) {
            rect_[0] = sShift(rect_[0], sGlobals().width);
            rect_[2] = sShift(rect_[2], sGlobals().width);
        }
        if (a & ALIGN_BOTTOM) {
            rect_[1] = sShift(rect_[1], sGlobals().height);
            rect_[3] = sShift(rect_[3], sGlobals().height);
        }
    }

    void Text(CRecord& rec) {
        // Two fields set an empty text: the record reader drops a trailing
        // empty field, so a file cannot write one otherwise.
        AtLeast(rec, 2, 3);
        Need(string_, "STRING", rec);
        const std::string& lang = rec.fields[1];
        // The slot is the language's place in the string's text array. The last branch throws, so
        // slot is always set when it is used.
        int slot;
        if (lang == "DE") slot = 0;
        else if (lang == "EN") slot = 1;
        else if (lang == "ES") slot = 2;
        else if (lang == "FR") slot = 3;
        else ZelThrowError(EErrUnsupportedLanguage, lang, &rec);
        string_->text[slot] = rec.fields.size() >= 3 ? rec.fields[2] : std::string();
    }

    void Files(CRecord& rec) {
        Need(element_, "ELEMENT", rec);
        const auto& f = rec.fields;
        // File names are taken relative to the directory of the resource file.
        const std::string& dir = list_.directory;
        if (element_->type == EResTableau) {
            auto* t = static_cast<CZelResourceTableau*>(element_);
            // One file name loads a single texture file and two names load a pair; with any other
            // count nothing is loaded and no error is raised.
            if (f.size() == 2) t->LoadTextureTga((dir + f[1]).c_str(), false);
            else if (f.size() == 3) t->LoadTextureTga2D((dir + f[1]).c_str(), (dir + f[2]).c_str(), false, false);
        } else if (element_->type == EResFont) {
            // Only the first name gets the directory in front; the second is passed on as written.
            AtLeast(rec, 3, 3);
            static_cast<CZelResourceFont*>(element_)->Load((dir + f[1]).c_str(), f[2].c_str(), sGlobals().height);
        }
    }

    void Scale(CRecord& rec) {
        AtLeast(rec, 3, 3);
        // entry_ is the last entry made by CHILD, CONTENT, FRAMEREF or LINE, even if a NAME record
        // came in between.
        Need(entry_, "CHILD", rec);
        entry_->params.scaleX = sFloat(rec.fields[1]);
        entry_->params.scaleY = sFloat(rec.fields[2]);
    }

    void Status(CRecord& rec) {
        Need(entry_, "CHILD", rec);
        // The words of one record add up, and so do several STATUS records for one entry. INACTIVE
        // is the only word that clears a flag instead of setting one.
        for (size_t i = 1; i < rec.fields.size(); i++) {
            const std::string& w = rec.fields[i];
            if (w == "DEBUG") entry_->flags |= CHILD_DEBUG;
            else if (w == "DISABLED") entry_->flags |= CHILD_DISABLED;
            else if (w == "BACKDRAW") entry_->flags |= CHILD_BACKDRAW;
            else if (w == "FRONTDRAW") entry_->flags |= CHILD_FRONTDRAW;
            else if (w == "INACTIVE") entry_->flags &= ~CHILD_ACTIVE;
            else if (w == "REKURSIV") entry_->flags |= CHILD_REKURSIV;
            else if (w == "INHERITSCALE") entry_->flags |= CHILD_INHERITSCALE;
            else if (w == "REFERENCE") entry_->flags |= CHILD_REFERENCE;
            else ZelThrowError(EErrNotDefined, w, &rec);
        }
    }

    void Color(CRecord& rec) {
        // A COLOR record with another number of fields is skipped without an error; a COLORREF to
        // its name then fails as an unknown colour.
        if (rec.fields.size() != 6) return;
        const auto& f = rec.fields;
        CZelColor c;
        c.name = f[1];
        c.r = sFloat(f[2]);
        c.g = sFloat(f[3]);
        c.b = sFloat(f[4]);
        c.a = sFloat(f[5]);
        CZelGlobals& g = sGlobals();
        // These four names are also copied into the globals. If one is given twice, the globals
        // hold the later values, while a COLORREF still finds the first.
        float* global = c.name == "ROLLOVER" ? g.rolloverColor
                        : c.name == "TT_FRAME" ? g.ttFrameColor
                        : c.name == "TT_BOX"   ? g.ttBoxColor
                        : c.name == "TT_FONT"  ? g.ttFontColor
                                               : nullptr;
        if (global != nullptr) {
            global[0] = c.r;
            global[1] = c.g;
            global[2] = c.b;
            global[3] = c.a;
        }
        list_.AddColor(c);
    }

    void ColorRef(CRecord& rec) {
        // Without a sub-word the shortest COLORREF there is counts.
        AtLeast(rec, 2, 3);
        const std::string& sub = rec.fields[1];
        // STRCOLOR takes only a colour name; the box colours need a state number as well, hence
        // the fourth field.
        list_.CheckParamCount(rec, sub == "STRCOLOR" ? 3 : 4);
        // Looked up at once, unlike element names, so the COLOR record must come before the
        // COLORREF.
        CZelColor* c = list_.FindColor(rec.fields[2]);
        if (c == nullptr) ZelThrowError(EErrUnknownColor, rec.fields[2], &rec);
        if (sub == "STRCOLOR") {
            if (string_ != nullptr) {
                // The element keeps a pointer into the colour table, not a copy. This holds
                // because the table is a std::list that is only appended to, so its entries never
                // move.
                string_->color = &c->r;
                string_->normalColor = &c->r;
            }
            if (textfield_ != nullptr) textfield_->textColor = &c->r;
        } else if (sub == "BOXCOLOR" || sub == "FRAMECOLOR") {
            Need(box_, "BOX", rec);
            const int k = sInt(rec.fields[3]);
            // Each box colour has three slots, one per button state, so an index outside 0 to 2
            // would write past the array.
            if (k < 0 || k > 2) ZelThrowError(EErrNotDefined, rec.fields[3], &rec);
            (sub == "BOXCOLOR" ? box_->fillColor : box_->frameColor)[k] = &c->r;
            box_->lastIndex = k;
        } else {
            ZelThrowError(EErrNotDefined, sub, &rec);
        }
    }

    void Group(CRecord& rec) {
        list_.CheckParamCount(rec, 2);
        Need(group_, "GROUP", rec);
        // Knots with the same id under one parent form a tab group, so this number decides which
        // of them exclude each other.
        group_->id = sInt(rec.fields[1]);
    }

    void Line(CRecord& rec) {
        list_.CheckParamCount(rec, 6);
        Need(element_, "ELEMENT", rec);
        // A line is held by owned but not passed to AddResource, so it appears neither in
        // resources nor in the name index.
        auto* l = Make<CZelResourceLine>(EResLine);
        l->name = "_LN_" + std::to_string(sLineNum);
        // Stops at the largest int instead of overflowing; lines after that share a name, which
        // does no harm to the entries, as they hold the pointer.
        if (sLineNum < INT_MAX) sLineNum++;
        CZelResource::ParseColor(rec.fields[1], l->color);
        l->startX = sIntAsFloat(rec.fields[2]);
        l->startY = sIntAsFloat(rec.fields[3]);
        l->endX = sIntAsFloat(rec.fields[4]);
        l->endY = sIntAsFloat(rec.fields[5]);
        CZelResChild e;
        e.name = l->name;
        // Bound here directly, because a lookup by name would not find the line.
        e.resource = l;
        entry_ = Append(e);
    }

    void Stretch(CRecord& rec) {
        AtLeast(rec, 2, 2);
        Need(entry_, "CHILD", rec);
        entry_->stretch = static_cast<uint32_t>(list_.GetStretchMode(rec.fields[1], &rec));
    }

    void TParams(CRecord& rec) {
        // Skipped without an error, and before the field count is checked, when the last text
        // element was a string or there was none.
        if (textfield_ == nullptr) return;
        list_.CheckParamCount(rec, 5);
        const auto& f = rec.fields;
        textfield_->SetTextParams(sIntAsFloat(f[1]), sIntAsFloat(f[2]), sInt(f[3]), sInt(f[4]));
    }

    void BtProp(CRecord& rec) {
        Need(button_, "BUTTON", rec);
        // TEXTROLL and NOTEXTROLL are not opposites: the first sets GROUP_TEXTROLL, the second
        // clears GROUP_RECOLORTEXT, which the button's constructor had set. A record with both
        // words applies both.
        for (size_t i = 1; i < rec.fields.size(); i++) {
            const std::string& w = rec.fields[i];
            if (w == "TEXTROLL") button_->flags |= GROUP_TEXTROLL;
            else if (w == "NOTEXTROLL") button_->flags &= ~GROUP_RECOLORTEXT;
            else if (w == "NOACTIVE") button_->flags |= GROUP_NOACTIVE;
            else ZelThrowError(EErrNotDefined, w, &rec);
        }
    }

    void GroupParent(CRecord& rec) {
        AtLeast(rec, 2, 2);
        Need(group_, "GROUP", rec);
        // Looked up now: only elements declared above can be named.
        group_->groupParent = list_.Find(element_, rec.fields[1], EResAny);
        // A parent named in the file takes the place of the automatic one, so the flag has to go.
        group_->flags &= ~GROUP_AUTOPARENT;
    }

    void SliderLimit(CRecord& rec) {
        if (slider_ == nullptr) return;
        AtLeast(rec, 4, 4);
        // The direction comes first in the record: VERTICAL, 0, 100 gives limitMin 0, limitMax 100
        // and vertical 1. Another direction word leaves vertical as it was, but the limits are
        // still set.
        slider_->limitMin = sIntAsFloat(rec.fields[2]);
        slider_->limitMax = sIntAsFloat(rec.fields[3]);
        if (rec.fields[1] == "VERTICAL") slider_->vertical = 1;
        else if (rec.fields[1] == "HORIZONTAL") slider_->vertical = 0;
    }

    void Tooltipp(CRecord& rec) {
        AtLeast(rec, 2, 2);
        Need(element_, "ELEMENT", rec);
        auto* t = Make<CZelResourceTooltipp>(EResTooltipp);
        // All tooltips share this name, so a lookup could not tell them apart; the entry below is
        // therefore bound by pointer, and the name is not tested for doubles.
        t->name = "_TT_";
        // The label is stored as a reference by name and bound after the last record, so it may be
        // declared below the tooltip.
        CZelResRef label;
        label.name = rec.fields[1];
        t->refs.push_back(label);
        CZelResChild e;
        e.name = "_TT_";
        e.resource = t;
        // Replaces the default flags instead of adding to them; CHILD_BACKDRAW puts the tooltip
        // into the last of the three draws.
        e.flags = CHILD_ACTIVE | CHILD_BACKDRAW;
        // entry_ is left alone on purpose: a SCALE, STATUS or STRETCH after a TOOLTIPP still acts
        // on the entry before it.
        Append(e);
        list_.AddResource(t);
    }

    void TooltippTime(CRecord& rec) {
        list_.CheckParamCount(rec, 2);
        // Counted in rollover passes, not in units of time: the list compares it with the number
        // of passes that found the same element.
        sGlobals().tooltipDelay = sInt(rec.fields[1]);
    }

    // The pointers below own nothing. They stay valid during the read because the list keeps every
    // element it made.
    CZelResourceList& list_;
    // Set by every NAME record; REF, LINE, TOOLTIPP and the entry keywords add to it.
    CZelResource* element_ = nullptr;
    int* rect_ = nullptr;  // of a frame, clip frame or box
    CZelGroup* group_ = nullptr;
    CZelResourceButton* button_ = nullptr;
    CZelResourceOButton* obutton_ = nullptr;
    CZelResourceSlider* slider_ = nullptr;
    CZelResourceString* string_ = nullptr;
    CZelResourceTextfield* textfield_ = nullptr;
    CZelResourceImage* image_ = nullptr;
    CZelResourceBox* box_ = nullptr;
    CZelResChild* entry_ = nullptr;
};

// Splits at the last slash: "data/ui/main.txt" gives the directory "data/ui/" and the file name
// "main.txt". Without a slash the directory keeps its earlier value, which Reload depends on.
void CZelResourceList::ExtractBasePath(std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        fileName = path;
        return;
    }
    directory = path.substr(0, slash + 1);
    fileName = path.substr(slash + 1);
}

bool CZelResourceList::Read(std::string& path) {
    try {
        ExtractBasePath(path);
        // The elements of the earlier read stay alive: only their listing goes.
        resources.clear();
        // The index must go together with the listing, or a reload would meet every name as a
        // double. The colours stay, since elements of earlier reads still point into them.
        names_.clear();
        figures_.clear();
        std::list<CRecord> records;
        // A malformed include and a read past the reader's bounds are said
        // by the record reader, and end the process like the file's errors.
        if (astrolon_records::ReadRecords(records, directory, fileName, '\t') != ERecordEndRead) ZelFatalEnd();
        // An empty file counts as read: nothing is resolved or laid out, and root keeps its
        // earlier value.
        if (records.empty()) return true;
        CZelResourceReader reader(*this);
        for (CRecord& rec : records) reader.Record(rec);
        // Both resolve steps wait for the last record, so entries and references may name elements
        // declared later.
        ResolveChilds();
        ResolveRefs();
        // The order matters. Cycles can only be seen once the names are bound, the next two checks
        // use the figures counted here, and Adjust recurses through the tree, so it may run only
        // after the depth and the number of visits are known to be bounded.
        CheckCycles();
        CheckDepth();
        CheckPassVisits();
        Adjust();
    } catch (CErrorMessage& e) {
        lastError = e.type;
        e.ShowError();
        ZelFatalEnd();
    } catch (CZelFatalEnd&) {
        // Lets an end already under way pass; without this handler catch (...) would take it and
        // report an unspecific error on top.
        throw;
    } catch (const std::exception& e) {
        // Printed without building strings: this may be the end of memory.
        lastError = EErrUnspecific;
        std::printf("***** unspecific error: exception: %s\n", e.what());
        ZelFatalEnd();
    } catch (...) {
        lastError = EErrUnspecific;
        std::printf("***** unspecific error: exception\n");
        ZelFatalEnd();
    }
    // Reached only after a complete read, because each handler above ends the process or throws
    // on.
    return true;
}

bool CZelResourceList::Reload() {
    // A copy, because Read takes a reference and assigns fileName while it still uses the path.
    // The bare name has no slash, so the directory of the last read is used again.
    std::string file = fileName;
    return Read(file);
}
