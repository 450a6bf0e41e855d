#include "objects/zveffecthost.h"

#include "g3d/g3dscene.h"

ZVEffectHost* ZvEffectHost(G3DScene* scene)
{
    return dynamic_cast<ZVEffectHost*>(scene);
}
