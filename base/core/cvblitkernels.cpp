// The baseline table of blitter loops (the instruction set every x86-64 has),
// and the choice, made once, between it and the x86-64-v3 table.
#include "base/core/cvblitkernels.h"

#include "base/core/cvblitloops.h"

#if defined(DM_BLIT_X86V3)
#include <cpuid.h>
#endif

CVBLITKERNEL CvFindBlitKernelIn(CvBlitTable table, int geometry, uint32_t selector)
{
#if defined(DM_BLIT_X86V3)
    if (table == CV_BLIT_TABLE_X86V3) return CvFindBlitKernelX86V3(geometry, selector);
#endif
    if (table != CV_BLIT_TABLE_BASELINE) return nullptr;
    return FindLoop(geometry, selector);
}

#if defined(DM_BLIT_X86V3)
namespace {

// The x86-64-v3 level asked of the processor itself: AVX and AVX2 with the
// operating system saving their registers, BMI1, BMI2, FMA, F16C, LZCNT and MOVBE.
// (Older compilers' feature-name builtins do not all know these names.)
bool HasX86V3()
{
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
}

}  // namespace
#endif

bool CvBlitTableAvailable(CvBlitTable table)
{
    if (table == CV_BLIT_TABLE_BASELINE) return true;
#if defined(DM_BLIT_X86V3)
    if (table == CV_BLIT_TABLE_X86V3) return HasX86V3();
#endif
    return false;
}

namespace {

CvBlitTable ChooseTable()
{
    return CvBlitTableAvailable(CV_BLIT_TABLE_X86V3) ? CV_BLIT_TABLE_X86V3 : CV_BLIT_TABLE_BASELINE;
}

CvBlitTable& ActiveTable()
{
    static CvBlitTable active = ChooseTable();
    return active;
}

}  // namespace

CvBlitTable CvActiveBlitTable() { return ActiveTable(); }

bool CvUseBlitTable(CvBlitTable table)
{
    if (!CvBlitTableAvailable(table)) return false;
    ActiveTable() = table;
    return true;
}

CVBLITKERNEL CvFindBlitKernel(int geometry, uint32_t selector)
{
    return CvFindBlitKernelIn(ActiveTable(), geometry, selector);
}

const uint32_t* CvBlitSelectors(size_t* count)
{
    if (count) *count = kSelectorCount;
    return Selectors(Supported{});
}
