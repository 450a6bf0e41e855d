// The sprite layer: sprites in and out, pre-paint and paint, hit tests, drawing
// into bitmaps, and the placing of groups.
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include "base/core/cvlayer_window.h"
#include "base/libc/cverror.h"
#include "base/sprites/cvbmpstock.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <memory>

namespace {

// The box test of the hit tests: the sprite's rectangle placed at its position
// plus the layer's position (the shift cancels out).
bool BoxHit(const CVSPRITE* s, const CVLAYER* layer, int px, int py)
{
    // With no layer all offsets are 0, and the sprite's HitTest sees the raw point.
    const int sx = layer ? layer->ShiftX : 0;
    const int sy = layer ? layer->ShiftY : 0;
    const int lx = layer ? layer->PosX : 0;
    const int ly = layer ? layer->PosY : 0;
    return s->HitTest(px + sx, py + sy, -sx - lx, -sy - ly) != 0;
}

// Uses the same offsets as BoxHit, but the sprite's pixel test decides.
bool PixelHit(const CVSPRITE* s, const CVLAYER* layer, int px, int py)
{
    const int sx = layer ? layer->ShiftX : 0;
    const int sy = layer ? layer->ShiftY : 0;
    const int lx = layer ? layer->PosX : 0;
    const int ly = layer ? layer->PosY : 0;
    return s->HitTestPixel(px + sx, py + sy, -sx - lx, -sy - ly) != 0;
}

}  // namespace

CVLAYER_SPRITES::CVLAYER_SPRITES()
{
    nKind = 14;
    Flags = 0x68;
}

CVLAYER_SPRITES::~CVLAYER_SPRITES()
{
    Sprites.DeleteAll();
    Groups.RemoveAll();
}

void CVLAYER_SPRITES::ResortSprite(CVSPRITE* sprite, int32_t z)
{
    // Removed first so that the sprite is listed only once. PosZ keeps its old value and no area
    // is invalidated, so a later Insert would file the sprite under its old z.
    Sprites.Remove(sprite);
    Sprites.Add(sprite, static_cast<uint32_t>(z));
}

CVSPRITEAREA CVLAYER_SPRITES::SpriteArea() const { return CVSPRITEAREA{SizeX, SizeY, ShiftX, ShiftY}; }

void CVLAYER_SPRITES::Insert(CVSPRITE* sprite)
{
    // Filed under PosZ. Paint walks the list from index 0 and the hit tests from the end, so a
    // later sprite is drawn over earlier ones and is hit before them.
    sprite->pLayer = this;
    Sprites.Add(sprite, static_cast<uint32_t>(sprite->PosZ));
}

// Places a new sprite (position, optional phase, flags set and cleared) and
// inserts it under its z.
void CVLAYER_SPRITES::PlaceAndInsert(CVSPRITE* sprite, int x, int y, int z, int phase, uint32_t setFlags,
                                     uint32_t clearFlags)
{
    sprite->PosX = x;
    sprite->PosY = y;
    sprite->PosZ = z;
    // A phase of 0 keeps the sprite's current phase.
    if (phase) sprite->SetPhase(phase);
    sprite->Flags |= setFlags;
    // Set bits go on before clear bits come off, so a bit named in both ends up cleared.
    sprite->Flags &= ~clearFlags;
    Insert(sprite);
}

CVSPRITE* CVLAYER_SPRITES::NewSprite(const wchar_t* name, int x, int y, int z, int phase, uint32_t setFlags,
                                     uint32_t clearFlags)
{
    // Held until the layer takes it, so a refused file (a fatal report that a test or
    // fuzz target leaves through an exception) frees it.
    auto owned = std::make_unique<CVSPRITE>();
    owned->Load(name, 1, 0);
    // Pending makes the next PrePaint invalidate the sprite's area; unlike AddSprite, nothing is
    // invalidated now.
    owned->Pending = 1;
    CVSPRITE* sprite = owned.release();
    PlaceAndInsert(sprite, x, y, z, phase, setFlags, clearFlags);
    return sprite;
}

CVSPRITE* CVLAYER_SPRITES::NewBitmapSprite(const wchar_t* name, int x, int y, int z)
{
    auto owned = std::make_unique<CVSPRITE>();
    // LoadBitmapAt places the sprite itself, so PlaceAndInsert is not used.
    owned->LoadBitmapAt(name, x, y, z, 0, 1, 0);
    owned->Pending = 1;
    CVSPRITE* sprite = owned.release();
    // A bitmap with an alpha channel gets per-pixel alpha on the sprite and in its base's default
    // flags.
    if (sprite->pBase->pBmp->pAlpha) {
        sprite->Flags |= ALPHA_PIXEL;
        sprite->pBase->DefFlags |= ALPHA_PIXEL;
    }
    Insert(sprite);
    return sprite;
}

CVSPRITE* CVLAYER_SPRITES::CloneSprite(const CVSPRITE* source, int x, int y, int z, int phase, uint32_t setFlags,
                                       uint32_t clearFlags)
{
    // A copy of source; like NewSprite, its invalidation waits for PrePaint.
    CVSPRITE* sprite = new CVSPRITE(source);
    sprite->Pending = 1;
    PlaceAndInsert(sprite, x, y, z, phase, setFlags, clearFlags);
    return sprite;
}

void CVLAYER_SPRITES::AddSprite(CVSPRITE* sprite, int x, int y, int z, int phase, uint32_t setFlags,
                                uint32_t clearFlags)
{
    // A null sprite is ignored.
    if (!sprite) return;
    // A sprite belongs to one layer: adding it twice would delete it twice.
    CV_ASSERT(!sprite->pLayer);
    PlaceAndInsert(sprite, x, y, z, phase, setFlags, clearFlags);
    // AddSprite does not set Pending, so it invalidates the area at once.
    InvalidateSprite(sprite);
}

void CVLAYER_SPRITES::CheckOwn(CVSPRITE* pSprite) const
{
    CV_ASSERT(pSprite);
    // Passes for a sprite with no layer as well as for one of this layer.
    CV_ASSERT((!pSprite->pLayer || pSprite->pLayer == this));
}

void CVLAYER_SPRITES::DeleteSprite(CVSPRITE* pSprite)
{
    CheckOwn(pSprite);
    // Invalidated while the sprite still exists, since its rectangle is read.
    InvalidateSprite(pSprite);
    Sprites.Remove(pSprite);
    // A group of this layer must not keep a member whose sprite is gone.
    for (int g = 0; g < Groups.Count(); ++g) {
        CVSPRITEGROUP* group = Groups[g];
        // Walked backwards so that deleting index i does not skip the member that moves into its
        // place.
        for (int i = group->Members.Count() - 1; i >= 0; --i)
            if (group->Members[i]->pSprite == pSprite) group->Members.Delete(i);
    }
    delete pSprite;
}

CVSPRITE* CVLAYER_SPRITES::DetachSprite(CVSPRITE* pSprite)
{
    CheckOwn(pSprite);
    InvalidateSprite(pSprite);
    Sprites.Remove(pSprite);
    // The caller owns the sprite afterwards and may add it to a layer again.
    pSprite->pLayer = nullptr;
    return pSprite;
}

void CVLAYER_SPRITES::DeleteAllSprites()
{
    // From 20 sprites upward the whole layer is invalidated once instead of one rectangle per
    // sprite: 5 sprites give 5 rectangles, 25 give one whole-layer invalidation.
    if (Sprites.Count() >= 20) {
        CVLAYER::Invalidate();
    } else {
        for (int i = 0; i < Sprites.Count(); ++i) InvalidateSprite(Sprites[i]);
    }
    Sprites.DeleteAll();
    // Groups stay registered but lose every member, since their sprites are gone.
    for (int g = 0; g < Groups.Count(); ++g) Groups[g]->Members.RemoveAll();
}

void CVLAYER_SPRITES::ShowSprite(CVSPRITE* sprite, int show)
{
    // An unchanged visibility causes no invalidation.
    if (sprite->IsVisible() == static_cast<uint8_t>(show)) return;
    if (show) {
        sprite->Flags &= ~INVISIBLE;
    } else {
        sprite->Flags |= INVISIBLE;
    }
    InvalidateSprite(sprite);
}

void CVLAYER_SPRITES::SetSpritePhase(CVSPRITE* sprite, int phase)
{
    if (phase == sprite->Phase) return;
    sprite->SetPhase(phase);
    InvalidateSprite(sprite);
}

void CVLAYER_SPRITES::InvalidateSprite(CVSPRITE* sprite)
{
    // Once the whole layer is marked dirty a rectangle adds nothing; PrePaint clears that mark.
    if (bWholeDirty) return;
    // The rectangle uses the origin ShiftX - PosX, ShiftY - PosY, the same origin Paint gives its
    // clip. Without a parent nothing is recorded.
    if (pParent) pParent->InvalidateRect(sprite->GetRect(ShiftX - PosX, ShiftY - PosY));
}

void CVLAYER_SPRITES::PreloadSprite(const wchar_t* name)
{
    // Loaded into a local sprite that is destroyed on return, so nothing is added to the layer.
    CVSPRITE probe;
    probe.Load(name, 0, 0);
}

void CVLAYER_SPRITES::PreloadBitmap(const wchar_t* name)
{
    // Does nothing when no bitmap stock exists.
    if (CvBmpStock) CvBmpStock->Preload(name, 0);
}

void CVLAYER_SPRITES::AddFlagsAll(uint32_t bits)
{
    for (int i = 0; i < Sprites.Count(); ++i) Sprites[i]->AddFlags(bits);
}

void CVLAYER_SPRITES::ClearFlagsAll(uint32_t bits)
{
    for (int i = 0; i < Sprites.Count(); ++i) Sprites[i]->ClearFlags(bits);
}

void CVLAYER_SPRITES::SetFlagsAll(uint32_t flags)
{
    for (int i = 0; i < Sprites.Count(); ++i) Sprites[i]->SetFlags(flags);
}

void CVLAYER_SPRITES::SetLayerAlpha(int alpha)
{
    // LayerAlpha keeps only the low 8 bits, while ALPHA_AUTO sprites get the value as given. Other
    // sprites keep their alpha, and no area is invalidated.
    LayerAlpha = alpha & 0xFF;
    for (int i = 0; i < Sprites.Count(); ++i)
        if (Sprites[i]->Flags & ALPHA_AUTO) Sprites[i]->SetAlpha(static_cast<uint32_t>(alpha));
}

int CVLAYER_SPRITES::AddLayerAlpha(int delta)
{
    // Clamped to 0..32, so 30 plus 5 becomes 32. Each ALPHA_AUTO sprite steps by delta through
    // AddAlpha, and the result is 1 when at least one of them reports a change.
    LayerAlpha = std::clamp(LayerAlpha + delta, 0, 32);
    int changed = 0;
    for (int i = 0; i < Sprites.Count(); ++i)
        if ((Sprites[i]->Flags & ALPHA_AUTO) && Sprites[i]->AddAlpha(delta)) changed = 1;
    return changed;
}

void CVLAYER_SPRITES::PrePaint()
{
    // A whole-layer repaint covers every sprite, so pending marks are only cleared. Resetting the
    // flag lets InvalidateSprite record rectangles again.
    if (bWholeDirty) {
        bWholeDirty = 0;
        for (int i = 0; i < Sprites.Count(); ++i) Sprites[i]->Pending = 0;
        return;
    }
    // Otherwise each sprite marked since the last pass has its area invalidated exactly once.
    for (int i = 0; i < Sprites.Count(); ++i) {
        CVSPRITE* sprite = Sprites[i];
        if (!sprite->Pending) continue;
        if (pParent) pParent->InvalidateRect(sprite->GetRect(ShiftX - PosX, ShiftY - PosY));
        sprite->Pending = 0;
    }
}

void CVLAYER_SPRITES::BlitByZoomBits(CVPAINTDATA* pPaintData, CVSPRITE* sprite, CVBLITCLIP* clip)
{
    // Only the plain, zoomed and roto-zoomed values are drawn. Any other value of the zoom bits,
    // RZ_HQZOOMED included, draws nothing here.
    switch (sprite->Flags & RZ_MASK) {
    case 0: BlitNormal(pPaintData, sprite, clip); break;
    case RZ_ZOOMED: BlitZoomed(pPaintData, sprite, clip); break;
    case RZ_ROTOZOOMED: BlitRotoZoomed(pPaintData, sprite, clip); break;
    default: break;
    }
}

void CVLAYER_SPRITES::Paint(CVPAINTDATA* pPaintData)
{
    CV_ASSERT(pPaintData);
    // The paint clip cut to the layer's rectangle at PosX, PosY of size SizeX by SizeY: a clip
    // left of 0 with PosX 40 gives 40.
    const RECT& c = pPaintData->Clip;
    CVBLITCLIP clip;
    clip.Top = std::max<int32_t>(c.top, PosY);
    clip.Left = std::max<int32_t>(c.left, PosX);
    clip.Right = std::min<int32_t>(c.right, PosX + static_cast<int32_t>(SizeX));
    clip.Bottom = std::min<int32_t>(c.bottom, PosY + static_cast<int32_t>(SizeY));
    clip.OriginX = ShiftX - PosX;
    // Origin is the scroll minus the layer's position, matching the rectangles InvalidateSprite
    // records.
    clip.OriginY = ShiftY - PosY;

    for (int i = 0; i < Sprites.Count(); ++i) {
        CVSPRITE* sprite = Sprites[i];
        if (sprite->Flags & INVISIBLE) continue;
        // An ALPHA_LAYER sprite at alpha 0 is not drawn at all; faded-out game frame pictures rely
        // on this.
        if ((sprite->Flags & ALPHA_LAYER) && sprite->Alpha == 0) continue;
        const uint32_t rz = sprite->Flags & RZ_MASK;
        // A zoom of 1024 is 1:1, so a zoomed sprite at that zoom goes through the plain blitter.
        if ((rz & (RZ_ZOOMED | RZ_HQZOOMED)) && sprite->Zoom == 1024) {
            BlitNormal(pPaintData, sprite, &clip);
        } else if ((rz & RZ_ROTOZOOMED) && sprite->Zoom == 1024 && sprite->Rotation == 0) {
            // Drawn centred on its position, as the turning blitter would; the
            // sprite's own grab bits come back afterwards.
            const uint32_t grab = sprite->Flags & 0x0F000000;
            sprite->Flags = (sprite->Flags & 0xF0FFFFFF) | GRAB_CENTER;
            BlitNormal(pPaintData, sprite, &clip);
            sprite->Flags = (sprite->Flags & 0xF0FFFFFF) | grab;
        } else {
            switch (rz) {
            case 0: BlitNormal(pPaintData, sprite, &clip); break;
            case RZ_ZOOMED: BlitZoomed(pPaintData, sprite, &clip); break;
            case RZ_ROTOZOOMED: BlitRotoZoomed(pPaintData, sprite, &clip); break;
            case RZ_HQZOOMED: BlitZoomedHQ(pPaintData, sprite, &clip); break;
            default: break;
            }
        }
    }
}

void CVLAYER_SPRITES::Dump()
{
    wchar_t line[256];
    // swprintf cuts the line at 255 characters.
    std::swprintf(line, 256, L"Sprite Layer: Pos(%d,%d,%d), Size(%d,%d), Shift(%d,%d)", PosX, PosY,
                  static_cast<int>(PosZ), static_cast<int>(SizeX), static_cast<int>(SizeY), ShiftX, ShiftY);
    CvDumpLine(line);
    for (int i = 0; i < Sprites.Count(); ++i) {
        const CVSPRITE* s = Sprites[i];
        std::swprintf(line, 256, L"(%3d,%3d,%3d)(%3d,%3d) [%08x]", s->PosX, s->PosY, s->PosZ, s->SizeX, s->SizeY,
                      s->Flags);
        CvDumpLine(line);
    }
}

CVSPRITE* CVLAYER_SPRITES::HitTest(int px, int py, CVSPRITE* exclude) const
{
    // Runs from the end of the list, the sprite drawn last, downward; the first match wins.
    for (int i = Sprites.Count() - 1; i >= 0; --i) {
        CVSPRITE* s = Sprites[i];
        if (s == exclude) continue;
        if ((s->Flags & HIT_BOX) && BoxHit(s, this, px, py)) return s;
        // Diamond test: the Manhattan distance from the sprite's position, without layer offsets,
        // must be below SizeX. At (100,100) with SizeX 20, the point (110,105) is 15 away and
        // hits; (115,110) is 25 away and misses.
        if ((s->Flags & HIT_DIAMOND) && std::abs(s->PosX - px) + std::abs(s->PosY - py) < s->SizeX) return s;
    }
    return nullptr;
}

CVSPRITE* CVLAYER_SPRITES::HitTestNear(int px, int py, CVSPRITE* exclude) const
{
    for (int i = Sprites.Count() - 1; i >= 0; --i) {
        CVSPRITE* s = Sprites[i];
        if (s == exclude) continue;
        // A quick prefilter comes first: the point must lie within SizeX + 10 and SizeY + 10 of
        // the sprite's position before the pixel or box test runs.
        if ((s->Flags & HIT_BOX) && std::abs(s->PosX - px) < s->SizeX + 10 && std::abs(s->PosY - py) < s->SizeY + 10) {
            const bool hit = (s->Flags & HIT_PIXEL) ? PixelHit(s, this, px, py) : BoxHit(s, this, px, py);
            if (hit) return s;
        }
        if ((s->Flags & HIT_DIAMOND) && std::abs(s->PosX - px) + std::abs(s->PosY - py) < s->SizeX) return s;
    }
    return nullptr;
}

void CVLAYER_SPRITES::DrawSpriteInto(CVSPRITE* target, CVSPRITE* sprite)
{
    CV_ASSERT(target && sprite && target->pBase && target->pBase->pBmp);
    CVBITMAP* bmp = target->pBase->pBmp;
    // Only a plain pixel array can be drawn into.
    CV_ASSERT(!(bmp->Flags & GFX_RLE));
    // The target bitmap's pixels serve as the paint target, with rows Width * 2 bytes apart.
    CVPAINTDATA data{16, 2, bmp->Width * 2, bmp->pPixels, RECT{}};
    // The sprite's rectangle cut to the target: a sprite at x -5 and 20 wide on a 100-wide target
    // gives left 0, right 15.
    data.Clip = RECT{std::max(sprite->PosX, 0), std::max(sprite->PosY, 0),
                     std::min(target->SizeX, sprite->PosX + sprite->SizeX),
                     std::min(target->SizeY, sprite->PosY + sprite->SizeY)};
    // The blit clip spans the target from 0 to its size, cut to its bitmap's size.
    CVBLITCLIP clip{0, 0, 0, 0, std::min(target->SizeX, bmp->Width), std::min(target->SizeY, bmp->Height)};
    BlitByZoomBits(&data, sprite, &clip);
}

void CVLAYER_SPRITES::PaintInto(CVSPRITE* target, int x, int y, int w, int h)
{
    CV_ASSERT(target && target->pBase && target->pBase->pBmp);
    CVBITMAP* bmp = target->pBase->pBmp;
    CV_ASSERT(!(bmp->Flags & GFX_RLE));
    CVPAINTDATA data{16, 2, bmp->Width * 2, bmp->pPixels, RECT{x, y, x + w, y + h}};
    // The rectangle asked for, cut to the target's bitmap.
    CVBLITCLIP clip{0, 0, std::max(y, 0), std::max(x, 0), std::min(x + w, std::min(target->SizeX, bmp->Width)),
                    std::min(y + h, std::min(target->SizeY, bmp->Height))};
    // An empty cut leaves the target unchanged: x 10 with w 0 gives left 10 and right 10.
    if (!(clip.Left < clip.Right && clip.Top < clip.Bottom)) return;
    for (int i = 0; i < Sprites.Count(); ++i) {
        CVSPRITE* sprite = Sprites[i];
        if (sprite->Flags & INVISIBLE) continue;
        // Every visible sprite is drawn in list order; unlike Paint, alpha-zero ALPHA_LAYER
        // sprites are not skipped.
        BlitByZoomBits(&data, sprite, &clip);
    }
}

int CVLAYER_SPRITES::AddGroup(CVSPRITEGROUP* pGroup)
{
    CV_ASSERT(pGroup);
    Groups.Add(pGroup);
    // Members join at (0,0,0), and AddSprite's assert means none may already belong to a layer.
    // SetGroupPos places them afterwards.
    for (int i = 0; i < pGroup->Members.Count(); ++i) AddSprite(pGroup->Members[i]->pSprite, 0, 0, 0, 0, 0, 0);
    return pGroup->Members.Count();
}

void CVLAYER_SPRITES::SetGroupPos(CVSPRITEGROUP* group, int x, int y, int z)
{
    CV_ASSERT(group);
    group->GroupX = x;
    group->GroupY = y;
    group->GroupZ = z;
    const int64_t zoom = group->Zoom;
    for (int i = 0; i < group->Members.Count(); ++i) {
        const CVGROUPMEMBER* m = group->Members[i];
        // Offsets from the group origin are scaled by Zoom/1024 in 64 bits. With origin 0, zoom
        // 512 and a member at 3, x gets 1536/1024 = 1 and y gets (1536 + 512)/1024 = 2. z is
        // shifted but never scaled.
        const int64_t dx = static_cast<int64_t>(m->x) - group->OriginX;
        const int64_t dy = static_cast<int64_t>(m->y) - group->OriginY;
        // x truncates the scaled offset, y rounds it.
        const int nx = x + static_cast<int>((dx * zoom) / 1024);
        const int ny = y + static_cast<int>((dy * zoom + 512) / 1024);
        m->pSprite->SetPos(nx, ny, m->z - group->OriginZ + z);
    }
}

void CVLAYER_SPRITES::SetGroupAlpha(CVSPRITEGROUP* group, int alpha)
{
    CV_ASSERT(group);
    group->Alpha = static_cast<uint8_t>(alpha);
    for (int i = 0; i < group->Members.Count(); ++i) {
        CVSPRITE* sprite = group->Members[i]->pSprite;
        // Alpha is written straight into each member rather than through SetAlpha, then the
        // member's area is invalidated. The byte cast wraps values above 255.
        sprite->Alpha = static_cast<uint8_t>(alpha);
        InvalidateSprite(sprite);
    }
}

void CVLAYER_SPRITES::SetGroupZoom(CVSPRITEGROUP* group, int zoom)
{
    CV_ASSERT(group);
    group->Zoom = zoom;
    for (int i = 0; i < group->Members.Count(); ++i) {
        const CVGROUPMEMBER* m = group->Members[i];
        // A member's zoom is the group zoom times its own, with 1024 meaning 1:1: group 512 and
        // member 2048 give 1024.
        m->pSprite->SetZoom(static_cast<uint32_t>((static_cast<int64_t>(zoom) * m->Zoom) >> 10));
    }
    // Re-placing at the stored position rescales the members' offsets to the new zoom.
    SetGroupPos(group, group->GroupX, group->GroupY, group->GroupZ);
}

void CVLAYER_SPRITES::DeleteGroup(CVSPRITEGROUP* group)
{
    CV_ASSERT(group);
    // Last member first; the record goes before its sprite.
    while (group->Members.Count() > 0) {
        const int last = group->Members.Count() - 1;
        CVSPRITE* sprite = group->Members[last]->pSprite;
        // Deleting the record first keeps DeleteSprite's group scan from finding it and removing
        // it a second time.
        group->Members.Delete(last);
        DeleteSprite(sprite);
    }
    // The emptied group is then unregistered and freed; the caller's pointer is invalid
    // afterwards.
    Groups.Remove(group);
    delete group;
}
