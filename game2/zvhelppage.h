// The help page (page 5): the page set "ui/menu.def" in a sprite layer that unrolls
// from the top of the screen (20 pixels high, 10 more a tick, to the display's
// height; every page change inside the set rolls it up again). Its pages are
// navigated with the pointer and the keys; a "BACK" object leads back to the page it
// names. The page returns only to the main page, and only from the set's first page.
#pragma once

#include "game2/zvmenupage.h"

#include <cstdint>

class CVLAYER_SPRITES;
class UIMENU;

namespace game2 {

class ZVHelpPage : public ZVMenuPage {
public:
    static constexpr int kRolledHeight = 20;
    static constexpr int kUnrollStep = 10;
    // A page whose "BACK" object leads back holds more than this many pictures;
    // with fewer the key works as Return.
    static constexpr int kBackPictures = 2;

    using ZVMenuPage::ZVMenuPage;
    ~ZVHelpPage() override;

    void Init() override;
    void Enter() override;
    void Leave() override;
    void Tick() override;
    // The pointer lights the topic it goes over; over nothing the light stays where
    // it was, and a release does not take it off. The frame's next button opens
    // the lit topic, as Right does.
    int Pointer(int type, int x, int y) override;
    // Only key-ups act. The menu screen hands the page only the releases of keys
    // pressed while it showed (its frame moving in too): a key held from the page
    // before (its press opened this one) does nothing here.
    int Key(int type, int gameKey, int vk) override;

    // The set shows its first page (also while no set is loaded).
    int OnFirstPage() const;
    // The help layer back to 20 pixels high.
    void RollUp();

    CVLAYER_SPRITES* pFadeLayer = nullptr;  // owned, z 100
    CVLAYER_SPRITES* pHelpLayer = nullptr;  // owned while the page shows, z 110
    UIMENU* pSet = nullptr;                 // owned while the page shows

private:
    // Drawn, focused on its first object, drawn again.
    void Refresh();
    // What a key let go does (Left and '1' back, Right as Return, the others to the set).
    void KeyAction(int gameKey);
    // A topic (an object that can take the light) of the set's page lies under the point.
    bool OverTopic(uintptr_t point) const;
};

}  // namespace game2
