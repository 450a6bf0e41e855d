#include "game2/zvgamehooks.h"

#include "base/core/cvdisplay.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "game2/zvgame.h"

namespace game2 {

int GameCreate()
{
    ZvGame = new CVZVGame;
    ZvDisplay = CvCreateDisplay();
    ZvGame->Start(ZvDisplay);
    return 1;
}

int GameDestroy()
{
    if (ZvGame) {
        ZvGame->CloseScreens();
        delete ZvGame;
        ZvGame = nullptr;
    }
    if (CvSpriteStock) CvSpriteStock->Purge();
    if (CvBmpStock) CvBmpStock->Purge();
    // The screens that drew on it are gone; a restarted pass makes a new one.
    delete ZvDisplay;
    ZvDisplay = nullptr;
    return 1;
}

CvGameHooks ZvGameHooks() { return CvGameHooks{GameCreate, GameDestroy, nullptr}; }

}  // namespace game2
