// The results page as the player sees it: painted over the ended flight, its focus
// marked on the command Return will choose, the mark following Up and Down (round
// the three commands), and Return doing what the mark shows.
#include "tests/game2/battle2test.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"

#include <array>
#include <string>
#include <vector>

namespace {

using namespace game2;

constexpr const wchar_t* kCommands[3] = {L"CONTINUE", L"REPLAY", L"EXIT"};

class ResultsPageTest : public g2test::Battle2Test {
protected:
    void SetUp() override
    {
        Battle2Test::SetUp();
        if (HasFatalFailure()) return;
        // The booking reads the menu screen's mode; the screen itself is never entered.
        menuScreen = std::make_unique<ZVMenuScreen>(&hd->display);
        menuScreen->Mode = ZV_MODE_CAMPAIGN;
        game->pMenuScreen = menuScreen.get();
    }
    void TearDown() override
    {
        if (game) game->pMenuScreen = nullptr;
        Battle2Test::TearDown();
        menuScreen.reset();
    }
    ZVStubScreen* Menu() const { return static_cast<ZVStubScreen*>(game->FindScreen("MENUSCREEN")); }
    // A key pressed and let go, as the window delivers it to the screen.
    void Press(int gameKey, int vk)
    {
        battle->OnKey(CV_KEY_DOWN, gameKey, vk);
        battle->OnKey(CV_KEY_UP, gameKey, vk);
    }
    // The frame's pixels over each command, painted now.
    std::array<std::vector<uint16_t>, 3> Paint()
    {
        battle->pWindow->InvalidateAll();
        CvPaintScreen();
        std::array<std::vector<uint16_t>, 3> areas;
        for (int c = 0; c < 3; ++c) {
            const UIOBJECT* object = battle->pResultsMenu->FindObject(kCommands[c]);
            EXPECT_NE(object, nullptr) << "the command " << c;
            if (!object) continue;
            EXPECT_GT(object->SizeX * object->SizeY, 0);
            for (int y = object->PlacedY; y < object->PlacedY + object->SizeY; ++y)
                for (int x = object->PlacedX; x < object->PlacedX + object->SizeX; ++x)
                    areas[c].push_back(hd->Frame(x, y));
        }
        return areas;
    }
    static int Brightness(const std::vector<uint16_t>& area)
    {
        int64_t sum = 0;
        for (uint16_t p : area) sum += (p >> 11) * 2 + ((p >> 5) & 63) + (p & 31) * 2;
        return area.empty() ? 0 : static_cast<int>(sum / static_cast<int64_t>(area.size()));
    }

    std::unique_ptr<ZVMenuScreen> menuScreen;
};

// Each row: the keys pressed on the page, the command the mark then stands on (and
// Return chooses).
struct FocusCase {
    std::vector<int> keys;
    int command;
};

TEST_F(ResultsPageTest, TheMarkFollowsUpAndDownToTheCommandReturnChooses)
{
    const int down = CV_GAMEKEY_DOWN, up = CV_GAMEKEY_UP;
    const FocusCase cases[] = {
        {{}, 0},                // the page opens on CONTINUE
        {{down}, 1},            // REPLAY
        {{down, down}, 2},      // EXIT
        {{down, down, down}, 0},  // round to CONTINUE
        {{up}, 2},              // round back to EXIT
        {{down, up}, 0},
    };
    for (const FocusCase& c : cases) {
        std::string what = "keys";
        for (int key : c.keys) what += key == down ? " Down" : " Up";
        SCOPED_TRACE(what);
        Pilot().CampaignMission = 3;
        Launch(ZV_MODE_CAMPAIGN);
        Ticks(2);
        battle->EndMission(1);
        ASSERT_EQ(battle->bResultsShown, 1);
        const int replays = Pilot().MissionReplays;

        int focus = 0;
        std::array<std::vector<uint16_t>, 3> before = Paint();
        for (int key : c.keys) {
            const int next = (focus + (key == down ? 1 : 2)) % 3;
            Press(key, key == down ? VK_DOWN : VK_UP);
            const std::array<std::vector<uint16_t>, 3> after = Paint();
            // The mark leaves one command for the next; the third looks as it did.
            for (int i = 0; i < 3; ++i) {
                if (i == focus || i == next)
                    EXPECT_NE(after[i], before[i]) << "command " << i << " (focus " << focus << " to " << next << ")";
                else
                    EXPECT_EQ(after[i], before[i]) << "command " << i << " (focus " << focus << " to " << next << ")";
            }
            before = after;
            focus = next;
        }
        ASSERT_EQ(focus, c.command);
        // The marked command stands out: brighter than both others.
        for (int i = 0; i < 3; ++i)
            if (i != c.command)
                EXPECT_GT(Brightness(before[c.command]), Brightness(before[i])) << "command " << i;
        ASSERT_NE(battle->pResultsMenu->GetFocusName(), nullptr);
        EXPECT_EQ(std::wstring(battle->pResultsMenu->GetFocusName()), kCommands[c.command]);

        // Return does what the mark shows.
        Press(CV_GAMEKEY_RETURN, VK_RETURN);
        switch (c.command) {
        case 0:
            EXPECT_EQ(game->pCurrent, Menu());
            EXPECT_EQ(ZvScreenParamValue(Menu()->pLastParam), 0) << "back to the campaign's pages";
            break;
        case 1:
            EXPECT_EQ(game->pCurrent, battle);
            EXPECT_EQ(battle->bResultsShown, 0) << "flying again";
            EXPECT_EQ(Pilot().MissionReplays, replays + 1);
            break;
        case 2:
            EXPECT_EQ(game->pCurrent, Menu());
            EXPECT_EQ(ZvScreenParamValue(Menu()->pLastParam), 1) << "the main page";
            break;
        }
        if (game->pCurrent == battle) {
            battle->EndMission(1);
            battle->Command(L"*CONTINUE", false);
        }
    }
}

}  // namespace
