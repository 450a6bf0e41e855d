// The mission being prepared or flown. So far it holds what the game hands it
// (pack, difficulty, the mission file), the weapons the flight starts with and the
// cockpit file; reading the mission, its settings and its templates comes with the
// mission state itself. Start makes a bare player ship at the origin.
#pragma once

#include "base/tools/cviniread.h"
#include "g3d/g3dcamera.h"
#include "objects/zvplayer.h"
#include "objects/zvscene.h"
#include "objects/zvweaponinfo.h"

#include <memory>
#include <string>
#include <vector>

class ZVMissionPack;

class ZVMissionState {
public:
    void LoadMission(const std::wstring& file) { MissionFile = file; }
    void LoadSettings() {}
    void LoadTemplates() {}

    // A player ship in the scene, its camera attached.
    int Start(ZVScene* scene, int32_t, ZVPlayer*& player)
    {
        pScene = scene;
        auto* ship = new ZVPlayer;
        ship->SetName("Player");
        if (scene->pCamera) ship->AttachCamera(1, scene->pCamera);
        scene->AddObject(ship);
        scene->pPlayer = ship;
        player = ship;
        return 1;
    }
    void RemovePlayer()
    {
        if (!pScene || !pScene->pPlayer) return;
        ZVPlayer* player = pScene->pPlayer;
        pScene->RemoveObject(player);
        pScene->pPlayer = nullptr;
        delete player;
    }
    void LoadCockpit(const char*) {}
    void ForgetScene(ZVScene* scene)
    {
        if (pScene == scene) pScene = nullptr;
    }
    // The descriptor of chosen unit 0 to 2; null for a third unit of -1.
    ZVWeaponInfo* ChosenWeapon(int slot) const
    {
        const int chosen = ChosenWeapons[slot];
        if (slot == 2 && chosen == -1) return nullptr;
        return Weapons.at(static_cast<size_t>(chosen)).get();
    }

    ZVMissionPack* pPack = nullptr;  // the game's, not owned
    int nDifficulty = 0;
    std::wstring MissionFile;
    std::vector<std::unique_ptr<ZVWeaponInfo>> Weapons;
    std::unique_ptr<ZVWeaponInfo> pDefaultLaser;
    int ChosenWeapons[3] = {0, 0, 0};
    std::wstring Music;
    CVINIREAD Cockpit;
    ZVScene* pScene = nullptr;
};
