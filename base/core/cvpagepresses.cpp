#include "base/core/cvpagepresses.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvscreen.h"
#include "base/libc/cvvariant.h"

void CVPAGEPRESSES::See(int32_t page)
{
    if (page == page_) return;
    page_ = page;
    ++showing_;
}

void CVPAGEPRESSES::KeyDown(int vk, int32_t page, int gameKey)
{
    See(page);
    keys_[vk] = Press{showing_, gameKey};
}

bool CVPAGEPRESSES::KeyUp(int vk, int32_t page)
{
    See(page);
    const auto it = keys_.find(vk);
    if (it == keys_.end()) return true;
    const bool here = it->second.Showing == showing_;
    keys_.erase(it);
    return here;
}

uint32_t CVPAGEPRESSES::GameKeysHeldHere(int32_t page)
{
    See(page);
    uint32_t held = 0;
    for (const auto& entry : keys_)
        if (entry.second.Showing == showing_) held |= CvGameKeyBit(entry.second.GameKey);
    return held;
}

void CVPAGEPRESSES::StylusDown(int32_t page)
{
    See(page);
    stylusHeld_ = true;
    stylusShowing_ = showing_;
}

bool CVPAGEPRESSES::StylusUp(int32_t page)
{
    // Where every pointer release goes to the current screen (the second game), one
    // whose press this screen did not see was pressed on another screen.
    const bool pressed = stylusHeld_ || CvGetVariantTable().stylusFollowsPress;
    const bool here = pressed && !StylusHeldFromElsewhere(page);
    stylusHeld_ = false;
    return here;
}

bool CVPAGEPRESSES::StylusHeldFromElsewhere(int32_t page)
{
    See(page);
    return stylusHeld_ && stylusShowing_ != showing_;
}

bool CVPAGEPRESSES::Key(int type, int vk, int32_t page, int gameKey)
{
    if (type == CV_KEY_DOWN) {
        KeyDown(vk, page, gameKey);
        return true;
    }
    return type != CV_KEY_UP || KeyUp(vk, page);
}

bool CVPAGEPRESSES::Pointer(int type, int32_t page)
{
    if (type == CV_STYLUS_DOWN) {
        StylusDown(page);
        return true;
    }
    if (type == CV_STYLUS_UP) return StylusUp(page);
    return !StylusHeldFromElsewhere(page);
}

void CVPAGEPRESSES::Clear()
{
    keys_.clear();
    stylusHeld_ = false;
}
