/*
 * Tracks which key and stylus presses began on the page now being shown, so that a release or a
 * held key counts only for the page that saw the press. Each page change increases a showing
 * counter. A press records the counter, and a release compares it with the current one.
 */
#include "base/core/cvpagepresses.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvscreen.h"

void CVPAGEPRESSES::See(int32_t page)
{
    // Leaving a page and coming back counts as a new showing, so presses from the earlier visit no
    // longer match.
    if (page == page_) return;
    page_ = page;
    ++showing_;
}

bool CVPAGEPRESSES::Key(int type, int vk, int32_t page, int gameKey)
{
    See(page);
    if (type == CV_KEY_DOWN) {
        keys_[vk] = Press{showing_, gameKey};
        return true;
    }
    if (type != CV_KEY_UP) return true;
    const auto it = keys_.find(vk);
    // A release without a recorded press is not credited.
    if (it == keys_.end()) return false;
    const bool here = it->second.Showing == showing_;
    keys_.erase(it);
    return here;
}

bool CVPAGEPRESSES::Pointer(int type, int32_t page)
{
    See(page);
    const bool here = stylusHeld_ && stylusShowing_ == showing_;
    if (type == CV_STYLUS_DOWN) {
        stylusHeld_ = true;
        stylusShowing_ = showing_;
        return true;
    }
    if (type == CV_STYLUS_UP) {
        stylusHeld_ = false;
        return here;
    }
    // Other pointer events count when no stylus is held or when the hold began on this showing.
    return !stylusHeld_ || here;
}

uint32_t CVPAGEPRESSES::GameKeysHeldHere(int32_t page)
{
    See(page);
    uint32_t held = 0;
    for (const auto& entry : keys_)
        if (entry.second.Showing == showing_) held |= CvGameKeyBit(entry.second.GameKey);
    return held;
}

void CVPAGEPRESSES::Clear()
{
    keys_.clear();
    stylusHeld_ = false;
}
