#include "plugins/script/varblock.h"

VarBlock::~VarBlock() { Release(); }

void VarBlock::Release()
{
    for (char* s : strings) VStrFree(s);
    longs.clear();
    floats.clear();
    strings.clear();
    dates.clear();
    chars.clear();
    binaries.clear();
    resources.clear();
}

void VarBlock::Alloc(bool zero)
{
    Release();
    // The arrays are value-initialised, so every slot starts at zero.
    longs.assign(static_cast<size_t>(count[VT_LONG]), 0);
    floats.assign(static_cast<size_t>(count[VT_FLOAT]), 0.0);
    strings.assign(static_cast<size_t>(count[VT_STRING]), SharedEmptyString);
    dates.assign(static_cast<size_t>(count[VT_DATE]), 0);
    chars.assign(static_cast<size_t>(count[VT_CHAR]), 0);
    binaries.assign(static_cast<size_t>(count[VT_BINARY]), 0);
    resources.assign(static_cast<size_t>(count[VT_RESOURCE]), 0);
    if (zero) Zero();
}

void VarBlock::Zero()
{
    for (auto& v : longs) v = 0;
    for (auto& v : floats) v = 0.0;
    for (auto& v : chars) v = 0;
    for (auto& v : resources) v = 0;
}

bool VarBlock::Holds(int type, int64_t index) const
{
    if (index < 0 || index >= CountOf(type)) return false;
    size_t size = 0;
    switch (type) {
    case VT_LONG: size = longs.size(); break;
    case VT_FLOAT: size = floats.size(); break;
    case VT_STRING: size = strings.size(); break;
    case VT_DATE: size = dates.size(); break;
    case VT_CHAR: size = chars.size(); break;
    case VT_BINARY: size = binaries.size(); break;
    case VT_RESOURCE: size = resources.size(); break;
    default: return false;
    }
    return static_cast<uint64_t>(index) < size;
}

const char* VarIndexErrorText(int type)
{
    static const char* const kTexts[9] = {"tulindex (long)", "tulindex (float)", "tulindex (string)",
                                          "tulindex (date)", "tulindex (char)",  nullptr,
                                          nullptr,           "tulindex (binary)", "tulindex (resource)"};
    return type >= 0 && type < 9 ? kTexts[type] : nullptr;
}
