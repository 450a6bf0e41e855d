// The zoomed loops of the x86-64-v3 table (AVX2: sixteen pixels per vector).
// Only called when the processor has those features.
#include "base/core/cvblitloop_zoomed.h"

#if !defined(__AVX2__)
#error "this file is compiled with -march=x86-64-v3"
#endif

CV_BLIT_LOOP_ROW(ZoomedLoop, CvBlitRowZoomedX86V3)
