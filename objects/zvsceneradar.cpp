// What the battle scene shows on the radar.
#include "objects/zvplayer.h"
#include "objects/zvscene.h"

G3DObject* ZVScene::RadarObjects()
{
    return pObjects;
}

G3DObject* ZVScene::RadarTarget()
{
    return pPlayer ? pPlayer->pTarget.Get() : nullptr;
}
