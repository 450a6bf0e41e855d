// The mission being prepared or flown. So far it holds what the game hands it
// (pack, difficulty, the mission file); reading the mission, its settings and its
// templates comes with the mission state itself.
#pragma once

#include <string>

class ZVMissionPack;

class ZVMissionState {
public:
    void LoadMission(const std::wstring& file) { MissionFile = file; }
    void LoadSettings() {}
    void LoadTemplates() {}

    ZVMissionPack* pPack = nullptr;  // the game's, not owned
    int nDifficulty = 0;
    std::wstring MissionFile;
};
