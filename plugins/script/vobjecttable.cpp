#include "plugins/script/vobjecttable.h"

#include "base/libc/cverror.h"

namespace {
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;
}  // namespace

VObjectTable& VObjectTable::Instance()
{
    static VObjectTable table;
    return table;
}

VRes VObjectTable::Register(void* object)
{
    VObjectTable& t = Instance();
    CV_ASSERT(object != nullptr);
    uint32_t slot;
    // Reuse a released slot only when a good number are waiting, so a stale handle
    // meets its slot again as late as possible.
    if (t.free_.size() > 1024 || (t.slots_.size() >= kSlotMask && !t.free_.empty())) {
        slot = t.free_.front();
        t.free_.pop_front();
    } else {
        CV_ASSERT(t.slots_.size() < kSlotMask);
        slot = static_cast<uint32_t>(t.slots_.size());
        t.slots_.push_back({});
    }
    t.slots_[slot].object = object;
    ++t.live_;
    return (t.slots_[slot].generation << kSlotBits) | (slot + 1);
}

void VObjectTable::Unregister(VRes handle)
{
    VObjectTable& t = Instance();
    if (!Resolve(handle)) return;
    uint32_t slot = (handle & kSlotMask) - 1;
    Slot& s = t.slots_[slot];
    s.object = nullptr;
    s.generation = (s.generation & kGenerationMask) + 1;
    if (s.generation > kGenerationMask) s.generation = 1;
    t.free_.push_back(slot);
    --t.live_;
}

void* VObjectTable::Resolve(VRes handle)
{
    VObjectTable& t = Instance();
    uint32_t index = handle & kSlotMask;
    if (index == 0 || index > t.slots_.size()) return nullptr;
    const Slot& s = t.slots_[index - 1];
    if (s.generation != (handle >> kSlotBits)) return nullptr;
    return s.object;
}

int VObjectTable::Count() { return Instance().live_; }
