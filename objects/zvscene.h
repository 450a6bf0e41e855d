// The battle scene: the world of one flight. Its own list (that of the 3D scene)
// holds the laser bolts; it adds the list of game objects, the list of sprite
// effects, the player's ship, the background object, the radio and top messages,
// positional sound, the nearest-enemy search, the scene side of the hyperjump and the
// script callbacks. Lists are intrusive and newest first; the scene owns everything
// in them.
//
// Lifetime: callbacks run while a walk holds its current element and may delete
// objects. While a pass runs (one tick, or any walk), deleting anything but the walk's
// own finished element only takes it out of play: it is unlinked at once, so no
// later walk, lookup, search or broadcast sees it, its handles read null, and it is
// freed once, when the outermost pass ends. Outside a pass it is freed at once.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "g3d/g3dscene.h"
#include "objects/zvbroadphase.h"
#include "objects/zvobject.h"
#include "objects/zvsceneevent.h"
#include "plugins/script/vscripthost.h"
#include "plugins/script/vstack.h"

class G3DBGStars;
class VMachine;
class ZVBattleScreen;
class ZVPlayer;

// Hyperjump states of the scene.
constexpr int32_t ZVHYPER_NONE = 0;
constexpr int32_t ZVHYPER_CHARGING = 1;
constexpr int32_t ZVHYPER_TUNNEL = 2;
constexpr int32_t ZVHYPER_LEAVING = 3;

// From this many game objects on, the collision pass uses its broad phase.
constexpr int ZVSCENE_BROAD_PHASE_FROM = 48;

// Texts of the scene keep this many characters and a terminator.
constexpr int ZVSCENE_TEXT = 256;

class ZVScene : public G3DScene, public VScriptScene {
public:
    ZVScene(CVLAYER* owner, int32_t isLight, int32_t trails);
    // Deletes every object, laser and effect, the player, the background, the camera
    // and the operand stack's scene (values left on the stack are not freed).
    ~ZVScene() override;

    using G3DScene::Draw;
    using G3DScene::Update;

    // Lists. Add links at the head (and calls OnAdd); Remove unlinks without deleting
    // (an element already out of play is left alone).
    ZVObject* AddObject(ZVObject* object);
    void RemoveObject(ZVObject* object);
    G3DObject* AddEffect(G3DObject* effect);
    void RemoveEffect(G3DObject* effect);
    // A laser bolt joins or leaves the scene's own list.
    void AddLaser(G3DObject* laser) { Add(laser); }
    void Remove(G3DObject* laser);

    // Takes the element out of its list and frees it: at once outside a pass,
    // when the outermost pass ends inside one.
    void DeleteObject(ZVObject* object);
    void DeleteEffect(G3DObject* effect);
    void DeleteLaser(G3DObject* laser);
    // True while the element has been taken out of play and waits to be freed.
    bool IsOutOfPlay(const G3DObject* element) const;

    // The first object in list order whose Name equals the text; null when none.
    ZVObject* FindObject(const char* name) const;
    // A living, colliding member of the group for the seeker: a random one within the
    // range (16.16, Manhattan distance), else the nearest (out distance = its
    // distance), else null. Distance starts at 2^60.
    ZVObject* FindTarget(ZVObject* seeker, const char* group, int64_t& distance, int32_t range);
    // Deletes every object but the player (which gets event 6, scene cleared), every
    // laser and every effect; the background stays. No OnRemoved, no destroy events.
    void DeleteAllObjects();
    // The event to every object but the source, then to every effect but the source.
    virtual void Broadcast(G3DObject* source, int type, int a, int b, G3DObject* other);
    // Event 5 (view changed) to every effect, every object and the background.
    void BroadcastViewChanged();

    // One tick: frame counter, collision pass, objects, lasers, effects, radio, a
    // pending script result that ends the battle, then the timed and positional events.
    void Update(G3DCamera* camera) override;
    // The steps of a tick; the second game replaces some.
    // The collision pass: with the broad phase from ZVSCENE_BROAD_PHASE_FROM objects
    // on, below that every pair (which costs less there).
    virtual void Collide(G3DCamera* camera);
    // The pass with the broad phase, and the pass testing every ordered pair (the
    // reference the broad phase must match), whatever the count.
    void CollideBroadPhase();
    void CollideAllPairs();
    virtual void UpdateObjects(G3DCamera* camera);
    virtual void UpdateLasers(G3DCamera* camera);
    virtual void UpdateEffects(G3DCamera* camera);
    // Shows the next queued radio line when none is shown.
    virtual void UpdateRadio();
    virtual void TestEvents();
    // Lasers, background, objects, engine trails (when on), effects, the player's HUD.
    void Draw(CVPAINTDATA* paintData, G3DCamera* camera) override;
    // The radar marks the game objects and frames the player's target.
    G3DObject* RadarObjects() override;
    G3DObject* RadarTarget() override;

    // Collision pass helpers: the push (16.16) that steers A away from B's predicted
    // sphere, 1 with a push, 0 without.
    static int ComputeAvoidance(G3DVector& push, const ZVObject& a, const ZVObject& b);

    // Sound scaled by the object's distance from the player (1.5 / distance in 16.16;
    // the player itself and an object at its position count as distance 6.0): the
    // channel, or -1 when quiet (10 or less), without a player or sound manager.
    int PlaySound(ZVObject* object, const wchar_t* file, int volume);
    // Re-scales a playing channel: half of what PlaySound gives, no cap or threshold.
    void UpdateSoundVolume(ZVObject* object, int channel, int volume);
    // The volumes these two use: PlaySound's (-1 when quiet or without a player) and
    // UpdateSoundVolume's (0 without a player).
    int PlayVolume(const ZVObject* object, int volume) const;
    int ChannelVolume(const ZVObject* object, int volume) const;
    // Queues the text's lines (at most 255 characters of it) as radio lines.
    void WriteLog(const char* text);
    // The top message with its face and speech; '@' becomes the pilot's name with the
    // first character as stored and the rest in lower case, then '%' the name as
    // stored, each in one left-to-right pass; the result keeps 255 characters.
    void WriteMsg(const char* face, const char* text, const char* speech);
    const char* TopFace() const { return pTopFace.get(); }

    // Hyperjump.
    void DoHyperJump(const char* callback);
    void SetHyperState(int32_t state);
    void OnHyperJumpPressed();
    void EnableHyperJump(int32_t) {}

    // Script callbacks: CallScript runs the function on the scene's stack (fatal when
    // no machine or no module has it); RunCallback pushes the arguments, calls, pops
    // the result into PendingResult (0 when the function left none) and leaves the
    // stack at its height before the arguments.
    void CallScript(const char* name);
    void RunCallback(const char* name, const VValue* args, int count);
    // Fires the object's ShipAttacked callback with the attacker.
    void FireAttacked(ZVObject* object, ZVObject* attacker, const char* callback);

    // Script event registrations (zvsceneevents.cpp). The registering calls append a
    // record and answer its index in Events.
    int RegisterTimeEvent(int32_t frames, const char* callback);
    int RegisterGroupEvent(const char* group, const char* callback);
    int RegisterNamedEvent(const char* name, const char* callback, int32_t kind);
    int RegisterPositionEvent(const G3DPosition& point, int32_t distance, const char* callback);
    // Arms the one-shot PlayerUnHide callback (a second registration replaces the name).
    void RegisterPlayerUnHide(const char* callback);
    // The object's ShipAttacked callback; an empty name removes it, a null object is ignored.
    void SetAttackedCallback(ZVObject* object, const char* callback);
    // Deletes every record of that callback name. While a walk of the records runs, the
    // records only leave play (no walk visits them again) and are deleted when it ends.
    void UnRegisterEvent(const char* callback);
    // Deletes every record (inside a walk, as UnRegisterEvent does).
    virtual void ClearEvents();
    // The matching walks: every matching record's callback in list order, records stay
    // (the arrival and pick-up walks are virtual so a scene can watch what it is told of).
    void FireDestroyEvents(ZVObject* object, int32_t how);
    void FireDisabledEvents(ZVObject* object);
    virtual void FireArrivedEvents(ZVObject* object);
    virtual void FirePickedUpEvents(ZVObject* pickup, ZVObject* picker);
    // Fires the armed PlayerUnHide callback once; it is disarmed before it runs.
    void FirePlayerUnHide();
    // The records in play (those a walk would still visit), in list order.
    int EventCount() const;

    int64_t FrameCount = 0;
    char RadioText[ZVSCENE_TEXT] = {};
    int32_t RadioTime = 0;
    char TopText[ZVSCENE_TEXT] = {};
    int32_t TopTime = 0;
    int32_t CollisionsOn = 1;
    char JumpCallback[ZVSCENE_TEXT] = {};
    std::deque<std::string> RadioLines;  // lines not yet shown, oldest first
    int32_t PendingResult = 0;
    int32_t HyperState = ZVHYPER_NONE;
    G3DObject* pEffects = nullptr;       // head of the effect list
    std::unique_ptr<ZVObject> pBackground;
    std::unique_ptr<ZVObject> pSavedBackground;
    int32_t SavedStarFlags = 0;
    int32_t Trails = 0;
    VMachine* pVM = nullptr;             // not owned
    std::unique_ptr<VStack> pStack;
    ZVBattleScreen* pScreen = nullptr;   // null in preview scenes
    G3DBGStars* pStars = nullptr;        // not owned
    ZVObject* pObjects = nullptr;        // head of the object list
    ZVPlayer* pPlayer = nullptr;         // also in the object list
    std::vector<std::unique_ptr<ZVSceneEvent>> Events;  // registrations in list order
    ZVSceneEvent UnHideEvent;            // Kind 9 armed, -1 disarmed

    // A pass: elements deleted while one runs are freed when the outermost ends (a
    // game's own passes over the lists open one too).
    class Pass {
    public:
        explicit Pass(ZVScene& scene) : scene_(scene) { ++scene_.passDepth_; }
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        ZVScene& scene_;
    };

protected:
    // Walks keep their next element here; unlinking moves them on.
    class WalkCursor {
    public:
        WalkCursor(ZVScene& scene, G3DObject** next);
        ~WalkCursor();
        WalkCursor(const WalkCursor&) = delete;
        WalkCursor& operator=(const WalkCursor&) = delete;

    private:
        ZVScene& scene_;
    };

    // Unlinks from a list headed by head, moving walk cursors past the element.
    template <class T>
    void Unlink(T*& head, G3DObject* element)
    {
        MoveCursorsPast(element);
        if (element->pPrev)
            element->pPrev->pNext = element->pNext;
        else
            head = static_cast<T*>(element->pNext);
        if (element->pNext)
            element->pNext->pPrev = element->pPrev;
    }
    void MoveCursorsPast(G3DObject* element);
    template <class T>
    static void LinkAtHead(T*& head, T* element)
    {
        element->pNext = head;
        if (head)
            head->pPrev = element;
        element->pPrev = nullptr;
        head = element;
        element->OnAdd();
    }
    // Frees the element now or, inside a pass, when the pass ends.
    void Bury(G3DObject* element);
    // Contact of a touching pair in the collision pass.
    void HandleContact(ZVObject* a, ZVObject* b);
    // The collision pass, with or without the broad phase.
    void CollidePass(bool broad);
    // What testing one ordered pair did: not tested, tested (the avoidance notice
    // included), a contact handled, or A taken out of play.
    enum class PairOutcome { Untested, Tested, Called, Gone };
    PairOutcome CollidePair(ZVObject* a, ZVObject* b, bool passed, int& r, G3DVector& sum);
    // A walk of Events: records taken out of play while it runs are deleted when the
    // outermost walk ends.
    class EventWalk {
    public:
        explicit EventWalk(ZVScene& scene) : scene_(scene) { ++scene_.eventWalkDepth_; }
        ~EventWalk();
        EventWalk(const EventWalk&) = delete;
        EventWalk& operator=(const EventWalk&) = delete;

    private:
        ZVScene& scene_;
    };
    // Calls the matching records' callbacks, pushing the arguments each time.
    void FireMatching(int32_t kind, const char* name, const VValue* args, int count);
    // Takes a record out of play: deleted now, or when the outermost walk ends.
    void DropEvent(size_t index);

private:
    int passDepth_ = 0;
    int eventWalkDepth_ = 0;
    G3DObject** cursors_[32] = {};
    int cursorCount_ = 0;
    std::vector<G3DObject*> outOfPlay_;
    ZVBroadPhase broadPhase_;
    std::unique_ptr<char[]> pTopFace;
};
