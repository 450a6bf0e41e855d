// A headless battle: a scene with a camera, a stand-in mission host that builds objects
// from the mission's template files and starts the flight the way the campaign does
// (the player from its template, then the script machine with the game functions and
// the script's "Init"), and a stand-in battle screen that ends the mission by asking
// the script for its end text and status. Until ships fight, the stand-in ship class
// dies after a set number of ticks the way an object dies: it broadcasts its
// destruction, removes itself and ends its update with 0.
//
// The caller provides what a running game has: the file system with the mission's
// files, the 3D tables and raster, the game context and a current live-object table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/tools/cviniread.h"
#include "objects/zvbattlescreen.h"
#include "objects/zvfighter.h"
#include "objects/zvmissionhost.h"
#include "objects/zvmissionresult.h"
#include "objects/zvscene.h"
#include "plugins/script/vmachine.h"

namespace dmtools {

// A ship that lives a set number of ticks (0: for ever) and then dies.
class StandInShip : public ZVFighter {
public:
    explicit StandInShip(int32_t life) : life_(life) {}
    int Update(G3DScene* scene, G3DCamera* camera) override;

private:
    int32_t life_;
};

class BattleHarness : public ZVMissionHost, public ZVBattleScreen {
public:
    // The scene over a camera of the given frame size.
    BattleHarness(int width, int height);
    ~BattleHarness() override;

    // Reads the mission file and the template files of its "$$Templates" section; false
    // with the reason when the mission file is missing.
    bool LoadMission(const char* file, std::string& why);
    // Starts the flight: the player from the template "Player", the script of
    // "$$Settings" "Script" with the game functions, then its "Init".
    void StartFlight();
    // One scene tick, unless the mission has ended.
    void Tick();
    // Runs a script function of no arguments on the flight's own stack and answers its
    // result (the long 0 when it gives none).
    VValue Call(const char* function);

    // Mission host.
    ZVObject* CreateObject(const char* templateName, ZVObject* object) override;
    void LoadBackground(ZVScene* scene, G3DBGStars* stars, const char* section) override;
    int32_t Difficulty() const override { return 0; }
    // Battle screen.
    void EndMission(int32_t result) override;
    int32_t StylusDeflectionX() const override { return 0; }
    int32_t StylusDeflectionY() const override { return 0; }
    int32_t IsHudActive() const override { return 1; }
    void OnPlayerDeath() override {}

    ZVScene& Scene() { return *scene_; }
    bool Ended() const { return ended_; }
    const ZVMissionResult& Result() const { return result_; }

    int32_t shipLife = 0;  // ticks a stand-in ship made from now on lives (0: for ever)

private:
    std::unique_ptr<ZVScene> scene_;
    CVINIREAD mission_;
    std::vector<std::unique_ptr<CVINIREAD>> templates_;
    std::unique_ptr<VMachine> vm_;
    VStack stack_;
    VMachine* savedMachine_ = nullptr;
    bool ended_ = false;
    ZVMissionResult result_;
};

}  // namespace dmtools
