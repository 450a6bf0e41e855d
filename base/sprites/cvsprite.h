// Sprite instances: one positioned, animated appearance of a shared sprite
// description (placement, depth, phase, rotation, zoom, alpha, anchor, the
// animation machine and the hit tests), and the bookkeeping that keeps its
// layer's dirty rectangles right: every change marks the old rectangle dirty at
// once and the new one at the layer's next pre-paint.
#pragma once

#include "base/sprites/cvspritebase.h"
#include "platform/wintypes.h"

#include <cstdint>

class CVSPRITE;

// What a sprite sees of the area that holds it: the area's size and the shift
// (scroll offset) of its content.
struct CVSPRITEAREA {
    uint32_t SizeX = 0, SizeY = 0;
    int32_t ShiftX = 0, ShiftY = 0;
};

// The owner of placed sprites: the sprite layer, which lives above this folder,
// implements it; only the owner sets a sprite's pLayer.
class CVSPRITEOWNER {
public:
    // The sprite's rectangle to the window.
    virtual void InvalidateSprite(CVSPRITE* sprite) = 0;
    // Takes the sprite out of the z-sorted list and inserts it again under z,
    // after every sprite of equal z.
    virtual void ResortSprite(CVSPRITE* sprite, int32_t z) = 0;
    virtual CVSPRITEAREA SpriteArea() const = 0;

protected:
    ~CVSPRITEOWNER() = default;
};

// A coordinate argument of SetPos that keeps the coordinate as it is.
constexpr int32_t CV_KEEP = 87654321;

class CVSPRITE {
public:
    // No description; alpha 32, zoom 1024, everything else 0, no animation.
    CVSPRITE();
    // A copy of a sprite that has a description: it shares the description, has
    // no layer, plays no animation and takes the source's flags, alpha, zoom,
    // rotation and phase. Fatal "pSpr" for null, "pSpr->pBase" without description.
    explicit CVSPRITE(const CVSPRITE* pSpr);
    CVSPRITE(const CVSPRITE& other) : CVSPRITE(&other) {}
    CVSPRITE& operator=(const CVSPRITE&) = delete;
    // Releases the description unless KeepBase is set; does not touch the layer.
    virtual ~CVSPRITE();

    // Loading. Load and LoadBitmap answer 1, or 0 when the file is missing and
    // mustExist is 0 (the sprite then has no description).
    void ApplyBase();
    int Load(const wchar_t* name, int mustExist, int doubleSize);
    int LoadA(const char* name, int mustExist, int doubleSize);
    int LoadBitmap(const wchar_t* name, int mustExist, int doubleSize);
    int LoadBitmapA(const char* name, int mustExist, int doubleSize);
    CVSPRITE* LoadBitmapAt(const wchar_t* name, int x, int y, int z, uint32_t flags, int mustExist, int doubleSize);
    CVSPRITE* LoadBitmapAtA(const char* name, int x, int y, int z, uint32_t flags, int mustExist, int doubleSize);
    // A new anonymous description around an existing bitmap (one more reference).
    void InitFromBitmap(CVBITMAP* bitmap);
    // A new w x h bitmap held by this sprite's description alone.
    void CreateBlank(int w, int h);
    // A size x size colour-keyed sprite showing an icon. The platform's icons are
    // tokens without pictures, so the sprite stays all colour key (transparent).
    void CreateFromIcon(HICON icon, int size);

    // Phases and the animation machine; AnimStep is called once per tick by
    // whoever plays an animation.
    void SetPhase(int phase);
    void PlayAnim(const char* name);
    void StopAnim();
    void StopAnimNow();
    void AnimStep();

    // Placement and look; each change invalidates before it.
    void SetPos(int x, int y, int z);
    void SetPosClamped(int x, int y, int z);
    void SetPosAligned(uint32_t align, int x, int y);
    void MoveBy(int dx, int dy);
    void SetRotation(int32_t angle);
    void SetZoom(uint32_t zoom);
    void Show(int show);
    void AddFlags(uint32_t bits);
    void ClearFlags(uint32_t bits);
    // Replaces the flag word without invalidating. ALPHA_PIXEL on a plain bitmap
    // without an opacity plane is a fatal assertion.
    void SetFlags(uint32_t flags);
    void SetAlpha(uint32_t alpha);
    int AddAlpha(int delta);
    int IsVisible() const { return (Flags & INVISIBLE) ? 0 : 1; }

    // The area the sprite covers, with (originX, originY) subtracted from its
    // position; right and bottom exclusive. For a turned sprite it holds
    // everything the rotozoom blitter draws.
    RECT GetRect(int originX, int originY) const;
    int HitTest(int px, int py, int originX, int originY) const;
    // A hit on a drawn pixel: not the colour key and, with ALPHA_PIXEL, not fully
    // transparent. Turned and zoomed sprites answer their rectangle.
    int HitTestPixel(int px, int py, int originX, int originY) const;

    // Marks the current rectangle dirty in the layer (once until the layer's
    // next pre-paint) and marks the sprite pending.
    void Invalidate();
    // Copy on write: afterwards this sprite alone references its description and
    // that description's bitmap.
    void MakeUnique();
    // Composites the other sprite's current phase over this one's with both
    // opacity planes (a missing plane counts as opaque).
    void AlphaCompose(const CVSPRITE* pSprite2);

    uint32_t Flags = 0;             // the sprite flag word (cvspritebase.h)
    int32_t PosX = 0, PosY = 0;     // the point the grab bits anchor (the centre when turned)
    int32_t PosZ = 0;               // depth: the layer's sort key
    int32_t SizeX = 0, SizeY = 0;   // one phase, before zoom
    CVSPRITEBASE* pBase = nullptr;  // one reference in the sprite stock
    CVSPRITEOWNER* pLayer = nullptr;  // the layer that holds the sprite
    int32_t Phase = 0;              // -1 while none is selected
    int32_t Rotation = 0;           // CVANGLE, 16.16 degrees
    uint32_t Zoom = 1024;           // CVZOOM, 1024 = 1.0
    int32_t PhaseOffset = 0;        // first pixel of the phase in the bitmap
    int32_t KeepBase = 0;           // the destructor leaves pBase alone
    int16_t Anim = -1;              // running animation; -1 none, -2 stop at the next step
    int16_t QueuedAnim = -1;        // next animation; -1 none, -2 stop after the outro
    int16_t DelayCount = 0;         // ticks before the next step
    int16_t QueuedDelay = 0;        // delay of the queued animation
    uint8_t Stage = 0;              // 0 intro, 1 loop, 2 outro, 3 switch
    int8_t Letter = 0;              // next character of the stage string
    uint8_t Alpha = 32;             // CVALPHA
    uint8_t Pending = 0;            // the rectangle is still to be invalidated

private:
    void SetPhaseFields();
    void ApplyDescription();
    void SwitchAnim();
};

// A new sprite around a plain bitmap file (which must exist) with the given
// flags (also the description's DefFlags) and phase height.
CVSPRITE* CvCreateBitmapSprite(const wchar_t* name, uint32_t flags, int stripes);
