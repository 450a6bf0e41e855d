// Weapon descriptors: built from [lasers] and [missiles] keys with the file's words,
// the difficulty's laser factor, lookups, names, clones that own their strings, the
// ship selection's capacity rule, and the sample weapon-system file read back.
#include "objects/zvweaponinfo.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "base/tools/cviniread.h"
#include "tools/sampledata/weapons.h"

namespace {

// Laser values in order: a first value the tests do not read, icon phase, hit kind word, power,
// laser life, colour, a sixth value, HUD phase and sound. Missile values: icon phase, ammo cost,
// template, three HUD phases and the lock flag. odd stops after four values, and twin appears in
// both sections.
const char* kFile =
    "[lasers]\n"
    "lasergun = 0, 3, HIT, 100, 40, 2, 7, 5, \"sfx/laser.wav\"\n"
    "ion = 0, 4, EMP, 100, 30, 3, 0, 6, \"sfx/ion.wav\"\n"
    "odd = 0, 4, 3, 100\n"
    "twin = 0, 1, HIT, 10, 1, 1, 0, 1, \"a.wav\"\n"
    "[missiles]\n"
    "seeker = 1, 2, \"Missile_Seeker\", 8, 9, 10, TRUE\n"
    "dumb = 2, 3, \"Rocket\", 11, 12, 13, FALSE\n"
    "twin = 5, 1, \"Twin\", 0, 0, 0, 1\n";

class WeaponInfoTest : public ::testing::Test {
protected:
    WeaponInfoTest()
    {
        // The file's words are defined before the text is parsed, so HIT, EMP, TRUE and FALSE are
        // known when the values are read.
        ZvDefineWeaponSymbols(file);
        file.Parse(kFile);
    }
    // A factor of 256 leaves laser power as written, and the caller owns the returned descriptor.
    std::unique_ptr<ZVWeaponInfo> Unit(const char* name, int32_t factor = 256)
    {
        return ZvFindWeaponUnit(file, name, factor);
    }
    CVINIREAD file;
};

TEST_F(WeaponInfoTest, LaserFieldsAndHitKinds)
{
    const auto gun = Unit("lasergun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->Kind, ZVWEAPON_LASER);
    EXPECT_STREQ(gun->Name, "lasergun");
    EXPECT_EQ(gun->IconPhase, 3);
    EXPECT_EQ(gun->HitKind, ZVHIT_HULL);
    EXPECT_EQ(gun->Power, 100);
    EXPECT_EQ(gun->LaserTTL, 40);
    EXPECT_EQ(gun->Color, 2);
    EXPECT_EQ(gun->LaserValue6, 7);
    EXPECT_EQ(gun->HudPhase, 5);
    ASSERT_TRUE(gun->pSoundFile);
    EXPECT_STREQ(gun->pSoundFile.get(), L"sfx/laser.wav");
    // Lasers carry no missile template.
    EXPECT_FALSE(gun->pTemplate);
    EXPECT_EQ(Unit("ion")->HitKind, ZVHIT_SYSTEM);  // EMP
    EXPECT_EQ(Unit("odd")->HitKind, ZVHIT_SYSTEM);  // any value but HIT
    // Missing values read 0 and no sound.
    EXPECT_EQ(Unit("odd")->LaserTTL, 0);
    EXPECT_FALSE(Unit("odd")->pSoundFile);
}

// Power is the file value times the factor, divided by 256 with the remainder dropped: 100 × 576 /
// 256 = 225, 100 × 448 / 256 = 175, and 100 × 742 / 256 = 289.84, which gives 289.
TEST_F(WeaponInfoTest, LaserPowerTakesTheLaserFactor)
{
    struct Case {
        int32_t factor, power;
    } cases[] = {{576, 225}, {448, 175}, {742, 289}, {256, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(Unit("ion", c.factor)->Power, c.power) << c.factor;
}

// Missiles keep their ammo cost, template and three HUD phases (plain, locking, locked), and read
// no sound.
TEST_F(WeaponInfoTest, MissileFieldsAndLookupOrder)
{
    const auto seeker = Unit("seeker");
    ASSERT_TRUE(seeker);
    EXPECT_EQ(seeker->Kind, ZVWEAPON_MISSILE);
    EXPECT_EQ(seeker->IconPhase, 1);
    EXPECT_EQ(seeker->AmmoCost, 2);
    EXPECT_STREQ(seeker->pTemplate.get(), "Missile_Seeker");
    EXPECT_EQ(seeker->HudPhase, 8);
    EXPECT_EQ(seeker->HudPhaseLocking, 9);
    EXPECT_EQ(seeker->HudPhaseLocked, 10);
    // TRUE reads as 1 and FALSE as 0.
    EXPECT_EQ(seeker->NeedsLock, 1);
    EXPECT_FALSE(seeker->pSoundFile);
    EXPECT_EQ(Unit("dumb")->NeedsLock, 0);
    EXPECT_EQ(Unit("twin")->Kind, ZVWEAPON_MISSILE);  // [missiles] is asked first
    // A name in neither section gives a null pointer.
    EXPECT_FALSE(Unit("nothing"));
}

// Names longer than 63 characters are cut to 63, and passing nullptr as the name takes the key's
// own name instead.
TEST_F(WeaponInfoTest, NamesKeepSixtyThreeCharacters)
{
    for (size_t length : {63u, 64u, 200u}) {
        const std::string name(length, 'w');
        CVINIKEY* key = file.FindKey("lasers", 0, "lasergun");
        const auto w = ZvMakeWeaponInfo(*key, ZVWEAPON_LASER, name.c_str(), 256);
        EXPECT_EQ(std::string(w->Name), name.substr(0, 63)) << length;
    }
    const auto keyName = ZvMakeWeaponInfo(*file.FindKey("missiles", 0, "dumb"), ZVWEAPON_MISSILE, nullptr, 256);
    EXPECT_STREQ(keyName->Name, "dumb");
}

// The clone takes the already scaled power of 225 without scaling it again, and holds its own copy
// of the sound path at a different address.
TEST_F(WeaponInfoTest, ClonesOwnTheirStrings)
{
    const auto gun = Unit("lasergun", 576);
    const auto copy = gun->Clone();
    EXPECT_EQ(copy->Power, 225);
    EXPECT_STREQ(copy->Name, "lasergun");
    EXPECT_EQ(copy->LaserValue6, 7);
    ASSERT_TRUE(copy->pSoundFile);
    EXPECT_NE(copy->pSoundFile.get(), gun->pSoundFile.get());
    EXPECT_STREQ(copy->pSoundFile.get(), L"sfx/laser.wav");
    EXPECT_FALSE(copy->pTemplate);

    auto seeker = Unit("seeker");
    seeker->Ammo = 4;
    auto missile = seeker->Clone();
    seeker.reset();  // the clone outlives its source
    EXPECT_STREQ(missile->pTemplate.get(), "Missile_Seeker");
    EXPECT_EQ(missile->Ammo, 4);
    EXPECT_EQ(missile->HudPhaseLocked, 10);
    EXPECT_FALSE(missile->pSoundFile);
}

// Usable and Used both start at 1, and Clone copies whatever they hold at the time.
TEST_F(WeaponInfoTest, BaysStartUsableAndUsedAndClonesKeepBoth)
{
    auto seeker = Unit("seeker");
    EXPECT_EQ(seeker->Usable, 1);
    EXPECT_EQ(seeker->Used, 1);
    seeker->Usable = 0;
    seeker->Used = 5;
    const auto copy = seeker->Clone();
    EXPECT_EQ(copy->Usable, 0);
    EXPECT_EQ(copy->Used, 5);
}

// Capacity is the ship's capacity divided by the ammo cost, rounded down: 7 / 2 = 3, 7 / 1 = 7, 7
// / 8 = 0. A cost of 0 or below, or a laser, gives 0, and Ammo is set to the same value.
TEST_F(WeaponInfoTest, ShipSelectionSizesMissileBays)
{
    struct Case {
        const char* unit;
        int32_t ammoCost;  // replaces the file's value
        int32_t shipCapacity;
        int32_t capacity;
    } cases[] = {
        {"seeker", 2, 7, 3},
        {"seeker", 1, 7, 7},
        {"seeker", 8, 7, 0},
        {"seeker", 0, 7, 0},   // no division by 0: holds no missiles
        {"seeker", -2, 7, 0},
        {"lasergun", 0, 7, 0}, // lasers hold no ammunition
    };
    for (const Case& c : cases) {
        auto w = Unit(c.unit);
        w->AmmoCost = c.ammoCost;
        // Both start at 99, so the checks see them overwritten rather than left over.
        w->Ammo = w->Capacity = 99;
        ZvSizeWeaponForShip(*w, c.shipCapacity);
        EXPECT_EQ(w->Capacity, c.capacity) << c.unit << " " << c.ammoCost;
        EXPECT_EQ(w->Ammo, c.capacity) << c.unit << " " << c.ammoCost;
    }
}

// The generated weapons file is read back with the factor 448, and each descriptor is compared
// with the generator's own list.
TEST(SampleWeaponSystem, ReadsBackIntoDescriptors)
{
    const std::string text = dmtools::WeaponData().at("missions/weapons.ini");
    CVINIREAD file;
    ZvDefineWeaponSymbols(file);
    file.Parse(text.c_str());
    for (const dmtools::LaserUnit& l : dmtools::SampleWeaponSystem().lasers) {
        const auto w = ZvFindWeaponUnit(file, l.name.c_str(), 448);
        ASSERT_TRUE(w) << l.name;
        EXPECT_EQ(w->Kind, ZVWEAPON_LASER);
        EXPECT_EQ(w->HitKind, l.emp ? ZVHIT_SYSTEM : ZVHIT_HULL);
        // The same rounding as the factor test: power times 448, shifted right by 8.
        EXPECT_EQ(w->Power, l.power * 448 >> 8);
        EXPECT_EQ(w->LaserTTL, l.ttl);
        EXPECT_EQ(w->Color, l.colour);
        EXPECT_EQ(w->HudPhase, l.hudPhase);
        // The narrow sound path is widened byte by byte before it is compared with the wide string
        // the descriptor keeps.
        EXPECT_EQ(std::wstring(w->pSoundFile.get()), std::wstring(l.sound.begin(), l.sound.end()));
    }
    for (const dmtools::MissileUnit& m : dmtools::SampleWeaponSystem().missiles) {
        auto w = ZvFindWeaponUnit(file, m.name.c_str(), 448);
        ASSERT_TRUE(w) << m.name;
        EXPECT_EQ(w->Kind, ZVWEAPON_MISSILE);
        EXPECT_EQ(w->AmmoCost, m.ammoCost);
        EXPECT_EQ(std::string(w->pTemplate.get()), m.templ);
        EXPECT_EQ(w->NeedsLock, m.needsLock ? 1 : 0);
        EXPECT_EQ(w->HudPhaseLocking, m.hudPhaseLocking);
        ZvSizeWeaponForShip(*w, 10);
        // The sample passes the generator, which refuses ammo costs of 0 or less, so the divisor
        // here is positive.
        EXPECT_EQ(w->Capacity, 10 / m.ammoCost);
    }
}

// Each case is the sample with one change; WriteWeaponSystem must fail, name the reason, and leave
// the text empty.
TEST(SampleWeaponSystem, GeneratorRefusesWhatTheEngineWouldMishandle)
{
    using dmtools::WeaponSystem;
    const WeaponSystem sample = dmtools::SampleWeaponSystem();
    // with copies the sample before changing it, so every case starts from the unchanged system.
    auto with = [&](auto change) {
        WeaponSystem s = sample;
        change(s);
        return s;
    };
    // The duplicate case gives a missile the name IonLaser, which the refusal shows is already
    // taken in the sample, so names must be unique across lasers and missiles together.
    struct Case {
        const char* what;
        WeaponSystem system;
        const char* because;
    } cases[] = {
        {"ammo cost 0", with([](WeaponSystem& s) { s.missiles[0].ammoCost = 0; }), "ammo cost of 0"},
        {"ammo cost -1", with([](WeaponSystem& s) { s.missiles[0].ammoCost = -1; }), "ammo cost of -1"},
        {"no lasergun", with([](WeaponSystem& s) { s.lasers.erase(s.lasers.begin()); }), "lasergun"},
        {"missile without template", with([](WeaponSystem& s) { s.missiles[1].templ.clear(); }), "no template"},
        {"name of 64", with([](WeaponSystem& s) { s.missiles[1].name.assign(64, 'm'); }), "longer than 63"},
        {"name with a comma", with([](WeaponSystem& s) { s.lasers[1].name = "ion,laser"; }), "plain word"},
        {"name twice", with([](WeaponSystem& s) { s.missiles[1].name = "IonLaser"; }), "used twice"},
        {"negative power", with([](WeaponSystem& s) { s.lasers[1].power = -5; }), "32 bits"},
        {"huge power", with([](WeaponSystem& s) { s.lasers[1].power = 6000000; }), "32 bits"},
    };
    // The unchanged sample is accepted, shown by an empty reason.
    EXPECT_EQ(dmtools::RefuseWeaponSystem(sample), "");
    for (const Case& c : cases) {
        std::string text, why;
        EXPECT_FALSE(dmtools::WriteWeaponSystem(c.system, text, why)) << c.what;
        EXPECT_NE(why.find(c.because), std::string::npos) << c.what << ": " << why;
        // A refused system leaves no partial text behind.
        EXPECT_TRUE(text.empty()) << c.what;
    }
    // 63 characters is the longest name accepted; 64 is refused above.
    WeaponSystem longest = with([](WeaponSystem& s) { s.missiles[1].name.assign(63, 'm'); });
    EXPECT_EQ(dmtools::RefuseWeaponSystem(longest), "");
}

}  // namespace
