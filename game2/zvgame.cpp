#include "game2/zvgame.h"

#include "base/core/cvglobals.h"
#include "base/sound/cvsound.h"
#include "campaign/mission/zvmissionstate.h"
#include "campaign/zvsettingsfile.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/zvmissionpack.h"
#include "game2/zvscreens.h"

#include <algorithm>

namespace game2 {

CVZVGame* ZvGame = nullptr;
CVDISPLAY* ZvDisplay = nullptr;
ZVBattle* ZvBattleScreen = nullptr;

namespace {
// The sound manager's first set-up: quality row 2, both volumes whole.
constexpr int kStartQuality = 2;
constexpr int kStartVolume = 256;
// Level n of a volume option is n << 6 to the sound manager.
constexpr int kVolumeShift = 6;
constexpr int kMenuSongVolume = 128;
// The menu screen's parameters: the page of the mode flown, or the main page.
constexpr int kMenuAfterFlight = 0;
constexpr int kMenuMainPage = 1;
// Mission-script statuses booked in the campaign.
constexpr int kStatusSuccess = 0;
constexpr int kStatus1 = 1;
constexpr int kStatus2 = 2;
}  // namespace

CVZVGame::CVZVGame() { ZvSetGameContext(this); }

CVZVGame::~CVZVGame()
{
    delete pMissionState;
    pMissionState = nullptr;
    delete pMissionPack;
    pMissionPack = nullptr;
    G3DRaster::Free();
    G3DFreeTables();
    delete pSound;
    pSound = nullptr;
    // The battle screen went with the screen list (or goes with the game base now).
    ZvBattleScreen = nullptr;
    if (ZvGameContext() == this) ZvSetGameContext(nullptr);
}

int CVZVGame::Start(CVDISPLAY* display)
{
    pDisplay = display;
    G3DRaster::Init();
    G3DInitTables();
    pSound = new CVSOUND;
    pSound->Setup(kStartQuality, kStartVolume, kStartVolume);
    pMenuScreen = new ZVMenuScreen(display);
    AddScreen(pMenuScreen);
    auto* battle = new ZVBattle(display);
    ZvBattleScreen = battle;
    battle->Init();
    AddScreen(battle);
    LoadSettings();
    return SetScreen("MENUSCREEN", ZvScreenParam(kMenuAfterFlight));
}

void CVZVGame::MuteAll()
{
    if (pSound) pSound->MuteAll();
}

void CVZVGame::UnmuteAll()
{
    if (pSound) pSound->UnmuteAll();
}

void CVZVGame::Restart()
{
    if (pSound) pSound->Restart();
}

void CVZVGame::FreeCaches()
{
    G3DModelClear();
    G3DMaterialClear();
}

int CVZVGame::ReturnToMenu(int)
{
    FreeCaches();
    if (pSound) pSound->PlayMusic(L"music/title.xm", kMenuSongVolume);
    return SetScreen("MENUSCREEN", ZvScreenParam(kMenuAfterFlight));
}

int CVZVGame::ReplayBattle()
{
    CVSCREEN* battle = FindScreen("Battle");
    if (!battle) return 0;
    const int mode = ZvBattleScreen ? ZvBattleScreen->nMode : 0;
    // The same mission again, though a win may have moved the campaign on.
    if (ZvBattleScreen) ZvBattleScreen->bSameMissionAgain = true;
    battle->Deactivate();
    // So that the switch does not deactivate it a second time.
    pCurrent = nullptr;
    return SetScreen("Battle", ZvScreenParam(mode));
}

int CVZVGame::ExitToMainMenu()
{
    SaveSettings();
    FreeCaches();
    return SetScreen("MENUSCREEN", ZvScreenParam(kMenuMainPage));
}

void CVZVGame::RecordMissionResult(int status, int flownMission)
{
    ZVPilot* pilot = ActivePilot();
    if (pilot) {
        if (MenuMode() == ZV_MODE_CAMPAIGN) {
            if (status == kStatusSuccess) {
                // Only the mission the pilot is at moves the campaign on: a won mission
                // flown again (REPLAY) is not won a second time.
                if (flownMission == pilot->CampaignMission && pilot->CampaignMission < ZV_CAMPAIGN_LAST) {
                    ++pilot->MissionsCompleted;
                    ++pilot->CampaignMission;
                }
            } else if (status == kStatus1) {
                ++pilot->Status1Count;
            } else if (status == kStatus2) {
                ++pilot->Status2Count;
            }
        }
        if (static_cast<uint32_t>(pilot->Score) > static_cast<uint32_t>(pilot->Hiscore)) pilot->Hiscore = pilot->Score;
    }
    SaveSettings();
}

void CVZVGame::SetMusicVolume(int level)
{
    Settings.MusicVolume = level;
    if (pSound) pSound->SetMusicVolume(level << kVolumeShift);
}

void CVZVGame::SetSoundVolume(int level)
{
    Settings.SoundVolume = level;
    if (pSound) pSound->SetSoundVolume(level << kVolumeShift);
}

void CVZVGame::SetSoundQuality(int quality)
{
    Settings.SoundQuality = quality;
    if (pSound) pSound->SetQuality(quality);
}

void CVZVGame::LoadSettings()
{
    // A pilot's campaign mission is held to the pack's missions: the pack is read
    // first (the menu reads it again before it shows a mission).
    if (!pMissionPack) pMissionPack = new ZVMissionPack(L"PIR");
    ZvLoadSettingsFile(Settings, "gamesettings.ini", static_cast<int>(pMissionPack->Missions.size()));
    settingsGiven_ = ZvSettingsText(Settings);
    if (!pSound) return;
    pSound->SetSoundVolume(Settings.SoundVolume << kVolumeShift);
    pSound->SetMusicVolume(Settings.MusicVolume << kVolumeShift);
    pSound->SetQuality(Settings.SoundQuality);
}

int CVZVGame::SaveSettings()
{
    settingsGiven_ = ZvSettingsText(Settings);
    std::string why;
    if (ZvWriteSettings(Settings, L"gamesettings.ini", &why) == 0) return 0;
    ZvReportFailedSave(L"gamesettings.ini", why);
    return -1;
}

void CVZVGame::SaveChangedSettings()
{
    if (ZvSettingsText(Settings) != settingsGiven_) SaveSettings();
}

ZVPilot* CVZVGame::ActivePilot() const
{
    const int n = Settings.ActPilot;
    if (n < 0 || n >= static_cast<int>(Settings.Pilots.size())) return nullptr;
    return Settings.Pilots[static_cast<size_t>(n)].get();
}

int CVZVGame::MenuMode() const { return pMenuScreen ? pMenuScreen->Mode : 0; }

int CVZVGame::Difficulty() const
{
    const ZVPilot* pilot = ActivePilot();
    return pilot ? std::clamp(pilot->Difficulty, 0, ZV_DIFFICULTY_HARD) : 0;
}

const wchar_t* CVZVGame::PilotName() const
{
    pilotName_.clear();
    if (const ZVPilot* pilot = ActivePilot()) {
        for (unsigned char c : pilot->Name) pilotName_ += static_cast<wchar_t>(c);
    }
    return pilotName_.c_str();
}

}  // namespace game2
