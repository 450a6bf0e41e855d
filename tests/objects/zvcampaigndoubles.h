// Test doubles of the campaign interfaces that the game objects and the scene call:
// a mission host that records what it was asked and builds objects through a
// replaceable function, and a battle screen that records the mission's end and the
// death view and reports a settable stylus and HUD flag.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "objects/zvbattlescreen.h"
#include "objects/zvmissionhost.h"

namespace dmtest {

class MissionHostDouble : public ZVMissionHost {
public:
    struct BackgroundCall {
        ZVScene* scene;
        G3DBGStars* stars;
        std::string section;
    };

    ZVObject* CreateObject(const char* templateName, ZVObject* object) override
    {
        templates.push_back(templateName ? templateName : "");
        return create ? create(templateName, object) : object;
    }
    void LoadBackground(ZVScene* scene, G3DBGStars* stars, const char* section) override
    {
        backgrounds.push_back({scene, stars, section ? section : ""});
    }
    int32_t Difficulty() const override { return difficulty; }

    // Builds the object of CreateObject; unset: the given object comes back.
    std::function<ZVObject*(const char*, ZVObject*)> create;
    std::vector<std::string> templates;       // every template asked for, in order
    std::vector<BackgroundCall> backgrounds;  // every LoadBackground call, in order
    int32_t difficulty = 0;
};

class BattleScreenDouble : public ZVBattleScreen {
public:
    void EndMission(int32_t result) override { endings.push_back(result); }
    int32_t StylusDeflectionX() const override { return stylusX; }
    int32_t StylusDeflectionY() const override { return stylusY; }
    int32_t IsHudActive() const override { return hudActive; }
    void OnPlayerDeath() override
    {
        ++deaths;
        hudActive = 0;
    }

    std::vector<int32_t> endings;  // every EndMission result, in order
    int32_t stylusX = 0, stylusY = 0;
    int32_t hudActive = 1;
    int deaths = 0;
};

}  // namespace dmtest
