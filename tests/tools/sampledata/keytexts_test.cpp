// The second game's texts that name keys or buttons (the radio lines of the shared
// campaign scripts, the HQ's mails, the pack's mission texts) against its keys: the
// sample key map's rules and what its battle reads, and its cockpit's buttons.
#include "tools/sampledata/battle2.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/hqpage2.h"
#include "tools/sampledata/hud2.h"
#include "tools/sampledata/keyclaims.h"
#include "tools/sampledata/piratepack.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The second game's flight: the arrows and the number keys steer, Return picks the
// next target, and the key map's codes act as the battle reads them.
dmtools::FlightControls Game2Controls()
{
    // Key names map to sets of actions, so one key may carry several; the digit keys leave out 5.
    dmtools::FlightControls controls;
    controls.keys["ARROWS"] = {"steer"};
    for (const char* digit : {"1", "2", "3", "4", "6", "7", "8", "9"}) controls.keys[digit] = {"steer"};
    controls.keys["RETURN"] = {"target"};
    // Only key map rules whose mapped code is one of these four give their key an action; every
    // other rule is skipped.
    const std::map<int, std::string> read = {{dmtools::kVkGameKey8, "fire"},
                                             {dmtools::kVkGameKey10, "pause"},
                                             {dmtools::kVkSpeedUp, "faster"},
                                             {dmtools::kVkSpeedDown, "slower"}};
    for (const dmtools::KeyMapRule& rule : dmtools::SampleKeyMapRules()) {
        const auto action = read.find(rule.mapped);
        if (action == read.end()) continue;
        // A key code is turned into its own character, so a rule on 'A' names the key "A"; only
        // the Control code gets a spoken name.
        const std::string name = rule.key == dmtools::kVkControl ? "LEFT CTRL" : std::string(1, static_cast<char>(rule.key));
        controls.keys[name].insert(action->second);
        // Control is entered under both LEFT CTRL and CTRL so a text may name it either way.
        if (rule.key == dmtools::kVkControl) controls.keys["CTRL"].insert(action->second);
    }
    const std::map<std::string, std::string> buttons = {
        {"jumpbutton", "jump"}, {"speed", "speed"}, {"WeaponIcon", "weapon"}};
    // A button counts only when the sample cockpit has a picture of its key, which is why the test
    // asserts the jump button first.
    for (const dmtools::CockpitPicture& p : dmtools::SampleCockpit2().layout.pictures)
        if (buttons.count(p.key)) controls.buttons.insert(buttons.at(p.key));
    return controls;
}

TEST(Game2KeyTexts, EveryRadioLineMailAndMissionTextNamesWhatThePlayerPresses)
{
    const dmtools::FlightControls controls = Game2Controls();
    ASSERT_TRUE(controls.buttons.count("jump")) << "the sample cockpit has its jump button";
    std::vector<std::string> texts;
    for (const dmtools::CampaignMissionPlan& plan : dmtools::SampleCampaignPlan()) {
        // Both legs are read: the waves before a jump and those on its far side.
        for (const auto* leg : {&plan.waves, &plan.farSide})
            for (const dmtools::CampaignWave& w : *leg) texts.push_back(w.radio);
        // A jump mission also shows the two fixed jump lines, so they join the texts once per such
        // mission.
        if (plan.jumpAt) texts.insert(texts.end(), {dmtools::kCampaignJumpReadyLine, dmtools::kCampaignAutoJumpLine});
    }
    for (const auto& mission : dmtools::SampleMails())
        for (const dmtools::SampleMail& mail : mission) texts.insert(texts.end(), {mail.subject, mail.email});
    for (const dmtools::PackMission& m : dmtools::SamplePiratePack().missions)
        texts.insert(texts.end(), {m.title, m.description});
    for (const dmtools::Game2ScriptText& t : dmtools::Game2ScriptTexts()) texts.push_back(t.text);
    int claims = 0;
    for (const std::string& text : texts) {
        // Counting claims guards against a reader that finds none, since every text would then
        // pass UntrueKeyClaims trivially.
        claims += static_cast<int>(dmtools::ReadKeyClaims(text).size());
        EXPECT_EQ(dmtools::UntrueKeyClaims(text, controls), "") << text;
    }
    EXPECT_GE(claims, 1) << "the jump missions' radio line says how to jump";
}

TEST(Game2KeyTexts, PhrasesHoldOnlyForTheKeysAndButtonsTheSecondGameHas)
{
    const dmtools::FlightControls controls = Game2Controls();
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        {"Jump drive ready. Press the jump key.", false},
        {"Jump drive ready. Tap the jump button.", true},
        {"Press R when the drive is ready.", false},
        {"Left Ctrl fires. A and Z set the speed.", true},
        {"1 fires.", false},
        {"P pauses.", true},
        {"Tap the fire button.", false},
    };
    // A case holds when no claim in it is untrue: "1 fires." fails because the key 1 only steers,
    // and "Tap the fire button." fails because no cockpit picture gave a fire button.
    for (const auto& c : cases) EXPECT_EQ(dmtools::UntrueKeyClaims(c.text, controls).empty(), c.holds) << c.text;
}

}  // namespace
