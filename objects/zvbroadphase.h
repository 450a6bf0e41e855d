// The collision pass's broad phase: for every game object, the others that the
// pass's contact and avoidance tests could find near it, in list order. Each object
// reaches max(10.0, 2 x its radius) along every axis from its position (the widest box
// any of the pair tests uses: the sphere pair box, the mesh box of the mesh's radius
// and the avoidance box of twice the other's radius); a pair whose positions differ by
// more than the larger of the two reaches on some axis cannot touch or push and is
// left out. Found by sort and sweep along the axis where the objects spread widest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class ZVObject;

class ZVBroadPhase {
public:
    // Indexes the list from its head. False, and nothing usable, when a position lies
    // so far out that differences could wrap (the pass then tests every pair).
    bool Build(ZVObject* head);

    // The list position of an object indexed by the last Build (the head is 0), -1
    // when it was not in the list then.
    int Find(const ZVObject* object) const;
    int Count() const { return static_cast<int>(objects_.size()); }
    // The objects that can meet the one at list position i, in list order.
    const int* NearBegin(int i) const { return near_.data() + start_[static_cast<size_t>(i)]; }
    const int* NearEnd(int i) const { return near_.data() + start_[static_cast<size_t>(i) + 1]; }
    ZVObject* At(int i) const { return objects_[static_cast<size_t>(i)]; }
    // The list position of the last object other than i that the pass would test
    // with it (both colliding, not both drawn as meshes), -1 when none.
    int LastTested(int i) const;

    // How far an object reaches from its position along each axis (16.16).
    static int64_t Reach(const ZVObject& object);
    // The box (16.16, every axis) within which the pass tests two spheres.
    static constexpr int32_t SphereBox = 10 * 65536;

private:
    struct Entry {
        int64_t at[3];  // the position
        int64_t reach;
        int index;
    };
    std::vector<ZVObject*> objects_;
    std::vector<Entry> sorted_;
    std::vector<std::pair<int, int>> pairs_;
    std::vector<uint32_t> start_;
    std::vector<int> found_, near_;
    std::vector<uint32_t> fill_;
    // The last two list positions of colliding objects, and of colliding objects that
    // are not drawn as meshes (-1 when fewer).
    int lastCollide_[2] = {-1, -1};
    int lastSphere_[2] = {-1, -1};
};
