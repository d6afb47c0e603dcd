#pragma once
// The interface's element list and runtime state: every element read from
// the resource file, the colour table, the root, the focused text field and
// the rollover state; its reader, name resolution and runtime operations.
#include <list>
#include <string>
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
    // places it) is an error of the file: the passes would never end.
    void CheckCycles();
    // After CheckCycles: the entry visits of one pass from the root, each
    // shared element counted at every place; at most kMaxPassVisits + 1.
    unsigned long long CountPassVisits();
    // Placements that multiply (each of a chain of frames placing the next
    // one twice) would keep every pass busy for ages: a count above the
    // limit is an error of the file. The program's own file needs under two
    // hundred; a pass at the limit lays out in a few milliseconds.
    void CheckPassVisits();
    static constexpr unsigned long long kMaxPassVisits = 100000;

private:
    friend class CZelResourceReader;  // the record handlers of Read

    // Every element any read of this list made, line elements and those of
    // earlier reads included: the destructor releases each once.
    std::vector<CZelResource*> owned;
};

// The one list of the process: created by the first load command, never
// destroyed or replaced.
extern CZelResourceList* gResourceList;
