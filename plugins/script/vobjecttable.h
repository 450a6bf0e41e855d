// The table of live objects that script resource values refer to. A script value
// keeps a 32-bit handle, never an address: an object (a VObject) registers itself in
// the current table when it is made and unregisters when it goes, so a handle to an
// object that is gone resolves to null. Handles are (generation << 20) | (slot + 1);
// 0 is the null handle. A handle belongs to the table that issued it: every table
// starts its slots' generations at a seed of its own, so a handle taken under one
// table (the game's, the dock's, a flight's) reads null in another instead of naming
// whatever lives in the same slot there.
//
// The table is an explicit object owned by the running game (tests make their own).
// While a table is installed as the current one (VObjectTable::Scope), every VObject
// constructed registers in it, and handle lookups of the script machine go to it.
// Scopes nest: each ends before the one that was current when it began (fatal else);
// only the running game's (VObjectTable::Base) may end out of order.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

using VRes = uint32_t;

class VObject;

class VObjectTable {
public:
    // Takes the next table seed.
    VObjectTable();
    // Objects still registered are detached: they no longer belong to any table.
    ~VObjectTable();
    VObjectTable(const VObjectTable&) = delete;
    VObjectTable& operator=(const VObjectTable&) = delete;

    // Registers a live object and answers its handle (never 0).
    VRes Register(VObject* object);
    // Forgets the object of this handle; later lookups of the handle give null.
    void Unregister(VRes handle);
    // The object of a handle, or null for 0, a stale handle or a handle never issued.
    VObject* Resolve(VRes handle) const;
    // The object of a handle when it is a T, else null (stale, unknown or of another type).
    template <typename T>
    T* ResolveAs(VRes handle) const
    {
        return dynamic_cast<T*>(Resolve(handle));
    }
    // Number of registered objects.
    int Count() const { return live_; }
    // The generation of this table's first handles (1 to 2047; the first table made in
    // the process has 1, later ones are spread far apart).
    uint32_t Seed() const { return seed_; }

    // The table installed for the code that runs now, or null.
    static VObjectTable* Current();

    // Installs a table as the current one for its lifetime; the one before returns
    // after. A scope ends only after every scope that began inside it (fatal else),
    // bases excepted.
    class Scope {
    public:
        explicit Scope(VObjectTable& table) : Scope(table, true) {}
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    protected:
        Scope(VObjectTable& table, bool nested);

    private:
        friend class VObjectTable;
        VObjectTable* table_;
        Scope* outer_;
        bool nested_;
    };

    // The running game's table: installed like a scope, but it may end while scopes
    // that began later are still open (a new game is made before the old one is
    // gone); it then leaves the chain and the scopes inside it keep theirs.
    class Base : public Scope {
    public:
        explicit Base(VObjectTable& table) : Scope(table, false) {}
    };

private:
    struct Slot {
        VObject* object = nullptr;
        uint32_t generation = 1;
    };
    uint32_t seed_;
    std::vector<Slot> slots_;
    std::deque<uint32_t> free_;  // released slots, reused oldest first
    int live_ = 0;
};

// A registered object: construction registers it in the current table (which must be
// installed), destruction unregisters it. Polymorphic, so a typed resolve can tell
// an object of another class.
class VObject {
public:
    VObject();
    virtual ~VObject();
    VObject(const VObject&) = delete;
    VObject& operator=(const VObject&) = delete;

    // The object's handle (0 once its table is gone).
    VRes Handle() const { return handle_; }
    VObjectTable* Table() const { return table_; }

private:
    friend class VObjectTable;
    VObjectTable* table_ = nullptr;
    VRes handle_ = 0;
};

// The object of a handle in the current table, as a T; null when there is no current
// table, for 0, a stale handle or an object of another type.
template <typename T>
T* VResolve(VRes handle)
{
    VObjectTable* table = VObjectTable::Current();
    return table ? table->ResolveAs<T>(handle) : nullptr;
}
