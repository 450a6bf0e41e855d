/*
 * Holds the state that outlives any one screen and the campaign moves between screens. The
 * constructor starts the renderer and sound, reads the settings and the localized names, and
 * becomes the game context. The destructor undoes that in reverse. The difficulty table feeds both
 * the mission policy and the game-context getters through ZvDifficultyRow. Each transition frees
 * caches or state as needed, then answers what SetScreen answers. SettingsGiven records the last
 * text handed to settings.ini, so SaveChangedSettings writes only when something changed.
 */
#include "game1/zvgame.h"

#include "base/core/cvglobals.h"
#include "base/libc/cverror.h"
#include "base/libc/cvtools.h"
#include "base/sound/cvsound.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "platform/platform.h"
#include "game1/zvbattle.h"
#include "game1/zvdebriefing.h"
#include "game1/zvdock.h"
#include "game1/zvhome.h"
#include "game1/zvmissionpack.h"
#include "campaign/mission/zvclassfactory.h"
#include "campaign/mission/zvmissionstate.h"
#include "campaign/zvsettingsfile.h"
#include "plugins/script/api/zvapi.h"
#include "game1/zvmenu.h"
#include "modules/game/cvscreen_gameframe.h"

#include <algorithm>
#include <string>

// The dynamic_cast yields null when the screen belongs to a game of another type.
CVZVGame* ZvOwnerGame(const CVSCREEN* screen) { return screen ? dynamic_cast<CVZVGame*>(screen->pGame) : nullptr; }

// The names start empty; the constructor fills them from language.ini.
ZVDIFFICULTY ZvDifficultyLevel[ZV_DIFFICULTY_MAX + 1] = {
    {L"", 742, 755, 29}, {L"", 640, 614, 28}, {L"", 576, 576, 27}, {L"", 499, 524, 26}, {L"", 448, 473, 25},
};

std::wstring ZvShipPropertyLabel[ZV_SHIP_PROPERTIES];

const ZVDIFFICULTY& ZvDifficultyRow(int difficulty)
{
    // Out-of-range levels are held to the ends: difficulty 7 reads row 4 {448, 473, 25}, and -1
    // reads row 0.
    return ZvDifficultyLevel[std::clamp(difficulty, 0, ZV_DIFFICULTY_MAX)];
}

ZVMissionPolicy ZvGame1MissionPolicy()
{
    ZVMissionPolicy policy;
    // The lambda reads the row on every call, so it follows whatever difficulty the mission
    // passes.
    policy.laserFactor = [](int difficulty) { return ZvDifficultyRow(difficulty).LaserFactor; };
    policy.createObjectOfClass = ZvCreateGame1Object;
    policy.apiTable = ZvApiTable;
    policy.fatalExpression = L"false";
    return policy;
}

namespace {

// The engine table's Backspace row (a key the game's table leaves out).
constexpr CVGAMEKEY kBackspace{VK_BACK, CV_GAMEKEY_BACKSPACE};

}  // namespace

CVZVGame::CVZVGame()
{
    G3DRaster::Init();
    G3DInitTables();
    pSound = new CVSOUND;
    // The settings must be read before the sound setup, which takes its quality and volumes from
    // them; the volumes are scaled by 64.
    LoadSettings();
    pSound->Setup(Settings.SoundQuality, Settings.MusicVolume * 64, Settings.SoundVolume * 64);

    CVINIREAD language;
    language.Load(L"language.ini");
    for (int i = 0; i <= ZV_DIFFICULTY_MAX; ++i)
        ZvDifficultyLevel[i].Name = CvWiden(language.GetString("", "difficulty", "exe", 0, i));
    for (int i = 0; i < ZV_SHIP_PROPERTIES; ++i)
        ZvShipPropertyLabel[i] = CvWiden(language.GetString("", "shippropery", "exe", 0, i));
    // Set last, once the sound and settings the context getters answer from exist.
    ZvSetGameContext(this);
}

CVZVGame::~CVZVGame()
{
    // The mission state holds the pack as pPack (set in NewMissionState), so it is deleted before
    // the pack.
    delete pMissionState;
    pMissionState = nullptr;
    delete pMissionPack;
    pMissionPack = nullptr;
    G3DRaster::Free();
    G3DFreeTables();
    CvCurrentScreen = nullptr;
    delete pSound;
    pSound = nullptr;
    Settings.Pilots.clear();
    // The engine table is restored only when the active one is still this game's, so a table
    // installed by another game stays.
    if (CvGameKeyTable == ActiveKeys) CvGameKeyTable = CvEngineGameKeys;
    if (ZvGameContext() == this) ZvSetGameContext(nullptr);
}

void CVZVGame::RegisterScreens(CVDISPLAY* display)
{
    AddScreen(new ZVMenu(display));
    AddScreen(new ZVHome(display));
    AddScreen(new ZVShipSelect(display));
    AddScreen(new ZVBattle(display));
    auto* debriefing = new ZVDebriefing(display);
    // The interval is set before the screen joins the game.
    debriefing->SetInitialInterval();
    AddScreen(debriefing);
}

void CVZVGame::SetGamma()
{
    static constexpr int kLevels[5][2] = {{128, 128}, {128, 149}, {140, 170}, {128, 170}, {134, 170}};
    // Out-of-range values leave the current correction as it is; Gamma 2 sets contrast 140 and
    // brightness 170.
    if (Settings.Gamma < 0 || Settings.Gamma > 4) return;
    CvColorContrast = kLevels[Settings.Gamma][0];
    CvColorBrightness = kLevels[Settings.Gamma][1];
}

void CVZVGame::LoadSettings()
{
    ZvReadSettings(Settings);
    SettingsGiven = ZvSettingsText(Settings);
    SetGamma();
    InstallKeyTable();
}

int CVZVGame::SaveSettings()
{
    // The record is updated before the write, so a failed save is still counted as given and is
    // not retried by SaveChangedSettings.
    SettingsGiven = ZvSettingsText(Settings);
    std::string why;
    if (ZvWriteSettings(Settings, L"settings.ini", &why) == 0) return 0;
    ZvReportFailedSave(L"settings.ini", why);
    return -1;
}

void CVZVGame::SaveChangedSettings()
{
    if (ZvSettingsText(Settings) != SettingsGiven) SaveSettings();
}

void CVZVGame::InstallKeyTable()
{
    // Only the first ZV_KEY_ROWS-1 rows are copied: the Backspace row takes the last key slot, and
    // the {-1,-1} row in the extra slot ends the table.
    std::copy(Settings.Keys, Settings.Keys + ZV_KEY_ROWS - 1, ActiveKeys);
    ActiveKeys[ZV_KEY_ROWS - 1] = kBackspace;
    ActiveKeys[ZV_KEY_ROWS] = {-1, -1};
    CvGameKeyTable = ActiveKeys;
}

ZVPilot* CVZVGame::CurrentPilot() const
{
    // Covers the -1 "no pilot" value and an index left past the end after pilots are removed.
    if (nCurrentPilot < 0 || nCurrentPilot >= static_cast<int>(Settings.Pilots.size())) return nullptr;
    return Settings.Pilots[static_cast<size_t>(nCurrentPilot)].get();
}

const wchar_t* CVZVGame::PilotName() const
{
    const ZVPilot* pilot = CurrentPilot();
    return pilot ? pilot->Name.c_str() : L"";
}

void CVZVGame::FreeCaches()
{
    G3DModelClear();
    G3DMaterialClear();
}

int CVZVGame::GoHome()
{
    const ZVPilot* pilot = CurrentPilot();
    // With no pilot, the screen does not switch and 0 is answered.
    if (!pilot) return 0;
    FreeCaches();
    pSound->PlayMusic(L"music\\pirates.xm", 128);
    delete pMissionPack;
    pMissionPack = nullptr;
    // The pack is built from the pilot's faction; the old one was deleted first.
    pMissionPack = new ZVMissionPack(pilot->Faction.c_str());
    // A progress past the pack's missions (a damaged or edited file) is held to them;
    // a pack without missions says nothing about it.
    const int missions = static_cast<int>(pMissionPack->Missions.size());
    // The non-const pilot is fetched here because holding the progress changes it.
    if (ZVPilot* current = CurrentPilot(); current && missions > 0) ZvHoldPilotProgress(*current, missions);
    return SetScreen("Home", nullptr);
}

int CVZVGame::StartMission()
{
    // The state must exist before its settings and templates load, and both must be loaded before
    // the ship selection screen opens.
    NewMissionState();
    pMissionState->LoadSettings();
    pMissionState->LoadTemplates();
    return SetScreen("ShipSelect", nullptr);
}

int CVZVGame::LaunchBattle() { return SetScreen("Battle", nullptr); }

int CVZVGame::ReturnHome()
{
    FreeCaches();
    SaveSettings();
    delete pMissionState;
    pMissionState = nullptr;
    return SetScreen("Home", nullptr);
}

int CVZVGame::ShowDebriefing(int result, const char* text, int status)
{
    // A null text becomes an empty string; the record lives on this frame for the switch.
    ZVDebriefingRecord record{text ? text : "", result, status};
    FreeCaches();
    return SetScreen("Debriefing", &record);
}

int CVZVGame::ReplayBattle()
{
    CVSCREEN* battle = FindScreen("Battle");
    if (!battle) return 0;
    battle->Deactivate();
    // So that the switch does not deactivate it a second time.
    pCurrent = nullptr;
    return SetScreen("Battle", nullptr);
}

int CVZVGame::BackToMenu()
{
    // The menu is fetched and set up after the switch, so the page it shows is the pilot list.
    const int result = SetScreen("Menu", this);
    if (auto* menu = dynamic_cast<ZVMenu*>(FindScreen("Menu"))) {
        menu->HideTitleScene();
        menu->SetPage(L"SELECTPILOT");
        menu->DrawPages();
        if (!menu->HasPilotList()) menu->BuildPilotList();
    }
    // The pack goes after the menu is set up; a later GoHome builds a new one.
    delete pMissionPack;
    pMissionPack = nullptr;
    return result;
}

int CVZVGame::Exit()
{
    SaveSettings();
    FreeCaches();
    // The game frame may be absent; Exit answers 1 either way.
    if (CvGameFrame) CvGameFrame->Quit();
    return 1;
}

CVSCREEN* CVZVGame::NewMissionState()
{
    delete pMissionState;
    pMissionState = new ZVMissionState(ZvGame1MissionPolicy());
    pMissionState->pPack = pMissionPack;
    const ZVPilot* pilot = CurrentPilot();
    // With no pilot, the mission runs at difficulty 0.
    nDifficulty = pilot ? pilot->Difficulty : 0;
    pMissionState->nDifficulty = nDifficulty;
    pMissionState->LoadMission(MissionFile);
    CVSCREEN* battle = FindScreen("BATTLE");
    // Difficulty 2 gives the battle screen a 27 ms tick; without a battle screen, nothing is set
    // and null is answered.
    if (battle) battle->Interval = ZvDifficultyRow(nDifficulty).BattleTick;
    return battle;
}
