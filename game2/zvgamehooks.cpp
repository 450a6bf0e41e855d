#include "game2/zvgamehooks.h"

#include "base/core/cvdisplay.h"
#include "game2/zvgame.h"
#include "modules/game/cvgame.h"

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
    // The window's close ends the game on any page: the settings the player changed
    // (a page saves them only when it is left) are kept.
    if (ZvGame) ZvGame->SaveChangedSettings();
    CvEndGame(ZvGame, ZvDisplay);
    ZvGame = nullptr;
    ZvDisplay = nullptr;
    return 1;
}

CvGameHooks ZvGameHooks() { return CvGameHooks{GameCreate, GameDestroy, nullptr}; }

}  // namespace game2
