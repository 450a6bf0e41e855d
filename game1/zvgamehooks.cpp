#include "game1/zvgamehooks.h"

#include "base/core/cvdisplay.h"
#include "base/sprites/cvspritestock.h"
#include "game1/zvgame.h"
#include "modules/game/cvscreen_gameframe.h"

namespace {

// The display and the game of the running game; made by the create hook, deleted by
// the exit hook. The game's screens reach the game through their owner (ZvOwnerGame).
CVDISPLAY* g_display = nullptr;
CVZVGame* g_game = nullptr;

const wchar_t* const kEffectSprites[] = {
    L"gfx/efx/firew1.spr",        L"gfx/efx/firew2.spr",         L"gfx/efx/firew3.spr",
    L"gfx/efx/firew4.spr",        L"gfx/efx/firew5.spr",         L"gfx/efx/rocket16.spr",
    L"gfx/efx/rocket16x_kek.spr", L"gfx/efx/rocket16_lil.spr",   L"gfx/efx/rocket16_nara.spr",
    L"gfx/efx/rocket16_zold.spr", L"gfx/efx/rocket32.spr",       L"gfx/efx/rocket32x_kek.spr",
    L"gfx/efx/rocket32_lil.spr",  L"gfx/efx/rocket32_nara.spr",  L"gfx/efx/rocket32_zold.spr",
    L"gfx/efx/rocket64.spr",      L"gfx/efx/rocket64x_kek.spr",  L"gfx/efx/rocket64_lil.spr",
    L"gfx/efx/rocket64_nara.spr", L"gfx/efx/rocket64_zold.spr",
};

}  // namespace

int GameCreate()
{
    g_display = CvCreateDisplay();
    g_game = new CVZVGame;
    auto* frame = new CVSCREEN_GAMEFRAME(g_display, "gameframe");
    CvGameFrame = frame;
    g_game->AddScreen(frame);
    auto* start = new CVGAMEFRAMESTART;
    start->pGame = g_game;
    start->pSound = g_game->pSound;
    start->sFontName = L"version";
    start->nVersionDelay = 10;
    start->sFirstScreen = "Menu";
    start->pFirstScreenParam = g_game;
    frame->SetStartRecord(start);
    frame->AddCallback(PreloadEffectSprites, nullptr, nullptr, 0);
    g_game->RegisterScreens(g_display);
    frame->Start();
    return 1;
}

int GameDestroy()
{
    // Every way out of the game ends here (Escape on the main menu and EXIT through the
    // game frame's exit sequence, the window's close at once): the settings the player
    // changed are kept.
    if (g_game) {
        g_game->SaveChangedSettings();
        CvGameFrame = nullptr;
    }
    CvEndGame(g_game, g_display);
    g_game = nullptr;
    g_display = nullptr;
    return 1;
}

void GameOnLowMemory() {}

int PreloadEffectSprites(void*, void*)
{
    if (!CvSpriteStock) return 0;
    for (const wchar_t* name : kEffectSprites) CvSpriteStock->Preload(name, 0);
    return 0;
}

CvGameHooks ZvGameHooks() { return CvGameHooks{GameCreate, GameDestroy, GameOnLowMemory}; }
