// Instructions per second and ns per loop of the script interpreter on a summing loop
// and a call-heavy loop (one call and return per loop), beside the same loops in a
// plain C++ switch-dispatch interpreter with tagged values and, when CMake found it,
// in Lua 5.4 (vinterp_lua_bench.cpp).
#include "plugins/script/vfileload.h"
#include "plugins/script/vmachine.h"
#include "tools/vasm/vasm.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kLoops = 10000;
constexpr int kSumInstructions = 11;   // per iteration of the summing loop
constexpr int kCallInstructions = 13;  // per iteration of the call loop (4 in the callee)

const char kSource[] =
    "func Sum long (long n)\n"
    " local long i\n local long s\n"
    "top: inc i\n load s\n load i\n add\n store s\n drop\n load i\n load n\n lt\n jf done\n jmp top\n"
    "done: load s\n ret\n"
    "end\n"
    "func Add1 long (long x)\n load x\n push.long 1\n add\n ret\nend\n"
    "func Calls long (long n)\n"
    " local long i\n"
    "top: load i\n call Add1\n store i\n drop\n load i\n load n\n lt\n jf done\n jmp top\n"
    "done: load i\n ret\n"
    "end\n";

std::string gModule;

void ReportRates(benchmark::State& state, int perLoop)
{
    const double loops = static_cast<double>(state.iterations()) * kLoops;
    state.counters["instructions/s"] = benchmark::Counter(loops * perLoop, benchmark::Counter::kIsRate);
    state.counters["ns/loop"] = benchmark::Counter(loops, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

bool Serve(const char*, std::vector<uint8_t>& out)
{
    out.assign(gModule.begin(), gModule.end());
    return true;
}

void RunScript(benchmark::State& state, const char* function, int perLoop)
{
    gModule = VasmBuild(kSource, "bench.vrc", "bench.vas").module;
    VSetFileLoader(Serve);
    VMachine vm;
    VMachineInstance = &vm;
    vm.LoadModule("bench.vrc");
    vm.AllocGlobals();
    VStack stack;
    for (auto _ : state) {
        stack.Push(VValue::Long(kLoops));
        vm.CallByName(function, &stack);
        benchmark::DoNotOptimize(stack.Pop().l);
    }
    ReportRates(state, perLoop);
    VMachineInstance = nullptr;
    VSetFileLoader(nullptr);
}

void BM_ScriptSumLoop(benchmark::State& state) { RunScript(state, "Sum", kSumInstructions); }
void BM_ScriptCallLoop(benchmark::State& state) { RunScript(state, "Calls", kCallInstructions); }
BENCHMARK(BM_ScriptSumLoop);
BENCHMARK(BM_ScriptCallLoop);

// ---- the reference: a switch loop over a small stack machine with tagged values ----

enum RefOp : uint8_t { kInc, kLoad, kStore, kAdd, kLt, kDrop, kJf, kJmp, kPush, kCall, kRet };
struct RefInstr {
    RefOp op;
    int32_t arg;
};
struct RefValue {
    uint8_t type;
    int32_t l;
};
struct RefFrame {
    const RefInstr* code;
    int pc;
    int base;     // first local on the value stack
    int locals;
};

// Runs function f of the program with one argument; answers its result.
int32_t RefRun(const std::vector<std::vector<RefInstr>>& program, const std::vector<int>& localCounts, int f, int32_t arg)
{
    RefValue stack[256];
    RefFrame frames[64];
    int sp = 0, fp = 0;
    stack[sp++] = {0, arg};
    frames[0] = {program[f].data(), 0, 0, localCounts[f]};
    for (int k = 1; k < localCounts[f]; ++k) stack[sp++] = {0, 0};
    RefFrame* fr = &frames[0];
    for (;;) {
        const RefInstr in = fr->code[fr->pc++];
        switch (in.op) {
        case kInc: ++stack[fr->base + in.arg].l; break;
        case kLoad: stack[sp++] = stack[fr->base + in.arg]; break;
        case kStore: stack[fr->base + in.arg] = stack[sp - 1]; break;
        case kAdd: {
            RefValue r = stack[--sp];
            RefValue& l = stack[sp - 1];
            if (l.type != r.type) return -1;
            l.l = static_cast<int32_t>(static_cast<uint32_t>(l.l) + static_cast<uint32_t>(r.l));
            break;
        }
        case kLt: {
            RefValue r = stack[--sp];
            RefValue& l = stack[sp - 1];
            l = {4, l.l < r.l};
            break;
        }
        case kDrop: sp = fr->base + fr->locals; break;
        case kJf:
            if (stack[--sp].l == 0) fr->pc = in.arg;
            break;
        case kJmp: fr->pc = in.arg; break;
        case kPush: stack[sp++] = {0, in.arg}; break;
        case kCall: {
            RefFrame* callee = &frames[++fp];
            *callee = {program[in.arg].data(), 0, sp - 1, localCounts[in.arg]};
            for (int k = 1; k < callee->locals; ++k) stack[sp++] = {0, 0};
            fr = callee;
            break;
        }
        case kRet: {
            RefValue result = stack[sp - 1];
            if (fp == 0) return result.l;
            sp = fr->base;
            stack[sp++] = result;
            fr = &frames[--fp];
            break;
        }
        }
    }
}

// Locals: 0 = the argument, then the function's own.
const std::vector<std::vector<RefInstr>> kRefProgram = {
    // 0: Sum(n): i = 1, s = 2
    {{kInc, 1}, {kLoad, 2}, {kLoad, 1}, {kAdd, 0}, {kStore, 2}, {kDrop, 0}, {kLoad, 1}, {kLoad, 0}, {kLt, 0},
     {kJf, 11}, {kJmp, 0}, {kLoad, 2}, {kRet, 0}},
    // 1: Add1(x)
    {{kLoad, 0}, {kPush, 1}, {kAdd, 0}, {kRet, 0}},
    // 2: Calls(n): i = 1
    {{kLoad, 1}, {kCall, 1}, {kStore, 1}, {kDrop, 0}, {kLoad, 1}, {kLoad, 0}, {kLt, 0}, {kJf, 9}, {kJmp, 0},
     {kLoad, 1}, {kRet, 0}},
};
const std::vector<int> kRefLocals = {3, 1, 2};

void RunReference(benchmark::State& state, int function, int perLoop)
{
    for (auto _ : state) benchmark::DoNotOptimize(RefRun(kRefProgram, kRefLocals, function, kLoops));
    ReportRates(state, perLoop);
}

void BM_ReferenceSumLoop(benchmark::State& state) { RunReference(state, 0, kSumInstructions); }
void BM_ReferenceCallLoop(benchmark::State& state) { RunReference(state, 2, kCallInstructions); }
BENCHMARK(BM_ReferenceSumLoop);
BENCHMARK(BM_ReferenceCallLoop);

}  // namespace

BENCHMARK_MAIN();
