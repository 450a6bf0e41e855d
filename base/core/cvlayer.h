// The layer base class and the paint target. A layer is a rectangle of a window
// that paints itself into the frame buffer; the window (cvlayer_window.h) keeps
// its layers sorted by z and asks each visible one to paint the dirty parts of it.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

class CVWINDOW;
class CVSPRITE;
struct CVBLITCLIP;

// Layer flags.
constexpr uint32_t LAYER_SHIFTREDRAW = 0x8;   // a changed shift invalidates the layer
constexpr uint32_t LAYER_FOLLOWSIZE = 0x20;   // the window sets the layer's size
constexpr uint32_t LAYER_FOLLOWSHIFT = 0x40;  // the window hands its shift to the layer

// The target of every layer Paint and every blitter.
struct CVPAINTDATA {
    int32_t BitsPerPixel;   // 16 for the frame buffer
    int32_t BytesPerPixel;  // 2 for the frame buffer
    int32_t Stride;         // bytes from one row to the next
    uint16_t* pPixels;      // during Paint: the window's top-left pixel (RGB565)
    RECT Clip;              // during Paint: the part to paint, window coordinates
};

// The pixel at window coordinates (x, y) of a paint target.
inline uint16_t* CvPaintPixel(const CVPAINTDATA* data, int x, int y)
{
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(data->pPixels) +
                                       static_cast<intptr_t>(y) * data->Stride +
                                       static_cast<intptr_t>(x) * data->BytesPerPixel);
}

// Paint contract: Paint is called only for a visible layer, once for each dirty
// rectangle of the window that meets the layer rectangle, lowest z first, with a
// non-empty clip (window coordinates) inside both; the layer writes no pixel
// outside the clip and may change the record's clip during its call.
class CVLAYER {
public:
    CVLAYER() = default;
    // Takes the layer out of its window (without invalidating); fatal when the
    // window named as parent does not hold it.
    virtual ~CVLAYER();
    CVLAYER(const CVLAYER&) = delete;
    CVLAYER& operator=(const CVLAYER&) = delete;

    // Position and size changes invalidate the old and the new rectangle.
    virtual void SetPos(int x, int y);
    virtual void SetSize(uint32_t w, uint32_t h);
    virtual void SetShift(int x, int y);
    virtual void Paint(CVPAINTDATA* pPaintData) = 0;
    // Called once per window paint, before the dirty grid is read.
    virtual void PrePaint();
    // Marks the layer rectangle dirty in its window (nothing without a window).
    virtual void Invalidate();
    virtual void Dump();

    int IsVisible() const { return static_cast<int>(Visible & 1); }
    void SetParent(CVWINDOW* window) { pParent = window; }
    // (x, y, x + w, y + h) in window coordinates.
    RECT GetRect() const;

    // The sprite blitters (cvlayer_blitters.h): draw one sprite into a paint
    // target within a clip. BlitSprite builds the clip from this layer when none
    // is given and picks the geometry by the sprite's rotate-zoom bits.
    void BlitSprite(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);
    void BlitNormal(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);
    void BlitZoomed(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);
    void BlitZoomedHQ(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);
    void BlitRotoZoomed(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);
    void BlitRLE(CVPAINTDATA* pPaintData, CVSPRITE* pSpr, CVBLITCLIP* clip);

    int32_t nKind = 0;         // subclass type code: 0 base, 8 3D layers, 14 2D layers
    uint32_t Flags = 0;        // LAYER_ flags
    CVWINDOW* pParent = nullptr;
    int32_t bWholeDirty = 1;   // the whole layer was invalidated (cleared by subclasses)
    uint32_t Visible = 1;      // bit 0: takes part in PrePaint and Paint
    int32_t PosX = 0;
    int32_t PosY = 0;
    uint32_t PosZ = 0;         // the window's sort key
    uint32_t SizeX = 0;
    uint32_t SizeY = 0;
    int32_t ShiftX = 0;        // scroll offset of the content
    int32_t ShiftY = 0;
};

// One line of a layer or window dump, to the debug console.
void CvDumpLine(const wchar_t* text);
