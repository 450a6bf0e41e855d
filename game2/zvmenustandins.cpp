// The pages whose own work is still to come: each operation records
// "<Page>.<Operation>" in PageCalls, so the page machine's calls can be checked.
// Their answers come from the fields the tests set (HelpOnFirstPage,
// FreeGameChoice, ControlsKeyResult).
#include "game2/zvmenuscreen.h"

namespace game2 {

// Each of the FreeGame page's four lifecycle calls only logs its own label and keeps no page
// state, so calling them in any order, or twice, changes nothing but the log.
void ZVMenuScreen::FreeGamePageInit() { StandIn("FreeGame.Init"); }
void ZVMenuScreen::FreeGamePageEnter() { StandIn("FreeGame.Enter"); }
void ZVMenuScreen::FreeGamePageLeave() { StandIn("FreeGame.Leave"); }
void ZVMenuScreen::FreeGamePageTick() { StandIn("FreeGame.Tick"); }
// All three arguments are unnamed and ignored, and the answer is always 1, so nothing the caller
// does with this page's pointer input can depend on coordinates or buttons.
int ZVMenuScreen::FreeGamePagePointer(int, int, int)
{
    StandIn("FreeGame.Pointer");
    return 1;
}
int ZVMenuScreen::FreeGamePageKey(int, int, int)
{
    StandIn("FreeGame.Key");
    return 1;
}

// The Settings page follows the FreeGame pattern exactly: six entries, each logging
// "Settings.<Operation>", with the pointer and key handlers ignoring their arguments and returning
// 1.
void ZVMenuScreen::SettingsPageInit() { StandIn("Settings.Init"); }
void ZVMenuScreen::SettingsPageEnter() { StandIn("Settings.Enter"); }
void ZVMenuScreen::SettingsPageLeave() { StandIn("Settings.Leave"); }
void ZVMenuScreen::SettingsPageTick() { StandIn("Settings.Tick"); }
int ZVMenuScreen::SettingsPagePointer(int, int, int)
{
    StandIn("Settings.Pointer");
    return 1;
}
int ZVMenuScreen::SettingsPageKey(int, int, int)
{
    StandIn("Settings.Key");
    return 1;
}

// The Help page has the same shape; nothing here reads a field, so its key and pointer answers are
// fixed at 1.
void ZVMenuScreen::HelpPageInit() { StandIn("Help.Init"); }
void ZVMenuScreen::HelpPageEnter() { StandIn("Help.Enter"); }
void ZVMenuScreen::HelpPageLeave() { StandIn("Help.Leave"); }
void ZVMenuScreen::HelpPageTick() { StandIn("Help.Tick"); }
int ZVMenuScreen::HelpPagePointer(int, int, int)
{
    StandIn("Help.Pointer");
    return 1;
}
int ZVMenuScreen::HelpPageKey(int, int, int)
{
    StandIn("Help.Key");
    return 1;
}

// Credits has only the four lifecycle entries; no pointer or key handler is defined for it in this
// file.
void ZVMenuScreen::CreditsPageInit() { StandIn("Credits.Init"); }
void ZVMenuScreen::CreditsPageEnter() { StandIn("Credits.Enter"); }
void ZVMenuScreen::CreditsPageLeave() { StandIn("Credits.Leave"); }
void ZVMenuScreen::CreditsPageTick() { StandIn("Credits.Tick"); }

// The Pilot and Replay pages repeat the same six-entry pattern under their own labels.
void ZVMenuScreen::PilotPageInit() { StandIn("Pilot.Init"); }
void ZVMenuScreen::PilotPageEnter() { StandIn("Pilot.Enter"); }
void ZVMenuScreen::PilotPageLeave() { StandIn("Pilot.Leave"); }
void ZVMenuScreen::PilotPageTick() { StandIn("Pilot.Tick"); }
int ZVMenuScreen::PilotPagePointer(int, int, int)
{
    StandIn("Pilot.Pointer");
    return 1;
}
int ZVMenuScreen::PilotPageKey(int, int, int)
{
    StandIn("Pilot.Key");
    return 1;
}

void ZVMenuScreen::ReplayPageInit() { StandIn("Replay.Init"); }
void ZVMenuScreen::ReplayPageEnter() { StandIn("Replay.Enter"); }
void ZVMenuScreen::ReplayPageLeave() { StandIn("Replay.Leave"); }
void ZVMenuScreen::ReplayPageTick() { StandIn("Replay.Tick"); }
int ZVMenuScreen::ReplayPagePointer(int, int, int)
{
    StandIn("Replay.Pointer");
    return 1;
}
int ZVMenuScreen::ReplayPageKey(int, int, int)
{
    StandIn("Replay.Key");
    return 1;
}

void ZVMenuScreen::ControlsPageInit() { StandIn("Controls.Init"); }
void ZVMenuScreen::ControlsPageEnter() { StandIn("Controls.Enter"); }
void ZVMenuScreen::ControlsPageLeave() { StandIn("Controls.Leave"); }
void ZVMenuScreen::ControlsPageTick() { StandIn("Controls.Tick"); }
int ZVMenuScreen::ControlsPagePointer(int, int, int)
{
    StandIn("Controls.Pointer");
    return 1;
}
// Unlike every other key handler here, which answers 1, this one returns ControlsKeyResult, so the
// caller sees whatever value was set on the screen before the key arrived.
int ZVMenuScreen::ControlsPageKey(int, int, int)
{
    StandIn("Controls.Key");
    return ControlsKeyResult;
}

}  // namespace game2
