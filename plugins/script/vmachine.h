// The script machine of a flight: loaded modules and their globals, the game's
// function table, and the cooperative script threads that run inside CallByName.
#pragma once

#include "plugins/script/varblock.h"
#include "plugins/script/vmodule.h"
#include "plugins/script/vscripthost.h"
#include "plugins/script/vstack.h"
#include "plugins/script/vthread.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A game function: pops its own arguments, pushes at most one result.
using ApiHandler = int (*)(VStack* stack);

// One row of the game's function table; the table ends with a row whose name is null.
struct ApiEntry {
    const char* name;
    ApiHandler handler;
};

// A game's own run-error report of a thread: writes what it reports and ends the
// program (it must not return).
using VRunErrorReport = void (*)(VThread& thread, const char* message);

class VMachine {
public:
    static constexpr uint32_t kFirstThreadId = 0x40000000;

    VMachine();
    ~VMachine();
    VMachine(const VMachine&) = delete;
    VMachine& operator=(const VMachine&) = delete;

    // Installs the game's function table (before the first LoadModule).
    void SetApiTable(const ApiEntry* rows);
    // The module of that name, loaded (with its imports, depth first) when not yet in the list.
    CModule* LoadModule(const char* name);
    // Binds a game-function record to the first row of the same name.
    void LinkApi(FunctionRec& record);
    // The byte range of a file, cut at the file's end; false when there is no such file.
    bool ReadFile(const char* name, uint64_t offset, uint64_t length, std::vector<uint8_t>& out);
    void FreeFileCache();

    // Builds the globals of every module loaded so far (zeroed).
    void AllocGlobals();
    // Long, float, char and resource globals become zero; strings, dates and binaries stay.
    void ResetGlobals();
    // The globals of a module, or null before AllocGlobals covered it.
    VarBlock* GlobalsOf(const CModule* module);

    // Runs the first function of that name in load order to completion on the given
    // stack; false (stack untouched) when no module has it. Called from a game function
    // that a script called, it runs to its end before that script goes on.
    bool CallByName(const char* name, VStack* stack);
    // A thread linked into the ring after the current one, with a new id; a thread
    // ended before is reused, so starting threads allocates nothing in the steady state.
    VThread* NewThread(bool ownStack);
    // Unlinks the thread and ends it; it waits, cleared, for the next NewThread.
    void DestroyThread(VThread* thread);
    // A frame for a call: a spare one when there is one (its locals keep their storage).
    VFrame* TakeFrame()
    {
        if (spareFrames_.empty()) return new VFrame;
        VFrame* frame = spareFrames_.back().release();
        spareFrames_.pop_back();
        return frame;
    }
    // Takes back an ended frame: its locals' strings are freed, their storage kept.
    void GiveBackFrame(VFrame* frame)
    {
        if (!frame->locals.strings.empty()) frame->locals.Release();
        spareFrames_.emplace_back(frame);
    }
    // Starts function slot of the frame's module in a new thread and pushes its id.
    void Spawn(VFrame& frame, int slot);
    // The interpreter loop: returns when no thread of the ring has a frame.
    void Run();

    VThread* current = nullptr;
    std::vector<std::unique_ptr<VarBlock>> globals;  // by module index
    std::vector<std::unique_ptr<CModule>> modules;   // in load order
    const ApiEntry* apiTable = nullptr;
    int apiCount = 0;
    int threadCount = 0;
    uint32_t nextThreadId = kFirstThreadId;
    VScriptHost* host = nullptr;    // the mission state of the flight
    VScriptScene* scene = nullptr;  // the current battle scene
    // Tests and fuzzing only: when not 0, a call by name that runs more than this
    // many instructions ends in the run error "Instruction budget exhausted".
    uint64_t instructionBudget = 0;
    // The game's run-error report; null: the machine's own (frames, source lines and
    // variables of the failing thread).
    VRunErrorReport runErrorReport = nullptr;

private:
    std::vector<VThread*> threads_;        // every live thread, for reclaiming
    std::vector<std::unique_ptr<VFrame>> spareFrames_;
    std::vector<std::unique_ptr<VThread>> spareThreads_;
    std::vector<std::string> loading_;     // file names whose load is in progress
    std::string imageName_;                // the cached file image
    std::vector<uint8_t> image_;
    bool imageValid_ = false;
    uint64_t budgetLeft_ = 0;  // instructions left of the budget, 0 without one
};

// The one machine of the running flight.
extern VMachine* VMachineInstance;

// One instruction handler of the interpreter; it reads its operands from the frame's ip.
using VInstruction = void (*)(VFrame& frame);
