// The first game's game class: everything that lives longer than one screen (the
// sound manager, the settings with options, key table and pilots, the current
// mission pack and mission state), the registration of its five screens, and the
// campaign transitions the screens call. It is the game context of the objects.
#pragma once

#include "base/core/cvkeymap.h"
#include "campaign/mission/zvmissionpolicy.h"
#include "game1/zvsettings.h"
#include "modules/game/cvgame.h"
#include "objects/zvgamecontext.h"
#include "plugins/script/vobjecttable.h"

#include <string>

class CVDISPLAY;
class CVSCREEN;
class CVSOUND;
class ZVMissionPack;
class ZVMissionState;

// A difficulty level: its name (from language.ini), the laser and property factors
// (1/256) and the battle screen's tick interval in milliseconds.
struct ZVDIFFICULTY {
    std::wstring Name;
    int LaserFactor;
    int PropertyFactor;
    int BattleTick;
};
extern ZVDIFFICULTY ZvDifficultyLevel[ZV_DIFFICULTY_MAX + 1];
// The row of a difficulty, held to 0-4.
const ZVDIFFICULTY& ZvDifficultyRow(int difficulty);

// The first game's mission policy: laser power scaled by the difficulty's laser
// factor, the first game's class factory and script functions, "false" as the
// condition of the template reports.
ZVMissionPolicy ZvGame1MissionPolicy();

// The four ship-property labels of the dock screen (from language.ini).
constexpr int ZV_SHIP_PROPERTIES = 4;
extern std::wstring ZvShipPropertyLabel[ZV_SHIP_PROPERTIES];

class CVZVGame : public CVGAME, public ZVGameContext {
public:
    // Starts the 3D renderer and the sound manager, reads settings.ini and
    // language.ini, and becomes the game context.
    CVZVGame();
    // Deletes the mission state, then the pack, ends the renderer, deletes the
    // sound manager and the pilots, restores the engine's key table and clears the
    // game context; the screens go with the game base.
    ~CVZVGame() override;

    void RegisterScreens(CVDISPLAY* display);
    // The colour correction of bitmaps loaded afterwards, from Settings.Gamma (0-4;
    // another value changes nothing).
    void SetGamma();
    // Reads settings.ini, applies the gamma level and makes the game's key table the
    // engine's active one.
    void LoadSettings();
    // Rewrites settings.ini: 0 on success, -1 when it could not be written.
    int SaveSettings();
    // Saves the settings when they differ from what settings.ini was last given (the
    // settings as read at the start, or as last saved, written or not): the game's
    // close keeps what the player changed whichever way the game is left, and writes
    // (and reports) nothing again after a save such as EXIT's.
    void SaveChangedSettings();

    // Campaign transitions; each answers what the screen switch answers.
    int GoHome();
    int StartMission();
    int LaunchBattle();
    int ReturnHome();
    int ShowDebriefing(int result, const char* text, int status);
    int ReplayBattle();
    int BackToMenu();
    int Exit();
    // A new mission state for the chosen mission at the pilot's difficulty; sets the
    // battle screen's tick. Answers the battle screen.
    CVSCREEN* NewMissionState();
    // Frees the loaded models, then the materials.
    static void FreeCaches();

    ZVPilot* CurrentPilot() const;
    // Makes Settings.Keys, followed by the engine's Backspace row, the engine's
    // active key table (after every load, and after the controls are edited).
    void InstallKeyTable();

    // The game context.
    int MDLLod() const override { return Settings.MDLLod; }
    int IsLight() const override { return Settings.IsLight; }
    int Trails() const override { return Settings.Trails; }
    int ReverseControl() const override { return Settings.ReverseControl; }
    int ControlMode() const override { return Settings.SteeringMode; }
    int AutoTarget() const override { return 0; }  // the first game has no aim assist
    int Difficulty() const override { return nDifficulty; }
    int LaserFactor() const override { return ZvDifficultyRow(nDifficulty).LaserFactor; }
    int PropertyFactor() const override { return ZvDifficultyRow(nDifficulty).PropertyFactor; }
    const wchar_t* PilotName() const override;
    CVSOUND* Sound() const override { return pSound; }

    ZVMissionState* pMissionState = nullptr;  // owned
    ZVMissionPack* pMissionPack = nullptr;    // owned
    CVSOUND* pSound = nullptr;                // owned
    int nDifficulty = 0;                      // 0-4, copied from the pilot for a mission
    ZVSettings Settings;
    std::wstring MissionFile;                 // the mission chosen on the home screen
    int nMissionIndex = 0;                    // its position in the pack's list
    int nCurrentPilot = -1;                   // index into Settings.Pilots; -1 none
    // The live objects of the game's scenes, the base table while the game exists
    // (a newer game's replaces it).
    VObjectTable Objects;
    VObjectTable::Base ObjectsScope{Objects};

private:
    // The game's key table, then the engine's Backspace row and the end row.
    CVGAMEKEY ActiveKeys[ZV_KEY_ROWS + 1];
    // The text of the settings as settings.ini was last given them (read or saved).
    std::string SettingsGiven;
};

// The first game that owns the screen (CVGAME::AddScreen), or null for none or another
// game: the one way the first game's screens, and its probe, reach the running game.
CVZVGame* ZvOwnerGame(const CVSCREEN* screen);
