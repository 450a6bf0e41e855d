// Mission packs: the campaign of one faction as missions.def names it: its
// missions, the mails the home screen shows as the campaign advances, and its
// resource file with the pictures, UI files, fonts and the 32 rank names of the
// campaign's screens. The missions and mails are read by the campaign's pack
// readers (campaign/zvpackread.h), which the second game's pack uses too.
#pragma once

#include "base/tools/cviniread.h"
#include "campaign/zvpackread.h"

#include <memory>
#include <string>
#include <vector>

class CVFONT;

constexpr int ZV_RANK_NAMES = 32;
// A rank name keeps this many characters.
constexpr size_t ZV_RANK_NAME_MAX = 63;

class ZVMissionPack {
public:
    // Builds the pack of a faction key. Without missions.def or without a row for
    // the faction the pack is empty (no missions, mails, resources or fonts); a
    // missing pack file or [missions] section gives no missions.
    explicit ZVMissionPack(const wchar_t* faction);
    ~ZVMissionPack();
    ZVMissionPack(const ZVMissionPack&) = delete;
    ZVMissionPack& operator=(const ZVMissionPack&) = delete;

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
