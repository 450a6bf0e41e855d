// Writes the first game's campaign files: language.ini (difficulty names and the
// dock's ship-property labels under the key "shippropery", spelled so), missions.def
// with the pirates' pack, that pack (two missions and mails from threshold 0 in two
// [messages] sections), its resource file with the [gfx] names, three fonts and the
// 32 rank names, and the home screen's song. The pack writer refuses a pack whose
// mission keys leave a gap and a rank name over 63 characters.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

struct PackMission {
    int number;  // the key is "mission" + number
    std::string title, description, file;
};

struct PackMail {
    int threshold;
    std::string subject, column2, column3, page;
    std::vector<std::string> lines{};  // the page's rows
};

struct PackSpec {
    std::string packFile;      // the pack file's name
    std::string resourceFile;  // the resource file's name
    std::vector<PackMission> missions;
    std::vector<std::vector<PackMail>> mailSections;  // one [messages] section each
    std::vector<std::string> rankNames;               // 32
};

// The pack file and its resource file. Throws std::runtime_error, naming the reason,
// for mission numbers that are not 1 to N and for a rank name over 63 characters.
DataSet PackFiles(const PackSpec& spec);

// The sample pack of the faction "PIR".
PackSpec SamplePack();

// Every file of the first game's campaign data.
DataSet Game1Data();

}  // namespace dmtools
