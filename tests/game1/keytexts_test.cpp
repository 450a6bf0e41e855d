// The first game's texts that name keys against its key table: the controls page's
// key names, and every mail, briefing, radio line and end text of the sample campaign.
#include "base/core/cvgamekey.h"
#include "game1/zvsettings.h"
#include "platform/platform.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/keyclaims.h"
#include "tools/sampledata/menu.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace {

// What the battle does with a game key (the player's ship reads the held-key mask).
std::string FlightAction(int gameKey)
{
    switch (gameKey) {
    case CV_GAMEKEY_LEFT:
    case CV_GAMEKEY_RIGHT:
    case CV_GAMEKEY_UP:
    case CV_GAMEKEY_DOWN:
        return "steer";
    case CV_GAMEKEY_FIRE:
        return "fire";
    case CV_GAMEKEY_WEAPON:
        return "weapon";
    case CV_GAMEKEY_FASTER:
        return "faster";
    case CV_GAMEKEY_SLOWER:
        return "slower";
    case CV_GAMEKEY_TARGET:
        return "target";
    case CV_GAMEKEY_JUMP:
        return "jump";
    default:
        return "";
    }
}

// The name a text gives a desktop key; "" for the device's codes no desktop key gives.
std::string KeyName(int vk)
{
    if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN) return "ARROWS";
    if (vk == VK_RETURN) return "RETURN";
    if (vk == VK_ESCAPE) return "ESCAPE";
    if (vk == VK_SPACE) return "SPACE";
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return std::string(1, static_cast<char>(vk));
    return "";
}

// The first game's flight controls by its default key table and the sample cockpit's buttons.
dmtools::FlightControls Game1Controls()
{
    dmtools::FlightControls controls;
    for (const CVGAMEKEY* row = ZvDefaultKeys; row->VirtualKey != -1; ++row) {
        const std::string name = KeyName(row->VirtualKey), action = FlightAction(row->GameKey);
        if (!name.empty() && !action.empty()) controls.keys[name].insert(action);
    }
    controls.keys["ESCAPE"].insert("pause");  // the battle screen presses its Menu button
    const dmtools::BattleButtons b = dmtools::SampleBattleButtons();
    const std::pair<dmtools::ButtonRect, const char*> buttons[] = {
        {b.changeWeapon, "weapon"}, {b.jump, "jump"}, {b.menu, "pause"}, {b.fire, "fire"}, {b.speed, "speed"}};
    for (const auto& [r, action] : buttons)
        if (r.right > r.left && r.bottom > r.top) controls.buttons.insert(action);
    return controls;
}

TEST(Game1KeyTexts, EveryCampaignTextNamesWhatThePlayerPresses)
{
    const dmtools::FlightControls controls = Game1Controls();
    int claims = 0;
    for (size_t m = 0; m < dmtools::SampleCampaignPlan().size(); ++m)
        for (const std::string& text : dmtools::CampaignPlayerTexts(dmtools::SampleCampaignPlan()[m])) {
            claims += static_cast<int>(dmtools::ReadKeyClaims(text).size());
            EXPECT_EQ(dmtools::UntrueKeyClaims(text, controls), "") << "mission " << m + 1;
        }
    // The first mail names the flight's keys; mission 7's texts the jump's.
    EXPECT_GE(claims, 7);
}

// Phrases read against the first game's keys: what holds and what does not.
TEST(Game1KeyTexts, PhrasesHoldOnlyForTheKeysThatDoIt)
{
    const dmtools::FlightControls controls = Game1Controls();
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        {"Arrows steer. 1 fires. 2 changes the weapon. 3 and 4 set the speed.", true},
        {"D and M set the speed.", false},
        {"3 and 3 set the speed.", false},
        {"Press R when the drive is ready.", true},
        {"When the drive is charged press the jump key R.", true},
        {"Press the jump key.", true},
        {"Jump drive ready. Tap the jump button.", true},
        {"Return locks the target ahead.", true},
        {"Space fires.", false},
        {"Press Z when the drive is ready.", false},
        {"Press the red key.", false},
        {"If you wait I jump for you.", true},
    };
    for (const auto& c : cases) EXPECT_EQ(dmtools::UntrueKeyClaims(c.text, controls).empty(), c.holds) << c.text;
}

// The controls page names each control's key as a player presses it: the key the
// name stands for gives the control's game key by the key table, and the flight
// does with that game key what the control's caption says.
TEST(Game1KeyTexts, TheControlsPageNamesTheKeysTheFlightReads)
{
    const std::string def = dmtools::SampleMenuDef();
    std::map<int, std::string> captions, names;
    const std::regex check(R"re(<CHECK TITLE="([^"]*)" VAR=DIR [^>]*VALUE=(\d+))re");
    const std::regex option(R"re(<OPTION TITLE="([^"]*)" VALUE=(\d+)>)re");
    for (auto it = std::sregex_iterator(def.begin(), def.end(), check); it != std::sregex_iterator(); ++it)
        captions[std::stoi((*it)[2])] = (*it)[1];
    for (auto it = std::sregex_iterator(def.begin(), def.end(), option); it != std::sregex_iterator(); ++it)
        names[std::stoi((*it)[2])] = (*it)[1];
    const std::map<std::string, std::string> captionAction = {
        {"UP", "steer"},     {"DOWN", "steer"},   {"LEFT", "steer"}, {"RIGHT", "steer"},  {"ACCELERATE", "faster"},
        {"BRAKE", "slower"}, {"LOCK", "target"},  {"FIRE", "fire"},  {"WEAPON", "weapon"}, {"JUMP", "jump"}};
    const std::map<std::string, int> cursor = {
        {"CURSOR UP", VK_UP}, {"CURSOR DOWN", VK_DOWN}, {"CURSOR LEFT", VK_LEFT}, {"CURSOR RIGHT", VK_RIGHT},
        {"RETURN", VK_RETURN}};
    ASSERT_EQ(captions.size(), static_cast<size_t>(ZV_CONTROLS));
    for (int i = 0; i < ZV_CONTROLS; ++i) {
        ASSERT_TRUE(names.count(i)) << "control " << i;
        const std::string& name = names[i];
        const int vk = cursor.count(name) ? cursor.at(name) : name.size() == 1 ? name[0] : -1;
        ASSERT_NE(vk, -1) << "\"" << name << "\" is no key";
        int gameKey = -1;
        for (const CVGAMEKEY* row = ZvDefaultKeys; row->VirtualKey != -1 && gameKey < 0; ++row)
            if (row->VirtualKey == vk) gameKey = row->GameKey;
        EXPECT_EQ(gameKey, ZvDefaultKeys[ZvControls[i].Entry].GameKey)
            << captions[i] << " = " << name << ": that key gives another game key";
        EXPECT_EQ(FlightAction(gameKey), captionAction.at(captions[i])) << captions[i] << " = " << name;
    }
}

}  // namespace
