// A 3D scene that is an effect host: it records the effects taken out of its list, the
// broadcasts and the sounds, and blits through a layer that paints nothing itself.
#pragma once

#include <string>
#include <vector>

#include "base/core/cvlayer.h"
#include "g3d/g3dscene.h"
#include "objects/zveffecthost.h"

namespace dmtest {

class BlitLayer : public CVLAYER {
public:
    void Paint(CVPAINTDATA*) override {}
};

class EffectHostDouble : public G3DScene, public ZVEffectHost {
public:
    struct Broadcasted {
        ZVObject* source;
        int type, a, b;
        G3DObject* other;
    };
    struct Sound {
        G3DObject* object;
        std::string file;
        int channel, volume;
    };

    EffectHostDouble() : G3DScene(&layer) {}

    void RemoveEffect(G3DObject* effect) override { removed.push_back(effect); }
    void Broadcast(ZVObject* source, int type, int a, int b, G3DObject* other) override
    {
        broadcasts.push_back({source, type, a, b, other});
    }
    int PlaySound(G3DObject* object, const char* file, int volume) override
    {
        sounds.push_back({object, file ? file : "", nextChannel, volume});
        return nextChannel++;
    }
    void UpdateSoundVolume(G3DObject* object, int channel, int volume) override
    {
        volumeUpdates.push_back({object, "", channel, volume});
    }

    BlitLayer layer;
    std::vector<G3DObject*> removed;
    std::vector<Broadcasted> broadcasts;
    std::vector<Sound> sounds;
    std::vector<Sound> volumeUpdates;
    int nextChannel = 3;
};

}  // namespace dmtest
