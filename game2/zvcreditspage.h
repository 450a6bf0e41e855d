// The credits page (page 6): a credits picture and the version text "V1.0" fading
// in over 32 ticks. Its exit button and the keys Left and '1' return to the main
// page (the page machine handles them).
#pragma once

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVMenuScreen;

class ZVCreditsPage {
public:
    explicit ZVCreditsPage(ZVMenuScreen& menu) : menu_(menu) {}
    ~ZVCreditsPage();
    ZVCreditsPage(const ZVCreditsPage&) = delete;
    ZVCreditsPage& operator=(const ZVCreditsPage&) = delete;

    void Init();
    void Enter();
    void Leave();
    void Tick();

    CVLAYER_SPRITES* pLayer = nullptr;  // owned while the page shows
    CVSPRITE* pPicture = nullptr;
    int credits_butt_x = 0, credits_butt_y = 0, credits_mini_x = 0, credits_mini_y = 0, credits_mini_sx = 0,
        credits_mini_sy = 0;
    CVSPRITE* pVersion = nullptr;

private:
    ZVMenuScreen& menu_;
};

}  // namespace game2
