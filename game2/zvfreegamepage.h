// The free-game page (page 3): two entries, "Replay" (on to the replay page) and
// "Survival" (mode 3, on to the hangar), each with a description from "MenuText.ini"
// typed out below them.
#pragma once

#include "game2/zvmenupage.h"
#include "game2/zvtypewritertext.h"

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVFreeGamePage : public ZVMenuPage {
public:
    static constexpr int kEntries = 2;  // 0 replay, 1 survival

    using ZVMenuPage::ZVMenuPage;
    ~ZVFreeGamePage() override;

    void Init() override;
    void Enter() override;
    void Leave() override;
    void Tick() override;
    int Pointer(int type, int x, int y) override;
    int Key(int type, int gameKey, int vk) override;

    // The entry's row: y of its name.
    int EntryY(int entry) const;

    ZVTypewriterText Descriptions[kEntries];
    int Selected = 0;
    int TargetY = 0;
    int free_sel_dy = 0, free_arrow_x = 0, free_butt_x = 0, free_butt_y = 0, free_butt_dy = 0, free_desc_y = 0,
        free_desc_width = 0, free_mini_x = 0, free_mini_y = 0, free_mini_sx = 0, free_mini_sy = 0;
    CVSPRITE* EntrySprites[kEntries] = {};
    CVLAYER_SPRITES* pLayer = nullptr;  // owned
    CVSPRITE* DescriptionSprites[kEntries] = {};
    ZVTypewriterText Entries[kEntries];
    CVSPRITE* pBar = nullptr;
    CVSPRITE* pArrow = nullptr;

private:
    // Entry 0 goes on to the replay page, entry 1 prepares survival for the hangar.
    void GoOn();
    void Choose(int entry);
};

}  // namespace game2
