// The battle HUD: what Init builds from the sample cockpit, and what each Update
// shows of the player, the target, the clock and the scene's messages.
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvspritebase.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/cvlayer_radar.h"
#include "tests/game1/battletest.h"
#include "tests/support/textlines.h"
#include "tools/sampledata/campaign.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class HudTest : public g1test::BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        Launch();
        ASSERT_NE(Hud(), nullptr);
        hud = Hud();
        player = Player();
    }
    // A target in front of the player at the distance (16.16 units >> 10).
    ZVObject* AddTarget(int64_t distance)
    {
        auto* target = new ZVObject;
        target->SetName("Raider");
        target->Pos = player->Pos;
        target->Pos.z += distance << 10;
        target->MaxShield = 100;
        target->Shield = 50;
        target->MaxHull = 40;
        target->Hull = 40;
        target->MaxSystem = 10;
        target->System = 5;
        target->HUDIcon = 2;
        Scene()->AddObject(target);
        player->pTarget = target;
        return target;
    }
    // The text a line's sprite was made from.
    const std::wstring& Line(int i) const { return hud->TargetTexts[i]; }
    CVSPRITE* LineSprite(int i) const { return hud->pTargetText[i]; }
    // What a text sprite shows: its width and height, then its pixels.
    static std::vector<uint16_t> Shown(const CVSPRITE* sprite)
    {
        const CVBITMAP* bmp = sprite->pBase->pBmp;
        std::vector<uint16_t> out{static_cast<uint16_t>(bmp->Width), static_cast<uint16_t>(bmp->Height)};
        out.insert(out.end(), bmp->pPixels, bmp->pPixels + static_cast<size_t>(bmp->Width) * bmp->Height);
        return out;
    }
    // The picture of a text in the HUD font, as Shown gives it.
    std::vector<uint16_t> TextPicture(std::wstring text) const
    {
        const std::unique_ptr<CVSPRITE> sprite(hud->pFont->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0));
        return Shown(sprite.get());
    }
    // Makes the window's and the HUD's dirty state clean, as after a paint.
    void Painted()
    {
        hud->bWholeDirty = 0;
        battle->pWindow->DirtyGrid.Clear();
        battle->DirtyGrid.Clear();
    }

    CVLAYER_HUD* hud = nullptr;
    ZVPlayer* player = nullptr;
};

TEST_F(HudTest, InitBuildsTheCockpitsPicturesAndPositions)
{
    const dmtools::Cockpit cockpit = dmtools::SampleCockpit();
    const struct {
        CVSPRITE* sprite;
        const char* key;
        int z;
        bool shown;
    } cases[] = {
        {hud->Sprites[HUD_RADAR], "radar", 3, true},         {hud->Sprites[HUD_TOP], "top", 2, true},
        {hud->pTShield, "TShield", 4, false},    {hud->pTSystem, "TSystem", 4, false},
        {hud->pTHull, "THull", 4, false},        {hud->Sprites[HUD_LEFTLIGHT], "LeftLight", 4, false},
        {hud->Sprites[HUD_RIGHTLIGHT], "RightLight", 4, false}, {hud->Sprites[HUD_TOPFACE], "TopMsgFace", 4, false},
        {hud->pAutoFire, "AutoFire", 2004, true},             {hud->pSpeed, "speed", 2, true},
        {hud->pShield, "shield", 2, true},                    {hud->Sprites[HUD_JUMP], "jumpbutton", 4, false},
        {hud->pCrosshair, "crosshatch", 4, true},             {hud->pHull, "hull", 3, true},
        {hud->pShips, "ships", 2, true},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.sprite, nullptr) << c.key;
        const dmtools::CockpitPicture* p = dmtools::FindPicture(cockpit, c.key);
        EXPECT_EQ(c.sprite->PosX, p->x) << c.key;
        EXPECT_EQ(c.sprite->PosY, p->y) << c.key;
        EXPECT_EQ(c.sprite->PosZ, c.z) << c.key;
        EXPECT_EQ(c.sprite->IsVisible() == 1, c.shown) << c.key;
    }
    EXPECT_EQ(hud->SpeedFrames, 20);
    EXPECT_EQ(hud->ShieldFrames, 20);
    EXPECT_EQ(hud->TopMsgX, cockpit.topMsgX);
    EXPECT_EQ(hud->MsgX, cockpit.msgX);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hud->ControlArea[i], cockpit.area[i]);
    EXPECT_EQ(hud->pWeaponIcon->PosX, cockpit.weaponPos[2]);
    for (int bay = 0; bay < 4; ++bay) {
        ASSERT_NE(hud->Sprites[HUD_LED0 + bay], nullptr) << bay;
        EXPECT_EQ(hud->Sprites[HUD_LED0 + bay]->PosX, cockpit.weaponPos[6 * bay]);
    }
    EXPECT_EQ(hud->pTargetText[2], nullptr);
    EXPECT_NE(hud->pFont, nullptr);
    EXPECT_NE(hud->pTopFont, nullptr);
}

TEST_F(HudTest, BarsShowSpeedShieldAndHull)
{
    const struct {
        int32_t shield, maxShield;
        int expected;
    } shields[] = {{100, 100, 19}, {0, 100, 0}, {51, 100, 10}, {5, 0, 0}, {2000000000, 2000000000, 19}};
    for (const auto& c : shields) {
        player->Shield = player->Hull = c.shield;
        player->MaxShield = player->MaxHull = c.maxShield;
        hud->Update(player);
        EXPECT_EQ(hud->pShield->Phase, c.expected) << c.shield << "/" << c.maxShield;
        EXPECT_EQ(hud->pHull->Phase, c.expected) << c.shield << "/" << c.maxShield;
    }
    player->MaxSpeed = 8 * 65536;
    const struct {
        int32_t speed, hyperRunning, hyperPhase;
        int expected;
    } speeds[] = {{8 * 65536, 0, 0, 18}, {4 * 65536, 0, 0, 9}, {0, 1, 2, 19}, {0, 1, 1, 0}, {16 * 65536, 0, 0, 18},
                  {INT32_MAX, 0, 0, 18}};
    for (const auto& c : speeds) {
        player->Speed = c.speed;
        player->HyperRunning = c.hyperRunning;
        player->HyperPhase = c.hyperPhase;
        hud->Update(player);
        EXPECT_EQ(hud->pSpeed->Phase, c.expected) << c.speed << " " << c.hyperPhase;
    }
}

TEST_F(HudTest, ClockAndDistanceTexts)
{
    battle->Interval = 25;
    Scene()->FrameCount = 2400;
    hud->Update(player);
    EXPECT_EQ(Line(3), L"01:00");
    Scene()->FrameCount = 2400 * 61 + 40;
    hud->Update(player);
    EXPECT_EQ(Line(3), L"61:01");
    Scene()->FrameCount = int64_t{1} << 32;  // a product past 32 bits
    hud->Update(player);
    EXPECT_EQ(Line(3), L"1789569:42");

    // The shown distance is the length of the difference >> 10: 1000 in metres, 1001 in km.
    ZVObject* target = AddTarget(990);
    auto shown = [&] { return G3DPosSub(target->Pos, player->Pos).Length() >> 10; };
    while (shown() < 1000) target->Pos.z += 64;
    hud->Update(player);
    EXPECT_EQ(Line(0), L"Raider");
    EXPECT_EQ(Line(1), L"1000 m");
    while (shown() < 1001) target->Pos.z += 64;
    hud->Update(player);
    EXPECT_EQ(Line(1), L"1.00 km");
    EXPECT_EQ(hud->pTShield->Phase, 9);
    EXPECT_EQ(hud->pTHull->Phase, 19);
    EXPECT_EQ(hud->pTSystem->Phase, 9);
    EXPECT_TRUE(hud->pTShield->IsVisible());
    EXPECT_TRUE(hud->pTHull->IsVisible());
    EXPECT_FALSE(hud->pTSystem->IsVisible());
    EXPECT_EQ(hud->pShips->Phase, 2);
    ASSERT_NE(LineSprite(0), nullptr);
    EXPECT_EQ(LineSprite(0)->Flags & (BLT_LIGHTEN | ALPHA_LAYER | GRAB_HCENTER), BLT_LIGHTEN | ALPHA_LAYER | GRAB_HCENTER);
    EXPECT_EQ(LineSprite(1)->Flags & GRAB_RIGHT, GRAB_RIGHT);
    EXPECT_EQ(hud->pTargetText[2], nullptr) << "line 2 is never drawn";
}

TEST_F(HudTest, WithoutATargetOnlyTheClockLineChanges)
{
    AddTarget(500);
    hud->Update(player);
    ASSERT_NE(LineSprite(0), nullptr);
    player->pTarget = nullptr;
    hud->Update(player);
    EXPECT_EQ(LineSprite(0), nullptr);
    EXPECT_EQ(LineSprite(1), nullptr);
    EXPECT_NE(LineSprite(3), nullptr);
    EXPECT_FALSE(hud->pTShield->IsVisible());
    EXPECT_FALSE(hud->pTHull->IsVisible());
    EXPECT_EQ(hud->pShips->Phase, 0);
    const CVSPRITE* shield = hud->pShield;
    const int shieldPhase = shield->Phase, speedPhase = hud->pSpeed->Phase;
    battle->Interval = 20;
    Scene()->FrameCount = 1000;
    hud->Update(player);
    EXPECT_EQ(LineSprite(0), nullptr);
    EXPECT_EQ(LineSprite(1), nullptr);
    EXPECT_EQ(hud->pShield->Phase, shieldPhase);
    EXPECT_EQ(hud->pSpeed->Phase, speedPhase);
    EXPECT_EQ(Line(3), L"00:20");
}

TEST_F(HudTest, ASteadyHudInvalidatesNothing)
{
    AddTarget(700);
    player->JumpFlag = 1;
    hud->Update(player);
    hud->Update(player);
    Painted();
    hud->Update(player);
    EXPECT_TRUE(battle->pWindow->DirtyGrid.IsClean());
    player->Shield = player->MaxShield = 100;
    player->Shield = 10;
    hud->Update(player);
    EXPECT_FALSE(battle->pWindow->DirtyGrid.IsClean());
}

TEST_F(HudTest, TheRadioMessageSlidesInPlaceAndOutAfterItsCountdown)
{
    ZVScene* scene = Scene();
    std::snprintf(scene->RadioText, sizeof scene->RadioText, "%s", "ALPHA WING");
    scene->RadioTime = 3;
    hud->Update(player);
    ASSERT_NE(hud->pMessage, nullptr);
    EXPECT_EQ(hud->pMessage->PosX, hud->MsgX);
    EXPECT_EQ(hud->pMessage->PosY, hud->MsgY);
    EXPECT_EQ(hud->pMessage->Flags & BLT_LIGHTEN, BLT_LIGHTEN);
    EXPECT_EQ(scene->RadioTime, 2);
    // A new text replaces the old one at once, in place.
    std::snprintf(scene->RadioText, sizeof scene->RadioText, "%s", "BETA WING");
    hud->Update(player);
    EXPECT_EQ(hud->MessageText, L"BETA WING");
    EXPECT_EQ(hud->pMessage->PosX, hud->MsgX);
    hud->Update(player);
    EXPECT_EQ(scene->RadioTime, 0);
    for (int i = 1; i <= 60; ++i) {
        hud->Update(player);
        ASSERT_NE(hud->pMessage, nullptr) << i;
        EXPECT_EQ(hud->pMessage->PosX, hud->MsgX - 8 * i) << i;
    }
    hud->Update(player);
    EXPECT_EQ(hud->pMessage, nullptr);
    EXPECT_EQ(hud->MessageText, L"");
}

TEST_F(HudTest, ALongRadioTextIsKeptWholeAndDoesNotRestart)
{
    ZVScene* scene = Scene();
    const std::string text(200, 'A');
    std::snprintf(scene->RadioText, sizeof scene->RadioText, "%s", text.c_str());
    scene->RadioTime = 10;
    hud->Update(player);
    const CVSPRITE* first = hud->pMessage;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(hud->MessageText.size(), 200u);
    hud->Update(player);
    EXPECT_EQ(hud->pMessage, first) << "the same text keeps its sprite";

    const std::string top(150, 'B');
    scene->WriteMsg("1", top.c_str(), "");
    hud->Update(player);
    const CVSPRITE* topSprite = hud->Sprites[HUD_TOPTEXT];
    ASSERT_NE(topSprite, nullptr);
    EXPECT_EQ(hud->TopMessage, top);
    hud->Update(player);
    EXPECT_EQ(hud->Sprites[HUD_TOPTEXT], topSprite);
}

TEST_F(HudTest, TheTopMessageShowsItsFaceWhileItsCountdownRuns)
{
    ZVScene* scene = Scene();
    scene->WriteMsg("2", "HOLD POSITION", "");
    scene->TopTime = 2;
    hud->Update(player);
    CVSPRITE* face = hud->Sprites[HUD_TOPFACE];
    EXPECT_TRUE(face->IsVisible());
    EXPECT_EQ(face->Phase, 2);
    ASSERT_NE(hud->Sprites[HUD_TOPTEXT], nullptr);
    EXPECT_EQ(hud->Sprites[HUD_TOPTEXT]->PosX, hud->TopMsgX);
    EXPECT_EQ(hud->Sprites[HUD_TOPTEXT]->PosZ, 5);
    EXPECT_EQ(scene->TopTime, 1);
    hud->Update(player);
    hud->Update(player);
    EXPECT_FALSE(face->IsVisible());
    EXPECT_EQ(hud->Sprites[HUD_TOPTEXT], nullptr);
}

TEST_F(HudTest, TheCrosshairFollowsTheWeaponAndTheLock)
{
    // Bay 2 holds the homing missile: crosshair values 3, 4 and 5 of the weapon file
    // (the sample's phases 2, 3 and 4) while searching, locking and locked.
    player->CurrentBay = 1;
    player->NextWeapon();
    ASSERT_EQ(player->CurrentBay, 2);
    const ZVWeaponInfo& seeker = *player->Bays[2];
    const struct {
        int32_t lock;
        int32_t phase;
    } cases[] = {{ZVLOCK_SEARCHING, seeker.HudPhase},
                 {ZVLOCK_LOCKING, seeker.HudPhaseLocking},
                 {ZVLOCK_LOCKED, seeker.HudPhaseLocked},
                 {0, seeker.HudPhaseLocked}};
    for (const auto& c : cases) {
        player->LockState = c.lock;
        hud->Update(player);
        EXPECT_EQ(hud->pCrosshair->Phase, c.phase) << c.lock;
    }
    EXPECT_EQ(hud->pWeaponIcon->Phase, seeker.IconPhase);
    EXPECT_TRUE(hud->Sprites[HUD_LED0 + 2]->IsVisible());
    EXPECT_EQ(hud->Sprites[HUD_LED0 + 2]->Phase, 2);
    EXPECT_FALSE(hud->Sprites[HUD_LED0]->IsVisible());
    ASSERT_NE(hud->pAmmoText, nullptr);
    EXPECT_EQ(player->WeaponChanged, 0);
    // The count shows the missiles in the bay, and a launch redraws it with the
    // missiles left (told by what the sprite shows: the old sprite is freed, and a
    // new one may be given its address).
    ZVWeaponInfo& bay = *player->Bays[2];
    ASSERT_GE(bay.Ammo, 1);
    const std::vector<uint16_t> full = Shown(hud->pAmmoText);
    EXPECT_EQ(full, TextPicture(std::to_wstring(bay.Ammo)));
    --bay.Ammo;
    player->MissileFired = 1;
    hud->Update(player);
    ASSERT_NE(hud->pAmmoText, nullptr);
    EXPECT_EQ(Shown(hud->pAmmoText), TextPicture(std::to_wstring(bay.Ammo)));
    EXPECT_NE(Shown(hud->pAmmoText), full);
    EXPECT_EQ(player->MissileFired, 0);
    // A laser has no count.
    player->CurrentBay = -1;
    player->NextWeapon();
    hud->Update(player);
    EXPECT_EQ(hud->pAmmoText, nullptr);
    EXPECT_EQ(hud->pCrosshair->Phase, player->Bays[0]->HudPhase);
}

TEST_F(HudTest, TheJumpButtonAndTheLights)
{
    player->JumpFlag = 1;
    hud->Update(player);
    EXPECT_TRUE(hud->Sprites[HUD_JUMP]->IsVisible());
    EXPECT_EQ(hud->Sprites[HUD_JUMP]->Phase, 1);
    player->JumpFlag = -1;
    player->HyperPhase = 1;
    player->ChargeCounter = 40;
    hud->Update(player);
    EXPECT_FALSE(hud->Sprites[HUD_JUMP]->IsVisible());
    for (int light : {HUD_LEFTLIGHT, HUD_RIGHTLIGHT}) {
        EXPECT_TRUE(hud->Sprites[light]->IsVisible());
        EXPECT_EQ(hud->Sprites[light]->Alpha, 20);
    }
    player->ChargeCounter = 0;
    hud->Update(player);
    EXPECT_FALSE(hud->Sprites[HUD_LEFTLIGHT]->IsVisible());
}

TEST_F(HudTest, AnInactiveHudStaysFrozenAndItsMenuButtonDead)
{
    battle->OnPlayerDeath();
    EXPECT_EQ(battle->IsHudActive(), 0);
    EXPECT_EQ(hud->Visible, 0u);
    EXPECT_EQ(battle->pRadar->Visible, 0u);
    EXPECT_EQ(battle->pCockpit->Visible, 0u);
    EXPECT_EQ(battle->pView->SizeY, 272u);
    const int shield = hud->pShield->Phase;
    player->Shield = player->MaxShield = 100;
    Scene()->RadioTime = 5;
    std::snprintf(Scene()->RadioText, sizeof Scene()->RadioText, "%s", "NOBODY HEARS");
    battle->PrePaint();
    EXPECT_EQ(hud->pShield->Phase, shield);
    EXPECT_EQ(hud->pMessage, nullptr);
    EXPECT_EQ(Scene()->RadioTime, 5);
    Escape();
    const ZVRect& menu = battle->Buttons[BATTLE_MENU];
    Tap(menu.Left, menu.Top);
    EXPECT_EQ(battle->Paused, 0);
}

}  // namespace

namespace {

// The target readout of the first campaign mission's objects: the names the mission
// gives them for a player ("Scout 2", "Heal orb", the freighter and her marker), not a
// script's spellings.
TEST_F(HudTest, TheTargetReadoutNamesTheFirstMissionsObjectsForAPlayer)
{
    std::vector<std::wstring> shown;
    for (ZVObject* object = Scene()->pObjects; object; object = static_cast<ZVObject*>(object->pNext)) {
        if (object == player) continue;
        player->pTarget = object;
        hud->Update(player);
        shown.push_back(Line(0));
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Belt marker", L"Halden", L"Heal orb", L"Scout 1", L"Scout 2"}));
}

}  // namespace

namespace {

// Reads a text back from a painted frame: the pixels that a text sprite changed
// (against the frame painted without it) are cut into glyph cells (runs of changed
// columns in each line of the font's height), and each cell is matched with the
// glyphs of the font, as a player reads them.
class PaintedText {
public:
    explicit PaintedText(CVFONT* font) : font_(font), lineHeight_(static_cast<int>(font->pSprite->SizeY)) {}

    // What a glyph cell holds: which of its pixels the text painted.
    struct Cell {
        std::vector<bool> ink;  // width x line height, row by row
        int width = 0;
    };
    // The cells of the sprite's text in the frame, line by line, and the text read
    // from them (a gap wider than the glyphs' spacing is a blank).
    std::vector<Cell> Cells(const std::vector<uint16_t>& frame, const std::vector<uint16_t>& bare, int frameWidth,
                            const CVSPRITE* text, std::string* read)
    {
        std::vector<Cell> cells;
        const int frameHeight = static_cast<int>(frame.size()) / frameWidth;
        const int x0 = text->PosX, right = std::min(frameWidth, text->PosX + text->SizeX);
        for (int top = text->PosY; top + lineHeight_ <= text->PosY + text->SizeY && top < frameHeight;
             top += lineHeight_) {
            auto changed = [&](int x, int y) {
                if (y >= frameHeight) return false;
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(frameWidth) + static_cast<size_t>(x);
                return frame[at] != bare[at];
            };
            auto inked = [&](int x) {
                for (int r = 0; r < lineHeight_; ++r)
                    if (changed(x, top + r)) return true;
                return false;
            };
            int gap = 0;
            bool lineStart = true;
            for (int x = x0; x < right;) {
                if (!inked(x)) {
                    ++x;
                    ++gap;
                    continue;
                }
                Cell cell;
                const int first = x;
                while (x < right && inked(x)) ++x;
                cell.width = x - first;
                for (int r = 0; r < lineHeight_; ++r)
                    for (int c = first; c < x; ++c) cell.ink.push_back(changed(c, top + r));
                if (read) {
                    if (!read->empty() && (lineStart || gap > font_->CharDist)) *read += ' ';
                    *read += Name(cell);
                }
                cells.push_back(cell);
                gap = 0;
                lineStart = false;
            }
        }
        return cells;
    }

    // The cell a character's glyph paints: the font's text of that character alone.
    const Cell& Glyph(char c)
    {
        auto found = glyphs_.find(c);
        if (found != glyphs_.end()) return found->second;
        std::wstring one(1, static_cast<wchar_t>(static_cast<unsigned char>(c)));
        const std::unique_ptr<CVSPRITE> sprite(font_->CreateTextSprite(one.data(), 1000, 0, 0, 0, 0, -1, 0));
        const CVBITMAP* bmp = sprite->pBase->pBmp;
        const uint16_t background = bmp->pPixels[static_cast<size_t>(bmp->Width) * lineHeight_ - 1];
        Cell cell;
        cell.width = font_->GlyphWidth(static_cast<unsigned char>(c));
        for (int r = 0; r < lineHeight_; ++r)
            for (int x = 0; x < cell.width; ++x)
                cell.ink.push_back(bmp->pPixels[static_cast<size_t>(r) * bmp->Width + static_cast<size_t>(x)] !=
                                   background);
        return glyphs_.emplace(c, cell).first->second;
    }

private:
    // The character whose glyph looks like the cell, capitals before the other
    // characters (the sample's 'O' and '0', 'S' and '5' look alike); '?' for none.
    char Name(const Cell& cell)
    {
        std::string order = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (char c = 33; c < 127; ++c) order += c;
        for (char c : order)
            if (font_->GlyphWidth(static_cast<unsigned char>(c)) > 0 && Glyph(c).ink == cell.ink) return c;
        return '?';
    }

    CVFONT* font_;
    int lineHeight_;
    std::map<char, Cell> glyphs_;
};

// The HUD layer painted into a black frame of its size: alone, or over the cockpit
// layers beneath it in the battle's window (the tube overlay with its struts, z 24,
// and the cockpit picture, z 25), as a player sees it.
std::vector<uint16_t> PaintHud(CVLAYER_HUD* hud, ZVFlight* cockpit = nullptr)
{
    const RECT r = hud->GetRect();
    std::vector<uint16_t> frame(static_cast<size_t>(r.right) * static_cast<size_t>(r.bottom), 0);
    CVPAINTDATA data{16, 2, static_cast<int32_t>(r.right) * 2, frame.data(), r};
    if (cockpit) {
        cockpit->pTubes->Paint(&data);
        cockpit->pCockpit->PrePaint();
        cockpit->pCockpit->Paint(&data);
    }
    hud->PrePaint();
    hud->Paint(&data);
    return frame;
}

// Paints the HUD with the text sprite (over the cockpit when one is given) and
// answers what the frame shows of it; fails for a character (not a blank) that leaves
// no glyph of its own in its cell, and for anything else painted in the text's box,
// such as a strut of the cockpit, since the frame without the text has no cockpit.
std::string CheckPainted(CVLAYER_HUD* hud, CVFONT* font, const CVSPRITE* sprite, const std::vector<uint16_t>& bare,
                         const std::string& text, const char* what, ZVFlight* cockpit = nullptr,
                         std::vector<int>* gaps = nullptr)
{
    if (!sprite) {
        ADD_FAILURE() << what << " has no sprite: " << text;
        return "";
    }
    PaintedText reader(font);
    std::string read;
    const int width = static_cast<int>(hud->GetRect().right);
    const std::vector<uint16_t> frame = PaintHud(hud, cockpit);
    const std::vector<PaintedText::Cell> cells = reader.Cells(frame, bare, width, sprite, &read);
    if (gaps)
        *gaps = dmtest::LineGaps(frame, bare, width,
                                 {sprite->PosX, sprite->PosY, static_cast<int>(sprite->SizeX),
                                  static_cast<int>(sprite->SizeY), static_cast<int>(font->pSprite->SizeY)});
    std::vector<char> shown;
    for (char c : text)
        if (c != ' ') shown.push_back(c);
    EXPECT_EQ(cells.size(), shown.size()) << what << " \"" << text << "\" painted as \"" << read << "\"";
    for (size_t i = 0; i < std::min(cells.size(), shown.size()); ++i)
        EXPECT_TRUE(cells[i].ink == reader.Glyph(shown[i]).ink)
            << what << " \"" << text << "\": character " << i << " '" << shown[i] << "' painted as \"" << read << "\"";
    return read;
}

// Every top message and radio line of the sample campaign, painted through the HUD in
// the sample's fonts (the pack's HUD font and the cockpit's), leaves the glyph of each
// of its characters in the frame; mission 1's top message reads whole.
TEST_F(HudTest, EveryTopMessageAndRadioLineOfTheCampaignIsPaintedWhole)
{
    constexpr int kLineGap = 3;  // the fewest blank rows a reader takes for a gap between lines
    std::vector<std::string> tops, radios;
    for (const dmtools::CampaignMissionPlan& p : dmtools::SampleCampaignPlan()) {
        for (const auto* leg : {&p.waves, &p.farSide})
            for (const dmtools::CampaignWave& w : *leg)
                if (!w.radio.empty()) radios.push_back(w.radio);
        for (const dmtools::CampaignEvent& e : p.events) {
            if (!e.top.empty()) tops.push_back(e.top);
            for (const std::string* t : {&e.radio, &e.jumpedRadio})
                if (!t->empty()) radios.push_back(*t);
        }
        for (const dmtools::CampaignCheck& c : p.checks) {
            radios.push_back(c.radioNear);
            radios.push_back(c.radioFar);
        }
        if (p.jumpAt) {
            radios.push_back(dmtools::kCampaignJumpReadyLine);
            radios.push_back(dmtools::kCampaignAutoJumpLine);
        }
    }
    ASSERT_EQ(tops.size(), 8u);
    ZVScene* scene = Scene();
    hud->Update(player);
    const std::vector<uint16_t> bare = PaintHud(hud);
    std::vector<std::string> read;
    size_t twoLines = 0;
    for (const std::string& text : tops) {
        scene->WriteMsg("0", text.c_str(), "");
        hud->Update(player);
        // Painted over the cockpit: no strut crosses the message's box.
        std::vector<int> gaps;
        read.push_back(CheckPainted(hud, hud->pTopFont, hud->Sprites[HUD_TOPTEXT], bare, text, "the top message",
                                    battle, &gaps));
        // Its lines stand apart: blank rows between the last row of one and the first of the next.
        twoLines += !gaps.empty();
        for (int gap : gaps) EXPECT_GE(gap, kLineGap) << "between the lines of \"" << text << "\"";
        scene->TopTime = 0;
        hud->Update(player);
    }
    EXPECT_EQ(read[0], "MERETH: THE HALDEN IS UNDER WAY. STAY WITH HER.");
    EXPECT_GT(twoLines, 0u) << "a message of two lines or more";
    for (const std::string& text : radios) {
        std::snprintf(scene->RadioText, sizeof scene->RadioText, "%s", text.c_str());
        scene->RadioTime = 2;
        hud->Update(player);
        CheckPainted(hud, hud->pFont.get(), hud->pMessage, bare, text, "the radio line");
    }
}

}  // namespace
