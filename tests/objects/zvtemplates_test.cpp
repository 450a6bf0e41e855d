// The sample templates applied to objects key by key in file order, as the mission
// builds its objects, and the generator's refusals.
#include "tools/sampledata/templates.h"

#include <gtest/gtest.h>

#include "base/tools/cviniread.h"
#include "objects/zvproperties.h"
#include "tests/objects/zvtemplatefixture.h"
#include "tools/sampledata/models.h"

namespace {

using zvtest::kOne;

// Each test writes the sample templates merged with the sample model data into the scratch folder,
// then reads missions/templates.ini from it.
class ZVTemplatesTest : public zvtest::TemplateFixture {
protected:
    void SetUp() override
    {
        // The scene fixture's SetUp must run first, because Apply hands its battle scene to every
        // property it sets.
        zvtest::TemplateFixture::SetUp();
        dmtools::DataSet set = dmtools::TemplateData();
        dmtools::MergeDataSet(set, dmtools::ModelData());
        LoadTemplates(set, "missions/templates.ini");
    }
};

TEST_F(ZVTemplatesTest, SampleTemplatesConfigureObjects)
{
    ZVObject drone;
    Apply(drone, "Drone");
    EXPECT_STREQ(drone.Name, "Drone");
    EXPECT_STREQ(drone.Group, "pirates");
    EXPECT_STREQ(drone.EnemyGroup, "navy");
    // Speeds and distances are compared as multiples of kOne, the fixed-point unit the objects
    // keep.
    EXPECT_EQ(drone.MaxSpeed, kOne / 2);
    EXPECT_EQ(drone.LodDist0, 40 * kOne);
    EXPECT_EQ(drone.FarDist, 400 * kOne);
    // -52428 is -0.8 × 65536 with the fraction cut off toward zero.
    EXPECT_EQ(drone.BurstPos[0].GetX(), -52428) << "-0.8";
    EXPECT_EQ(drone.Speed, kOne / 2);
    EXPECT_EQ(drone.HitRadius, 196608);
    EXPECT_EQ(drone.RadarColor, 0xF800);
    EXPECT_EQ(drone.Hull, 100);
    EXPECT_EQ(drone.CollisionLod, 1);
    // The third mesh slot holds a found mesh index, 0 or more.
    EXPECT_GE(drone.MeshIndex[2], 0);
    EXPECT_GT(drone.Radius, 0);
    EXPECT_EQ(drone.BurstNum, 2);
    EXPECT_EQ(drone.BurstPos[1].GetZ(), -2 * kOne);
    // ASSERT rather than EXPECT, because the next line reads through pBurstSprites.
    ASSERT_TRUE(drone.pBurstSprites);
    EXPECT_NE(drone.pBurstSprites->Sprite(0), nullptr);
    EXPECT_TRUE(drone.pExplosionSprite);
    EXPECT_TRUE(drone.pHitSprite);

    ZVObject escort;
    Apply(escort, "Escort");
    EXPECT_EQ(escort.DrawMode, 1);
    // -1 is the collision level meaning none; the refusals below accept -1 and refuse -2.
    EXPECT_EQ(escort.CollisionLod, -1);
    ZVObject beacon;
    Apply(beacon, "Beacon");
    EXPECT_EQ(beacon.IsActive, 0);
    // The beacon collides against the same mesh index as its first mesh slot.
    EXPECT_EQ(beacon.CollisionView().MeshIndex, beacon.MeshIndex[0]);
    EXPECT_EQ(beacon.ExplosionRadius, 8 * kOne) << "4.0, doubled like the hit radius";
}

// Both duel ships share four guns, fire rate 6 and laser life 20, and differ in fire mode, power,
// colour, whether they die in the long explosion, and explosion radius of 6 or 8 kOne.
TEST_F(ZVTemplatesTest, DuelTemplatesArmTheShipsAndChooseTheirDeaths)
{
    struct Case {
        const char* section;
        int32_t fireMode, power, colour, longDeath, explosionRadius;
    };
    const Case cases[] = {
        {"Raider", 1, 50, (2 << 15 | 1) * 512, 0, 6 * kOne},
        {"Gunship", 2, 25, (2 << 7) * 512, 1, 8 * kOne},
    };
    for (const Case& c : cases) {
        ZVObject ship;
        Apply(ship, c.section);
        EXPECT_EQ(ship.GunNum, 4) << c.section;
        EXPECT_EQ(ship.FireMode, c.fireMode) << c.section;
        EXPECT_EQ(ship.FireRate, 6) << c.section;
        EXPECT_EQ(ship.LTTL, 20) << c.section;
        EXPECT_EQ(ship.LaserPower, c.power) << c.section;
        EXPECT_EQ(ship.LaserColor, c.colour) << c.section;
        EXPECT_EQ(ship.IsLongExplosion, c.longDeath) << c.section;
        EXPECT_EQ(ship.ExplosionRadius, c.explosionRadius) << c.section;
        EXPECT_EQ(ship.CollisionLod, 0) << c.section;
        EXPECT_EQ(ship.HitTestKind, 0) << "not a key: the class sets it";
    }
    ZVObject drone;
    Apply(drone, "Drone");
    // A template without gun keys leaves GunNum at the object's starting 0.
    EXPECT_EQ(drone.GunNum, 0) << "no gun keys for an unarmed template";
    // Checked on the generator's own list rather than on the written file, so any armed template
    // added without a hit-test kind fails here.
    for (const dmtools::ObjectTemplate& t : dmtools::SampleTemplates()) {
        if (t.gunNum > 0) {
            EXPECT_NE(t.hitTestKind, 0) << t.section << " must be hittable in a duel";
        }
    }
}

// Each case changes only the first sample template, so its refusal can come only from that change,
// and the reason text must name it.
TEST(ZVTemplatesRefusals, WhatTheEngineWouldMishandle)
{
    struct Case {
        const char* what;
        std::function<void(dmtools::ObjectTemplate&)> change;
        const char* reason;  // part of the refusal
    };
    // With the edge case below, these fix the limits: collision level -1 passes while -2 and 3
    // fail, four flames pass and five fail, and names of 63 and groups of 15 pass while 64 and 16
    // fail.
    const Case cases[] = {
        {"collision level 3", [](auto& t) { t.collisionLod = 3; }, "collision level 3"},
        {"collision level -2", [](auto& t) { t.collisionLod = -2; }, "collision level -2"},
        {"five flames", [](auto& t) { t.burstNum = 5; t.burstPos.resize(5); }, "at most 4"},
        {"flames without positions", [](auto& t) { t.burstNum = 3; }, "fewer flame positions"},
        {"long name", [](auto& t) { t.name = std::string(64, 'n'); }, "name of 64"},
        {"long group", [](auto& t) { t.group = std::string(16, 'g'); }, "group of 16"},
        {"long enemy group", [](auto& t) { t.enemyGroup = std::string(16, 'g'); }, "enemy group of 16"},
        {"long cargo", [](auto& t) { t.cargo = std::string(32, 'c'); }, "cargo of 32"},
        {"unknown sprite", [](auto& t) { t.hitAnim = "fx/none.spr"; }, "fx/none.spr"},
        {"no section", [](auto& t) { t.section = ""; }, "no name"},
        {"unreadable number", [](auto& t) { t.distances[2] = 3.2768; }, "3.2768"},
        {"large number", [](auto& t) { t.maxSpeed = 40000; }, "40000"},
        {"unreadable explosion radius", [](auto& t) { t.explosionRadius = 3.2768; }, "3.2768"},
        {"hit-test kind 3", [](auto& t) { t.hitTestKind = 3; }, "hit-test kind 3"},
        {"hit-test kind -1", [](auto& t) { t.hitTestKind = -1; }, "hit-test kind -1"},
        {"mesh test without a mesh", [](auto& t) { t.hitTestKind = 2; t.collisionLod = -1; }, "no collision level"},
    };
    std::string text, why;
    // The untouched sample must be accepted first; otherwise every case would fail for the same
    // unrelated reason.
    ASSERT_TRUE(dmtools::WriteTemplates(dmtools::SampleTemplates(), text, why)) << why;
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's change out of the next.
        auto templates = dmtools::SampleTemplates();
        c.change(templates[0]);
        EXPECT_FALSE(dmtools::WriteTemplates(templates, text, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    // RefuseTemplates returns the reason as text, and an empty string when it accepts; the same
    // template listed twice is refused.
    auto twice = dmtools::SampleTemplates();
    twice.push_back(twice[0]);
    EXPECT_NE(dmtools::RefuseTemplates(twice).find("twice"), std::string::npos);
    // Each value here sits one step inside a limit crossed above, and all of them must pass
    // together.
    auto edge = dmtools::SampleTemplates();
    edge[0].name = std::string(63, 'n');
    edge[0].group = std::string(15, 'g');
    edge[0].collisionLod = -1;
    edge[0].burstNum = 4;
    edge[0].burstPos.resize(4);
    edge[1].hitTestKind = 1;  // the sphere test needs no collision level
    EXPECT_EQ(dmtools::RefuseTemplates(edge), "");
}

}  // namespace
