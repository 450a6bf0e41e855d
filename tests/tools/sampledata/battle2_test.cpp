// The second game's battle screen files: the key map's rules and its limit, the fog
// colours' values and their range, and the sample set holding them.
#include <gtest/gtest.h>

#include "tools/sampledata/battle2.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Battle2Data, TheKeyMapWritesItsRulesAndRefusesMoreThan64)
{
    // The hex values are written in decimal (0x11 as 17, 0x50 as 80), and each rule line ends with
    // a 0 the writer adds.
    const std::string text = dmtools::KeyMapFile("PC_EMU", {{0, 0, 0x11, 193}, {1, 0x50, 0x50, 195}});
    EXPECT_NE(text.find("[PC_EMU]"), std::string::npos);
    EXPECT_NE(text.find("key = 0, 0, 17, 193, 0"), std::string::npos) << text;
    EXPECT_NE(text.find("key = 1, 80, 80, 195, 0"), std::string::npos) << text;
    // 64 rules is the limit: a map of 64 is written, and a 65th rule throws invalid_argument.
    const std::vector<dmtools::KeyMapRule> full(64, dmtools::KeyMapRule{0, 0, 65, 66});
    EXPECT_NO_THROW(dmtools::KeyMapFile("PC_EMU", full));
    std::vector<dmtools::KeyMapRule> over = full;
    over.push_back({0, 0, 67, 68});
    EXPECT_THROW(dmtools::KeyMapFile("PC_EMU", over), std::invalid_argument);
}

TEST(Battle2Data, FogColoursKeepTheirOrderAndRefuseValuesOutsideAChannel)
{
    // Two states of mission 1 must share one [MISSION1] section; the first text's find and rfind
    // must meet.
    const std::string text = dmtools::FogColorsFile({{1, 2, {10, 20, 30, 40, 50, 60}}, {1, 3, {0, 0, 0, 0, 0, 0}}});
    EXPECT_EQ(text.find("[MISSION1]"), text.rfind("[MISSION1]")) << "one section per mission";
    EXPECT_NE(text.find("state2 = 10, 20, 30, 40, 50, 60"), std::string::npos) << text;
    // 256 and -1 each fall outside a channel's 0 to 255.
    EXPECT_THROW(dmtools::FogColorsFile({{1, 0, {0, 0, 256, 0, 0, 0}}}), std::invalid_argument);
    EXPECT_THROW(dmtools::FogColorsFile({{1, 0, {0, -1, 0, 0, 0, 0}}}), std::invalid_argument);
}

TEST(Battle2Data, TheSetHoldsThePauseMenuOverlaysFogAndKeyMap)
{
    const dmtools::DataSet set = dmtools::Battle2Data();
    for (const char* name : {"menu3/gamemenu.def", "gfx/survivor_icons.spr", "gfx/score_numbers.spr", "gfx/life.spr",
                             "FogColors.ini", "CVkeymap.txt"})
        EXPECT_EQ(set.count(name), 1u) << name;
    // Every pause menu command must appear in the menu file's text.
    for (const char* command : {"*RETURN", "*REPLAY", "*OBJECTIVES", "*ABORT", "*EXIT"})
        EXPECT_NE(set.at("menu3/gamemenu.def").find(command), std::string::npos) << command;
}

}  // namespace
