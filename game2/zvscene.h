// The second game's battle scene: the shared scene with a collision pass every second
// frame, a z-sorted table of laser-hittable objects while the lasers move, an end
// flag that stops the tick, group pick-up events, a ShipDisabled event that fires once
// per object, radio chatter for messages without speech, a hyperjump that scripts must
// enable, and the operations behind the second game's script functions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/zvscene.h"

class ZVMissionState;

namespace game2 {

class ZVBattleApi;
struct ZVPilot;

// One laser-hittable object of the frame's table: its position in whole units.
struct ZVSceneSortEntry {
    ZVObject* object;
    int32_t x, y, z;
};

// The messages without speech: one of these radio sounds, chosen by the engine's generator.
constexpr int ZV_RADIO_SOUNDS = 7;
extern const wchar_t* const kRadioSounds[ZV_RADIO_SOUNDS];

class ZVScene : public ::ZVScene {
public:
    ZVScene(CVLAYER* owner, int32_t isLight, int32_t trails);
    ~ZVScene() override;

    // One tick: frame counter; the collision pass on odd frames while collisions are
    // on; objects; lasers with the candidate table; effects; radio; a pending result
    // ends the mission; the timed and positional events. A set end flag stops the tick
    // after the collision pass, the objects, the lasers and the effects.
    void Update(G3DCamera* camera) override;
    // The second game's collision pass.
    void Collide(G3DCamera* camera) override;
    // Builds the laser candidate table (colliding, laser-hittable objects sorted by z),
    // moves the lasers, then drops the table.
    void UpdateLasers(G3DCamera* camera) override;
    bool Ended() const override { return EndFlag != 0; }
    // The candidate of the table at that index, or null once it has been taken out of
    // play (a callback of this frame's lasers destroyed it at once).
    ZVObject* LaserCandidate(int32_t index) const;

    // Events.
    // The first object in list order whose Group equals the text, or null.
    ZVObject* FindObjectByGroup(const char* group) const;
    int RegisterGroupMemberPickedUp(const char* group, const char* callback);
    // The picked object's name and group events in list order, each with the picked
    // object twice (the picker is not passed).
    void FirePickedUpEvents(ZVObject* pickup, ZVObject* picker) override;
    // Only the first time the object is disabled, and only when a matching event
    // existed then (the object's game-2 record keeps it; an object without one, made
    // outside the second game's world, fires every time).
    void FireDisabledEvents(ZVObject* object) override;

    // Hyperjump.
    void EnableHyperJump(int32_t value) override { bHyperJumpEnabled = value; }
    // A name containing "cb_" is called at once and starts nothing; any other name is
    // kept for the end of the jump and the charge starts.
    void DoHyperJump(const char* name) override;
    void SetHyperState(int32_t state) override;
    // The player's key: force 0.
    void OnHyperJumpPressed() override { OnHyperJumpPressed(0); }
    // Nothing while the jump is not enabled (unless forced), a jump runs, or the
    // player's jump flag is -1 (unless forced); else the top message ends and
    // "cb_HyperSpaceJumpPressed" runs, its result becoming the pending result.
    void OnHyperJumpPressed(int32_t force);
    // Calls the kept jump name (the player's jump ends): the stack keeps its height and
    // no pending result is set.
    void RunJumpCallback();
    // Calls a script function leaving the stack as it was and the pending result alone.
    void CallDiscardingResult(const char* name);

    // The top message (nothing while the charge runs): ends a package notice at its
    // top place, shows for len x 3 + 100 frames, plays the speech or a radio sound,
    // keeps 256 characters of the text and then expands '@' only.
    void WriteMsg(const char* face, const char* text, const char* speech) override;

    // Operations behind the script functions.
    // The player's distance to its target >> 10 (low 32 bits); -1 without either.
    int32_t GetTargetDistance() const;
    // The weapon of the player's bay 0..3 becomes (un)usable; nothing for another bay
    // or an empty one.
    void SetWeaponBay(int32_t bay, int32_t usable);
    void AddScore(int32_t n);
    // Adds lives; the lives digit shows the new count when the screen has one.
    void AddLife(int32_t n);
    // Every living member of the group is used up (shield, hull, system -1) and
    // credited to the player; with now it also leaves at once with an explosion.
    void DestroyAllGroupMember(const char* group, int32_t now);
    // Bay 1..3: more ammo for a bay holding that weapon, else the mission's weapon of
    // that name (SMARTBOMB to bay 3) becomes the bay's chosen weapon and is copied in.
    void AddWeapon(int32_t bay, const char* name, int32_t ammo);
    // Appends CR LF and the text to "SceneLog.txt"; nothing when it cannot be opened.
    void Log(const char* text);

    int32_t bHyperJumpEnabled = 0;
    int32_t EndFlag = 0;                       // no operation sets it; the screen leaves the flight
    std::string JumpName;                      // the DoHyperJump name, at most 256 characters
    const ZVSceneSortEntry* LaserTable = nullptr;  // only while the lasers move
    int32_t LaserTableCount = 0;
    game2::ZVBattleApi* pBattle = nullptr;     // the battle screen, not owned; null in tests and previews
    ZVPilot* pPilot = nullptr;                 // the active pilot, not owned
    ZVMissionState* pMission = nullptr;        // the flight's mission state, not owned

protected:
    // Members compare by the 64-bit sum of the components' absolute differences.
    int64_t TargetDistance(const ZVObject& seeker, const ZVObject& member) const override;
    // Plays a sound: at the object through PlaySound when positional, else through the
    // sound manager at the volume as given. Answers the channel or -1.
    virtual int Play(const wchar_t* file, int volume, ZVObject* at, bool positional);

private:
    std::vector<ZVSceneSortEntry> laserTable_;
};

}  // namespace game2
