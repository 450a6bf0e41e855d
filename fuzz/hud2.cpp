// The second game's HUD on an arbitrary cockpit file: the input is the text of the
// cockpit's [gfx] section (gfx/cockpit/cockpit1.ini) next to the sample's pictures and
// fonts. The HUD is built from it (Init) in a window, updated through frames with a
// target, a radio line, a top message, weapon changes and the jump button, and
// released. A fatal report (a missing picture or font, a refused name) is a refusal.
#include "base/core/cvlayer_window.h"
#include "base/libc/cvvariant.h"
#include "base/tools/cviniread.h"
#include "fuzz/fuzzstocks.h"
#include "fuzz/fuzzsupport.h"
#include "fuzz/menuworld.h"
#include "game2/cvlayer_hud.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2rules.h"
#include "game2/zvscene.h"
#include "objects/zvplayer.h"
#include "objects/zvworld.h"
#include "tools/sampledata/hud2.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// A battle double whose shot, hit and kill counters all answer zero, whose chosen ship is always
// "Player_Owl" and whose difficulty is whatever Fly stores before the HUD reads it through
// pBattle.
class Battle : public game2::ZVBattleApi {
public:
    int32_t CountLasersFired(int32_t) override { return 0; }
    int32_t CountMissileFired() override { return 0; }
    int32_t CountLaserHit() override { return 0; }
    int32_t CountMissileHit() override { return 0; }
    int32_t CountLaserKill() override { return 0; }
    int32_t CountMissileKill() override { return 0; }
    int32_t GetDifficulty() const override { return difficulty; }
    int32_t GetModelLod() const override { return 0; }
    void EndMission(int32_t) override {}
    const char* ChosenShipName() const override { return "Player_Owl"; }
    int32_t difficulty = 0;
};

void Prepare()
{
    // Writes nothing when EnterScratchFolder answers false; otherwise each file of the HUD data
    // set is written under its own path.
    if (!dmfuzz::EnterScratchFolder("hud2")) return;
    for (const auto& [name, bytes] : dmtools::Hud2Data()) {
        // The error_code overload keeps a failure to create a folder from throwing.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(name).parent_path(), ec);
        dmfuzz::WriteWhole(name.c_str(), bytes);
    }
}

std::unique_ptr<ZVWeaponInfo> Weapon(int32_t kind, int32_t needsLock)
{
    // A bay holding three rounds, showing icon phase 1 and HUD phase 2 when locked.
    auto w = std::make_unique<ZVWeaponInfo>();
    w->Kind = kind;
    w->NeedsLock = needsLock;
    w->Ammo = 3;
    w->IconPhase = 1;
    w->HudPhaseLocked = 2;
    return w;
}

void Fly(const std::string& cockpitText, int32_t difficulty)
{
    // The cockpit file must be written before the reader below loads it from the same path.
    dmfuzz::WriteWhole(dmtools::kCockpitFile, cockpitText);
    dmfuzz::EngineStocks stocks;
    Battle battle;
    battle.difficulty = difficulty;
    std::unique_ptr<ZVWorld> world = game2::MakeWorld2(&battle);
    // The world's scope is opened before the scene and its objects are made, and it closes after
    // them.
    ZVWorld::Scope scope(*world);
    game2::ZVScene scene(nullptr, 0, 0);
    auto* player = new ZVPlayer;
    scene.AddObject(player);
    scene.pPlayer = player;
    player->Bays[0] = Weapon(ZVWEAPON_LASER, 0);
    player->Bays[1] = Weapon(ZVWEAPON_MISSILE, 1);
    auto* target = new ZVObject;
    target->SetName("Fuzzed");
    target->MaxShield = target->Shield = 10;
    // 2000 << 10 puts the target at z = 2048000 in the position's units.
    target->Pos.z = int64_t(2000) << 10;
    scene.AddObject(target);

    CVWINDOW window;
    window.SetSize(480, 640);
    auto* hud = new game2::CVLAYER_HUD;
    hud->pBattle = &battle;
    // The window takes the layer at depth 25, so a refusal after this point leaves the HUD for the
    // window to delete.
    window.AddLayer(hud, 25);
    try {
        CVINIREAD cockpit;
        cockpit.LoadA(dmtools::kCockpitFile);
        // Init reads the cockpit's [gfx] values; a fatal report thrown from here or from any later
        // call ends up in the catch below.
        hud->Init(nullptr, cockpit, player, &scene, &window);
        player->JumpFlag = 0;
        std::snprintf(scene.RadioText, sizeof scene.RadioText, "%s", "radio check");
        scene.RadioTime = 2;
        scene.WriteMsg("1", "top message", "");
        // Over 24 frames: the target appears at frame 3, bay 1 with a lock at frame 6, and a bay
        // index of 7 from frame 9 on. Speed rises by 1000 a frame and passes MaxSpeed 5000 after
        // frame 5 (frame 23 gives 23000). Shield passes MaxShield 20 at frames 21 to 23.
        for (int frame = 0; frame < 24; ++frame) {
            if (frame == 3) player->pTarget = target;
            if (frame == 6) {
                player->CurrentBay = 1;
                player->WeaponChanged = 1;
                player->LockState = 1;
            }
            if (frame == 9) player->CurrentBay = 7;  // outside the bays
            player->Speed = frame * 1000;
            player->MaxSpeed = 5000;
            player->Shield = frame;
            player->MaxShield = 20;
            hud->Update(player);
        }
        hud->Release(&window);
    } catch (const dmfuzz::Exit&) {
        // Refused: the window deletes what was built.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    CvSetVariant(CvVariant::Game2);
    Prepare();
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The input's length picks the difficulty, 0 to 2; a 7-byte input flies at 1.
    Fly(input, size % 3);
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    const std::string sample = dmtools::Cockpit2Text(dmtools::SampleCockpit2());
    std::string noFont = sample;
    // Renames the first HudFont key, so the HUD's font is looked up under a name that is not
    // there.
    noFont.replace(noFont.find("HudFont"), 7, "HudFonX");
    std::string bigNumbers = sample + "TopMsgPos = 2147483647, -2147483648\nMsgPos = 900000, -5\nTextPos = -1\n"
                                      "WeaponPos = 2147483647, 2147483647, 2147483647, -2147483648\n";
    std::string badMark = sample;
    // The 32 replaced characters are exactly the searched prefix "crosshatchauto_easy_0 = 0, 208,
    // ", so the line keeps its tail after the new values.
    badMark.replace(badMark.find("crosshatchauto_easy_0 = 0, 208, "), 32, "crosshatchauto_easy_0 = 5, 9, \"../x.bmp\"");
    return {"", sample, noFont, bigNumbers, badMark, "[gfx]\nHudFont = \"hud2\"\n",
            sample + "TopMsgPos = 900, 0\n", sample + "TopMsgFrame = 99\n"};
}
