/*
 * Carries out a thread's script calls and frame handling, plus a frame's conversions and code
 * reads. Call resolves a selector to a module and switches the thread's globals when the call goes
 * through a nonzero selector. It then either runs a game function on the stack or Enters a script
 * frame and stores the arguments into its locals. PopFrame later gives the frame back and restores
 * the caller module's globals. Failures go through the thread's RunError, which does not return.
 */
#include "plugins/script/vthread.h"

#include "base/libc/cverror.h"
#include "plugins/script/vdebug.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vmodule.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string>

// ---- VFrame ----

void VFrame::ConvertOther(VValue& value, int type, const char* context)
{
    if (!ValueConvert(value, type)) thread->RunError(ValueConvertFailText(type, context).c_str());
}

// Only the operand of lower rank is converted, to the other's type; equal ranks of different types
// convert neither and answer the left type.
int VFrame::PromoteBy(VValue& left, VValue& right, const char* context, int (*rank)(int))
{
    if (left.type == right.type) return left.type;
    int l = rank(left.type);
    int r = rank(right.type);
    if (l == r) return left.type;
    if (l < r) {
        ConvertValue(left, right.type, context);
        return right.type;
    }
    ConvertValue(right, left.type, context);
    return left.type;
}

int VFrame::Promote(VValue& left, VValue& right, const char* context)
{
    return PromoteBy(left, right, context, ValueAddRank);
}

int VFrame::PromoteMulDiv(VValue& left, VValue& right, const char* context)
{
    return PromoteBy(left, right, context, ValueMulRank);
}

void VFrame::ConvertRtoL(VarBlock& block, int type, VValue& value, int index, bool bounds)
{
    ConvertValue(value, type, "Rval->Lval");
    if (!ValueIsStorable(type)) thread->RunError("Invalid Lvalue");
    if (bounds && index < 0) thread->RunError(kVarNegativeIndexText);
    // Stores without the bound test are checked too: nothing is written outside the block.
    if (!block.Holds(type, index)) thread->RunError(index < 0 ? kVarNegativeIndexText : VarIndexErrorText(type));
    block.Set(type, static_cast<size_t>(index), value);
}

void VFrame::OutsideTheCode()
{
    if (ip >= 0 && static_cast<uint64_t>(ip) < func->code.size()) ip = static_cast<int64_t>(func->code.size());
    thread->RunError("Instruction outside the code");
}

double VFrame::FetchDouble()
{
    // The low word is fetched in its own statement so that the two reads happen in a fixed order;
    // inside one expression their order would be unspecified.
    uint64_t lo = FetchU32();
    return std::bit_cast<double>(lo | (static_cast<uint64_t>(FetchU32()) << 32));
}

// ---- VThread ----

VThread::VThread(VMachine* owner_) : owner(owner_) {}

VThread::~VThread() { Clear(); }

void VThread::Clear()
{
    while (top) {
        VFrame* frame = top;
        top = frame->caller;
        owner->GiveBackFrame(frame);
    }
    // Only a stack of its own is emptied; a borrowed stack keeps its values for its owner.
    if (ownsStack) stack->DropTo(0);
    ownsStack = false;
    stack = nullptr;
}

VStack* VThread::UseOwnStack()
{
    if (!ownStack_) ownStack_ = std::make_unique<VStack>();
    ownStack_->sp = 0;
    stack = ownStack_.get();
    ownsStack = true;
    return stack;
}

void VThread::Call(uint32_t selector, int slot)
{
    CModule* target = nullptr;
    // Imports are numbered from 1: selector 2 picks imports[1], and kFirstThreadId + 3 picks the
    // machine's fourth module.
    if (selector == 0) {
        target = module;
    } else if (module && selector <= module->imports.size()) {
        target = module->imports[selector - 1];
    } else if (selector >= VMachine::kFirstThreadId && selector - VMachine::kFirstThreadId < owner->modules.size()) {
        target = owner->modules[selector - VMachine::kFirstThreadId].get();
    }
    if (!target) RunError("Bad module selector");
    if (slot < 0 || static_cast<size_t>(slot) >= target->functions.size()) RunError("Bad function slot");
    const FunctionRec& rec = target->functions[static_cast<size_t>(slot)];
    // For a game function the saved globals are restored right after the handler; for a script
    // frame it is PopFrame that later restores the caller module's globals.
    VarBlock* saved = globals;
    if (selector != 0) globals = owner->GlobalsOf(target);

    const int p = rec.ParamCount();
    // The arguments must be on the stack: taking more than it holds is an underflow.
    if (stack->sp < p) CV_FATAL(L"sp", nullptr, nullptr);

    // Kind 1 runs a game function. Its arguments are converted in place only when a frame is
    // running, since conversion reports through a frame, and the handler then gets the stack
    // itself.
    if (rec.kind == 1) {
        if (top) {
            for (int i = 0; i < p; ++i) {
                int type = rec.paramTypes[static_cast<size_t>(i)];
                if (type != VT_ANY) top->ConvertValue(stack->values[stack->sp - p + i], type, "param conv to api call");
            }
        }
        rec.api->handler(stack);
        if (selector != 0) globals = saved;
        return;
    }

    VFrame* frame = Enter(rec, target);

    // The arguments leave the stack once all are stored, so a run error on the way
    // leaves them where dropping the stack frees them.
    int used[9] = {};
    for (int i = 0; i < p; ++i) {
        int type = rec.paramTypes[static_cast<size_t>(i)];
        VValue& arg = stack->values[frame->base + i];
        int index = type >= 0 && type < 9 ? used[type]++ : 0;
        frame->ConvertRtoL(frame->locals, type, arg, index, false);
    }
    for (int i = frame->base; i < stack->sp; ++i) VValueRelease(stack->values[i]);
    stack->sp = frame->base;
}

VFrame* VThread::Enter(const FunctionRec& rec, CModule* target)
{
    VFrame* frame = owner->TakeFrame();
    // A spare frame that ran this function last has its locals laid out for it (the
    // machine's functions live as long as the machine and its frames).
    if (frame->func == &rec) {
        frame->locals.Clear();
    } else {
        std::copy(std::begin(rec.localCount), std::end(rec.localCount), frame->locals.count);
        frame->locals.Alloc(false);
    }
    frame->func = &rec;
    frame->code = rec.code.data();
    frame->codeSize = static_cast<int64_t>(rec.code.size());
    frame->caller = top;
    frame->stack = stack;
    frame->thread = this;
    frame->ip = 0;
    frame->module = target;
    top = frame;
    // For 3 arguments with sp at 10, base is 7.
    frame->base = stack->sp - rec.ParamCount();
    return frame;
}

void VThread::PopFrame()
{
    VFrame* frame = top;
    if (!frame) return;
    // The globals are switched only when the caller runs in another module; with no caller they
    // stay as they are.
    if (frame->caller && frame->caller->module != frame->module) globals = owner->GlobalsOf(frame->caller->module);
    top = frame->caller;
    owner->GiveBackFrame(frame);
}
