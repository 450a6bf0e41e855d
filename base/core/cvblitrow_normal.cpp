// The unscaled loops of the baseline table (the instruction set every x86-64 has).
#include "base/core/cvblitloop_normal.h"

CV_BLIT_LOOP_ROW(NormalLoop, CvBlitRowNormal)
