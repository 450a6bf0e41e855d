// Sprites over descriptions and bitmaps built in memory (no files, no stocks),
// and a stand-in sprite layer that records what sprites ask of their layer.
#pragma once

#include "base/core/cvlayer.h"
#include "base/libc/listof.h"
#include "base/sprites/cvsprite.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace spritetest {

inline char* Dup(const char* text) { return text ? strdup(text) : nullptr; }

// A w x h bitmap of pseudo-random pixels (every seventh the colour key unless
// noKey), optionally with an opacity plane of values 0..33, under a description
// cut into phases of the given height, shown by one sprite that keeps the
// description (the fixture owns it).
class MemSprite {
public:
    MemSprite(int w, int h, int stripes = 0, bool alphaPlane = false, uint32_t seed = 1, bool noKey = false)
    {
        bmp = new CVBITMAP;
        bmp->Width = w;
        bmp->Height = h;
        bmp->pPixels = new uint16_t[size_t(w) * size_t(h)];
        if (alphaPlane) bmp->pAlpha = new uint8_t[size_t(w) * size_t(h)];
        uint32_t s = seed;
        for (int i = 0; i < w * h; ++i) {
            s = s * 1664525u + 1013904223u;
            bmp->pPixels[i] = (!noKey && (s >> 24) % 7 == 0) ? 0xF81F : uint16_t(s >> 8);
            if (alphaPlane) bmp->pAlpha[i] = uint8_t((s >> 4) % 34);
        }
        base = new CVSPRITEBASE;
        base->pBmp = bmp;
        base->Stripes = stripes;
        sprite = std::make_unique<CVSPRITE>();
        sprite->pBase = base;
        sprite->KeepBase = 1;
        sprite->ApplyBase();
        sprite->Pending = 0;
    }
    ~MemSprite()
    {
        sprite.reset();
        base->pBmp = nullptr;
        delete base;
        delete bmp;
    }
    MemSprite(const MemSprite&) = delete;
    MemSprite& operator=(const MemSprite&) = delete;

    void AddAnim(const char* name, int delay, const char* intro, const char* loop, const char* outro)
    {
        base->Anims.Add(CVSPRITEANIM{Dup(name), delay, Dup(intro), Dup(loop), Dup(outro)});
    }
    // Pixel of phase column c, row r of the current phase.
    uint16_t Px(int c, int r) const { return bmp->pPixels[sprite->PhaseOffset + r * bmp->Width + c]; }
    uint8_t Al(int c, int r) const { return bmp->pAlpha[sprite->PhaseOffset + r * bmp->Width + c]; }

    CVBITMAP* bmp;
    CVSPRITEBASE* base;
    std::unique_ptr<CVSPRITE> sprite;
};

// A layer that holds sprites in z order and records every rectangle a sprite
// invalidates (in window coordinates, as the sprite layer computes them).
class FakeSpriteLayer : public CVLAYER, public CVSPRITEOWNER {
public:
    FakeSpriteLayer() { sprites.SetOwnership(0); }
    void Paint(CVPAINTDATA*) override {}

    void InvalidateSprite(CVSPRITE* sprite) override
    {
        invalidated.push_back(sprite->GetRect(ShiftX - PosX, ShiftY - PosY));
    }
    void ResortSprite(CVSPRITE* sprite, int32_t z) override
    {
        sprites.Remove(sprite);
        sprites.Add(sprite, uint32_t(z));
        ++resorts;
    }
    CVSPRITEAREA SpriteArea() const override { return CVSPRITEAREA{SizeX, SizeY, ShiftX, ShiftY}; }

    void Add(CVSPRITE* sprite)
    {
        sprite->pLayer = this;
        sprites.Add(sprite, uint32_t(sprite->PosZ));
    }

    SORTEDLISTOF<CVSPRITE*> sprites;  // not owning
    std::vector<RECT> invalidated;
    int resorts = 0;
};

// A 16-bit target of w x h pixels with its paint record.
struct Target {
    int w, h;
    std::vector<uint16_t> pixels;
    CVPAINTDATA paint{};
    Target(int width, int height, uint32_t seed = 99) : w(width), h(height), pixels(size_t(width) * height)
    {
        uint32_t s = seed;
        for (auto& p : pixels) {
            s = s * 1664525u + 1013904223u;
            p = uint16_t(s >> 12);
        }
        paint.BitsPerPixel = 16;
        paint.BytesPerPixel = 2;
        paint.Stride = width * 2;
        paint.pPixels = pixels.data();
        paint.Clip = RECT{0, 0, width, height};
    }
    void Fill(uint16_t value) { std::fill(pixels.begin(), pixels.end(), value); }
    uint16_t& At(int x, int y) { return pixels[size_t(y * w + x)]; }
};

}  // namespace spritetest
