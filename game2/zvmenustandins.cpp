// The pages whose own work is still to come: each operation records
// "<Page>.<Operation>" in PageCalls, so the page machine's calls can be checked.
// The hangar's answer comes from the field the tests set (HangarMayFly).
#include "game2/zvmenuscreen.h"

namespace game2 {

void ZVMenuScreen::HQPageInit() { StandIn("HQ.Init"); }
void ZVMenuScreen::HQPageEnter() { StandIn("HQ.Enter"); }
void ZVMenuScreen::HQPageLeave() { StandIn("HQ.Leave"); }
void ZVMenuScreen::HQPageTick() { StandIn("HQ.Tick"); }
int ZVMenuScreen::HQPagePointer(int, int, int)
{
    StandIn("HQ.Pointer");
    return 1;
}
int ZVMenuScreen::HQPageKey(int, int, int)
{
    StandIn("HQ.Key");
    return 1;
}
void ZVMenuScreen::ResetHQMailPosition() { StandIn("HQ.ResetMail"); }

void ZVMenuScreen::HangarPageInit() { StandIn("Hangar.Init"); }
void ZVMenuScreen::HangarPageEnter() { StandIn("Hangar.Enter"); }
void ZVMenuScreen::HangarPageLeave() { StandIn("Hangar.Leave"); }
void ZVMenuScreen::HangarPageTick() { StandIn("Hangar.Tick"); }
int ZVMenuScreen::HangarPagePointer(int, int, int)
{
    StandIn("Hangar.Pointer");
    return 1;
}
int ZVMenuScreen::HangarPageKey(int, int, int)
{
    StandIn("Hangar.Key");
    return 1;
}

}  // namespace game2
