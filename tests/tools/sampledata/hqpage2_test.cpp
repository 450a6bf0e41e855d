// The HQ page's sample: sixteen missions of mails with the pilot's name also in
// addresses, a face for every named sender, and the writer's refusals.
#include "tools/sampledata/hqpage2.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(HQPageSampleData, SixteenMissionsOfMailsEachListedWhole)
{
    const auto missions = dmtools::SampleMails();
    ASSERT_EQ(missions.size(), 16u);
    bool addressName = false;
    for (const auto& mails : missions) {
        EXPECT_GE(mails.size(), 1u);
        EXPECT_LE(mails.size(), 5u);
        // A "<%" in a recipient marks the pilot's name; one such address anywhere in the sixteen
        // missions is enough.
        for (const auto& mail : mails) addressName |= mail.to.find("<%") != std::string::npos;
    }
    EXPECT_TRUE(addressName);
    const std::string text = dmtools::EmailsFile(missions);
    // Sections are numbered from 1, so the first and sixteenth headers bound the missions written.
    EXPECT_NE(text.find("[MISSION1]"), std::string::npos);
    EXPECT_NE(text.find("[MISSION16]"), std::string::npos);
    const dmtools::DataSet set = dmtools::SampleData(2);
    for (const char* name : {"emails.ini", "ui/emailfacephase.ini", "gfx/pilotfaces.spr", "ui/tit_brief.bmp",
                             "ui/menu_arrow_up.spr", "ui/menu_arrow_down.spr", "sounds/menus/menuscroll.wav"})
        EXPECT_TRUE(set.count(name)) << name;
}

TEST(HQPageSampleData, WriterRefusesMoreThanFiveMailsOrSixteenMissions)
{
    auto missions = dmtools::SampleMails();
    // The fourth mission is refilled with five copies of its first mail: five is still accepted,
    // and the sixth copy pushed next must make the writer throw.
    missions[3].assign(5, missions[3].front());
    EXPECT_NO_THROW(dmtools::EmailsFile(missions));
    missions[3].push_back(missions[3].front());
    EXPECT_THROW(dmtools::EmailsFile(missions), std::runtime_error);
    auto many = dmtools::SampleMails();
    // A seventeenth mission, even an empty one, is refused for the count alone.
    many.push_back({});
    EXPECT_THROW(dmtools::EmailsFile(many), std::runtime_error);
}

}  // namespace
