#include "platform/platcpu.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

bool PlatHasX86V3()
{
#if defined(__x86_64__)
    // Asked of the processor itself: older compilers' feature-name builtins do not
    // all know these names.
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool leaf1 = (c & bit_FMA) && (c & bit_MOVBE) && (c & bit_OSXSAVE) && (c & bit_AVX) && (c & bit_F16C);
    if (!leaf1) return false;
    unsigned lo = 0, hi = 0;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    if ((lo & 0x6) != 0x6) return false;  // the XMM and YMM state is saved
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    if (!((b & bit_AVX2) && (b & bit_BMI) && (b & bit_BMI2))) return false;
    if (!__get_cpuid(0x80000001, &a, &b, &c, &d)) return false;
    return (c & bit_LZCNT) != 0;
#else
    return false;
#endif
}
