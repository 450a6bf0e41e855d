// A live object that scripts can subscript: `obj[key]` reads and `obj[key] = value`
// stores on a resource value call these operators. Game objects derive from it; the
// interpreter only treats an object as one when its identity word is RES_ID.
#pragma once

#include "plugins/script/vobjecttable.h"
#include "plugins/script/vvalue.h"

#include <cstdint>

class VStack;

// The identity word every game object carries.
constexpr uint32_t RES_ID = 0x12345678;

class VScriptObject : public VObject {
public:
    // Element read: fills out from the key; 0 when the object has no such read.
    // The key stays the caller's (a string key is freed by the caller).
    virtual int GetProperty(VStack* stack, VValue& out, const VValue& key) = 0;
    // Element store: applies the value to the key; 0 when the object has no such store.
    // Key and value stay the caller's.
    virtual int SetProperty(VStack* stack, const VValue& key, const VValue& value) = 0;

    uint32_t ResId = RES_ID;
};
