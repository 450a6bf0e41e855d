// The second game's ships and bolts under its object rules: a fighter that may not use
// its weapons flies but never fires, a ram by the player is the player's kill with the
// short death, the capital ship is ram-proof, spins and dies on the long timings,
// rockets count as missiles, and a player's bolt tells only shootable objects of the
// attack.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "game2/zvfighter.h"
#include "game2/zvlaser.h"
#include "game2/zvrocket.h"
#include "game2/zvscene.h"
#include "tests/game2/rules2test.h"

namespace {

using g2rules::kOne;

class Ships2Test : public g2rules::Rules2Fixture {
protected:
    void SetUp() override
    {
        g2rules::Rules2Fixture::SetUp();
        auto scene = std::make_unique<game2::ZVScene>(nullptr, 0, 0);
        scene->pCamera = battle_->pCamera;
        battle_->pCamera = nullptr;
        battle_ = std::move(scene);
    }
    template <class T>
    T* Ship(const char* name)
    {
        auto* ship = new T;
        ship->SetName(name);
        ship->Hull = ship->MaxHull = 100;
        ship->System = ship->MaxSystem = 100;
        battle_->AddObject(ship);
        return ship;
    }
    zvtest::Probe* Player()
    {
        zvtest::Probe* p = Add("ThePlayer");
        R(*p).bIsPlayer = 1;
        return p;
    }
};

TEST_F(Ships2Test, AFighterThatMayNotUseItsWeaponsFliesButNeverFires)
{
    for (int32_t canUse : {1, 0}) {
        auto* f = Ship<game2::ZVFighter>("f");
        EXPECT_EQ(R(*f).bScaleByDifficulty, 1);
        R(*f).CanUseWeapons = canUse;
        f->SetAIState(ZVAI_KEEPCOURSE);
        f->GunNum = 1;
        f->FireMode = 1;
        f->FireRate = 1;
        f->LTTL = 20;
        f->LaserPower = 5;
        f->Speed = f->MaxSpeed = kOne;
        const int64_t z = f->Pos.GetZ();
        for (int i = 0; i < 4; ++i) {
            f->AIFlags |= ZVAI_FIRE;
            f->Update(battle_.get(), battle_->pCamera);
        }
        EXPECT_NE(f->Pos.GetZ(), z) << canUse;
        EXPECT_EQ(battle_->pFirst != nullptr, canUse != 0) << canUse;
        if (canUse) {
            EXPECT_NE(dynamic_cast<game2::ZVLaser*>(battle_->pFirst), nullptr) << "the second game's bolt";
        }
        battle_->DeleteAllObjects();
    }
}

TEST_F(Ships2Test, TheApproachBreaksOffNearerWithMissilesThanWithout)
{
    // Steer's zero answer (in the firing cone, close enough) by the recorded distance
    // and the wanted direction's local depth: 96.0 / 48.0 with missiles, 120.0 / 60.0
    // without; the first game's fighter with missiles answers 0 at any distance.
    const struct {
        int32_t useMissile, targetDist, localZ;
        int result;
    } cases[] = {
        {1, 0x5FFFFF, kOne, 0},     {1, 0x600000, kOne, 1},     {1, 130 * kOne, kOne, 1},
        {1, 10 * kOne, 0x2FFFFF, 0}, {1, 10 * kOne, 0x300000, 1}, {1, -kOne, kOne, 0},
        {0, 7864299, kOne, 0},      {0, 7864300, kOne, 1},      {0, 10 * kOne, 3932149, 0},
        {0, 10 * kOne, 3932150, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useMissile << " " << c.targetDist << " " << c.localZ);
        game2::ZVFighter f;
        f.SetRotation(0, 0, 0, kOne);
        f.MaxDx = f.MaxDz = 40;
        f.SinMaxDx = f.SinMaxDz = 4017;
        f.UseMissile = c.useMissile;
        f.TargetDist = c.targetDist;
        f.SetSteerPoint(G3DVector(0, 0, c.localZ));
        EXPECT_EQ(f.Steer(), c.result);
    }
    ::ZVFighter shared;
    shared.SetRotation(0, 0, 0, kOne);
    shared.UseMissile = 1;
    shared.TargetDist = 130 * kOne;
    shared.SetSteerPoint(G3DVector(0, 0, kOne));
    EXPECT_EQ(shared.Steer(), 0);

    // The attack run fires only inside the break-off: a target 100.0 ahead.
    for (int32_t useMissile : {1, 0}) {
        auto* f = Ship<game2::ZVFighter>("f");
        zvtest::Probe* target = Add("target");
        target->Pos.Set(0, 0, 100 * int64_t(kOne));
        f->SetRotation(0, 0, 0, kOne);
        f->UseMissile = useMissile;
        f->pTarget = target;
        f->AiAttack(static_cast<::ZVScene*>(battle_.get()));
        EXPECT_EQ((f->AIFlags & ZVAI_FIRE) != 0, useMissile == 0) << useMissile;
        battle_->DeleteAllObjects();
    }
}

TEST_F(Ships2Test, ARamToDeathByThePlayerIsThePlayersKillWithTheShortDeath)
{
    zvtest::Probe* player = Player();
    zvtest::Probe* other = Add("other");
    struct Case {
        ZVObject* rammer;
        int32_t killMe;
    } cases[] = {{player, 1}, {other, 0}};
    for (const Case& c : cases) {
        auto* f = Ship<game2::ZVFighter>("f");
        f->IsLongExplosion = 1;
        f->Hull = 1;
        f->Shield = 0;
        f->OnEvent(battle_.get(), ZVEVENT_COLLISION, 50, 1, c.rammer);
        EXPECT_LE(f->Hull, 0) << c.rammer->Name;
        EXPECT_EQ(f->IsLongExplosion, 0) << c.rammer->Name;
        EXPECT_EQ(R(*f).PlayerKillMe, c.killMe) << c.rammer->Name;
        battle_->DeleteObject(f);
    }
    EXPECT_EQ(api_.Counters(), "0 0 0 0") << "no statistics counter";
}

TEST_F(Ships2Test, TheCapitalShipIsRamProofSpinsAndDiesOnTheLongTimings)
{
    auto* ship = Ship<game2::ZVCapitalShip>("carrier");
    EXPECT_EQ(R(*ship).bRamProof, 1);
    EXPECT_EQ(R(*ship).RotationRate[0] | R(*ship).RotationRate[1] | R(*ship).RotationRate[2], 0);
    ship->SetAIState(ZVAI_KEEPCOURSE);

    // A ram by the player does not kill it outright.
    zvtest::Probe* player = Player();
    ship->Shield = 0;
    ship->OnEvent(battle_.get(), ZVEVENT_COLLISION, 10, 1, player);
    EXPECT_GT(ship->Hull, 0);

    // It turns by its rates.
    Set(*ship, "Rotation", {0.0, 5.0, 0.0});
    const G3DMatrix before = ship->Orientation;
    ship->Update(battle_.get(), battle_->pCamera);
    EXPECT_NE(std::memcmp(&before, &ship->Orientation, sizeof before), 0);

    // Its death takes 220 frames.
    ship->Hull = 0;
    int frames = 0;
    while (ship->Update(battle_.get(), battle_->pCamera) != 0 && frames < 1000) ++frames;
    ASSERT_NEAR(frames, 220, 2);
    delete ship;  // it left the list with its last update
}

TEST_F(Ships2Test, RocketsCountAsMissiles)
{
    game2::ZVRocket rocket;
    EXPECT_EQ(R(rocket).bIsMissile, 1);
    ::ZVRocket shared;
    EXPECT_EQ(R(shared).bIsMissile, 0);
}

TEST_F(Ships2Test, APlayersBoltTellsOnlyShootableObjectsOfTheAttack)
{
    zvtest::Probe* player = Player();
    zvtest::Probe* wingman = Add("wingman");
    struct Case {
        ZVObject* shooter;
        int32_t playerCanShootMe;
        bool attacked;
    } cases[] = {{player, 1, true}, {player, 0, false}, {wingman, 0, true}};
    for (const Case& c : cases) {
        journal_.clear();
        auto* t = Add<zvtest::HitTarget>("t");
        t->Pos.Set(0, 0, 2 * kOne);
        G3DMatIdentity(t->Orientation);
        t->Radius = kOne;
        t->HitTestKind = ZVHITTEST_SPHERE;
        R(*t).PlayerCanShootMe = c.playerCanShootMe;
        auto* bolt = new game2::ZVLaser(c.shooter, G3DPosition(0, 0, 0), G3DVector(0, 0, kOne), 0, 0, 50, 7, 1);
        bolt->Start = G3DVector(0, 0, kOne);
        battle_->AddLaser(bolt);
        battle_->Update(nullptr);
        EXPECT_EQ(With("t:attacked by").size(), c.attacked ? 1u : 0u) << c.shooter->Name << c.playerCanShootMe;
        EXPECT_EQ(bolt->Hit, 1);
        battle_->DeleteLaser(bolt);
        battle_->DeleteObject(t);
    }
}

}  // namespace
