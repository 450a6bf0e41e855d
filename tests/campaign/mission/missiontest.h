// Shared by the mission state tests: a battle scene with a camera over a scratch
// folder, captured reports, files written into the folder, and mission states made
// over a mission text with the first game's policy or a second game's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "campaign/mission/zvclassfactory.h"
#include "campaign/mission/zvmissionstate.h"
#include "game1/zvgame.h"
#include "plugins/script/api/zvapi.h"
#include "tests/objects/zvscenetest.h"
#include "tests/support/testsupport.h"

namespace mstest {

// The second game's differences: laser power as written, "FALSE" in the reports.
inline ZVMissionPolicy Game2Policy()
{
    ZVMissionPolicy policy;
    policy.createObjectOfClass = ZvCreateGame1Object;
    policy.apiTable = ZvApiTable;
    policy.fatalExpression = L"FALSE";
    return policy;
}

class MissionTest : public zvtest::SceneFixture {
protected:
    static void Write(const std::string& name, const std::string& text) { dmtest::WriteFile(name, text); }
    // A mission state over the text, read as the mission file "m.ini" at the difficulty.
    std::unique_ptr<ZVMissionState> Load(const std::string& mission, const ZVMissionPolicy& policy = ZvGame1MissionPolicy(),
                                         int difficulty = 0)
    {
        Write("m.ini", mission);
        auto state = std::make_unique<ZVMissionState>(policy);
        state->nDifficulty = difficulty;
        EXPECT_EQ(state->LoadMission(L"m.ini"), 1);
        return state;
    }
    // Every report box so far, one after the other.
    std::string Boxes() const
    {
        std::string all;
        for (const auto& box : capture_.Boxes())
            for (wchar_t c : box.text) all += static_cast<char>(c);
        return all;
    }

    dmtest::ReportCapture capture_;
};

}  // namespace mstest
