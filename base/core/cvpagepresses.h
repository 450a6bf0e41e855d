// Which page of a screen each held key and the pointer were pressed on, so that a
// release acts only where its press came: on the page now shown, and on this showing
// of it. A screen names the page that input now reaches by a number of its own (0
// where it has one page) and gives it with every event. Pages are told apart by their
// showings: a page left and shown again while a key is held is another showing, and
// that key's release is one of another page.
//
// Every screen keeps one record (CVSCREEN::Presses), which the screen switch clears:
// a screen shown again is a new showing of all its pages. So a release whose press
// the record did not see on this showing acts nowhere, whoever hands it over: a
// pointer held across a round trip to another screen and let go where it was
// pressed (the first game hands the release to the screen of the press), one
// pressed on another screen (the second game hands it to the current one), a debug
// key (its press never reaches a screen). A screen may still let such a release end
// what its press began (a scroll, the stick, a pressed look); only the tap or key
// action is held back.
#pragma once

#include <cstdint>
#include <map>

class CVPAGEPRESSES {
public:
    // Notes the page shown now: a page other than the one noted last starts a new
    // showing. Every call below notes its page first.
    void See(int32_t page);

    // A key event (CV_KEY_DOWN or CV_KEY_UP) on page: whether it acts there. A press
    // is recorded and acts; gameKey, when given, is the game key it stands for. A
    // release acts when its press came on this showing of the page, and forgets it.
    bool Key(int type, int vk, int32_t page, int gameKey = -1);
    // A pointer event (CV_STYLUS_*) on page: whether it acts there. A press is recorded
    // and acts; a release acts when its press came on this showing of the page; a move
    // acts unless the record saw the pointer's press on another showing (its moves
    // reach nothing here). After Clear the record knows no press: a pointer still held
    // from before the screen was shown again moves as one never pressed, so its moves
    // act (they light what they pass over; nothing that starts with a press, the stick
    // or a scroll, follows them), and its release acts nowhere.
    bool Pointer(int type, int32_t page);

    // The game keys (bits as in the held-key mask) held with their press on this
    // showing of page: a page that repeats a held key repeats only these, not one held
    // from the page before.
    uint32_t GameKeysHeldHere(int32_t page);

    // Forgets every press: the screen is shown anew.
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
