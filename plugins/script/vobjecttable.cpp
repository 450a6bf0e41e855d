#include "plugins/script/vobjecttable.h"

#include "base/libc/cverror.h"

namespace {
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;

VObjectTable* gCurrent = nullptr;
}  // namespace

// ---- VObjectTable ----

VObjectTable::~VObjectTable()
{
    for (Slot& s : slots_) {
        if (s.object) {
            s.object->table_ = nullptr;
            s.object->handle_ = 0;
        }
    }
    if (gCurrent == this) gCurrent = nullptr;
}

VRes VObjectTable::Register(VObject* object)
{
    CV_ASSERT(object != nullptr);
    uint32_t slot;
    // Reuse a released slot only when a good number are waiting, so a stale handle
    // meets its slot again as late as possible.
    if (free_.size() > 1024 || (slots_.size() >= kSlotMask && !free_.empty())) {
        slot = free_.front();
        free_.pop_front();
    } else {
        CV_ASSERT(slots_.size() < kSlotMask);
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[slot].object = object;
    ++live_;
    return (slots_[slot].generation << kSlotBits) | (slot + 1);
}

void VObjectTable::Unregister(VRes handle)
{
    if (!Resolve(handle)) return;
    uint32_t slot = (handle & kSlotMask) - 1;
    Slot& s = slots_[slot];
    s.object = nullptr;
    s.generation = (s.generation & kGenerationMask) + 1;
    if (s.generation > kGenerationMask) s.generation = 1;
    free_.push_back(slot);
    --live_;
}

VObject* VObjectTable::Resolve(VRes handle) const
{
    uint32_t index = handle & kSlotMask;
    if (index == 0 || index > slots_.size()) return nullptr;
    const Slot& s = slots_[index - 1];
    if (s.generation != (handle >> kSlotBits)) return nullptr;
    return s.object;
}

VObjectTable* VObjectTable::Current() { return gCurrent; }

VObjectTable::Scope::Scope(VObjectTable& table) : previous_(gCurrent) { gCurrent = &table; }

VObjectTable::Scope::~Scope() { gCurrent = previous_; }

// ---- VObject ----

VObject::VObject()
{
    // An object that scripts may refer to is made while its world's table is installed.
    CV_ASSERT(VObjectTable::Current() != nullptr);
    table_ = VObjectTable::Current();
    handle_ = table_->Register(this);
}

VObject::~VObject()
{
    if (table_) table_->Unregister(handle_);
}
