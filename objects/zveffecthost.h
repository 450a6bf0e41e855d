// What the sprite effects need of the scene that lists them: taking an effect out of
// the effect list, telling every object and effect that an explosion has ended, and
// positional sounds. The battle scene answers them; so does any scene that implements
// ZVEffectHost (tests record through it). On another scene they do nothing.
#pragma once

class G3DObject;
class G3DScene;
class ZVObject;

class ZVEffectHost {
public:
    virtual void RemoveEffect(G3DObject* effect) = 0;
    virtual void Broadcast(ZVObject* source, int type, int a, int b, G3DObject* other) = 0;
    // The channel, or -1 for none.
    virtual int PlaySound(G3DObject* object, const char* file, int volume) = 0;
    virtual void UpdateSoundVolume(G3DObject* object, int channel, int volume) = 0;

protected:
    ~ZVEffectHost() = default;
};

// Unlinks the effect from the scene's effect list (the scene deletes it after its update).
void ZvRemoveEffect(G3DScene* scene, G3DObject* effect);
// The event from no source to every object and effect.
void ZvBroadcastEffectEvent(G3DScene* scene, int type, G3DObject* effect);
// Starts the sound at the effect's place: the channel, or -1. The battle scene scales
// sounds by the distance of game objects only, so an effect plays nothing there.
int ZvPlayEffectSound(G3DScene* scene, G3DObject* effect, const char* file, int volume);
void ZvUpdateEffectSound(G3DScene* scene, G3DObject* effect, int channel, int volume);
