// The free-game page (page 3): two entries, "Replay" (on to the replay page) and
// "Survival" (mode 3, on to the hangar), each with a description from "MenuText.ini"
// typed out below them.
#pragma once

#include "game2/zvtypewritertext.h"

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVMenuScreen;

class ZVFreeGamePage {
public:
    static constexpr int kEntries = 2;  // 0 replay, 1 survival

    explicit ZVFreeGamePage(ZVMenuScreen& menu) : menu_(menu) {}
    ~ZVFreeGamePage();
    ZVFreeGamePage(const ZVFreeGamePage&) = delete;
    ZVFreeGamePage& operator=(const ZVFreeGamePage&) = delete;

    void Init();
    void Enter();
    void Leave();
    void Tick();
    int Pointer(int type, int x, int y);
    int Key(int type, int gameKey, int vk);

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
    ZVMenuScreen& menu_;
};

}  // namespace game2
