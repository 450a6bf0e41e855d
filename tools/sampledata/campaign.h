// The sample campaign: sixteen missions of the pack "Free Traders of the Rim" that grow
// in difficulty, each with its title and briefing (the home screen's mission text), its
// mails, its radio lines and its end texts, and the script that flies it
// (missions/pir_mNN.vrc): "Init" loads the background, places the first objects
// (fighter groups, a capital ship, mines, asteroids, pick-ups) and registers the
// waves that follow, its events and the time limit; a mission is accomplished when its
// ship lives through the time limit (or sooner, when an event that wins it fires: an
// arrival, a kill), and lost when the ship is lost. A mission with a hyperjump
// opens the jump drive at a set time (the jump key then jumps; the navigator jumps
// by himself a while later), and its second leg starts on the far side with its own
// objects and time limit. Before writing, the generator refuses a plan the engine or
// a player would be failed by and says why.
#pragma once

#include <string>
#include <vector>

namespace dmtools {

// One object a script makes: its template, its name in the scene and where it
// starts (world units; the player arrives near the origin, facing +z).
struct CampaignObject {
    std::string templ, name;
    double x = 0, y = 0, z = 0;
    // How the script sets it up after placing it (all off by default):
    std::string flyTo{};   // fly to the object of this name (AI state fly-to-target; its arrival fires the arrived events)
    double maxSpeed = 0;   // > 0: its top speed (units a tick)
    int hull = 0;          // > 0: its hull, and its most hull
    bool fromHyperspace = false;  // drops out of a jump onto its place, then looks for enemies
    bool facesArrival = false;    // turned to face the arriving player (bow toward -z)
    bool spins = false;           // tumbles (a rock)
    int scatter = 0;              // > 0: shifted up to this many units left or right by the mission's seeded dice
    double ring = 0;              // > 0: stands on a ring of this radius about (x, y) at the angle ringAngle
    int ringAngle = 0;            // 4096 a turn
    bool missilesByDifficulty = false;  // carries the pilot's difficulty + 1 missiles
};

// Objects that join the flight at a frame (0: at the start), with a radio line ("" none).
struct CampaignWave {
    int frame = 0;
    std::vector<CampaignObject> objects;
    std::string radio;
};

// One mail of the pack: released when the pilot's progress reaches the threshold.
struct CampaignMail {
    int threshold = 0;
    std::string subject, from, day;
    std::vector<std::string> lines;  // the page's text, one row each ([PlayerName] is the pilot)
};

// A script event of a mission and what the player meets when it fires.
enum class CampaignEventKind {
    Destroyed,       // the ship of that name destroyed (or jumped out)
    GroupDestroyed,  // `count` ships of that group destroyed
    Disabled,        // the ship of that name disabled (its systems gone)
    Arrived,         // the ship of that name reached the object it flies to
    Attacked,        // the ship of that name hit (it must be in the leg's first wave)
    Position,        // the player within `reach` of (x, y, z)
    PickedUp,        // the pick-up of that name taken
    UnHide,          // the player's ship moves or fires for the first time
};
struct CampaignEvent {
    CampaignEventKind kind = CampaignEventKind::Position;
    std::string watch;              // the object's name, or the group's
    double x = 0, y = 0, z = 0, reach = 0;  // Position
    int count = 1;                  // GroupDestroyed: the kills it waits for
    int hullBelow = 0;              // Attacked: > 0 fires only once the ship's hull is under this
    std::string radio;              // the radio line it writes ("" none)
    std::string face, top;          // a top message and its face ("0" to "2"; "" none)
    std::string jumpedRadio;        // Destroyed: the radio line when the ship jumped out instead
    bool refill = false;            // PickedUp: the taker's shield, hull, systems and ammunition made full
    bool jumpsOut = false;          // Attacked: the ship turns away and jumps out (AI state to hyperspace)
    bool wins = false;              // the mission ends accomplished, with the plan's eventWonText
    bool farSide = false;           // registered on arrival on the far side of the jump
};

// A look at the flight at a frame that tells the player how it stands: the first
// ship's distance to the second (GetDistance), or, with `depth`, the first ship's
// depth (its z) against `within`, or, with a `property`, that property of the first
// ship (read as a["property"]) above `within`; radioNear when within (or above),
// else radioFar. The first ship may be the player's (kCampaignPlayer).
struct CampaignCheck {
    int frame = 0;
    std::string a, b;
    double within = 0;
    bool depth = false;
    std::string radioNear, radioFar;
    std::string property{};
};

// The name of the player's ship in every mission's arrival (whichever ship is flown).
constexpr const char* kCampaignPlayer = "Viper";

struct CampaignMissionPlan {
    std::string title, briefing;
    std::vector<CampaignMail> mails;
    std::string wonText, lostText;
    int timeLimit = 0;                // without a jump: frames until the mission is accomplished (30 a second)
    std::vector<CampaignWave> waves;
    int jumpAt = 0;                   // 0: no hyperjump; else the frame the jump drive opens
    int jumpLimit = 0;                // the second leg's time limit after the arrival (the mission's end)
    std::vector<CampaignWave> farSide;  // the second leg's objects, frames after the arrival
    std::vector<CampaignEvent> events;  // script events and what they show
    std::vector<CampaignCheck> checks;  // looks at the flight (first leg)
    std::string eventWonText;           // the end text when an event (a kill, an arrival) wins it
    std::string music;                  // "": none; else the song the script asks for at the start
    int seed = 0;                       // the dice's seed for scattered objects
};

// The frames of the shortest mission a player flies: a minute.
constexpr int kCampaignMinimumFrames = 1800;
// The frames after the jump drive opens until the navigator jumps.
constexpr int kCampaignAutoJump = 450;
// The function a jump mission's script names to DoHyperJump, run when the jump ends:
// the far side's first wave and its time limit. No "cb_" in it: the second game runs
// a DoHyperJump name holding "cb_" at once instead of jumping.
constexpr const char* kCampaignJumpArrival = "Arrived";
// The radio lines of a jump mission when the drive opens and when the navigator jumps.
// Both games fly the same scripts, so the first names what a player does in either:
// the cockpit's jump button (the first game's R jumps too; the second game has no jump key).
constexpr const char* kCampaignJumpReadyLine = "Jump drive ready. Tap the jump button.";
constexpr const char* kCampaignAutoJumpLine = "The navigator jumps.";

// The speech of the campaign's top messages: one sound both games find
// ("sounds/speech/message2.wav"; without a speech the second game picks one of seven
// radio chirps at random).
constexpr const char* kCampaignTopSpeech = "message2";
// The sixteen missions in order.
const std::vector<CampaignMissionPlan>& SampleCampaignPlan();
// The file names of mission i (0-based): its mission file and its script.
std::string CampaignMissionFile(size_t i);
std::string CampaignScriptFile(size_t i);

// The enemies a mission sends in all (the objects of its waves in the enemy group).
int CampaignEnemyCount(const CampaignMissionPlan& plan, const std::vector<std::string>& enemyTemplates);

// Why the plan would fail the engine or a player: empty when it would not. Refused:
// other than 16 missions (the final screen follows the 16th); a mission shorter than
// a minute or without an enemy; a wave at or after the time limit (or the jump, for
// the first leg); a jump leg without a time limit of a minute; an object of a
// template not in the set (`known`) or without a name a player reads on the target
// readout (words of letters, a number only as a word of its own: "Scout 2", not "Scout2"); a text the script would cut
// or that holds anything but letters, digits, spaces and "-:.!*/" (mails also
// "[PlayerName]"; each text's own font is checked on the written set, textfonts.h) or
// that is empty; a won text that tells of kills or of enemies
// fleeing (a mission is won by living through its time) or a lost text that tells of
// the ship's end (a flight left from the pause menu ends with it too); a mission
// sending fewer enemies than the one before; mails without lines or released before the mission they brief; a
// wingman that starts ahead of the arrival within 8 units of its path (in the line of
// its guns); an event's won text that tells of a kill where no kill wins the mission,
// or that is there without a winning event (or missing with one); an event or look at
// the flight that names what its leg never makes, shows nothing, or (winning) writes a
// line the flight's end cuts off; a look at a property no ship reports as a whole
// number; an arrival watched on a ship that flies to nothing (RefuseEvents in campaign.cpp).
std::string RefuseCampaignPlan(const std::vector<CampaignMissionPlan>& plan, const std::vector<std::string>& known,
                               const std::vector<std::string>& enemyTemplates);

// Every text of a mission that a player reads: its title and briefing, each mail's
// lines joined into one text, its radio lines (with the jump's), its end texts.
std::vector<std::string> CampaignPlayerTexts(const CampaignMissionPlan& plan);

// The script's source of mission i.
std::string CampaignScript(const CampaignMissionPlan& plan);

}  // namespace dmtools
