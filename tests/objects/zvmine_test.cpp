// Mines: the target search in the first tick and then every 250 ticks, aiming and
// firing only within 33.0, the shield flash, losing a destroyed target, the death
// sequence's bursts, final explosion and removal, and the properties.
#include "objects/zvmine.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dmodel.h"
#include "objects/zvexplosion.h"
#include "tests/objects/zvscenetest.h"
#include "tools/sampledata/effects.h"
#include "tools/sampledata/models.h"

namespace {

using zvtest::kOne;

class MineTest : public zvtest::SceneFixture {
protected:
    // Writes the sample effect and model data into the working directory; the death tests load the
    // drone model and the explosion sprite from it.
    void SetUp() override
    {
        zvtest::SceneFixture::SetUp();
        dmtools::DataSet set = dmtools::EffectData();
        dmtools::MergeDataSet(set, dmtools::ModelData());
        ASSERT_TRUE(dmtools::WriteDataSet(".", set));
    }
    // GunNum 4 is why a volley adds four bolts, EnemyGroup matches the Group AddEnemy gives, and a
    // nonzero System keeps the mine working.
    ZVMine* AddMine()
    {
        auto* m = new ZVMine;
        m->SetName("mine");
        G3DMatIdentity(m->Orientation);
        m->Hull = m->MaxHull = 50;
        m->System = 10;
        m->MaxDx = m->MaxDz = 40;
        m->GunNum = 4;
        m->FireMode = 4;
        m->FireRate = 1000;
        std::strcpy(m->EnemyGroup, "enemy");
        battle_->AddObject(m);
        return m;
    }
    // z is in raw fixed-point units; callers pass multiples of kOne.
    ZVObject* AddEnemy(const char* name, int32_t z)
    {
        auto* e = new ZVObject;
        e->SetName(name);
        G3DMatIdentity(e->Orientation);
        e->Pos.Set(0, 0, z);
        e->Hull = 10;
        std::strcpy(e->Group, "enemy");
        battle_->AddObject(e);
        return e;
    }
    // Counts the scene's pFirst list, where fired bolts go; the mine and the enemies added with
    // AddObject leave it at 0, as the expectations show.
    int Bolts() const
    {
        int n = 0;
        for (G3DObject* b = battle_->pFirst; b; b = b->pNext)
            ++n;
        return n;
    }
    // Update returns 0 once the mine has left the scene.
    int Tick(ZVMine* m) { return m->Update(battle_.get(), battle_->pCamera); }
};

TEST_F(MineTest, Defaults)
{
    ZVMine m;
    EXPECT_EQ(m.IsMovable, 1);
    EXPECT_EQ(m.IsCollide, 1);
    EXPECT_EQ(m.HitTestKind, 1);
    EXPECT_EQ(m.RetargetTimer, 1);
    EXPECT_EQ(m.AIFlags, 0);
    EXPECT_FALSE(m.pTarget);
    EXPECT_EQ(m.pShieldHit, nullptr);
}

TEST_F(MineTest, TargetsInTheFirstTickThenEvery250)
{
    ZVMine* m = AddMine();
    ZVObject* far = AddEnemy("far", 500 * kOne);
    // RetargetTimer starts at 1, so the first tick searches and resets it to 250; the next search
    // falls on tick 251.
    EXPECT_EQ(Tick(m), 1);
    EXPECT_EQ(m->pTarget.Get(), far) << "the nearest member when none is within 100.0";
    ZVObject* near = AddEnemy("near", 20 * kOne);
    for (int tick = 2; tick <= 250; ++tick) {
        Tick(m);
        ASSERT_EQ(m->pTarget.Get(), far) << "tick " << tick;
    }
    EXPECT_EQ(Bolts(), 0) << "a far target is aimed at but not fired at";
    Tick(m);
    EXPECT_EQ(m->pTarget.Get(), near) << "tick 251 searches again";
    EXPECT_EQ(m->RetargetTimer, 250);
    EXPECT_EQ(Bolts(), 4) << "the new target lies ahead within 33.0";
}

TEST_F(MineTest, FiresOnlyWithin33)
{
    ZVMine* m = AddMine();
    ZVObject* e = AddEnemy("e", 40 * kOne);
    Tick(m);
    EXPECT_EQ(m->pTarget.Get(), e);
    EXPECT_LT(m->TargetDist, ZVMine::AlignDistance);
    EXPECT_NE(m->AIFlags & ZVMine::FireBit, 0) << "aligned straight ahead";
    EXPECT_EQ(Bolts(), 0) << "40.0 is beyond 33.0";
    EXPECT_EQ(m->Pos.z, 0) << "the mine does not move";
    e->Pos.Set(0, 0, 20 * kOne);
    Tick(m);
    EXPECT_EQ(Bolts(), 4);
    // The roll rocks by the full rate every tick, even dead ahead.
    G3DMatIdentity(m->Orientation);
    m->SetSteerPoint(G3DVector(0, 0, kOne));
    m->Aim();
    // Orientation is compared byte for byte with a pure z rotation of -40, so no other turn may
    // creep in.
    G3DMatrix rolled;
    G3DMatRotZ(rolled, -40);
    EXPECT_EQ(std::memcmp(&m->Orientation, &rolled, sizeof rolled), 0);

    // Disabled: no search, no aim, no fire; the target stays.
    m->System = 0;
    // Clearing the cooldown rules it out as the reason no bolt is fired.
    m->LaserCooldown = 0;
    const int before = Bolts();
    Tick(m);
    EXPECT_EQ(Bolts(), before);
    EXPECT_EQ(m->pTarget.Get(), e);
}

TEST_F(MineTest, LosesADestroyedTargetAndFlashesOnAbsorbedHits)
{
    ZVMine* m = AddMine();
    ZVObject* e = AddEnemy("e", 20 * kOne);
    Tick(m);
    ASSERT_EQ(m->pTarget.Get(), e);
    // The destroyed event clears both the target and the fire bit.
    m->OnEvent(battle_.get(), ZVEVENT_DESTROYED, 0, 0, e);
    EXPECT_FALSE(m->pTarget);
    EXPECT_EQ(m->AIFlags & ZVMine::FireBit, 0);

    m->Shield = 10;
    // A hit of 30 against a shield of 10 is not absorbed; a hit of 10 against 10 is, and only that
    // arms the flash.
    m->OnEvent(battle_.get(), ZVEVENT_HIT, 30, 1, nullptr);
    EXPECT_EQ(m->FlashTrigger, 0) << "not absorbed";
    m->Shield = 10;
    m->OnEvent(battle_.get(), ZVEVENT_HIT, 10, 1, nullptr);
    EXPECT_EQ(m->FlashTrigger, 1);

    // Builds by hand the key the reader would hand over: one string value at index 0 naming the
    // sprite description; property 74 turns it into pShieldHit.
    CVINIKEY key;
    CVINIVALUE v;
    v.Index = 0;
    v.Type = CVINI_STRING;
    const char name[] = "fx/hit.spr";
    v.Str = new char[sizeof name];
    std::memcpy(v.Str, name, sizeof name);
    key.AddValue(v);
    m->SetPropertyById(key, 74, battle_.get());
    ASSERT_NE(m->pShieldHit, nullptr);
    EXPECT_EQ(m->pShieldHit->Scale, 650);
    // As a fighter's flash: twelve drawn frames, the level stops at 0, no frame is
    // drawn at alpha 0, and the flash stands on the mine.
    EXPECT_EQ(zvtest::ShieldFlashAlphas(*m, battle_.get()),
              (std::vector<int32_t>{32, 29, 26, 24, 21, 18, 16, 13, 10, 8, 5, 2}));
    // After the last frame the level rests at 0 and the sprite keeps the last drawn alpha, 2.
    EXPECT_EQ(m->FlashLevel, 0);
    EXPECT_EQ(m->pShieldHit->Sprite->Alpha, 2u);
    zvtest::ExpectShieldFlashOnOwner(*m, battle_.get());
}

TEST_F(MineTest, DeathSequenceBurstsOverTheHullThenGoes)
{
    ZVMine* m = AddMine();
    // A real model gives the bursts vertices to stand on.
    m->SetModel("sample/drone_0.g3d", 0, "sample/drone_0.g3d", 0, "sample/drone_0.g3d", 0, 0, -1);
    G3DMatIdentity(m->Orientation);
    m->pExplosionSprite = std::make_unique<CVSPRITE>();
    ASSERT_EQ(m->pExplosionSprite->LoadA(dmtools::kExplosionSprite, 1, 0), 1);
    // HitRadius becomes each burst's Size, checked below; Hull 0 starts the death sequence in the
    // first tick.
    m->HitRadius = 3;
    m->ExplosionRadius = 9;
    m->Hull = 0;
    EXPECT_EQ(Tick(m), 1);
    ASSERT_TRUE(m->IsDying);
    const G3DMesh* mesh = G3DModelAt(m->MeshIndex[0]);
    ASSERT_NE(mesh, nullptr);
    std::vector<int> burstTicks;
    std::vector<int32_t> scales;
    int finalTick = 0, removedTick = 0;
    for (int tick = 1; tick <= 150 && !removedTick; ++tick) {
        // New effects go in at the front, so those added by this tick lie from pEffects up to the
        // old head.
        G3DObject* head = battle_->pEffects;
        if (Tick(m) == 0)
            removedTick = tick;
        for (G3DObject* e = battle_->pEffects; e && e != head; e = e->pNext) {
            auto* x = dynamic_cast<ZVExplosion*>(e);
            ASSERT_NE(x, nullptr);
            EXPECT_NE(x->Sprite->Anim, -1) << "a named animation plays";
            // Bursts are owned by the mine; the final explosion is not, and it comes with the mine
            // already hidden.
            if (x->Owner.Get() == m) {
                burstTicks.push_back(tick);
                scales.push_back(x->Scale);
                EXPECT_EQ(x->Size, 3);
                bool onVertex = false;
                for (const G3DVector& vtx : mesh->Vertices)
                    onVertex |= vtx.x == x->Offset.x && vtx.y == x->Offset.y && vtx.z == x->Offset.z;
                EXPECT_TRUE(onVertex);
            } else {
                finalTick = tick;
                EXPECT_EQ(x->Scale, 512);
                EXPECT_EQ(m->IsVisible, 0);
            }
        }
    }
    // 33 bursts between ticks 3 and 99, with scales from 72 up to 2376 = 33 × 72.
    ASSERT_EQ(burstTicks.size(), 33u);
    EXPECT_EQ(burstTicks.front(), 3);
    EXPECT_EQ(burstTicks.back(), 99);
    EXPECT_EQ(scales.front(), 72);
    EXPECT_EQ(scales.back(), 2376);
    // The final explosion comes at tick 110 and the mine leaves the scene at tick 150, the loop's
    // last allowed tick.
    EXPECT_EQ(finalTick, 110);
    EXPECT_EQ(removedTick, 150);
    EXPECT_EQ(Names(), "") << "out of the list; the scene deletes it";
    delete m;
}

TEST_F(MineTest, DeathWithoutVerticesBurstsAtTheCentre)
{
    // Without SetModel MeshIndex keeps its default -1, so there are no vertices and the burst sits
    // at offset 0.
    ZVMine* m = AddMine();
    m->pExplosionSprite = std::make_unique<CVSPRITE>();
    ASSERT_EQ(m->pExplosionSprite->LoadA(dmtools::kExplosionSprite, 1, 0), 1);
    // Dying with DeathFrame 2, the single tick that follows must already produce a burst.
    m->IsDying = 1;
    m->DeathFrame = 2;
    Tick(m);
    auto* x = dynamic_cast<ZVExplosion*>(battle_->pEffects);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->Offset.x | x->Offset.y | x->Offset.z, 0);
}

TEST_F(MineTest, PickedUpBlowsUpAtOnce)
{
    ZVMine* m = AddMine();
    m->MaxShield = 30;
    m->Shield = 5;
    // Picking up ends the mine at once: dying from frame 0, still visible, Hull set to the
    // MaxShield of 30 and the shield emptied.
    m->OnPickedUp(battle_.get(), nullptr);
    EXPECT_EQ(m->IsDying, 1);
    EXPECT_EQ(m->IsVisible, 1);
    EXPECT_EQ(m->DeathFrame, 0);
    EXPECT_EQ(m->Hull, 30);
    EXPECT_EQ(m->Shield, 0);
}

}  // namespace
