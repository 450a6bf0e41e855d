// Mission packs: the campaign of one faction as missions.def names it: its
// missions, the mails the home screen shows as the campaign advances, and its
// resource file with the pictures, UI files, fonts and the 32 rank names of the
// campaign's screens. The readers of the missions and mails know no screen; the
// second game builds its one pack with them.
#pragma once

#include "base/tools/cviniread.h"

#include <memory>
#include <string>
#include <vector>

class CVFONT;

constexpr int ZV_RANK_NAMES = 32;
// A rank name keeps this many characters.
constexpr size_t ZV_RANK_NAME_MAX = 63;

struct ZVMissionInfo {
    int Number = 0;           // the number of its "mission" key, from 1
    std::string Title;
    std::string Description;
    std::string MissionFile;  // the mission's definition file
};

struct ZVMailMessage {
    int Threshold = 0;        // shown once the pilot's progress reaches it
    std::string Subject;      // first column of the mail list
    std::string Column2;
    std::string Column3;
    std::string PageFile;     // the mail's own UI page file
};

using ZVMissionList = std::vector<std::unique_ptr<ZVMissionInfo>>;
using ZVMailList = std::vector<std::unique_ptr<ZVMailMessage>>;

class ZVMissionPack {
public:
    // Builds the pack of a faction key. Without missions.def or without a row for
    // the faction the pack is empty (no missions, mails, resources or fonts); a
    // missing pack file or [missions] section gives no missions.
    explicit ZVMissionPack(const wchar_t* faction);
    ~ZVMissionPack();
    ZVMissionPack(const ZVMissionPack&) = delete;
    ZVMissionPack& operator=(const ZVMissionPack&) = delete;

    // The missions of the [missions] section: keys "mission1" to "missionN", N the
    // number of keys in its first block, each with title, description and mission
    // file. A key that is missing or has fewer than three values is skipped with a
    // warning naming the file (fileName) and the key.
    static void ReadMissions(CVINIREAD& reader, const char* fileName, ZVMissionList& list);
    // The mails of every [messages] section, every key in file order: threshold,
    // subject and three texts. A key with fewer than five values is skipped with a
    // warning naming the file and the key.
    static void ReadMessages(CVINIREAD& reader, const char* fileName, ZVMailList& list);
    // The index-th value of a key in the first block of a section of the resource
    // file; "" when it is missing or no text.
    std::string GetGfxString(const char* section, const char* key, int index) const;
    // Loads the resource file and reads its [gfx] keys. A missing font key is the
    // file report naming the resource file and the key; other missing names are empty.
    void ReadResources();

    std::string Title;
    std::string ResourceFileName;
    std::string RankNames[ZV_RANK_NAMES];
    ZVMissionList Missions;
    ZVMissionList SecondMissions;  // never filled; the home screen reads its count
    ZVMailList Messages;
    CVINIREAD Resources;           // kept for the pack's life: the screens read more keys
    std::wstring DockBG;
    std::wstring BriefingBG;
    std::wstring HomeUIHead;
    std::wstring HomeUIBody;
    std::wstring HomeUIMail;
    std::unique_ptr<CVFONT> StandardFont;
    std::unique_ptr<CVFONT> HudFont;
    std::unique_ptr<CVFONT> TimeFont;

private:
    std::unique_ptr<CVFONT> LoadFont(const char* key);
};
