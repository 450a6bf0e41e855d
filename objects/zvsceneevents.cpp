// The battle scene's script event registrations: registering and unregistering, the
// matching walks that objects and the scene's passes fire, PlayerUnHide, the
// ShipAttacked callback name and the tick's event step.
//
// Callbacks may register and unregister events while a walk of the records runs. A
// record appended then is visited by the same walk; a record unregistered, cleared or
// fired then leaves play at once (no walk visits it again) and is deleted when the
// outermost walk ends, so a walk never loses its place and never frees a record
// under itself.
#include <cstring>

#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "objects/zvtext.h"

namespace {

bool SameText(const std::unique_ptr<char[]>& text, const char* other)
{
    return text && other && std::strcmp(text.get(), other) == 0;
}

}  // namespace

ZVScene::EventWalk::~EventWalk()
{
    if (--scene_.eventWalkDepth_ > 0)
        return;
    std::erase_if(scene_.Events, [](const std::unique_ptr<ZVSceneEvent>& e) { return e->OutOfPlay; });
}

void ZVScene::DropEvent(size_t index)
{
    if (eventWalkDepth_ > 0)
        Events[index]->OutOfPlay = true;
    else
        Events.erase(Events.begin() + static_cast<std::ptrdiff_t>(index));
}

int ZVScene::RegisterTimeEvent(int32_t frames, const char* callback)
{
    auto e = std::make_unique<ZVSceneEvent>();
    e->Kind = ZVSEVENT_TIME;
    e->Value = FrameCount + static_cast<int64_t>(frames);
    e->pCallback = ZvDupText(callback);
    Events.push_back(std::move(e));
    return static_cast<int>(Events.size()) - 1;
}

int ZVScene::RegisterGroupEvent(const char* group, const char* callback)
{
    return RegisterNamedEvent(group, callback, ZVSEVENT_GROUP_DESTROYED);
}

int ZVScene::RegisterNamedEvent(const char* name, const char* callback, int32_t kind)
{
    auto e = std::make_unique<ZVSceneEvent>();
    e->Kind = kind;
    e->pName = ZvDupText(name);
    e->pCallback = ZvDupText(callback);
    Events.push_back(std::move(e));
    return static_cast<int>(Events.size()) - 1;
}

int ZVScene::RegisterPositionEvent(const G3DPosition& point, int32_t distance, const char* callback)
{
    auto e = std::make_unique<ZVSceneEvent>();
    e->Kind = ZVSEVENT_POSITION;
    e->Value = static_cast<int64_t>(distance);
    e->Point = point;
    e->pCallback = ZvDupText(callback);
    Events.push_back(std::move(e));
    return static_cast<int>(Events.size()) - 1;
}

void ZVScene::RegisterPlayerUnHide(const char* callback)
{
    UnHideEvent.pCallback = ZvDupText(callback);
    UnHideEvent.Kind = ZVSEVENT_UNHIDE;
}

void ZVScene::SetAttackedCallback(ZVObject* object, const char* callback)
{
    if (!object)
        return;
    object->AttackedCallback.reset();
    if (callback && callback[0])
        object->AttackedCallback = ZvDupText(callback);
}

void ZVScene::UnRegisterEvent(const char* callback)
{
    for (size_t i = Events.size(); i-- > 0;)
        if (!Events[i]->OutOfPlay && SameText(Events[i]->pCallback, callback))
            DropEvent(i);
}

void ZVScene::ClearEvents()
{
    for (size_t i = Events.size(); i-- > 0;)
        if (!Events[i]->OutOfPlay)
            DropEvent(i);
}

int ZVScene::EventCount() const
{
    int n = 0;
    for (const auto& e : Events)
        n += e->OutOfPlay ? 0 : 1;
    return n;
}

void ZVScene::FireMatching(int32_t kind, const char* name, const VValue* args, int count)
{
    if (!name)
        return;
    EventWalk walk(*this);
    for (size_t i = 0; i < Events.size(); ++i) {
        ZVSceneEvent& e = *Events[i];
        if (e.OutOfPlay || e.Kind != kind || !SameText(e.pName, name))
            continue;
        // The record may leave play (but not memory) during the call: keep the name.
        RunCallback(e.pCallback.get(), args, count);
    }
}

void ZVScene::FireDestroyEvents(ZVObject* object, int32_t how)
{
    if (!object)
        return;
    const VValue args[2] = {VValue::Resource(object->Handle()), VValue::Long(how)};
    EventWalk walk(*this);
    for (size_t i = 0; i < Events.size(); ++i) {
        ZVSceneEvent& e = *Events[i];
        if (e.OutOfPlay)
            continue;
        const bool group = e.Kind == ZVSEVENT_GROUP_DESTROYED && SameText(e.pName, object->Group);
        const bool named = e.Kind == ZVSEVENT_DESTROYED && SameText(e.pName, object->Name);
        if (group || named)
            RunCallback(e.pCallback.get(), args, 2);
    }
}

void ZVScene::FireDisabledEvents(ZVObject* object)
{
    if (!object)
        return;
    const VValue arg = VValue::Resource(object->Handle());
    FireMatching(ZVSEVENT_DISABLED, object->Name, &arg, 1);
}

void ZVScene::FireArrivedEvents(ZVObject* object)
{
    if (!object)
        return;
    const VValue arg = VValue::Resource(object->Handle());
    FireMatching(ZVSEVENT_ARRIVED, object->Name, &arg, 1);
}

void ZVScene::FirePickedUpEvents(ZVObject* pickup, ZVObject* picker)
{
    if (!pickup)
        return;
    const VValue args[2] = {VValue::Resource(pickup->Handle()), VValue::Resource(picker ? picker->Handle() : 0)};
    FireMatching(ZVSEVENT_PICKED_UP, pickup->Name, args, 2);
}

void ZVScene::FirePlayerUnHide()
{
    if (UnHideEvent.Kind != ZVSEVENT_UNHIDE)
        return;
    // Disarmed first, so a callback that registers again stays armed; the name is
    // moved out, so a new registration cannot free it during the call.
    UnHideEvent.Kind = ZVSEVENT_NONE;
    std::unique_ptr<char[]> callback = std::move(UnHideEvent.pCallback);
    RunCallback(callback.get(), nullptr, 0);
}

void ZVScene::TestEvents()
{
    EventWalk walk(*this);
    for (size_t i = 0; i < Events.size(); ++i) {
        ZVSceneEvent& e = *Events[i];
        if (e.OutOfPlay)
            continue;
        bool fires = false;
        if (e.Kind == ZVSEVENT_TIME) {
            fires = e.Value == FrameCount;
        } else if (e.Kind == ZVSEVENT_POSITION && pPlayer) {
            G3DPosition d = e.Point;
            d -= pPlayer->Pos;
            fires = d.Length() < e.Value;
        }
        if (!fires)
            continue;
        // The record that fires leaves play before its callback runs, so it fires once
        // whatever the callback does to the list; it is deleted when the walk ends.
        e.OutOfPlay = true;
        RunCallback(e.pCallback.get(), nullptr, 0);
    }
}
