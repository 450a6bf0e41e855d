// The credits page (page 6): a credits picture and the version text "V1.0" fading
// in over 32 ticks. Its exit button and the keys Left and '1' return to the main
// page (the page machine handles them).
#pragma once

#include "game2/zvmenupage.h"

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVCreditsPage : public ZVMenuPage {
public:
    using ZVMenuPage::ZVMenuPage;
    ~ZVCreditsPage() override;

    void Init() override;
    void Enter() override;
    void Leave() override;
    void Tick() override;

    CVLAYER_SPRITES* pLayer = nullptr;  // owned while the page shows
    CVSPRITE* pPicture = nullptr;
    int credits_butt_x = 0, credits_butt_y = 0, credits_mini_x = 0, credits_mini_y = 0, credits_mini_sx = 0,
        credits_mini_sy = 0;
    CVSPRITE* pVersion = nullptr;
};

}  // namespace game2
