#pragma once
// The interface's element list and runtime state: every element read from
// the resource file, the colour table, the root, the focused text field and
// the rollover state; its reader, name resolution and runtime operations.
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "glkit/Vector.h"
#include "interface/ZelResource.h"

class CRecord;
class CZelResourceReader;
class CZelResourceRoot;
class CZelResourceTextfield;

class CZelResourceList {
public:
    // Every element declared by a NAME record and every tooltip, in file
    // order. A read drops the pointers of the one before without releasing
    // the elements: pointers into an earlier tree stay valid for the run.
    std::list<CZelResource*> resources;
    int lastError = 0;                       // type of the error that ended the last read
    CZelResourceTextfield* focus = nullptr;  // receives typed characters
    CZelResource* rollover = nullptr;        // under the pointer at the last rollover pass
    CZelResource* prevRollover = nullptr;
    std::list<CZelColor> colors;             // only appended to: entries never move
    CZelResourceRoot* root = nullptr;
    int rolloverCount = 0;                   // passes that found the same element
    std::string fileName;                    // without its directory
    std::string directory;                   // with its closing "/", or empty

    CZelResourceList() = default;
    CZelResourceList(const CZelResourceList&) = delete;
    CZelResourceList& operator=(const CZelResourceList&) = delete;
    // No caller in the program: releases every listed element and every line
    // element once.
    ~CZelResourceList();

    // Reading (an error in the file ends the process with status 1).
    bool Read(std::string& path);
    bool Reload();
    void ExtractBasePath(std::string& path);

    // Runtime.
    void Adjust();
    void AdjustFonts();
    void DrawList();
    bool Rollover(CVector2<int>* pos);
    int ClickAction(std::string* name, CZelResChild** entry);
    CZelResChild* SearchChild(std::string& name);
    void Show();

    // Word tables, counts, names and resolution (throw CErrorMessage).
    int GetAlignStatus(std::string& word, CRecord* record);
    int GetStretchMode(std::string& word, CRecord* record);
    bool CheckParamCount(CRecord& record, int count);
    void TestDoubleEntry(std::string& name, CRecord* record);
    CZelResource* Find(CZelResource* from, std::string& name, EResourceType type);
    void ResolveChilds();
    void ResolveRefs();
    // After resolution: an element that a pass reaches from itself (through
    // child entries, a button's text entry or box face, an option's text, a
    // dialog's box) or a size that asks itself (a knot measures whatever
    // places it) is an error of the file: the passes would never end. Also
    // counts, for every element, the entry visits of a walk from it and the
    // longest chain of walks and of sizes below it (see the figures below).
    void CheckCycles();
    // The passes, the sizes and the walks a click or a command starts all
    // recurse: a chain of entries or of sizes deeper than kMaxDepth is an
    // error of the file, before it runs off the stack. The program's own
    // file nests entries 3 deep and sizes 1 deep.
    void CheckDepth();
    static constexpr int kMaxDepth = 500;
    // After CheckCycles: the entry visits of one pass from the root, each
    // shared element counted at every place; at most kMaxPassVisits + 1.
    unsigned long long CountPassVisits();
    // The most entry visits of a walk from any one element (a pass from the
    // root, a click's walk over the radio group below its group parent,
    // the lowest edge below a reference entry); at most kMaxPassVisits + 1.
    unsigned long long CountLargestWalk();
    // The longest chain of entries a walk follows, and of sizes that ask
    // other sizes, from any element.
    int NestingDepth();
    int SizeDepth();
    // Placements that multiply (each of a chain of frames placing the next
    // one twice) would keep every pass busy for ages: a count above the
    // limit, from the root or from any element a click or a layout may start
    // a walk at, is an error of the file. The program's own file needs
    // under two hundred; a pass at the limit lays out in a few milliseconds.
    void CheckPassVisits();
    static constexpr unsigned long long kMaxPassVisits = 100000;

    // Appends an element to resources, and its name to the index of first
    // names that Find and TestDoubleEntry use.
    void AddResource(CZelResource* r);
    // Appends a colour to the table; the first colour of a name is the one
    // FindColor gives.
    CZelColor& AddColor(const CZelColor& c);
    CZelColor* FindColor(const std::string& name);

private:
    friend class CZelResourceReader;  // the record handlers of Read

    // Every element any read of this list made, line elements and those of
    // earlier reads included: the destructor releases each once.
    std::vector<CZelResource*> owned;

    // The first element of resources of each name, and the first colour of
    // colors of each name: lookups by hash keep a read linear in the file.
    std::unordered_map<std::string, CZelResource*> names_;
    std::unordered_map<std::string, CZelColor*> colorNames_;

    // What CheckCycles counted, for every element of the read.
    struct SWalkFigures {
        unsigned long long visits = 0;  // entry visits of a walk from it, capped
        int depth = 0;                  // longest chain of entries below it
        int sizeDepth = 0;              // longest chain of sizes its size asks
    };
    std::unordered_map<CZelResource*, SWalkFigures> figures_;
};

// The one list of the process: created by the first load command, never
// destroyed or replaced.
extern CZelResourceList* gResourceList;
