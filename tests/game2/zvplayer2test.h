// Shared by the second game's player-ship tests: the player in the second game's
// scene, in a world of the second game's rules, with a battle-screen double (counters,
// difficulty, fade flashes, cockpit layer, stylus pointer, background, mode), the
// shared battle-screen double for the stylus stick and the death view, a mission host
// that builds rockets, and a script whose functions log their names.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/libc/cvvariant.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2rules.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvweaponinfo.h"
#include "plugins/script/vmachine.h"
#include "tests/objects/zvscenetest.h"

namespace g2player {

using g3dtest::kOne;

class BattleDouble : public game2::ZVBattleApi {
public:
    int32_t CountLasersFired(int32_t n) override { return lasersFired += n; }
    int32_t CountMissileFired() override { return ++missilesFired; }
    int32_t CountLaserHit() override { return 0; }
    int32_t CountMissileHit() override { return 0; }
    int32_t CountLaserKill() override { return 0; }
    int32_t CountMissileKill() override { return 0; }
    int32_t GetDifficulty() const override { return difficulty; }
    int32_t GetModelLod() const override { return 0; }
    void EndMission(int32_t result) override { endings.push_back(result); }
    void SetFadeLayer(int32_t r, int32_t g, int32_t b, int32_t level, int32_t) override
    {
        fades.push_back({r, g, b, level});
    }
    game2::G3DBGStars* Background() override { return background; }
    CVLAYER_SPRITES* CockpitSprites() override { return cockpit.get(); }
    int32_t PointerDX() const override { return pointerX; }
    int32_t PointerDY() const override { return pointerY; }
    void OnPlayerHullGone() override { ++hullGone; }
    int32_t Mode() const override { return mode; }

    struct Fade {
        int32_t r, g, b, level;
    };
    int32_t lasersFired = 0, missilesFired = 0;
    int32_t difficulty = 0;
    std::vector<int32_t> endings;
    std::vector<Fade> fades;
    game2::G3DBGStars* background = nullptr;
    std::unique_ptr<CVLAYER_SPRITES> cockpit = std::make_unique<CVLAYER_SPRITES>();
    int32_t pointerX = 0, pointerY = 0;
    int hullGone = 0;
    int32_t mode = 1;
};

class PlayerFixture : public g3dtest::SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new player (laser in bay 0, a lock-on missile bay 1 with 3 missiles, a plain
    // missile bay 2 with 2) as the scene's player; the previous one is deleted.
    game2::ZVPlayer* MakePlayer();
    static std::unique_ptr<ZVWeaponInfo> Laser();
    static std::unique_ptr<ZVWeaponInfo> Missile(const char* name, int32_t needsLock, int32_t ammo);
    // An object of that target type at (x, y, z) whole units.
    zvtest::Probe* AddAt(const char* name, int32_t targetType, int64_t x, int64_t y, int64_t z);
    void Tick(int n = 1);
    // The rockets in the object list.
    int Rockets() const;
    static game2::ZVObjectRecord2& R(ZVObject& o) { return *game2::Record2(o); }
    // What the script's functions logged since the last call, emptied.
    std::vector<std::string> TakeCalls();

    BattleDouble api_;
    std::unique_ptr<ZVWorld> world_ = game2::MakeWorld2(&api_);
    ZVWorld::Scope scope_{*world_};
    dmtest::GameContextDouble context_;
    dmtest::BattleScreenDouble screen_;
    dmtest::MissionHostDouble host_;
    zvtest::Journal journal_;
    VMachine vm_;
    VMachine* savedVm_ = nullptr;
    std::unique_ptr<game2::ZVScene> scene_;
    game2::ZVPlayer* player_ = nullptr;
};

}  // namespace g2player
