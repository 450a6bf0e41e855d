/*
 * One global 32-bit state serves all callers; seeding replaces it outright.
 */
#include "base/libc/cvrandom.h"

#include <cstdint>

namespace {
uint32_t gState = 1;
}

void CvSrand(unsigned seed) { gState = seed; }

int CvRand()
{
    gState = gState * 214013u + 2531011u;
    return static_cast<int>((gState >> 16) & 0x7FFF);
}
