// A loaded script module: its name, imports, global variable counts and the
// function records with their byte code, read from a "VoRC" 2.4 module file.
#pragma once

#include "plugins/script/varblock.h"
#include "plugins/script/vsidefiles.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VMachine;
struct ApiEntry;

// One function of a module: a script function with its code, or a game function
// bound to a row of the game's function table.
struct FunctionRec {
    char name[32] = {};
    std::vector<uint8_t> code;     // script functions
    const ApiEntry* api = nullptr; // game functions: the bound row
    uint8_t returnType = VT_VOID;
    uint8_t kind = 0;              // 1 game function, 0 script function
    int index = 0;                 // slot in the module's table
    std::vector<uint8_t> paramTypes;
    int32_t localCount[9] = {};    // by type code; include the parameters
    // Script functions: the slot of parameter i among the locals of its type, when every
    // parameter is a variable type other than text with a local to go to (an argument of
    // that type is then stored as it is); else empty.
    std::vector<int32_t> paramSlots;

    int ParamCount() const { return static_cast<int>(paramTypes.size()); }
};

class CModule {
public:
    CModule(VMachine* owner, int index, const char* requestedName);

    // Reads the module file into this (empty) module; refuses a malformed file
    // through the fatal report.
    void LoadPCode(const char* file);
    // Slot of the record with exactly this name (slot order, game functions too), or -1.
    int FindFunction(const char* name) const;

    int index;
    std::string name;  // the requested file name, then the name stored in the module
    VMachine* owner;
    VarBlock vars;     // template: only the counts of the global declarations
    std::vector<FunctionRec> functions;
    std::vector<CModule*> imports;  // owned by the machine's module list
    VSideFiles sideFiles;           // its ".lin" and ".var", read for run-error reports
};
