// The sprite blitters' shared pieces: the clip record handed to every blitter,
// the brightness measure of the dynamic blend mode and the usage log of the
// first game. The blitters themselves are operations of CVLAYER (cvlayer.h);
// their pixel loops are in cvblitkernels.h, and the placement of a sprite by its
// grab bits and the turned-and-zoomed geometry, which the sprite's rectangle
// shares, in base/sprites/cvspritegeometry.h.
#pragma once

#include "base/core/cvblitkernels.h"
#include "base/sprites/cvspritegeometry.h"

#include <cstdint>

class CVSPRITE;
struct CVPAINTDATA;

// Where a sprite's coordinates land and which part of the target may be written.
struct CVBLITCLIP {
    int32_t OriginX;  // subtracted from a sprite's x to give its target x
    int32_t OriginY;  // subtracted from a sprite's y to give its target y
    int32_t Top;      // first row that may be written
    int32_t Left;     // first column that may be written
    int32_t Right;    // column after the last one that may be written
    int32_t Bottom;   // row after the last one that may be written
};

// The mean brightness of a target rectangle for the dynamic blend mode: the sum
// of CvPixelBrightness over the rows top..bottom - 1 and columns left..right - 1
// (unsigned 32-bit), divided by rows x 3 x columns.
uint32_t CvMeasureBrightness(const uint16_t* origin, int32_t strideBytes, int32_t left, int32_t top, int32_t right,
                             int32_t bottom);

// The bits of a flag word the usage log keeps: all but ALPHA_AUTO and the top
// byte (grab, hit-test and INVISIBLE bits), which no blitter reads.
constexpr uint32_t CV_BLIT_LOG_MASK = 0xFFFFF7;

// The usage log of the first game: every flag combination drawn, masked with
// CV_BLIT_LOG_MASK, each value once, at most 1024 values, kept in "blitters.dat"
// in the working directory as 32-bit little-endian words. The file is read at the
// first call and rewritten whole whenever a new value arrives; words of a file
// written without the mask are read as they are (they match no new value). The
// second game logs nothing.
void CvLogBlitterUse(uint32_t flags);
// Forgets the table so that the next call reads the file again (tests).
void CvResetBlitterLog();

// Shared by the four geometry blitters: checks the arguments (fatal for null
// target, sprite or clip, or a sprite without description and bitmap) and drops
// ALPHA_PIXEL for good when the bitmap has no opacity plane; fills the target and
// the source of a job from the paint target and the sprite (alphas above 32
// count as 32); and logs the draw (first game), finds the loop of the flags' selector and runs it,
// warning "Blitter not found" when there is none.
void CvCheckBlitArguments(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);
void CvFillBlitSource(CVBLITJOB& job, CVPAINTDATA* pPaintData, const CVSPRITE* pSpr);
void CvRunBlit(int geometry, uint32_t flags, const CVBLITJOB& job);

// The run-length blitter lives above this folder (modules/rle); it registers
// itself here (CvRleRegister, which the program hooks into the engine's start). CVLAYER::BlitRLE hands its arguments to it
// and draws nothing while none is registered.
using CVRLEBLITTER = void (*)(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);
void CvSetRleBlitter(CVRLEBLITTER blitter);
