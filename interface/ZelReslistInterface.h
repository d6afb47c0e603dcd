#pragma once
// The interface library's one door: an initialisation call and commands 0 to
// 17 with a payload whose type depends on the command. A command that cannot
// act returns 0 and changes nothing; no exception leaves it.
#include "interface/ZelGlobals.h"

enum EZelInterfaceCommand {
    EZelcomSetGlobals = 0,   // CZelGlobals*
    EZelcomLoad = 1,         // const char*: path of the resource file
    EZelcomDraw = 2,         // none
    EZelcomAdjust = 3,       // none
    EZelcomReload = 4,       // none
    EZelcomSendChar = 5,     // unsigned char*
    EZelcomRollover = 6,     // CVector2<int>*: pointer in window pixels, y down
    EZelcomClickAction = 7,  // SZelcomData*
    EZelcomSearchChild = 8,  // SZelcomData*
    EZelcomSetPosition = 9,  // SZelcomData*
    EZelcomGetPosX = 10,     // SZelcomData*
    EZelcomSetButton = 11,   // SZelcomData*
    // 12 does nothing
    EZelcomActivate = 13,    // const char*: element name
    EZelcomDeactivate = 14,  // const char*: element name
    EZelcomSetString = 15,   // SZelcomData*
    EZelcomSetScale = 16,    // SZelcomData*
    EZelcomDrawString = 17,  // SZelcomData*
};

// The dispatcher behind the facade.
int gSendCommand(int code, void* data);

class CZelReslistInterface {
public:
    // Command 0 with globals, then command 1 with file; true whatever the
    // reading found.
    bool Init(const char* file, CZelGlobals* globals);
    int SendCommand(EZelInterfaceCommand code, void* data);
};
