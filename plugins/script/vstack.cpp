/*
 * Ends the program on stack overflow or underflow, and drops values above a base, freeing their
 * strings.
 */
#include "plugins/script/vstack.h"

#include "base/libc/cverror.h"

void VStack::Overflow() { CV_FATAL(L"sp < LStackLen", nullptr, nullptr); }

void VStack::Underflow() { CV_FATAL(L"sp", nullptr, nullptr); }

void VStack::DropTo(int base)
{
    if (base < 0 || base > sp) CV_FATAL(L"sp", nullptr, nullptr);
    for (int i = base; i < sp; ++i) VValueRelease(values[i]);
    sp = base;
}
