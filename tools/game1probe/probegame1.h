// What game1probe's routes share: the running game's screens, the route runner, a
// pilot of the sample pack sent home, and the steps that take a pilot from the home
// screen into a campaign mission's flight and out of it again.
#pragma once

#include "tools/probesupport/proberoute.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CVZVGame;
class ZVBattle;
class ZVHome;
class ZVObject;
class ZVPlayer;
class ZVScene;
class ZVShipSelect;

namespace g1probe {

using Do = dmtools::ProbeDo;
using Step = dmtools::ProbeStep;

// The route runner; its frames are game1probe_<mark>.bmp.
extern dmtools::ProbeRoute gRunner;

// The running game (the current screen's owner) and the current screen as each kind,
// or null.
CVZVGame* Game();
ZVHome* Home();
ZVBattle* Battle();
ZVShipSelect* Dock();
// The flight's scene and the player's ship, or null.
ZVScene* Scene();
ZVPlayer* Player();
// The home screen shows that tab and page.
bool HomeOnPage(int tab, const wchar_t* page);
// A pilot of the sample pack, chosen, and the way home.
bool MakePilotAndGoHome();

// The keys a player presses in flight (the controls' defaults).
constexpr int kFireKey = '1';
constexpr int kWeaponKey = '2';
constexpr int kFasterKey = '3';
constexpr int kSlowerKey = '4';
constexpr int kLockKey = 13;  // Return
constexpr int kEscapeKey = 27;

// A key pressed (held until released) or let go, as the player's keyboard sends it.
Step HoldKey(int vk, const char* what);
Step LetGoKey(int vk, const char* what);
// Waits until the condition holds; after `ms` of the game's time it notes the
// failure in the runner's findings (with the text) and goes on.
Step WithinOr(const char* what, int ms, std::function<bool()> condition);

// From the main menu to the flight of campaign mission `mission` (0-15): a pilot of
// that progress goes home, the missions tab shows it, SELECT opens the dock, the
// Hornet is chosen when asked (the ship with the second missile bay) and the dock
// launches. With a panel check the dock's weapon panel is opened on its third slot
// and the check (a mark) runs on it before the launch.
std::vector<Step> IntoMission(int mission, bool hornet, std::optional<Step> panelCheck = std::nullopt);
// Out of a flight the player still flies: Escape, the pause menu's abort, the
// debriefing left with a key, home, and the game quit with its exit sequence.
std::vector<Step> AbortAndQuit();
// From the end menu of a lost flight: CONTINUE, the debriefing, home and the quit.
std::vector<Step> ContinueAndQuit();

// The probe's pilot: each wait it turns the ship's nose a tenth of the way toward
// the object `AimAt` gives (nothing while that is null, the ship dies, a menu is up).
extern std::function<ZVObject*()> AimAt;
void TurnTowardAim();
// The nearest living member of the player's enemy group, or null.
ZVObject* NearestEnemy();
// The distance between two objects in units (1.0 = 65536).
double Distance(const ZVObject* a, const ZVObject* b);

}  // namespace g1probe
