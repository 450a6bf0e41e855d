// A frame-wide 16-bit overlay (the battle's cockpit frame, a tube overlay and the
// like) painted from a run-length form built once: opaque stretches are block copies,
// stretches of the key colour (CV_COLORKEY) are skipped. The rows are encoded as one
// continuous run and written with the frame's row stride, so only a bitmap exactly as
// wide as the frame paints; one that is not, or did not decode, paints nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "g3d/cvlayer_3d.h"

class CVBITMAP;

// Run words: 1..0x7FFF copy that many following pixels; 0x8001..0xFFFE skip (word -
// 0x8000) pixels; 0xFFFF ends.
constexpr uint16_t QBITMAP_END = 0xFFFF;
constexpr uint16_t QBITMAP_SKIP = 0x8000;
constexpr int32_t QBITMAP_MAX_SKIP = 32766;
constexpr int32_t QBITMAP_MAX_COPY = 32767;

class CVLAYER_QBITMAP : public CVLAYER_3D {
public:
    // Takes the named bitmap from the bitmap stock, colour-corrected (a missing file is
    // fatal there), encodes it and hands it back; the first pixel goes to (drawX, drawY)
    // of the window.
    CVLAYER_QBITMAP(const wchar_t* name, int32_t drawX, int32_t drawY);

    // The runs of pixels taken as one sequence: key stretches as skips (split at
    // 32766), other stretches as copies (split at 32767), then the end word.
    static std::vector<uint16_t> EncodeRuns(const uint16_t* pixels, size_t count);

    // Builds the runs of a bitmap (none when it is null or not as wide as the frame)
    // and takes the bitmap's size as the layer's.
    void Encode(const CVBITMAP* bitmap);
    // Encodes the named bitmap again from the stock (after the colour correction
    // changed and the stock reloaded its bitmaps).
    void Reload();
    // Writes the runs (when visible); pixels that would fall outside the frame are
    // not written.
    void Paint(CVPAINTDATA* pPaintData) override;
    // The overlay keeps no extra size.
    void SetExtraSize(int32_t, int32_t) {}

    std::vector<uint16_t> Runs;  // empty: nothing to paint
    std::wstring Name;
    int32_t DrawX;
    int32_t DrawY;
};
