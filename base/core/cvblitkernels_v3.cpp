// The table of blitter loops compiled for x86-64-v3 (AVX2: sixteen pixels per
// vector). Only called when the processor has those features.
#include "base/core/cvblitkernels.h"

#include "base/core/cvblitloops.h"

#if !defined(__AVX2__)
#error "this file is compiled with -march=x86-64-v3"
#endif

CVBLITKERNEL CvFindBlitKernelX86V3(int geometry, uint32_t selector) { return FindLoop(geometry, selector); }
