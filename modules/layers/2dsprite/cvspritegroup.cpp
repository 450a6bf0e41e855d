// Sprite groups: members with offsets from the group's origin, member-wise
// forwards of the sprite operations, and the group hit tests.
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include "base/libc/cverror.h"

#include <cstdlib>

namespace {

// The layer that places a member for the hit tests: that of the excluded
// sprite, or the member's own when no sprite is excluded.
const CVLAYER* PlacingLayer(const CVSPRITE* member, const CVSPRITE* exclude)
{
    // Only the sprite layer places sprites (sets pLayer).
    return static_cast<const CVLAYER_SPRITES*>(exclude ? exclude->pLayer : member->pLayer);
}

// Moves the point by the placing layer's shift and passes minus the shift plus the layer position
// as the second pair. For example, ShiftX 10 and PosX 5 test x 100 as 110 with -15. With no layer,
// both pairs stay unshifted. byPixel picks the sprite's pixel test instead of its rectangle test.
bool BoxHit(const CVSPRITE* s, const CVLAYER* layer, int px, int py, bool byPixel)
{
    const int sx = layer ? layer->ShiftX : 0;
    const int sy = layer ? layer->ShiftY : 0;
    const int lx = layer ? layer->PosX : 0;
    const int ly = layer ? layer->PosY : 0;
    if (byPixel) return s->HitTestPixel(px + sx, py + sy, -sx - lx, -sy - ly) != 0;
    return s->HitTest(px + sx, py + sy, -sx - lx, -sy - ly) != 0;
}

}  // namespace

// Searches from the front, so a sprite added twice is always found as its earliest member. The
// const_cast lets the const GetMemberPos use the same search to get a member pointer.
CVGROUPMEMBER* CVSPRITEGROUP::Find(CVSPRITE* sprite) const
{
    auto& members = const_cast<LISTOFV<CVGROUPMEMBER>&>(Members);
    for (int i = 0; i < members.Count(); ++i)
        if (members[i]->pSprite == sprite) return members[i];
    return nullptr;
}

int CVSPRITEGROUP::Add(CVSPRITE* sprite, int x, int y, int z, int zoom)
{
    // Nothing checks for a duplicate sprite; the index answered is whatever the list's Add
    // answers.
    return Members.Add(CVGROUPMEMBER{sprite, x, y, z, zoom});
}

void CVSPRITEGROUP::Remove(CVSPRITE* sprite)
{
    for (int i = 0; i < Members.Count(); ++i) {
        if (Members[i]->pSprite == sprite) {
            // Deleting shifts the later members down. The loop returns at once, so any further
            // members with the same sprite stay.
            Members.Delete(i);
            return;
        }
    }
}

void CVSPRITEGROUP::SetMemberPos(CVSPRITE* sprite, int x, int y, int z)
{
    CVGROUPMEMBER* m = Find(sprite);
    if (!m) return;
    m->x = x;
    m->y = y;
    m->z = z;
}

void CVSPRITEGROUP::GetMemberPos(CVSPRITE* sprite, int* x, int* y, int* z) const
{
    const CVGROUPMEMBER* m = Find(sprite);
    if (!m) return;
    if (x) *x = m->x;
    if (y) *y = m->y;
    if (z) *z = m->z;
}

void CVSPRITEGROUP::StorePositions()
{
    for (int i = 0; i < Members.Count(); ++i) {
        CVGROUPMEMBER* m = Members[i];
        // The sprite's current position is taken as it stands, with no origin subtracted.
        m->x = m->pSprite->PosX;
        m->y = m->pSprite->PosY;
        m->z = m->pSprite->PosZ;
    }
}

void CVSPRITEGROUP::RestorePositions()
{
    for (int i = 0; i < Members.Count(); ++i) {
        CVGROUPMEMBER* m = Members[i];
        // PosZ changes without the layer knowing, so the layer's z-sorted list keeps its old order
        // until the sprite is re-sorted.
        m->pSprite->PosX = m->x;
        m->pSprite->PosY = m->y;
        m->pSprite->PosZ = m->z;
    }
}

void CVSPRITEGROUP::SetOrigin(int x, int y, int z)
{
    // Only the fields change; no member sprite is moved here.
    OriginX = x;
    OriginY = y;
    OriginZ = z;
}

void CVSPRITEGROUP::SetPhase(int phase)
{
    for (int i = 0; i < Members.Count(); ++i) Members[i]->pSprite->SetPhase(phase);
}

void CVSPRITEGROUP::SetFlags(uint32_t flags)
{
    for (int i = 0; i < Members.Count(); ++i) Members[i]->pSprite->SetFlags(flags);
}

void CVSPRITEGROUP::AddFlags(uint32_t bits)
{
    for (int i = 0; i < Members.Count(); ++i) Members[i]->pSprite->AddFlags(bits);
}

void CVSPRITEGROUP::ClearFlags(uint32_t bits)
{
    for (int i = 0; i < Members.Count(); ++i) Members[i]->pSprite->ClearFlags(bits);
}

void CVSPRITEGROUP::SetRotation(int32_t angle)
{
    for (int i = 0; i < Members.Count(); ++i) Members[i]->pSprite->SetRotation(angle);
}

void CVSPRITEGROUP::SetZoom(uint32_t zoom)
{
    for (int i = 0; i < Members.Count(); ++i) Members[i]->pSprite->SetZoom(zoom);
}

void CVSPRITEGROUP::SetAlpha(uint32_t alpha)
{
    // Only the low byte reaches the sprites: 0x120 gives 0x20, that is 32.
    for (int i = 0; i < Members.Count(); ++i) Members[i]->pSprite->SetAlpha(alpha & 0xFF);
}

void CVSPRITEGROUP::Show(int show)
{
    for (int i = 0; i < Members.Count(); ++i) Members[i]->pSprite->Show(show);
}

int CVSPRITEGROUP::AddAlpha(int delta)
{
    int changed = 0;
    // Every member is visited even after a change has been reported. The answer is 1 when at least
    // one sprite reported a change.
    for (int i = 0; i < Members.Count(); ++i)
        if (Members[i]->pSprite->AddAlpha(delta)) changed = 1;
    return changed;
}

void CVSPRITEGROUP::DeleteSprites(CVLAYER_SPRITES* layer)
{
    // The member list is emptied first, so that the layer finds no member of a
    // sprite it deletes.
    const int count = Members.Count();
    // The sprites are copied out because the member list is emptied before any delete. With no
    // layer, they are only dropped from the group.
    CVSPRITE** sprites = count ? new CVSPRITE*[count] : nullptr;
    for (int i = 0; i < count; ++i) sprites[i] = Members[i]->pSprite;
    Members.RemoveAll();
    if (layer)
        for (int i = 0; i < count; ++i) layer->DeleteSprite(sprites[i]);
    delete[] sprites;
}

CVSPRITE* CVSPRITEGROUP::HitTest(int px, int py, CVSPRITE* exclude) const
{
    auto& members = const_cast<LISTOFV<CVGROUPMEMBER>&>(Members);
    // Walking backwards makes the member added last win where sprites overlap.
    for (int i = members.Count() - 1; i >= 0; --i) {
        CVSPRITE* s = members[i]->pSprite;
        if (s == exclude || !(s->Flags & (HIT_BOX | HIT_DIAMOND))) continue;
        // Sprites with HIT_DIAMOND get the same box test here as HIT_BOX ones.
        if (BoxHit(s, PlacingLayer(s, exclude), px, py, false)) return s;
    }
    return nullptr;
}

CVSPRITE* CVSPRITEGROUP::HitTestNear(int px, int py, CVSPRITE* exclude) const
{
    auto& members = const_cast<LISTOFV<CVGROUPMEMBER>&>(Members);
    for (int i = members.Count() - 1; i >= 0; --i) {
        CVSPRITE* s = members[i]->pSprite;
        if (s == exclude || !(s->Flags & (HIT_BOX | HIT_DIAMOND))) continue;
        // Near means closer than size plus 20 on each axis, measured from PosX and PosY. With PosX
        // 100 and SizeX 40, px from 41 to 159 passes.
        if (std::abs(s->PosX - px) >= s->SizeX + 20 || std::abs(s->PosY - py) >= s->SizeY + 20) continue;
        bool hit;
        if (s->Flags & HIT_DIAMOND) {
            // The diamond's radius is SizeX / 2 on both axes. With SizeX 40, the centre lies 20
            // past PosX; a point 10 right and 9 down of the centre hits, while 10 and 10 does not.
            hit = std::abs(s->PosX + s->SizeX / 2 - px) + std::abs(s->PosY + s->SizeY / 2 - py) < s->SizeX / 2;
        } else {
            hit = BoxHit(s, PlacingLayer(s, exclude), px, py, (s->Flags & HIT_PIXEL) != 0);
        }
        if (hit) return s;
    }
    return nullptr;
}
