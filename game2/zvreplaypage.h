// The replay page (page 11): the titles of the campaign missions the active pilot
// has reached, as a list scrolled a row at a time; the chosen one becomes the menu's
// ReplayMission and the hangar loads it. The choice (list top and mission) is
// remembered when the page is left forward and restored on entry, until a pilot is
// selected. The list holds only missions the pack has.
#pragma once

#include "game2/zvmenupage.h"

#include <cstdint>

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVReplayPage : public ZVMenuPage {
public:
    // Where the rows of a tap are counted from inside the list layer (the sample
    // layout's top margin is the same).
    static constexpr int kTapRowOrigin = 10;

    using ZVMenuPage::ZVMenuPage;
    ~ZVReplayPage() override;

    void Init() override;
    void Enter() override;
    void Leave() override;
    void Tick() override;
    int Pointer(int type, int x, int y) override;
    // Down and Up move the choice (Left, '1' back, Right, Return, '4' on to the hangar).
    int Key(int type, int gameKey, int vk) override;
    void BuildList();

    // The choice remembered (leaving forward) and forgotten (a pilot selected).
    void RememberChoice();
    void ForgetChoice();

    CVLAYER_SPRITES* pTitleLayer = nullptr;  // owned, z 100
    CVLAYER_SPRITES* pListLayer = nullptr;   // owned, z 101
    CVSPRITE* pBar = nullptr;                // owned while outside the title layer
    CVSPRITE* pArrow = nullptr;              // likewise
    CVSPRITE* pUpArrow = nullptr;
    CVSPRITE* pDownArrow = nullptr;
    int LastMission = 0;
    int BarMoving = 0;
    int ListTop = 0;
    int BarY = 0, BarTargetY = 0;
    int Shift = 0, ShiftTarget = 0;
    int Scrolling = 0;
    int SelectedRow = 0;
    int LastVisibleRow = 0;
    int DownHeld = 0, UpHeld = 0;
    int32_t ReplayLastTop = 0;
    int32_t ReplayLastMission = 0;

    int replay_sel_dy = 0, replay_arrow_x = 0, replay_selectmission_x = 0, replay_selectmission_y = 0,
        replay_arrow_up_x = 0, replay_arrow_up_y = 0, replay_arrow_down_x = 0, replay_arrow_down_y = 0,
        replay_butt_x = 0, replay_butt_y = 0, replay_butt_dy = 0, replay_butt_num = 0, replay_area_x = 0,
        replay_area_y = 0, replay_area_sx = 0, replay_area_sy = 0, replay_area_topmargin = 0;

private:
    void ScrollDown();
    void ScrollUp();
    void MoveDown();
    void MoveUp();
    bool BarInLayer() const;
};

}  // namespace game2
