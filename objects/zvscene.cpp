/*
 * Runs a battle scene over three linked lists, objects (pObjects), laser bolts (pFirst) and
 * effects (pEffects), plus the player, background and camera, while letting handlers delete
 * elements mid-walk. A walking loop registers its next pointer as a WalkCursor, which
 * MoveCursorsPast can advance past an element being taken out. While a Pass is open, Bury
 * unregisters a deleted element's handle and parks it in outOfPlay_; the outermost Pass frees it
 * on ending. Update drives a tick: collisions, objects, lasers, effects, radio, then mission end
 * or event tests.
 */
#include "objects/zvscene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/libc/cverror.h"
#include "base/libc/cvrandom.h"
#include "base/sound/cvsound.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "objects/zvbattlescreen.h"
#include "objects/zvgamecontext.h"
#include "objects/zvhyperspace.h"
#include "objects/zvplayer.h"
#include "objects/zvtext.h"
#include "plugins/script/vmachine.h"

ZVScene::ZVScene(CVLAYER* owner, int32_t isLight, int32_t trails)
    : G3DScene(owner), Trails(trails), pStack(std::make_unique<VStack>())
{
    IsLight = isLight;
    outOfPlay_.reserve(64);
}

ZVScene::~ZVScene()
{
    DeleteAllObjects();
    // DeleteAllObjects keeps the player linked, so it is unlinked and freed here. Anything still
    // parked is freed next, then the camera.
    if (pPlayer) {
        Unlink(pObjects, pPlayer);
        delete pPlayer;
        pPlayer = nullptr;
    }
    for (G3DObject* o : outOfPlay_) delete o;
    delete pCamera;
    pCamera = nullptr;
}

// --- lists ---------------------------------------------------------------

ZVScene::WalkCursor::WalkCursor(ZVScene& scene, G3DObject** next) : scene_(scene)
{
    // Walks may nest at most 32 deep. Each cursor holds its slot until its destructor runs, so
    // cursors must end in reverse order of creation, as scoped ones do.
    CV_ASSERT(scene_.cursorCount_ < 32);
    scene_.cursors_[scene_.cursorCount_++] = next;
}

ZVScene::WalkCursor::~WalkCursor()
{
    --scene_.cursorCount_;
}

ZVScene::Pass::~Pass()
{
    if (--scene_.passDepth_ > 0)
        return;
    // Freeing may run destructors that delete more; take the list first.
    while (!scene_.outOfPlay_.empty()) {
        G3DObject* o = scene_.outOfPlay_.back();
        scene_.outOfPlay_.pop_back();
        delete o;
    }
}

// Must run while element is still linked, since it reads element->pNext. Example: a walk at A has
// next = B; removing B moves that next to C, so the loop neither visits B nor follows its stale
// link.
void ZVScene::MoveCursorsPast(G3DObject* element)
{
    for (int i = 0; i < cursorCount_; ++i)
        if (*cursors_[i] == element)
            *cursors_[i] = element->pNext;
}

// A linear search, cheap when nothing is parked. Being out of play means already unlinked, which
// the Remove and Delete methods below rely on to avoid unlinking twice.
bool ZVScene::IsOutOfPlay(const G3DObject* element) const
{
    return !outOfPlay_.empty() && std::find(outOfPlay_.begin(), outOfPlay_.end(), element) != outOfPlay_.end();
}

// Every caller shown unlinks the element first. Outside any pass it is freed at once; inside one,
// the Pass destructor frees it later.
void ZVScene::Bury(G3DObject* element)
{
    if (passDepth_ == 0) {
        delete element;
        return;
    }
    // Handles (weak references, script resources) read null from now on.
    if (auto* live = dynamic_cast<VObject*>(element); live && live->Table())
        live->Table()->Unregister(live->Handle());
    outOfPlay_.push_back(element);
}

ZVObject* ZVScene::AddObject(ZVObject* object)
{
    LinkAtHead(pObjects, object);
    return object;
}

void ZVScene::RemoveObject(ZVObject* object)
{
    if (!IsOutOfPlay(object))
        Unlink(pObjects, object);
}

G3DObject* ZVScene::AddEffect(G3DObject* effect)
{
    LinkAtHead(pEffects, effect);
    return effect;
}

void ZVScene::RemoveEffect(G3DObject* effect)
{
    if (!IsOutOfPlay(effect))
        Unlink(pEffects, effect);
}

void ZVScene::Remove(G3DObject* laser)
{
    if (!IsOutOfPlay(laser))
        Unlink(pFirst, laser);
}

void ZVScene::DeleteObject(ZVObject* object)
{
    if (IsOutOfPlay(object))
        return;
    Unlink(pObjects, object);
    if (object == pPlayer)
        pPlayer = nullptr;
    Bury(object);
}

void ZVScene::DeleteEffect(G3DObject* effect)
{
    if (IsOutOfPlay(effect))
        return;
    Unlink(pEffects, effect);
    Bury(effect);
}

void ZVScene::DeleteLaser(G3DObject* laser)
{
    if (IsOutOfPlay(laser))
        return;
    Unlink(pFirst, laser);
    Bury(laser);
}

// --- lookup --------------------------------------------------------------

ZVObject* ZVScene::FindObject(const char* name) const
{
    for (G3DObject* o = pObjects; o; o = o->pNext) {
        auto* z = static_cast<ZVObject*>(o);
        if (std::strcmp(z->Name, name ? name : "") == 0)
            return z;
    }
    return nullptr;
}

namespace {

// |c| of the component's low 32 bits, in 32 bits.
uint32_t Abs32(int64_t component)
{
    // Example: -5 has low bits 0xFFFFFFFB with the top bit set, giving 5. Bits above 32 are
    // dropped first, and 0x80000000 stays 0x80000000.
    const uint32_t c = static_cast<uint32_t>(component);
    return (c & 0x80000000u) ? 0u - c : c;
}

bool IsCandidate(const ZVObject& o, const char* group)
{
    return o.IsDying == 0 && o.IsCollide && std::strcmp(o.Group, group) == 0;
}

}  // namespace

int64_t ZVScene::TargetDistance(const ZVObject& seeker, const ZVObject& o) const
{
    // Sums the three absolute differences with wraparound in 32 bits, then reads the sum as
    // signed, so a sum of 2^31 or more comes back negative. Example: differences 1, -2 and 3 give
    // 6.
    const uint32_t sum = Abs32(o.Pos.GetX() - seeker.Pos.GetX()) + Abs32(o.Pos.GetY() - seeker.Pos.GetY()) +
                         Abs32(o.Pos.GetZ() - seeker.Pos.GetZ());
    return static_cast<int32_t>(sum);
}

ZVObject* ZVScene::FindTarget(ZVObject* seeker, const char* group, int64_t& distance, int32_t range)
{
    // The distance stays 2^60 when nothing is returned or when the pick is random. Only the
    // nearest-beyond-range search lowers it.
    distance = int64_t(1) << 60;
    if (!group || !*group)
        return nullptr;
    int candidates = 0, inRange = 0;
    for (G3DObject* g = pObjects; g; g = g->pNext) {
        auto* o = static_cast<ZVObject*>(g);
        // SearchMark records each object's class for the passes below: -1 for not a candidate, -2
        // for within range, otherwise its distance.
        o->SearchMark = -1;
        if (!IsCandidate(*o, group))
            continue;
        ++candidates;
        const int64_t d = TargetDistance(*seeker, *o);
        if (d <= range) {
            o->SearchMark = -2;
            ++inRange;
        } else {
            o->SearchMark = d;
        }
    }
    if (candidates == 0)
        return nullptr;
    ZVObject* result = nullptr;
    // With no candidate within range, the nearest one beyond it is picked. The strict < keeps the
    // earliest in list order on a tie, and marks of 0 or below are never picked.
    if (inRange == 0) {
        for (G3DObject* g = pObjects; g; g = g->pNext) {
            auto* o = static_cast<ZVObject*>(g);
            if (o->SearchMark > 0 && o->SearchMark < distance) {
                result = o;
                distance = o->SearchMark;
            }
        }
        return result;
    }
    // The pick comes from the engine's generator, so a seeded run picks the same.
    int k = CvRand() % inRange;
    for (G3DObject* g = pObjects; g; g = g->pNext) {
        auto* o = static_cast<ZVObject*>(g);
        if (o->IsDying == 0 && o->IsCollide && o->SearchMark == -2 && k-- == 0)
            return o;
    }
    return nullptr;
}

void ZVScene::DeleteAllObjects()
{
    Pass pass(*this);
    if (pPlayer)
        pPlayer->SetTarget(nullptr);
    G3DObject* next = nullptr;
    {
        WalkCursor cursor(*this, &next);
        for (G3DObject* o = pObjects; o; o = next) {
            next = o->pNext;
            if (o == pPlayer) {
                // The player stays linked and only hears that the scene was cleared; every other
                // object is unlinked and buried.
                pPlayer->OnEvent(this, ZVEVENT_SCENE_CLEARED, 0, 0, nullptr);
                continue;
            }
            Unlink(pObjects, o);
            Bury(o);
        }
    }
    while (pFirst) {
        G3DObject* laser = pFirst;
        Unlink(pFirst, laser);
        Bury(laser);
    }
    while (pEffects) {
        G3DObject* effect = pEffects;
        Unlink(pEffects, effect);
        Bury(effect);
    }
}

void ZVScene::Broadcast(G3DObject* source, int type, int a, int b, G3DObject* other)
{
    Pass pass(*this);
    // A destroyed object's script events fire before anything hears of it.
    if (type == ZVEVENT_DESTROYED)
        FireDestroyEvents(dynamic_cast<ZVObject*>(source), a);
    for (int list = 0; list < 2; ++list) {
        G3DObject* next = nullptr;
        WalkCursor cursor(*this, &next);
        for (G3DObject* o = list == 0 ? pObjects : pEffects; o; o = next) {
            next = o->pNext;
            if (o != source)
                o->OnEvent(this, type, a, b, other);
        }
    }
}

void ZVScene::BroadcastViewChanged()
{
    Pass pass(*this);
    for (int list = 0; list < 2; ++list) {
        G3DObject* next = nullptr;
        WalkCursor cursor(*this, &next);
        // Effects come before objects here, the reverse of Broadcast. The background, which is in
        // no list, hears last.
        for (G3DObject* o = list == 0 ? pEffects : pObjects; o; o = next) {
            next = o->pNext;
            o->OnEvent(this, ZVEVENT_VIEW_CHANGED, 0, 0, nullptr);
        }
    }
    if (pBackground)
        pBackground->OnEvent(this, ZVEVENT_VIEW_CHANGED, 0, 0, nullptr);
}

// --- the tick ------------------------------------------------------------

void ZVScene::Update(G3DCamera* camera)
{
    Pass pass(*this);
    FrameCount += 1;
    if (!camera)
        camera = pCamera;
    if (CollisionsOn)
        Collide(camera);
    UpdateObjects(camera);
    UpdateLasers(camera);
    UpdateEffects(camera);
    UpdateRadio();
    // With a screen and a pending result, the mission ends at once and TestEvents is skipped for
    // this tick.
    if (pScreen && PendingResult != 0) {
        pScreen->EndMission(PendingResult);
        return;
    }
    TestEvents();
}

void ZVScene::UpdateObjects(G3DCamera* camera)
{
    Pass pass(*this);
    G3DObject* next = nullptr;
    WalkCursor cursor(*this, &next);
    for (G3DObject* g = pObjects; g && !Ended(); g = next) {
        next = g->pNext;
        auto* o = static_cast<ZVObject*>(g);
        // Finished: it has unlinked itself. A callback may already have taken it out
        // of play; then it is freed with the others.
        if (o->Update(this, camera) != 0 || IsOutOfPlay(o))
            continue;
        // A finished object is freed at once, not parked. pPlayer is cleared first so no later
        // code reaches the freed player.
        if (o == pPlayer)
            pPlayer = nullptr;
        o->OnRemoved(this);
        delete o;
    }
}

void ZVScene::UpdateLasers(G3DCamera* camera)
{
    Pass pass(*this);
    G3DObject* next = nullptr;
    WalkCursor cursor(*this, &next);
    for (G3DObject* o = pFirst; o; o = next) {
        next = o->pNext;
        if (o->Update(this, camera) == 0 && !IsOutOfPlay(o))
            delete o;
    }
}

void ZVScene::UpdateEffects(G3DCamera* camera)
{
    Pass pass(*this);
    G3DObject* next = nullptr;
    WalkCursor cursor(*this, &next);
    for (G3DObject* o = pEffects; o; o = next) {
        next = o->pNext;
        if (o->Update(this, camera) == 0 && !IsOutOfPlay(o))
            delete o;
    }
}


void ZVScene::Draw(CVPAINTDATA* paintData, G3DCamera*)
{
    // The camera argument is ignored; everything draws through the scene's own pCamera. Engine
    // bursts go over all objects, effects over those, and the HUD comes last while the player's
    // Hull is 0 or more.
    G3DScene::Draw(paintData, pCamera);
    if (pBackground)
        pBackground->Draw(this, pCamera);
    for (G3DObject* o = pObjects; o; o = o->pNext)
        o->Draw(this, pCamera);
    if (Trails)
        for (G3DObject* o = pObjects; o; o = o->pNext)
            static_cast<ZVObject*>(o)->DrawEngineBursts(this, pCamera);
    for (G3DObject* o = pEffects; o; o = o->pNext)
        o->Draw(this, pCamera);
    if (pPlayer && pPlayer->Hull >= 0)
        pPlayer->DrawHUD(this, pCamera);
}
