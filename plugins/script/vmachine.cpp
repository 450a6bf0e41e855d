#include "plugins/script/vmachine.h"

#include "base/libc/cverror.h"
#include "plugins/script/vdebug.h"
#include "plugins/script/vfileload.h"

#include <algorithm>
#include <cstring>

VMachine* VMachineInstance = nullptr;

namespace {
// Imports nest at most this deep; a deeper chain is refused like a cycle.
constexpr size_t kMaxImportDepth = 64;
}  // namespace

VMachine::VMachine() = default;

VMachine::~VMachine()
{
    while (!threads_.empty()) DestroyThread(threads_.back());
    globals.clear();
    modules.clear();
    if (VMachineInstance == this) VMachineInstance = nullptr;
}

void VMachine::SetApiTable(const ApiEntry* rows)
{
    apiTable = rows;
    apiCount = 0;
    if (rows) {
        while (rows[apiCount].name) ++apiCount;
    }
}

CModule* VMachine::LoadModule(const char* name)
{
    // A module still loading its imports is found too: it already carries the name
    // from its block, so modules may import each other (and themselves).
    for (const auto& m : modules) {
        if (m->name == name) return m.get();
    }
    // A module stored under another name than its file is not found by the file name,
    // so an import of that file loads it once more. Where that never ends (the copy
    // imports the file again), the nesting bound refuses it.
    if (loading_.size() >= kMaxImportDepth) VPANIC("CModule::LoadPCode", "Import cycle");
    modules.push_back(std::make_unique<CModule>(this, static_cast<int>(modules.size()), name));
    CModule* module = modules.back().get();
    loading_.emplace_back(name);
    module->LoadPCode(name);
    loading_.pop_back();
    return module;
}

void VMachine::LinkApi(FunctionRec& record)
{
    for (int i = 0; i < apiCount; ++i) {
        if (std::strcmp(apiTable[i].name, record.name) == 0) {
            record.api = &apiTable[i];
            return;
        }
    }
    std::string message = std::string("Can't link function: ") + record.name;
    VPANIC("VMachine::LinkApi", message.c_str());
}

bool VMachine::ReadFile(const char* name, uint64_t offset, uint64_t length, std::vector<uint8_t>& out)
{
    // The whole file stays cached until another file is read or the cache is freed.
    if (!imageValid_ || imageName_ != name) {
        std::vector<uint8_t> bytes;
        if (!VLoadWholeFile(name, bytes)) return false;
        image_.swap(bytes);
        imageName_ = name;
        imageValid_ = true;
    }
    out.clear();
    if (offset >= image_.size()) return true;
    uint64_t end = std::min<uint64_t>(image_.size(), offset + std::min<uint64_t>(length, image_.size()));
    out.assign(image_.begin() + static_cast<ptrdiff_t>(offset), image_.begin() + static_cast<ptrdiff_t>(end));
    return true;
}

void VMachine::FreeFileCache()
{
    image_.clear();
    image_.shrink_to_fit();
    imageName_.clear();
    imageValid_ = false;
}

void VMachine::AllocGlobals()
{
    globals.clear();
    for (const auto& m : modules) {
        auto block = std::make_unique<VarBlock>();
        std::memcpy(block->count, m->vars.count, sizeof block->count);
        block->Alloc(true);
        globals.push_back(std::move(block));
    }
}

void VMachine::ResetGlobals()
{
    for (auto& block : globals) block->Zero();
}

VarBlock* VMachine::GlobalsOf(const CModule* module)
{
    if (!module || module->index < 0 || static_cast<size_t>(module->index) >= globals.size()) return nullptr;
    return globals[static_cast<size_t>(module->index)].get();
}

VThread* VMachine::NewThread(bool ownStack)
{
    VThread* thread = nullptr;
    if (spareThreads_.empty()) {
        thread = new VThread(this);
    } else {
        thread = spareThreads_.back().release();
        spareThreads_.pop_back();
    }
    thread->id = nextThreadId++;
    ++threadCount;
    threads_.push_back(thread);
    if (!current) {
        current = thread;
    } else {
        thread->next = current->next;
        thread->prev = current;
        current->next->prev = thread;
        current->next = thread;
    }
    if (ownStack) thread->UseOwnStack();
    return thread;
}

void VMachine::DestroyThread(VThread* thread)
{
    thread->prev->next = thread->next;
    thread->next->prev = thread->prev;
    if (current == thread) current = nullptr;
    --threadCount;
    threads_.erase(std::find(threads_.begin(), threads_.end(), thread));
    thread->Clear();
    thread->globals = nullptr;
    thread->module = nullptr;
    thread->next = thread->prev = thread;
    spareThreads_.emplace_back(thread);
}

bool VMachine::CallByName(const char* name, VStack* stack)
{
    for (size_t k = 0; k < modules.size(); ++k) {
        int slot = modules[k]->FindFunction(name);
        if (slot < 0) continue;
        // A call made from a game function that a script called runs inside that
        // script's instruction: its thread gets a ring of its own, so the run below
        // schedules only it and what it spawns, never the waiting caller's threads.
        VThread* caller = current;
        current = nullptr;
        VThread* thread = NewThread(false);
        thread->stack = stack;
        thread->module = modules[k].get();
        thread->Call(kFirstThreadId + static_cast<uint32_t>(k), slot);
        // The budget counts the outermost call with everything it calls.
        if (!caller) budgetLeft_ = instructionBudget ? instructionBudget + 1 : 0;
        Run();
        thread->PopFrame();
        // The run ends once no thread of the ring has a frame: the ring goes as a whole.
        while (thread->next != thread) DestroyThread(thread->next);
        DestroyThread(thread);
        current = caller;
        return true;
    }
    return false;
}

void VMachine::Spawn(VFrame& frame, int slot)
{
    VThread* spawner = frame.thread;
    VThread* thread = NewThread(false);
    *thread->UseOwnStack() = *frame.stack;
    for (int i = 0; i < thread->stack->sp; ++i) {
        VValue& v = thread->stack->values[i];
        if (v.type == VT_STRING && v.s != SharedEmptyString) v.s = VStrDup(v.s);
    }
    thread->module = frame.module;
    thread->globals = spawner->globals;
    thread->Call(0, slot);
    current = thread;
    frame.stack->Push(VValue::Long(static_cast<int32_t>(thread->id)));
}
