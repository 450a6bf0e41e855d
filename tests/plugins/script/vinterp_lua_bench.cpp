// The summing loop and the call loop of the interpreter benchmark written in Lua 5.4,
// run by the system's Lua library in the same program (built only when CMake finds
// it; the games never link Lua). Counts Lua's own instructions per loop with a count
// hook, so instructions/s compare like with like, and reports ns per loop.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <cstdlib>

namespace {

constexpr int kLoops = 10000;

// The same loops as the script source: do { i = i + 1; s = s + i } while (i < n) and
// do { i = Add1(i) } while (i < n), with Add1 a local function.
const char kLuaSource[] =
    "function Sum(n)\n"
    "  local i, s = 0, 0\n"
    "  repeat i = i + 1; s = s + i until not (i < n)\n"
    "  return s\n"
    "end\n"
    "local function Add1(x) return x + 1 end\n"
    "function Calls(n)\n"
    "  local i = 0\n"
    "  repeat i = Add1(i) until not (i < n)\n"
    "  return i\n"
    "end\n";

lua_State* NewState()
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_dostring(L, kLuaSource) != LUA_OK) std::abort();
    return L;
}

lua_Integer CallLua(lua_State* L, const char* function, int n)
{
    lua_getglobal(L, function);
    lua_pushinteger(L, n);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) std::abort();
    lua_Integer result = lua_tointeger(L, -1);
    lua_pop(L, 1);
    return result;
}

long gCounted = 0;
void CountHook(lua_State*, lua_Debug*) { ++gCounted; }

// Lua instructions one loop runs: the difference of two counted runs removes the
// call's own setup and return.
double InstructionsPerLoop(lua_State* L, const char* function)
{
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    gCounted = 0;
    CallLua(L, function, 1000);
    long small = gCounted;
    gCounted = 0;
    CallLua(L, function, 2000);
    long large = gCounted;
    lua_sethook(L, nullptr, 0, 0);
    return static_cast<double>(large - small) / 1000.0;
}

void RunLua(benchmark::State& state, const char* function)
{
    lua_State* L = NewState();
    const double perLoop = InstructionsPerLoop(L, function);
    for (auto _ : state) benchmark::DoNotOptimize(CallLua(L, function, kLoops));
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kLoops * perLoop, benchmark::Counter::kIsRate);
    state.counters["ns/loop"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLoops,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["instr/loop"] = perLoop;
    lua_close(L);
}

void BM_LuaSumLoop(benchmark::State& state) { RunLua(state, "Sum"); }
void BM_LuaCallLoop(benchmark::State& state) { RunLua(state, "Calls"); }
BENCHMARK(BM_LuaSumLoop);
BENCHMARK(BM_LuaCallLoop);

}  // namespace
