// The second game's sample cockpit: accepted, in the second game's set with every key
// the HUD loads and a hull gauge for every row of the hull table; refused without a
// loaded key, with the radar outside the view, with overlays that are not frame-wide or
// with a strut across the top message.
#include "tests/support/sampleset.h"
#include "tools/sampledata/hud2.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(Hud2SampleData, TheCockpitIsInTheSecondGamesSetWithEveryLoadedKey)
{
    const dmtools::Cockpit2 cockpit = dmtools::SampleCockpit2();
    EXPECT_EQ(dmtools::RefuseCockpit2(cockpit), "");
    const dmtools::DataSet& set = dmtest::SampleSet(2);
    ASSERT_TRUE(set.count(dmtools::kCockpitFile));
    const std::string& text = set.at(dmtools::kCockpitFile);
    EXPECT_EQ(text, dmtools::Cockpit2Text(cockpit));
    for (const std::string& key : dmtools::Hud2LoadedKeys())
        EXPECT_NE(text.find("\n" + key + " = "), std::string::npos) << key;
    for (const auto& [ship, sprite] : dmtools::HudHullTable()) EXPECT_TRUE(set.count(sprite)) << ship << " " << sprite;
    EXPECT_TRUE(set.count("gfx/pilotfaceframe.spr"));
    EXPECT_TRUE(set.count("fonts/hud2.fnt"));
    EXPECT_EQ(dmtools::HudHullTable().size(), 14u);
}

TEST(Hud2SampleData, RefusesAMissingLoadedKeyTheRadarOutsideTheViewAndNarrowOverlays)
{
    for (const std::string& key : dmtools::Hud2LoadedKeys()) {
        dmtools::Cockpit2 cockpit = dmtools::SampleCockpit2();
        auto& pictures = cockpit.layout.pictures;
        const auto before = pictures.size();
        pictures.erase(std::remove_if(pictures.begin(), pictures.end(), [&key](const auto& p) { return p.key == key; }),
                       pictures.end());
        if (pictures.size() == before) continue;  // a font, the hull or a key of its own
        EXPECT_NE(dmtools::RefuseCockpit2(cockpit).find("no " + key), std::string::npos) << key;
    }
    const struct {
        const char* key;
        int x, y, width;
        const char* why;
    } cases[] = {
        {"radar", 190, 430, 100, "radar picture leaves the view"},
        {"radar", -1, 300, 100, "radar picture leaves the view"},
        {"crosshatchauto_normal_1", 0, 224, 479, "must be frame-wide"},
        {"crosshatchauto_easy_0", 0, 500, 480, "must be frame-wide"},
        {"tubes", 2, 0, 480, "must be frame-wide"},
    };
    for (const auto& c : cases) {
        dmtools::Cockpit2 cockpit = dmtools::SampleCockpit2();
        dmtools::CockpitPicture* p = dmtools::FindPicture(cockpit.layout, c.key);
        p->x = c.x;
        p->y = c.y;
        p->width = c.width;
        EXPECT_NE(dmtools::RefuseCockpit2(cockpit).find(c.why), std::string::npos) << c.key << " " << c.y;
    }
    dmtools::Cockpit2 flat = dmtools::SampleCockpit2();
    flat.hull.phases = 1;
    EXPECT_NE(dmtools::RefuseCockpit2(flat), "");
    // The sample weapons' sights run to phase 5 (the rocket's; the seeker's locked is 4):
    // a crosshatch of three phases would leave the sight searching while a seeker locks.
    dmtools::Cockpit2 sights = dmtools::SampleCockpit2();
    dmtools::FindPicture(sights.layout, "crosshatch")->phases = 5;
    EXPECT_NE(dmtools::RefuseCockpit2(sights).find("crosshatch needs a phase for every sight"), std::string::npos);
    // A top message set down where the struts rise from the view's lower corners.
    dmtools::Cockpit2 low = dmtools::SampleCockpit2();
    low.layout.topMsgY = 440;
    EXPECT_NE(dmtools::RefuseCockpit2(low).find("tube overlay crosses the top message's box"), std::string::npos);
}

}  // namespace
