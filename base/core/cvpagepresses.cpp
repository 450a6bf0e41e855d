#include "base/core/cvpagepresses.h"

void CVPAGEPRESSES::See(int32_t page)
{
    if (page == page_) return;
    page_ = page;
    ++showing_;
}

void CVPAGEPRESSES::KeyDown(int vk, int32_t page)
{
    See(page);
    keys_[vk] = showing_;
}

bool CVPAGEPRESSES::KeyUp(int vk, int32_t page)
{
    See(page);
    const auto it = keys_.find(vk);
    if (it == keys_.end()) return true;
    const bool here = it->second == showing_;
    keys_.erase(it);
    return here;
}

void CVPAGEPRESSES::StylusDown(int32_t page)
{
    See(page);
    stylusHeld_ = true;
    stylusShowing_ = showing_;
}

bool CVPAGEPRESSES::StylusUp(int32_t page)
{
    const bool here = !StylusHeldFromElsewhere(page);
    stylusHeld_ = false;
    return here;
}

bool CVPAGEPRESSES::StylusHeldFromElsewhere(int32_t page)
{
    See(page);
    return stylusHeld_ && stylusShowing_ != showing_;
}

void CVPAGEPRESSES::Clear()
{
    keys_.clear();
    stylusHeld_ = false;
}
