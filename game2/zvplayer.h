// The second game's player ship: the shared player under the second game's rules
// with its own flight controls (the difficulty sets how fast the ship turns), four
// weapon bays with a smart bomb, automatic fire, three tracked targets with
// on-screen markers, a shorter hyperjump through the background's tunnel and a
// cockpit-free death view. The battle screen (reached through the scene's
// ZVBattleApi and ZVBattleScreen) hands it key bits, stylus values and buttons.
//
// Members of the shared player it uses for the second game's meaning:
//   Keys: the key bit word (ZVKEY2_* below); TurnRate, PitchRate: the steering rates;
//   CurrentBay: -1 before the first NextWeapon; HyperPhase: 1 charge, 2 enter, 3 exit;
//   HyperRunning: a jump runs (the scene sets it); StylusFire: the fire button is held;
//   FireToggle: the HUD's auto-fire switch; ChargeCounter: frames spent charging;
//   BaysChanged: the HUD redraws the bays (1 at start); PlayerTick: frames since the
//   last missile (0 at start).
#pragma once

#include <cstdint>
#include <memory>

#include "objects/zvhandle.h"
#include "objects/zvplayer.h"

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVBattleApi;
class ZVScene;

// The key bit word the battle screen hands over.
constexpr int32_t ZVKEY2_LEFT = 0x1;
constexpr int32_t ZVKEY2_RIGHT = 0x2;
constexpr int32_t ZVKEY2_UP = 0x4;
constexpr int32_t ZVKEY2_DOWN = 0x8;
constexpr int32_t ZVKEY2_DIRECTIONS = 0xF;
constexpr int32_t ZVKEY2_FIRE = 0x100;
constexpr int32_t ZVKEY2_FASTER = 0x400;
constexpr int32_t ZVKEY2_SLOWER = 0x800;
// Key codes that act on a press.
constexpr int32_t ZVKEYCODE2_TARGET = 64;
constexpr int32_t ZVKEYCODE2_JUMP = 128;
constexpr int32_t ZVKEYCODE2_FIRE = 256;
constexpr int32_t ZVKEYCODE2_WEAPON = 512;

// The marker sprites' file: phase 1 the current target, 0 the tracked ones; 2 and 3
// the current target of kind 3 and of other kinds when it is off screen.
inline constexpr const char* ZV_MARKER_FILE = "gfx/hud/target.spr";
constexpr int ZV_MARKERS = 4;
constexpr int ZV_TRACKED = 3;
// The smart bomb's template name; its bay calls this script function instead of
// launching a missile.
inline constexpr const char* ZV_SMARTBOMB = "SMARTBOMB";
inline constexpr const char* ZV_SMARTBOMB_CALLBACK = "SmartBombActivated";

// One tracked target: the object (null once gone) and its distance when entered.
struct ZVTracked {
    ZVHandle<ZVObject> object;
    int32_t distance = 0;
};

// Where DrawTargetMarker put a marker (for the probe and the tests).
struct ZVMarkerPlace {
    int32_t x = 0, y = 0;
    bool offScreen = false;
};

// The cockpit's lower edge at screen x (the polyline through (0, 470), (50, 460),
// (90, 410), (150, 400), (190, 370), (290, 370), (330, 400), (390, 410), (430, 460),
// (480, 470)): a marker below it would stand behind the cockpit.
int32_t ZvCockpitEdge(int32_t x);

class ZVPlayer : public ::ZVPlayer {
public:
    // The scene the ship flies in (its battle screen gives the cockpit layer the four
    // markers join; without one there are no markers). Named "ThePlayer", a player
    // under the rules, not scaled by the difficulty, invisible.
    explicit ZVPlayer(::ZVScene* scene);
    // Takes the markers out of the cockpit layer and deletes them, unless the layer
    // is gone already (it deleted them with itself).
    ~ZVPlayer() override;

    // The forms that carry the attacker (lasers hit through them).
    using ::ZVObject::OnEvent;
    using ::ZVObject::OnHit;

    int Update(G3DScene* scene, G3DCamera* camera) override;
    // 1 hit (flash, sound, damage unless from the own group), 2 destroyed (of the
    // target), 6 scene cleared, 3 key (OnKey with the changed bits, then the
    // fighter's handling), 4 collision (flash, then the fighter's handling).
    int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other) override;
    // A hit as event 1 handles it (lasers hit through here with their shooter).
    void OnHit(G3DScene* scene, int damage, int kind, const G3DVector* impact) override;
    // Only a press (event 1) acts on the changed bits: next target, hyperjump, the
    // refusal sound of fire, next weapon; the key bit word takes the mask always.
    void OnKey(G3DScene* scene, int32_t mask, int32_t event, int32_t changed) override;
    // The four markers.
    void DrawHUD(G3DScene* scene, G3DCamera* camera) override;
    void SetPropertyById(CVINIKEY& values, int id, ::ZVScene* scene) override;
    void GetPropertyById(CVINIKEY& out, int id, int index) override;
    void StartDying(G3DScene* scene, G3DCamera* camera) override;
    // Always 0; the battle's EndMission(2) at frame 250 (long explosion) or 150.
    int DyingUpdate(G3DScene* scene, G3DCamera* camera) override;
    // Scanning the target; the fighter's lock while a lock-on missile bay is selected.
    int UpdateLock() override;
    // Within 2049023 (31.27) and the difficulty's cone (z above 63000, 63500, 64500).
    int InLockCone(ZVObject* object, int32_t* distance = nullptr) override;

    void UpdateControls(ZVScene* scene, G3DCamera* camera);
    void HyperCharge(ZVScene* scene);
    void HyperEnter(ZVScene* scene);
    void HyperExit(ZVScene* scene);
    void FireWeapon(ZVScene* scene);
    // The next bay that can fire (a laser, or a missile bay with ammunition), at most
    // one pass over the bays; lock state 3 and the fire latch cleared.
    void NextWeapon();
    // Another bay with the same missile and ammunition, else bay 0.
    void SwitchToSameMissile();
    void UpdateTracking(ZVScene* scene, int32_t selectNext);
    ZVObject* FindNextTarget(ZVScene* scene, int32_t type);
    bool IsInSight(ZVObject* object) const;
    int32_t DistanceTo(ZVObject* object) const;
    void UpdateAimFlag(ZVObject* target);
    // Places marker `marker` for the target; with isCurrent the bracket in view.
    ZVMarkerPlace DrawTargetMarker(ZVObject* target, G3DCamera* camera, int32_t& distance, int32_t lockState,
                                   int32_t isCurrent, int marker);
    // The selected bay's weapon, or null (outside 0..3 or empty).
    ZVWeaponInfo* Bay() const { return CurrentWeapon(); }
    // The selected bay may fire: the ship may use weapons and the bay exists and is usable.
    bool BayUsable() const;
    // The battle screen (null in previews and tests without one).
    ZVBattleApi* Battle() const;
    CVSPRITE* Marker(int i) const { return i >= 0 && i < ZV_MARKERS ? pMarker[i] : nullptr; }

    int32_t AmmoChanged = 0;   // set by every missile shot for the HUD
    int32_t WasHit = 0;        // set by every hit or collision event
    ZVTracked Tracked[ZV_TRACKED];
    ZVScene* pScene = nullptr;

private:
    // The hit's screen flash through the battle's fade layer.
    void Flash();
    // The difficulty 0..2 of the battle.
    int32_t Difficulty() const;
    bool AutoTarget() const;
    // The laser values of the bay copied into the ship.
    void TakeLaser(const ZVWeaponInfo& weapon);
    // Deletes the markers from the layer that holds them when it is still there.
    void DropMarkers();

    CVSPRITE* pMarker[ZV_MARKERS] = {};  // in the cockpit layer, which holds them
    CVLAYER_SPRITES* markerLayer_ = nullptr;
    ZVBattleApi* markerBattle_ = nullptr;  // the battle screen that holds the layer
};

}  // namespace game2
