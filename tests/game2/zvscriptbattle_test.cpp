// The second game's script functions on a headless battle of the sample mission: the
// flight's own script machine, made with the second game's table, links a test module
// whose calls reach the battle screen, the pilot and the player ship.
#include "tests/game2/battle2test.h"

#include <string>
#include <vector>

#include "game2/zvscriptapi.h"
#include "plugins/script/vfileload.h"
#include "tools/vasm/vasm.h"

namespace {

// Run passes WriteText, PauseGame, PressJump and AddScore the values the test checks, refills the
// given ship, and returns its ammunition need plus the resolution. Name returns the pilot's name.
const char kScript[] =
    "api WriteText void (string, long, long, long)\n"
    "api PauseGame void (long)\n"
    "api PressJump void (long)\n"
    "api AddScore void (long)\n"
    "api GetPlayerName string ()\n"
    "api IsPlayerNeedAmmo long (resource)\n"
    "api ResetWeapons void (resource)\n"
    "api GetResolution long ()\n"
    "func Run long (resource ship)\n"
    " push.text \"HELLO\"\n push.long 80\n push.long -1\n push.long 100\n call WriteText\n"
    " push.long 50\n call PauseGame\n push.long 7\n call PressJump\n push.long 25\n call AddScore\n"
    " load ship\n call ResetWeapons\n"
    " load ship\n call IsPlayerNeedAmmo\n call GetResolution\n add\n ret\nend\n"
    "func Name string ()\n call GetPlayerName\n ret\nend\n";

std::string& ModuleBytes()
{
    // Holds the module that SetUp assembled; the loader serves it from memory.
    static std::string bytes;
    return bytes;
}

// The test module from memory, every other script through the static file system.
bool LoadWithTestModule(const char* name, std::vector<uint8_t>& out)
{
    if (std::string(name) != "battletest.vrc") {
        // The hook is taken out for the nested load so VLoadWholeFile uses the static file system
        // and does not call this function again, and it is installed again straight after.
        VSetFileLoader(nullptr);
        const bool found = VLoadWholeFile(name, out);
        VSetFileLoader(LoadWithTestModule);
        return found;
    }
    out.assign(ModuleBytes().begin(), ModuleBytes().end());
    return true;
}

class ScriptBattleTest : public g2test::Battle2Test {
protected:
    void SetUp() override
    {
        Battle2Test::SetUp();
        // The flight's machine is made with the table and report the menu installs.
        game->pMissionState->Policy.apiTable = game2::ZvApi2Table;
        game->pMissionState->Policy.runErrorReport = game2::ZvRunError2;
        const VasmFiles files = VasmBuild(kScript, "battletest.vrc", "battletest.vas");
        ASSERT_TRUE(files.ok) << files.error;
        ModuleBytes() = files.module;
    }
    void TearDown() override
    {
        // Removes the hook so that later tests do not load from ModuleBytes.
        VSetFileLoader(nullptr);
        Battle2Test::TearDown();
    }
};

TEST_F(ScriptBattleTest, RowsReachTheBattleScreenThePilotAndThePlayer)
{
    Launch(game2::ZV_MODE_CAMPAIGN);
    VMachine* vm = game->pMissionState->pVM.get();
    ASSERT_NE(vm, nullptr) << "the sample mission has a script";
    ASSERT_EQ(vm->apiTable, game2::ZvApi2Table);
    ZVPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    // The hook is installed only after Launch, so the flight's own scripts load as they normally
    // would.
    VSetFileLoader(LoadWithTestModule);
    ASSERT_NE(vm->LoadModule("battletest.vrc"), nullptr);
    vm->AllocGlobals();
    const int32_t score = Pilot().Score;
    player->BaysChanged = 0;

    VStack stack;
    stack.Push(VValue::Resource(player->Handle()));
    ASSERT_TRUE(vm->CallByName("Run", &stack));
    ASSERT_EQ(stack.sp, 1);
    bool empty = true;
    // Bays 1 to 3 count as empty when each has no weapon or no rounds; an empty ship answers 1,
    // and GetResolution adds 1.
    for (int bay = 1; bay <= 3; ++bay)
        empty = empty && (!player->Bays[bay] || player->Bays[bay]->Ammo == 0);
    EXPECT_EQ(stack.values[0].l, (empty ? 1 : 0) + 1) << "the need of ammunition after the refill, plus resolution 1";
    stack.DropTo(0);

    EXPECT_EQ(battle->bText1Active, 1);
    EXPECT_EQ(battle->fText1Time, 80.0f) << "the script's time reaches the screen's last argument";
    ASSERT_NE(battle->pText1, nullptr);
    // x -1 centres the text: its PosX is 240 minus half its width.
    EXPECT_EQ(battle->pText1->PosX, 240 - battle->pText1->SizeX / 2) << "x -1 centres";
    EXPECT_EQ(battle->pText1->PosY, 100);
    EXPECT_EQ(battle->nPauseTicks, 50);
    EXPECT_EQ(battle->nJumpTicks, 7);
    EXPECT_EQ(Pilot().Score, score + 25);
    EXPECT_EQ(player->BaysChanged, 1);
    for (int bay = 1; bay <= 3; ++bay) {
        if (player->Bays[bay] && std::string(player->Bays[bay]->Name) != "SMARTBOMB") {
            // Every bay except the smart bomb's is full after ResetWeapons.
            EXPECT_EQ(player->Bays[bay]->Ammo, player->Bays[bay]->Capacity) << bay;
        }
    }

    ASSERT_TRUE(vm->CallByName("Name", &stack));
    ASSERT_EQ(stack.sp, 1);
    ASSERT_EQ(stack.values[0].type, VT_STRING);
    // The name the pilot has in this battle.
    EXPECT_STREQ(stack.values[0].s, "TESS");
    stack.DropTo(0);
}

}  // namespace
