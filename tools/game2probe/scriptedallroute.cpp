// game2probe's scripted-all run (see scriptedallroute.h): one block of steps per
// mission, built from what that mission's script writes (the steps and checks in
// scriptedallsteps.h), with the watch (scriptedallwatch.h) keeping what the flight
// showed and each check booked in the table.
#include "tools/game2probe/scriptedallroute.h"

#include "base/core/cvglobals.h"
#include "base/core/cvmain.h"
#include "base/core/cvwndproc.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvbattle.h"
#include "game2/zvgame.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvpilot.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "objects/zvfighter.h"
#include "objects/zvweaponinfo.h"
#include "platform/platform.h"
#include "tools/game2probe/campaignrun.h"
#include "tools/game2probe/endroute.h"
#include "tools/game2probe/menuroute.h"
#include "tools/game2probe/flightsteps.h"
#include "tools/game2probe/scriptedallsteps.h"
#include "tools/game2probe/scriptedallwatch.h"
#include "tools/probesupport/probeengine.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/survival2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace dmtools {

namespace {

using namespace scriptedall;

constexpr int kVkReturn = 0x0D;

// The check needs exactly one song seen since the watch began, so any song change fails it. The
// ship is then placed 3 before the orb and steered at it until the "mended" radio line shows.
void Mission1(Route& r)
{
    ExpectTop(r, 1, "Welcome", 100);
    r.push_back(Check(1, "SetMusic calm: the song the flight started with plays on", [](std::string& seen) {
        seen = Songs();
        // Songs() goes into seen so the table shows what played even when the check passes.
        return ScriptedAllSeenNow().songs.size() == 1;
    }));
    r.push_back(Do("the ship before the heal orb", [] { return PlaceBefore("Heal orb", 3); }));
    ExpectRadio(r, 1, "mended", 300, Toward("Heal orb"));
}

void Mission2(Route& r)
{
    r.push_back(Do("the ship at the relay, the farthest enemy its target", [] {
        game2::ZVPlayer* ship = FlightShip();
        if (!ship) return false;
        // Positions are 16.16 fixed point, so 100 << 16 is 100 units along z.
        ship->Pos = G3DPosition(0, 0, int64_t(100) << 16);
        ZVObject* far = nullptr;
        // Picks, among live fighters of the ship's enemy group, the one with the greatest z. The
        // step fails when there is none.
        for (G3DObject* o = FlightScene()->pObjects; o; o = o->pNext)
            if (auto* z = static_cast<ZVObject*>(o); z != ship && dynamic_cast<::ZVFighter*>(z) && !z->IsDying &&
                                                    std::strcmp(z->Group, ship->EnemyGroup) == 0 &&
                                                    (!far || z->Pos.GetZ() > far->Pos.GetZ()))
                far = z;
        if (far) ship->SetTarget(far);
        return far != nullptr;
    }));
    ExpectRadio(r, 2, "relay", 100);
    r.push_back(Do("the ship drawn back from the field", [] {
        // z at -150 units takes the ship out of the field; the "out of reach" line is then awaited
        // with a limit of 20 seconds plus 60.
        if (FlightShip()) FlightShip()->Pos = G3DPosition(0, 0, -(int64_t(150) << 16));
        return FlightShip() != nullptr;
    }));
    ExpectRadio(r, 2, "out of reach", 20 * kSecond + 60);
}

void Mission3(Route& r)
{
    r.push_back(CheckGradient(3, "fog colours SetFogColor 90, 70, 40 / 30, 20, 10:", "(11,17,5) (3,5,1)"));
    // Shared so the noting step and the later check see the same matrix.
    auto before = std::make_shared<G3DMatrix>();
    r.push_back(Do("Rock 1's turn noted", [before] {
        ZVObject* rock = FlightScene() ? FlightScene()->FindObject("Rock 1") : nullptr;
        if (rock) *before = rock->Orientation;
        return rock != nullptr;
    }));
    ExpectTop(r, 3, "seen you", 200, Hunt);
    r.push_back(Check(3, "Rock 1 set turning", [before](std::string& seen) {
        ZVObject* rock = FlightScene() ? FlightScene()->FindObject("Rock 1") : nullptr;
        if (!rock) return seen = "no Rock 1", false;
        // Compares the raw bytes of the matrix, so any change at all in the orientation counts as
        // turning.
        const bool turned = std::memcmp(&rock->Orientation, before.get(), sizeof(G3DMatrix)) != 0;
        seen = turned ? "its orientation changed" : "it stands still";
        return turned;
    }));
}

std::string BayText(int bay)
{
    const game2::ZVPlayer* ship = FlightShip();
    // A null bay reads as "bay N empty". Otherwise name, ammo and capacity are shown: seeker with
    // 3 of 4, unusable, gives "bay 2: seeker 3/4, jammed".
    const ZVWeaponInfo* w = ship ? ship->Bays[bay].get() : nullptr;
    if (!w) return "bay " + std::to_string(bay) + " empty";
    return "bay " + std::to_string(bay) + ": " + w->Name + " " +
           std::to_string(w->Ammo) + "/" + std::to_string(w->Capacity) + (w->Usable ? "" : ", jammed");
}

void Mission4(Route& r)
{
    ExpectRadio(r, 4, "Four seekers", 60);
    r.push_back(Check(4, "four seekers loaded into bay 2", [](std::string& seen) {
        const ZVWeaponInfo* w = FlightShip() ? FlightShip()->Bays[2].get() : nullptr;
        seen = BayText(2);
        // Needs a weapon named "seeker" in bay 2 with at least 4 rounds; an empty bay fails.
        return w && std::string(w->Name) == "seeker" && w->Ammo >= 4;
    }));
    // The racks a player would have fired empty before the script looks at them.
    r.push_back(Do("the racks fired empty", [] {
        game2::ZVPlayer* ship = FlightShip();
        if (!ship) return false;
        // Bays 1 to 3 are emptied so the refill check below can tell a refill from ammo the ship
        // already had.
        for (int b = 1; b <= 3; ++b)
            if (ship->Bays[b]) ship->Bays[b]->Ammo = 0;
        return true;
    }));
    ExpectRadio(r, 4, "Ammunition refilled", 40 * kSecond + 60);
    r.push_back(Check(4, "the racks full again", [](std::string& seen) {
        seen = BayText(1) + "; " + BayText(2) + "; " + BayText(3);
        for (int b = 1; b <= 3; ++b)
            if (const ZVWeaponInfo* w = FlightShip() ? FlightShip()->Bays[b].get() : nullptr; w && w->Ammo != w->Capacity)
                return false;
        return FlightShip() != nullptr;
    }));
}

// The weapon icon tapped, as a player taps it, every 8 frames until bay `bay` is the
// current one (at most six taps).
ProbeStep ChooseBay(int bay)
{
    // The pair holds the frame of the last tap and the tap count. Starting the frame at -100 makes
    // the first call tap at once.
    auto taps = std::make_shared<std::pair<int64_t, int>>(-100, 0);
    return ProbeAct(ProbeDo::When, "the weapon icon tapped to the bay", [taps, bay] {
        const game2::ZVScene* scene = FlightScene();
        // The step ends when there is no scene, the flight is over, the bay is current, or the
        // count passes six, so it never waits on a bay that cannot be chosen.
        if (!scene || FlightOver() || (FlightShip() && FlightShip()->CurrentBay == bay) || taps->second > 6) return true;
        // The lambda is not mutable, so the counters live behind the shared pointer and survive
        // from call to call; taps are spaced at least 8 frames apart.
        if (scene->FrameCount - taps->first >= 8) {
            taps->first = scene->FrameCount;
            ++taps->second;
            PostTouchTap(game2::ZVTOUCH_WEAPON);
        }
        return false;
    });
}

void Mission5(Route& r)
{
    ExpectRadio(r, 5, "jams", 60);
    // The baseline laser count is shared between the Do steps that set it and the checks that
    // compare with it.
    auto fired = std::make_shared<int>(0);
    r.push_back(Check(5, "bay 1 jammed", [](std::string& seen) {
        seen = BayText(1);
        const ZVWeaponInfo* w = FlightShip() ? FlightShip()->Bays[1].get() : nullptr;
        return w && w->Usable == 0;
    }));
    r.push_back(ChooseBay(1));
    r.push_back(Do("the bolts fired so far", [fired] {
        *fired = Pilot() ? Pilot()->MissionLasersFired : 0;
        // Also fails unless bay 1 is now current; firing on another bay would make the no-bolt
        // check meaningless.
        return FlightShip() && FlightShip()->CurrentBay == 1;
    }));
    r.push_back(FlyFor("the fire key held on the jammed bay", [](game2::ZVPlayer& s) { s.Keys = game2::ZVKEY2_FIRE; }, 30,
                       true));
    r.push_back(Check(5, "no bolt from the jammed bay", [fired](std::string& seen) {
        // With no pilot this reads -1 while the baseline read 0, so the check fails instead of
        // passing on two zeros.
        const int now = Pilot() ? Pilot()->MissionLasersFired : -1;
        seen = std::to_string(now - *fired) + " bolts";
        return now == *fired;
    }));
    // The limit covers 30 seconds plus 60 for the script to clear the jam.
    ExpectRadio(r, 5, "clear again", 30 * kSecond + 60);
    r.push_back(Check(5, "bay 1 usable again", [](std::string& seen) {
        seen = BayText(1);
        const ZVWeaponInfo* w = FlightShip() ? FlightShip()->Bays[1].get() : nullptr;
        return w && w->Usable == 1;
    }));
    r.push_back(Do("the bolts fired so far", [fired] {
        *fired = Pilot() ? Pilot()->MissionLasersFired : 0;
        return true;
    }));
    r.push_back(FlyFor("the fire key held on the cleared bay", [](game2::ZVPlayer& s) { s.Keys = game2::ZVKEY2_FIRE; },
                       30, true));
    r.push_back(Check(5, "bolts from the cleared bay", [fired](std::string& seen) {
        const int now = Pilot() ? Pilot()->MissionLasersFired : -1;
        seen = std::to_string(now - *fired) + " bolts";
        return now > *fired;
    }));
}

void Mission6(Route& r)
{
    r.push_back(Check(6, "Vesk flies to the heal orb made for it", [](std::string& seen) {
        auto* vesk = dynamic_cast<::ZVFighter*>(FlightScene() ? FlightScene()->FindObject("Vesk") : nullptr);
        const ZVObject* orb = FlightScene() ? FlightScene()->FindObject("Heal orb") : nullptr;
        if (!vesk || !orb) return seen = "Vesk or the orb missing", false;
        seen = "AI state " + std::to_string(vesk->AIStatus) + (vesk->pTarget.Get() == orb ? ", the orb its target" : "");
        // Passes only while Vesk's AI is in kFlyToTarget with the orb itself as its target.
        return vesk->AIStatus == kFlyToTarget && vesk->pTarget.Get() == orb;
    }));
    ExpectRadio(r, 6, "Vesk marks", 60 * kSecond, Hunt);
    ExpectRadio(r, 6, "Arlo is under fire", 60 * kSecond, Hunt);
}

void Mission7(Route& r)
{
    // Warp is checked off in the drive's first frames and on after the tunnel. The fade is checked
    // at full white (255, 255, 255).
    AwaitDrive(r, 7);
    r.push_back(FlyFor("the drive's first frames", Hold, 3, true));
    r.push_back(CheckWarp(7, false));
    TapJump(r);
    AwaitTunnel(r, 7, true);
    r.push_back(CheckWarp(7, true));
    r.push_back(CheckFade(7, 255, 255, 255));
}

void Mission8(Route& r)
{
    // Placed 50 before the Maul and held at that distance until the hits message appears.
    r.push_back(Do("the ship before the Maul", [] { return PlaceBefore("Maul", 50); }));
    ExpectTop(r, 8, "Hits on the Maul", 600, StandOff("Maul", 50));
    r.push_back(Do("the ship drawn back from the Maul", [] {
        // Drawn back to z -150 so the Maul's fire does not end the flight during the 30-second
        // wait for the song.
        if (FlightShip()) FlightShip()->Pos = G3DPosition(0, 0, -(int64_t(150) << 16));
        return FlightShip() != nullptr;
    }));
    Expect(r, 8, "the battle song at volume 200 after 30 s", 30 * kSecond + 60,
           [] {
               const CVSOUND* sound = FlightBattle() ? FlightBattle()->Sound() : nullptr;
               // Needs both the battle song and a song volume of exactly 200.
               return SongNow() == kGame2BattleSong && sound && sound->GetSongVolume() == 200;
           },
           Hold, Songs);
    // The Maul is ended directly; the win comes from that event (see WonByEvent).
    r.push_back(Do("the Maul's hull and shield ended", [] { return EndShip("Maul"); }));
    ExpectRadio(r, 8, "Maul is down", 300);
}

void Mission9(Route& r)
{
    ExpectRadio(r, 9, "courier crosses", 60);
    r.push_back(ChooseWeapon("ion laser"));
    r.push_back(Do("the ship before the courier", [] { return PlaceBefore("Courier", 10); }));
    // Mission 9 is launched with kIonShip, so the ion laser chosen here is on board to disable the
    // courier.
    ExpectTop(r, 9, "courier is disabled", 1500, AttackNamed("Courier", 8));
    r.push_back(Check(9, "the courier disabled, not destroyed", [](std::string& seen) {
        const ZVObject* c = Living("Courier");
        seen = c ? "System " + std::to_string(c->System) + ", Hull " + std::to_string(c->Hull) : "gone";
        // Living gives null once the courier is destroyed, and "gone" fails the check. Only a
        // living courier at System 0 passes.
        return c && c->System == 0;
    }));
}

void Mission10(Route& r)
{
    ExpectRadio(r, 10, "hangs back", 10 * kSecond + 60);
    // After "hangs back", placed 20 before the leader and attacked until the hit line. The leader
    // is then ended directly.
    r.push_back(Do("the ship before the leader", [] { return PlaceBefore("Leader", 20); }));
    ExpectRadio(r, 10, "leader is hit", 900, AttackNamed("Leader", 15));
    r.push_back(Do("the leader's hull and shield ended", [] { return EndShip("Leader"); }));
    ExpectTop(r, 10, "leader is down", 300);
}

void Mission11(Route& r)
{
    r.push_back(Check(11, "the spare heal orb and its radio line below hard", [](std::string& seen) {
        // No pilot reads as -1, which expects the orb and the line.
        const int difficulty = Pilot() ? Pilot()->Difficulty : -1;
        const bool orb = FlightScene() && FlightScene()->FindObject("Spare orb");
        const bool line = RadioSeen(TextOf(11, K::Radio, "spare heal orb"));
        seen = "difficulty " + std::to_string(difficulty) + (orb ? ", the orb" : ", no orb") + (line ? ", the line" : "");
        // Below difficulty 2 both the orb and its line must be there; at 2 or above neither may
        // be.
        return difficulty < 2 ? orb && line : !orb && !line;
    }));
    // Five times: wait up to 900 for a nearest enemy, zero its hull and shield, and fly 10 frames
    // so its end is processed before the next one.
    for (int kill = 1; kill <= 5; ++kill) {
        r.push_back(FlyUntil("a raider of the pirates", Hold, [] { return NearestEnemy(*FlightShip()) != nullptr; }, true,
                             900));
        r.push_back(Do("a raider's hull and shield ended", [] {
            ZVObject* enemy = FlightShip() ? NearestEnemy(*FlightShip()) : nullptr;
            if (enemy) {
                enemy->Hull = 0;
                enemy->Shield = 0;
            }
            return enemy != nullptr;
        }));
        r.push_back(FlyFor("the raider's end", Hold, 10, true));
    }
    ExpectTop(r, 11, "Five raiders down", 100);
}

void Mission12(Route& r)
{
    AwaitDrive(r, 12);
    TapJump(r);
    AwaitTunnel(r, 12, true);
    r.push_back(CheckGradient(12, "fog colours of state 1 on the far side:", FogGradient(12, 1)));
    ExpectRadio(r, 12, "home reach", 60);
    r.push_back(Check(12, "the far side's first wave alone with the ship", [](std::string& seen) {
        // at(11) is mission 12 in the zero-based plan and farSide.at(0) is its first far-side
        // wave; at() throws if either is absent.
        const auto& wave = SampleCampaignPlan().at(11).farSide.at(0).objects;
        int count = 0, missing = 0;
        for (const G3DObject* o = FlightScene()->pObjects; o; o = o->pNext) ++count;
        for (const CampaignObject& o : wave) missing += FlightScene()->FindObject(o.name.c_str()) ? 0 : 1;
        seen = std::to_string(count) + " objects, " + std::to_string(missing) + " of the wave missing";
        // The scene must hold exactly the ship plus the wave: a wave of 4 needs 5 objects and none
        // of them missing.
        return missing == 0 && count == 1 + static_cast<int>(wave.size());
    }));
    r.push_back(Do("the Maul's hull and shield ended", [] { return EndShip("Maul"); }));
    ExpectRadio(r, 12, "Maul is down", 300);
}

void Mission13(Route& r)
{
    // Anvil is ended first, then the Maul, each followed by its top line.
    r.push_back(Do("Anvil's hull and shield ended", [] { return EndShip("Anvil"); }));
    ExpectTop(r, 13, "Anvil is down", 300);
    r.push_back(Do("the Maul's hull and shield ended", [] { return EndShip("Maul"); }));
    ExpectTop(r, 13, "The Maul is down", 600);
}

void Mission14(Route& r)
{
    // The first orb's notice must show, then sit at phase 1 at y 40, then end.
    r.push_back(Do("the ship before heal orb 1", [] { return PlaceBefore("Heal orb 1", 3); }));
    Expect(r, 14, "the package icon SHIELD MENDED (phase 1) at its top place", 300,
           [] { return ScriptedAllSeenNow().packagesShown > 0; }, Toward("Heal orb 1"), [] {
               const ScriptedAllSeen& s = ScriptedAllSeenNow();
               return "notices " + std::to_string(s.packagesShown) + ", phase " + std::to_string(s.packagePhase) +
                      " at y " + std::to_string(s.packageY);
           });
    r.push_back(Check(14, "the notice's icon phase 1 at y 40 with its text", [](std::string& seen) {
        const ScriptedAllSeen& s = ScriptedAllSeenNow();
        seen = "phase " + std::to_string(s.packagePhase) + " at y " + std::to_string(s.packageY);
        return s.packagePhase == 1 && s.packageY == 40;
    }));
    Expect(r, 14, "the notice ended: icon hidden, text gone", 200, [] { return ScriptedAllSeenNow().packagesEnded > 0; });
    // The shield worn down (the hull kept) until the script looks at it.
    r.push_back(FlyUntil("the shield worn low until the script's look",
                         [](game2::ZVPlayer& s) {
                             // The hull is refilled each frame and the shield kept at 10 or less,
                             // so the ship survives while the script sees a low shield. The limit
                             // is 45 seconds plus 60.
                             s.Hull = s.MaxHull;
                             s.Shield = std::min(s.Shield, 10);
                             Hold(s);
                         },
                         [] { return RadioSeen(TextOf(14, K::Radio, "Shield low")); }, false, 45 * kSecond + 60));
    ExpectRadio(r, 14, "Shield low", 5);
    // The last orb: its notice at the top place, ended in the same tick by the Dock
    // Master's top message.
    r.push_back(Do("the ship before heal orb 2", [] { return PlaceBefore("Heal orb 2", 3); }));
    ExpectTop(r, 14, "last heal orb", 300, Toward("Heal orb 2"));
    r.push_back(Check(14, "the last orb's notice ended by the top message", [](std::string& seen) {
        const game2::ZVBattle* b = FlightBattle();
        if (!b) return seen = "no battle", false;
        // Gone means no fade running, no text, and an icon that is absent or hidden. The orb must
        // also be out of the scene.
        const bool gone = !b->bPackageFading && !b->pPackageText && !(b->pPackageIcon && b->pPackageIcon->IsVisible());
        seen = std::string(gone ? "no notice" : "a notice shows") + ", notices seen " +
               std::to_string(ScriptedAllSeenNow().packagesShown);
        return gone && !FlightScene()->FindObject("Heal orb 2");
    }));
}

void Mission15(Route& r)
{
    AwaitDrive(r, 15);
    r.push_back(FlyFor("the drive's first frames", Hold, 3, true));
    r.push_back(CheckWarp(15, false));
    r.push_back(Check(15, "the music stopped at the drive's opening", [](std::string& seen) {
        seen = Songs();
        // The check takes "-" from SongNow as no song playing, as its description says.
        return SongNow() == "-";
    }));
    r.push_back(Check(15, "the jump countdown of 420 ticks", [](std::string& seen) {
        seen = std::to_string(ScriptedAllSeenNow().maxJumpTicks);
        // The longest countdown seen must equal kCampaignAutoJump - 30.
        return ScriptedAllSeenNow().maxJumpTicks == kCampaignAutoJump - 30;
    }));
    // No tap: the countdown presses the jump.
    r.push_back(FlyUntil("the jump pressed by the countdown", Hold, [] { return ScriptedAllSeenNow().hyperFrame >= 0; },
                         true, kCampaignAutoJump + kSecond));
    r.push_back(Check(15, "the jump started by the countdown, before the navigator", [](std::string& seen) {
        const ScriptedAllSeen& s = ScriptedAllSeenNow();
        const int64_t after = s.hyperFrame - s.countdownFrame;
        seen = "the jump " + std::to_string(after) + " frames after the countdown began";
        // The jump must fall within two frames either side of kCampaignAutoJump - 30 after the
        // countdown began, and a hyperspace frame must have been seen.
        return s.hyperFrame >= 0 && after >= kCampaignAutoJump - 32 && after <= kCampaignAutoJump - 28;
    }));
    AwaitTunnel(r, 15, false);
    r.push_back(CheckWarp(15, true));
    r.push_back(CheckFade(15, 255, 160, 60));
    r.push_back(Check(15, "the battle song at volume 200 on the far side", [](std::string& seen) {
        seen = Songs();
        const CVSOUND* sound = FlightBattle() ? FlightBattle()->Sound() : nullptr;
        return SongNow() == kGame2BattleSong && sound && sound->GetSongVolume() == 200;
    }));
    // Beside the leader, out of its path, within the script's reach of 80 units.
    ExpectRadio(r, 15, "leader is close", 20 * kSecond + 60, [](game2::ZVPlayer& s) {
        Hold(s);
        ZVObject* leader = Living("Leader");
        if (!leader) return;
        // The ship stays put while it is 40 to 70 units from the leader. Otherwise it is set 55
        // units along x from the leader, inside the script's 80.
        if (const double d = Distance(s, *leader); d < 40 || d > 70) {
            s.Pos = leader->Pos;
            s.Pos.x += int64_t(55) << 16;
        }
    });
    r.push_back(Do("the leader's hull and shield ended", [] { return EndShip("Leader"); }));
    ExpectTop(r, 15, "hideout is ours", 300);
}

void Mission16(Route& r)
{
    // The expected top line is looked up once and copied into the wait's lambda.
    const std::string top = TextOf(16, K::Top, "fleet is here");
    // The ship held where it is, its shield worn low, until the fleet's flagship is in.
    r.push_back(FlyUntil("the fleet's arrival",
                         [](game2::ZVPlayer& s) {
                             // Hull full and shield at 10 or less each frame; the low shield is
                             // what lets the ResetStatus check below show a refill.
                             s.Hull = s.MaxHull;
                             s.Shield = std::min(s.Shield, 10);
                             Hold(s);
                         },
                         [top] { return TopSeen(top, FaceOf(16, "fleet is here")); }, false, 100 * kSecond));
    r.push_back(Check(16, "the fleet out of hyperspace: Brand, Corsa, Idris by the rally orb", [](std::string& seen) {
        int in = 0;
        for (const char* name : {"Brand", "Corsa", "Idris"}) in += FlightScene() && FlightScene()->FindObject(name) ? 1 : 0;
        const bool orb = FlightScene() && FlightScene()->FindObject("Rally orb");
        seen = std::to_string(in) + " of 3" + (orb ? ", the orb" : ", no orb");
        return in == 3 && orb;
    }));
    r.push_back(Check(16, "the flight paused 15 ticks", [](std::string& seen) {
        const ScriptedAllSeen& s = ScriptedAllSeenNow();
        seen = "pause " + std::to_string(s.maxPause) + " ticks";
        // The longest pause must be exactly 15 ticks, and the battle must still be paused when
        // checked.
        return s.maxPause == 15 && FlightBattle() && FlightBattle()->nPauseTicks > 0;
    }));
    r.push_back(Check(16, "ResetStatus: the shield full under the pause", [](std::string& seen) {
        const game2::ZVPlayer* s = FlightShip();
        seen = s ? "shield " + std::to_string(s->Shield) + " of " + std::to_string(s->MaxShield) : "no ship";
        // Only a shield exactly at MaxShield passes.
        return s && s->Shield == s->MaxShield;
    }));
    ExpectTop(r, 16, "fleet is here", 5);
    ExpectRadio(r, 16, "tops up", 5);
    r.push_back(FlyFor("the pause out", Hold, 20, true));
    r.push_back(Check(16, "frames held still by the pause", [](std::string& seen) {
        seen = std::to_string(ScriptedAllSeenNow().framesInPause) + " frames passed in it";
        // At most one frame may pass while paused.
        return ScriptedAllSeenNow().framesInPause <= 1;
    }));
    r.push_back(Check(16, "the leader sent to hyperspace", [](std::string& seen) {
        auto* leader = dynamic_cast<::ZVFighter*>(Living("Leader"));
        seen = leader ? "AI state " + std::to_string(leader->AIStatus) : "no leader";
        // Also passes when the leader is already gone, or when kToHyperspace is only its next
        // state.
        return !leader || leader->AIStatus == kToHyperspace || leader->NextAIState == kToHyperspace;
    }));
    ExpectRadio(r, 16, "runs for the jump", 5);
}

// The survival flight to the third wave's nova orb, flown into: the raiders destroyed
// at once, its package notice to its end.
void Survival(Route& r)
{
    // Survival starts from any settled menu page through StartSurvival, not through the campaign's
    // Launch and Start, so the watch is started here by hand.
    r.push_back(Within("a menu page at rest", ProbeMenuSettled));
    r.push_back(Do("survival chosen", [] {
        game2::ZvGame->pMenuScreen->StartSurvival();
        return true;
    }));
    r.push_back(Within("the hangar for the survival flight", [] {
        return ProbeMenuSettled() && game2::ZvGame->pMenuScreen->CurrentPage == game2::ZV_PAGE_HANGAR;
    }));
    r.push_back({ProbeDo::Wait, 400});
    r.push_back({ProbeDo::Key, kVkReturn});
    r.push_back(Within("the battle", [] { return FlightScene() != nullptr; }));
    r.push_back(Do("the watch started", [] {
        ScriptedAllWatchStart();
        return true;
    }));
    // Up to three waves' frames plus 120 for the nova orb to appear.
    r.push_back(FlyUntil("the nova orb of the third wave", Hold,
                         [] { return FlightScene() && FlightScene()->FindObject("Nova orb"); }, true,
                         3 * kSurvivalWaveFrames + 120));
    ExpectRadio(r, 0, "nova orb ahead", 5);
    auto raiders = std::make_shared<int>(0);
    // A hit on the ship flashes the same fade layer: the orb is taken where no raider's
    // bolt reaches the ship in time (the point of five farthest from every object).
    r.push_back(Do("the raiders counted, the orb out of their fire, the ship before it", [raiders] {
        *raiders = 0;
        // Only live members of "pirates" are counted; the check later needs this count above 0.
        for (G3DObject* o = FlightScene()->pObjects; o; o = o->pNext)
            if (auto* z = static_cast<ZVObject*>(o); !z->IsDying && std::strcmp(z->Group, "pirates") == 0) ++*raiders;
        ZVObject* orb = FlightScene()->FindObject("Nova orb");
        if (!orb) return false;
        // Tries five points 600 units out and moves the orb to the one whose nearest object,
        // leaving out the orb and the ship, is farthest. If the nearest objects lie 120 and 400
        // away at two points, the second wins.
        const int64_t far = int64_t(600) << 16;
        const G3DPosition points[5] = {{0, 0, -far}, {far, 0, 0}, {-far, 0, 0}, {0, far, 0}, {0, -far, 0}};
        double best = -1;
        for (const G3DPosition& p : points) {
            double nearest = 1e9;
            for (const G3DObject* o = FlightScene()->pFirst; o; o = o->pNext) {
                if (o == orb || o == FlightShip()) continue;
                const double dx = (o->Pos.GetX() - p.GetX()) / 65536.0, dy = (o->Pos.GetY() - p.GetY()) / 65536.0,
                             dz = (o->Pos.GetZ() - p.GetZ()) / 65536.0;
                nearest = std::min(nearest, std::sqrt(dx * dx + dy * dy + dz * dz));
            }
            if (nearest > best) {
                best = nearest;
                orb->Pos = p;
            }
        }
        std::printf("%d raiders before the orb; the orb %.0f units from the nearest object\n", *raiders, best);
        // The step's result is PlaceBefore's, so a failed placement stops the route.
        return PlaceBefore("Nova orb", 3);
    }));
    Expect(r, 0, "the NOVA notice (phase 9)", 300, [] { return ScriptedAllSeenNow().packagePhase == 9; },
           Toward("Nova orb"));
    r.push_back(Check(0, "DestroyAllGroupMember: every raider gone at once", [raiders](std::string& seen) {
        int left = 0;
        for (G3DObject* o = FlightScene()->pObjects; o; o = o->pNext)
            if (auto* z = static_cast<ZVObject*>(o); !z->IsDying && std::strcmp(z->Group, "pirates") == 0) ++left;
        seen = std::to_string(*raiders) + " before, " + std::to_string(left) + " left";
        // Passes only if there were raiders before the orb and none are left alive after it.
        return *raiders > 0 && left == 0;
    }));
    r.push_back(FlyFor("the white flash's first frames", Hold, 2, true));
    r.push_back(Check(0, "the white flash", [](std::string& seen) {
        seen = FadeSeen();
        // Needs a fade level of at least 31 with colour 0xFFFF.
        return ScriptedAllSeenNow().fadeLevel >= 31 && ScriptedAllSeenNow().fadeColour == 0xFFFF;
    }));
    Expect(r, 0, "the NOVA notice ended after its time", 200, [] { return ScriptedAllSeenNow().packagesEnded > 0; });
    r.push_back(Do("the watch stopped", [] {
        // Stopped after the notice ends, so the watch covers the whole survival flight.
        ScriptedAllWatchStop();
        return true;
    }));
}

using MissionSteps = void (*)(Route&);
// Indexed by mission number minus one, so a mission number must lie between 1 and 16.
const MissionSteps kMissions[16] = {Mission1,  Mission2,  Mission3,  Mission4,  Mission5,  Mission6,
                                     Mission7,  Mission8,  Mission9,  Mission10, Mission11, Mission12,
                                     Mission13, Mission14, Mission15, Mission16};
// The missions an event wins (a ship's end, the fleet's arrival).
bool WonByEvent(int m) { return m == 8 || m == 10 || m == 12 || m == 15 || m == 16; }

// Each mission in turn gets its launch (mission 9 on the ion ship), its start, its own steps and
// its leaving. from greater than to gives no missions.
Route ScriptedAllRoute(int from, int to, bool survival)
{
    Route route = {Within("the menu screen", [] { return CvCurrentScreen && CvCurrentScreen->sName == "MENUSCREEN"; })};
    for (int m = from; m <= to; ++m) {
        Launch(route, m, m == 9 ? kIonShip : 0);
        Start(route, m);
        kMissions[m - 1](route);
        Leave(route, m, WonByEvent(m));
    }
    if (survival) Survival(route);
    // The close request comes last, so WinMain returns only after every step has run.
    route.push_back(Do("the window is asked to close", [] {
        CvPostClose();
        return true;
    }));
    return route;
}

}  // namespace

bool ScriptedAllRunAsked(int argc, char** argv)
{
    // Only an exact "--scripted-all" anywhere after the program name counts.
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--scripted-all") return true;
    return false;
}

int ScriptedAllRun(int argc, char** argv, ProbeRoute& runner)
{
    int from = 1, to = 16;
    // An unreadable mission range, or a sample game that cannot be started, ends the run with 1
    // before the game starts.
    if (!ReadMissionRange(argc, argv, from, to)) return 1;
    bool survival = true;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--no-survival") survival = false;
    if (!StartSampleGame2()) return 1;
    const Route route = ScriptedAllRoute(from, to, survival);
    // The route is given to the runner and the watch tick is set before Start, so every wait in
    // the flight feeds the watch.
    runner.Follow(route);
    runner.EachWait = ScriptedAllWatchTick;
    runner.Start();
    // Runs the game until its window closes, which the route's last step asks for.
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    PlatShutdown();
    std::printf("route steps done: %zu of %zu\n", runner.StepsDone(), runner.StepCount());
    std::printf("exit code: %d\n", result);
    std::fputs(ScriptedAllTable().c_str(), stdout);
    for (const std::string& note : runner.Findings.notes) std::printf("check failed: %s\n", note.c_str());
    const int failures = ScriptedAllFailures();
    std::printf("checks: %zu, failed: %d\n", ScriptedAllRows().size(), failures);
    // A pass needs exit code 0, every step done, no failed notes, no failed checks and at least
    // one booked check, so a run that checked nothing fails.
    const bool pass = result == 0 && runner.Finished() && runner.Findings.notes.empty() && failures == 0 &&
                      !ScriptedAllRows().empty();
    std::printf("game2probe: %s\n", pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}

}  // namespace dmtools
