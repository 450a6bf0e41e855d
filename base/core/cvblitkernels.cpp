// The two tables of blitter loops, each a row of loops per geometry (the rows are
// compiled in files of their own), and the choice, made once, between the
// baseline table (the instruction set every x86-64 has) and the x86-64-v3 one.
#include "base/core/cvblitkernels.h"

#include "base/core/cvblitloops.h"
#include "platform/platcpu.h"

namespace {

using TableRow = const CVBLITKERNEL* (*)();

constexpr TableRow kBaselineRows[CV_BLIT_GEOMETRIES] = {CvBlitRowNormal, CvBlitRowZoomed, CvBlitRowZoomedHQ,
                                                       CvBlitRowRotoZoom};
#if defined(DM_BLIT_X86V3)
constexpr TableRow kX86V3Rows[CV_BLIT_GEOMETRIES] = {CvBlitRowNormalX86V3, CvBlitRowZoomedX86V3,
                                                    CvBlitRowZoomedHQX86V3, CvBlitRowRotoZoomX86V3};
#endif

}  // namespace

CVBLITKERNEL CvFindBlitKernelIn(CvBlitTable table, int geometry, uint32_t selector)
{
    const TableRow* rows = nullptr;
    if (table == CV_BLIT_TABLE_BASELINE) rows = kBaselineRows;
#if defined(DM_BLIT_X86V3)
    if (table == CV_BLIT_TABLE_X86V3) rows = kX86V3Rows;
#endif
    if (!rows || geometry < 0 || geometry >= CV_BLIT_GEOMETRIES) return nullptr;
    const uint32_t* selectors = Selectors(Supported{});
    for (size_t i = 0; i < kSelectorCount; ++i) {
        if (selectors[i] == selector) return rows[geometry]()[i];
    }
    return nullptr;
}

bool CvBlitTableAvailable(CvBlitTable table)
{
    if (table == CV_BLIT_TABLE_BASELINE) return true;
#if defined(DM_BLIT_X86V3)
    if (table == CV_BLIT_TABLE_X86V3) return PlatHasX86V3();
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
