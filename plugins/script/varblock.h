// A set of typed variables: one array per storable type, addressed by (type, index).
// Holds a module's globals, a call's locals, or (counts only) a module's template.
// The arrays lie in one buffer the block keeps: allocating again for counts that
// fit what it had allocates nothing.
#pragma once

#include "plugins/script/vvalue.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

class VarBlock {
public:
    VarBlock() = default;
    ~VarBlock();
    VarBlock(const VarBlock&) = delete;
    VarBlock& operator=(const VarBlock&) = delete;

    // Lays out the array of every type whose count is non-zero. Every slot starts
    // zeroed (long, float, char, date, resource) whatever zero says; strings start as
    // SharedEmptyString and binaries null.
    void Alloc(bool zero);
    // Alloc(false) again for the counts of the last Alloc (a frame that runs the same
    // function again): every slot cleared, inline.
    void Clear()
    {
        if (!strings.empty()) Release();
        if (used_ <= kSmallBytes) {
            // One store of fixed size (the buffer holds at least that) instead of a library call.
            std::memset(storage_.get(), 0, kSmallBytes);
        } else {
            std::memset(storage_.get(), 0, used_);
        }
        for (char*& s : strings) s = SharedEmptyString;
    }
    // Long, float and char slots 0, resource slots null; strings, dates and binaries stay.
    void Zero();
    // Frees every string (sparing SharedEmptyString; the slots then hold it); counts
    // and arrays stay, for the next Alloc.
    void Release();

    // The count of a type code (storable types only; others answer 0).
    int CountOf(int type) const { return ValueIsStorable(type) ? count[type] : 0; }
    void SetCount(int type, int n)
    {
        if (ValueIsStorable(type)) count[type] = n;
    }
    // True when the block has a slot of that type at that index (within its count and
    // its allocated array).
    bool Holds(int type, int64_t index) const
    {
        if (index < 0 || index >= CountOf(type)) return false;
        const uint64_t i = static_cast<uint64_t>(index);
        switch (type) {
        case VT_LONG: return i < longs.size();
        case VT_FLOAT: return i < floats.size();
        case VT_STRING: return i < strings.size();
        case VT_DATE: return i < dates.size();
        case VT_CHAR: return i < chars.size();
        case VT_BINARY: return i < binaries.size();
        case VT_RESOURCE: return i < resources.size();
        default: return false;
        }
    }

    // Stores a value of the type into slot i of that type's array (a held slot: see
    // Holds); a string slot gets a copy of the text, its old text freed.
    void Set(int type, size_t i, const VValue& value)
    {
        switch (type) {
        case VT_LONG: longs[i] = value.l; break;
        case VT_FLOAT: floats[i] = value.f; break;
        case VT_STRING:
            VStrFree(strings[i]);
            strings[i] = VStrDup(value.s);
            break;
        case VT_DATE: dates[i] = value.dt; break;
        case VT_CHAR: chars[i] = value.c; break;
        case VT_BINARY: binaries[i] = value.bin; break;
        case VT_RESOURCE: resources[i] = value.res; break;
        default: break;
        }
    }

    int32_t count[9] = {};  // indexed by type code; only the storable types are used
    std::span<int32_t> longs;
    std::span<double> floats;
    std::span<char*> strings;
    std::span<uint32_t> dates;
    std::span<int8_t> chars;
    std::span<uintptr_t> binaries;
    std::span<VRes> resources;

private:
    // Places the arrays for the current counts in the buffer (grown when short).
    void LayOut();

    static constexpr size_t kSmallBytes = 32;

    // Every array, each starting on 8 bytes (a byte array provides storage for them).
    std::unique_ptr<std::byte[]> storage_;
    size_t capacity_ = 0;  // bytes
    // The counts of the arrays' layout: an Alloc for the same counts only clears them.
    int32_t laidOut_[9] = {};
    size_t used_ = 0;  // bytes of the layout
};

// The run-error text of a variable index at or beyond its block's count, by type
// ("tulindex (long)" ...); null for types without variables.
const char* VarIndexErrorText(int type);
// The run-error text of a negative variable index.
inline constexpr const char* kVarNegativeIndexText = "ConvertRtoL: AlulInedexeles";
