// Runs span tests with each span table: the test's parameter names the table in use
// for the test, and the table chosen at start-up is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "g3d/g3dspankernels.h"

namespace g3dtest {

inline const CvBlitTable kSpanTables[] = {CV_BLIT_TABLE_BASELINE, CV_BLIT_TABLE_X86V3};

inline std::string SpanTableName(const ::testing::TestParamInfo<CvBlitTable>& info)
{
    return info.param == CV_BLIT_TABLE_X86V3 ? "x86v3" : "baseline";
}

// Uses a table for its lifetime (skipping the test when the processor does not run it).
class SpanTableInUse {
public:
    SpanTableInUse() : saved_(G3DActiveSpanTable()) {}
    ~SpanTableInUse() { G3DUseSpanTable(saved_); }
    bool Use(CvBlitTable table) { return G3DUseSpanTable(table); }

private:
    CvBlitTable saved_;
};

} // namespace g3dtest

// In a fixture's SetUp: the parameter's table, or the test skipped.
#define G3D_USE_SPAN_TABLE_OR_SKIP(scope, table)                                                                 \
    do {                                                                                                           \
        if (!(scope).Use(table))                                                                                   \
            GTEST_SKIP() << "this processor does not run the table";                                              \
    } while (0)
