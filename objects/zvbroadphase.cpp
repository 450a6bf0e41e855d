#include "objects/zvbroadphase.h"

#include <algorithm>

#include "objects/zvobject.h"

namespace {

// Positions beyond this on any axis could make the tests' 64-bit differences wrap.
constexpr int64_t kFar = int64_t(1) << 61;

uint64_t Magnitude(int64_t c) { return c < 0 ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c); }

// Keeps the last two list positions seen: latest first.
void Remember(int (&last)[2], int index)
{
    last[1] = last[0];
    last[0] = index;
}

} // namespace

int64_t ZVBroadPhase::Reach(const ZVObject& object)
{
    const int64_t twice = 2 * static_cast<int64_t>(object.Radius);
    return twice > SphereBox ? twice : int64_t(SphereBox);
}

bool ZVBroadPhase::Build(ZVObject* head)
{
    objects_.clear();
    sorted_.clear();
    pairs_.clear();
    lastCollide_[0] = lastCollide_[1] = lastSphere_[0] = lastSphere_[1] = -1;
    for (G3DObject* g = head; g; g = g->pNext) {
        auto* o = static_cast<ZVObject*>(g);
        const G3DPosition& p = o->Pos;
        if (Magnitude(p.GetX()) > kFar || Magnitude(p.GetY()) > kFar || Magnitude(p.GetZ()) > kFar)
            return false;
        const int index = static_cast<int>(objects_.size());
        const int64_t reach = Reach(*o);
        objects_.push_back(o);
        sorted_.push_back({{p.GetX(), p.GetY(), p.GetZ()}, reach, index});
        if (o->IsCollide) {
            Remember(lastCollide_, index);
            if (o->DrawMode != 0)
                Remember(lastSphere_, index);
        }
    }

    // Sweep along the axis where the positions spread widest: every pair whose reach
    // intervals overlap there, kept when the positions lie within the larger reach on
    // every axis.
    int axis = 0;
    if (!sorted_.empty()) {
        int64_t low[3], high[3];
        for (int k = 0; k < 3; ++k)
            low[k] = high[k] = sorted_[0].at[k];
        for (const Entry& e : sorted_)
            for (int k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], e.at[k]);
                high[k] = std::max(high[k], e.at[k]);
            }
        for (int k = 1; k < 3; ++k)
            if (high[k] - low[k] > high[axis] - low[axis])
                axis = k;
    }
    std::sort(sorted_.begin(), sorted_.end(),
              [axis](const Entry& a, const Entry& b) { return a.at[axis] - a.reach < b.at[axis] - b.reach; });
    for (size_t i = 0; i < sorted_.size(); ++i) {
        const Entry& a = sorted_[i];
        const int64_t end = a.at[axis] + a.reach;
        for (size_t j = i + 1; j < sorted_.size() && sorted_[j].at[axis] - sorted_[j].reach <= end; ++j) {
            const Entry& b = sorted_[j];
            // Both positions are within 2^61 of 0, so the differences cannot wrap.
            const uint64_t limit = static_cast<uint64_t>(a.reach > b.reach ? a.reach : b.reach);
            if (Magnitude(a.at[0] - b.at[0]) <= limit && Magnitude(a.at[1] - b.at[1]) <= limit &&
                Magnitude(a.at[2] - b.at[2]) <= limit)
                pairs_.emplace_back(a.index, b.index);
        }
    }

    // Each object's neighbours in list order: first in the order found, then turned
    // over (the neighbours of j listed as i runs up through the list), which sorts them.
    const size_t n = objects_.size();
    start_.assign(n + 1, 0);
    for (const auto& [a, b] : pairs_) {
        ++start_[static_cast<size_t>(a) + 1];
        ++start_[static_cast<size_t>(b) + 1];
    }
    for (size_t i = 0; i < n; ++i)
        start_[i + 1] += start_[i];
    found_.resize(start_[n]);
    near_.resize(start_[n]);
    fill_.assign(start_.begin(), start_.end() - 1);
    for (const auto& [a, b] : pairs_) {
        found_[fill_[static_cast<size_t>(a)]++] = b;
        found_[fill_[static_cast<size_t>(b)]++] = a;
    }
    fill_.assign(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < n; ++i)
        for (uint32_t k = start_[i]; k < start_[i + 1]; ++k)
            near_[fill_[static_cast<size_t>(found_[k])]++] = static_cast<int>(i);
    return true;
}

int ZVBroadPhase::Find(const ZVObject* object) const
{
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] == object)
            return static_cast<int>(i);
    return -1;
}

int ZVBroadPhase::LastTested(int i) const
{
    const ZVObject& a = *objects_[static_cast<size_t>(i)];
    if (!a.IsCollide)
        return -1;
    // A sphere is tested with every colliding object, a mesh only with spheres.
    const int(&last)[2] = a.DrawMode != 0 ? lastCollide_ : lastSphere_;
    return last[0] == i ? last[1] : last[0];
}
