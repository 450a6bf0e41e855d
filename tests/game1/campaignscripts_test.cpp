// The sample campaign's scripts against the first game's table of game functions: a
// mission designer's whole kit is in use somewhere in the campaign.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plugins/script/api/zvapi.h"
#include "tools/sampledata/campaign.h"

namespace {

// Every game function the first game offers is called by a sample mission, and every
// kind of event is registered by one.
TEST(CampaignScripts, EveryGameFunctionIsCalledAndEveryEventKindRegistered)
{
    std::string all;
    std::set<dmtools::CampaignEventKind> kinds;
    for (const dmtools::CampaignMissionPlan& plan : dmtools::SampleCampaignPlan()) {
        all += dmtools::CampaignScript(plan);
        for (const dmtools::CampaignEvent& e : plan.events) kinds.insert(e.kind);
    }
    int functions = 0;
    for (const ApiEntry* row = ZvApiTable; row->name; ++row, ++functions)
        EXPECT_NE(all.find(std::string("call ") + row->name + "\n"), std::string::npos) << row->name;
    EXPECT_EQ(functions, ZVAPI_ROWS);
    using K = dmtools::CampaignEventKind;
    for (K kind : {K::Destroyed, K::GroupDestroyed, K::Disabled, K::Arrived, K::Attacked, K::Position, K::PickedUp,
                   K::UnHide})
        EXPECT_EQ(kinds.count(kind), 1u) << static_cast<int>(kind);
    // The fighters' states a script sets: fly to a target, to and from hyperspace.
    for (const char* state : {"push.long 10\n    call SetProperty", "push.long 8\n    call SetProperty",
                              "push.long 9\n    call SetProperty"})
        EXPECT_NE(all.find(state), std::string::npos) << state;
}

}  // namespace
