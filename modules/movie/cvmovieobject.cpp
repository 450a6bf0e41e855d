/*
 * Implements one timeline object. The constructor reads the section's sorted lines. StepValues
 * advances the gliding values, and Apply pushes them onto the sprite and text sprite, both of
 * which sit in the sprite layer and leave it through DeleteSprite. FindBlendTarget and SeekTime
 * search Keys relative to the Time and NextKey cursor that the caller advances. Corner and Holds
 * give the sprite's rectangle, which the screen uses for hits and slider positions.
 */
#include "modules/movie/cvmovieobject.h"

#include "base/libc/cverror.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <memory>
#include <string>

namespace {

int32_t Cut(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The text that keeps its offsets.
constexpr int32_t kKeepOffsets = 999;

}  // namespace

CVMOVIEOBJECT::CVMOVIEOBJECT(const char* section, CVLAYER_SPRITES* layer, CVFONT* font, const CVINIREAD* reader,
                             CVFONT* font2)
    : Name(section ? section : ""), pFont(font), pFont2(font2), pLayer(layer)
{
    // Zoom and alpha start through Set, so no glide is pending.
    Zoom.Set(1024);
    Alpha.Set(32);
    const CVINIGROUP* pGroup = reader ? reader->FindGroup(Name.c_str()) : nullptr;
    // A missing section is a fatal report here, because CvMovieReadKeys dereferences the group.
    CV_ASSERT(pGroup);
    Keys = CvMovieReadKeys(pGroup);
}

CVMOVIEOBJECT::~CVMOVIEOBJECT()
{
    if (pLayer) {
        // Both sprites were added to the layer, so they are removed through it and not deleted
        // here.
        if (pSprite) pLayer->DeleteSprite(pSprite);
        if (pTextSprite) pLayer->DeleteSprite(pTextSprite);
    }
}

int CVMOVIEOBJECT::LoadSprite(const char* name)
{
    if (pSprite && pLayer) pLayer->DeleteSprite(pSprite);
    pSprite = nullptr;
    // Held until it is in the layer: a broken description ends in a fatal report.
    auto sprite = std::make_unique<CVSPRITE>();
    // Without a layer, or when loading fails, the unique_ptr frees the unfinished sprite and
    // pSprite stays null.
    if (!pLayer || !sprite->LoadA(name ? name : "", 0, 0)) return 0;
    pSprite = sprite.release();
    // The sprite starts at (0, 0, 0), and Apply moves it to the object's position.
    pLayer->AddSprite(pSprite, 0, 0, 0, 0, 0, 0);
    pSprite->Invalidate();
    return 1;
}

void CVMOVIEOBJECT::ClearText()
{
    if (pTextSprite && pLayer) pLayer->DeleteSprite(pTextSprite);
    pTextSprite = nullptr;
}

void CVMOVIEOBJECT::SetText(const wchar_t* text, int32_t colour, int32_t dx, int32_t dy, CVFONT* font)
{
    ClearText();
    // 999 is the keep-offsets marker, which SetObjectText passes for both offsets.
    if (dx != kKeepOffsets) {
        TextDx = dx;
        TextDy = dy;
    }
    if ((Kind == CVMOVIE_SLIDER || Kind == CVMOVIE_SLIDER2 || Kind == CVMOVIE_CHECK) && pFont2) font = pFont2;
    if (!font) font = pFont;
    if (!font || !pLayer) return;
    std::wstring work = text ? text : L"";
    pTextSprite = font->CreateTextSprite(work.data(), 1000, 0, 0, 0, 0, -1, 0);
    // Both -1 and 0xFFFFFF leave TextColor unchanged and the text opaque, and SetObjectNumber
    // passes 0xFFFFFF.
    if (colour != -1 && colour != 0xFFFFFF) {
        TextColor = colour;
        pTextSprite->Flags |= ALPHA_LAYER;
        pTextSprite->Alpha = 14;
    }
    pLayer->AddSprite(pTextSprite, 0, -100, 0, 0, 0, 0);
}

void CVMOVIEOBJECT::StepValues()
{
    for (CVMOVIEVALUE* v : {&PosX, &PosY, &PosZ, &Zoom, &Alpha, &Rotate, &Phase}) v->Step();
}

void CVMOVIEOBJECT::Apply()
{
    if (!pSprite) return;
    pSprite->AnimStep();
    int32_t zoom = Zoom.Get();
    if (AutoZ) {
        // With AUTOZ, the zoom follows the vertical position: y 240 gives 1024 and y 120 gives
        // 512. PosZ is set to y, which also stops any glide on it.
        zoom = Cut(int64_t{PosY.Get()} * 1024 / 240);
        PosZ.Set(PosY.Get());
    }
    pSprite->SetAlpha(static_cast<uint32_t>(Alpha.Get()));
    pSprite->SetZoom(static_cast<uint32_t>(zoom));
    // Rotation is passed as the raw 16.16 value, not its whole part.
    pSprite->SetRotation(Rotate.value);
    pSprite->SetPos(PosX.Get(), PosY.Get(), PosZ.Get());
    if (pTextSprite) {
        pTextSprite->SetPos(Cut(int64_t{PosX.Get()} + TextDx), Cut(int64_t{PosY.Get()} + TextDy), 10000);
    }
}

const CVMOVIEKEY* CVMOVIEOBJECT::FindBlendTarget(int32_t keyword) const
{
    // The search starts after NextKey and also demands a time later than Time, so a line at the
    // current tick is never a target.
    for (size_t i = static_cast<size_t>(NextKey) + 1; i < Keys.size(); ++i) {
        const CVMOVIEKEY& key = Keys[i];
        if (key.time > Time && (key.verb == CVMOVIE_SET || key.verb == CVMOVIE_BLEND) && key.keyword == keyword) {
            return &key;
        }
    }
    return nullptr;
}

int CVMOVIEOBJECT::SeekTime(int32_t time) const
{
    for (size_t i = 0; i < Keys.size(); ++i) {
        // This is a linear scan over lines sorted by time: time 5 in times {0,5,5,9} gives index
        // 3.
        if (Keys[i].time > time) return static_cast<int>(i);
    }
    return static_cast<int>(Keys.size());
}

void CVMOVIEOBJECT::Corner(int64_t* left, int64_t* top) const
{
    *left = PosX.Get();
    *top = PosY.Get();
    // With GRAB_CENTER, the position is the sprite's centre, so half the size is taken off: a
    // 40x20 sprite at (100,50) has its corner at (80,40).
    if (pSprite && (pSprite->Flags & GRAB_CENTER)) {
        *left -= pSprite->SizeX / 2;
        *top -= pSprite->SizeY / 2;
    }
}

bool CVMOVIEOBJECT::Holds(int x, int y) const
{
    if (!pSprite) return false;
    int64_t left, top;
    Corner(&left, &top);
    // Both edges count, so a sprite SizeX wide answers for SizeX+1 columns, and the 64-bit sums
    // cannot overflow.
    return left <= x && x <= left + pSprite->SizeX && top <= y && y <= top + pSprite->SizeY;
}

int32_t CVMOVIEOBJECT::PhaseCount() const { return pSprite && pSprite->pBase ? pSprite->pBase->PhaseCount() : 0; }

int32_t CVMOVIEOBJECT::ShownPhase() const { return pSprite ? pSprite->Phase : 0; }

void CVMOVIEOBJECT::SetSpritePhase(int32_t phase)
{
    if (pSprite) pSprite->SetPhase(phase);
}
