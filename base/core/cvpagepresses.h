// Which page of a screen each held key and the pointer were pressed on, so that a
// release acts only on the page where its press came. A screen with pages (a page
// set, tabs, a menu over its view) names the page that input now reaches by a number
// of its own and gives it with every event. Pages are told apart by their showings:
// a page left and shown again while a key is held is another showing, and that key's
// release is one of another page.
//
// A key's release whose press was not recorded acts: the window procedure hands a
// screen only the releases of keys pressed while it was current, and a screen clears
// the record when it is activated. So does the pointer's in the first game, where the
// release goes only to the screen that got the press; in the second game every
// pointer release goes to the current screen, so one whose press was not recorded was
// pressed on another screen and does not act.
#pragma once

#include <cstdint>
#include <map>

class CVPAGEPRESSES {
public:
    // Notes the page shown now: a page other than the one noted last starts a new
    // showing. Every call below notes its page first.
    void See(int32_t page);

    // A key's press on page; gameKey, when given, is the game key it stands for.
    void KeyDown(int vk, int32_t page, int gameKey = -1);
    // The release of vk on page: whether it acts there (its press came on this showing
    // of the page, or was not recorded). Forgets the press.
    bool KeyUp(int vk, int32_t page);
    // The game keys (bits as in the held-key mask) held with their press on this
    // showing of page: a page that repeats a held key repeats only these, not one held
    // from the page before.
    uint32_t GameKeysHeldHere(int32_t page);

    // The pointer's press on page.
    void StylusDown(int32_t page);
    // The pointer's release on page: whether it acts there (its press came on this
    // showing; see above for one not recorded). Forgets the press.
    bool StylusUp(int32_t page);
    // Whether the pointer is held from a press on another showing: its moves act on
    // nothing here.
    bool StylusHeldFromElsewhere(int32_t page);

    // A key event (CV_KEY_DOWN or CV_KEY_UP) on page: a press is recorded and answers
    // true; a release answers as KeyUp.
    bool Key(int type, int vk, int32_t page, int gameKey = -1);
    // A pointer event (CV_STYLUS_*) on page: whether it acts there. A press is recorded
    // and acts; a release answers as StylusUp, a move acts unless the pointer is held
    // from elsewhere.
    bool Pointer(int type, int32_t page);

    // Forgets every press (a screen's activation).
    void Clear();

private:
    int32_t page_ = 0;
    uint32_t showing_ = 0;
    struct Press {
        uint32_t Showing = 0;
        int GameKey = -1;
    };
    std::map<int, Press> keys_;  // vk -> its press
    bool stylusHeld_ = false;
    uint32_t stylusShowing_ = 0;
};
