/*
 * The menu's pilot page. It reads its layout, builds sprite layers for labels, slot rows,
 * statistic values and name entry, and shows each slot's name, mission and difficulty plus the
 * selected pilot's statistics. In list mode (Mode 0), pointer and keys move a selection bar that
 * glides toward TargetY each tick; they select a pilot, which carries its difficulty into the
 * mission state and the battle pace, or save the settings and return to the main page. Name entry
 * (Mode 1) adds an on-screen keyboard, typed by pointer, arrow keys or multi-tap digits, and on
 * accept creates or overwrites the pilot of the selected slot. ZVMenuScreen's pilot hooks forward
 * to the page, which PilotPageInit must create first.
 */
#include "game2/zvpilotpage.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "campaign/mission/zvmissionstate.h"
#include "game2/zvdebugline.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenupage.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvreplaypage.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace game2 {

namespace {

// Window depths of the page's layers: the entry layer lies above the labels, slots and values.
constexpr int kLabelZ = 100, kSlotZ = 101, kValueZ = 102, kEntryZ = 180;
constexpr int kTextZ = 20;
constexpr int kBarRaise = 3;       // the bar stands this far above a slot's name
constexpr int kHiddenX = 480;      // the bar's place while a name is entered
// Button phases the frame shows: set by BeginNameEntry and restored by LeaveNameEntry.
constexpr int kNextPhaseEntry = 7, kExitPhaseEntry = 2;  // the frame's buttons during name entry
constexpr int kNextPhaseList = 6, kExitPhaseList = 1;
// KeyAt rejects a point on a row's left edge, so the press lands inside the key rather than on its
// border.
constexpr int kPressOffset = 3;    // Return presses the key this far inside the highlight
constexpr int kKeyRows = 3;

// The order matches the values built in ShowStats.
const char* const kStatTexts[ZVPilotPage::kStatRows] = {
    "Total playing time", "Missions played",   "Missions completed", "Ships destroyed",
    "Ships lost",         "Shooting accuracy", "Missiles launched",  "Survival hiscore",
};
// Indexed by a pilot's Difficulty; each caller checks the range first or sets the difficulty to 0.
const char* const kDifficultyWords[] = {"EASY", "NORMAL", "HARD"};

// The multi-tap letter groups by virtual key; Escape deletes.
const char* TapGroup(int vk)
{
    // Keys without a group give null, and MultiTap then types nothing.
    switch (vk) {
    case '2': return "ABC";
    case '3': return "DEF";
    case '4': return "GHI";
    case '5': return "JKL";
    case '6': return "MNO";
    case '7': return "PQRS";
    case '8': return "TUV";
    case '9': return "WXYZ";
    case 120: return " ";
    default: return nullptr;
    }
}
constexpr int kVkEscape = 27;

// The keys that only type letters in name entry; they never move the keyboard cursor.
bool OnlyTypes(int vk) { return vk == '2' || vk == '4' || vk == '5' || vk == '6' || vk == '8'; }

// The first and last key index of each keyboard row.
constexpr int kRowFirst[kKeyRows] = {1, 11, 20};
// Keys 1 to 10, 11 to 19 and 20 to 27: rows of 10, 9 and 8 keys.
constexpr int kRowLast[kKeyRows] = {10, 19, 27};

}  // namespace

// Frees the four layers Init made.
ZVPilotPage::~ZVPilotPage()
{
    delete pLabelLayer;
    delete pSlotLayer;
    delete pValueLayer;
    delete pEntryLayer;
}

CVSPRITE* ZVPilotPage::Text(int font, const std::string& text)
{
    std::wstring wide(text.begin(), text.end());
    // Each byte is widened as unsigned, so a byte above 127 becomes 128 to 255 rather than a
    // negative character.
    for (size_t i = 0; i < text.size(); ++i) wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return menu_.Fonts[font]->CreateTextSprite(wide.data(), 1000, 0, 0, 0, 0, -1, 0);
}

// With butt_y 100 and butt_dy 30, slot 2 lies at y 160.
int ZVPilotPage::SlotY(int slot) const { return pilot_butt_y + slot * pilot_butt_dy; }

ZVPilot* ZVPilotPage::PilotOfSlot(int slot) const
{
    const auto& pilots = menu_.Game()->Settings.Pilots;
    // A negative slot or one past the list gives null, which the page treats as an empty slot.
    return slot >= 0 && static_cast<size_t>(slot) < pilots.size() ? pilots[static_cast<size_t>(slot)].get() : nullptr;
}

void ZVPilotPage::Init()
{
    const ZVLayoutKey keys[] = {
        {"pilot_sel_dy", &pilot_sel_dy},
        {"pilot_butt_x", &pilot_butt_x},
        {"pilot_butt_y", &pilot_butt_y},
        {"pilot_butt_dy", &pilot_butt_dy},
        {"pilot_mission_x", &pilot_mission_x},
        {"pilot_diff_x", &pilot_diff_x},
        {"pilot_stat_x", &pilot_stat_x},
        {"pilot_stat_text_x", &pilot_stat_text_x},
        {"pilot_stat_text_y", &pilot_stat_text_y},
        {"pilot_stat_text_dy", &pilot_stat_text_dy},
        {"pilot_edit_x", &pilot_edit_x},
        {"pilot_edit_y", &pilot_edit_y},
        {"pilot_edit_height", &pilot_edit_height},
        {"pilot_keyb_x", &pilot_keyb_x},
        {"pilot_keyb_y", &pilot_keyb_y},
        {"pilot_key_x", &pilot_key_x},
        {"pilot_key_y", &pilot_key_y},
        {"pilot_key_dx", &pilot_key_dx},
        {"pilot_key_dy", &pilot_key_dy},
        {"pilot_keyrow_dx", &pilot_keyrow_dx},
        {"pilot_pilot_level_x", &pilot_pilot_level_x},
        {"pilot_levelback_x", &pilot_levelback_x},
        {"pilot_levelback_y", &pilot_levelback_y},
        {"pilot_level_diff_y", &pilot_level_diff_y},
        {"pilot_level_y", &pilot_level_y},
        {"pilot_level_dy", &pilot_level_dy},
        {"pilot_level_sel_dy", &pilot_level_sel_dy},
    };
    // Each listed field is read from the layout's PILOT section, so the layout must be read before
    // any position below is used.
    ZvReadLayout("PILOT", keys);
    pLabelLayer = new CVLAYER_SPRITES;
    pSlotLayer = new CVLAYER_SPRITES;
    pValueLayer = new CVLAYER_SPRITES;
    pEntryLayer = new CVLAYER_SPRITES;
    pLabelLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pLabelLayer->NewBitmapSprite(L"ui\\tit_prof.bmp", 0, 0, 0);
    pBar = pLabelLayer->NewSprite(L"ui\\selection.spr", 0, 0, 0, 0, 0, 0);
    for (int row = 0; row < kStatRows; ++row) {
        // Each label row's typewriter gets a start of -5 times its row.
        LabelTypewriters[row].Init(pilot_stat_text_x, pilot_stat_text_y + row * pilot_stat_text_dy, kTextZ,
                                   kStatTexts[row], -5 * row, pLabelLayer, menu_.Fonts[ZV_FONT_AGE_12].get(),
                                   &StatLabels[row], 1000);
    }
}

// The bar is placed at once on entry rather than gliding. A stored ActPilot outside the slots
// falls back to slot 0. The entry layer is added only by BeginNameEntry.
void ZVPilotPage::Enter()
{
    menu_.TracePage("Pilot.Enter");
    menu_.NewMissionPack();
    menu_.NewMissionState();
    for (int slot = 0; slot < kSlots; ++slot)
        if (HasNameTypewriter[slot]) NameTypewriters[slot].Reset();
    for (ZVTypewriterText& typewriter : LabelTypewriters) typewriter.Reset();
    Mode = 0;
    BuildSlots();
    Selected = menu_.Game()->Settings.ActPilot;
    if (Selected < 0 || Selected >= kSlots) Selected = 0;
    TargetY = SlotY(Selected) - kBarRaise;
    ZvPlace(pBar, 0, TargetY, pBar->PosZ);
    ShowStats();
    menu_.pWindow->AddLayer(pLabelLayer, kLabelZ);
    menu_.pWindow->AddLayer(pSlotLayer, kSlotZ);
    menu_.pWindow->AddLayer(pValueLayer, kValueZ);
}

// Removes every page layer, the entry layer included, whether or not name entry was open.
void ZVPilotPage::Leave()
{
    menu_.TracePage("Pilot.Leave");
    if (menu_.pFrame) menu_.pWindow->RemoveLayer(menu_.pFrame->pTextLayer);
    menu_.pWindow->RemoveLayer(pLabelLayer);
    menu_.pWindow->RemoveLayer(pSlotLayer);
    menu_.pWindow->RemoveLayer(pValueLayer);
    menu_.pWindow->RemoveLayer(pEntryLayer);
}

// An empty slot shows "empty" with no mission or difficulty. A pilot's mission shows 1-based, and
// a difficulty outside 0 to 2 shows blank.
void ZVPilotPage::BuildSlot(int slot)
{
    std::string name = "empty", mission, difficulty;
    if (const ZVPilot* pilot = PilotOfSlot(slot)) {
        name = pilot->Name;
        mission = std::to_string(pilot->CampaignMission + 1);
        if (pilot->Difficulty >= 0 && pilot->Difficulty <= ZV_DIFFICULTY_HARD)
            difficulty = kDifficultyWords[pilot->Difficulty];
    }
    const int y = SlotY(slot);
    MissionSprites[slot] = Text(ZV_FONT_AGE_BL_16, mission);
    pSlotLayer->AddSprite(MissionSprites[slot], pilot_mission_x, y, 0, 0, 0, 0);
    DifficultySprites[slot] = Text(ZV_FONT_AGE_BL_16, difficulty);
    pSlotLayer->AddSprite(DifficultySprites[slot], pilot_diff_x, y, 0, 0, 0, 0);
    // The old typewriter is removed before Init, so rebuilding a slot doesn't leave its previous
    // name text behind.
    NameTypewriters[slot].Remove();
    NameTypewriters[slot].Init(pilot_butt_x, y, 0, name.c_str(), -5 * slot, pSlotLayer,
                               menu_.Fonts[ZV_FONT_AGE_BL_16].get(), &NameSprites[slot], 1000);
    HasNameTypewriter[slot] = true;
}

void ZVPilotPage::BuildSlots()
{
    pSlotLayer->DeleteAllSprites();
    // The sprites went with the layer: nothing refers to them any more.
    for (int slot = 0; slot < kSlots; ++slot) {
        NameSprites[slot] = MissionSprites[slot] = DifficultySprites[slot] = nullptr;
    }
    for (int slot = 0; slot < kSlots; ++slot) BuildSlot(slot);
}

std::string ZVPilotPage::PlayingTime(int seconds)
{
    const int minutes = seconds / 60;
    char text[48];
    // 3725 seconds gives 62 minutes and reads "1:02:05".
    std::snprintf(text, sizeof text, "%d:%02d:%02d", minutes / 60, minutes % 60, seconds - minutes * 60);
    return text;
}

// A whole percentage rounded down: 7 hits of 9 shots read "77%", and no shots read "0%".
std::string ZVPilotPage::Accuracy(int hits, int fired)
{
    // In 64 bits, so that a large count cannot overflow the percentage.
    const long long percent = fired == 0 ? 0 : static_cast<long long>(hits) * 100 / fired;
    return std::to_string(percent) + "%";
}

void ZVPilotPage::ShowStats()
{
    pValueLayer->DeleteAllSprites();
    const ZVPilot* pilot = PilotOfSlot(Selected);
    if (!pilot) return;  // an empty slot shows no statistics
    const std::string values[kStatRows] = {
        PlayingTime(pilot->FlightTime),
        std::to_string(pilot->MissionsPlayed),
        std::to_string(pilot->MissionsCompleted),
        std::to_string(static_cast<long long>(pilot->LaserKills) + pilot->MissileKills),
        std::to_string(pilot->Status1Count),
        Accuracy(pilot->LaserHits, pilot->LasersFired),
        std::to_string(pilot->MissilesFired),
        std::to_string(static_cast<uint32_t>(pilot->Hiscore)),
    };
    for (int row = 0; row < kStatRows; ++row) {
        CVSPRITE* value = Text(ZV_FONT_AGE_YE_12, values[row]);
        // Each value is right-aligned: its width is taken off pilot_stat_x.
        pValueLayer->AddSprite(value, pilot_stat_x - value->SizeX, pilot_stat_text_y + row * pilot_stat_text_dy, 0,
                               0, 0, 0);
    }
}

// Only a real pilot changes the active pilot, the mission difficulty, the battle screen's interval
// (35, 32 or 30 for easy to hard), the replay choice and the HQ mail position. An empty slot only
// clears the statistics.
void ZVPilotPage::SelectPilot()
{
    CVZVGame* game = menu_.Game();
    if (ZVPilot* pilot = PilotOfSlot(Selected)) {
        game->Settings.ActPilot = Selected;
        if (game->pMissionState) game->pMissionState->nDifficulty = pilot->Difficulty;
        static const int battleTicks[] = {35, 32, 30};
        CVSCREEN* battle = game->FindScreen("Battle");
        if (battle && pilot->Difficulty >= 0 && pilot->Difficulty <= ZV_DIFFICULTY_HARD)
            battle->Interval = battleTicks[pilot->Difficulty];
        if (menu_.ReplayPage) menu_.ReplayPage->ForgetChoice();
        menu_.ResetHQMailPosition();
        ZvDebugLine("pilot: " + pilot->Name + " selected");
    }
    ShowStats();
}

void ZVPilotPage::SaveAndLeave()
{
    menu_.Game()->SaveSettings();
    menu_.PlayPageChangeSound();
    menu_.RequestedPage = ZV_PAGE_MAIN;
}

// Only a stylus press counts. During name entry it may type a key and then hit the frame's exit
// (cancel) or next (accept) button.
int ZVPilotPage::Pointer(int type, int x, int y)
{
    menu_.TracePage("Pilot.Pointer");
    if (type != CV_STYLUS_DOWN) return 1;
    if (Mode == 1) {
        PressKeyAt(x, y);
        if (menu_.pFrame->HitExit(x, y))
            EndNameEntry(0);
        else if (menu_.pFrame->HitNext(x, y))
            EndNameEntry(1);
        return 1;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!NameSprites[slot] || !ZVMenuScreen::HitRow(NameSprites[slot], x, y)) continue;
        // A tap on the already selected slot saves and leaves. A tap on another moves the bar
        // there at once and selects it.
        if (slot == Selected) {
            SaveAndLeave();
            return 1;
        }
        Selected = slot;
        TargetY = NameSprites[slot]->PosY - kBarRaise;
        ZvPlaceY(pBar, TargetY);
        SelectPilot();
    }
    if (menu_.pFrame->HitExit(x, y))
        SaveAndLeave();
    else if (menu_.pFrame->HitNext(x, y))
        BeginNameEntry();
    return 1;
}

int ZVPilotPage::Key(int type, int gameKey, int vk)
{
    menu_.TracePage("Pilot.Key");
    if (type != CV_KEY_DOWN) return 1;
    if (Mode == 1) {
        // Accept and cancel come before typing, so '4' and '1' never type.
        if (gameKey == CV_GAMEKEY_KEY4) {
            EndNameEntry(1);
            return 1;
        }
        if (gameKey == CV_GAMEKEY_KEY1) {
            EndNameEntry(0);
            return 1;
        }
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        if (!OnlyTypes(vk)) MoveKeyCursor(gameKey);
        MultiTap(vk);
        return 1;
    }
    // Left, Return and key 1 save and leave; key 4 opens name entry for the selected slot.
    if (gameKey == CV_GAMEKEY_LEFT || gameKey == CV_GAMEKEY_RETURN || gameKey == CV_GAMEKEY_KEY1) {
        SaveAndLeave();
    } else if (gameKey == CV_GAMEKEY_KEY4) {
        BeginNameEntry();
    } else if (gameKey == CV_GAMEKEY_DOWN) {
        // Up and down wrap at the ends. There the bar jumps to the far slot so it doesn't glide
        // across the whole list; other steps glide in Tick.
        if (++Selected >= kSlots) {
            Selected = 0;
            ZvPlaceY(pBar, SlotY(0) - kBarRaise);
        }
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    } else if (gameKey == CV_GAMEKEY_UP) {
        if (--Selected < 0) {
            Selected = kSlots - 1;
            ZvPlaceY(pBar, SlotY(kSlots - 1) - kBarRaise);
        }
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    }
    // Every key-down of the slot list selects the slot's pilot again.
    TargetY = SlotY(Selected) - kBarRaise;
    SelectPilot();
    return 1;
}

// The bar moves off to kHiddenX and the key highlight starts off-screen until PlaceKeyCursor puts
// it on key 1. Tap state and the name start empty.
void ZVPilotPage::BeginNameEntry()
{
    menu_.PlaySound(L"sounds/menus/menucancel.wav", ZV_MENU_VOLUME);
    menu_.pWindow->AddLayer(pEntryLayer, kEntryZ);
    Mode = 1;
    menu_.pFrame->pNextButton->SetPhase(kNextPhaseEntry);
    menu_.pFrame->pExitButton->SetPhase(kExitPhaseEntry);
    ZvPlace(pBar, kHiddenX, pBar->PosY, pBar->PosZ);
    pCursor = pEntryLayer->NewSprite(L"ui\\cursor.spr", 0, pBar->PosY + pilot_edit_height, 0, 0, 0, 0);
    pCursor->PlayAnim("blink");
    pNameLabel = Text(ZV_FONT_AGE_BL_12, "Name:");
    pEntryLayer->AddSprite(pNameLabel, NameSprites[0] ? NameSprites[0]->PosX : pilot_butt_x, pilot_keyb_y, kTextZ, 0,
                           0, 0);
    pNameField = pEntryLayer->NewSprite(L"ui\\selection.spr", 0, pilot_edit_y, 10, 0, 0, 0);
    pKeyboard = pEntryLayer->NewSprite(L"ui\\keyboard.spr", pilot_levelback_x, pilot_levelback_y, 0, 0, 0, 0);
    pKeyHighlight = pEntryLayer->NewSprite(L"ui\\keyselect.spr", -50, -50, 10, 0, 0, 0);
    KeyCursor = 1;
    PlaceKeyCursor();
    TapTime = 0;
    TapKey = 0;
    TapIndex = 0;
    Name.clear();
    // The entry layer's earlier sprites were deleted in LeaveNameEntry, so the stale pointer is
    // dropped rather than deleted again.
    pNameText = nullptr;
    ShowEnteredName();
}

// The entry sprites die with DeleteAllSprites. Nulling their pointers makes ShowEnteredName,
// PlaceKeyCursor and MoveKeyCursor skip them until the next entry.
void ZVPilotPage::LeaveNameEntry()
{
    Mode = 0;
    menu_.pFrame->pNextButton->SetPhase(kNextPhaseList);
    menu_.pFrame->pExitButton->SetPhase(kExitPhaseList);
    pEntryLayer->DeleteAllSprites();
    pKeyboard = pCursor = pKeyHighlight = pNameLabel = pNameText = pNameField = nullptr;
    ZvPlace(pBar, 0, pBar->PosY, pBar->PosZ);
    menu_.pWindow->RemoveLayer(pEntryLayer);
}

// The selected slot when it holds a pilot, else the next free index: with 2 pilots and slot 4
// selected, 2.
int ZVPilotPage::NewPilotSlot() const
{
    const int count = static_cast<int>(menu_.Game()->Settings.Pilots.size());
    return Selected < count ? Selected : count;
}

void ZVPilotPage::EndNameEntry(int accept)
{
    // Cancel leaves entry and changes no pilot.
    if (!accept) {
        menu_.PlaySound(L"sounds/menus/menucancel2.wav", ZV_MENU_VOLUME);
        LeaveNameEntry();
        return;
    }
    menu_.PlaySound(L"sounds/menus/menucancel.wav", ZV_MENU_VOLUME);
    if (Name.empty()) {
        // An empty name takes a default from the slot the pilot will use: "PLAYER3" for slot index
        // 2.
        Name = "PLAYER" + std::to_string(NewPilotSlot() + 1);
        ShowEnteredName();
    }
    FinishNewPilot(1);
}

void ZVPilotPage::FinishNewPilot(int accept)
{
    if (accept) {
        menu_.PlaySound(L"sounds/menus/menucancel.wav", ZV_MENU_VOLUME);
        CreatePilot();
    } else {
        menu_.PlaySound(L"sounds/menus/menucancel2.wav", ZV_MENU_VOLUME);
    }
    LeaveNameEntry();
}

// A pilot already in the selected slot is overwritten in place. An empty slot appends a pilot, so
// the new one takes index NewPilotSlot() however far down the selection was.
void ZVPilotPage::CreatePilot()
{
    ZVSettings& settings = menu_.Game()->Settings;
    ZVPilot* pilot = PilotOfSlot(Selected);
    if (!pilot) {
        // An empty slot: the pilot joins the list and takes the first empty slot.
        settings.Pilots.push_back(std::make_unique<ZVPilot>());
        pilot = settings.Pilots.back().get();
        Selected = static_cast<int>(settings.Pilots.size()) - 1;
        settings.ActPilot = Selected;
        TargetY = SlotY(Selected) - kBarRaise;
        ZvPlaceY(pBar, TargetY);
    }
    *pilot = ZVPilot{};
    pilot->Name = ZvPilotName(Name);
    // A pilot with this name starts at the campaign's last mission.
    if (pilot->Name == kSpecialName) pilot->CampaignMission = ZV_CAMPAIGN_LAST;
    pilot->Difficulty = 0;
    ZvDebugLine("pilot: " + pilot->Name + " made in slot " + std::to_string(Selected + 1));
    ShowStats();
    // The slot shows the new pilot until the page is entered again.
    const int y = SlotY(Selected);
    // Keeps the old name's x when the slot has a name sprite.
    const int nameX = NameSprites[Selected] ? NameSprites[Selected]->PosX : pilot_butt_x;
    // The name shows whole at once: its typewriter starts past the last letter.
    NameTypewriters[Selected].Remove();
    NameTypewriters[Selected].Init(nameX, y, 0, pilot->Name.c_str(), static_cast<int>(pilot->Name.size()) + 1,
                                   pSlotLayer, menu_.Fonts[ZV_FONT_AGE_BL_16].get(), &NameSprites[Selected], 1000);
    HasNameTypewriter[Selected] = true;
    // The old sprites are deleted before their replacements, so no row shows two texts.
    if (MissionSprites[Selected]) pSlotLayer->DeleteSprite(MissionSprites[Selected]);
    MissionSprites[Selected] = Text(ZV_FONT_AGE_BL_16, "1");
    pSlotLayer->AddSprite(MissionSprites[Selected], pilot_mission_x, y, 0, 0, 0, 0);
    // Its difficulty too, as the row of any pilot shows it (a new pilot is EASY).
    if (DifficultySprites[Selected]) pSlotLayer->DeleteSprite(DifficultySprites[Selected]);
    DifficultySprites[Selected] = Text(ZV_FONT_AGE_BL_16, kDifficultyWords[pilot->Difficulty]);
    pSlotLayer->AddSprite(DifficultySprites[Selected], pilot_diff_x, y, 0, 0, 0, 0);
}

// Replaces the name sprite and puts the cursor just past the text.
void ZVPilotPage::ShowEnteredName()
{
    if (pNameText) pEntryLayer->DeleteSprite(pNameText);
    pNameText = Text(ZV_FONT_AGE_YE_16, Name);
    pEntryLayer->AddSprite(pNameText, pilot_keyb_x, pilot_keyb_y, kTextZ, 0, 0, 0);
    if (pCursor) ZvPlace(pCursor, pilot_keyb_x + pNameText->SizeX, pNameText->PosY + pilot_edit_height, pCursor->PosZ);
}

// The row is the first whose last key is at or past the cursor, capped at the last row. Key 14
// lies in row 1, so x = key_x + keyrow_dx + 3 * key_dx.
void ZVPilotPage::PlaceKeyCursor()
{
    int row = 0;
    while (row < kKeyRows - 1 && KeyCursor > kRowLast[row]) ++row;
    const int x = pilot_key_x + row * pilot_keyrow_dx + (KeyCursor - kRowFirst[row]) * pilot_key_dx;
    const int y = pilot_key_y + row * pilot_key_dy;
    if (pKeyHighlight) ZvPlace(pKeyHighlight, x, y, pKeyHighlight->PosZ);
}

// Returns a key from 1 to 27, or 0 for a miss. A point in row 2 at column 5 gives key 25; a column
// past the row's length gives 0.
int ZVPilotPage::KeyAt(int x, int y) const
{
    // A layout without key sizes has no keys to hit.
    if (y < pilot_key_y || pilot_key_dx <= 0 || pilot_key_dy <= 0) return 0;
    const int row = (y - pilot_key_y) / pilot_key_dy;
    if (row >= kKeyRows) return 0;
    const int left = pilot_key_x + row * pilot_keyrow_dx;
    if (x <= left) return 0;
    const int column = (x - left) / pilot_key_dx;
    return column <= kRowLast[row] - kRowFirst[row] ? kRowFirst[row] + column : 0;
}

// The delete key removes the last letter and does nothing on an empty name; other keys append
// unless the name has reached kNameMax. In both cases the highlight moves to the pressed key.
void ZVPilotPage::PressKeyAt(int x, int y)
{
    const int key = KeyAt(x, y);
    if (key == 0) return;
    if (key == kKeyDelete) {
        if (Name.empty()) return;
        Name.pop_back();
    } else {
        if (Name.size() >= kNameMax) return;
        Name += kKeys[key];
    }
    ShowEnteredName();
    KeyCursor = key;
    PlaceKeyCursor();
}

// Up and down map between rows of unequal length. Up from 5 goes to 24, and up from 9 or 10 goes
// to 27. Down from 10 goes to 19, and down from 25 goes to 6.
void ZVPilotPage::MoveKeyCursor(int gameKey)
{
    int k = KeyCursor;
    switch (gameKey) {
    case CV_GAMEKEY_LEFT:
        // Each row wraps inside itself; one wrap applies, never a second.
        --k;
        if (k == 0)
            k = 10;
        else if (k == 10)
            k = 19;
        else if (k == 19)
            k = 27;
        break;
    case CV_GAMEKEY_RIGHT:
        ++k;
        if (k == 11)
            k = 1;
        else if (k == 20)
            k = 11;
        else if (k == 28)
            k = 20;
        break;
    case CV_GAMEKEY_UP:
        if (k <= 8)
            k += 19;
        else if (k <= 10)
            k = 27;
        else if (k <= 19)
            k -= 10;
        else
            k -= 9;
        break;
    case CV_GAMEKEY_DOWN:
        if (k <= 9)
            k += 10;
        else if (k == 10)
            k = 19;
        else if (k <= 18)
            k += 9;
        else if (k == 19)
            k = 27;
        else
            k -= 19;
        break;
    case CV_GAMEKEY_RETURN:
        // Return presses whatever key lies under the highlight and leaves the cursor where that
        // key is.
        if (pKeyHighlight) PressKeyAt(pKeyHighlight->PosX + kPressOffset, pKeyHighlight->PosY + kPressOffset);
        return;
    default: return;
    }
    KeyCursor = k;
    PlaceKeyCursor();
}

// Quick repeats of the same key cycle the last letter. Three fast taps of '7' give P, then Q, then
// R; a fourth gives S, and a fifth wraps to P. A slow tap or another key starts a new letter.
void ZVPilotPage::MultiTap(int vk)
{
    const char* group = TapGroup(vk);
    if (vk == kVkEscape) {
        if (!Name.empty()) Name.pop_back();
        ShowEnteredName();
        return;
    }
    if (!group) return;
    const uint32_t now = GetTickCount();
    const int length = static_cast<int>(std::strlen(group));
    // A repeat needs a letter to replace: on an empty name the tap starts a new one.
    const bool repeat = now - TapTime < kTapMs && vk == TapKey && !Name.empty();
    if (repeat) {
        Name.back() = group[TapIndex % length];
    } else {
        TapIndex = 0;
        // A full name takes no new letter but is still redrawn.
        if (Name.size() >= kNameMax) {
            ShowEnteredName();
            return;
        }
        Name += group[0];
    }
    TapTime = now;
    TapKey = vk;
    if (++TapIndex >= length) TapIndex = 0;
    ShowEnteredName();
}

// The typewriters always advance. During name entry the bar stays put while the cursor blinks;
// otherwise the bar moves toward TargetY by at most pilot_sel_dy.
void ZVPilotPage::Tick()
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (HasNameTypewriter[slot]) NameTypewriters[slot].Tick();
    for (ZVTypewriterText& typewriter : LabelTypewriters) typewriter.Tick();
    if (Mode == 1) {
        if (pCursor) pCursor->AnimStep();
        return;
    }
    ZvPlaceY(pBar, ZvStepToward(pBar->PosY, TargetY, pilot_sel_dy));
}

// Creates and initialises the page; the other pilot hooks forward to it and need this call first.
void ZVMenuScreen::PilotPageInit()
{
    PilotPage = std::make_unique<ZVPilotPage>(*this);
    PilotPage->Init();
}
void ZVMenuScreen::PilotPageEnter() { PilotPage->Enter(); }
void ZVMenuScreen::PilotPageLeave() { PilotPage->Leave(); }
void ZVMenuScreen::PilotPageTick() { PilotPage->Tick(); }
int ZVMenuScreen::PilotPagePointer(int type, int x, int y) { return PilotPage->Pointer(type, x, y); }
int ZVMenuScreen::PilotPageKey(int type, int gameKey, int vk) { return PilotPage->Key(type, gameKey, vk); }

}  // namespace game2
