// The run-error report: the failing thread's frames with their code offsets, source
// lines and named variables, written to the debug stream, then the panic.
#include "plugins/script/vdebug.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vthread.h"

#include <string>

namespace {

struct TypeGroup {
    int type;
    const char* head;
    int perLine;
};

const TypeGroup kGroups[] = {
    {VT_LONG, "    |      long ", 5},     {VT_FLOAT, "    |      float ", 5}, {VT_STRING, "    |      string ", 2},
    {VT_CHAR, "    |      char ", 5},     {VT_RESOURCE, "    |      res ", 5},
};

void AppendValue(const VarBlock& block, int type, size_t i)
{
    switch (type) {
    case VT_LONG: VmDebugStream << block.longs[i]; break;
    case VT_FLOAT: VmDebugStream << block.floats[i]; break;
    case VT_STRING: VmDebugStream << "\"" << block.strings[i] << "\""; break;
    case VT_CHAR: VmDebugStream << static_cast<int>(block.chars[i]); break;
    // A resource is shown by its handle.
    default: VmDebugStream << static_cast<intptr_t>(block.resources[i]); break;
    }
}

// The named variables of one block (scope 1 locals, 0 globals), by type.
void DumpBlock(CModule& module, int slot, const VarBlock& block, int scope)
{
    for (const TypeGroup& group : kGroups) {
        int entries = 0;
        for (int j = 0; j < block.CountOf(group.type); ++j) {
            if (!block.Holds(group.type, j)) break;
            std::optional<std::string> name = module.sideFiles.VarNameLookup(module.name, slot, group.type, scope, j);
            if (!name) continue;
            if (entries == 0) {
                VmDebugStream << group.head;
            } else if (entries % group.perLine == 0) {
                VmDebugStream << ";\n" << group.head;
            } else {
                VmDebugStream << ", ";
            }
            VmDebugStream << name->c_str() << " = ";
            AppendValue(block, group.type, static_cast<size_t>(j));
            ++entries;
        }
        if (entries > 0) VmDebugStream << ";\n";
    }
}

}  // namespace

void DumpFrameVariables(VFrame& frame)
{
    if (!frame.module || !frame.func) return;
    DumpBlock(*frame.module, frame.func->index, frame.locals, 1);
    // The globals the frame's own function sees: those of its module.
    VarBlock* globals = frame.thread ? frame.thread->owner->GlobalsOf(frame.module) : nullptr;
    if (globals) DumpBlock(*frame.module, frame.func->index, *globals, 0);
}

void VThread::RunError(const char* message)
{
    // A game's report ends the program; one that returned still gets the machine's.
    if (owner && owner->runErrorReport) owner->runErrorReport(*this, message);
    VmDebugStream.Reset();
    VmDebugStream << "Runerror\n---------------------\n";
    if (top && top->func) {
        VmDebugStream << "RUNERROR\n" << "    " << message << "\n" << "    |\n";
        for (VFrame* f = top; f && f->func; f = f->caller) {
            const int offset = static_cast<int>(f->ip);
            std::string line = f->module ? f->module->sideFiles.LineInfoLookup(f->module->name, f->func->index, offset)
                                         : kVNoLineInfoText;
            VmDebugStream << "    | " << f->func->name << "(..)   " << FormatHex16(static_cast<uint32_t>(f->ip)) << " ip ("
                          << line.c_str() << ")\n";
            DumpFrameVariables(*f);
        }
    } else {
        VmDebugStream << "RUNERROR\n" << "    | in somewhere else\n" << "    | '" << message << "'\n";
    }
    VmDebugStream << "--------------- --- -- -\n\n";
    std::string text = VmDebugStream.Text();
    Panic("RunError", text.c_str(), __FILE__, __LINE__);
}
