// The second game's one mission pack, set up from fixed names: its title, the
// resource file's name (kept, not read), and the missions and mails of the pack file
// "missions/piratepack/piratepack.def". Nothing in it depends on a faction.
#pragma once

#include "campaign/zvpackread.h"

#include <string>

namespace game2 {

// The fixed names of the one pack.
constexpr const char* ZV_PACK_TITLE = "Pirate Pack";
constexpr const char* ZV_PACK_RESOURCES = "config/race/pirate.def";
constexpr const wchar_t* ZV_PACK_FILE = L"missions/piratepack/piratepack.def";
constexpr const char* ZV_PACK_FILE_NAME = "missions/piratepack/piratepack.def";  // for warnings

class ZVMissionPack {
public:
    // The name is ignored. Reads [missions] and [messages] of the pack file; a missing
    // pack file or section gives an empty list.
    explicit ZVMissionPack(const wchar_t* name = nullptr);
    // Destroys the mails, the second mission list and the missions, in that order.
    ~ZVMissionPack();
    ZVMissionPack(const ZVMissionPack&) = delete;
    ZVMissionPack& operator=(const ZVMissionPack&) = delete;

    std::string Title;
    std::string TextBuffer;
    std::string ResourceFileName;
    ZVMissionList Missions;
    ZVMissionList SecondMissions;  // made empty
    ZVMailList Messages;
};

}  // namespace game2
