// The records of a mission pack and their readers: the missions of a pack file's
// [missions] section and the mails of its [messages] sections. They know no screen:
// each game's pack keeps its own fields and fills its lists with them.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CVINIREAD;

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

struct ZVPackReader {
    // The missions of the [missions] section: keys "mission1" to "missionN", N the
    // number of keys in its first block, each with title, description and mission
    // file. A key that is missing or has fewer than three values is skipped with a
    // warning naming the file (fileName) and the key.
    static void ReadMissions(CVINIREAD& reader, const char* fileName, ZVMissionList& list);
    // The mails of every [messages] section, every key in file order: threshold,
    // subject and three texts. A key with fewer than five values is skipped with a
    // warning naming the file and the key.
    static void ReadMessages(CVINIREAD& reader, const char* fileName, ZVMailList& list);
};
