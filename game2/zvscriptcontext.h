// What the second game's script functions share: the running machine's scene as the
// second game's scene, its battle screen and the player ship of a resource argument.
#pragma once

#include "game2/zvbattleapi.h"
#include "game2/zvscene.h"
#include "objects/zvplayer.h"
#include "plugins/script/api/zvapiargs.h"

namespace game2 {

// The running machine's scene when it is the second game's; null otherwise.
inline ZVScene* ZvApiScene2() { return dynamic_cast<ZVScene*>(::ZvApiScene()); }
// The battle screen of that scene; null without one.
inline ZVBattleApi* ZvApiBattle()
{
    ZVScene* scene = ZvApiScene2();
    return scene ? scene->pBattle : nullptr;
}
// The player ship an argument names; null for a null or stale handle or another object.
inline ZVPlayer* ZvApiShip(const ZvApiArgs& args, int i) { return dynamic_cast<ZVPlayer*>(args.Object(i)); }

}  // namespace game2
