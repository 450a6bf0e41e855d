// The baseline table of blitter loops (the instruction set every x86-64 has),
// and the choice, made once, between it and the x86-64-v3 table.
#include "base/core/cvblitkernels.h"

#include "base/core/cvblitloops.h"

CVBLITKERNEL CvFindBlitKernelIn(CvBlitTable table, int geometry, uint32_t selector)
{
#if defined(DM_BLIT_X86V3)
    if (table == CV_BLIT_TABLE_X86V3) return CvFindBlitKernelX86V3(geometry, selector);
#endif
    if (table != CV_BLIT_TABLE_BASELINE) return nullptr;
    return FindLoop(geometry, selector);
}

bool CvBlitTableAvailable(CvBlitTable table)
{
    if (table == CV_BLIT_TABLE_BASELINE) return true;
#if defined(DM_BLIT_X86V3)
    if (table == CV_BLIT_TABLE_X86V3) {
        __builtin_cpu_init();
#if defined(__clang__)
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
               __builtin_cpu_supports("fma") && __builtin_cpu_supports("f16c") && __builtin_cpu_supports("movbe");
#else
        return __builtin_cpu_supports("x86-64-v3");
#endif
    }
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
