// The second game's mission scripts (missions/piratepack/scenes/campaign/mNN.def fly
// pir2_mN.vrc): the shared campaign script of each mission (campaign.h: its waves, jump
// and time limit) with the second game's own parts hooked into its start, its jump and
// its far side: top messages with their faces, radio lines on attacks, arrivals,
// positions and pick-ups, ships won by destroying or disabling, a fleet that arrives
// from hyperspace, weapons given and refilled, fog and warp colours, the tunnel
// texture, music changes, the mission's title line. The survival flight's script
// (free_m1.vrc) keeps the score, gives lives and drops supplies. Every script function
// the second game registers is called by one of them and every event kind is
// registered by one. Before writing, the generator refuses a script that calls a
// function the second game does not register, or misses one, and says why.
#pragma once

#include "tools/sampledata/hqpage2.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

// A text the second game's scripts put before the player, and how it is shown.
struct Game2ScriptText {
    enum Kind { Radio, Top, Line, Package };
    Kind kind = Radio;
    int mission = 0;   // 1 to 16; 0: the survival flight
    std::string text;  // as written ('@' is the pilot's name in top messages)
    std::string face;  // top messages: the face's phase
};

// The file name of mission i's (0-based) second-game script.
std::string Game2ScriptFile(size_t i);
// The source of mission i's script and of the survival flight's.
std::string Game2CampaignScript(size_t i);
std::string Game2SurvivalScript();

// Every text the scripts show, in mission order.
const std::vector<Game2ScriptText>& Game2ScriptTexts();
// The first text of a mission and kind that holds the words, or null.
const Game2ScriptText* FindGame2ScriptText(int mission, Game2ScriptText::Kind kind, const std::string& words);

// The HQ mails that send the player to what the scripts of mission m (1-based) hold.
std::vector<SampleMail> Game2ScriptMails(int m);

// The script functions of the second game's table (its 35 shared rows, once each
// name, then its own 30) and the names the scripts call; why a set of sources misses
// one or calls a name not in the table.
std::vector<std::string> Game2ScriptFunctions();
std::string RefuseGame2ScriptCoverage(const std::vector<std::string>& sources);

// The song a mission changes to, the tunnel texture a jump changes to, the supplies'
// group and the survival flight's points for a raider.
constexpr const char* kGame2BattleSong = "music/battle2.xm";
constexpr const char* kGame2EmberTunnel = "gfx/background/tunnelember.bmp";
constexpr const char* kGame2SuppliesGroup = "Supplies";
constexpr int kGame2RaiderPoints = 100;
constexpr int kGame2KillsForLife = 5;

// The compiled scripts (pir2_mN.vrc and free_m1.vrc with their debug files), the song
// and the tunnel texture. Throws std::logic_error with the reason for a refused script.
DataSet Game2CampaignData();

}  // namespace dmtools
