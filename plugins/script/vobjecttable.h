// The table of live game objects that script resource values refer to. A script
// value keeps a 32-bit handle, never an address: an object registers itself when it
// is made and unregisters when it goes, and a handle to an object that is gone
// resolves to null. Handles are (generation << 20) | (slot + 1); 0 is the null handle.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

using VRes = uint32_t;

class VObjectTable {
public:
    // Registers a live object and answers its handle (never 0).
    static VRes Register(void* object);
    // Forgets the object of this handle; later lookups of the handle give null.
    static void Unregister(VRes handle);
    // The object of a handle, or null for 0, a stale handle or a handle never issued.
    static void* Resolve(VRes handle);
    // Number of registered objects.
    static int Count();

private:
    struct Slot {
        void* object = nullptr;
        uint32_t generation = 1;
    };
    static VObjectTable& Instance();
    std::vector<Slot> slots_;
    std::deque<uint32_t> free_;  // released slots, reused oldest first
    int live_ = 0;
};
