// A table of loaded 3D assets addressed by index: slots that are empty or hold one
// record, grown in steps of 16 and never shrunk. Names compare on their first 20
// characters; records keep the whole name they were asked by. An index stays valid
// while its record is loaded; -1 means none. Shared by the material and model tables.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// How many characters of a name tell two assets apart.
constexpr size_t G3DAssetNameCompare = 20;

// Slots grow in steps of this many.
constexpr int G3DRegistryGrowth = 16;

// The whole file of an asset, read through the static file system: the folder prefix
// and the name, with the blanks at the end of that path removed. Null when no store
// has it; length receives its size.
std::unique_ptr<uint8_t[]> G3DLoadAsset(const char* folder, const char* name, uint32_t& length);

// T has a member `std::string Name`.
template <class T>
class G3DRegistry {
public:
    int Capacity() const { return static_cast<int>(slots_.size()); }

    // The record in a slot, or null for an empty slot or an index outside the table.
    T* At(int index) const
    {
        return index >= 0 && index < Capacity() ? slots_[static_cast<size_t>(index)].get() : nullptr;
    }

    // The first loaded record whose name equals `name` in the first 20 characters.
    int Find(const char* name) const
    {
        for (int i = 0; i < Capacity(); ++i) {
            const T* record = slots_[static_cast<size_t>(i)].get();
            if (record && std::strncmp(record->Name.c_str(), name, G3DAssetNameCompare) == 0)
                return i;
        }
        return -1;
    }

    // The first empty slot; a full table grows by 16 empty slots and answers the first.
    int FreeSlot()
    {
        for (int i = 0; i < Capacity(); ++i)
            if (!slots_[static_cast<size_t>(i)])
                return i;
        const int first = Capacity();
        slots_.resize(slots_.size() + G3DRegistryGrowth);
        return first;
    }

    // Find, or else load into the first empty slot: load(name, slot) answers 0 when it
    // stored a record there, -1 when it failed (the slot stays empty).
    template <class Load>
    int Get(const char* name, Load load)
    {
        const int found = Find(name);
        if (found >= 0)
            return found;
        const int slot = FreeSlot();
        return load(name, slot) == 0 ? slot : -1;
    }

    // Reads folder + name and stores what read(bytes, size, name) makes of it in the
    // slot: 0, or -1 when the file is missing or refused (the slot is left as it was).
    template <class Read>
    int LoadInto(int slot, const char* folder, const char* name, Read read)
    {
        if (slot < 0 || slot >= Capacity())
            return -1;
        uint32_t length = 0;
        const std::unique_ptr<uint8_t[]> data = G3DLoadAsset(folder, name, length);
        std::unique_ptr<T> record = data ? read(data.get(), length, name) : nullptr;
        if (!record)
            return -1;
        Store(slot, std::move(record));
        return 0;
    }

    // Makes a table of 16 empty slots (a table that exists is emptied first).
    void Start()
    {
        slots_.clear();
        slots_.resize(G3DRegistryGrowth);
    }

    // Puts a record into a slot of the table (the old record, if any, is freed).
    void Store(int index, std::unique_ptr<T> record) { slots_[static_cast<size_t>(index)] = std::move(record); }

    // Frees the first record of that name and empties its slot.
    void Release(const char* name)
    {
        const int index = Find(name);
        if (index >= 0)
            slots_[static_cast<size_t>(index)].reset();
    }

    // Frees every record; the table stays.
    void Clear()
    {
        for (auto& slot : slots_)
            slot.reset();
    }

    // Frees every record and the table.
    void End() { slots_.clear(); }

private:
    std::vector<std::unique_ptr<T>> slots_;
};
