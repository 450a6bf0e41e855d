/*
 * Owns three sprites, one for each size of a picture, loaded from names or taken over, and hands
 * out the one that suits a zoom, already positioned, faded and zoomed.
 */
#include "objects/zvspriteset.h"

#include <string>

#include "base/sprites/cvsprite.h"

ZVSpriteSet::ZVSpriteSet() = default;

ZVSpriteSet::ZVSpriteSet(CVSPRITE* large, CVSPRITE* medium, CVSPRITE* small)
{
    sprites_[0].reset(large);
    sprites_[1].reset(medium);
    sprites_[2].reset(small);
}

ZVSpriteSet::~ZVSpriteSet() = default;

void ZVSpriteSet::Load(const char* large, const char* medium, const char* small)
{
    const char* names[3] = {large, medium, small};
    for (int i = 0; i < 3; ++i) {
        std::wstring wide;
        for (const char* c = names[i]; c && *c; ++c)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
        // Assigning the new sprite frees the one held before; a null name loads an empty wide
        // name.
        sprites_[i] = std::make_unique<CVSPRITE>();
        sprites_[i]->Load(wide.c_str(), 1, 0);
    }
}

void ZVSpriteSet::Free()
{
    for (auto& sprite : sprites_)
        sprite.reset();
}

CVSPRITE* ZVSpriteSet::Select(int32_t zoom, int32_t x, int32_t y, int32_t alpha)
{
    int size = 0;
    uint32_t scaled = static_cast<uint32_t>(zoom);
    // Zoom 200 gives the quarter-size sprite at 800, zoom 400 the half-size one at 800, and zoom
    // 1024 the full-size one at 1024.
    if (zoom <= 256) {
        size = 2;
        scaled *= 4;
    } else if (zoom <= 512) {
        size = 1;
        scaled *= 2;
    }
    CVSPRITE* sprite = sprites_[size].get();
    if (!sprite)
        return nullptr;
    sprite->SetPos(x, y, CV_KEEP);
    sprite->SetAlpha(static_cast<uint32_t>(alpha) & 0xFF);
    sprite->SetZoom(scaled);
    return sprite;
}
