// Shared by the second game's scene tests: the first game's scene fixture with the
// second game's scene in its place, recording the tick's steps and the sounds it
// plays; a battle-screen double; and a script whose callbacks log their name and
// arguments and answer a result, run by a machine with a small test API.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game2/g3dbgstars2.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2rules.h"
#include "game2/zvpilot.h"
#include "game2/zvscene.h"
#include "plugins/script/vmachine.h"
#include "tests/objects/zvscenetest.h"

namespace g2test {

using zvtest::kOne;

class BattleApiDouble : public game2::ZVBattleApi {
public:
    int32_t CountLasersFired(int32_t) override { return 0; }
    int32_t CountMissileFired() override { return 0; }
    int32_t CountLaserHit() override { return 0; }
    int32_t CountMissileHit() override { return 0; }
    int32_t CountLaserKill() override { return 0; }
    int32_t CountMissileKill() override { return 0; }
    int32_t GetDifficulty() const override { return 0; }
    int32_t GetModelLod() const override { return 0; }
    void EndMission(int32_t result) override { endings.push_back(result); }
    bool HasPackageText() const override { return packageText; }
    int32_t PackageIconY() const override { return packageY; }
    void EndPackageNotice() override
    {
        ++packageEnded;
        packageText = false;
    }
    bool HasTopMessageSprite() const override { return topSprite; }
    bool ShowLives(int32_t lives) override
    {
        if (!livesDigit)
            return false;
        livesPhase = lives;
        return true;
    }

    game2::G3DBGStars* Background() override { return background; }

    std::vector<int32_t> endings;
    game2::G3DBGStars* background = nullptr;
    bool packageText = false;
    int32_t packageY = 0;
    int packageEnded = 0;
    bool topSprite = false;
    bool livesDigit = false;
    int32_t livesPhase = -1;
};

// The second game's scene with its steps and sounds written to the journal.
class RecordingScene : public game2::ZVScene {
public:
    explicit RecordingScene(zvtest::Journal& journal) : game2::ZVScene(nullptr, 0, 0), journal_(journal) {}

    void Collide(G3DCamera* camera) override { Step("collide", [&] { game2::ZVScene::Collide(camera); }); }
    void UpdateObjects(G3DCamera* camera) override
    {
        Step("objects", [&] { game2::ZVScene::UpdateObjects(camera); });
    }
    void UpdateLasers(G3DCamera* camera) override { Step("lasers", [&] { game2::ZVScene::UpdateLasers(camera); }); }
    void UpdateEffects(G3DCamera* camera) override
    {
        Step("effects", [&] { game2::ZVScene::UpdateEffects(camera); });
    }
    void UpdateRadio() override { Step("radio", [&] { game2::ZVScene::UpdateRadio(); }); }
    void TestEvents() override { Step("events", [&] { game2::ZVScene::TestEvents(); }); }

    struct Sound {
        std::wstring file;
        int volume;
        std::string at;  // the object's name; "-" when not positional
    };
    std::vector<Sound> sounds;

protected:
    int Play(const wchar_t* file, int volume, ZVObject* at, bool positional) override
    {
        sounds.push_back({file, volume, positional ? std::string(at ? at->Name : "null") : "-"});
        return -1;
    }

private:
    template <class F>
    void Step(const char* name, F&& run)
    {
        journal_.push_back(std::string("scene:") + name);
        run();
    }
    zvtest::Journal& journal_;
};

// The scene fixture with the second game's scene in a world of its object rules, a
// battle-screen double, a pilot and a script machine running the test script.
class Scene2Fixture : public zvtest::SceneFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    game2::ZVScene& Scene() { return *scene_; }
    // Runs one tick and answers what the scripts logged in it.
    std::vector<std::string> Tick();
    // The scene steps of the journal, in order.
    std::vector<std::string> Steps() const;

    RecordingScene* scene_ = nullptr;
    BattleApiDouble api_;
    // The objects follow the second game's rules.
    std::unique_ptr<ZVWorld> world_ = game2::MakeWorld2(&api_);
    ZVWorld::Scope worldScope_{*world_};
    game2::ZVPilot pilot_;
    VMachine vm_;
    VMachine* saved_ = nullptr;
};

// What the script's callbacks and test functions logged, in order.
std::vector<std::string>& Calls();

}  // namespace g2test
