// The second game's flight screen, "Battle" (480 x 640). Each activation builds the
// battle view (background, 3D view, radar, cockpit, tubes, HUD, overlays, fade and a
// hidden pause menu), starts the mission through the game's mission state and fills
// the player's weapon bays; each tick updates the scene, rolls the survival score and
// times the package notice, the two script text lines and the fade. The stylus steers
// a virtual stick and presses the cockpit's touch rows; the keys reach the player's
// ship as its key bits. The screen is what the scene, the game objects and the
// mission script ask for the counters, the difficulty and the script's effects
// (ZVBattleApi), and what the scene and the player ask for the end of the mission
// and the stylus (ZVBattleScreen).
//
// Lifetime: the scene reports the end of the mission from inside its update (a
// script's result, the player's death). EndMission then only records the result
// (the first of a tick wins); Tick carries out the end after the update returned
// (zvbattleend.cpp). A command that rebuilds or leaves the screen touches no member
// afterwards. One flight owns its window and layers (the view layer owns the scene,
// the scene its camera), its menus, its overlay sprites and fonts, and its table of
// live objects, installed as the current table from Create to Release.
#pragma once

#include "base/core/cvscreen.h"
#include "base/tools/cviniread.h"
#include "game2/zvbattleapi.h"
#include "objects/zvbattlescreen.h"
#include "plugins/script/vobjecttable.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

class CVFONT;
class CVLAYER_3DVECTOR;
class CVLAYER_FADE;
class CVLAYER_QBITMAP;
class CVLAYER_SPRITES;
class CVSPRITE;
class CVWINDOW;
class G3DCamera;
class UIMENU;
class ZVMissionState;
class ZVPlayer;

namespace game2 {

class CVLAYER_3DBACKGROUND;
class CVLAYER_HUD;
class CVLAYER_RADAR;
class CVZVGame;
class ZVScene;
struct ZVPilot;

// Modes of a flight, kept by the menu screen and the battle screen.
constexpr int ZV_MODE_CAMPAIGN = 1;
constexpr int ZV_MODE_REPLAY = 2;
constexpr int ZV_MODE_SURVIVAL = 3;

// One touch row of the battle screen: a rectangle (every edge belongs to it) and what
// it does.
struct ZVTouchRow {
    int32_t Left, Top, Right, Bottom, Id;
};

constexpr int ZV_TOUCH_ROWS = 7;

// The battle key table's entries the keys select (gamesettings.ini's g_BattleKeyTable).
constexpr int ZV_BATTLE_KEY_ENTRIES = 12;

class ZVBattle : public CVSCREEN, public ZVBattleScreen, public ZVBattleApi {
public:
    // "Battle", tick 25 ms, FogColors opened on "FogColors.ini", no survival lives.
    explicit ZVBattle(CVDISPLAY* display);
    // Ends a flight still built, then closes FogColors.
    ~ZVBattle() override;

    // The start hook the game calls once after making the screen (empty).
    void Init() {}
    // The parameter is the flight's mode: lives and the mission counters of the active
    // pilot, the generator's seed, then Create.
    void Activate(void* param) override;
    // EndWarpColors, then Release.
    void Deactivate() override;
    void Create() override;
    void Release() override;
    void PrePaint() override;
    void Tick() override;
    // Types 3 move, 4 down, 5 up; nothing without a view layer. The moves and the
    // release act only on the part (the flight, the pause menu, the results page)
    // where the pointer went down; a release elsewhere only lets go of the stick and
    // FIRE.
    int OnStylus(int type, int x, int y, int extra) override;
    // Types 1 down, 2 up.
    int OnKey(int type, int gameKey, int vk) override;

    // The running game (null when the screen is not in one).
    CVZVGame* Game() const;
    // The active pilot of the running game, or null.
    ZVPilot* Pilot() const;

    // Gives the named object of the menu's current page the text (nothing when absent).
    static void SetMenuText(UIMENU* menu, const char* objectName, const char* text);

    // ZVBattleApi: the active pilot's counters, the difficulty and detail, the end.
    int32_t CountLasersFired(int32_t n) override;
    int32_t CountMissileFired() override;
    int32_t CountLaserHit() override;
    int32_t CountMissileHit() override;
    int32_t CountLaserKill() override;
    int32_t CountMissileKill() override;
    int32_t GetDifficulty() const override;
    int32_t GetModelLod() const override;
    // Records the result (the first of a tick wins); Tick ends the mission after the
    // scene's update. Outside an update it ends the mission at once.
    void EndMission(int32_t result) override;
    // The package notice and the lives digit as the scene asks for them.
    bool HasPackageText() const override { return pPackageText != nullptr; }
    int32_t PackageIconY() const override;
    void EndPackageNotice() override;
    bool HasTopMessageSprite() const override;
    bool ShowLives(int32_t lives) override;
    // A touch row takes a rectangle (the HUD's pictures give rows 4 to 7).
    void SetTouchRect(int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // The ship chosen on the hangar page (the HUD's hull gauge).
    const char* ChosenShipName() const override;
    // What the player's ship asks: the cockpit's sprite layer (its target markers), the
    // pointer's offset from the stick area's centre, the end of its hull, the mode.
    CVLAYER_SPRITES* CockpitSprites() override { return pCockpitLayer; }
    int32_t PointerDX() const override { return nPointerDX; }
    int32_t PointerDY() const override { return nPointerDY; }
    void OnPlayerHullGone() override;
    int32_t Mode() const override { return nMode; }

    // The script targets (zvbattlescript.cpp).
    void SetPackageIcon(int32_t phase, const char* text) override;
    void WriteText(const char* text, int32_t x, int32_t y, int32_t time) override;
    void WriteText2(const char* text, int32_t x, int32_t y, int32_t time) override;
    void SetFogColor2(int32_t state) override;
    void PauseGame(int32_t ticks) override { nPauseTicks = ticks; }
    void PressJump(int32_t ticks) override { nJumpTicks = ticks; }
    void SetFadeLayer(int32_t r, int32_t g, int32_t b, int32_t level, int32_t step) override;
    void SetWarpColors() override;
    void EndWarpColors() override;
    G3DBGStars* Background() override;
    static int32_t GetResolution() { return 1; }
    // Forwards to the background object's tunnel: 1 when the texture was taken.
    int ChangeTunnelTexture(const char* name) override;
    void LevelCallBack() {}

    // ZVBattleScreen: the stick, the HUD's flag and the switch to the death view.
    int32_t StylusDeflectionX() const override { return nStickX; }
    int32_t StylusDeflectionY() const override { return nStickY; }
    int32_t IsHudActive() const override;
    void OnPlayerDeath() override;

    // The pause menu, only while the HUD allows it: shown, painted, the flight halted.
    void OpenPauseMenu();
    // The HUD's auto-fire switch and the player's auto-fire flag.
    void ToggleAutoFire();
    // One fade level less every nFadeStep ticks.
    void StepFade();
    // Carries out a menu command ("*ABORT", "*REPLAY", ...); fromPointer tells the
    // pointer's commands from the keys'.
    void Command(const std::wstring& command, bool fromPointer);

    // The end of the mission (zvbattleend.cpp): asks the script for the status and
    // books the flight time; the end carried out after the scene's update.
    void QueryMissionResult(int32_t result);

    // The shaped stick of the stylus for a point of the control area (left, top,
    // right, bottom): false (outputs untouched) when a side of the area is empty.
    static bool StickFromPoint(int x, int y, const int32_t area[4], bool reverse, int32_t& stickX,
                               int32_t& stickY);
    // Whether the point lies in the row's rectangle, edges included.
    static bool InRow(int x, int y, const ZVTouchRow& row);
    // The battle key table's index for a game key (and its virtual key), -1 for none.
    static int KeyIndex(int gameKey, int vk);
    // The number-pad bit of a virtual key, 0 for none.
    static uint32_t PadBit(int vk);

    // The touch rows, tested in order (rows 4 to 7 are set at run time).
    ZVTouchRow TouchRows[ZV_TOUCH_ROWS + 1];

    CVWINDOW* pWindow = nullptr;
    CVLAYER_3DVECTOR* pViewLayer = nullptr;       // owns the scene
    CVLAYER_RADAR* pRadarLayer = nullptr;
    CVLAYER_3DBACKGROUND* pBackLayer = nullptr;   // owns the background object
    CVLAYER_SPRITES* pCockpitLayer = nullptr;
    CVLAYER_HUD* pHud = nullptr;
    CVLAYER_QBITMAP* pTubesLayer = nullptr;
    CVSPRITE* pTubesSprite = nullptr;             // owned, never shown
    ZVScene* pScene = nullptr;                    // the view layer's
    G3DCamera* pCamera = nullptr;                 // the scene's
    UIMENU* pPauseMenu = nullptr;                 // owned
    UIMENU* pResultsMenu = nullptr;               // owned
    CVLAYER_SPRITES* pPauseLayer = nullptr;
    CVLAYER_SPRITES* pResultsLayer = nullptr;
    CVLAYER_FADE* pFadeLayer = nullptr;
    int32_t nFadeCount = 0;
    int32_t nFadeStep = 10;
    int32_t nMode = 0;
    uint32_t nShownScore = 0;
    CVLAYER_SPRITES* pOverlayLayer = nullptr;
    CVSPRITE* pPackageIcon = nullptr;
    CVSPRITE* pPackageText = nullptr;
    CVFONT* pSmallFont = nullptr;                 // owned
    int32_t bPackageFading = 0;
    float fPackageTime = 0.0f;
    CVSPRITE* pScoreDigit[6] = {};
    CVSPRITE* pLifeIcon = nullptr;
    CVSPRITE* pLivesDigit = nullptr;
    CVFONT* pTextFont = nullptr;                  // owned
    CVSPRITE* pText1 = nullptr;
    int32_t bText1Active = 0;
    float fText1Time = 0.0f;
    CVSPRITE* pText2 = nullptr;
    float fText2Time = 0.0f;
    int32_t bText2Active = 0;
    int32_t nStickX = 0, nStickY = 0;             // 16.16
    int32_t nPointerDX = 0, nPointerDY = 0;
    int32_t bMenuShown = 0;
    int32_t bResultsShown = 0;
    int32_t bStickHeld = 0;
    int32_t nStatus = 0;
    int32_t bSurvivalLives = 0;
    CVINISECTION FogColors;
    int32_t nPauseTicks = 0;
    int32_t nReplayMission = 0;
    // The campaign mission this flight flies: the pilot's CampaignMission when the
    // flight was launched. Flown again (CVZVGame::ReplayBattle) it stays the same,
    // though a win has moved the pilot's campaign on by then.
    int32_t nCampaignMission = 0;
    // Set by CVZVGame::ReplayBattle: the next activation flies the same mission again.
    bool bSameMissionAgain = false;
    // The 0-based mission flown: the replay page's choice in replay mode, else the
    // campaign mission of the flight.
    int32_t FlownMission() const { return nMode == ZV_MODE_REPLAY ? nReplayMission : nCampaignMission; }
    int32_t nJumpTicks = 0;
    uint32_t nKeyBits = 0;
    int32_t nRace = 0;
    uint32_t nPadBits = 0;

    // The flight's live objects (its scene's objects, the scripts' resources).
    std::unique_ptr<VObjectTable> pObjectTable;
    std::unique_ptr<VObjectTable::Scope> pObjectScope;

private:
    // The end recorded during the scene's update, carried out after it (zvbattleend.cpp).
    void RunMissionEnd(int32_t result);
    // A life lost in survival with lives left: the ship back at the arrival, the
    // flight view restored, the lives announced with a yellow flash.
    void Respawn(ZVPilot& pilot, ::ZVPlayer& player);
    // What the player's death hid or shrank, shown and sized for the flight again.
    void RestoreFlightView();
    // The flight halted: the results page with the flight's figures, the result booked.
    void ShowResults();
    // Steps of Create and the tick.
    void CreateCockpit(ZVMissionState* mission, ::ZVPlayer* player);
    void CreateOverlay();
    // The HUD seam (zvbattlehud.cpp): its paint-time update, its invalidation while a
    // menu is up, and the teardown of the HUD (first) and of the radar and cockpit
    // layers (after the view).
    void UpdateHud();
    void InvalidateHud();
    void ReleaseHud();
    void ReleaseRadarAndCockpit();
    // The HUD's stylus control area (left, top, right, bottom), null without a HUD;
    // its speed bar sprite, null without; the player's next target.
    const int32_t* ControlArea() const;
    const CVSPRITE* SpeedBar() const;
    void NextTarget(::ZVPlayer* player);
    // The player's next usable weapon: game 2's rule for game 2's player.
    static void NextWeapon(::ZVPlayer* player);
    void FillBays(ZVMissionState* mission, ::ZVPlayer* player);
    void TickPackage();
    void TickScore();
    void TickTextLine(CVSPRITE*& sprite, int32_t& active, float& time);
    // A script text line: the old sprite goes, the new one is shown at the place.
    void WriteLine(CVSPRITE*& sprite, int32_t& active, float& time, const char* text, int32_t x, int32_t y,
                   int32_t ticks);
    // A key's release on the menu shown: its command, its focus move or nothing.
    void MenuKey(int type, int gameKey);
    // A key let go while a menu is up: its number-pad bit and its entry's bits are
    // cleared as in flight, so the flight goes on without it (the player hears it
    // when the flight resumes).
    void LetGoUnderMenu(int gameKey, int vk);
    // The four steering entries' bits set or cleared by the number keys held.
    void HoldPadEntries(const int32_t* table);
    // The running game's battle key table, or null.
    const int32_t* KeyTable() const;
    void MenuStylus(int type, int x, int y);
    void FlightStylus(int type, int x, int y);
    // The parts of the screen that input reaches: the pages of the screen's record of
    // presses, so that a key or the pointer acts on a menu only when pressed under it.
    enum InputPart : int32_t { kPartFlight, kPartPause, kPartResults };
    int32_t CurrentPart() const { return bResultsShown ? kPartResults : bMenuShown ? kPartPause : kPartFlight; }
    void PressRow(const ZVTouchRow& row, int type, int x, int y);
    // Sends the player its key event.
    void SendKeys(int type, uint32_t bits);
    bool JumpIdle() const;
    UIMENU* ActiveMenu() const { return bResultsShown ? pResultsMenu : pPauseMenu; }
    CVLAYER_SPRITES* ActiveMenuLayer() const { return bResultsShown ? pResultsLayer : pPauseLayer; }

    bool created_ = false;     // between Create and Release
    bool inUpdate_ = false;    // while the scene's update runs
    bool hasPendingEnd_ = false;
    int32_t pendingEnd_ = 0;   // the first result reported during the scene's update
};

// A screen parameter that carries a number.
inline void* ZvScreenParam(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
inline int ZvScreenParamValue(void* param) { return static_cast<int>(reinterpret_cast<intptr_t>(param)); }

}  // namespace game2
