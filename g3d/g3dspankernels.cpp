// The baseline table of span loops (the instruction set every x86-64 has), and the
// choice, made once, between it and the x86-64-v3 table.
#include "g3d/g3dspankernels.h"

#include "g3d/g3dspanloops.h"

const G3DSpanKernels& G3DSpanKernelsBaseline() { return kSpanKernels; }

namespace {

struct Active {
    CvBlitTable table;
    const G3DSpanKernels* kernels;
};

const G3DSpanKernels* TableOf(CvBlitTable table)
{
#if defined(DM_SPAN_X86V3)
    if (table == CV_BLIT_TABLE_X86V3)
        return &G3DSpanKernelsX86V3();
#endif
    return table == CV_BLIT_TABLE_BASELINE ? &G3DSpanKernelsBaseline() : nullptr;
}

Active& ActiveTable()
{
    static Active active = [] {
        const CvBlitTable t = CvBlitTableAvailable(CV_BLIT_TABLE_X86V3) && TableOf(CV_BLIT_TABLE_X86V3)
                                  ? CV_BLIT_TABLE_X86V3
                                  : CV_BLIT_TABLE_BASELINE;
        return Active{t, TableOf(t)};
    }();
    return active;
}

} // namespace

const G3DSpanKernels& G3DActiveSpanKernels() { return *ActiveTable().kernels; }

CvBlitTable G3DActiveSpanTable() { return ActiveTable().table; }

bool G3DUseSpanTable(CvBlitTable table)
{
    const G3DSpanKernels* kernels = TableOf(table);
    if (!kernels || !CvBlitTableAvailable(table))
        return false;
    ActiveTable() = Active{table, kernels};
    return true;
}
