/*
 * Turns a colour-keyed bitmap into a run list once, then copies those runs into the frame on every
 * paint. The constructor calls Reload. Reload takes the bitmap from the stock and passes it to
 * Encode, which reads the pixels row by row into one sequence for EncodeRuns. Reload then hands
 * the bitmap back, so the layer keeps only the runs. Paint walks the runs from the window's
 * origin, advancing over skips and clipping copies to the frame.
 */
#include "g3d/cvlayer_qbitmap.h"

#include <algorithm>
#include <cstring>

#include "base/core/cvlayer_window.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvbmpstock.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3draster.h"

CVLAYER_QBITMAP::CVLAYER_QBITMAP(const wchar_t* name, int32_t drawX, int32_t drawY)
    : CVLAYER_3D(LAYER_SHIFTREDRAW), Name(name), DrawX(drawX), DrawY(drawY)
{
    Reload();
}

std::vector<uint16_t> CVLAYER_QBITMAP::EncodeRuns(const uint16_t* pixels, size_t count)
{
    std::vector<uint16_t> runs;
    size_t i = 0;
    while (i < count) {
        size_t end = i;
        // Example: the pixels K K A B K, where K is the key colour, give the words 0x8002, 2, A,
        // B, 0x8001, 0xFFFF.
        if (pixels[i] == CV_COLORKEY) {
            while (end < count && pixels[end] == CV_COLORKEY)
                ++end;
            size_t n = end - i;
            // Splitting at 32766 keeps every skip word at or below 0xFFFE, under the end word. A
            // 70000-pixel stretch becomes 0xFFFE, 0xFFFE and then 0x8000 + 4468.
            for (; n > QBITMAP_MAX_SKIP; n -= QBITMAP_MAX_SKIP)
                runs.push_back(static_cast<uint16_t>(QBITMAP_SKIP + QBITMAP_MAX_SKIP));
            if (n > 0)
                runs.push_back(static_cast<uint16_t>(QBITMAP_SKIP + n));
        } else {
            // Copies stop at 32767 pixels, so a count word never sets the skip bit.
            while (end < count && pixels[end] != CV_COLORKEY && end - i < QBITMAP_MAX_COPY)
                ++end;
            runs.push_back(static_cast<uint16_t>(end - i));
            runs.insert(runs.end(), pixels + i, pixels + end);
        }
        i = end;
    }
    runs.push_back(QBITMAP_END);
    runs.shrink_to_fit();
    return runs;
}

void CVLAYER_QBITMAP::Encode(const CVBITMAP* bitmap)
{
    Runs.clear();
    if (!bitmap)
        return;
    // The layer takes the bitmap's size even when the bitmap will not be encoded.
    SetViewSize(static_cast<uint32_t>(bitmap->Width), static_cast<uint32_t>(bitmap->Height));
    SetExtraSize(bitmap->Width, bitmap->Height);
    if (bitmap->Width != G3DFrameWidth || bitmap->Height <= 0)
        return;
    std::vector<uint16_t> pixels;
    pixels.reserve(static_cast<size_t>(bitmap->Width) * static_cast<size_t>(bitmap->Height));
    for (int32_t y = 0; y < bitmap->Height; ++y)
        for (int32_t x = 0; x < bitmap->Width; ++x)
            pixels.push_back(bitmap->GetPixel(x, y));
    Runs = EncodeRuns(pixels.data(), pixels.size());
}

void CVLAYER_QBITMAP::Reload()
{
    CVBITMAP* bitmap = CvBmpStock->Load(Name.c_str(), COLORCORRECT, 1);
    Encode(bitmap);
    // The runs hold their own copies of the pixels, so the bitmap can go back to the stock right
    // after encoding.
    CvBmpStock->Release(bitmap);
}

void CVLAYER_QBITMAP::Paint(CVPAINTDATA* pPaintData)
{
    if (!IsVisible() || Runs.empty())
        return;
    CvCheckFrameTarget(this, pPaintData);
    // Positions count pixels from the frame's first one; the window's origin is the
    // paint target's pixel pointer.
    const int64_t width = G3DFrameWidth, total = width * G3DFrameHeight;
    // Example: with a frame 640 wide, a window at (0, 100) has an origin of 64000. Subtracting the
    // origin from the target pointer gives the frame's first pixel.
    const int64_t origin = pParent ? int64_t(pParent->PosY) * width + pParent->PosX : 0;
    uint16_t* frame = pPaintData->pPixels - origin;
    int64_t at = origin + int64_t(DrawY) * width + DrawX;
    for (size_t w = 0; Runs[w] != QBITMAP_END;) {
        const uint16_t word = Runs[w++];
        if (word & QBITMAP_SKIP) {
            at += word - QBITMAP_SKIP;
            continue;
        }
        // Each copy is cut to the range [0, total). The offset from - at skips the pixels of the
        // run that fall before the frame.
        const int64_t from = std::max<int64_t>(at, 0), to = std::min<int64_t>(at + word, total);
        if (from < to)
            std::memcpy(frame + from, &Runs[w + static_cast<size_t>(from - at)],
                        static_cast<size_t>(to - from) * sizeof(uint16_t));
        at += word;
        // w moves past every pixel of the run, whether or not it was written.
        w += word;
    }
}
