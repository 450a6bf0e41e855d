#include "plugins/script/vobjecttable.h"

#include "base/libc/cverror.h"

namespace {
constexpr uint32_t kSlotBits = 20;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
constexpr uint32_t kGenerationMask = (1u << (32 - kSlotBits)) - 1;

// Table seeds: 1 for the first table, then steps of 1237 through 1 to 2047, so the
// seeds of tables made one after another lie at least 810 apart: a slot of one table
// meets another table's generation only after hundreds of reuses.
constexpr uint32_t kSeedSpan = 2047;
constexpr uint32_t kSeedStep = 1237;
uint32_t gNextSeed = 0;

VObjectTable::Scope* gInnermost = nullptr;
}  // namespace

// ---- VObjectTable ----

VObjectTable::VObjectTable() : seed_(1 + gNextSeed)
{
    gNextSeed = (gNextSeed + kSeedStep) % kSeedSpan;
}

VObjectTable::~VObjectTable()
{
    for (Slot& s : slots_) {
        if (s.object) {
            s.object->table_ = nullptr;
            s.object->handle_ = 0;
        }
    }
    // Scopes that still name the table install none from now on.
    for (Scope* scope = gInnermost; scope; scope = scope->outer_)
        if (scope->table_ == this) scope->table_ = nullptr;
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
        slots_.push_back({nullptr, seed_});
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

VObjectTable* VObjectTable::Current() { return gInnermost ? gInnermost->table_ : nullptr; }

VObjectTable::Scope::Scope(VObjectTable& table, bool nested) : table_(&table), outer_(gInnermost), nested_(nested)
{
    gInnermost = this;
}

VObjectTable::Scope::~Scope()
{
    // Find the link to this scope; every scope that began inside a nested one must
    // have ended, else the table it brings back would not be the one in use.
    Scope** link = &gInnermost;
    while (*link && *link != this) {
        CV_ASSERT(!nested_ || !(*link)->nested_);
        link = &(*link)->outer_;
    }
    if (*link) *link = outer_;
}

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
