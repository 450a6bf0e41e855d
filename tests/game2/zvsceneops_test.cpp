// The operations behind the second game's script functions: the target distance,
// score and lives, destroying a group (also from inside every pass), weapon bays,
// added weapons and the scene log.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "campaign/mission/zvmissionstate.h"
#include "objects/zvexplosion.h"
#include "tests/game2/zvscenetest.h"
#include "tests/support/testsupport.h"

namespace {

using g2test::kOne;
using Strings = std::vector<std::string>;

// Builds a weapon entry; a missile template name makes it a missile that owns its own copy of that
// name. The name is copied with strcpy, so it must fit Name.
std::unique_ptr<ZVWeaponInfo> Weapon(const char* name, const char* missile, int32_t ammo, int32_t capacity)
{
    auto w = std::make_unique<ZVWeaponInfo>();
    std::strcpy(w->Name, name);
    if (missile) {
        w->Kind = ZVWEAPON_MISSILE;
        // The extra byte holds the terminator.
        w->pTemplate.reset(new char[std::strlen(missile) + 1]);
        std::strcpy(w->pTemplate.get(), missile);
    }
    w->Ammo = ammo;
    w->Capacity = capacity;
    return w;
}

class Scene2OpsTest : public g2test::Scene2Fixture {
protected:
    // Members start with shield, hull and system at 100, so destruction shows up as -1.
    zvtest::Probe* Member(const char* name, const char* group)
    {
        zvtest::Probe* p = Add(name);
        std::strcpy(p->Group, group);
        p->Shield = p->Hull = p->System = 100;
        return p;
    }
};

TEST_F(Scene2OpsTest, TargetDistanceIsTheLengthShiftedByTenOrMinusOne)
{
    EXPECT_EQ(Scene().GetTargetDistance(), -1) << "no player";
    zvtest::PlayerProbe* player = AddPlayer();
    EXPECT_EQ(Scene().GetTargetDistance(), -1) << "no target";
    zvtest::Probe* target = Add("target");
    player->SetTarget(target);
    // The length is shifted right by ten. 10*kOne gives 640, so a 3-4-5 triangle gives 5*64 = 320.
    // 2^40 gives 2^30, and 2^42 gives 2^32, which is 0 once truncated to 32 bits.
    struct Case {
        G3DPosition at;
        int32_t distance;
    } cases[] = {
        {G3DPosition(0, 0, 10 * kOne), 640},
        {G3DPosition(3 * kOne, 4 * kOne, 0), 320},
        {G3DPosition(int64_t(1) << 40, 0, 0), 1 << 30},
        {G3DPosition(int64_t(1) << 42, 0, 0), 0},  // 2^32 keeps its low 32 bits
    };
    for (const Case& c : cases) {
        target->Pos = c.at;
        EXPECT_EQ(Scene().GetTargetDistance(), c.distance) << c.distance;
    }
}

TEST_F(Scene2OpsTest, ScoreAndLivesGoToThePilotTheDigitOnlyWhenShown)
{
    pilot_.Score = 10;
    pilot_.Lives = 2;
    Scene().AddScore(25);
    EXPECT_EQ(pilot_.Score, 35);
    Scene().AddLife(1);
    EXPECT_EQ(pilot_.Lives, 3);
    // ShowLives answers false without a digit, so the phase stays at its -1 start.
    EXPECT_EQ(api_.livesPhase, -1) << "no lives digit: no phase";
    api_.livesDigit = true;
    Scene().AddLife(2);
    EXPECT_EQ(pilot_.Lives, 5);
    EXPECT_EQ(api_.livesPhase, 5);
    // With no pilot, AddLife and AddScore change nothing, including the lives digit.
    Scene().pPilot = nullptr;
    Scene().AddLife(1);
    Scene().AddScore(1);
    EXPECT_EQ(api_.livesPhase, 5);
}

TEST_F(Scene2OpsTest, DestroyingAGroupUsesItUpAndWithNowTakesItAwayWithAnExplosion)
{
    zvtest::PlayerProbe* player = AddPlayer();
    zvtest::Probe* a = Member("a", "Pirates");
    zvtest::Probe* dying = Member("dying", "Pirates");
    dying->IsDying = 1;
    Member("trader", "Traders");
    // Without now, living members get -1 in all three values and stay in play; the dying member
    // and the other group are untouched, and no effect is made.
    Scene().DestroyAllGroupMember("Pirates", 0);
    EXPECT_EQ(a->Shield, -1);
    EXPECT_EQ(a->Hull, -1);
    EXPECT_EQ(a->System, -1);
    EXPECT_EQ(dying->Hull, 100) << "a dying member is left alone";
    // Names lists the objects newest first.
    EXPECT_EQ(Names(), "trader dying a player") << "without now they die through their own updates";
    EXPECT_EQ(Scene().pEffects, nullptr);

    a->IsDying = 0;
    player->SetTarget(a);
    a->Pos = G3DPosition(0, 0, 5 * kOne);
    a->ExplosionRadius = 33 * kOne;
    // With now, the member leaves play and is deleted. The player's target on it is cleared, an
    // explosion sound plays at it at volume 255, and an explosion effect appears at its position.
    // The member that is already dying still stays.
    Scene().DestroyAllGroupMember("Pirates", 1);
    EXPECT_EQ(Names(), "trader dying player");
    EXPECT_EQ(With("a:deleted").size(), 1u);
    EXPECT_EQ(player->pTarget.Get(), nullptr);
    ASSERT_EQ(scene_->sounds.size(), 1u);
    EXPECT_EQ(scene_->sounds[0].file, L"sounds/ingame/fighter_exp.wav");
    EXPECT_EQ(scene_->sounds[0].volume, 255);
    EXPECT_EQ(scene_->sounds[0].at, "a");
    auto* explosion = dynamic_cast<ZVExplosion*>(Scene().pEffects);
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->Pos.GetZ(), 5 * kOne);
    EXPECT_EQ(explosion->Countdown, 32);
    EXPECT_EQ(explosion->ScaleStep, 15);
    EXPECT_EQ(explosion->FadeStep, 1);
    EXPECT_EQ(explosion->Notify, 1);
}

// From inside each pass of a tick: the members leave play at once, no later walk
// sees them, and they are freed once when the tick ends (ASan watches).
TEST_F(Scene2OpsTest, DestroyingAGroupAtOnceFromInsideEachPassFreesItAfterTheTick)
{
    enum Where { Objects, Effects, Events };
    for (Where where : {Objects, Effects, Events}) {
        // The journal and frame count are reset, so each round starts the same.
        journal_.clear();
        Scene().FrameCount = 0;
        Member("p1", "Pirates");
        Member("p2", "Pirates");
        zvtest::Probe* trigger = Member("trigger", "Traders");  // walked first
        if (where == Objects)
            trigger->onUpdate = [](ZVScene* scene, ZVObject*) {
                static_cast<game2::ZVScene*>(scene)->DestroyAllGroupMember("Pirates", 1);
                return 1;
            };
        if (where == Effects) {
            auto* effect = new zvtest::Probe(journal_, "effect");
            effect->onUpdate = [](ZVScene* scene, ZVObject*) {
                static_cast<game2::ZVScene*>(scene)->DestroyAllGroupMember("Pirates", 1);
                return 1;
            };
            Scene().AddEffect(effect);
        }
        // In the events pass, a time event due at frame 1 runs cb_DestroyNow, which calls
        // Destroy("Pirates", 1).
        if (where == Events)
            Scene().RegisterTimeEvent(1, "cb_DestroyNow");
        // The members are walked after the trigger and would be updated unless they left play.
        Tick();
        // Only in the objects pass are the members skipped; in the later passes they were already
        // updated earlier in the tick.
        EXPECT_EQ(With("p1:update").size(), where == Objects ? 0u : 1u) << where;
        // Each member is deleted exactly once, after the tick.
        EXPECT_EQ(With("p1:deleted").size(), 1u) << where;
        EXPECT_EQ(With("p2:deleted").size(), 1u) << where;
        EXPECT_EQ(Names(), "trigger") << where;
        // Clean up for the next round: the explosions and the trigger.
        Scene().DeleteAllObjects();
        Scene().ClearEvents();
    }
}

TEST_F(Scene2OpsTest, WeaponBaysChangeOnlyWithinZeroToThreeAndWhenFilled)
{
    // With no player, the call returns without touching anything.
    EXPECT_NO_FATAL_FAILURE(Scene().SetWeaponBay(1, 0)) << "no player";
    zvtest::PlayerProbe* player = AddPlayer();
    player->Bays[0] = Weapon("lasergun", nullptr, 0, 0);
    player->Bays[1] = Weapon("seeker", "Missile_Seeker", 2, 4);
    struct Case {
        int32_t bay;
        bool changes;
    } cases[] = {{-1, false}, {4, false}, {2, false}, {1, true}, {0, true}};
    for (const Case& c : cases) {
        player->BaysChanged = 0;
        Scene().SetWeaponBay(c.bay, 0);
        EXPECT_EQ(player->BaysChanged, c.changes ? 1 : 0) << c.bay;
        if (c.changes) {
            EXPECT_EQ(player->Bays[c.bay]->Usable, 0) << c.bay;
        }
    }
    // A second argument of 1 makes the bay usable again; 0 made it unusable.
    Scene().SetWeaponBay(1, 1);
    EXPECT_EQ(player->Bays[1]->Usable, 1);
}

TEST_F(Scene2OpsTest, AddedWeaponsGrowABayOrBecomeTheBaysChosenWeapon)
{
    ZVMissionState mission{ZVMissionPolicy{}};
    mission.Weapons.push_back(Weapon("seeker", "Missile_Seeker", 0, 0));
    mission.Weapons.push_back(Weapon("dumb", "Missile_Dumb", 0, 0));
    mission.Weapons.push_back(Weapon("SMARTBOMB", "SMARTBOMB", 1, 1));
    mission.ChosenWeapons[0] = 0;
    mission.ChosenWeapons[1] = 0;
    mission.ChosenWeapons[2] = -1;
    // The mission is a local, so the scene's pointer to it is cleared at the end.
    Scene().pMission = &mission;
    zvtest::PlayerProbe* player = AddPlayer();
    player->Bays[1] = Weapon("seeker", "Missile_Seeker", 3, 4);

    // Bays outside 1..3 change nothing.
    Scene().AddWeapon(0, "dumb", 5);
    Scene().AddWeapon(4, "dumb", 5);
    EXPECT_EQ(player->BaysChanged, 0);
    EXPECT_EQ(mission.ChosenWeapons[0], 0);

    // A bay holding the weapon grows past its capacity; nothing else changes.
    Scene().AddWeapon(2, "Missile_Seeker", 5);
    EXPECT_EQ(player->Bays[1]->Ammo, 8);
    EXPECT_EQ(player->Bays[1]->Capacity, 4);
    EXPECT_FALSE(player->Bays[2]);
    EXPECT_EQ(player->BaysChanged, 0);

    // A new weapon: the mission's entry takes the ammo as both counts, becomes the
    // bay's chosen weapon and a copy fills the bay.
    Scene().AddWeapon(2, "dumb", 6);
    EXPECT_EQ(mission.Weapons[1]->Ammo, 6);
    EXPECT_EQ(mission.Weapons[1]->Capacity, 6);
    EXPECT_EQ(mission.ChosenWeapons[1], 1);
    ASSERT_TRUE(player->Bays[2]);
    EXPECT_NE(player->Bays[2].get(), mission.Weapons[1].get());
    EXPECT_STREQ(player->Bays[2]->Name, "dumb");
    EXPECT_EQ(player->Bays[2]->Ammo, 6);
    EXPECT_EQ(player->BaysChanged, 1);

    // The smart bomb adds to its ammo and always goes to bay 3.
    player->BaysChanged = 0;
    // The smart bomb's ammo goes from 1 to 1+2 = 3. Bay 3 gets it and ChosenWeapons[2] becomes 2,
    // while the asked-for bay 1 keeps the seeker.
    Scene().AddWeapon(1, "SMARTBOMB", 2);
    EXPECT_EQ(mission.Weapons[2]->Ammo, 3);
    EXPECT_EQ(mission.Weapons[2]->Capacity, 3);
    EXPECT_EQ(mission.ChosenWeapons[2], 2);
    EXPECT_EQ(mission.ChosenWeapons[0], 0);
    ASSERT_TRUE(player->Bays[3]);
    EXPECT_EQ(player->Bays[3]->Ammo, 3);
    EXPECT_STREQ(player->Bays[1]->Name, "seeker");
    EXPECT_EQ(player->BaysChanged, 1);

    // An unknown weapon changes nothing.
    player->BaysChanged = 0;
    Scene().AddWeapon(1, "railgun", 9);
    EXPECT_EQ(player->BaysChanged, 0);
    EXPECT_EQ(mission.ChosenWeapons[0], 0);
    Scene().pMission = nullptr;
}

TEST_F(Scene2OpsTest, TheLogAppendsALineBreakAndTheTextAndSkipsAFileItCannotOpen)
{
    // The file is removed first, so the log starts empty.
    std::filesystem::remove("SceneLog.txt");
    Scene().Log("abc");
    // Each entry writes CR LF and then the text, so the file begins with a line break and has none
    // at its end.
    EXPECT_EQ(dmtest::ReadFile("SceneLog.txt"), std::string("\x0D\x0A" "abc"));
    Scene().Log("d");
    EXPECT_EQ(dmtest::ReadFile("SceneLog.txt"), std::string("\x0D\x0A" "abc\x0D\x0A" "d"));
    std::filesystem::remove("SceneLog.txt");
    // A directory in the file's place makes the open fail; Log must then return quietly.
    std::filesystem::create_directory("SceneLog.txt");
    EXPECT_NO_FATAL_FAILURE(Scene().Log("abc"));
    std::filesystem::remove("SceneLog.txt");
}

}  // namespace
