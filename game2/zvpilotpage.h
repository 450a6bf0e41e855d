// The pilot page (page 8): the four pilot slots with name, campaign mission and
// difficulty, and the statistics of the selected pilot. Selecting a slot makes its
// pilot the active one at once. The next button (or '4') starts a new pilot in the
// selected slot: an on-screen keyboard and a phone-style multi-tap entry take a name
// of at most seven letters; accepting it gives the slot a fresh pilot. The page
// always returns to the main page and writes "gamesettings.ini" when it is left.
//
// With fewer than four pilots the slots past the list show "empty": such a slot can
// be selected but shows and activates no pilot, and a pilot created there is
// appended, so it takes the first empty slot, which becomes selected and active.
#pragma once

#include "game2/zvmenupage.h"
#include "game2/zvtypewritertext.h"

#include <cstdint>
#include <string>

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

struct ZVPilot;

class ZVPilotPage : public ZVMenuPage {
public:
    static constexpr int kSlots = 4;
    static constexpr int kStatRows = 8;
    static constexpr size_t kNameMax = 7;
    // The on-screen keyboard: index 0 is no key, 1-10 the top row, 11-19 the middle
    // row, 20-27 the bottom row ending with '<', which deletes.
    static constexpr const char* kKeys = " QWERTYUIOPASDFGHJKLZXCVBNM<";
    static constexpr int kKeyDelete = 27;
    static constexpr uint32_t kTapMs = 1000;  // a repeat tap comes within this time
    // The name that starts at the campaign's last mission.
    static constexpr const char* kSpecialName = "PALVEKO";

    using ZVMenuPage::ZVMenuPage;
    ~ZVPilotPage() override;

    void Init() override;
    void Enter() override;
    void Leave() override;
    void Tick() override;
    int Pointer(int type, int x, int y) override;
    int Key(int type, int gameKey, int vk) override;

    void BuildSlot(int slot);
    void BuildSlots();
    void ShowStats();
    void SelectPilot();
    void BeginNameEntry();
    void EndNameEntry(int accept);
    void FinishNewPilot(int accept);
    void CreatePilot();
    void ShowEnteredName();
    void PressKeyAt(int x, int y);
    void PlaceKeyCursor();
    void MoveKeyCursor(int gameKey);
    void MultiTap(int vk);

    // The key index (0-27) under a point of the on-screen keyboard, 0 for none.
    int KeyAt(int x, int y) const;
    // The slot's pilot, null for an empty slot.
    ZVPilot* PilotOfSlot(int slot) const;
    // A statistic's text: a playing time as h:mm:ss, an accuracy as "n%".
    static std::string PlayingTime(int seconds);
    static std::string Accuracy(int hits, int fired);
    // The name sprite's row of a slot (its top).
    int SlotY(int slot) const;

    CVLAYER_SPRITES* pLabelLayer = nullptr;  // owned, z 100
    CVLAYER_SPRITES* pSlotLayer = nullptr;   // owned, z 101
    CVLAYER_SPRITES* pValueLayer = nullptr;  // owned, z 102
    CVLAYER_SPRITES* pEntryLayer = nullptr;  // owned, z 180 while a name is entered
    CVSPRITE* pBar = nullptr;
    CVSPRITE* pKeyboard = nullptr;
    CVSPRITE* pCursor = nullptr;
    CVSPRITE* pKeyHighlight = nullptr;
    CVSPRITE* pNameLabel = nullptr;
    CVSPRITE* pNameText = nullptr;
    CVSPRITE* pNameField = nullptr;
    CVSPRITE* MissionSprites[kSlots] = {};
    CVSPRITE* DifficultySprites[kSlots] = {};
    CVSPRITE* NameSprites[kSlots] = {};
    CVSPRITE* StatLabels[kStatRows] = {};
    ZVTypewriterText NameTypewriters[kSlots];
    bool HasNameTypewriter[kSlots] = {};
    ZVTypewriterText LabelTypewriters[kStatRows];
    int Selected = 0;
    int TargetY = 0;
    int Mode = 0;  // 0 slot list, 1 name entry
    std::string Name;
    int KeyCursor = 1;
    uint32_t TapTime = 0;
    int TapKey = 0;
    int TapIndex = 0;

    int pilot_sel_dy = 0, pilot_butt_x = 0, pilot_butt_y = 0, pilot_butt_dy = 0, pilot_mission_x = 0,
        pilot_diff_x = 0, pilot_stat_x = 0, pilot_stat_text_x = 0, pilot_stat_text_y = 0, pilot_stat_text_dy = 0,
        pilot_edit_x = 0, pilot_edit_y = 0, pilot_edit_height = 0, pilot_keyb_x = 0, pilot_keyb_y = 0,
        pilot_key_x = 0, pilot_key_y = 0, pilot_key_dx = 0, pilot_key_dy = 0, pilot_keyrow_dx = 0,
        pilot_pilot_level_x = 0, pilot_levelback_x = 0, pilot_levelback_y = 0, pilot_level_diff_y = 0,
        pilot_level_y = 0, pilot_level_dy = 0, pilot_level_sel_dy = 0;

private:
    void SaveAndLeave();
    void LeaveNameEntry();
    // The slot a new pilot takes: the selected one, or the first empty one.
    int NewPilotSlot() const;
    CVSPRITE* Text(int font, const std::string& text);
};

}  // namespace game2
