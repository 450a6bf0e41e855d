#include "plugins/script/vstack.h"

#include "base/libc/cverror.h"

void VStack::Push(const VValue& value)
{
    if (!(sp < LStackLen)) CV_FATAL(L"sp < LStackLen", nullptr, nullptr);
    values[sp++] = value;
}

VValue& VStack::Pop()
{
    if (!(sp > 0)) CV_FATAL(L"sp", nullptr, nullptr);
    return values[--sp];
}

VValue& VStack::Top()
{
    if (!(sp > 0)) CV_FATAL(L"sp", nullptr, nullptr);
    return values[sp - 1];
}

void VStack::DropTo(int base)
{
    if (base < 0 || base > sp) CV_FATAL(L"sp", nullptr, nullptr);
    for (int i = base; i < sp; ++i) VValueRelease(values[i]);
    sp = base;
}
