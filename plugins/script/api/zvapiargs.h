// What every game function shares: its arguments taken off the operand stack and
// converted to the types it reads, the scene and mission host of the running machine,
// objects resolved through the live-object table, and its run errors.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "plugins/script/vstack.h"

class ZVMissionHost;
class ZVObject;
class ZVScene;

// True (the default): messages carry the handler's name; false: an empty name, as in
// the second game.
extern bool ZvApiNamedHandlers;

// A game function's arguments: the last `types.size()` values of the stack, taken off
// (the last argument first) and converted, in argument order, to the given types (a
// type VT_ANY keeps the value as it is). Strings are freed when the arguments go.
class ZvApiArgs {
public:
    ZvApiArgs(VStack* stack, const char* handler, std::initializer_list<int> types);
    ~ZvApiArgs();
    ZvApiArgs(const ZvApiArgs&) = delete;
    ZvApiArgs& operator=(const ZvApiArgs&) = delete;

    int32_t Long(int i) const { return values_[i].l; }
    double Float(int i) const { return values_[i].f; }
    // The float rounded to a 32-bit float and widened again.
    double Single(int i) const { return static_cast<double>(static_cast<float>(values_[i].f)); }
    const char* Text(int i) const { return values_[i].s ? values_[i].s : ""; }
    VValue& Value(int i) { return values_[i]; }
    // The game object of a resource argument; null for a null or stale handle.
    ZVObject* Object(int i) const;

    // "Error in <handler>: <what> !" as the current thread's run error (ends the program).
    [[noreturn]] void Fail(const char* what);

private:
    VStack* stack_;
    const char* handler_;
    VValue values_[8];
    int count_ = 0;
};

// The running machine's battle scene and mission host (null when none).
ZVScene* ZvApiScene();
ZVMissionHost* ZvApiHost();
// Pushes a result.
inline void ZvApiPush(VStack* stack, const VValue& value) { stack->Push(value); }
