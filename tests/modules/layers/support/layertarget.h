// A small frame buffer with a paint record over it, and a window sized to it,
// for the layer tests.
#pragma once

#include "base/core/cvlayer.h"
#include "base/core/cvlayer_window.h"

#include <cstdint>
#include <vector>

namespace dmtest {

struct Frame {
    int w, h;
    std::vector<uint16_t> pixels;
    CVPAINTDATA data;

    Frame(int width, int height, uint16_t fill = 0)
        : w(width), h(height), pixels(static_cast<size_t>(width) * height, fill),
          data{16, 2, width * 2, nullptr, RECT{0, 0, width, height}}
    {
        data.pPixels = pixels.data();
    }
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
    // Paints a layer directly with one clip.
    void PaintLayer(CVLAYER& layer, RECT clip)
    {
        data.pPixels = pixels.data();
        data.Clip = clip;
        layer.Paint(&data);
    }
};

// A window of the frame's size at (0, 0), without a screen.
struct FrameWindow {
    Frame frame;
    CVWINDOW window;

    FrameWindow(int width, int height, uint16_t fill = 0) : frame(width, height, fill)
    {
        window.SetSize(width, height);
        window.SetPos(0, 0);
    }
    // One paint pass over what is dirty; the marks are dropped afterwards.
    void Paint()
    {
        frame.data.pPixels = frame.pixels.data();
        window.Paint(&frame.data);
        window.ClearDirty();
    }
    void PaintAll()
    {
        window.InvalidateAll();
        Paint();
    }
    bool Dirty() const { return !window.DirtyGrid.IsClean(); }
    bool WholeDirty() const
    {
        LISTOFV<RECT> rects;
        window.DirtyGrid.GetRects(rects, RECT{0, 0, frame.w, frame.h});
        return rects.Count() == 1 && rects[0]->left == 0 && rects[0]->top == 0 && rects[0]->right == frame.w &&
               rects[0]->bottom == frame.h;
    }
};

}  // namespace dmtest
