// Sprite instances: loading, phases, the animation machine, placement and the
// invalidation protocol.
#include "base/sprites/cvsprite.h"

#include "base/libc/cverror.h"
#include "base/libc/cvrandom.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritegeometry.h"
#include "base/sprites/cvspritestock.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// A narrow name widened byte by byte, cut at 255 characters.
struct WideName {
    // Holds at most 255 characters plus the terminator.
    wchar_t text[256];
    explicit WideName(const char* name)
    {
        size_t i = 0;
        // Bytes are read as unsigned, so codes 128..255 become the same wide codes rather than
        // negative values. A null name gives an empty string.
        for (; name && name[i] && i < 255; ++i) text[i] = static_cast<wchar_t>(static_cast<unsigned char>(name[i]));
        text[i] = 0;
    }
};

constexpr uint32_t kDoubleSize = 0x2000000;  // GFX_DOUBLE as a stock load flag

}  // namespace

// A default sprite has no description, so ApplyBase sets the neutral look: alpha 32, zoom 1024, no
// flags, phase 0.
CVSPRITE::CVSPRITE() { ApplyBase(); }

CVSPRITE::CVSPRITE(const CVSPRITE* pSpr)
{
    CV_ASSERT(pSpr);
    CV_ASSERT(pSpr->pBase);
    pBase = pSpr->pBase;
    // The copy shares the source's description and takes its own reference, which its destructor
    // gives back.
    if (CvSpriteStock) CvSpriteStock->AddRef(pBase);
    ApplyBase();
    Flags = pSpr->Flags;
    Alpha = pSpr->Alpha;
    Zoom = pSpr->Zoom;
    Rotation = pSpr->Rotation;
    // The copy shows the source's phase (number and pixels agree).
    Phase = pSpr->Phase;
    PhaseOffset = pSpr->PhaseOffset;
    // The copy has no invalidation on record yet, so its first change will report its rectangle.
    Pending = 0;
}

CVSPRITE::~CVSPRITE()
{
    // A sprite with KeepBase set does not release its description here.
    if (pBase && !KeepBase && CvSpriteStock) CvSpriteStock->Release(pBase);
}

// The description's look: alpha, rotation, flags, zoom, size and phase.
void CVSPRITE::ApplyDescription()
{
    if (!pBase) {
        Alpha = 32;
        Rotation = 0;
        Zoom = 1024;
        PhaseOffset = 0;
        Flags = 0;
        Phase = 0;
        return;
    }
    Alpha = pBase->DefAlpha;
    Rotation = pBase->DefRotate;
    Flags = pBase->DefFlags;
    // Zoom is in 1/1024 units (GetRect scales by Zoom >> 10), so 1024 is natural size.
    Zoom = static_cast<uint32_t>(pBase->DefZoom);
    SizeX = pBase->pBmp ? pBase->pBmp->Width : 0;
    PhaseOffset = 0;
    if (pBase->Stripes != 0) {
        SizeY = pBase->Stripes;
        // Phase -1 makes SetPhase apply even a DefPhase of 0, since SetPhase ignores a phase equal
        // to the current one. A DefPhase of -1 picks a random stripe.
        Phase = -1;
        SetPhase(pBase->DefPhase);
    } else {
        SizeY = pBase->pBmp ? pBase->pBmp->Height : 0;
        Phase = 0;
    }
}

void CVSPRITE::ApplyBase()
{
    ApplyDescription();
    PosX = PosY = PosZ = 0;
    Anim = -1;
    QueuedAnim = -1;
    DelayCount = 0;
}

int CVSPRITE::Load(const wchar_t* name, int mustExist, int doubleSize)
{
    CV_ASSERT(CvSpriteStock);
    if (pBase) CvSpriteStock->Release(pBase);
    pBase = CvSpriteStock->Load(name, doubleSize ? kDoubleSize : 0, mustExist);
    // A failed optional load leaves pBase null and the earlier look fields unchanged.
    if (!pBase && !mustExist) return 0;
    CV_ASSERT(pBase);
    CV_ASSERT(pBase->pBmp);
    ApplyDescription();
    return 1;
}

int CVSPRITE::LoadA(const char* name, int mustExist, int doubleSize)
{
    WideName wide(name);
    return Load(wide.text, mustExist, doubleSize);
}

int CVSPRITE::LoadBitmap(const wchar_t* name, int mustExist, int doubleSize)
{
    CV_ASSERT(CvSpriteStock);
    CV_ASSERT(CvBmpStock);
    if (pBase) CvSpriteStock->Release(pBase);
    pBase = nullptr;
    // A new description around a stock bitmap with no stripes, so the whole bitmap is a single
    // phase.
    CVSPRITEBASE* base = new CVSPRITEBASE;
    base->pBmp = CvBmpStock->Load(name, doubleSize ? kDoubleSize : 0, mustExist);
    if (!base->pBmp) {
        // The description never reached the sprite stock, so it is deleted directly.
        delete base;
        return 0;
    }
    CvSpriteStock->Add(base);
    pBase = base;
    // Position and animation state are kept; only the look is reset.
    Flags = base->DefFlags = 0;
    SizeX = base->pBmp->Width;
    SizeY = base->pBmp->Height;
    base->Stripes = 0;
    Alpha = base->DefAlpha = 32;
    base->DefPhase = 0;
    Rotation = base->DefRotate = 0;
    base->DefZoom = 1024;
    Zoom = 1024;
    PhaseOffset = 0;
    return 1;
}

int CVSPRITE::LoadBitmapA(const char* name, int mustExist, int doubleSize)
{
    WideName wide(name);
    return LoadBitmap(wide.text, mustExist, doubleSize);
}

CVSPRITE* CVSPRITE::LoadBitmapAt(const wchar_t* name, int x, int y, int z, uint32_t flags, int mustExist,
                                 int doubleSize)
{
    if (!LoadBitmap(name, mustExist, doubleSize)) return nullptr;
    // flags 0 keeps the cleared flags from LoadBitmap; any other value sets both the description
    // default and the sprite.
    if (flags) Flags = pBase->DefFlags = flags;
    PosX = x;
    PosY = y;
    PosZ = z;
    return this;
}

CVSPRITE* CVSPRITE::LoadBitmapAtA(const char* name, int x, int y, int z, uint32_t flags, int mustExist,
                                  int doubleSize)
{
    WideName wide(name);
    return LoadBitmapAt(wide.text, x, y, z, flags, mustExist, doubleSize);
}

void CVSPRITE::InitFromBitmap(CVBITMAP* bitmap)
{
    CV_ASSERT(bitmap);
    CV_ASSERT(CvSpriteStock);
    if (pBase) CvSpriteStock->Release(pBase);
    CVSPRITEBASE* base = new CVSPRITEBASE;
    base->pBmp = bitmap;
    base->DefAlpha = 32;
    base->DefFlags = 0;
    base->DefPhase = 0;
    base->DefRotate = 0;
    base->DefZoom = 1024;
    // Stripes equal to the height make one phase that covers the whole bitmap.
    base->Stripes = bitmap->Height;
    CvSpriteStock->Add(base);
    // The description now holds the bitmap. With a bitmap stock present, the bitmap also gains a
    // reference there for that description.
    if (CvBmpStock) CvBmpStock->AddRef(bitmap);
    pBase = base;
    Alpha = 32;
    Rotation = 0;
    Zoom = 1024;
    PhaseOffset = 0;
    Flags = 0;
    PosX = PosY = PosZ = 0;
    SizeX = bitmap->Width;
    SizeY = bitmap->Height;
}

void CVSPRITE::CreateBlank(int w, int h)
{
    CV_ASSERT(CvBmpStock);
    CV_ASSERT(w >= 0 && h >= 0);
    CVBITMAP* bitmap = new CVBITMAP;
    bitmap->Width = w;
    bitmap->Height = h;
    // Value-initialised, so the blank starts all zero (black).
    bitmap->pPixels = new uint16_t[static_cast<size_t>(w) * static_cast<size_t>(h)]();
    CvBmpStock->Add(bitmap);
    InitFromBitmap(bitmap);
    // Drops the reference taken by Add, leaving the one InitFromBitmap took for the description.
    CvBmpStock->Release(bitmap);
}

void CVSPRITE::CreateFromIcon(HICON icon, int size)
{
    (void)icon;  // no picture to draw: the platform's icons are tokens
    CreateBlank(size, size);
    AddFlags(TRANS_COLOR);
    CVBITMAP* bitmap = pBase->pBmp;
    std::fill(bitmap->pPixels, bitmap->pPixels + static_cast<size_t>(size) * static_cast<size_t>(size), CV_COLORKEY);
}

CVSPRITE* CvCreateBitmapSprite(const wchar_t* name, uint32_t flags, int stripes)
{
    CVSPRITE* sprite = new CVSPRITE;
    // SizeY stays the full bitmap height even though Stripes is overwritten below; SetPhase checks
    // rows against the bitmap because of this.
    sprite->LoadBitmapAt(name, 0, 0, 0, 0, 1, 0);
    sprite->pBase->DefFlags = flags;
    sprite->Flags = flags;
    sprite->pBase->Stripes = stripes;
    return sprite;
}

// ---- Phases and animation ------------------------------------------------------

void CVSPRITE::SetPhase(int phase)
{
    if (!pBase) return;
    const int32_t stripes = pBase->Stripes;
    const int count = pBase->PhaseCount();
    if (stripes > 0 && phase == -1) {
        if (count <= 0) return;  // no whole phase to choose from
        // -1 picks a random whole stripe: with a count of 4 the phase is 0..3.
        phase = CvRand() % count;
    }
    // Nothing changes for an unstriped description, the current phase or a negative phase.
    if (stripes == 0 || phase == Phase || phase < 0) return;
    if (phase >= count) return;
    // A phase must hold SizeY rows of the bitmap (a sprite whose SizeY is not its
    // phase height, as CvCreateBitmapSprite makes, would read past the bitmap).
    if (static_cast<int64_t>(phase) * stripes + SizeY > pBase->pBmp->Height) return;
    // Invalidation comes before the change, so the old look's rectangle is reported.
    Invalidate();
    Phase = phase;
    // PhaseOffset counts pixels: phase 2 of a 32-wide bitmap with 16-row stripes starts at 2 * 16
    // * 32 = 1024.
    PhaseOffset = phase * stripes * pBase->pBmp->Width;
}

void CVSPRITE::PlayAnim(const char* name)
{
    int found = -1;
    if (pBase && name) {
        // Names are compared without regard to ASCII case, and the first match wins.
        for (int i = 0; i < pBase->Anims.Count(); ++i) {
            const CVSPRITEANIM* anim = pBase->Anims[i];
            if (anim->pName && strcasecmp(anim->pName, name) == 0) {
                found = i;
                break;
            }
        }
    }
    if (found < 0) {
        // An unknown or null name cancels any queued animation but lets the current one run on.
        QueuedAnim = -1;
        return;
    }
    const CVSPRITEANIM* anim = pBase->Anims[found];
    // Idle (-1) or stopping (-2) starts the animation at once. A running one instead queues it,
    // with its delay, to take over at the end of the current stage.
    if (Anim == -1 || Anim == -2) {
        Anim = static_cast<int16_t>(found);
        // Starts at the first part present: 0 intro, 1 loop, 2 outro.
        Stage = anim->pIntro ? 0 : (anim->pLoop ? 1 : 2);
        Letter = 0;
        DelayCount = 0;
        QueuedAnim = -1;
    } else {
        QueuedAnim = static_cast<int16_t>(found);
        QueuedDelay = static_cast<int16_t>(anim->Delay);
    }
}

// The queued -2 is installed by SwitchAnim at the end of a stage, and the step after that goes
// idle.
void CVSPRITE::StopAnim() { QueuedAnim = -2; }

// Takes effect on the next AnimStep, which turns -2 into idle without showing another frame.
void CVSPRITE::StopAnimNow() { Anim = -2; }

void CVSPRITE::SwitchAnim()
{
    Anim = QueuedAnim;
    // QueuedDelay was captured when the animation was queued. Stage 0 lets AnimStep skip any parts
    // that are missing.
    DelayCount = QueuedDelay;
    Letter = 0;
    Stage = 0;
    QueuedAnim = -1;
}

void CVSPRITE::AnimStep()
{
    if (Anim == -1) return;
    if (Anim == -2) {
        Anim = -1;
        return;
    }
    // A Delay of 2 shows each frame for three steps: two countdown steps, then the next frame.
    if (DelayCount > 0) {
        --DelayCount;
        return;
    }
    if (!pBase || Anim < 0 || Anim >= pBase->Anims.Count()) {  // a description without that animation
        Anim = -1;
        return;
    }
    const CVSPRITEANIM* anim = pBase->Anims[Anim];
    // Missing parts are skipped in order. An animation with no parts at all switches at once to
    // whatever is queued.
    if (Stage == 0 && !anim->pIntro) Stage = 1;
    if (Stage == 1 && !anim->pLoop) Stage = 2;
    if (Stage == 2 && !anim->pOutro) Stage = 3;
    if (Stage >= 3) {
        SwitchAnim();
        return;
    }
    const char* text = Stage == 0 ? anim->pIntro : (Stage == 1 ? anim->pLoop : anim->pOutro);
    // Each letter names a phase: 'A' is 0, 'C' is 2. Characters below 'A' give negative phases,
    // which SetPhase ignores.
    SetPhase(static_cast<signed char>(text[Letter]) - 65);
    Letter = static_cast<int8_t>(Letter + 1);
    // The letter index is a signed byte: past 127 the stage counts as ended.
    if (Letter < 0 || text[Letter] == 0) {
        // At a stage's end the loop repeats until something is queued. A queued animation plays
        // the outro first if there is one, and the outro's end goes idle or switches.
        const bool queued = QueuedAnim != -1;
        if (Stage == 0) {
            if (!queued) {
                Stage = 1;
                Letter = 0;
            } else if (anim->pOutro) {
                Stage = 2;
                Letter = 0;
            } else {
                SwitchAnim();
            }
        } else if (Stage == 1) {
            if (!queued) {
                Letter = 0;
            } else if (anim->pOutro) {
                Stage = 2;
                Letter = 0;
            } else {
                SwitchAnim();
            }
        } else {
            if (!queued) Anim = -1;
            else SwitchAnim();
        }
    }
    // Loads the delay of whatever animation is now current, including one just switched in. An
    // idle or stopping sprite keeps its DelayCount.
    if (Anim >= 0 && Anim < pBase->Anims.Count()) DelayCount = static_cast<int16_t>(pBase->Anims[Anim]->Delay);
}

// ---- Placement and look ------------------------------------------------------------

void CVSPRITE::SetPos(int x, int y, int z)
{
    // CV_KEEP keeps a coordinate as it is.
    if (x == CV_KEEP) x = PosX;
    if (y == CV_KEEP) y = PosY;
    if (z == CV_KEEP) z = PosZ;
    if (x == PosX && y == PosY && z == PosZ) return;
    Invalidate();
    PosX = x;
    PosY = y;
    // The layer re-sorts while PosZ still holds the old depth, with the new depth passed as an
    // argument.
    if (z != PosZ && pLayer) pLayer->ResortSprite(this, z);
    PosZ = z;
}

void CVSPRITE::SetPosClamped(int x, int y, int z)
{
    SetPos(x, y, z);
    if (!pLayer) return;
    const CVSPRITEAREA area = pLayer->SpriteArea();
    const RECT r = GetRect(area.ShiftX, area.ShiftY);
    // The rectangle must fit columns 1..SizeX + 1 of the area. Left and top are clamped second, so
    // a sprite larger than the area ends up pinned at 1.
    const int32_t maxRight = static_cast<int32_t>(area.SizeX) + 1;
    const int32_t maxBottom = static_cast<int32_t>(area.SizeY) + 1;
    int dx = 0, dy = 0;
    if (r.right > maxRight) dx = maxRight - r.right;
    if (r.left + dx < 1) dx = 1 - r.left;
    if (r.bottom > maxBottom) dy = maxBottom - r.bottom;
    if (r.top + dy < 1) dy = 1 - r.top;
    if (dx || dy) SetPos(PosX + dx, PosY + dy, CV_KEEP);
}

void CVSPRITE::SetPosAligned(uint32_t align, int x, int y)
{
    // Invalidates even when the position ends up unchanged.
    Invalidate();
    if (pLayer) {
        const CVSPRITEAREA area = pLayer->SpriteArea();
        const int32_t w = static_cast<int32_t>(area.SizeX), h = static_cast<int32_t>(area.SizeY);
        if (x != CV_KEEP) {
            // Low nibble 2 centres and 3 right-aligns; low byte 0x2n centres and 0x4n
            // bottom-aligns. Example: area width 320, sprite 64, align 2, x 0 gives x = 128.
            if ((align & 0xF) == 2) x += (w - SizeX) / 2;
            else if ((align & 0xF) == 3) x += w - SizeX;
        }
        if (y != CV_KEEP) {
            const uint32_t low = align & 0xFF;
            if (low >= 0x20 && low <= 0x2F) y += (h - SizeY) / 2;
            else if (low >= 0x40 && low <= 0x4F) y += h - SizeY;
        }
    }
    SetPos(x, y, PosZ);
}

void CVSPRITE::MoveBy(int dx, int dy)
{
    // Unlike SetPos, this neither handles CV_KEEP nor re-sorts depth.
    if (!dx && !dy) return;
    Invalidate();
    PosX += dx;
    PosY += dy;
}

void CVSPRITE::SetRotation(int32_t angle)
{
    if (angle == Rotation) return;
    Invalidate();
    Rotation = angle;
}

void CVSPRITE::SetZoom(uint32_t zoom)
{
    if (zoom == Zoom) return;
    Pending = 0;  // the rectangle at the old zoom is marked now, whatever was pending
    Invalidate();
    Zoom = zoom;
}

void CVSPRITE::Show(int show)
{
    const uint32_t flags = show ? (Flags & ~INVISIBLE) : (Flags | INVISIBLE);
    if (flags == Flags) return;
    Invalidate();
    Flags = flags;
}

void CVSPRITE::AddFlags(uint32_t bits)
{
    // Invalidates only when at least one requested bit is not yet set.
    if ((Flags & bits) == bits) return;
    Invalidate();
    Flags |= bits;
}

void CVSPRITE::ClearFlags(uint32_t bits)
{
    // Invalidates only when at least one of the bits is set.
    if (!(Flags & bits)) return;
    Invalidate();
    Flags &= ~bits;
}

void CVSPRITE::SetFlags(uint32_t flags)
{
    // A plain bitmap must have an opacity plane for ALPHA_PIXEL; run-length bitmaps are exempt.
    // Unlike the other setters, SetFlags does not invalidate.
    if (pBase && pBase->pBmp && !(pBase->pBmp->Flags & GFX_RLE) && (flags & ALPHA_PIXEL) && !pBase->pBmp->pAlpha)
        CV_FATAL(L"(pBase->pBmp->Flags & GFX_RLE) || (!((_Flags & 2) && !pBase->pBmp->pAlpha))", nullptr, nullptr);
    Flags = flags;
}

void CVSPRITE::SetAlpha(uint32_t alpha)
{
    // Only the low byte is kept: 0x120 is stored as 0x20.
    const uint8_t value = static_cast<uint8_t>(alpha);
    if (value == Alpha) return;
    Invalidate();
    Alpha = value;
}

int CVSPRITE::AddAlpha(int delta)
{
    // Clamped to 0..32. Returns 1 when the value moved and 0 when it was already at the limit.
    const int value = std::clamp(static_cast<int>(Alpha) + delta, 0, 32);
    if (value == Alpha) return 0;
    Invalidate();
    Alpha = static_cast<uint8_t>(value);
    return 1;
}

// ---- Rectangle and hit tests ----------------------------------------------------------

RECT CVSPRITE::GetRect(int originX, int originY) const
{
    int32_t left = PosX - originX;
    int32_t top = PosY - originY;
    int32_t w = 0, h = 0;
    uint32_t grab = Flags;
    const uint32_t rz = Flags & RZ_MASK;
    // Size at zoom, rounded to the nearest pixel: SizeX 100 at zoom 1536 gives (153600 + 512) >>
    // 10 = 150.
    const uint32_t zw = (static_cast<uint32_t>(SizeX) * Zoom + 512) >> 10;
    const uint32_t zh = (static_cast<uint32_t>(SizeY) * Zoom + 512) >> 10;
    if (rz == 0) {
        w = SizeX;
        h = SizeY;
    } else if (rz == RZ_ZOOMED || rz == RZ_HQZOOMED) {
        // Zoomed rectangles get 2 pixels of slack in each direction.
        w = static_cast<int32_t>(zw + 2);
        h = static_cast<int32_t>(zh + 2);
    } else {
        // A rotated sprite is always placed centred on its position, whatever its grab flags.
        grab = GRAB_CENTER;
        // The band of the angle within a half turn (negative angles brought
        // into 0..180 degrees first).
        constexpr int32_t kHalfTurn = 0xB40000;
        int32_t angle = Rotation % kHalfTurn;
        if (angle < 0) angle += kHalfTurn;
        // Angles are degrees << 16, and d is the distance from 90 degrees. Within 10 degrees of
        // level the box is 4/3 of the size; within 20 it is 3/2; otherwise it is a square of 3/2
        // of the longer side.
        const int32_t d = std::abs(angle - 0x5A0000);
        const int32_t iw = static_cast<int32_t>(zw), ih = static_cast<int32_t>(zh);
        if (d > (80 << 16)) {
            w = 4 * iw / 3;
            h = 4 * ih / 3;
        } else if (d > (70 << 16)) {
            w = 3 * iw / 2;
            h = 3 * ih / 2;
        } else {
            w = h = 3 * std::max(iw, ih) / 2;
        }
        w += 2;
        h += 2;
    }
    switch (grab & 0x6000000) {
    case GRAB_RIGHT: left -= w; break;
    case GRAB_HCENTER:
        // Centring adds one pixel before halving: w 100 becomes 101, and left moves back by 50.
        w += 1;
        left -= w / 2;
        break;
    default: break;
    }
    switch (grab & 0x9000000) {
    case GRAB_BOTTOM: top -= h; break;
    case GRAB_VCENTER:
        h += 1;
        top -= h / 2;
        break;
    default: break;
    }
    RECT r{left, top, left + w, top + h};
    if (rz != 0 && rz != RZ_ZOOMED && rz != RZ_HQZOOMED) {
        // The band is a cheap guess that misses long thin sprites at some angles:
        // the rectangle also takes the box the rotozoom blitter scans.
        CVROTOZOOM g;
        // Takes the union with the box the rotozoom blitter covers; when the geometry call fails,
        // only the band estimate is used.
        if (CvRotoZoomGeometry(SizeX, SizeY, Zoom, Rotation, &g)) {
            const int32_t cx = PosX - originX, cy = PosY - originY;
            r.left = std::min(r.left, cx + g.MinX);
            r.top = std::min(r.top, cy + g.MinY);
            r.right = std::max(r.right, cx + g.MaxX);
            r.bottom = std::max(r.bottom, cy + g.MaxY);
        }
    }
    return r;
}

int CVSPRITE::HitTest(int px, int py, int originX, int originY) const
{
    const RECT r = GetRect(originX, originY);
    // The rectangle is half-open: right and bottom are outside.
    return (r.left <= px && px < r.right && r.top <= py && py < r.bottom) ? 1 : 0;
}

int CVSPRITE::HitTestPixel(int px, int py, int originX, int originY) const
{
    if (!HitTest(px, py, originX, originY)) return 0;
    // Zoomed or rotated sprites count as hit anywhere in their rectangle, with no pixel lookup.
    if (Flags & RZ_MASK) return 1;
    if (!pBase || !pBase->pBmp) return 0;
    // The pixel where the blitter puts it.
    int32_t x0 = PosX - originX, y0 = PosY - originY;
    CvBlitGrab(Flags, SizeX, SizeY, x0, y0);
    const int32_t c = px - x0, r = py - y0;
    if (c < 0 || c >= SizeX || r < 0 || r >= SizeY) return 0;
    const CVBITMAP* bmp = pBase->pBmp;
    if (bmp->Width <= 0) return 0;
    uint16_t pixel;
    const ptrdiff_t index = static_cast<ptrdiff_t>(PhaseOffset) + static_cast<ptrdiff_t>(r) * bmp->Width + c;
    if (bmp->Flags & GFX_RLE) {
        // A run-length bitmap has no direct array, so its row is the phase's first row
        // (PhaseOffset / Width) plus r.
        pixel = bmp->GetPixel(c, PhaseOffset / bmp->Width + r);
    } else {
        pixel = bmp->pPixels[index];
    }
    // Colour-key pixels are treated as empty for hits.
    if (pixel == CV_COLORKEY) return 0;
    if ((Flags & ALPHA_PIXEL) && bmp->pAlpha && !(bmp->Flags & GFX_RLE) && bmp->pAlpha[index] == 0) return 0;
    return 1;
}

// ---- Invalidation, copy on write, composition -------------------------------------------

void CVSPRITE::Invalidate()
{
    // While Pending is set, further reports are suppressed. Callers invalidate before changing
    // fields, so the layer gets the rectangle from before the change.
    if (pLayer && !Pending) pLayer->InvalidateSprite(this);
    Pending = 1;
}

void CVSPRITE::MakeUnique()
{
    if (!pBase) return;
    CV_ASSERT(CvSpriteStock);
    // The description is made unique first, so the bitmap from the bitmap stock is stored in the
    // sprite's own description.
    pBase = CvSpriteStock->MakeUnique(pBase);
    if (pBase->pBmp && CvBmpStock) pBase->pBmp = CvBmpStock->MakeUnique(pBase->pBmp);
}

void CVSPRITE::AlphaCompose(const CVSPRITE* pSprite2)
{
    CV_ASSERT(pSprite2);
    CV_ASSERT(pSprite2->SizeX == SizeX);
    CV_ASSERT(pSprite2->SizeY == SizeY);
    CV_ASSERT(pBase && pBase->pBmp && pSprite2->pBase && pSprite2->pBase->pBmp);
    CVBITMAP* dst = pBase->pBmp;
    const CVBITMAP* src = pSprite2->pBase->pBmp;
    CV_ASSERT(!(dst->Flags & GFX_RLE) && !(src->Flags & GFX_RLE));
    // Expands an RGB565 channel to 8 bits with zero low bits: red of 0xF800 gives 0xF8.
    auto expand = [](uint16_t p, int ch) -> int {
        switch (ch) {
        case 0: return (p >> 8) & 0xF8;
        case 1: return (p >> 3) & 0xFC;
        default: return (p << 3) & 0xF8;
        }
    };
    for (int32_t r = 0; r < SizeY; ++r) {
        for (int32_t c = 0; c < SizeX; ++c) {
            const ptrdiff_t di = static_cast<ptrdiff_t>(PhaseOffset) + static_cast<ptrdiff_t>(r) * dst->Width + c;
            const ptrdiff_t si =
                static_cast<ptrdiff_t>(pSprite2->PhaseOffset) + static_cast<ptrdiff_t>(r) * src->Width + c;
            // A missing opacity plane counts as fully opaque (32).
            const int sa = src->pAlpha ? src->pAlpha[si] : 32;
            const int da = dst->pAlpha ? dst->pAlpha[di] : 32;
            if (sa == 0) continue;
            // An opaque source or a transparent destination is copied straight.
            if (sa >= 32 || da == 0) {
                dst->pPixels[di] = src->pPixels[si];
                if (dst->pAlpha) dst->pAlpha[di] = static_cast<uint8_t>(sa);
                continue;
            }
            // Compositing on a 0..32 scale: da 16 and sa 16 give a = 16 + 16 - 8 = 24. A black
            // destination under a source channel of 248 gives (16 * 248) / 24 = 165.
            const int a = da + sa - da * sa / 32;
            int out[3];
            for (int ch = 0; ch < 3; ++ch) {
                const int cs = expand(src->pPixels[si], ch), cd = expand(dst->pPixels[di], ch);
                out[ch] = std::min(255, (da * cd + sa * cs - ((sa * cd * da) >> 5)) / a);
            }
            dst->pPixels[di] = static_cast<uint16_t>(((out[0] & 0xF8) << 8) | ((out[1] & 0xFC) << 3) | (out[2] >> 3));
            if (dst->pAlpha) dst->pAlpha[di] = static_cast<uint8_t>(a);
        }
    }
}
