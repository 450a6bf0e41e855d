// The turned and zoomed loops of the baseline table (the instruction set every x86-64 has).
#include "base/core/cvblitloop_rotozoom.h"

CV_BLIT_LOOP_ROW(RotoZoomLoop, CvBlitRowRotoZoom)
