// The table of span loops compiled for x86-64-v3 (AVX2: sixteen pixels per vector).
// Only used when the processor has those features.
#include "g3d/g3dspankernels.h"

#include "g3d/g3dspanloops.h"

#if !defined(__AVX2__)
#error "this file is compiled with -march=x86-64-v3"
#endif

const G3DSpanKernels& G3DSpanKernelsX86V3() { return kSpanKernels; }
