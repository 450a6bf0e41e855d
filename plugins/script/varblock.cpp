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
