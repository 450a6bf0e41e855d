#include "plugins/script/varblock.h"

#include <cstring>

VarBlock::~VarBlock() { Release(); }

void VarBlock::Release()
{
    for (char*& s : strings) {
        VStrFree(s);
        s = SharedEmptyString;
    }
}

namespace {
size_t SlotsOf(const int32_t (&count)[9], int type) { return count[type] > 0 ? static_cast<size_t>(count[type]) : 0; }
// Bytes that n slots of size bytes take, rounded up to 8 so the next array stays aligned.
size_t BytesOf(size_t n, size_t size) { return (n * size + 7) & ~size_t{7}; }
}  // namespace

void VarBlock::Alloc(bool zero)
{
    Release();
    // Compared in the loop rather than by memcmp: a call's frame takes this path on
    // every call, and the library call costs more than the nine compares.
    bool same = storage_ != nullptr;
    for (int t = 0; t < 9; ++t) same &= laidOut_[t] == count[t];
    if (!same) LayOut();
    // Every slot starts at zero; strings then point at the shared empty text.
    if (used_) std::memset(storage_.get(), 0, used_);
    for (char*& s : strings) s = SharedEmptyString;
    if (zero) Zero();
}

void VarBlock::LayOut()
{
    const size_t nLong = SlotsOf(count, VT_LONG), nFloat = SlotsOf(count, VT_FLOAT),
                 nString = SlotsOf(count, VT_STRING), nDate = SlotsOf(count, VT_DATE),
                 nChar = SlotsOf(count, VT_CHAR), nBinary = SlotsOf(count, VT_BINARY),
                 nResource = SlotsOf(count, VT_RESOURCE);
    used_ = BytesOf(nLong, sizeof(int32_t)) + BytesOf(nFloat, sizeof(double)) + BytesOf(nString, sizeof(char*)) +
            BytesOf(nDate, sizeof(uint32_t)) + BytesOf(nChar, sizeof(int8_t)) + BytesOf(nBinary, sizeof(uintptr_t)) +
            BytesOf(nResource, sizeof(VRes));
    // At least kSmallBytes, so a block that was laid out always has storage and a small
    // one can be cleared by a store of fixed size.
    if (!storage_ || capacity_ < used_) {
        capacity_ = used_ > kSmallBytes ? used_ : kSmallBytes;
        storage_.reset(new std::byte[capacity_]);
    }
    std::byte* next = storage_.get();
    auto take = [&next]<typename T>(std::span<T>& array, size_t n) {
        array = std::span<T>(reinterpret_cast<T*>(next), n);
        next += BytesOf(n, sizeof(T));
    };
    take(floats, nFloat);
    take(strings, nString);
    take(binaries, nBinary);
    take(longs, nLong);
    take(dates, nDate);
    take(resources, nResource);
    take(chars, nChar);
    std::memcpy(laidOut_, count, sizeof count);
}

void VarBlock::Zero()
{
    for (auto& v : longs) v = 0;
    for (auto& v : floats) v = 0.0;
    for (auto& v : chars) v = 0;
    for (auto& v : resources) v = 0;
}

const char* VarIndexErrorText(int type)
{
    static const char* const kTexts[9] = {"tulindex (long)", "tulindex (float)", "tulindex (string)",
                                          "tulindex (date)", "tulindex (char)",  nullptr,
                                          nullptr,           "tulindex (binary)", "tulindex (resource)"};
    return type >= 0 && type < 9 ? kTexts[type] : nullptr;
}
