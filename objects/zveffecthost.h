// What the sprite effects need of the battle scene that lists them: taking an effect
// out of the effect list, telling every object and effect that an explosion has ended,
// and positional sounds. The battle scene implements it; an effect finds it from the
// scene it is updated with (a plain 3D scene has none, and the effect then only
// answers its result).
#pragma once

class G3DObject;
class G3DScene;
class ZVObject;

class ZVEffectHost {
public:
    // Unlinks the effect from the effect list; the scene deletes it after its update.
    virtual void RemoveEffect(G3DObject* effect) = 0;
    // Event `type` with arguments a, b and other to every object and effect; the
    // source (null for an effect) is left out.
    virtual void Broadcast(ZVObject* source, int type, int a, int b, G3DObject* other) = 0;
    // Starts a sound at the object's place; the channel, or -1 for none.
    virtual int PlaySound(G3DObject* object, const char* file, int volume) = 0;
    // Rescales a playing channel's volume by the object's distance.
    virtual void UpdateSoundVolume(G3DObject* object, int channel, int volume) = 0;

protected:
    ~ZVEffectHost() = default;
};

// The scene's effect host, or null when the scene is not a battle scene.
ZVEffectHost* ZvEffectHost(G3DScene* scene);
