// The steps and checks the scripted-all run (scriptedallroute.h) builds its missions
// of: the launch from a menu page through HQ and the hangar and the way back from the
// results page, the probe's help in flight (the ship held, put before an object,
// flown into it, set on a ship to hit it, a ship's hull and shield ended), and the
// checks booked in the run's table (scriptedallwatch.h): radio lines, top messages
// with their faces, the title line and fog colours, the drive, the tunnel and its
// texture, the warp look, the fade, the songs.
#pragma once

#include "tools/probesupport/proberoute.h"
#include "tools/sampledata/campaign2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZVObject;

namespace game2 {
class ZVPlayer;
struct ZVPilot;
}  // namespace game2

namespace dmtools::scriptedall {

using K = Game2ScriptText;
using Route = std::vector<ProbeStep>;
using Fly = std::function<void(game2::ZVPlayer&)>;

constexpr int kSecond = 30;  // script timers count scene frames, 30 a second
// The hangar's second ship carries the ion laser.
constexpr int kIonShip = 1;
// The AI states a script sets.
constexpr int32_t kToHyperspace = 8, kFlyToTarget = 10;

game2::ZVPilot* Pilot();
// A wait on the menus, at most a minute of the game's clock; one not answered by then
// closes the window (the route unfinished) with the wait named.
ProbeStep Within(const char* what, std::function<bool()> condition);
ProbeStep Do(const char* what, std::function<bool()> action);

// A text of the mission's script as written, and a top message's face (the text as
// the scene shows it: Shown, in flightsteps.h).
std::string TextOf(int mission, K::Kind kind, const char* words);
std::string FaceOf(int mission, const char* words);
bool RadioSeen(const std::string& line);
bool TopSeen(const std::string& text, const std::string& face);

// The probe's pilot: the ship held (slowing, not firing); the nearest enemy hunted;
// the nose on a named ship, firing, closing to `holdOff` units beyond the spheres'
// touch; kept `gap` units before a ship coming down its path, firing once the nose is
// on it; flown at full throttle into an object.
void Hold(game2::ZVPlayer& ship);
void Hunt(game2::ZVPlayer& ship);
Fly AttackNamed(const char* name, double holdOff);
Fly StandOff(const char* name, double gap);
Fly Toward(const char* name);
// The ship put `gap` units short of the object's sphere, nose on.
bool PlaceBefore(const char* name, double gap);

// A check booked in the table; the route goes on either way.
ProbeStep Check(int mission, const std::string& what, std::function<bool(std::string&)> check);
// Flown with `fly` (the ship kept whole) until the condition holds, at most `frames`
// scene frames, then the condition booked.
void Expect(Route& route, int mission, const std::string& what, int frames, std::function<bool()> condition,
            Fly fly = Hold, std::function<std::string()> seen = {});
void ExpectRadio(Route& route, int mission, const char* words, int frames, Fly fly = Hold);
void ExpectTop(Route& route, int mission, const char* words, int frames, Fly fly = Hold);

// The background's gradient colours in 5/6/5 units, as "(r,g,b) (r,g,b)"; those
// FogColors.ini gives a mission's state; their check.
std::string Gradient();
std::string FogGradient(int mission, int state);
ProbeStep CheckGradient(int mission, const std::string& what, std::string expected);
// The song playing ("-": none) and the songs of the flight in turn.
std::string SongNow();
std::string Songs();

// The campaign mission launched from a menu page at rest through HQ and the hangar
// (the hangar's ship `ship`), the watch started on the flight.
void Launch(Route& route, int mission, int ship = 0);
// The flight to its results page: the won page awaited (at most `frames`), or the
// flight left as lost; CONTINUE back to the menu.
void Leave(Route& route, int mission, bool won, int frames = 600);
// What every mission's start writes: its title line and its fog colours (state 0).
void Start(Route& route, int mission);

// The drive's opening awaited; the JUMP button tapped; the tunnel awaited (its
// texture checked for the ember one with `ember`) and the arrival.
void AwaitDrive(Route& route, int mission, Fly fly = Hold);
void TapJump(Route& route);
void AwaitTunnel(Route& route, int mission, bool ember);
// The fade's highest level and colour seen; its check in 0-255 components; the warp
// look on at the drive's opening, or taken off again at the arrival.
std::string FadeSeen();
ProbeStep CheckFade(int mission, int r, int g, int b);
ProbeStep CheckWarp(int mission, bool off);

}  // namespace dmtools::scriptedall
