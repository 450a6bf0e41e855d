// The second game's object rules in flight: the gun rules and the aim assist, spin,
// blink timers and lights, the long death's timings and the target bracket.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/sprites/cvsprite.h"
#include "g3d/g3draster.h"
#include "objects/zvlaser.h"
#include "tests/game2/rules2test.h"
#include "tools/sprwriter.h"

namespace {

using g2rules::kOne;

const G3DMatrix kIdentity{{{0x40000000, 0, 0}, {0, 0x40000000, 0}, {0, 0, 0x40000000}}};

class Flight2Test : public g2rules::Rules2Fixture {
protected:
    ZVObject* Make(const char* name)
    {
        auto* o = new ZVObject;
        o->SetName(name);
        o->Orientation = kIdentity;
        battle_->AddObject(o);
        return o;
    }
    ZVObject* Player()
    {
        ZVObject* p = Make("ThePlayer");
        R(*p).bIsPlayer = 1;
        return p;
    }
    // A hostile target at (x, y, z) whole units flying along +x at the speed.
    ZVObject* Target(int64_t x, int64_t y, int64_t z, int32_t speed = 0, int32_t type = 1)
    {
        ZVObject* t = Make("target");
        t->Pos.Set(x * kOne, y * kOne, z * kOne);
        // Column 2 (the nose) along +x.
        t->Orientation = G3DMatrix{{{0, 0, 0x40000000}, {0, 0x40000000, 0}, {-0x40000000, 0, 0}}};
        t->Speed = speed;
        R(*t).TargetType = type;
        return t;
    }
    // Fires through the rules, noting the slot and direction of every bolt.
    struct Bolt {
        int slot;
        G3DVector direction;
    };
    std::vector<Bolt> Fire(ZVObject& shooter, ZVObject* target = nullptr)
    {
        std::vector<Bolt> bolts;
        G3DPosition muzzles[4];
        shooter.GunMuzzles(muzzles);
        Rules().SetBoltMaker([&](ZVObject&, const G3DPosition& at, const G3DVector& d, uint32_t, int32_t, int32_t,
                                 int32_t, int32_t) -> G3DObject* {
            int slot = -1;
            for (int g = 0; g < 4; ++g)
                if (at.x == muzzles[g].x && at.y == muzzles[g].y && at.z == muzzles[g].z)
                    slot = g;
            bolts.push_back({slot, d});
            return nullptr;
        });
        shooter.FireLasers(battle_.get(), nullptr, target);
        Rules().SetBoltMaker(nullptr);
        return bolts;
    }
    static std::string Slots(const std::vector<Bolt>& bolts)
    {
        std::string s;
        for (const Bolt& b : bolts)
            s += std::to_string(b.slot);
        return s;
    }
    static bool IsForward(const G3DVector& v) { return v.x == 0 && v.y == 0 && v.z == kOne; }
};

TEST_F(Flight2Test, GunRulesByGunNumAndFireMode)
{
    struct Case {
        int32_t gunNum, fireMode;
        const char* first;   // slots of the first shot
        const char* second;  // of the next shot once the guns have cooled
        int32_t counter;     // after both
        int32_t cooldown;    // after the first
    };
    const Case cases[] = {
        {1, 1, "0", "1", 2, 5}, {1, 2, "", "", 0, 0},      {1, 4, "", "", 0, 0},     {2, 1, "01", "23", 0, 5},
        {2, 2, "01", "23", 0, 5}, {2, 4, "0123", "0123", 0, 5}, {4, 1, "0", "1", 2, 5}, {4, 2, "01", "23", 0, 5},
        {4, 4, "0123", "0123", 0, 5}, {3, 1, "", "", 0, 0}, {4, 3, "", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gunNum) + "/" + std::to_string(c.fireMode));
        ZVObject* ship = Make("ship");
        ship->GunNum = c.gunNum;
        ship->FireMode = c.fireMode;
        ship->FireRate = 5;
        EXPECT_EQ(Slots(Fire(*ship)), c.first);
        EXPECT_EQ(ship->LaserCooldown, c.cooldown);
        EXPECT_EQ(Slots(Fire(*ship)), "") << "the guns are still hot";
        ship->LaserCooldown = 0;
        EXPECT_EQ(Slots(Fire(*ship)), c.second);
        EXPECT_EQ(ship->GunIndex, c.counter);
        battle_->DeleteObject(ship);
    }
    // A counter outside its range restarts at slot 0 (the first game's mend).
    ZVObject* ship = Make("ship");
    ship->GunNum = 4;
    ship->FireMode = 2;
    ship->GunIndex = 9;
    EXPECT_EQ(Slots(Fire(*ship)), "01");
    // Real bolts join the scene's laser list.
    ship->LaserCooldown = 0;
    ship->FireMode = 4;
    ship->FireLasers(battle_.get(), nullptr, nullptr);
    int bolts = 0;
    for (G3DObject* o = battle_->pFirst; o; o = o->pNext)
        bolts += dynamic_cast<ZVLaser*>(o) ? 1 : 0;
    EXPECT_EQ(bolts, 4);
}

TEST_F(Flight2Test, AimAssistTakesOnlyTheCasesItIsFor)
{
    context_.autoTarget = 1;
    ZVObject* player = Player();
    player->GunNum = 1;
    player->FireMode = 1;
    const G3DPosition gun(0, 0, 0);
    const G3DVector forward(0, 0, kOne);
    const int32_t bolt = player->BoltSpeed();
    struct Case {
        const char* what;
        int64_t x, y, z;
        int32_t type;
        bool assisted;
    };
    const Case cases[] = {
        {"slightly off the nose", 1, 0, 20, 1, true},
        {"near the range", 1, 0, 31, 1, true},
        {"beyond 31.25", 1, 0, 32, 1, false},
        {"outside the cone", 10, 0, 20, 1, false},
        {"target type 2", 1, 0, 20, 2, false},
        {"target type 3", 1, 0, 20, 3, false},
        {"no target type", 1, 0, 20, 0, false},
        {"at the gun", 0, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZVObject* t = Target(c.x, c.y, c.z, 0, c.type);
        const G3DVector d = Rules().AimAssist(*player, gun, forward, bolt, t);
        EXPECT_EQ(!IsForward(d), c.assisted) << d.x << " " << d.y << " " << d.z;
        battle_->DeleteObject(t);
    }
    // Only the player's bolts are aimed.
    ZVObject* other = Make("other");
    ZVObject* t = Target(1, 0, 20);
    EXPECT_TRUE(IsForward(Rules().AimAssist(*other, gun, forward, bolt, t)));
    EXPECT_TRUE(IsForward(Rules().AimAssist(*player, gun, forward, bolt, nullptr)));

    // Firing aims through it while AutoTarget is on and the difficulty below 2; the
    // hardest level's cone is never used.
    struct Level {
        int32_t difficulty;
        int autoTarget;
        bool assisted;
    };
    for (const Level& l : {Level{0, 1, true}, Level{1, 1, true}, Level{2, 1, false}, Level{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(l.difficulty) + " " + std::to_string(l.autoTarget));
        api_.difficulty = l.difficulty;
        context_.autoTarget = l.autoTarget;
        player->LaserCooldown = 0;
        const std::vector<Bolt> bolts = Fire(*player, t);
        ASSERT_EQ(bolts.size(), 1u);
        EXPECT_EQ(!IsForward(bolts[0].direction), l.assisted);
    }
}

TEST_F(Flight2Test, ACrossingTargetIsLed)
{
    ZVObject* player = Player();
    // A target 20 ahead flying across towards +x: the bolt is aimed ahead of it, in
    // the plane of its course (the lead time of the quadratic on the raw 16.16
    // values, the lead point t along its heading).
    ZVObject* t = Target(0, 0, 20, kOne / 2);
    const G3DVector d = Rules().AimAssist(*player, G3DPosition(0, 0, 0), G3DVector(0, 0, kOne), 0x13333, t);
    EXPECT_GT(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_GT(d.z, 65000);
    // Flying the other way it is led the other way.
    t->Orientation = G3DMatrix{{{0, 0, -0x40000000}, {0, 0x40000000, 0}, {0x40000000, 0, 0}}};
    const G3DVector back = Rules().AimAssist(*player, G3DPosition(0, 0, 0), G3DVector(0, 0, kOne), 0x13333, t);
    EXPECT_EQ(back.x, -d.x);
}

TEST_F(Flight2Test, SpinTurnsByTheIntegerPartOfTheRate)
{
    for (double rate : {2.5, -2.5}) {
        SCOPED_TRACE(rate);
        ZVObject* o = Make("spinner");
        Set(*o, "Rotation", {0.0, 0.0, rate});
        o->MoveWithInertia(battle_.get());
        G3DMatrix turn, expected;
        G3DMatRotZ(turn, rate > 0 ? 2 : -3);  // -2.5 turns -3
        G3DMatMul(expected, turn, kIdentity);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(o->Orientation.m[r][c], expected.m[r][c]) << r << c;
        o->MoveStraight(battle_.get());
        EXPECT_EQ(o->Orientation.m[0][0], expected.m[0][0]) << "a straight move does not spin";
        battle_->DeleteObject(o);
    }
}

TEST_F(Flight2Test, BlinkTimersCycleThroughPauseAndFade)
{
    ZVObject* o = Make("lights");
    Set(*o, "BlinkNum", {2});
    Set(*o, "BlinkDelta", {4});
    Set(*o, "BlinkPause1", {20});
    // Run to the first restart, then one whole cycle.
    int32_t& timer = R(*o).BlinkTimer[0];
    for (int i = 0; i < 100 && timer != 52; ++i)
        o->MoveStraight(battle_.get());
    std::vector<int32_t> cycle;
    for (int i = 0; i < 30; ++i) {
        cycle.push_back(timer);
        o->MoveWithInertia(battle_.get());
    }
    int dark = 0;
    for (int i = 0; i < 29; ++i)
        dark += cycle[i] > 32 ? 1 : 0;
    EXPECT_EQ(dark, 20);
    const std::vector<int32_t> fade(cycle.begin() + 20, cycle.begin() + 29);
    EXPECT_EQ(fade, (std::vector<int32_t>{32, 28, 24, 20, 16, 12, 8, 4, 0}));
    EXPECT_EQ(cycle[29], 52);
    // The second light has no pause: it fades from 32 and restarts at 32.
    EXPECT_LE(R(*o).BlinkTimer[1], 32);
    EXPECT_EQ(R(*o).BlinkTimer[2], 32) << "lights beyond BlinkNum stay";
}

TEST_F(Flight2Test, BlinkLightsDrawAndTheirSetCanBeReplaced)
{
    WriteBitmap("fx/blink.bmp", 4, 4, [](int, int) { return 0xFFFFFFu; });
    dmtest::WriteFile("fx/blink.spr", dmtools::WriteSpr({.bmp = "fx/blink.bmp"}));
    ZVObject* o = Make("lights");
    o->Pos.Set(0, 0, 20 * kOne);
    Set(*o, "BlinkNum", {1});
    Set(*o, "BlinkRadius", {1.0});
    // Lights without a sprite set draw nothing and do not fail.
    o->DrawEngineBursts(battle_.get(), battle_->pCamera);
    EXPECT_TRUE(R(*o).pBlinkSprite);
    const std::string spr = "fx/blink.spr";
    Set(*o, "BlinkAnim", {spr, spr, spr});
    EXPECT_FALSE(R(*o).pBlinkSprite) << "dropped with the set it held";
    o->DrawEngineBursts(battle_.get(), battle_->pCamera);
    ASSERT_TRUE(R(*o).pBlinkSprite);
    EXPECT_EQ(R(*o).pBlinkSprite->Scale, 1024);
    EXPECT_EQ(R(*o).pBlinkSprite->Alpha, 32);
    // Replaced after a draw: the billboard goes with the old set and is rebuilt.
    Set(*o, "BlinkAnim", {spr, spr, spr});
    EXPECT_FALSE(R(*o).pBlinkSprite);
    o->DrawEngineBursts(battle_.get(), battle_->pCamera);
    EXPECT_TRUE(R(*o).pBlinkSprite);
    // A set needs three sizes.
    Set(*o, "BlinkAnim", {spr, spr});
    ASSERT_TRUE(R(*o).pBlinkSprite);
    // Hidden objects draw no lights.
    R(*o).BlinkTimer[0] = 40;
    R(*o).pBlinkSprite->Alpha = 7;
    o->IsVisible = 0;
    o->DrawEngineBursts(battle_.get(), battle_->pCamera);
    EXPECT_EQ(R(*o).pBlinkSprite->Alpha, 7);
    o->IsVisible = 1;
    o->DrawEngineBursts(battle_.get(), battle_->pCamera);
    EXPECT_EQ(R(*o).pBlinkSprite->Alpha, 0) << "dark while waiting";
}

TEST_F(Flight2Test, LongDeathTimings)
{
    WriteBitmap("fx/boom.bmp", 4, 4, [](int, int) { return 0xFFFFFFu; });
    dmtest::WriteFile("fx/boom.spr", dmtools::WriteSpr({.bmp = "fx/boom.bmp"}));
    struct Case {
        const char* what;
        int32_t ramProof, player;
        int32_t bursts, final, end;
    };
    for (const Case& c : {Case{"fighter", 0, 0, 80, 100, 130}, Case{"capital ship", 1, 0, 140, 180, 220},
                          Case{"player", 0, 1, 140, 180, 220}}) {
        SCOPED_TRACE(c.what);
        ZVObject* o = Make("dying");
        Set(*o, "HitAnim", {std::string("fx/boom.spr")});
        Set(*o, "ExplosionAnim", {std::string("fx/boom.spr")});
        Set(*o, "IsLongExplosion", {1});
        R(*o).bRamProof = c.ramProof;
        R(*o).bIsPlayer = c.player;
        o->StartDying(battle_.get(), battle_->pCamera);
        int frames = 0, effects = 0, burstFrames = 0, hiddenAt = 0;
        auto countEffects = [&] {
            int n = 0;
            for (G3DObject* e = battle_->pEffects; e; e = e->pNext)
                ++n;
            return n;
        };
        int done = 0;
        while (!done && frames < 400) {
            done = o->DyingUpdate(battle_.get(), battle_->pCamera);
            ++frames;
            const int now = countEffects();
            if (now > effects && frames < c.bursts)
                ++burstFrames;
            effects = now;
            if (!o->IsVisible && !hiddenAt)
                hiddenAt = frames;
        }
        EXPECT_EQ(frames, c.end);
        EXPECT_EQ(hiddenAt, c.final);
        EXPECT_EQ(burstFrames, (c.bursts - 1) / 3) << "every third frame below the first limit";
        battle_->DeleteObject(o);
        battle_->DeleteAllObjects();
    }
    // The scene's player stays.
    auto* player = new zvtest::PlayerProbe(journal_, "ThePlayer");
    battle_->AddObject(player);
    battle_->pPlayer = player;
    player->IsLongExplosion = 1;
    int done = 0;
    for (int i = 0; i < 300; ++i)
        done |= Rules().UpdateLongExplosion(*player, battle_.get(), battle_->pCamera);
    EXPECT_EQ(done, 0);
}

TEST_F(Flight2Test, TargetBracketFramesItsTargetAndKeepsToTheBand)
{
    // The battle's view: rows 0 to 511 of the 480 x 640 frame, focal length 512.
    UseLayout(G3DRaster::Game2Layout);
    G3DCamera camera(0, 512, 0, 480, 1365, 1365, 256);
    camera.ViewMatrix = kIdentity;
    camera.Pos.Set(0, 0, 0);
    ZVObject* o = Make("target");
    o->Radius = 2 * kOne;
    o->RadarColor = 0x07E0;
    struct Drawn {
        int pixels = 0, left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    auto drawn = [&](int64_t x, int64_t y, int64_t z) {
        std::fill(G3DFrame, G3DFrame + G3DFrameWidth * G3DFrameHeight, uint16_t(0));
        o->Pos.Set(x, y, z);
        int32_t distance = 0, second = 0;
        o->DrawTargetBracket(&camera, distance, second, 0);
        Drawn d;
        for (int py = 0; py < G3DFrameHeight; ++py)
            for (int px = 0; px < G3DFrameWidth; ++px)
                if (G3DFrame[py * G3DFrameWidth + px] != 0) {
                    ++d.pixels;
                    d.left = std::min(d.left, px), d.right = std::max(d.right, px);
                    d.top = std::min(d.top, py), d.bottom = std::max(d.bottom, py);
                }
        return d;
    };
    // 20 ahead: half size 2.0 * 5 / (20.0 >> 6) = 32 around the centre.
    EXPECT_EQ(drawn(0, 0, 20 * kOne).pixels, 4 * 64);
    EXPECT_EQ(G3DFrame[camera.CenterY * G3DFrameWidth + camera.CenterX + 32], 0x07E0);
    // Far away: at least 4.
    EXPECT_EQ(drawn(0, 0, 2000 * kOne).pixels, 4 * 8);
    // At the centre, the sides and the corners of the view, the bracket's centre is where
    // the camera draws the target's centre.
    const int places[][2] = {{0, 0}, {-200, 0}, {200, 0}, {0, -200}, {0, 200}, {-200, -200}, {200, 200}, {150, -90}};
    for (const auto& place : places) {
        const int64_t z = 100 * kOne;
        const int64_t x = place[0] * z / 512, y = place[1] * z / 512;
        G3DPoint at{};
        camera.ProjectPoint(G3DVector(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(z)), at);
        const Drawn d = drawn(x, y, z);
        EXPECT_EQ((d.left + d.right) / 2, at.x) << place[0] << " " << place[1];
        EXPECT_EQ((d.top + d.bottom) / 2, at.y) << place[0] << " " << place[1];
    }
    // Beyond the top or bottom of the view it is held to the view's edge, outside 17..495: nothing.
    EXPECT_EQ(drawn(0, 30 * kOne, 20 * kOne).pixels, 0);
    EXPECT_EQ(drawn(0, -30 * kOne, 20 * kOne).pixels, 0);
    // Behind the camera (view z >> 6 at most 0) and while dying: nothing.
    EXPECT_EQ(drawn(0, 0, -20 * kOne).pixels, 0);
    o->IsDying = 1;
    EXPECT_EQ(drawn(0, 0, 20 * kOne).pixels, 0);
}

}  // namespace
