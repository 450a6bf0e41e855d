// The battle probe's second-game player mode: the sample flight missions/player2.ini
// started by the mission state with the second game's class factory, so the second
// game's player ship rides the camera among three raiders (two ahead, one behind).
// A key script flies it: the target key, a right turn (the raiders leave the view
// and their markers go to the screen's edge), the laser, the next weapon and its
// missiles, a left turn back, the jump key (the sample script starts the jump: the
// charge, the tunnel, the far side), then the hull is emptied and the death view runs
// until the mission ends. Every 20th tick and each mark is written as
// battleprobe2p_NNN.bmp (480 x 640: the scene, its bolts and brackets, and a box of
// the marker's colour where each shown marker stands) and checked.
#include "tools/battleprobe/battleprobe2player.h"
#include "tools/battleprobe/battleprobe2.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/sprites/cvsprite.h"
#include "base/core/cvlayer.h"
#include "campaign/mission/zvmissionstate.h"
#include "g3d/g3dcamera.h"
#include "game2/g3dbgstars2.h"
#include "game2/zvbattleapi.h"
#include "game2/zvclassfactory2.h"
#include "game2/zvobject2rules.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvbattlescreen.h"
#include "objects/zvhandle.h"
#include "objects/zvrocket.h"
#include "objects/zvworld.h"
#include "plugins/script/api/zvapi.h"
#include "tools/sampledata/player2.h"

namespace dmtools {

namespace {

constexpr int32_t kOne = 65536;
constexpr int kWidth = 480, kHeight = 640, kViewHeight = 512;
constexpr int kTicks = 700;

// The battle screen as the player ship sees it: counters, the cockpit layer with the
// markers, the background, the end of the mission.
class Layer2 : public CVLAYER {
public:
    Layer2()
    {
        SizeX = kWidth;
        SizeY = kHeight;
    }
    void Paint(CVPAINTDATA*) override {}
};

class Battle : public game2::ZVBattleApi, public ZVBattleScreen {
public:
    int32_t CountLasersFired(int32_t n) override { return lasers += n; }
    int32_t CountMissileFired() override { return ++missiles; }
    int32_t CountLaserHit() override { return 0; }
    int32_t CountMissileHit() override { return 0; }
    int32_t CountLaserKill() override { return 0; }
    int32_t CountMissileKill() override { return 0; }
    int32_t GetDifficulty() const override { return 0; }
    int32_t GetModelLod() const override { return 0; }
    void EndMission(int32_t result) override { ended = result; }
    game2::G3DBGStars* Background() override { return background; }
    CVLAYER_SPRITES* CockpitSprites() override { return &cockpit; }
    void OnPlayerHullGone() override { hullGone = true; }
    int32_t StylusDeflectionX() const override { return 0; }
    int32_t StylusDeflectionY() const override { return 0; }
    int32_t IsHudActive() const override { return 1; }
    void OnPlayerDeath() override { deathView = true; }

    int32_t lasers = 0, missiles = 0, ended = 0;
    bool hullGone = false, deathView = false;
    game2::G3DBGStars* background = nullptr;
    CVLAYER_SPRITES cockpit;
};

// A box where a shown marker stands, in its phase's colour (the cockpit layer is not
// composed here).
void MarkMarker(std::vector<uint16_t>& frame, const CVSPRITE& m)
{
    static constexpr uint16_t kColour[4] = {0xA514, 0xF900, 0x27E4, 0x841F};
    const uint16_t c = kColour[std::clamp(m.Phase, 0, 3)];
    for (int d = -6; d <= 6; ++d)
        for (const auto& [x, y] : {std::pair{m.PosX + d, m.PosY - 6}, std::pair{m.PosX + d, m.PosY + 6},
                                   std::pair{m.PosX - 6, m.PosY + d}, std::pair{m.PosX + 6, m.PosY + d}})
            if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
                frame[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] = c;
}

size_t Coloured(const std::vector<uint16_t>& frame, uint16_t colour)
{
    return static_cast<size_t>(std::count(frame.begin(), frame.end(), colour));
}

void Run(std::vector<std::string>& notes)
{
    Battle battle;
    const std::unique_ptr<ZVWorld> world = game2::MakeWorld2(&battle);
    ZVWorld::Scope scope(*world);
    Layer2 layer;
    game2::ZVScene scene(&layer, 1, 1);
    scene.pCamera = new G3DCamera(0, kViewHeight, 0, kWidth, 1365, 1365, 256);
    scene.pBattle = &battle;
    scene.pScreen = &battle;
    game2::G3DBGStars background(G3DBG_CLEAR | G3DBG_STARS | game2::G3DBG_TUNNEL, 0, 0, 0, 0, 0, 0);
    background.StarNum = 400;
    background.MakeStars();
    battle.background = &background;
    scene.pStars = &background;

    ZVMissionPolicy policy;
    policy.createObjectOfClass = game2::ZvCreateGame2Object;
    policy.apiTable = ZvApiTable;
    auto mission = std::make_unique<ZVMissionState>(policy);
    if (!mission->LoadMission(L"missions/player2.ini")) {
        notes.push_back("no file missions/player2.ini");
        return;
    }
    mission->LoadSettings();
    ::ZVPlayer* started = nullptr;
    mission->Start(&scene, 0, started);
    auto* player = dynamic_cast<game2::ZVPlayer*>(started);
    if (!player) {
        notes.push_back("the mission's ship is not the second game's player");
        return;
    }
    scene.pPlayer = player;
    player->Bays[0] = mission->pDefaultLaser->Clone();
    const ZVWeaponInfo* seeker = mission->FindWeapon("seeker");
    if (!seeker || !mission->pDefaultLaser) {
        notes.push_back("the sample mission has no seeker or no default laser");
        return;
    }
    player->Bays[1] = seeker->Clone();
    player->Bays[1]->Ammo = 4;
    player->CurrentBay = -1;
    player->NextWeapon();
    player->MaxHull = player->Hull = 400;
    player->TargetSpeed = player->MaxSpeed / 2;
    const G3DPosition start = player->Pos;
    // Three raiders: two ahead, one behind.
    const struct {
        int64_t x, y, z;
    } raiders[] = {{-4, 1, 30}, {5, -2, 45}, {2, 0, -25}};
    std::vector<ZVHandle<ZVObject>> ahead;
    for (const auto& r : raiders) {
        ZVObject* raider = mission->CreateNewObject("Raider");
        raider->Pos = start;
        raider->Pos.x += r.x * kOne;
        raider->Pos.y += r.y * kOne;
        raider->Pos.z += r.z * kOne;
        raider->Speed = 0;
        raider->MaxSpeed = 0;
        raider->Hull = raider->MaxHull = 100000;  // they stay to be looked at
        game2::Record2(*raider)->TargetType = game2::ZVTARGET_HOSTILE;
        game2::Record2(*raider)->CanUseWeapons = 0;
        static_cast<::ZVFighter*>(raider)->AIStatus = ZVAI_SLEEP;
        scene.AddObject(raider);
        if (r.z > 0) ahead.emplace_back(raider);
    }

    std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight);
    G3DFrame = frame.data();
    CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kHeight}};
    const G3DMatrix startMatrix = player->Orientation;
    bool turned = false, bolts = false, offScreen = false, bracket = false, tunnel = false, arrived = false;
    int jumpAt = -1, exitAt = -1, deathAt = -1, endedAt = -1, written = 0, states = 0;
    int32_t lastState = ZVHYPER_NONE;
    const auto key = [&](int32_t mask, int32_t code) { player->OnKey(&scene, mask, 1, code); };
    for (int tick = 0; tick < kTicks && endedAt < 0; ++tick) {
        bool mark = tick % 20 == 0;
        // The key script.
        if (tick == 2)
            key(0, game2::ZVKEYCODE2_TARGET);
        if (tick == 20)
            player->OnKey(&scene, game2::ZVKEY2_RIGHT, 1, game2::ZVKEY2_RIGHT);
        if (tick == 45)
            player->OnKey(&scene, game2::ZVKEY2_FIRE, 1, game2::ZVKEYCODE2_FIRE);
        if (tick == 70) {
            key(0, game2::ZVKEYCODE2_WEAPON);
            player->OnKey(&scene, game2::ZVKEY2_FIRE, 1, game2::ZVKEYCODE2_FIRE);
        }
        if (tick == 110)
            player->OnKey(&scene, game2::ZVKEY2_LEFT, 1, game2::ZVKEY2_LEFT);
        if (tick == 140) {
            // The jump's charge drives the ship along its nose and it rams what lies there,
            // as a pilot knows: the raiders ahead are moved out of the lane first.
            for (const ZVHandle<ZVObject>& r : ahead)
                if (ZVObject* raider = r.Get()) raider->Pos.x += 60 * kOne;
            player->OnKey(&scene, 0, 2, 0);
            scene.bHyperJumpEnabled = 1;
            player->JumpFlag = 0;
            key(0, game2::ZVKEYCODE2_JUMP);
            jumpAt = tick;
            mark = true;
        }
        if (exitAt >= 0 && deathAt < 0 && tick == exitAt + 30) {
            player->Hull = 0;
            deathAt = tick;
            mark = true;
        }
        // The tunnel starts with the charge.
        if (scene.HyperState == ZVHYPER_CHARGING && !background.TunnelRunning)
            background.StartTunnel(scene.pCamera);
        std::fill(frame.begin(), frame.end(), uint16_t(0));
        scene.Update(nullptr);
        background.Paint(&layer, frame.data(), &scene, scene.pCamera);
        const size_t redBefore = Coloured(frame, 0xF800);
        scene.Draw(&paint, nullptr);
        bracket = bracket || Coloured(frame, 0xF800) > redBefore;
        for (int i = 0; i < game2::ZV_MARKERS; ++i) {
            const CVSPRITE* m = player->Marker(i);
            if (m && m->IsVisible()) {
                MarkMarker(frame, *m);
                offScreen = offScreen || m->PosX < 40 || m->PosX > kWidth - 40;
            }
        }
        if (std::memcmp(&startMatrix, &player->Orientation, sizeof startMatrix) != 0)
            turned = true;
        bolts = bolts || scene.pFirst != nullptr;
        tunnel = tunnel || background.TunnelRunning;
        if (scene.HyperState != lastState) {
            ++states;
            lastState = scene.HyperState;
            mark = true;
            if (lastState == ZVHYPER_NONE && jumpAt >= 0 && exitAt < 0)
                exitAt = tick;
        }
        for (const std::string& line : scene.RadioLines) arrived = arrived || line == "Arrived";
        arrived = arrived || std::strcmp(scene.RadioText, "Arrived") == 0;
        if (battle.ended != 0) {
            endedAt = tick;
            mark = true;
        }
        if (mark) {
            WriteGame2Frame(frame, "battleprobe2p", tick);
            ++written;
            std::printf("game 2 player tick %3d: speed %.2f, bay %d, target %s, hyper state %d, %s\n", tick,
                        player->Speed / 65536.0, player->CurrentBay,
                        player->pTarget.Get() ? player->pTarget.Get()->Name : "-", scene.HyperState,
                        player->IsDying ? "dying" : "flying");
        }
    }
    std::printf("game 2 player: %d bolts counted, %d missiles; jump pressed at %d, back at %d; the hull gone at "
                "%d, the mission ended (%d) at %d; %d frames written\n",
                battle.lasers, battle.missiles, jumpAt, exitAt, deathAt, battle.ended, endedAt, written);
    if (!turned)
        notes.push_back("game 2 player: the ship never turned");
    if (!bolts || battle.lasers == 0)
        notes.push_back("game 2 player: no bolt was fired");
    if (battle.missiles == 0)
        notes.push_back("game 2 player: no missile was launched");
    if (!offScreen)
        notes.push_back("game 2 player: no marker went to the screen's edge");
    if (!bracket)
        notes.push_back("game 2 player: no bracket around a target in view");
    if (!tunnel || states < 4 || exitAt < 0)
        notes.push_back("game 2 player: the jump did not run through the tunnel and back");
    if (!arrived)
        notes.push_back("game 2 player: the jump's far side did not run the script");
    if (!battle.hullGone || !battle.deathView)
        notes.push_back("game 2 player: no death view");
    if (battle.ended != 2 || deathAt < 0 || endedAt != deathAt + 150)
        notes.push_back("game 2 player: the mission did not end (2) 150 ticks after the death");
    mission->RemovePlayer();
    scene.DeleteAllObjects();
    mission.reset();
    scene.pVM = nullptr;
    scene.pStars = nullptr;
}

}  // namespace

int RunBattleProbe2Player()
{
    return RunGame2Probe(Run);
}

}  // namespace dmtools
