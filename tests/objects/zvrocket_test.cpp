// Rockets: straight flight without a lock, lead steering onto a target off the nose,
// the target dropped when it is destroyed or rammed, the explosion in the first update
// at TTL 1, the properties and the sprite form. Fireworks: ring and ball bursts for
// fixed seeds with the draws in order, the spark colours, the blink table and the
// silent removal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/libc/cvrandom.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dmatrix.h"
#include "objects/zvfireworks.h"
#include "objects/zvrocket.h"
#include "tests/objects/zvscenetest.h"
#include "tools/sampledata/rockets.h"

namespace {

using zvtest::kOne;

// Scene fixture with the rocket sample data written to the working directory before each test. Its
// helpers build a rocket, set int properties by id, count effects and list objects by type.
class RocketTest : public zvtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(dmtools::WriteDataSet(".", dmtools::RocketData()));
    }

    // A rocket at the origin flying along +z at 1.0 a tick, turning at most 40 units.
    ZVRocket* AddRocket()
    {
        // The rocket gets hull 1. Ids 11 and 12 set MaxDx and MaxDz to 40, which also caches their
        // sines for steering.
        auto* r = new ZVRocket();
        r->SetName("rocket");
        r->SetRotation(0, 0, 0, kOne);
        r->Speed = kOne;
        r->Hull = 1;
        r->Radius = kOne / 2;
        r->IsActive = 1;
        r->DrawMode = 1;
        Set(*r, 11, 40);
        Set(*r, 12, 40);
        battle_->AddObject(r);
        return r;
    }
    // Builds one int value at index 0 and applies it with no scene, which is enough for the
    // numeric properties used here.
    static void Set(ZVObject& o, int id, int32_t value)
    {
        CVINIKEY key;
        CVINIVALUE v;
        v.Index = 0;
        v.Type = CVINI_INT;
        v.Int = value;
        key.AddValue(v);
        o.SetPropertyById(key, id, nullptr);
    }
    // Property 78 takes three texts, so each slot gets its own copy of the same name.
    void SetSprites(ZVRocket& r, const char* name)
    {
        CVINIKEY key;
        for (int i = 0; i < 3; ++i) {
            CVINIVALUE v;
            v.Index = i;
            v.Type = CVINI_STRING;
            v.Str = new char[std::strlen(name) + 1];
            std::strcpy(v.Str, name);
            key.AddValue(v);
        }
        r.SetPropertyById(key, 78, battle_.get());
    }
    int Effects() const
    {
        int n = 0;
        for (G3DObject* e = battle_->pEffects; e; e = e->pNext)
            ++n;
        return n;
    }
    // Collects objects of type T in list order; the fireworks tests read that order as newest
    // first.
    template <class T>
    std::vector<T*> Objects() const
    {
        std::vector<T*> out;
        for (G3DObject* o = battle_->pObjects; o; o = o->pNext)
            if (auto* t = dynamic_cast<T*>(o))
                out.push_back(t);
        return out;
    }
    // Updates the whole scene once, so each object moves and its TTL falls by one.
    void Tick() { battle_->Update(battle_->pCamera); }
};

TEST_F(RocketTest, NewRocketIsNeverLaserTestedNorSteeredAround)
{
    ZVRocket r;
    EXPECT_EQ(r.IsCollide, 1);
    EXPECT_EQ(r.IsSolid, 0);
    EXPECT_EQ(r.IsLaserTarget, 0);
    EXPECT_EQ(r.TTL, 130);
    EXPECT_EQ(r.HitTestKind, 1);
    EXPECT_EQ(r.IsLaserHit, 1);
    EXPECT_EQ(r.SoundVolume, 320);
    EXPECT_EQ(r.Homing, 0);
    EXPECT_FALSE(r.pTarget);
    EXPECT_FALSE(r.pBurst);
}

// Without Homing the rocket ignores a target 3 units off. Ten ticks at 1.0 a tick put it at z = 10
// and take TTL from 130 to 120.
TEST_F(RocketTest, UnlockedRocketFliesStraight)
{
    ZVRocket* r = AddRocket();
    zvtest::Probe* target = Add("target");
    target->Pos.Set(3 * kOne, 0, 20 * kOne);
    r->SetTarget(target);
    for (int i = 0; i < 10; ++i)
        Tick();
    EXPECT_EQ(r->Pos.GetX(), 0);
    EXPECT_EQ(r->Pos.GetY(), 0);
    EXPECT_EQ(r->Pos.GetZ(), 10 * kOne);
    EXPECT_EQ(r->TTL, 120);
}

// A target 20.0 away and 10 degrees off the nose, on either side and above or below:
// the homing rocket rams it, the unlocked one passes it.
TEST_F(RocketTest, HomingRocketHitsTargetOffItsNose)
{
    // Worked: the target sits 20 × sin 10° ≈ 3.47 units to the side and 20 × cos 10° ≈ 19.70
    // ahead. The loop stops at the target's event4 journal entry or after 40 ticks, and only the
    // homing rocket should reach that entry.
    const double angle = 10.0 * 3.14159265358979 / 180.0;
    const struct {
        double x, y;
    } sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& side : sides) {
        for (int homing = 0; homing < 2; ++homing) {
            SCOPED_TRACE(testing::Message() << side.x << "," << side.y << " homing " << homing);
            journal_.clear();
            battle_->DeleteAllObjects();
            ZVRocket* r = AddRocket();
            zvtest::Probe* target = Add("target");
            target->Radius = kOne / 2;
            target->Hull = 100;
            target->IsActive = 1;
            target->DrawMode = 1;
            const double off = 20.0 * std::sin(angle) * kOne;
            target->Pos.Set(static_cast<int64_t>(side.x * off), static_cast<int64_t>(side.y * off),
                            static_cast<int64_t>(20.0 * std::cos(angle) * kOne));
            r->SetTarget(target);
            r->Homing = homing;
            for (int i = 0; i < 40 && With("target:event4").empty(); ++i)
                Tick();
            EXPECT_EQ(With("target:event4").empty(), homing == 0);
        }
    }
}

// The yaw takes its amount from |d.y| and MaxDz, the pitch from |d.x| and MaxDx; each
// turn is signed by its own component and capped at its limit.
TEST_F(RocketTest, SteerPairsTheTurnsAsDecided)
{
    ZVRocket r;
    r.SetRotation(0, 0, 0, kOne);
    Set(r, 11, 40);  // MaxDx
    Set(r, 12, 20);  // MaxDz
    // 39321 is about 0.6 × 65536, beyond both limits' sines, so the turns come out at the caps,
    // signed by d.y and d.x. In the fourth case the turns scale instead: 1000 × 20 / SinMaxDz and
    // 2000 × 40 / SinMaxDx. Straight ahead gives no turn.
    const struct {
        G3DVector dir;
        int32_t yaw, pitch;
    } cases[] = {
        {{39321, 39321, 26214}, 20, 40},    // both beyond the limits' sines: capped
        {{-39321, 39321, 26214}, -20, 40},
        {{39321, -39321, 26214}, 20, -40},
        {{2000, 1000, 65000}, 1000 * 20 / r.SinMaxDz, 2000 * 40 / r.SinMaxDx},
        {{0, 0, kOne}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dir.x << "," << c.dir.y);
        r.SetRotation(0, 0, 0, kOne);
        r.SetSteerDir(c.dir);
        r.Steer();
        // The expected orientation is the yaw about Y and then the pitch about X, each multiplied
        // in on the left of the identity.
        G3DMatrix expected, turn;
        G3DMatIdentity(expected);
        G3DMatRotY(turn, c.yaw);
        G3DMatMul(expected, turn, expected);
        G3DMatRotX(turn, c.pitch);
        G3DMatMul(expected, turn, expected);
        EXPECT_EQ(std::memcmp(&r.Orientation, &expected, sizeof expected), 0);
    }
}

TEST_F(RocketTest, LeadThatFailsKeepsTheLastDirection)
{
    // The test expects the lead toward a target 20000 units straight ahead to fail. The rocket
    // then keeps its previous SteerDir and turns exactly as a reference rocket steered with the
    // same limits and that direction.
    ZVRocket* r = AddRocket();
    zvtest::Probe* target = Add("target");
    target->Pos.Set(0, 0, int64_t(20000) * kOne);
    r->SetTarget(target);
    r->Homing = 1;
    const G3DVector kept(39321, 39321, 26214);
    r->SetSteerDir(kept);
    ZVRocket reference;
    reference.Orientation = r->Orientation;
    reference.MaxDx = r->MaxDx;
    reference.MaxDz = r->MaxDz;
    reference.SinMaxDx = r->SinMaxDx;
    reference.SinMaxDz = r->SinMaxDz;
    reference.SetSteerDir(kept);
    reference.Steer();
    Tick();
    EXPECT_EQ(r->SteerDir.x, kept.x);
    EXPECT_EQ(r->SteerDir.y, kept.y);
    EXPECT_EQ(r->SteerDir.z, kept.z);
    EXPECT_EQ(std::memcmp(&r->Orientation, &reference.Orientation, sizeof reference.Orientation), 0);
}

TEST_F(RocketTest, DestroyedOrRammedTargetIsDropped)
{
    ZVRocket* r = AddRocket();
    zvtest::Probe* target = Add("target");
    zvtest::Probe* other = Add("other");
    r->SetTarget(target);
    // A destroyed event about another object keeps the target, and one about the target clears it.
    // Either way the event returns 1 and the rocket's hull is untouched.
    EXPECT_EQ(r->OnEvent(battle_.get(), ZVEVENT_DESTROYED, 0, 0, other), 1);
    EXPECT_EQ(r->pTarget.Get(), target);
    EXPECT_EQ(r->OnEvent(battle_.get(), ZVEVENT_DESTROYED, 0, 0, target), 1);
    EXPECT_FALSE(r->pTarget);
    EXPECT_EQ(r->Hull, 1);

    r->SetTarget(target);
    r->ExplosionPower = 77;
    r->IsLaserHit = 0;
    int kind = -1;
    // With IsLaserHit 0, GetCollisionDamage returns ExplosionPower with kind 0 and drops the
    // target as a side effect.
    EXPECT_EQ(r->GetCollisionDamage(kind), 77);
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(r->pTarget);

    // A target deleted outright reads as none.
    r->SetTarget(other);
    // pTarget reads as empty once its object is deleted from the scene.
    battle_->DeleteObject(other);
    EXPECT_FALSE(r->pTarget);
}

TEST_F(RocketTest, HitOrCollisionExplodesOnTheNextUpdate)
{
    // A hit or a collision at once zeroes Hull, sets Shield to -1 and stops collisions, but only
    // the next Update sets IsDying. Each rocket is deleted so the next event acts on a fresh one.
    for (int type : {ZVEVENT_HIT, ZVEVENT_COLLISION}) {
        SCOPED_TRACE(type);
        ZVRocket* r = AddRocket();
        r->Shield = 5;
        EXPECT_EQ(r->OnEvent(battle_.get(), type, 1, 1, nullptr), 1);
        EXPECT_EQ(r->Shield, -1);
        EXPECT_EQ(r->Hull, 0);
        EXPECT_EQ(r->IsCollide, 0);
        EXPECT_EQ(r->IsDying, 0);
        r->Update(battle_.get(), battle_->pCamera);
        EXPECT_EQ(r->IsDying, 1);
        battle_->DeleteObject(r);
    }
}

// TTL 1 runs out in the first update; a template's TTL of 0 (or less) too, instead of
// letting the rocket fly on for ever.
TEST_F(RocketTest, RocketWhoseTimeRunsOutStartsDyingInItsFirstUpdate)
{
    // Update lowers TTL first, so 1 becomes 0 and 0 or -5 drop below it. Each case returns 1,
    // kills the rocket and sends the watcher one event2 naming the rocket.
    for (int32_t ttl : {1, 0, -5}) {
        SCOPED_TRACE(ttl);
        journal_.clear();
        ZVRocket* r = AddRocket();
        Add("watcher");
        r->TTL = ttl;
        EXPECT_EQ(r->Update(battle_.get(), battle_->pCamera), 1);
        EXPECT_EQ(r->TTL, ttl - 1);
        EXPECT_EQ(r->Hull, 0);
        EXPECT_EQ(r->IsCollide, 0);
        EXPECT_EQ(r->IsDying, 1);
        EXPECT_EQ(With("watcher:event2(0,0,rocket)").size(), 1u);
        battle_->DeleteAllObjects();
    }
}

TEST_F(RocketTest, PropertiesAndSpriteForm)
{
    ZVRocket* r = AddRocket();
    // Ids 47 and 49 set ExplosionPower and TTL.
    Set(*r, 47, 250);
    Set(*r, 49, 90);
    Set(*r, 43, 7);  // handled by every object
    EXPECT_EQ(r->ExplosionPower, 250);
    EXPECT_EQ(r->TTL, 90);
    EXPECT_EQ(r->Hull, 7);

    // In sprite form the rocket hides its model and draws a burst bitmap it owns, with size
    // 0x40000 and scale 512, added to the scene's effects.
    SetSprites(*r, dmtools::kRocketSprites[0]);
    EXPECT_EQ(r->IsVisible, 0);
    ASSERT_TRUE(r->pBurst);
    ZVBitmap* first = r->pBurst.Get();
    EXPECT_EQ(first->Owner.Get(), r);
    EXPECT_EQ(first->Size, 0x40000);
    EXPECT_EQ(first->Scale, 512);
    ASSERT_TRUE(first->SpriteSet);
    EXPECT_NE(first->SpriteSet->Sprite(0), nullptr);
    EXPECT_EQ(Effects(), 1);

    // A second sprite replaces the first one in the scene's effects.
    SetSprites(*r, dmtools::kRocketSprites[1]);
    EXPECT_EQ(Effects(), 1);
    EXPECT_NE(r->pBurst.Get(), nullptr);
    // The new bitmap heads the effects list and the count stayed at one, so the old bitmap was
    // taken out rather than left beside it.
    EXPECT_EQ(battle_->pEffects, r->pBurst.Get());
}

TEST(ArmedTemplates, MissileNameMustNameARocketTemplate)
{
    // RefuseArmedTemplates returns empty text for the sample and otherwise a message naming the
    // missile name that is no rocket template.
    std::vector<dmtools::ArmedTemplate> sample = dmtools::SampleArmedTemplates();
    EXPECT_EQ(dmtools::RefuseArmedTemplates(sample), "");
    const dmtools::DataSet data = dmtools::RocketData();
    const std::string& text = data.at("missions/fighters.ini");
    EXPECT_NE(text.find("MissileName = \"Missile\""), std::string::npos);
    EXPECT_NE(text.find("IsLongExplosion = 0"), std::string::npos);

    std::vector<dmtools::ArmedTemplate> missing = sample;
    missing[1].missileName = "Nothing";
    EXPECT_NE(dmtools::RefuseArmedTemplates(missing).find("Nothing, which is no rocket template"), std::string::npos);
    std::vector<dmtools::ArmedTemplate> notRocket = sample;
    notRocket[1].missileName = "Lancer";  // a fighter template
    EXPECT_NE(dmtools::RefuseArmedTemplates(notRocket).find("no rocket template"), std::string::npos);
}

// --- Fireworks ---------------------------------------------------------------

class FireworksTest : public RocketTest {
protected:
    ZVFireworks* AddShell(int32_t style, unsigned seed)
    {
        // TTL 1 makes the shell burst in the first tick. Seeding after setup makes that tick's
        // random draws repeatable, so the test can reseed and replay them.
        auto* shell = new ZVFireworks(ZVFIREWORK_SHELL);
        shell->SetName("shell");
        shell->SetRotation(0, 0, 0, kOne);
        shell->SetStyle(battle_.get(), style);
        shell->Speed = kOne;
        shell->TTL = 1;
        shell->Pos.Set(5 * kOne, 6 * kOne, 7 * kOne);
        battle_->AddObject(shell);
        CvSrand(seed);
        return shell;
    }
};

TEST_F(FireworksTest, RingOfTenFansOutAboutTheTiltedAxis)
{
    Add("watcher");
    AddShell(3, 8);
    Tick();
    // Replays the draws in the order the burst takes them: the mix bit, then the shape (0 of 3
    // means a ring), then the tilt of 512 to 1535, then one TTL of 30 to 39 per spark.
    CvSrand(8);
    EXPECT_EQ(CvRand() & 1, 0);  // mix
    EXPECT_EQ(CvRand() % 3, 0);  // ring
    G3DMatrix base, step, tilt;
    G3DMatRotX(tilt, CvRand() % 1024 + 512);
    G3DMatIdentity(base);
    G3DMatMul(base, tilt, base);
    // Each spark turns 409 units about Y beyond the one before, so ten sparks span 4090.
    G3DMatRotY(step, 409);
    std::vector<int> ttls;
    for (int i = 0; i < 10; ++i)
        ttls.push_back(CvRand() % 10 + 30);

    // Newest first in the list: the last spark made heads it.
    std::vector<ZVFireworks*> sparks = Objects<ZVFireworks>();
    ASSERT_EQ(sparks.size(), 10u);
    EXPECT_EQ(With("watcher:event2(0,0,shell)").size(), 1u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        ZVFireworks* s = sparks[static_cast<size_t>(9 - i)];
        EXPECT_EQ(s->Stage, ZVFIREWORK_SPARK);
        EXPECT_EQ(s->Style, 3);
        // 0x4000 is a quarter of kOne.
        EXPECT_EQ(s->Speed, 0x4000);
        EXPECT_EQ(s->TTL, ttls[static_cast<size_t>(i)]);
        EXPECT_EQ(s->Pos.GetX(), 5 * kOne);
        EXPECT_EQ(s->Pos.GetZ(), 7 * kOne);  // where the shell burst, before its last move
        EXPECT_EQ(std::memcmp(&s->Orientation, &base, sizeof base), 0);
        G3DMatMul(base, step, base);
    }
    // The shell left silently: only the sparks' sprites are effects.
    EXPECT_EQ(Effects(), 10);
}

TEST_F(FireworksTest, BallOfSparksWithTheShellsColour)
{
    AddShell(2, 5);
    Tick();
    // Seed 5 gives an even first draw and a shape other than the ring. The spark count is 25 to
    // 39, and each spark takes three angle draws and then a TTL. The first angle drawn goes to
    // SetRotation's third argument.
    CvSrand(5);
    EXPECT_EQ(CvRand() & 1, 0);
    EXPECT_NE(CvRand() % 3, 0);
    const int n = CvRand() % 15 + 25;
    struct Expected {
        int a, b, c, ttl;
    };
    std::vector<Expected> expected;
    for (int i = 0; i < n; ++i) {
        Expected e{};
        e.c = CvRand() % 4096;
        e.b = CvRand() % 4096;
        e.a = CvRand() % 4096;
        e.ttl = CvRand() % 10 + 30;
        expected.push_back(e);
    }
    std::vector<ZVFireworks*> sparks = Objects<ZVFireworks>();
    ASSERT_EQ(sparks.size(), static_cast<size_t>(n));
    EXPECT_GE(n, 25);
    EXPECT_LE(n, 39);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        ZVFireworks* s = sparks[static_cast<size_t>(n - 1 - i)];
        ZVFireworks check(ZVFIREWORK_SPARK);
        check.SetRotation(expected[static_cast<size_t>(i)].a, expected[static_cast<size_t>(i)].b,
                          expected[static_cast<size_t>(i)].c, kOne);
        EXPECT_EQ(std::memcmp(&s->Orientation, &check.Orientation, sizeof check.Orientation), 0);
        EXPECT_EQ(s->TTL, expected[static_cast<size_t>(i)].ttl);
        EXPECT_EQ(s->Style, 2);
    }
}

TEST_F(FireworksTest, MixedBurstDrawsEachSparksColourBeforeItsTTL)
{
    AddShell(2, 1);
    Tick();
    // Seed 1 gives an odd first draw, which makes a mixed burst: after its three angle draws each
    // spark draws a style of 1 to 5 and then its TTL. Each burst bitmap starts at alpha 32.
    CvSrand(1);
    EXPECT_EQ(CvRand() & 1, 1);
    EXPECT_NE(CvRand() % 3, 0);
    const int n = CvRand() % 15 + 25;
    std::vector<ZVFireworks*> sparks = Objects<ZVFireworks>();
    ASSERT_EQ(sparks.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k)
            CvRand();
        const int style = CvRand() % 5 + 1;
        const int ttl = CvRand() % 10 + 30;
        ZVFireworks* s = sparks[static_cast<size_t>(n - 1 - i)];
        EXPECT_EQ(s->Style, style);
        EXPECT_EQ(s->TTL, ttl);
        ASSERT_TRUE(s->pBurst);
        EXPECT_EQ(s->pBurst->Alpha, 32);
    }
}

TEST_F(FireworksTest, SparkFadesAndBlinksOut)
{
    auto* spark = new ZVFireworks(ZVFIREWORK_SPARK);
    spark->SetStyle(battle_.get(), 4);
    spark->SetRotation(0, 0, 0, kOne);
    spark->Speed = 0x4000;
    spark->TTL = 40;
    battle_->AddObject(spark);
    ZVBitmap* burst = spark->pBurst.Get();
    ASSERT_NE(burst, nullptr);
    // Below TTL 22 the listed TTLs show alpha 0. Otherwise alpha is 2 × TTL capped at 32, so the
    // spark fades over its last 16 ticks.
    const int hidden[] = {18, 17, 16, 10, 9, 8, 2, 1};
    for (int ttl = 39; ttl >= 1; --ttl) {
        SCOPED_TRACE(ttl);
        EXPECT_EQ(spark->Update(battle_.get(), battle_->pCamera), 1);
        const bool off = ttl < 22 && std::find(std::begin(hidden), std::end(hidden), ttl) != std::end(hidden);
        EXPECT_EQ(burst->Alpha, off ? 0 : std::min(2 * ttl, 32));
        // Speed falls by 409 each update, so at TTL 1 it is 16384 − 409 × 39 = 433.
        EXPECT_EQ(spark->Speed, 0x4000 - 409 * (40 - ttl));
    }
    // At 0 it leaves the scene without an explosion.
    EXPECT_EQ(spark->Update(battle_.get(), battle_->pCamera), 0);
    EXPECT_EQ(burst->Alpha, 0);
    EXPECT_EQ(spark->IsDying, 0);
    EXPECT_EQ(battle_->pObjects, nullptr);
    delete spark;
}

}  // namespace
