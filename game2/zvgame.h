// The second game's application object: it owns the two screens ("MENUSCREEN" and
// "Battle"), the sound manager, the settings with the pilot profiles and the control
// tables, and the mission state and pack of the flight being prepared or flown; it
// moves between menu and battle and books a finished flight into the active pilot.
// It is the game context of the objects.
#pragma once

#include "game2/zvobject2rules.h"
#include "game2/zvsettings.h"
#include "modules/game/cvgame.h"
#include "objects/zvgamecontext.h"
#include "objects/zvworld.h"
#include "plugins/script/vobjecttable.h"

#include <memory>
#include <string>

class CVDISPLAY;
class CVSOUND;
class ZVMissionState;

namespace game2 {

class ZVBattle;
class ZVMenuScreen;
class ZVMissionPack;

// The context's laser and property factors (1/256) in the second game: always 1, no
// scaling. Its difficulty works through its own object rules instead (enemy shields,
// hulls, turn steps and laser power grown per level, the player's shield charge and
// lock time), which ask the battle screen for the level.
constexpr int ZV_NEUTRAL_FACTOR = 256;

class CVZVGame : public CVGAME, public ZVGameContext {
public:
    // Option defaults, one empty profile list, no screens; becomes the game context.
    CVZVGame();
    // Deletes the mission state, the pack and the sound manager, ends the renderer
    // and clears the game context; the pilots go with the settings, the screens
    // with the game base.
    ~CVZVGame() override;

    // Renderer and tables, the sound manager, the menu and battle screens in that
    // order, the settings (applied to the sound manager), then the menu screen with
    // parameter 0. Answers the final switch.
    int Start(CVDISPLAY* display);

    // Sound hooks of the game base: mute, unmute and restart the sound manager.
    void Hook1() override { MuteAll(); }
    void Hook2() override { UnmuteAll(); }
    void Hook4() override { Restart(); }
    void MuteAll();
    void UnmuteAll();
    void Restart();

    // A flight left for the menu: caches freed, "music/title.xm" at 128, the menu
    // with parameter 0 (it opens the page of the mode flown).
    int ReturnToMenu(int result);
    // The flight again: the battle is deactivated and activated afresh with its mode,
    // flying the same mission.
    int ReplayBattle();
    // Saves the settings, frees the caches and opens the menu's main page (parameter 1).
    int ExitToMainMenu();
    // Books a finished flight with the mission script's status into the active
    // pilot (campaign counters in mode 1; the hiscore in every mode), then saves. A
    // win moves the campaign on (MissionsCompleted and CampaignMission + 1, up to the
    // last mission) only when the mission flown is the pilot's campaign mission.
    void RecordMissionResult(int status, int flownMission);

    // Volume levels 0-4 (the sound manager gets level << 6) and the quality row.
    void SetMusicVolume(int level);
    void SetSoundVolume(int level);
    void SetSoundQuality(int quality);

    void SetDefaultKeys() { Settings.Controls.SetDefaultKeys(); }
    // Reads the mission pack when none is read yet, then gamesettings.ini (each
    // pilot's campaign mission held to the pack's missions), and applies the sound
    // settings.
    void LoadSettings();
    // Rewrites gamesettings.ini: 0 on success; -1 when it could not be written, with
    // a warning that names the reason (the old file stays, the game goes on).
    int SaveSettings();
    // Saves the settings when they differ from what gamesettings.ini was last given
    // (the settings as read at the start, or as last saved, written or not): the
    // game's close keeps what the player changed on any page, and writes (and
    // reports) nothing again after the exit sequence's save.
    void SaveChangedSettings();

    // Frees the loaded models, then the materials.
    static void FreeCaches();
    // The active pilot (ActPilot always names one after a load).
    ZVPilot* ActivePilot() const;
    // The menu screen's mode; 0 without a menu screen.
    int MenuMode() const;

    // The game context.
    int MDLLod() const override { return Settings.ModLod; }
    int IsLight() const override { return Settings.IsLight; }
    int Trails() const override { return Settings.EngineTrails; }
    int ReverseControl() const override { return Settings.ReverseControl; }
    int ControlMode() const override { return 0; }
    int AutoTarget() const override { return Settings.AutoTarget; }
    int Difficulty() const override;
    int LaserFactor() const override { return ZV_NEUTRAL_FACTOR; }
    int PropertyFactor() const override { return ZV_NEUTRAL_FACTOR; }
    const wchar_t* PilotName() const override;
    CVSOUND* Sound() const override { return pSound; }

    ZVMissionState* pMissionState = nullptr;  // owned
    ZVMissionPack* pMissionPack = nullptr;    // owned
    CVSOUND* pSound = nullptr;                // owned
    CVDISPLAY* pDisplay = nullptr;
    ZVMenuScreen* pMenuScreen = nullptr;      // held by the screen list
    ZVSettings Settings;
    std::string ChosenShipName;               // the ship last chosen on the hangar page
    // The game's world, current while the game exists: the live objects of its scenes
    // and the second game's object rules (the battle screen hands the rules its
    // counters and difficulty, game2::Rules2(*World)->SetBattle).
    std::unique_ptr<ZVWorld> World = game2::MakeWorld2();
    ZVWorld::Scope WorldScope{*World};

private:
    mutable std::wstring pilotName_;  // the wide copy PilotName answers
    // The text of the settings as gamesettings.ini was last given them (read or saved).
    std::string settingsGiven_;
};

// Set by GameCreate (the game and its display) and by Start (the battle screen).
extern CVZVGame* ZvGame;
extern CVDISPLAY* ZvDisplay;
extern ZVBattle* ZvBattleScreen;

}  // namespace game2
