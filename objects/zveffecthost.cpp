/*
 * Routes the effect helpers to whatever the scene implements, found by dynamic_cast. ZVEffectHost
 * is tried first, then the battle scene for removal and broadcast; sound needs a host. A null
 * scene or any other scene does nothing.
 */
#include "objects/zveffecthost.h"

#include "objects/zvscene.h"

namespace {

ZVEffectHost* Host(G3DScene* scene)
{
    return dynamic_cast<ZVEffectHost*>(scene);
}

ZVScene* Battle(G3DScene* scene)
{
    return dynamic_cast<ZVScene*>(scene);
}

}  // namespace

void ZvRemoveEffect(G3DScene* scene, G3DObject* effect)
{
    if (ZVEffectHost* host = Host(scene))
        host->RemoveEffect(effect);
    else if (ZVScene* battle = Battle(scene))
        battle->RemoveEffect(effect);
}

void ZvBroadcastEffectEvent(G3DScene* scene, int type, G3DObject* effect)
{
    if (ZVEffectHost* host = Host(scene))
        host->Broadcast(nullptr, type, 0, 0, effect);
    else if (ZVScene* battle = Battle(scene))
        battle->Broadcast(nullptr, type, 0, 0, effect);
}

int ZvPlayEffectSound(G3DScene* scene, G3DObject* effect, const char* file, int volume)
{
    if (ZVEffectHost* host = Host(scene))
        return host->PlaySound(effect, file, volume);
    // -1 is the same no-channel answer a host gives, so callers can store it as it is.
    return -1;
}

void ZvUpdateEffectSound(G3DScene* scene, G3DObject* effect, int channel, int volume)
{
    if (ZVEffectHost* host = Host(scene))
        host->UpdateSoundVolume(effect, channel, volume);
}
