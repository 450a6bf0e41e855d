/*
 * Drives one tick of the second game's battle scene and its script events. Update runs the
 * collision pass, objects, lasers, effects and radio in that order, checking the end flag between
 * them, then either ends the mission on a pending result or tests events. UpdateLasers publishes a
 * z-sorted candidate table that LaserCandidate reads only during the base laser update. The
 * pick-up and disabled event walks run matching callbacks in registration order.
 */
#include "game2/zvscene.h"

#include <algorithm>
#include <cstring>

#include "game2/zvbattleapi.h"
#include "game2/zvcollide2.h"
#include "game2/zvobject2record.h"
#include "objects/zvplayer.h"

namespace game2 {

ZVScene::ZVScene(CVLAYER* owner, int32_t isLight, int32_t trails) : ::ZVScene(owner, isLight, trails) {}

ZVScene::~ZVScene() = default;

// --- the tick ------------------------------------------------------------

void ZVScene::Update(G3DCamera* camera)
{
    Pass pass(*this);
    // Counted before the test, so the frame that makes the count odd runs the collision pass.
    FrameCount += 1;
    if (!camera)
        camera = pCamera;
    // Every second frame: the pass runs on odd counts.
    if (CollisionsOn && (FrameCount & 1) != 0)
        Collide(camera);
    if (Ended())
        return;
    UpdateObjects(camera);
    if (Ended())
        return;
    UpdateLasers(camera);
    if (Ended())
        return;
    UpdateEffects(camera);
    if (Ended())
        return;
    UpdateRadio();
    // A pending result needs the battle screen; it ends the mission and skips this tick's events.
    if (pBattle && PendingResult != 0) {
        pBattle->EndMission(PendingResult);
        return;
    }
    TestEvents();
}

void ZVScene::Collide(G3DCamera* camera)
{
    CollidePass2(*this, camera);
}

void ZVScene::UpdateLasers(G3DCamera* camera)
{
    laserTable_.clear();
    for (G3DObject* g = pObjects; g; g = g->pNext) {
        auto* o = static_cast<ZVObject*>(g);
        // Positions drop their 16 fraction bits to whole units, e.g. 0x28000 >> 16 gives 2.
        if (o->IsCollide && o->IsLaserTarget)
            laserTable_.push_back({o, static_cast<int32_t>(o->Pos.GetX() >> 16), static_cast<int32_t>(o->Pos.GetY() >> 16),
                                   static_cast<int32_t>(o->Pos.GetZ() >> 16)});
    }
    // Stable, so objects at equal z keep list order.
    std::stable_sort(laserTable_.begin(), laserTable_.end(),
              [](const ZVSceneSortEntry& a, const ZVSceneSortEntry& b) { return a.z < b.z; });
    // The table is visible only during the base laser update; afterwards LaserCandidate answers
    // null.
    LaserTable = laserTable_.empty() ? nullptr : laserTable_.data();
    LaserTableCount = static_cast<int32_t>(laserTable_.size());
    ::ZVScene::UpdateLasers(camera);
    LaserTable = nullptr;
    LaserTableCount = 0;
    laserTable_.clear();
}

ZVObject* ZVScene::LaserCandidate(int32_t index) const
{
    if (!LaserTable || index < 0 || index >= LaserTableCount)
        return nullptr;
    ZVObject* o = LaserTable[index].object;
    return IsOutOfPlay(o) ? nullptr : o;
}

// --- events --------------------------------------------------------------

ZVObject* ZVScene::FindObjectByGroup(const char* group) const
{
    for (G3DObject* g = pObjects; g; g = g->pNext) {
        auto* o = static_cast<ZVObject*>(g);
        // A null group matches like an empty text.
        if (std::strcmp(o->Group, group ? group : "") == 0)
            return o;
    }
    return nullptr;
}

int ZVScene::RegisterGroupMemberPickedUp(const char* group, const char* callback)
{
    // Group pick-up events share the named event list, told apart by kind.
    return RegisterNamedEvent(group, callback, ZVSEVENT_GROUP_PICKED_UP);
}

void ZVScene::FirePickedUpEvents(ZVObject* pickup, ZVObject*)
{
    if (!pickup)
        return;
    const VValue args[2] = {VValue::Resource(pickup->Handle()), VValue::Resource(pickup->Handle())};
    EventWalk walk(*this);
    // Indexing with the size re-read each pass stays valid if a callback adds events.
    for (size_t i = 0; i < Events.size(); ++i) {
        ZVSceneEvent& e = *Events[i];
        if (e.OutOfPlay || !e.pName)
            continue;
        const bool named = e.Kind == ZVSEVENT_PICKED_UP && std::strcmp(e.pName.get(), pickup->Name) == 0;
        const bool group = e.Kind == ZVSEVENT_GROUP_PICKED_UP && std::strcmp(e.pName.get(), pickup->Group) == 0;
        if (named || group)
            RunCallback(e.pCallback.get(), args, 2);
    }
}

void ZVScene::FireDisabledEvents(ZVObject* object)
{
    if (!object)
        return;
    ZVObjectRecord2* record = Record2(*object);
    if (record && record->bDisabledFired)
        return;
    const VValue arg = VValue::Resource(object->Handle());
    Pass pass(*this);  // a callback deleting the object leaves it in memory until the end
    EventWalk walk(*this);
    for (size_t i = 0; i < Events.size(); ++i) {
        ZVSceneEvent& e = *Events[i];
        if (e.OutOfPlay || e.Kind != ZVSEVENT_DISABLED || !e.pName || std::strcmp(e.pName.get(), object->Name) != 0)
            continue;
        RunCallback(e.pCallback.get(), &arg, 1);
        if (record)
            record->bDisabledFired = 1;
    }
}

int64_t ZVScene::TargetDistance(const ZVObject& seeker, const ZVObject& member) const
{
    // Each difference and the sum wrap in 64 bits, as the positions do.
    auto abs64 = [](int64_t a, int64_t b) {
        // E.g. a 3, b 5: d wraps to 2^64 - 2, its top bit is set, and 0 - d gives 2.
        const uint64_t d = static_cast<uint64_t>(a) - static_cast<uint64_t>(b);
        return (d >> 63) ? 0 - d : d;
    };
    const uint64_t sum = abs64(member.Pos.GetX(), seeker.Pos.GetX()) + abs64(member.Pos.GetY(), seeker.Pos.GetY()) +
                         abs64(member.Pos.GetZ(), seeker.Pos.GetZ());
    return static_cast<int64_t>(sum);
}

}  // namespace game2
