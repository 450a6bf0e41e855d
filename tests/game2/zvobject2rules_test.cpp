// The second game's object rules: the world that carries them, the property table
// they name, the difficulty rules, and the events with the attacker (damage,
// friendly fire, counters, kill credit, the player's ram, collision damage).
#include <gtest/gtest.h>

#include <set>

#include "objects/zvasteroid.h"
#include "objects/zvpickup.h"
#include "tests/game2/rules2test.h"
#include "tests/support/testsupport.h"

namespace {

using g2rules::kOne;
using game2::Record2;

// Make names a fresh object and adds it to the fixture's battle, so the object belongs to the
// fixture's world and uses that world's rules and property table.
class Rules2Test : public g2rules::Rules2Fixture {
protected:
    ZVObject* Make(const char* name)
    {
        auto* o = new ZVObject;
        o->SetName(name);
        battle_->AddObject(o);
        return o;
    }
};

TEST_F(Rules2Test, ObjectsFollowTheRulesOfTheWorldTheyWereMadeIn)
{
    ZVObject* inside = Make("inside");
    EXPECT_EQ(&inside->Rules(), &world_->Rules());
    ASSERT_NE(Record2(*inside), nullptr);
    // A fresh second-game record starts with PlayerCanShootMe at 1, CollisionDamage at -1 (damage
    // then follows the hull, as the CollisionDamage test shows) and blink timer 3 at 32.
    EXPECT_EQ(R(*inside).PlayerCanShootMe, 1);
    EXPECT_EQ(R(*inside).CollisionDamage, -1);
    EXPECT_EQ(R(*inside).BlinkTimer[3], 32);
    EXPECT_EQ(inside->Table(), &world_->Objects());
    {
        // A first-game world inside: its objects have no second-game record.
        ZVWorld first(nullptr);
        // While the scope lives, `first` is the current world, so objects built in it use
        // first-game rules, and a lookup without a table searches the first game's names, which
        // lack NotCollide.
        ZVWorld::Scope scope(first);
        ZVObject plain;
        EXPECT_EQ(&plain.Rules(), &ZvFirstGameRules());
        EXPECT_EQ(Record2(plain), nullptr);
        EXPECT_EQ(plain.Table(), &first.Objects());
        EXPECT_EQ(ZvGetPropertyId("NotCollide"), -1);
    }
    // Ending the scope makes the fixture's world current again, and the default lookup finds
    // NotCollide at 94 once more.
    EXPECT_EQ(ZVWorld::Current(), world_.get());
    EXPECT_EQ(ZvGetPropertyId("NotCollide"), 94);
}

TEST_F(Rules2Test, PropertyTableOfTheSecondGame)
{
    std::set<int32_t> ids;
    int rows = 0;
    const ZVPropertyName* names = world_->Rules().PropertyNames();
    // The table ends at a row whose name is null; that terminator's id is -1, as checked below.
    for (const ZVPropertyName* row = names; row->name; ++row, ++rows)
        ids.insert(row->id);
    // The row count equals the count of distinct ids, so no id appears twice.
    ASSERT_EQ(rows, 113);
    EXPECT_EQ(ids.size(), 113u);
    // These ids fall inside the range but have no name, so row index and id differ: row 81 is
    // PlayerCanShootMe, whose id is 83.
    for (int32_t unnamed : {72, 82, 84, 97, 98, 99})
        EXPECT_EQ(ids.count(unnamed), 0u) << unnamed;
    EXPECT_STREQ(names[4].name, "IsCollide");
    EXPECT_STREQ(names[5].name, "NoLaserCollide");
    EXPECT_STREQ(names[81].name, "PlayerCanShootMe");
    EXPECT_STREQ(names[112].name, "BlinkDelta");
    EXPECT_EQ(names[113].id, -1);
    // Lookup matches case exactly, so 'notcollide' gives -1, as does a name the table lacks.
    const std::pair<const char*, int32_t> lookups[] = {
        {"PlayerCanShootMe", 83}, {"Bay1Used", 100}, {"NotCollide", 94}, {"BlinkAnim", 118},
        {"BlinkDelta", 119},      {"Speed", 4},      {"notcollide", -1}, {"SoundVolume", -1}};
    for (const auto& [name, id] : lookups)
        EXPECT_EQ(ZvGetPropertyId(name), id) << name;
    // A table passed explicitly replaces the current world's; the first game's names have no
    // NotCollide.
    EXPECT_EQ(ZvGetPropertyId("NotCollide", ZvFirstGameRules().PropertyNames()), -1);
}

TEST_F(Rules2Test, PropertiesStoreAndReadBack)
{
    ZVObject* o = Make("o");
    Set(*o, "PlayerCanShootMe", {0});
    Set(*o, "TargetType", {2});
    Set(*o, "CollisionDamage", {40});
    Set(*o, "CanUseWeapons", {0});
    Set(*o, "NotCollide", {1});
    Set(*o, "Invulnerable", {3});
    Set(*o, "NoLaserCollide", {1});
    Set(*o, "IsLongExplosion", {5});
    Set(*o, "BlinkNum", {9});
    Set(*o, "BlinkRadius", {1.5});
    Set(*o, "BlinkPos3", {1.0, -2.0, 0.5});
    Set(*o, "BlinkDelay2", {10});
    Set(*o, "BlinkPause2", {20});
    Set(*o, "BlinkDelta", {6});
    Set(*o, "Rotation", {0.0, -2.5, 0.0});
    const game2::ZVObjectRecord2& r = R(*o);
    EXPECT_EQ(r.PlayerCanShootMe, 0);
    EXPECT_EQ(r.TargetType, 2);
    EXPECT_EQ(r.CollisionDamage, 40);
    EXPECT_EQ(r.CanUseWeapons, 0);
    EXPECT_EQ(r.NotCollide, 1);
    EXPECT_EQ(r.Invulnerable, 3);
    EXPECT_EQ(o->IsLaserTarget, 0);
    EXPECT_EQ(o->IsLongExplosion, 5) << "stored as given";
    // BlinkNum is clamped to the four lights, so 9 becomes 4.
    EXPECT_EQ(r.BlinkNum, 4) << "four lights exist";
    // Values are 16.16 fixed point, so 1.5 becomes 1.5 × 65536 = 98304.
    EXPECT_EQ(r.BlinkRadius, 98304);
    // The name's digit counts from 1, so BlinkPos3 fills slot 2.
    EXPECT_EQ(r.BlinkPos[2].x, kOne);
    EXPECT_EQ(r.BlinkPos[2].y, -2 * kOne);
    EXPECT_EQ(r.BlinkPos[2].z, kOne / 2);
    // BlinkDelay2 and BlinkPause2 add to timer slot 1, giving 32 + 10 + 20 = 62. Slot 0 is
    // untouched and keeps 32.
    EXPECT_EQ(r.BlinkTimer[1], 62) << "32 and the delay and the pause";
    EXPECT_EQ(r.BlinkTimer[0], 32);
    EXPECT_EQ(r.BlinkDelta, 6);
    // The middle component becomes -2.5 × 65536 = -163840.
    EXPECT_EQ(r.RotationRate[1], -163840);
    EXPECT_EQ(r.bRotating, 1);
    Set(*o, "Rotation", {0, 0, 0});
    EXPECT_EQ(r.bRotating, 1) << "never cleared";
    // NoLaserCollide is stored inverted in IsLaserTarget.
    Set(*o, "NoLaserCollide", {0});
    EXPECT_EQ(o->IsLaserTarget, 1);
    Set(*o, "RenderObject", {0});
    EXPECT_EQ(o->IsVisible, 0);
    // Negative counts clamp up to 0, just as 9 clamped down to 4.
    Set(*o, "BlinkNum", {-3});
    EXPECT_EQ(r.BlinkNum, 0);

    o->Speed = 3 * kOne / 2;
    o->MaxDx = 12;
    o->ShieldCharge = 4;
    o->LaserPower = 300;
    std::strcpy(o->Group, "Red");
    std::strcpy(o->EnemyGroup, "Blue");
    R(*o).LastAttackWeapon = 2;
    R(*o).PlayerKillMe = 1;
    // Get prints fixed-point values with six decimals (3/2 of kOne reads 1.500000), integers
    // plainly and strings in single quotes. TargetType and BlinkNum read as empty text.
    const std::pair<const char*, const char*> reads[] = {
        {"Speed", "1.500000"}, {"MaxDx", "12"},  {"ShieldCharge", "4"},  {"LaserPower", "300"},
        {"Group", "'Red'"},    {"EnemyGroup", "'Blue'"}, {"LastAttackWeapon", "2"}, {"PlayerKillMe", "1"},
        {"Invulnerable", "3"}, {"Name", "'o'"},  {"TargetType", ""},     {"BlinkNum", ""}};
    for (const auto& [name, text] : reads)
        EXPECT_EQ(Get(*o, name), text) << name;
    // A short value list changes nothing and warns with the property's name.
    dmtest::ReportCapture capture;
    // An empty value list: SetPropertyById leaves TargetType at 2 and shows one box naming the
    // property.
    auto empty = g2rules::Key({});
    o->SetPropertyById(*empty, ZVPROP_TARGETTYPE, battle_.get());
    EXPECT_EQ(R(*o).TargetType, 2);
    // BlinkPos3 takes three values, so one is too few, and x keeps kOne.
    auto one = g2rules::Key({1.0});
    o->SetPropertyById(*one, ZVPROP_BLINKPOS3, battle_.get());
    EXPECT_EQ(R(*o).BlinkPos[2].x, kOne);
    ASSERT_EQ(capture.Boxes().size(), 2u);
    EXPECT_NE(capture.Boxes()[0].text.find(L"TargetType"), std::wstring::npos);
    EXPECT_NE(capture.Boxes()[1].text.find(L"BlinkPos3"), std::wstring::npos);
}

// Each row gives a difficulty and what a set value becomes at it. maxShield99 is what a Shield of
// 99 becomes.
struct DifficultyCase {
    int32_t d;
    int32_t maxShield, maxShield99, maxDx, laserPower, shieldCharge, lockTime;
};

TEST_F(Rules2Test, DifficultyScalesShipsAndThePlayer)
{
    // The last two rows show that difficulty is clamped to the range 0 to 2.
    const DifficultyCase cases[] = {
        {0, 250, 99, 5, 300, 7, 10},
        {1, 270, 99, 6, 350, 5, 15},
        {2, 290, 99, 7, 400, 5, 30},
        {7, 290, 99, 7, 400, 5, 30},   // held to 2
        {-4, 250, 99, 5, 300, 7, 10},  // held to 0
    };
    for (const DifficultyCase& c : cases) {
        SCOPED_TRACE(c.d);
        api_.difficulty = c.d;
        ZVObject* ship = Make("ship");
        R(*ship).bScaleByDifficulty = 1;
        Set(*ship, "MaxShield", {250});
        // The bonus divides before it multiplies: at 2, 250 gains (250/100) × 20 = 40, giving 290.
        // At 1 it gains 2 × 10 = 20. Shield 99 gains (99/100) × 20 = 0, so it stays 99 at every
        // level.
        EXPECT_EQ(ship->MaxShield, c.maxShield);
        EXPECT_EQ(ship->Shield, c.maxShield);
        Set(*ship, "MaxHull", {250});
        EXPECT_EQ(ship->MaxHull, c.maxShield);
        EXPECT_EQ(ship->Hull, c.maxShield);
        Set(*ship, "Shield", {99});
        EXPECT_EQ(ship->Shield, c.maxShield99);
        Set(*ship, "MaxDx", {5});
        // MaxDx gains one per level, and LaserPower gains 50.
        EXPECT_EQ(ship->MaxDx, c.maxDx);
        Set(*ship, "LaserPower", {300});
        EXPECT_EQ(ship->LaserPower, c.laserPower);
        Set(*ship, "ShieldCharge", {5});
        EXPECT_EQ(ship->ShieldCharge, 5) << "only the player's";

        ZVObject* player = Make("ThePlayer");
        R(*player).bIsPlayer = 1;
        Set(*player, "ShieldCharge", {5});
        // Only an object with bIsPlayer has ShieldCharge and LockTime scaled. Here the player gets
        // more charge at 0 (7) and a shorter lock (10, 15, 30).
        EXPECT_EQ(player->ShieldCharge, c.shieldCharge);
        Set(*player, "LockTime", {30});
        EXPECT_EQ(player->LockTime, c.lockTime);
        Set(*player, "MaxShield", {250});
        EXPECT_EQ(player->MaxShield, 250) << "the player is not scaled";

        // With neither flag set, nothing is scaled.
        ZVObject* rock = Make("rock");
        Set(*rock, "MaxShield", {250});
        Set(*rock, "LockTime", {30});
        EXPECT_EQ(rock->MaxShield, 250);
        EXPECT_EQ(rock->LockTime, 30);
    }
    // Sums wrap without undefined behaviour.
    api_.difficulty = 2;
    ZVObject* big = Make("big");
    R(*big).bScaleByDifficulty = 1;
    Set(*big, "MaxShield", {INT32_MAX});
    // The sums are done in unsigned arithmetic and cast back, so INT32_MAX plus its bonus wraps
    // instead of overflowing a signed int.
    EXPECT_EQ(big->MaxShield, static_cast<int32_t>(uint32_t(INT32_MAX) + uint32_t(INT32_MAX / 100) * 20u));
    Set(*big, "LaserPower", {INT32_MAX});
    EXPECT_EQ(big->LaserPower, static_cast<int32_t>(uint32_t(INT32_MAX) + 100u));
    // Without a battle screen the difficulty is 0.
    Rules().SetBattle(nullptr);
    EXPECT_EQ(Rules().Difficulty(), 0);
}

// A target that notes the pick-ups it touches.
class Target : public ZVObject {
public:
    // Keeps the last pick-up touched, so a test can see that a collision reached this hook.
    void OnTouchPickup(ZVObject* pickup) override { touched = pickup; }
    ZVObject* touched = nullptr;
};

// SetUp makes the player, an enemy, a missile owned by the player and a pick-up, all in the
// fixture's battle.
class Events2Test : public Rules2Test {
protected:
    void SetUp() override
    {
        Rules2Test::SetUp();
        player_ = Make("ThePlayer");
        R(*player_).bIsPlayer = 1;
        enemy_ = Make("enemy");
        missile_ = Make("missile");
        R(*missile_).bIsMissile = 1;
        // A collision passes no source, so credit for the missile must come from the missile
        // itself through this owner.
        missile_->pOwner = player_;
        pickup_ = Make("pickup");
        pickup_->IsPickup = 1;
    }
    // Shield, Hull and System start at distinct values, 10, 20 and 30, so Life shows which pool
    // took the damage.
    Target* MakeTarget(const char* name = "target")
    {
        auto* t = new Target;
        t->SetName(name);
        t->Shield = 10;
        t->Hull = 20;
        t->System = 30;
        t->Speed = kOne;
        battle_->AddObject(t);
        return t;
    }
    // "shield hull system speed"
    static std::string Life(const ZVObject& o)
    {
        // Speed is divided by kOne, so a stopped target reads 0 and a moving one reads 1.
        return std::to_string(o.Shield) + " " + std::to_string(o.Hull) + " " + std::to_string(o.System) + " " +
               std::to_string(o.Speed / kOne);
    }
    ZVObject* player_ = nullptr;
    ZVObject* enemy_ = nullptr;
    ZVObject* missile_ = nullptr;
    ZVObject* pickup_ = nullptr;
};

TEST_F(Events2Test, HitsByTheirAttacker)
{
    enum Attacker { kNone, kPlayer, kEnemy };
    struct Case {
        const char* what;
        Attacker attacker;
        int damage, kind;
        int32_t canShoot, noKillCredit, invulnerable, visible;
        const char* name;
        const char* life;      // shield hull system speed
        const char* counters;  // laser hits, missile hits, laser kills, missile kills
        int32_t killMe, lastAttack;
    };
    // Damage drains the shield first and the rest goes to the hull: 40 against 10 and 20 leaves 0
    // and -10. Kind 0 sends the rest to System instead. An invulnerable or hidden target returns
    // before LastAttackWeapon is set; otherwise a hit sets it to 1.
    const Case cases[] = {
        {"no attacker", kNone, 5, 1, 1, 0, 0, 1, "target", "5 20 30 1", "0 0 0 0", 0, 1},
        {"the player's hit", kPlayer, 5, 1, 1, 0, 0, 1, "target", "5 20 30 1", "1 0 0 0", 0, 1},
        {"the player's kill", kPlayer, 40, 1, 1, 0, 0, 1, "target", "0 -10 30 1", "1 0 1 0", 1, 1},
        {"timer damage by the player", kPlayer, 40, 2, 1, 0, 0, 1, "target", "0 -10 30 1", "1 0 1 0", 1, 1},
        {"immune to the player", kPlayer, 40, 1, 0, 0, 0, 1, "target", "10 20 30 1", "0 0 0 0", 0, 1},
        {"another's kill", kEnemy, 40, 1, 0, 0, 0, 1, "target", "0 -10 30 1", "0 0 0 0", 0, 1},
        {"no kill credit", kPlayer, 40, 1, 1, 1, 0, 1, "target", "0 -10 30 1", "1 0 0 0", 0, 1},
        {"invulnerable", kPlayer, 40, 1, 1, 0, 1, 1, "target", "10 20 30 1", "0 0 0 0", 0, 0},
        {"hidden", kPlayer, 40, 1, 1, 0, 0, 0, "target", "10 20 30 1", "0 0 0 0", 0, 0},
        {"the player itself", kPlayer, 40, 1, 1, 0, 0, 1, "ThePlayer", "0 -10 30 1", "0 0 0 0", 0, 1},
        {"system damage", kNone, 45, 0, 1, 0, 0, 1, "target", "0 20 0 0", "0 0 0 0", 0, 1},
        {"system at zero", kNone, 40, 0, 1, 0, 0, 1, "target", "0 20 0 1", "0 0 0 0", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh double per case makes the counters start at "0 0 0 0".
        api_ = g2rules::BattleApiDouble();
        Target* t = MakeTarget(c.name);
        R(*t).PlayerCanShootMe = c.canShoot;
        R(*t).bNoKillCredit = c.noKillCredit;
        R(*t).Invulnerable = c.invulnerable;
        t->IsVisible = c.visible;
        // The source is passed as the last argument. Only the player earns counters, and not on
        // itself.
        ZVObject* attacker = c.attacker == kPlayer ? player_ : c.attacker == kEnemy ? enemy_ : nullptr;
        t->OnEvent(battle_.get(), ZVEVENT_HIT, c.damage, c.kind, nullptr, attacker);
        EXPECT_EQ(Life(*t), c.life);
        EXPECT_EQ(api_.Counters(), c.counters);
        EXPECT_EQ(R(*t).PlayerKillMe, c.killMe);
        EXPECT_EQ(R(*t).LastAttackWeapon, c.lastAttack);
        // Once the event is over, the target keeps no pointer to its source.
        EXPECT_EQ(t->EventAttacker(), nullptr) << "the attacker is the event's only";
        battle_->DeleteObject(t);
    }
    // Asteroids never count as kills; the bolt's own hit path carries the attacker too.
    auto* rock = new ZVAsteroid;
    battle_->AddObject(rock);
    rock->Shield = 0;
    rock->Hull = 5;
    // The hull drops to -5, yet the asteroid gives no kill counter and no PlayerKillMe, only the
    // hit.
    rock->OnHit(battle_.get(), 10, ZVDAMAGE_HULL, nullptr, player_);
    EXPECT_EQ(rock->Hull, -5);
    EXPECT_EQ(api_.Counters(), "1 0 0 0");
    EXPECT_EQ(R(*rock).PlayerKillMe, 0);
}

TEST_F(Events2Test, CollisionsByWhatRams)
{
    enum Other { kEnemy, kPlayerShip, kMissile, kPickup };
    struct Case {
        const char* what;
        Other other;
        int damage, kind;
        int32_t canShoot, ramProof, fighter, invulnerable, visible;
        const char* life;
        const char* counters;
        int32_t killMe, lastAttack;
        bool touched;
    };
    // A collision sets LastAttackWeapon to 2. The fighter column sets bScaleByDifficulty; a
    // missile kill counts only with that flag or bRamProof, as the rock row shows. The player's
    // ram hurts a fighter far past its damage of 5, even when PlayerCanShootMe is 0, and leaves a
    // bRamProof ship untouched.
    const Case cases[] = {
        {"a ram", kEnemy, 5, 1, 1, 0, 0, 0, 1, "5 20 30 1", "0 0 0 0", 0, 2, false},
        {"the player rams a fighter", kPlayerShip, 5, 1, 1, 0, 1, 0, 1, "0 -7 -1 1", "0 0 0 0", 0, 2, false},
        {"the player rams a capital ship", kPlayerShip, 5, 1, 1, 1, 0, 0, 1, "5 20 30 1", "0 0 0 0", 0, 2, false},
        {"the player's missile kills a fighter", kMissile, 40, 1, 1, 0, 1, 0, 1, "0 -10 30 1", "0 1 0 1", 1, 2,
         false},
        {"the player's missile kills a capital ship", kMissile, 40, 1, 1, 1, 0, 0, 1, "0 -10 30 1", "0 1 0 1", 1, 2,
         false},
        {"the player's missile kills a rock", kMissile, 40, 1, 1, 0, 0, 0, 1, "0 -10 30 1", "0 1 0 0", 0, 2, false},
        {"immune to the player's missile", kMissile, 40, 1, 0, 0, 1, 0, 1, "10 20 30 1", "0 0 0 0", 0, 2, false},
        {"immune, rammed by the player", kPlayerShip, 5, 1, 0, 0, 1, 0, 1, "0 -7 -1 1", "0 0 0 0", 0, 2, false},
        {"invulnerable", kMissile, 40, 1, 1, 0, 1, 1, 1, "10 20 30 1", "0 0 0 0", 0, 0, false},
        {"hidden", kPlayerShip, 40, 1, 1, 0, 1, 0, 0, "10 20 30 1", "0 0 0 0", 0, 0, false},
        {"system damage disables at 0", kEnemy, 40, 0, 1, 0, 0, 0, 1, "0 20 0 0", "0 0 0 0", 0, 2, false},
        {"a pick-up is only touched", kPickup, 40, 1, 1, 0, 0, 0, 1, "10 20 30 1", "0 0 0 0", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        api_ = g2rules::BattleApiDouble();
        Target* t = MakeTarget();
        R(*t).PlayerCanShootMe = c.canShoot;
        R(*t).bRamProof = c.ramProof;
        R(*t).bScaleByDifficulty = c.fighter;
        R(*t).Invulnerable = c.invulnerable;
        t->IsVisible = c.visible;
        ZVObject* other = c.other == kPlayerShip ? player_ : c.other == kMissile ? missile_
                        : c.other == kPickup     ? pickup_
                                                 : enemy_;
        // The other object is passed and the source is null, so the missile's owner or the player
        // flag decides any credit.
        t->OnEvent(battle_.get(), ZVEVENT_COLLISION, c.damage, c.kind, other, nullptr);
        EXPECT_EQ(Life(*t), c.life);
        EXPECT_EQ(api_.Counters(), c.counters);
        EXPECT_EQ(R(*t).PlayerKillMe, c.killMe);
        EXPECT_EQ(R(*t).LastAttackWeapon, c.lastAttack);
        // A pick-up goes only to OnTouchPickup, and the target's pools stay untouched.
        EXPECT_EQ(t->touched == pickup_, c.touched);
        battle_->DeleteObject(t);
    }
}

TEST_F(Events2Test, CollisionDamage)
{
    Target* t = MakeTarget();
    int flag = 0;
    t->Hull = 41;
    // With CollisionDamage at -1, the damage is Hull >> 1: 41 gives 20, and flag becomes 1.
    EXPECT_EQ(t->GetCollisionDamage(flag), 20);
    EXPECT_EQ(flag, 1);
    t->Hull = -5;
    // The shift rounds toward minus infinity: -5 >> 1 is -3, not -2.
    EXPECT_EQ(t->GetCollisionDamage(flag), -3) << "an arithmetic shift";
    Set(*t, "CollisionDamage", {0});
    // A set CollisionDamage replaces the hull rule, and 0 makes the object harmless to ram.
    EXPECT_EQ(t->GetCollisionDamage(flag), 0) << "harmless to ram";
    Set(*t, "CollisionDamage", {70});
    EXPECT_EQ(t->GetCollisionDamage(flag), 70);
    t->IsDying = 1;
    t->MaxHull = 101;
    // A dying object deals MaxHull >> 1, that is 101 gives 50, even over the set 70.
    EXPECT_EQ(t->GetCollisionDamage(flag), 50);
    Set(*t, "CollisionDamage", {-1});
    t->IsDying = 0;
    // Back at -1 and alive, Hull -5 again gives -3.
    EXPECT_EQ(t->GetCollisionDamage(flag), -3);
}

}  // namespace
