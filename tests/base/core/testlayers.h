// Layers for the compositing tests: each records its PrePaint and Paint calls
// (clip and target pointer) in a shared log, and can fill its clip with a colour.
#pragma once

#include "base/core/cvlayer.h"
#include "tests/base/core/testrect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dmtest {

struct PaintCall {
    std::string layer;  // name of the layer, "name:pre" for a PrePaint
    RECT clip;
    const uint16_t* pixels;
};

class RecordingLayer : public CVLAYER {
public:
    RecordingLayer(std::vector<PaintCall>* log, std::string name, uint32_t flags = 0, uint16_t colour = 0,
                   int* destroyed = nullptr)
        : log_(log), name_(std::move(name)), colour_(colour), destroyed_(destroyed)
    {
        Flags = flags;
    }
    ~RecordingLayer() override
    {
        if (destroyed_) ++*destroyed_;
    }
    void PrePaint() override
    {
        log_->push_back({name_ + ":pre", RECT{0, 0, 0, 0}, nullptr});
        if (invalidateInPrePaint) Invalidate();
    }
    void Paint(CVPAINTDATA* data) override
    {
        log_->push_back({name_, data->Clip, data->pPixels});
        if (colour_)
            for (int y = data->Clip.top; y < data->Clip.bottom; ++y)
                for (int x = data->Clip.left; x < data->Clip.right; ++x) *CvPaintPixel(data, x, y) = colour_;
        data->Clip = RECT{-1000, -1000, 1000, 1000};  // a layer may change the clip; the window sets it again
    }
    int sizeCalls = 0;
    int shiftCalls = 0;
    void SetSize(uint32_t w, uint32_t h) override
    {
        ++sizeCalls;
        CVLAYER::SetSize(w, h);
    }
    void SetShift(int x, int y) override
    {
        ++shiftCalls;
        CVLAYER::SetShift(x, y);
    }
    bool invalidateInPrePaint = false;

private:
    std::vector<PaintCall>* log_;
    std::string name_;
    uint16_t colour_;
    int* destroyed_;
};

// The names of the Paint calls (PrePaint calls left out).
inline std::vector<std::string> PaintedLayers(const std::vector<PaintCall>& log)
{
    std::vector<std::string> names;
    for (const PaintCall& call : log)
        if (call.layer.find(":pre") == std::string::npos) names.push_back(call.layer);
    return names;
}

}  // namespace dmtest
