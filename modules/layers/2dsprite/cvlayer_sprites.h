// The sprite layer: the layer through which screens show sprites. It owns its
// sprites in a z-sorted list, creates them from files, takes over and gives back
// existing ones, flushes their dirty rectangles before each paint, draws the
// visible ones in z order through the blitters, passes its alpha to the sprites
// that follow it and answers which sprite lies under a point.
//
// A sprite group binds several sprites of one layer so that they move, fade,
// zoom and show together: each member keeps an offset from the group's origin.
// The layer owns the groups handed to it; a group never owns its sprites.
#pragma once

#include "base/core/cvlayer.h"
#include "base/core/cvlayer_blitters.h"
#include "base/libc/listof.h"
#include "base/sprites/cvsprite.h"

#include <cstdint>

class CVLAYER_SPRITES;

// One member of a group: its sprite (not owned), its place relative to the
// group (in the coordinates of the group's origin) and its own zoom.
struct CVGROUPMEMBER {
    CVSPRITE* pSprite;
    int32_t x, y, z;
    int32_t Zoom;
};

class CVSPRITEGROUP {
public:
    CVSPRITEGROUP() = default;
    // Frees the member list only; the sprites belong to their layer.
    ~CVSPRITEGROUP() = default;
    CVSPRITEGROUP(const CVSPRITEGROUP&) = delete;
    CVSPRITEGROUP& operator=(const CVSPRITEGROUP&) = delete;

    // Appends a member; answers its index.
    int Add(CVSPRITE* sprite, int x, int y, int z, int zoom);
    // Removes the first member with that sprite (the sprite stays in its layer).
    void Remove(CVSPRITE* sprite);
    // The stored offsets of the first member with that sprite; an unknown sprite
    // changes nothing, null outputs are skipped.
    void SetMemberPos(CVSPRITE* sprite, int x, int y, int z);
    void GetMemberPos(CVSPRITE* sprite, int* x, int* y, int* z) const;
    // Every member's stored place becomes its sprite's position, and back (the
    // way back writes the fields directly: no invalidation, no re-sorting).
    void StorePositions();
    void RestorePositions();
    void SetOrigin(int x, int y, int z);

    // The sprite operation of the same name on every member's sprite; the
    // group's own alpha and zoom stay.
    void SetPhase(int phase);
    void SetFlags(uint32_t flags);
    void AddFlags(uint32_t bits);
    void ClearFlags(uint32_t bits);
    void SetRotation(int32_t angle);
    void SetZoom(uint32_t zoom);
    void SetAlpha(uint32_t alpha);
    void Show(int show);
    int AddAlpha(int delta);

    int GetCount() const { return Members.Count(); }
    // Deletes every member's sprite from the layer (when one is given) and
    // empties the member list; the group stays.
    void DeleteSprites(CVLAYER_SPRITES* layer);

    // The members whose sprite has HIT_BOX or HIT_DIAMOND, last added first,
    // skipping exclude. The box test places each sprite by the layer of exclude,
    // or by the member's own layer when exclude is null.
    CVSPRITE* HitTest(int px, int py, CVSPRITE* exclude) const;
    // The same members within SizeX + 20 and SizeY + 20 of the point: a diamond
    // around the sprite's centre with HIT_DIAMOND, else the pixel test with
    // HIT_PIXEL, else the box test.
    CVSPRITE* HitTestNear(int px, int py, CVSPRITE* exclude) const;

    LISTOFV<CVGROUPMEMBER> Members;
    int32_t OriginX = 0, OriginY = 0, OriginZ = 0;
    int32_t GroupX = 0, GroupY = 0, GroupZ = 0;  // where SetGroupPos last placed the origin
    uint8_t Alpha = 32;
    int32_t Zoom = 1024;

private:
    CVGROUPMEMBER* Find(CVSPRITE* sprite) const;
};

class CVLAYER_SPRITES : public CVLAYER, public CVSPRITEOWNER {
public:
    // Kind 14, flags 0x68, visible, empty owning lists, layer alpha 32.
    CVLAYER_SPRITES();
    // Deletes every sprite (without invalidating), then every group.
    ~CVLAYER_SPRITES() override;

    // Sprites in and out; each add takes ownership and inserts by z after the
    // sprites of equal z.
    CVSPRITE* NewSprite(const wchar_t* name, int x, int y, int z, int phase, uint32_t setFlags, uint32_t clearFlags);
    CVSPRITE* NewBitmapSprite(const wchar_t* name, int x, int y, int z);
    CVSPRITE* CloneSprite(const CVSPRITE* source, int x, int y, int z, int phase, uint32_t setFlags,
                          uint32_t clearFlags);
    // A null sprite is ignored; a sprite already in a layer is a fatal assertion.
    void AddSprite(CVSPRITE* sprite, int x, int y, int z, int phase, uint32_t setFlags, uint32_t clearFlags);
    // Deletes the sprite (and takes it out of this layer's groups).
    void DeleteSprite(CVSPRITE* sprite);
    // Hands the sprite back to the caller.
    CVSPRITE* DetachSprite(CVSPRITE* sprite);
    // 20 sprites or more invalidate the whole layer once, fewer each rectangle.
    // The groups keep no member (their sprites are gone).
    void DeleteAllSprites();
    void RemoveAll() { DeleteAllSprites(); }
    void ShowSprite(CVSPRITE* sprite, int show);
    void SetSpritePhase(CVSPRITE* sprite, int phase);
    // The sprite's rectangle, in window coordinates, to the window (unless the
    // whole layer is dirty already).
    void InvalidateSprite(CVSPRITE* sprite) override;
    // What the sprites ask of the layer that holds them (CVSPRITEOWNER).
    void ResortSprite(CVSPRITE* sprite, int32_t z) override;
    CVSPRITEAREA SpriteArea() const override;
    void PreloadSprite(const wchar_t* name);
    void PreloadBitmap(const wchar_t* name);

    void AddFlagsAll(uint32_t bits);
    void ClearFlagsAll(uint32_t bits);
    void SetFlagsAll(uint32_t flags);
    // The layer alpha reaches the sprites with ALPHA_AUTO.
    void SetLayerAlpha(int alpha);
    int AddLayerAlpha(int delta);

    void Paint(CVPAINTDATA* pPaintData) override;
    void PrePaint() override;
    void Dump() override;

    // The topmost sprite under the point with HIT_BOX (its rectangle) or
    // HIT_DIAMOND (a diamond around its position), skipping exclude; null when none.
    CVSPRITE* HitTest(int px, int py, CVSPRITE* exclude) const;
    // As HitTest, with the box test only near the sprite and by pixel for HIT_PIXEL.
    CVSPRITE* HitTestNear(int px, int py, CVSPRITE* exclude) const;

    // Draws a sprite into the bitmap of another (plain) sprite.
    void DrawSpriteInto(CVSPRITE* target, CVSPRITE* sprite);
    // Draws every shown sprite, in z order, into the target's bitmap, clipped to
    // (x, y, x + w, y + h) and to the target.
    void PaintInto(CVSPRITE* target, int x, int y, int w, int h);

    // Groups: the layer takes ownership; the members' sprites (in no layer yet)
    // are added at (0, 0, 0) until the group is placed.
    int AddGroup(CVSPRITEGROUP* group);
    void SetGroupPos(CVSPRITEGROUP* group, int x, int y, int z);
    void SetGroupAlpha(CVSPRITEGROUP* group, int alpha);
    void SetGroupZoom(CVSPRITEGROUP* group, int zoom);
    void DeleteGroup(CVSPRITEGROUP* group);

    SORTEDLISTOF<CVSPRITE*> Sprites;  // owning, by z
    LISTOF<CVSPRITEGROUP*> Groups;    // owning
    int32_t LayerAlpha = 32;

private:
    void Insert(CVSPRITE* sprite);
    void PlaceAndInsert(CVSPRITE* sprite, int x, int y, int z, int phase, uint32_t setFlags, uint32_t clearFlags);
    void CheckOwn(CVSPRITE* sprite) const;
    void BlitByZoomBits(CVPAINTDATA* pPaintData, CVSPRITE* sprite, CVBLITCLIP* clip);
};
