// The second game's HUD: what Init builds from the sample cockpit and hands the battle
// screen, and what each Update shows: the blinking jump button, the bars and the
// shield glow, the target lines, the radio line sliding out, the top message, the
// weapon bays with the lock's crosshatch and the auto-aim marks; nothing while menus
// are not allowed.
#include "tests/game2/game2test.h"

#include "base/core/cvlayer_window.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvspritebase.h"
#include "base/tools/cviniread.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dtables.h"
#include "game2/cvlayer_hud.h"
#include "game2/zvbattleapi.h"
#include "game2/zvobject2record.h"
#include "game2/zvobject2rules.h"
#include "game2/zvplayer.h"
#include "game2/zvscene.h"
#include "objects/zvplayer.h"
#include "objects/zvworld.h"
#include "tests/objects/zvgamecontextdouble.h"
#include "tests/support/textlines.h"
#include "tools/probesupport/probebattle2.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/hud2.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using game2::CVLAYER_HUD;

// A weapon of the given kind, icon and search phase; locking and locked phases are 1 and 2 and it
// holds 7 rounds, so the crosshatch and ammo checks can tell each state apart.
std::unique_ptr<ZVWeaponInfo> Weapon(int32_t kind, int32_t icon, int32_t hudPhase)
{
    auto w = std::make_unique<ZVWeaponInfo>();
    w->Kind = kind;
    w->IconPhase = icon;
    w->HudPhase = hudPhase;
    w->HudPhaseLocking = 1;
    w->HudPhaseLocked = 2;
    w->Ammo = 7;
    return w;
}

// Each test gets a scene with one player carrying a laser and two missiles in bays 0 to 2, a 480
// by 640 window, a probe battle and a world built on it; Build must run before Update.
class Hud2Test : public g2test::Game2Test {
protected:
    void SetUp() override
    {
        Game2Test::SetUp();
        G3DInitTables();  // distances go through the square-root table
        // The sample HUD files are written and the file system reopened so it finds them.
        for (const auto& [name, bytes] : dmtools::Hud2Data()) dmtest::WriteFile(name, bytes);
        ReopenFileSystem();
        // Auto-targeting is on by default; the auto-aim test sets it per case.
        context_.autoTarget = 1;
        scene_ = std::make_unique<game2::ZVScene>(nullptr, 0, 0);
        player_ = new game2::ZVPlayer(scene_.get());
        // Coordinates carry a factor of 65536; AddTarget places targets relative to this point.
        player_->Pos.Set(3 * 65536, -2 * 65536, 7 * 65536);
        scene_->AddObject(player_);
        // The player is both an object of the scene and the scene's player.
        scene_->pPlayer = player_;
        // Bay 1's missile needs a lock; bay 2's has search phase 1 and needs none; bay 3 stays
        // empty.
        player_->Bays[0] = Weapon(ZVWEAPON_LASER, 3, 0);
        player_->Bays[1] = Weapon(ZVWEAPON_MISSILE, 5, 0);
        player_->Bays[1]->NeedsLock = 1;
        player_->Bays[2] = Weapon(ZVWEAPON_MISSILE, 6, 1);
        window_->SetSize(480, 640);
    }
    void TearDown() override
    {
        // The window, which holds the HUD, goes before the scene the HUD was given.
        window_.reset();
        scene_.reset();
        Game2Test::TearDown();
    }
    // Builds the HUD (held by the window at z 25) on the sample cockpit.
    CVLAYER_HUD* Build()
    {
        hud = new CVLAYER_HUD;
        // Set before Init, which reads the battle's difficulty and ship and fills its touch rows,
        // as the tests below check.
        hud->pBattle = &battle_;
        window_->AddLayer(hud, 25);
        CVINIREAD cockpit;
        cockpit.LoadA(dmtools::kCockpitFile);
        hud->Init(nullptr, cockpit, player_, scene_.get(), window_.get());
        return hud;
    }
    void Update(int frames = 1)
    {
        // Each frame passes the same player.
        for (int i = 0; i < frames; ++i) hud->Update(player_);
    }
    // Places a named target straight ahead along z, distance << 10 units away, with half shield,
    // full hull, half system and icon 4, and makes it the player's target.
    ZVObject* AddTarget(int64_t distance)
    {
        auto* target = new ZVObject;
        target->SetName("Corsair");
        target->Pos = player_->Pos;
        target->Pos.z += distance << 10;
        target->MaxShield = 100;
        target->Shield = 50;
        target->MaxHull = 40;
        target->Hull = 40;
        target->MaxSystem = 10;
        target->System = 5;
        target->HUDIcon = 4;
        scene_->AddObject(target);
        player_->pTarget = target;
        return target;
    }
    // Null-safe: a sprite never made counts as hidden.
    static bool Shown(const CVSPRITE* s) { return s && s->IsVisible(); }
    // A sprite's picture: its size, then its pixels.
    static std::vector<uint16_t> Picture(const CVSPRITE* sprite)
    {
        // Width and height lead, so two pictures with the same pixels but different shapes differ.
        const CVBITMAP* bmp = sprite->pBase->pBmp;
        std::vector<uint16_t> out{static_cast<uint16_t>(bmp->Width), static_cast<uint16_t>(bmp->Height)};
        out.insert(out.end(), bmp->pPixels, bmp->pPixels + static_cast<size_t>(bmp->Width) * bmp->Height);
        return out;
    }
    // The picture of a text in the HUD font, as Picture gives it.
    std::vector<uint16_t> TextPicture(std::wstring text) const
    {
        // The sprite is made only to be read and is deleted on return.
        const std::unique_ptr<CVSPRITE> sprite(hud->pFont->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0));
        return Picture(sprite.get());
    }

    // battle_ comes before world_, which is built on it, and world_ before worldScope_, so
    // declaration order gives each what it needs at construction.
    dmtools::ProbeBattle2 battle_;
    dmtest::GameContextDouble context_;
    std::unique_ptr<ZVWorld> world_ = game2::MakeWorld2(&battle_);
    ZVWorld::Scope worldScope_{*world_};
    std::unique_ptr<game2::ZVScene> scene_;
    game2::ZVPlayer* player_ = nullptr;
    std::unique_ptr<CVWINDOW> window_ = std::make_unique<CVWINDOW>();
    // Owned by window_ once Build has added it.
    CVLAYER_HUD* hud = nullptr;
    // The cockpit the sample files describe: the expected side of every position check.
    const dmtools::Cockpit2 cockpit_ = dmtools::SampleCockpit2();
};

// Each named cockpit picture lands at its layout position and depth and starts shown or hidden as
// listed; AutoFire alone sits at depth 2004.
TEST_F(Hud2Test, InitBuildsTheCockpitsPicturesAndPositions)
{
    Build();
    const struct {
        CVSPRITE* sprite;
        const char* key;
        int z;
        bool shown;
    } cases[] = {
        {hud->pRadar, "radar", 3, true},        {hud->pTop, "top", 2, true},
        {hud->pTShield, "TShield", 4, false},   {hud->pTSystem, "TSystem", 4, false},
        {hud->pTHull, "THull", 4, false},       {hud->pTopMsgFace, "TopMsgFace", 4, false},
        {hud->pAutoFire, "AutoFire", 2004, true}, {hud->pSpeed, "speed", 2, true},
        {hud->pShield, "shield", 2, true},      {hud->pJumpButton, "jumpbutton", 4, false},
        {hud->pCrosshatch, "crosshatch", 4, true}, {hud->pShips, "ships", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NE(c.sprite, nullptr);
        const dmtools::CockpitPicture* p = dmtools::FindPicture(cockpit_.layout, c.key);
        EXPECT_EQ(c.sprite->PosX, p->x);
        EXPECT_EQ(c.sprite->PosY, p->y);
        EXPECT_EQ(c.sprite->PosZ, c.z);
        EXPECT_EQ(Shown(c.sprite), c.shown);
    }
    // The face's frame at the face, above it, in the cockpit's phase.
    EXPECT_EQ(hud->pTopMsgFrame->PosX, hud->pTopMsgFace->PosX);
    EXPECT_EQ(hud->pTopMsgFrame->PosZ, 5);
    EXPECT_EQ(hud->pTopMsgFrame->Phase, cockpit_.topMsgFrame);
    EXPECT_FALSE(Shown(hud->pTopMsgFrame));
    EXPECT_EQ(hud->pShield->Alpha, 32);
    EXPECT_EQ(hud->pHull->PosX, cockpit_.hull.x);
    EXPECT_EQ(hud->pHull->PosZ, 3);
    EXPECT_EQ(hud->nSpeedFrames, 20);
    EXPECT_EQ(hud->nHullFrames, cockpit_.hull.phases);
    EXPECT_EQ(hud->nTopMsgX, cockpit_.layout.topMsgX);
    EXPECT_EQ(hud->nMsgY, cockpit_.layout.msgY);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hud->StylusControlArea[i], cockpit_.layout.area[i]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(hud->TextPos[i], cockpit_.layout.textPos[i]);
    EXPECT_EQ(hud->nDisabledX, cockpit_.disabledBay.x);
    // The disabled mark starts at x 0; nDisabledX keeps the cockpit's place, and Update later puts
    // the mark 4 pixels from it.
    EXPECT_EQ(hud->pDisabledBay->PosX, 0);
    // The weapon icon at bay 0's place in its icon phase; LEDs only for occupied bays, hidden.
    EXPECT_EQ(hud->pWeaponIcon->PosX, cockpit_.layout.weaponPos[2]);
    EXPECT_EQ(hud->pWeaponIcon->Phase, 3);
    // Bays 0 to 2 hold weapons and each gets a hidden LED at every sixth entry of weaponPos; empty
    // bay 3 gets none.
    for (int bay = 0; bay < 4; ++bay) {
        SCOPED_TRACE(bay);
        if (bay == 3) {
            EXPECT_EQ(hud->pWeaponLed[bay], nullptr);
            continue;
        }
        ASSERT_NE(hud->pWeaponLed[bay], nullptr);
        EXPECT_EQ(hud->pWeaponLed[bay]->PosX, cockpit_.layout.weaponPos[6 * bay]);
        EXPECT_FALSE(Shown(hud->pWeaponLed[bay]));
    }
    EXPECT_EQ(player_->CurrentBay, 0);
    EXPECT_EQ(hud->pAmmoText, nullptr);  // bay 0 holds the laser
    EXPECT_EQ(hud->pTargetText[0], nullptr);
    EXPECT_EQ(hud->bMenuAllowed, 1);
}

// Exactly two rows, each left, top, right, bottom: the auto-fire picture's rectangle and the speed
// picture's widened by 3 on each side.
TEST_F(Hud2Test, InitFillsTheBattlesAutoFireAndSpeedTouchRows)
{
    Build();
    const dmtools::CockpitPicture* fire = dmtools::FindPicture(cockpit_.layout, "AutoFire");
    const dmtools::CockpitPicture* speed = dmtools::FindPicture(cockpit_.layout, "speed");
    ASSERT_EQ(battle_.touch.size(), 2u);
    EXPECT_EQ(battle_.touch[game2::ZVTOUCH_AUTOFIRE],
              (std::array<int32_t, 4>{fire->x, fire->y, fire->x + fire->width, fire->y + fire->height}));
    EXPECT_EQ(battle_.touch[game2::ZVTOUCH_SPEED],
              (std::array<int32_t, 4>{speed->x - 3, speed->y, speed->x + speed->width + 3, speed->y + speed->height}));
}

TEST_F(Hud2Test, HullPictureByTheChosenShipAndARefusedShip)
{
    // Every ship of the sample table maps to its hull sprite.
    for (const auto& [ship, sprite] : dmtools::HudHullTable())
        EXPECT_STREQ(game2::HudHullSprite(ship.c_str()), sprite.c_str()) << ship;
    EXPECT_EQ(game2::HudHullSprite("player_sloop"), nullptr);  // names compare exactly
    EXPECT_EQ(game2::HudHullSprite(nullptr), nullptr);
    battle_.ship = "Player_Viper";
    // A ship missing from the table makes Build end the program with a failure, and the report
    // names pHull.
    DM_EXPECT_FATAL(Build(), CV_EXIT_FAILURE);
    EXPECT_NE(BoxTexts().find(L"pHull"), std::wstring::npos);
}

TEST_F(Hud2Test, AutoFireStartsOnAtTheEasiestDifficulty)
{
    // Each pass builds on a new window; the old window goes with its HUD.
    for (int difficulty : {0, 1, 2}) {
        SCOPED_TRACE(difficulty);
        window_ = std::make_unique<CVWINDOW>();
        battle_.difficulty = difficulty;
        player_->FireToggle = 0;
        Build();
        // Only difficulty 0 turns auto-fire on, in the button's phase and in the player's toggle
        // alike.
        EXPECT_EQ(hud->pAutoFire->Phase, difficulty == 0 ? 1 : 0);
        EXPECT_EQ(player_->FireToggle, difficulty == 0 ? 1 : 0);
    }
}

// Marks sit on the easy picture's row at difficulty 0 and the normal one otherwise; after one
// Update mark 0 shows with nothing in sight and mark 1 with a target in sight, only with
// auto-targeting on and difficulty below 2.
TEST_F(Hud2Test, AutoAimMarksByDifficultyAutoTargetAndSight)
{
    const struct {
        int difficulty, autoTarget, inSight;
        bool easy, mark0, mark1;
    } cases[] = {
        {0, 1, 0, true, true, false},   {0, 1, 1, true, false, true},  {1, 1, 0, false, true, false},
        {1, 1, 1, false, false, true},  {2, 1, 1, false, false, false}, {2, 1, 0, false, false, false},
        {0, 0, 1, true, false, false},  {1, 0, 0, false, false, false},
    };
    const dmtools::CockpitPicture* easy = dmtools::FindPicture(cockpit_.layout, "crosshatchauto_easy_0");
    const dmtools::CockpitPicture* normal = dmtools::FindPicture(cockpit_.layout, "crosshatchauto_normal_0");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.autoTarget << " " << c.inSight);
        window_ = std::make_unique<CVWINDOW>();
        battle_.difficulty = c.difficulty;
        context_.autoTarget = c.autoTarget;
        Build();
        for (CVLAYER_QBITMAP* mark : hud->pAutoMark) {
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->DrawY, (c.easy ? easy : normal)->y);
            EXPECT_EQ(mark->pParent, window_.get());
        }
        // Sight is set only after Build, so one Update alone decides which mark shows.
        game2::Record2(*player_)->bTargetInSight = c.inSight;
        Update();
        EXPECT_EQ(hud->pAutoMark[0]->IsVisible() == 1, c.mark0);
        EXPECT_EQ(hud->pAutoMark[1]->IsVisible() == 1, c.mark1);
        // Release clears the mark pointers, as checked next, before the next pass replaces the
        // window.
        hud->Release(window_.get());
        EXPECT_EQ(hud->pAutoMark[0], nullptr);
    }
}

// Traced: frames 1 to 9 hidden, 10 to 19 shown, 20 to 29 hidden, 30 to 39 shown, 40 hidden again;
// the shown button is in phase 1.
TEST_F(Hud2Test, TheJumpButtonBlinksTenFramesOnTenOff)
{
    Build();
    player_->JumpFlag = 1;
    std::string seen;
    for (int frame = 1; frame <= 40; ++frame) {
        Update();
        seen += Shown(hud->pJumpButton) ? '#' : '.';
    }
    EXPECT_EQ(seen, ".........##########..........##########.");
    EXPECT_EQ(hud->pJumpButton->Phase, 1);
    // While a jump runs the button is hidden and the blink holds.
    player_->HyperRunning = 1;
    const int32_t blink = hud->nBlink;
    Update(5);
    EXPECT_FALSE(Shown(hud->pJumpButton));
    EXPECT_EQ(hud->nBlink, blink);
    // A jump flag of -1 hides it whatever the blink.
    player_->HyperRunning = 0;
    player_->JumpFlag = -1;
    for (int frame = 0; frame < 20; ++frame) {
        Update();
        EXPECT_FALSE(Shown(hud->pJumpButton));
    }
}

// Speed phases 0 to 19: 100 of 100 gives 19, 50 of 100 gives 9, 300 of 100 stops at 19, a maximum
// of 0 gives 0; during a jump the entry phase shows 19 and the charge phase 1 whatever the speed.
TEST_F(Hud2Test, SpeedBarShieldGlowAndHullGauge)
{
    Build();
    const struct {
        int32_t speed, maxSpeed, running, phase, expected;
    } speeds[] = {{0, 100, 0, 0, 0},   {100, 100, 0, 0, 19}, {50, 100, 0, 0, 9},  {300, 100, 0, 0, 19},
                  {50, 0, 0, 0, 0},    {10, 100, 1, ZVJUMP_ENTER, 19},          {10, 100, 1, ZVJUMP_CHARGE, 1}};
    for (const auto& c : speeds) {
        player_->Speed = c.speed;
        player_->MaxSpeed = c.maxSpeed;
        player_->HyperRunning = c.running;
        player_->HyperPhase = c.phase;
        Update();
        EXPECT_EQ(hud->pSpeed->Phase, c.expected) << c.speed << "/" << c.maxSpeed;
    }
    player_->HyperRunning = 0;
    // Alpha runs 0 to 32 from shield over maximum; a negative shield or maximum gives 0 and no
    // case passes 32.
    const struct {
        int32_t shield, maxShield;
        uint8_t alpha;
    } glows[] = {
        {100, 100, 32},   // 100 / (100 / 32) would be 33
        {50, 100, 16},    {3200, 3200, 32}, {1600, 3200, 16}, {0, 100, 0},  {-20, 100, 0},
        {20, 20, 32},     // a maximum below 32 scales directly
        {10, 20, 16},     {1, 31, 1},       {31, 31, 32},     {5, -10, 0},
    };
    for (const auto& c : glows) {
        player_->Shield = c.shield;
        player_->MaxShield = c.maxShield;
        Update();
        EXPECT_EQ(hud->pShield->Alpha, c.alpha) << c.shield << "/" << c.maxShield;
    }
    player_->Shield = 0;
    player_->MaxShield = 0;  // phase 0, the alpha kept
    Update();
    EXPECT_EQ(hud->pShield->Phase, 0);
    // Traced: 100 of 100 gives 19, 1 of 100 gives 0, 51 of 100 gives 10, and a zero maximum gives
    // 0.
    const struct {
        int32_t hull, maxHull, phase;
    } hulls[] = {{100, 100, 19}, {1, 100, 0}, {51, 100, 10}, {50, 0, 0}};
    for (const auto& c : hulls) {
        player_->Hull = c.hull;
        player_->MaxHull = c.maxHull;
        Update();
        EXPECT_EQ(hud->pHull->Phase, c.phase) << c.hull << "/" << c.maxHull;
    }
}

// With no target the icon phase is 0 and no lines exist; then one target is moved to each distance
// in turn.
TEST_F(Hud2Test, TargetLinesBarsAndIcon)
{
    Build();
    Update();
    EXPECT_EQ(hud->nShipsPhase, 0);
    EXPECT_EQ(hud->pTargetText[0], nullptr);
    EXPECT_EQ(hud->TargetTexts[3], L"");
    // Up to 1000 the distance shows in metres; from 1001 in kilometres with two decimals, rounded,
    // so 123456 shows as 123.46 km.
    const struct {
        int64_t distance;
        const wchar_t* shown;
    } cases[] = {{0, L"0 m"}, {999, L"999 m"}, {1000, L"1000 m"}, {1001, L"1.00 km"}, {1500, L"1.50 km"},
                 {123456, L"123.46 km"}};
    ZVObject* target = AddTarget(0);
    for (const auto& c : cases) {
        // The nearest place whose 64-bit length comes out as the distance.
        target->Pos = player_->Pos;
        target->Pos.z += c.distance << 10;
        // The table-based length may fall short of the z offset, so the target is nudged 64 units
        // at a time until length >> 10 reaches the distance; the step cap keeps the loop finite.
        for (int step = 0; step < 100000 && (G3DPosSub(target->Pos, player_->Pos).Length() >> 10) < c.distance; ++step)
            target->Pos.z += 64;
        Update();
        EXPECT_EQ(hud->TargetTexts[1], c.shown) << c.distance;
        EXPECT_NE(hud->pTargetText[1], nullptr);
    }
    EXPECT_EQ(hud->TargetTexts[0], L"Corsair");
    EXPECT_EQ(hud->TargetTexts[3], L"");
    // Icon phase from the target's HUDIcon 4; bars scale to 19: shield 50 of 100 gives 9, full
    // hull 19, system 5 of 10 gives 9.
    EXPECT_EQ(hud->pShips->Phase, 4);
    EXPECT_EQ(hud->pTShield->Phase, 50 * 19 / 100);
    EXPECT_EQ(hud->pTHull->Phase, 19);
    EXPECT_EQ(hud->pTSystem->Phase, 5 * 19 / 10);
    EXPECT_TRUE(Shown(hud->pTShield));
    EXPECT_TRUE(Shown(hud->pTHull));
    EXPECT_FALSE(Shown(hud->pTSystem));  // computed, never shown
    // Zero maxima: phase 0 and hidden, no division.
    target->MaxShield = 0;
    target->MaxHull = 0;
    target->MaxSystem = 0;
    Update();
    EXPECT_EQ(hud->pTShield->Phase, 0);
    EXPECT_FALSE(Shown(hud->pTShield));
    EXPECT_FALSE(Shown(hud->pTHull));
    EXPECT_EQ(hud->pTSystem->Phase, 0);
    // The target gone: icon 0, lines and bars removed.
    player_->pTarget = nullptr;
    Update();
    EXPECT_EQ(hud->pShips->Phase, 0);
    EXPECT_EQ(hud->pTargetText[0], nullptr);
    EXPECT_EQ(hud->pTargetText[1], nullptr);
}

TEST_F(Hud2Test, TheRadioLineShowsAtOnceUpperCasedAndSlidesOutIn60Frames)
{
    // Traced: RadioTime 3 counts down one per Update to 0 while the line stays put; then 59 frames
    // move it left 8 pixels each, and the 60th removes it and clears the text.
    Build();
    std::snprintf(scene_->RadioText, sizeof scene_->RadioText, "%s", "Bandits at two o'clock");
    scene_->RadioTime = 3;
    Update();
    ASSERT_NE(hud->pRadioText, nullptr);
    EXPECT_EQ(hud->szRadioText, L"BANDITS AT TWO O'CLOCK");
    EXPECT_EQ(hud->pRadioText->PosX, hud->nMsgX);
    EXPECT_EQ(hud->pRadioText->PosY, hud->nMsgY);
    EXPECT_EQ(hud->pRadioText->PosZ, 4);
    // Drawn lightening, at depth 4.
    EXPECT_NE(hud->pRadioText->Flags & BLT_LIGHTEN, 0u);
    EXPECT_EQ(scene_->RadioTime, 2);
    CVSPRITE* first = hud->pRadioText;
    Update(2);
    EXPECT_EQ(hud->pRadioText, first);  // the same line keeps its sprite
    EXPECT_EQ(scene_->RadioTime, 0);
    Update(59);
    ASSERT_NE(hud->pRadioText, nullptr);
    EXPECT_EQ(hud->pRadioText->PosX, hud->nMsgX - 59 * 8);
    Update();
    EXPECT_EQ(hud->pRadioText, nullptr);
    EXPECT_EQ(hud->szRadioText, L"");
    // A different line replaces the one shown.
    scene_->RadioTime = 2;
    Update();
    std::snprintf(scene_->RadioText, sizeof scene_->RadioText, "%s", "Break left");
    Update();
    ASSERT_EQ(hud->szRadioText, L"BREAK LEFT");
    EXPECT_EQ(hud->pRadioText->PosX, hud->nMsgX);
}

TEST_F(Hud2Test, TheTopMessageShowsFaceFrameAndTextWhileItsTimeLasts)
{
    Build();
    // Face "2" selects face phase 2; WriteMsg gives the message a positive time.
    scene_->WriteMsg("2", "Hold the line", "");
    const int32_t time = scene_->TopTime;
    ASSERT_GT(time, 0);
    Update();
    ASSERT_NE(hud->pTopMsgText, nullptr);
    EXPECT_EQ(hud->szTopMsg, "Hold the line");
    EXPECT_EQ(hud->pTopMsgText->PosX, hud->nTopMsgX);
    EXPECT_EQ(hud->pTopMsgText->PosZ, 5);
    EXPECT_EQ(hud->pTopMsgFace->Phase, 2);
    EXPECT_TRUE(Shown(hud->pTopMsgFace));
    EXPECT_TRUE(Shown(hud->pTopMsgFrame));
    EXPECT_EQ(scene_->TopTime, time - 1);
    // At time 1 one more Update still shows the message; the next removes it and hides face and
    // frame.
    scene_->TopTime = 1;
    Update();
    EXPECT_NE(hud->pTopMsgText, nullptr);
    Update();
    EXPECT_EQ(hud->pTopMsgText, nullptr);
    EXPECT_FALSE(Shown(hud->pTopMsgFace));
    EXPECT_FALSE(Shown(hud->pTopMsgFrame));
}

// Every top message of the sample campaign, painted through the HUD in the cockpit's
// top-message font: the lines of a message that wraps stand apart, blank rows between
// the last row of one and the first of the next.
TEST_F(Hud2Test, TheLinesOfEveryTopMessageOfTheCampaignStandApart)
{
    constexpr int kLineGap = 3;  // the fewest blank rows a reader takes for a gap between lines
    Build();
    const RECT r = hud->GetRect();
    // Paints the HUD alone into a zeroed 16-bit frame the size of its rect, rows right * 2 bytes
    // apart.
    auto paint = [this, &r] {
        std::vector<uint16_t> frame(static_cast<size_t>(r.right) * static_cast<size_t>(r.bottom), 0);
        CVPAINTDATA data{16, 2, static_cast<int32_t>(r.right) * 2, frame.data(), r};
        hud->PrePaint();
        hud->Paint(&data);
        return frame;
    };
    Update();
    // The frame without a top message, given to LineGaps as the background of every message frame.
    const std::vector<uint16_t> bare = paint();
    size_t twoLines = 0;
    for (const dmtools::Game2ScriptText& t : dmtools::Game2ScriptTexts()) {
        if (t.kind != dmtools::Game2ScriptText::Top) continue;
        scene_->WriteMsg(t.face.c_str(), t.text.c_str(), "");
        Update();
        const CVSPRITE* text = hud->pTopMsgText;
        ASSERT_NE(text, nullptr) << t.text;
        // Given the text sprite's place and size and the font's row height, LineGaps answers the
        // blank rows between successive lines; none means a single line.
        const std::vector<int> gaps =
            dmtest::LineGaps(paint(), bare, static_cast<int>(r.right),
                             {text->PosX, text->PosY, static_cast<int>(text->SizeX), static_cast<int>(text->SizeY),
                              static_cast<int>(hud->pTopMsgFont->pSprite->SizeY)});
        // Counts the messages that wrapped, so the test fails if the campaign gave none to check.
        twoLines += !gaps.empty();
        for (int gap : gaps) EXPECT_GE(gap, kLineGap) << "between the lines of \"" << t.text << "\"";
        // Time 0 clears the message before the next one.
        scene_->TopTime = 0;
        Update();
    }
    EXPECT_GT(twoLines, 0u) << "a message of two lines or more";
}

TEST_F(Hud2Test, WeaponBaysTheDisabledMarkAndTheAmmunition)
{
    Build();
    // Switching to bay 1 lights its LED in phase 1, shows icon 5, clears WeaponChanged and makes
    // an ammo count, which the laser lacked.
    player_->CurrentBay = 1;
    player_->WeaponChanged = 1;
    Update();
    EXPECT_FALSE(Shown(hud->pWeaponLed[0]));
    EXPECT_TRUE(Shown(hud->pWeaponLed[1]));
    EXPECT_EQ(hud->pWeaponLed[1]->Phase, 1);
    EXPECT_EQ(hud->pWeaponIcon->Phase, 5);
    EXPECT_EQ(player_->WeaponChanged, 0);
    ASSERT_NE(hud->pAmmoText, nullptr);
    // The mark sits 4 pixels right of and below the cockpit's place, at depth 10, hidden while the
    // bay is usable.
    EXPECT_EQ(hud->pDisabledBay->PosX, hud->nDisabledX + 4);
    EXPECT_EQ(hud->pDisabledBay->PosY, hud->nDisabledY + 4);
    EXPECT_EQ(hud->pDisabledBay->PosZ, 10);
    EXPECT_FALSE(Shown(hud->pDisabledBay));
    // A script made the bay unusable, or the ship may not use weapons: the mark shows.
    player_->Bays[1]->Usable = 0;
    player_->BaysChanged = 1;
    Update();
    EXPECT_TRUE(Shown(hud->pDisabledBay));
    // BaysChanged is cleared once read.
    EXPECT_EQ(player_->BaysChanged, 0);
    player_->Bays[1]->Usable = 1;
    game2::Record2(*player_)->CanUseWeapons = 0;
    player_->BaysChanged = 1;
    Update();
    EXPECT_TRUE(Shown(hud->pDisabledBay));
    game2::Record2(*player_)->CanUseWeapons = 1;
    player_->BaysChanged = 1;
    Update();
    EXPECT_FALSE(Shown(hud->pDisabledBay));
    // A launch redraws the count; nothing changed, nothing redrawn.
    CVSPRITE* ammo = hud->pAmmoText;
    Update();
    EXPECT_EQ(hud->pAmmoText, ammo);
    // The redrawn count is told by what it shows, not by its address: a freed sprite's
    // address may come back for the new one.
    player_->Bays[1]->Ammo = 6;
    player_->AmmoChanged = 1;
    Update();
    EXPECT_EQ(player_->AmmoChanged, 0);
    ASSERT_NE(hud->pAmmoText, nullptr);
    EXPECT_EQ(Picture(hud->pAmmoText), TextPicture(L"6"));
    player_->Bays[1]->Ammo = 5;
    player_->MissileFired = 1;  // the shared player's mark
    Update();
    EXPECT_EQ(player_->MissileFired, 0);
    ASSERT_NE(hud->pAmmoText, nullptr);
    EXPECT_EQ(Picture(hud->pAmmoText), TextPicture(L"5"));
    EXPECT_NE(TextPicture(L"5"), TextPicture(L"6"));
}

// Each case switches bay and updates, then sets the lock and updates again: bay 1 shows 2 locked,
// 1 locking and its search phase 0 searching; bay 2 keeps its search phase 1; the laser stays at
// 0.
TEST_F(Hud2Test, TheCrosshatchFollowsTheLockOfALockingMissile)
{
    Build();
    const struct {
        int bay;
        int32_t lock;
        int32_t phase;
    } cases[] = {
        {1, ZVLOCK_LOCKED, 2}, {1, ZVLOCK_LOCKING, 1}, {1, ZVLOCK_SEARCHING, 0},
        {2, ZVLOCK_LOCKED, 1},  // no lock flag: the search phase stays
        {0, ZVLOCK_LOCKED, 0},  // the laser
    };
    for (const auto& c : cases) {
        player_->CurrentBay = c.bay;
        player_->WeaponChanged = 1;
        Update();
        player_->LockState = c.lock;
        Update();
        EXPECT_EQ(hud->pCrosshatch->Phase, c.phase) << c.bay << " " << c.lock;
    }
}

// After twelve blinking frames menus are refused: fifteen updates then change nothing, neither
// blink, speed, alpha, weapon flag, radio time nor target lines; once allowed, one Update shows
// the full speed phase 19.
TEST_F(Hud2Test, NothingChangesWhileMenusAreNotAllowed)
{
    Build();
    player_->JumpFlag = 1;
    Update(12);
    hud->bMenuAllowed = 0;
    const int32_t blink = hud->nBlink;
    const int32_t speed = hud->pSpeed->Phase;
    const bool jump = Shown(hud->pJumpButton);
    player_->Speed = 100;
    player_->MaxSpeed = 100;
    player_->Shield = 1;
    player_->MaxShield = 100;
    player_->WeaponChanged = 1;
    scene_->RadioTime = 5;
    std::snprintf(scene_->RadioText, sizeof scene_->RadioText, "%s", "Mayday");
    AddTarget(300);
    Update(15);
    EXPECT_EQ(hud->nBlink, blink);
    EXPECT_EQ(hud->pSpeed->Phase, speed);
    EXPECT_EQ(Shown(hud->pJumpButton), jump);
    // 32 is the alpha Init set; a shield of 1 of 100 would otherwise lower it.
    EXPECT_EQ(hud->pShield->Alpha, 32);
    EXPECT_EQ(player_->WeaponChanged, 1);
    EXPECT_EQ(scene_->RadioTime, 5);
    EXPECT_EQ(hud->pRadioText, nullptr);
    EXPECT_EQ(hud->pTargetText[0], nullptr);
    hud->bMenuAllowed = 1;
    Update();
    EXPECT_EQ(hud->pSpeed->Phase, 19);
}

}  // namespace
