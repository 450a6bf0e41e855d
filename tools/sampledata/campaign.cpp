/*
 * Builds the sample pirate campaign of sixteen missions and checks it before any files are
 * written. Plan assembles each mission from waves of objects and from events, using helpers for
 * rows, wingmen abreast and scattered fields. Per-template tweaks are applied after the waves
 * exist, and duplicate names are numbered per leg only at the very end. SampleCampaignPlan builds
 * that plan once and shares it. RefuseCampaignPlan walks each mission through its texts, end-text
 * claims, lengths, rising enemy counts, wave timing, objects, events, looks and mails, and returns
 * the first reason the plan would fail, or "".
 */
#include "tools/sampledata/campaign.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace dmtools {

namespace {

// Plan makes exactly this many missions, and RefuseCampaignPlan refuses any other count.
constexpr size_t kMissions = 16;
// Frames per second of flight. Every time below is in frames, so 60 * kSecond is 1800.
constexpr int kSecond = 30;
constexpr double kWingmenZ = -20;  // beside the arrival
// Together with kWingmenZ this bounds the start check in RefuseCampaignPlan. A wingman is refused
// when |x| and |y| are both under 8 and z is above -21.
constexpr double kLineOfFire = 8;   // a wingman nearer the arrival's path than this, ahead of it, is in the way

CampaignObject O(const char* templ, const std::string& name, double x, double y, double z)
{
    // Only the template, name and position are filled. Every other object field keeps its default
    // until an Each below sets it.
    return {templ, name, x, y, z};
}

// n objects of a template in a row across the flight path at depth z, all of that
// name (NameTheObjects numbers them).
std::vector<CampaignObject> Row(const char* templ, const std::string& name, int n, double z, double spacing = 12,
                                double y = 0)
{
    std::vector<CampaignObject> out;
    for (int i = 0; i < n; ++i)
        out.push_back(O(templ, name, (i - (n - 1) / 2.0) * spacing, y + (i % 2 ? 4 : -4), z));
    return out;
}

// Wingmen of these names abreast of the arriving player (who starts near (0, 0, -20)
// facing +z), out of the line of its guns: 14 units to the right, to the left, then
// 28 ..., at height y.
std::vector<CampaignObject> Abreast(const std::vector<std::string>& names, double y)
{
    std::vector<CampaignObject> out;
    for (size_t i = 0; i < names.size(); ++i)
        out.push_back(O("Wingman", names[i], (i % 2 ? -14.0 : 14.0) * static_cast<double>(1 + i / 2), y, kWingmenZ));
    return out;
}

// A field of n objects scattered (by a fixed pattern) around a centre, all of that name.
std::vector<CampaignObject> Field(const char* templ, const std::string& name, int n, double z, double spread)
{
    // Entries past ten repeat the pattern. y is halved, and z steps back by 0.3 spread for i % 3 =
    // 1 and by 0.6 spread for i % 3 = 2. With spread 60, i = 1 lands at (42, -15, z + 18).
    static const double pattern[10][2] = {{-0.9, 0.3}, {0.7, -0.5}, {-0.2, 0.8}, {0.4, 0.6},  {-0.6, -0.7},
                                          {0.9, 0.1},  {0.1, -0.9}, {-0.8, -0.1}, {0.5, -0.2}, {-0.3, 0.4}};
    std::vector<CampaignObject> out;
    for (int i = 0; i < n; ++i)
        out.push_back(O(templ, name, pattern[i % 10][0] * spread,
                        pattern[i % 10][1] * spread * 0.5, z + (i % 3) * spread * 0.3));
    return out;
}

// The event of that kind watching that name (a ship, a group, a pick-up), with its radio line.
CampaignEvent On(CampaignEventKind kind, const std::string& watch, const std::string& radio)
{
    CampaignEvent e;
    e.kind = kind;
    e.watch = watch;
    e.radio = radio;
    return e;
}

// The event when the player comes within reach of a point.
CampaignEvent At(double x, double y, double z, double reach, const std::string& radio)
{
    // Position is one of the kinds RefuseEvents does not look up by name, so the empty watch is
    // accepted.
    CampaignEvent e = On(CampaignEventKind::Position, "", radio);
    e.x = x;
    e.y = y;
    e.z = z;
    e.reach = reach;
    return e;
}

// The same event with a top message and its face ("0" Mereth, "1" Tovin, "2" Arlo).
CampaignEvent Top(CampaignEvent e, const char* face, const std::string& text)
{
    // RefuseEvents accepts only "0", "1" or "2" as the face of a non-empty top text.
    e.face = face;
    e.top = text;
    return e;
}

// Every object of that template in the leg changed by f.
template <typename F>
void Each(std::vector<CampaignWave>& leg, const std::string& templ, F f)
{
    // Runs over every wave of the leg as it stands, so it must come after the leg's waves are
    // assigned. Objects of other templates are untouched.
    for (CampaignWave& w : leg)
        for (CampaignObject& o : w.objects)
            if (o.templ == templ) f(o);
}

std::vector<CampaignObject> Join(std::vector<std::vector<CampaignObject>> parts)
{
    // Parts keep their order, and the order matters: a flyTo target must come earlier in its wave
    // than the ship sent to it.
    std::vector<CampaignObject> out;
    for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

CampaignMail Mail(int threshold, const char* subject, const char* from, const char* day,
                  std::vector<std::string> lines)
{
    return {threshold, subject, from, day, std::move(lines)};
}

// The names a player reads on the target readout: an object keeps its plain name when
// it is the only one of that name in its leg of the flight, else it gets its number
// in the leg ("Scout 1", "Scout 2", ...).
void NameTheObjects(std::vector<CampaignWave>& leg)
{
    // The first pass counts each name over the whole leg, and the second numbers it in leg order.
    // Three Scouts in the first wave and one in a later wave become Scout 1 to Scout 4. Plan calls
    // this last, so the Each lambdas compare plain names, while event watches must use the
    // numbered ones. The near side and far side are numbered separately.
    std::map<std::string, int> total, given;
    for (const CampaignWave& w : leg)
        for (const CampaignObject& o : w.objects) ++total[o.name];
    for (CampaignWave& w : leg)
        for (CampaignObject& o : w.objects)
            if (total[o.name] > 1) o.name += " " + std::to_string(++given[o.name]);
}

std::vector<CampaignMissionPlan> Plan()
{
    // Index m holds mission m + 1. Fields a mission does not set keep their defaults, such as no
    // jump while jumpAt stays zero.
    std::vector<CampaignMissionPlan> p(kMissions);
    // 1: two scouts that shadow a freighter.
    p[0].title = "Cold Start";
    p[0].briefing = "Escort the freighter Halden to the marker at the edge of the Varn belt. Two scouts shadow her. Hold them off until she is there.";
    p[0].mails = {Mail(0, "Welcome", "Mereth", "Day 1",
                       {"TO [PlayerName]", "FROM MERETH - DOCKS", "", "Welcome to the Free Traders.",
                        "Your Viper waits in bay four.", "Arrows steer. 1 fires. 2 changes", "the weapon. 3 and 4 set the speed.",
                        "Green orbs mend your shield.", "Fly safe."}),
                  Mail(0, "Orders", "Docks", "Day 1",
                       {"TO [PlayerName]", "FROM THE DOCKS", "", "The Halden leaves at dawn.",
                        "Stay with her until she reaches", "the marker at the edge of the belt."})};
    p[0].wonText = "Your escort watch is over. The Halden flies on alone.";
    p[0].eventWonText = "The Halden cleared the belt with you at her side.";
    p[0].lostText = "Without her escort the Halden turned back to the dock.";
    p[0].timeLimit = 60 * kSecond;
    {
        // The freighter: slow and sturdy, on her way to the marker 180 units ahead.
        CampaignObject halden = O("Wingman", "Halden", -16, 4, -10);
        halden.flyTo = "Belt marker";
        halden.maxSpeed = 0.2;
        halden.hull = 2000;
        p[0].waves = {{0, Join({{O("Beacon", "Belt marker", -16, 4, 170), halden}, Row("Scout", "Scout", 2, 140, 30),
                                {O("Heal", "Heal orb", 6, 2, 40)}}),
                       "Two scouts ahead. Keep them off the Halden."}};
    }
    p[0].events = {Top(On(CampaignEventKind::UnHide, "", ""), "0", "Mereth: The Halden is under way. Stay with her."),
                   On(CampaignEventKind::Attacked, "Halden", "Halden: We are taking fire!"),
                   On(CampaignEventKind::Arrived, "Halden", "")};
    // Set after the list is built. Its radio stays empty because a winning event may show no line;
    // eventWonText tells its end instead.
    p[0].events.back().wins = true;
    // Frames 600 and 750 both fall inside the 1800-frame leg. The second look names Belt marker,
    // which the near leg makes.
    p[0].checks = {{20 * kSecond, "Halden", "", 80, true, "Halden: Halfway to the marker.", "Halden: Not yet halfway."},
                   {25 * kSecond, "Halden", "Belt marker", 60, false, "Halden: The marker is in sight.",
                    "Halden: The marker is still far."}};

    p[1].title = "Salt Run";
    p[1].briefing = "Meet the salt convoy at the Osker relay and bring it home. Expect a third scout late.";
    p[1].mails = {Mail(1, "Relay", "Mereth", "Day 4",
                       {"TO [PlayerName]", "FROM MERETH", "", "Good work with the Halden.",
                        "The Osker relay needs an escort.", "Scouts come in pairs out there."})};
    p[1].wonText = "You stayed with the convoy. It reached the dock with every crate of salt.";
    p[1].lostText = "Without its escort the convoy scattered.";
    p[1].timeLimit = 65 * kSecond;
    // The later wave at frame 900 brings one scout, which Row with n = 1 places at x = 0, y = -4.
    p[1].waves = {{0, Row("Scout", "Scout", 2, 150, 40), "Convoy in sight. Scouts on the relay."},
                  {30 * kSecond, Row("Scout", "Scout", 1, 160), "One more scout from the relay shadow."}};
    p[1].events = {At(0, 0, 100, 40, "Osker relay. The convoy forms up behind you.")};

    p[2].title = "Stone Garden";
    p[2].briefing = "A shortcut through the Varn rocks. Rocks do not move aside. Three scouts hide among them.";
    p[2].mails = {Mail(2, "Rocks", "Tovin", "Day 7",
                       {"TO [PlayerName]", "FROM TOVIN - NAVIGATOR", "", "The garden saves us two days.",
                        "Mind the rocks and shoot", "whatever hides behind them.",
                        "The orb among the rocks is a", "full repair: fly through it."})};
    p[2].wonText = "Through the garden in half the time. Tovin owes you a drink.";
    p[2].lostText = "You did not make it through the garden this time.";
    p[2].timeLimit = 70 * kSecond;
    p[2].waves = {{0,
                   Join({Field("Asteroid", "Rock", 6, 70, 60), Row("Scout", "Scout", 3, 170, 30),
                         {O("Heal", "Heal orb", -10, 0, 60)}}),
                   "Rocks ahead. Scouts hiding in the field."}};
    p[2].seed = 3;
    // Every rock of the garden gets scatter 5 and spins; the Scouts and the orb are untouched.
    Each(p[2].waves, "Asteroid", [](CampaignObject& o) {
        o.scatter = 5;
        o.spins = true;
    });
    p[2].events = {Top(At(0, 0, 120, 30, ""), "1", "Tovin: Through the garden. Now the scouts."),
                   On(CampaignEventKind::PickedUp, "Heal orb", "Full repair. Shield and hull full and ammunition topped up.")};
    // A refill is accepted only on a PickedUp event. Heal orb keeps its plain name because the leg
    // makes only one.
    p[2].events.back().refill = true;

    p[3].title = "Sting";
    p[3].briefing = "Raiders now fly strikers that fire seeking missiles. Keep moving and break their lock. Disable their courier Tessel with the ion laser.";
    p[3].mails = {Mail(3, "Seekers", "Mereth", "Day 9",
                       {"TO [PlayerName]", "FROM MERETH", "", "The raiders bought missiles.",
                        "Turn hard when you hear the launch.", "Take a seeker of your own: WEAPONS", "in the dock.",
                        "Their courier Tessel flies with", "them. Disable her with the ion", "laser: 2 changes the weapon."})};
    p[3].wonText = "You kept the strikers busy until the cargo was clear.";
    p[3].lostText = "The cargo did not get through.";
    p[3].timeLimit = 70 * kSecond;
    p[3].waves = {{0, Join({Row("Scout", "Scout", 2, 150, 30), {O("Scout", "Tessel", 30, 0, 170)},
                            {O("Heal", "Heal orb", 0, 6, 50)}}),
                   "Scouts first. The courier Tessel is with them."},
                  {20 * kSecond, Row("Striker", "Striker", 2, 180, 40), "Strikers inbound. Watch for missiles."}};
    // Tessel is the only object of that name, so numbering leaves it as written and the Disabled
    // event finds it.
    p[3].events = {Top(On(CampaignEventKind::Disabled, "Tessel", "Tessel is disabled. Our tug takes her in."), "0",
                       "Mereth: Her charts are ours. Good work.")};

    p[4].title = "Minefield";
    p[4].briefing = "The pirates mined the Keld passage. Mines fire at what comes near. Clear a way or fly around.";
    p[4].mails = {Mail(4, "Mines", "Tovin", "Day 12",
                       {"TO [PlayerName]", "FROM TOVIN", "", "Mines wake within thirty lengths.",
                        "Shoot them from afar."})};
    p[4].wonText = "You found a way through the Keld passage.";
    p[4].lostText = "The Keld passage stays closed to us.";
    p[4].timeLimit = 75 * kSecond;
    p[4].waves = {{0,
                   Join({Field("Mine", "Mine", 4, 80, 50), Row("Scout", "Scout", 2, 180, 30),
                         {O("Heal", "Heal orb", 14, 0, 40)}}),
                   "Mines in the passage. Keep your distance."}};
    p[4].events = {At(0, 0, 150, 35, "Past the mines. Scouts ahead.")};

    p[5].title = "Wolf Pack";
    p[5].briefing = "A pack of raiders hunts the trade lane. Two wingmen fly with you. Break the pack.";
    p[5].mails = {Mail(5, "Wingmen", "Mereth", "Day 15",
                       {"TO [PlayerName]", "FROM MERETH", "", "Arlo and Vesk fly with you.",
                        "They are green. Keep them alive."})};
    p[5].wonText = "You held the trade lane against the pack.";
    p[5].lostText = "The pack still hunts the trade lane.";
    p[5].timeLimit = 80 * kSecond;
    // Vesk is placed by hand at x = -14, where Abreast would put a second wingman, but at y = -2
    // instead of Arlo's 2.
    p[5].waves = {{0, Join({Abreast({"Arlo"}, 2), {O("Wingman", "Vesk", -14, -2, kWingmenZ)},
                            Row("Scout", "Wolf", 4, 170, 25)}),
                   "Wolves ahead. Wingmen stay close."},
                  {35 * kSecond, Row("Striker", "Striker", 2, 190, 40), "Strikers join the pack."}};
    p[5].events = {Top(On(CampaignEventKind::GroupDestroyed, "pirates", "Four raiders down. The pack is thinning."), "2",
                       "Arlo: Four down. Keep it up.")};
    // The GroupDestroyed watch names a group, not an object; RefuseEvents accepts only "pirates"
    // and "navy" there.
    p[5].events.back().count = 4;

    p[6].title = "The Long Jump";
    p[6].briefing = "Jump to the Hesper reach. When the drive is charged press the jump key R. Raiders wait on the far side.";
    p[6].mails = {Mail(6, "Jump", "Tovin", "Day 18",
                       {"TO [PlayerName]", "FROM TOVIN", "", "Your Viper has a jump drive now.",
                        "Press R when the drive is ready.", "If you wait I jump for you."})};
    p[6].wonText = "You held the Hesper reach until the traders arrived.";
    p[6].lostText = "The Hesper reach stays in raider hands.";
    // No time limit is set here. The near leg ends at frame 600 and the far side lasts 1800, so
    // the flight counts 2400 frames and the far wave at frame 750 fits its leg.
    p[6].jumpAt = 20 * kSecond;
    p[6].jumpLimit = 60 * kSecond;
    p[6].waves = {{0, Row("Scout", "Scout", 3, 150, 30), "Scouts on the near side. The drive is charging."}};
    p[6].farSide = {{0, Join({Row("Striker", "Striker", 2, 160, 40), Field("Asteroid", "Rock", 3, 90, 50),
                              {O("Heal", "Heal orb", 0, -6, 50)}}),
                     "Hesper reach. Strikers on the scope."},
                    {25 * kSecond, Row("Scout", "Scout", 2, 170, 30), "More scouts coming in."}};
    p[6].events = {On(CampaignEventKind::PickedUp, "Heal orb", "Shield mended.")};
    // Looked up among the far side's names, where the single Heal orb keeps its plain name.
    p[6].events.back().farSide = true;

    p[7].title = "Carrier Sighted";
    p[7].briefing = "A pirate carrier guards the Osker lanes with turrets on every corner. Stay out of its guns and thin its fighters.";
    p[7].mails = {Mail(7, "Carrier", "Mereth", "Day 21",
                       {"TO [PlayerName]", "FROM MERETH", "", "They have a carrier.",
                        "Its turrets reach far. Do not", "fly along its hull. Stand off and",
                        "hit it with seekers: 2 changes", "the weapon."})};
    p[7].wonText = "You held the Osker lanes under the carrier guns.";
    p[7].lostText = "The carrier keeps the Osker lanes.";
    p[7].timeLimit = 80 * kSecond;
    p[7].waves = {{0, Join({{O("Carrier", "Maul", 0, 20, 260)}, Row("Scout", "Scout", 4, 160, 25),
                            {O("Heal", "Heal orb", -8, 4, 60)}}),
                   "Carrier ahead. Its fighters launch."},
                  {30 * kSecond, Row("Striker", "Striker", 2, 200, 40), "Strikers off the carrier."}};
    Each(p[7].waves, "Carrier", [](CampaignObject& o) { o.facesArrival = true; });
    p[7].events = {On(CampaignEventKind::Attacked, "Maul", "The Maul is hit. Stay out of its turrets.")};

    p[8].title = "Broken Ring";
    p[8].briefing = "The ring of Tallis is full of rocks and mines and raiders use it for cover.";
    p[8].mails = {Mail(8, "Tallis", "Tovin", "Day 24",
                       {"TO [PlayerName]", "FROM TOVIN", "", "Rocks and mines together.", "Fly slow."})};
    p[8].wonText = "You crossed the ring of Tallis. The raiders have one hiding place less.";
    p[8].lostText = "The ring of Tallis stays a raider hideout.";
    p[8].timeLimit = 85 * kSecond;
    // Spacing 0 and y 0 put the three mines at x = 0 with y of -4, 4 and -4; the lambda below
    // overrides both.
    p[8].waves = {{0,
                   Join({Field("Asteroid", "Rock", 6, 70, 70), Row("Mine", "Mine", 3, 110, 0, 0),
                         Row("Scout", "Scout", 3, 190, 25), {O("Heal", "Heal orb", 8, -4, 50)}}),
                   "Entering the ring."},
                  {40 * kSecond, Row("Striker", "Striker", 2, 200, 40), "Strikers in the ring."}};
    {
        // The mines stand on the ring, a third of a turn apart, 40 units from its middle.
        int angle = 0;
        // angle is captured by reference, so it grows across calls and the mines get 0, 1365 and
        // 2730 in wave order.
        Each(p[8].waves, "Mine", [&angle](CampaignObject& o) {
            o.x = o.y = 0;
            o.ring = 40;
            o.ringAngle = angle;
            angle += 1365;
        });
        Each(p[8].waves, "Asteroid", [](CampaignObject& o) { o.spins = true; });
    }
    p[8].events = {At(0, 0, 110, 20, "Through the middle of the ring.")};

    p[9].title = "Leader Guard";
    p[9].briefing = "The raider leader flies out with his guard. Down the guard then the leader if you can. With the leader down the day is ours.";
    p[9].mails = {Mail(9, "Leader", "Mereth", "Day 27",
                       {"TO [PlayerName]", "FROM MERETH", "", "Their leader flies himself.",
                        "His ship is armoured. Use missiles.", "Down him and we go home."})};
    p[9].wonText = "You met the leader and his guard and lived to tell of it.";
    p[9].eventWonText = "The leader went down under your guns. The lanes are ours.";
    p[9].lostText = "The leader and his guard still rule the lanes.";
    p[9].timeLimit = 85 * kSecond;
    p[9].waves = {{0, Join({{O("RaiderLeader", "Leader", 0, 0, 220)}, Row("Striker", "Guard", 4, 180, 25),
                            Abreast({"Arlo"}, 2), {O("Heal", "Heal orb", 0, 8, 60)}}),
                   "The leader and his guard."},
                  {40 * kSecond, Row("Striker", "Guard", 3, 200, 30), "More of the guard."}};
    p[9].events = {On(CampaignEventKind::Destroyed, "Leader", "")};
    // Since a Destroyed event wins, eventWonText may say "went down": the claim check on that text
    // is skipped when the winner is a kill.
    p[9].events.back().wins = true;

    p[10].title = "Night Convoy";
    p[10].briefing = "A convoy runs dark through raider space. Waves of raiders will come. Stay with it.";
    p[10].mails = {Mail(10, "Convoy", "Docks", "Day 30",
                        {"TO [PlayerName]", "FROM THE DOCKS", "", "Twelve ships. No lights.", "Keep them safe."})};
    p[10].wonText = "Twelve ships in. Twelve ships home.";
    p[10].lostText = "The convoy lost its escort.";
    p[10].timeLimit = 90 * kSecond;
    p[10].waves = {{0, Join({Abreast({"Arlo", "Vesk"}, 2), Row("Scout", "Scout", 3, 170, 30),
                            {O("Heal", "Heal orb", 0, 0, 70)}}),
                   "Running dark. Scouts ahead."},
                  {25 * kSecond, Row("Striker", "Striker", 3, 200, 30), "Strikers closing."},
                  {55 * kSecond, Row("Hunter", "Hunter", 2, 200, 40), "Hunters. These ones shoot straight."}};
    p[10].events = {On(CampaignEventKind::GroupDestroyed, "pirates", "Five raiders down.")};
    p[10].events.back().count = 5;

    p[11].title = "Deep Jump";
    p[11].briefing = "Jump into the pirate home reach and strike the screen of their carrier.";
    p[11].mails = {Mail(11, "Reach", "Tovin", "Day 33",
                        {"TO [PlayerName]", "FROM TOVIN", "", "Their home reach. One jump in -", "one jump out."})};
    p[11].wonText = "You struck the home reach and lived. They will not feel safe there again.";
    p[11].lostText = "The pirate home reach is still closed to us.";
    p[11].jumpAt = 25 * kSecond;
    p[11].jumpLimit = 70 * kSecond;
    p[11].waves = {{0, Row("Striker", "Striker", 3, 160, 30), "Strikers at the jump point."}};
    p[11].farSide = {{0, Join({{O("Carrier", "Maul", 0, 30, 280)}, Row("Hunter", "Hunter", 3, 180, 30),
                               {O("Heal", "Heal orb", 0, 6, 60)}}),
                      "The carrier and its hunters."},
                     {30 * kSecond, Row("Striker", "Striker", 3, 200, 30), "Strikers launching."}};
    // Applied to farSide because this carrier is made after the jump.
    Each(p[11].farSide, "Carrier", [](CampaignObject& o) { o.facesArrival = true; });
    p[11].events = {Top(At(0, 0, 120, 40, ""), "1", "Tovin: Deep in their reach. Mind the carrier.")};
    p[11].events.back().farSide = true;

    p[12].title = "Iron Wall";
    p[12].briefing = "Two carriers close the Varn gate with mines between them.";
    p[12].mails = {Mail(12, "Gate", "Mereth", "Day 36",
                        {"TO [PlayerName]", "FROM MERETH", "", "Two carriers at the gate.",
                         "We need that gate open."})};
    p[12].wonText = "You held the Varn gate between the carriers.";
    p[12].lostText = "The iron wall held.";
    p[12].timeLimit = 95 * kSecond;
    // The Gate marker is listed before the Anvil, so the Anvil's flyTo below names an object made
    // earlier in its wave.
    p[12].waves = {{0,
                    Join({{O("Carrier", "Maul", -60, 20, 280), O("Beacon", "Gate marker", 60, -20, 200),
                           O("Carrier", "Anvil", 60, -20, 300)},
                          Field("Mine", "Mine", 2, 120, 60), Row("Striker", "Striker", 3, 190, 30),
                          {O("Heal", "Heal orb", 0, 0, 60)}}),
                    "Two carriers. Mines between."},
                   {40 * kSecond, Row("Hunter", "Hunter", 3, 210, 30), "Hunters off the carriers."}};
    Each(p[12].waves, "Carrier", [](CampaignObject& o) { o.facesArrival = true; });
    // The Anvil moves up to the gate: the marker lies on its course, 100 units ahead.
    Each(p[12].waves, "Carrier", [](CampaignObject& o) {
        // Comparing with "Anvil" works because numbering has not run yet and only one Anvil
        // exists. The Maul keeps an empty flyTo.
        if (o.name == "Anvil") o.flyTo = "Gate marker";
    });
    // Arrived needs a ship with a flyTo, and Attacked needs the Anvil in the first wave; both
    // hold.
    p[12].events = {On(CampaignEventKind::Arrived, "Anvil", "Anvil has reached the gate marker."),
                    On(CampaignEventKind::Attacked, "Anvil", "Anvil is hit. Keep clear of its turrets."),
                    Top(On(CampaignEventKind::Destroyed, "Anvil", "Anvil is down. The gate is half open."), "0",
                        "Mereth: One carrier less!")};

    p[13].title = "Hunters";
    p[13].briefing = "The pirates send their best hunters after you. Survive them.";
    p[13].mails = {Mail(13, "Bounty", "Tovin", "Day 39",
                        {"TO [PlayerName]", "FROM TOVIN", "", "There is a price on your head.", "A big one.",
                         "The far orb is a full repair."})};
    p[13].wonText = "The hunters will not collect.";
    p[13].lostText = "The price on your head still stands.";
    p[13].timeLimit = 95 * kSecond;
    // The two orbs become Heal orb 1 at (0, 0, 60) and Heal orb 2 at (20, 0, 120), so the event
    // below watches the far one.
    p[13].waves = {{0, Join({Row("Hunter", "Hunter", 5, 180, 25), Abreast({"Vesk", "Arlo"}, -2),
                             {O("Heal", "Heal orb", 0, 0, 60), O("Heal", "Heal orb", 20, 0, 120)}}),
                    "Hunters. All of them."},
                   {45 * kSecond, Row("Striker", "Striker", 5, 210, 25), "Strikers joining the hunt."}};
    Each(p[13].waves, "Hunter", [](CampaignObject& o) { o.missilesByDifficulty = true; });
    // The look names the player, which passes without the leg making it, and reads "Shield", one
    // of the whole numbers RefuseEvents allows.
    p[13].checks = {{30 * kSecond, kCampaignPlayer, "", 0, false, "Tovin: Your shield holds. Keep moving.",
                     "Tovin: Your shield is down. Keep moving.", "Shield"}};
    p[13].events = {Top(On(CampaignEventKind::PickedUp, "Heal orb 2", "Full repair. Shield and hull full and ammunition topped up."), "1",
                        "Tovin: The far orb was worth the trip.")};
    p[13].events.back().refill = true;

    p[14].title = "Varn Gate";
    p[14].briefing = "Break through the gate mines then jump to the hideout of the leader and hold.";
    p[14].mails = {Mail(14, "Hideout", "Mereth", "Day 42",
                        {"TO [PlayerName]", "FROM MERETH", "", "We found the hideout.",
                         "Past the gate. One jump further."})};
    p[14].wonText = "You held the hideout reach. The leader is running out of places.";
    p[14].lostText = "The hideout is still in the hands of the leader.";
    p[14].jumpAt = 30 * kSecond;
    p[14].jumpLimit = 75 * kSecond;
    p[14].waves = {{0, Join({Field("Mine", "Mine", 2, 90, 60), Row("Striker", "Striker", 3, 180, 30)}),
                    "Mines and strikers at the gate."}};
    p[14].farSide = {{0, Join({{O("Carrier", "Maul", 0, 30, 280), O("RaiderLeader", "Leader", 0, 0, 230)},
                               Row("Hunter", "Hunter", 4, 190, 30), {O("Heal", "Heal orb", 0, 6, 60)}}),
                      "The hideout. The leader is here."},
                     {35 * kSecond, Row("Striker", "Striker", 3, 210, 30), "Everything they have left."}};
    Each(p[14].farSide, "Carrier", [](CampaignObject& o) { o.facesArrival = true; });
    // In his hideout the leader flies his heaviest armour and runs at the first bolt that
    // gets through it (a salvo of the player's lasers takes hundreds of it).
    Each(p[14].farSide, "RaiderLeader", [](CampaignObject& o) { o.hull = 3000; });
    {
        CampaignEvent flees = On(CampaignEventKind::Attacked, "Leader", "The leader turns for the jump.");
        // The threshold 2600 sits 400 below the 3000 hull set above.
        flees.hullBelow = 2600;
        flees.jumpsOut = true;
        CampaignEvent gone = On(CampaignEventKind::Destroyed, "Leader", "The leader is down!");
        gone.jumpedRadio = "The leader jumped out. He will be back.";
        p[14].events = {flees, gone};
        // Both events watch the far side, which this mission has because jumpAt is set.
        for (CampaignEvent& e : p[14].events) e.farSide = true;
    }

    p[15].title = "Last Light";
    p[15].briefing = "The last battle for the Rim. The leader with his carrier and every raider left. Hold until the fleet arrives.";
    p[15].mails = {Mail(15, "The Rim", "Mereth", "Day 45",
                        {"TO [PlayerName]", "FROM MERETH", "", "This is the last one.",
                         "Hold until the fleet arrives.", "Then we are free."})};
    p[15].wonText = "You held until the fleet arrived. The Rim is free and your name is sung in every dock.";
    p[15].lostText = "The fleet came too late. The Rim is not free yet. Fly again.";
    p[15].timeLimit = 100 * kSecond;
    p[15].waves = {{0,
                    Join({{O("Carrier", "Maul", 0, 30, 300), O("RaiderLeader", "Leader", 0, 0, 240)},
                          Row("Hunter", "Hunter", 4, 190, 30), Abreast({"Arlo", "Vesk"}, 2),
                          Field("Asteroid", "Rock", 4, 80, 80), {O("Heal", "Heal orb", 0, 0, 60), O("Heal", "Heal orb", 0, 10, 140)}}),
                    "Last light. Hold the line."},
                   {30 * kSecond, Row("Striker", "Striker", 4, 210, 30), "Strikers from the carrier."},
                   {60 * kSecond, Row("Hunter", "Hunter", 5, 220, 25), "Their last hunters."},
                   {85 * kSecond, {O("Wingman", "Fleet", -30, 10, 0), O("Wingman", "Fleet", 30, 10, 0),
                                   O("Wingman", "Fleet", 0, 20, -5)},
                    "The fleet drops out of the jump."}};
    // A prefix test that is true for the three Fleet ships, whose names are still plain here, and
    // false for Arlo and Vesk.
    Each(p[15].waves, "Wingman", [](CampaignObject& o) { o.fromHyperspace = o.name.rfind("Fleet", 0) == 0; });
    Each(p[15].waves, "Carrier", [](CampaignObject& o) { o.facesArrival = true; });
    p[15].music = "music/pirates.xm";
    p[15].events = {Top(On(CampaignEventKind::Attacked, "Leader", "The leader is hit."), "2",
                        "Arlo: The leader is yours. Do not let go.")};
    // Numbering runs once every field is set, so everything above compared plain names.
    for (CampaignMissionPlan& m : p) {
        NameTheObjects(m.waves);
        NameTheObjects(m.farSide);
    }
    return p;
}

// A name of words, each all letters or all digits, one blank apart: what the target
// readout shows a player ("Heal orb 2"), not a script's spelling ("Orb2", "LATE1").
bool ReadableName(const std::string& name)
{
    // Leading, trailing and doubled blanks are refused first, so every word split below is
    // non-empty.
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || name.find("  ") != std::string::npos) return false;
    size_t start = 0;
    while (start < name.size()) {
        // find gives npos for the last word, which is clamped to the string's end.
        const size_t end = std::min(name.find(' ', start), name.size());
        const std::string word = name.substr(start, end - start);
        const bool letters = std::all_of(word.begin(), word.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        const bool digits = std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (!letters && !digits) return false;
        // The first word must be letters. "Heal orb 2" passes, "Orb2" fails as a mixed word, and
        // "2 Scout" fails on its first word.
        if (start == 0 && !letters) return false;
        start = end + 1;
    }
    return true;
}

// What an end text may not say, as it shows whatever happened in the flight: a mission
// is won by living through its time limit, whether or not a shot was fired, and lost by
// the ship's end or by leaving the flight from the pause menu.
const std::vector<std::string> kWonClaims = {"down", "shot", "destroyed", "killed", "fled", "turned back",
                                             "broke", "ran", "burns", "gone", "scratch", "quiet", "did not"};
// The lost text is held to the same idea, as it also shows after a flight left from the pause
// menu.
const std::vector<std::string> kLostClaims = {"broke up", "went down", "found you", "got you", "shot down",
                                              "destroyed", "killed", "tore", "claimed", "swallowed", "collected",
                                              "too strong", "too good", "too much", "far side"};

// The first of the claims that the text makes (whole words, any case), or "".
std::string UnsureEndClaim(const std::string& text, const std::vector<std::string>& claims)
{
    // Every non-alphanumeric character becomes a blank and both ends are padded, so " claim "
    // matches whole words only. "Shield down!" becomes " shield down  " and matches "down", while
    // "downed" would not. Claims are tried in list order, and the first found is returned.
    std::string lower = " ";
    for (char c : text) lower += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : ' ';
    lower += ' ';
    for (const std::string& claim : claims)
        if (lower.find(" " + claim + " ") != std::string::npos) return claim;
    return "";
}

// The objects of a leg by name, and whether each is made in the leg's first wave.
std::map<std::string, bool> LegNames(const std::vector<CampaignWave>& leg)
{
    std::map<std::string, bool> names;
    for (size_t w = 0; w < leg.size(); ++w)
        for (const CampaignObject& o : leg[w].objects) names.emplace(o.name, w == 0);
    return names;
}

// True when the ship of that name in the leg flies to an object.
bool FliesTo(const std::vector<CampaignWave>& leg, const std::string& name)
{
    for (const CampaignWave& w : leg)
        for (const CampaignObject& o : w.objects)
            if (o.name == name && !o.flyTo.empty()) return true;
    return false;
}

// Why a mission's events and looks would fail a player or the script: an event or a
// look that watches a name its leg never makes (an attacked ship must be there when
// the leg starts, as the script looks it up then), a ship sent to an object not made
// before it in its wave, a top message without one of the cockpit's three faces,
// a text the fonts do not draw, a time the flight never reaches.
template <typename Bad>
std::string RefuseEvents(const CampaignMissionPlan& p, Bad badText)
{
    // Returns the first reason met, or "" when every event and look passes.
    const std::map<std::string, bool> near = LegNames(p.waves), far = LegNames(p.farSide);
    for (const CampaignEvent& e : p.events) {
        if (e.farSide && !p.jumpAt) return "an event on a far side without a jump";
        const auto& names = e.farSide ? far : near;
        // Position, UnHide and GroupDestroyed events watch no object name; every other kind must
        // name an object its leg makes.
        const bool named = e.kind != CampaignEventKind::Position && e.kind != CampaignEventKind::UnHide &&
                           e.kind != CampaignEventKind::GroupDestroyed;
        const auto found = names.find(e.watch);
        if (named && found == names.end()) return "an event watches " + e.watch + ", which its leg never makes";
        // Reached only for a named kind whose name was found, so found is valid here. A ship first
        // made in a later wave is refused.
        if (e.kind == CampaignEventKind::Attacked && !found->second)
            return "the attacked ship " + e.watch + " is not there when the leg starts";
        if (e.kind == CampaignEventKind::GroupDestroyed && e.watch != "pirates" && e.watch != "navy")
            return "an event watches the group " + e.watch + ", which no ship flies in";
        // A winning event ends the flight in the tick it fires: a line it wrote would never show.
        if (e.wins && (!e.radio.empty() || !e.top.empty()))
            return "an event that ends the mission shows a line the flight's end cuts off; its end text tells it";
        if (!e.wins && e.radio.empty() && e.top.empty()) return "an event shows the player nothing";
        // Each of the three texts is checked only when set.
        for (const std::string* t : {&e.radio, &e.top, &e.jumpedRadio})
            if (!t->empty() && badText(*t)) return "an event's text holds a character the fonts do not draw: " + *t;
        if (!e.top.empty() && e.face != "0" && e.face != "1" && e.face != "2")
            return "the top message \"" + e.top + "\" has no face of the cockpit's three";
        if (e.refill && e.kind != CampaignEventKind::PickedUp) return "a refill without a pick-up to take";
        // Arrived needs the watched ship to have a flyTo in the same leg the event watches.
        if (e.kind == CampaignEventKind::Arrived && !FliesTo(e.farSide ? p.farSide : p.waves, e.watch))
            return "an arrival of " + e.watch + ", which flies to nothing";
    }
    for (const auto* leg : {&p.waves, &p.farSide})
        for (const CampaignWave& w : *leg)
            for (size_t i = 0; i < w.objects.size(); ++i) {
                const std::string& target = w.objects[i].flyTo;
                if (target.empty()) continue;
                bool before = false;
                // Only objects earlier in the same wave count, so a target made in an earlier wave
                // is still refused.
                for (size_t j = 0; j < i; ++j) before = before || w.objects[j].name == target;
                if (!before) return w.objects[i].name + " flies to " + target + ", not made before it in its wave";
            }
    for (const CampaignCheck& c : p.checks) {
        const bool alone = c.depth || !c.property.empty();  // a look at one ship
        // b is needed only for a look between two ships. All names are searched in the near leg,
        // so a look cannot watch the far side.
        if ((c.a != kCampaignPlayer && !near.count(c.a)) || (!alone && !near.count(c.b)))
            return "a look at the flight names a ship its leg never makes";
        // The numbers every ship reports (its read compares whole numbers).
        static const std::set<std::string> kNumbers = {"Shield", "MaxShield", "Hull", "MaxHull", "System", "MaxSystem"};
        if (!c.property.empty() && (c.depth || !kNumbers.count(c.property)))
            return "a look reads the property " + c.property + ", which is no whole number every ship reports";
        // A look must fall strictly inside the near leg: with timeLimit 1800 and no jump, frames 1
        // to 1799.
        if (c.frame <= 0 || c.frame >= (p.jumpAt ? p.jumpAt : p.timeLimit)) return "a look at the flight after its leg";
        if (badText(c.radioNear) || badText(c.radioFar)) return "a look's radio line holds a character the fonts do not draw";
    }
    return "";
}

}  // namespace

std::vector<std::string> CampaignPlayerTexts(const CampaignMissionPlan& plan)
{
    // Gathers every text a player can read. Each mail's lines are joined with single blanks into
    // one text, and both radio lines of each look are added even when empty.
    std::vector<std::string> texts = {plan.title, plan.briefing, plan.wonText, plan.lostText};
    if (!plan.eventWonText.empty()) texts.push_back(plan.eventWonText);
    for (const CampaignMail& mail : plan.mails) {
        std::string joined;
        for (const std::string& line : mail.lines) joined += (joined.empty() ? "" : " ") + line;
        texts.push_back(joined);
    }
    for (const auto* leg : {&plan.waves, &plan.farSide})
        for (const CampaignWave& w : *leg)
            if (!w.radio.empty()) texts.push_back(w.radio);
    for (const CampaignEvent& e : plan.events)
        for (const std::string* t : {&e.radio, &e.top, &e.jumpedRadio})
            if (!t->empty()) texts.push_back(*t);
    for (const CampaignCheck& c : plan.checks) {
        texts.push_back(c.radioNear);
        texts.push_back(c.radioFar);
    }
    if (plan.jumpAt) {
        texts.push_back(kCampaignJumpReadyLine);
        texts.push_back(kCampaignAutoJumpLine);
    }
    return texts;
}

const std::vector<CampaignMissionPlan>& SampleCampaignPlan()
{
    // Built once on the first call and shared by reference after that.
    static const std::vector<CampaignMissionPlan> plan = Plan();
    return plan;
}

// i counts from 0, so i = 0 gives missions/pir_m1.ini and pir_m1.vrc.
std::string CampaignMissionFile(size_t i) { return "missions/pir_m" + std::to_string(i + 1) + ".ini"; }
std::string CampaignScriptFile(size_t i) { return "pir_m" + std::to_string(i + 1) + ".vrc"; }

int CampaignEnemyCount(const CampaignMissionPlan& plan, const std::vector<std::string>& enemyTemplates)
{
    // Counts objects of both legs whose template is listed; a template listed twice still counts
    // once per object.
    const std::set<std::string> enemies(enemyTemplates.begin(), enemyTemplates.end());
    int count = 0;
    for (const auto* waves : {&plan.waves, &plan.farSide})
        for (const CampaignWave& w : *waves)
            for (const CampaignObject& o : w.objects) count += enemies.count(o.templ) ? 1 : 0;
    return count;
}

std::string RefuseCampaignPlan(const std::vector<CampaignMissionPlan>& plan, const std::vector<std::string>& known,
                               const std::vector<std::string>& enemyTemplates)
{
    // Returns the first reason the plan fails, prefixed with the mission's number and title, or ""
    // when it passes. known lists the templates the data provides.
    if (plan.size() != kMissions)
        return "the campaign has " + std::to_string(plan.size()) + " missions; the final screen follows the 16th";
    const std::set<std::string> templates(known.begin(), known.end());
    // The texts keep to letters, digits and "-:.!*/" (the mails also hold the pilot's
    // name token "[PlayerName]"); whether the font that draws a text has a glyph for
    // each of its characters is checked on the written set (textfonts.h).
    auto drawable = [](const std::string& t, bool mail) {
        for (char c : t)
            if (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr(mail ? " -:.!*/[]" : " -:.!*/", c))
                return false;
        return true;
    };
    // badText also refuses an empty text, so titles, briefings, end texts and object names must be
    // non-empty. Mail lines call drawable directly, so the mails' blank lines pass.
    auto badText = [&](const std::string& t) { return t.empty() || !drawable(t, false); };
    int previousEnemies = 0;
    for (size_t m = 0; m < plan.size(); ++m) {
        const CampaignMissionPlan& p = plan[m];
        const std::string name = "mission " + std::to_string(m + 1) + " (" + p.title + ")";
        for (const std::string* text : {&p.title, &p.briefing, &p.wonText, &p.lostText})
            if (badText(*text))
                return name + ": a text is empty or holds a character the fonts do not draw: " + *text;
        if (const std::string claim = UnsureEndClaim(p.wonText, kWonClaims); !claim.empty())
            return name + ": the won text says \"" + claim + "\", which a flight won by living through the time may not show: " + p.wonText;
        // The text of a flight an event won: a kill may be told only when a kill wins it.
        const CampaignEvent* winner = nullptr;
        for (const CampaignEvent& e : p.events)
            if (e.wins) winner = &e;
        // Passes in only two cases: a winning event together with its own text, as in mission 1,
        // or neither, as in mission 2.
        if (!winner != p.eventWonText.empty()) return name + ": an event that wins the mission needs its own won text, and only such";
        if (winner && badText(p.eventWonText))
            return name + ": a text is empty or holds a character the fonts do not draw: " + p.eventWonText;
        const bool byKill = winner && (winner->kind == CampaignEventKind::Destroyed || winner->kind == CampaignEventKind::GroupDestroyed);
        if (winner && !byKill)
            if (const std::string claim = UnsureEndClaim(p.eventWonText, kWonClaims); !claim.empty())
                return name + ": the won text says \"" + claim + "\", which a flight won without a kill may not show: " + p.eventWonText;
        if (const std::string claim = UnsureEndClaim(p.lostText, kLostClaims); !claim.empty())
            return name + ": the lost text says \"" + claim + "\", which a flight abandoned may not show: " + p.lostText;
        // With a jump the flight lasts jumpAt plus jumpLimit, e.g. 600 + 1800 = 2400 for mission
        // 7; the time limit counts only without a jump.
        const int flown = p.jumpAt ? p.jumpAt + p.jumpLimit : p.timeLimit;
        if (flown < kCampaignMinimumFrames) return name + " lasts under a minute";
        if (p.jumpAt && p.jumpLimit < kCampaignMinimumFrames) return name + ": the leg after the jump lasts under a minute";
        if (p.waves.empty() || p.waves[0].frame != 0) return name + ": the first wave must start the flight";
        if (!p.jumpAt && !p.farSide.empty()) return name + ": a far side without a jump";
        const int enemies = CampaignEnemyCount(p, enemyTemplates);
        if (enemies == 0) return name + " sends no enemy";
        // Enemy counts may not fall from one mission to the next, and the first mission needs at
        // least one enemy.
        if (enemies < previousEnemies) return name + " sends fewer enemies than the mission before";
        previousEnemies = enemies;
        // The near leg ends at jumpAt when there is a jump, else at timeLimit; the far side ends
        // at jumpLimit. Without a jump the far side is empty, as checked above, so its zero limit
        // never refuses a wave.
        for (const auto& [waves, limit] : {std::pair{&p.waves, p.jumpAt ? p.jumpAt : p.timeLimit},
                                            std::pair{&p.farSide, p.jumpLimit}}) {
            for (const CampaignWave& w : *waves) {
                if (w.frame < 0 || w.frame >= limit) return name + ": a wave comes at or after the end of its leg";
                if (!w.radio.empty() && badText(w.radio))
                    return name + ": a radio line holds a character the fonts do not draw: " + w.radio;
                for (const CampaignObject& o : w.objects) {
                    if (!templates.count(o.templ)) return name + ": the template " + o.templ + " is not in the set";
                    if (badText(o.name) || !ReadableName(o.name))
                        return name + ": an object of " + o.templ + " has no name a player reads: \"" + o.name + "\"";
                    // Vesk at (-14, -2, -20) passes on x, while a wingman at (0, 0, -20) would be
                    // refused since -20 > -21. The Fleet ship at (0, 20, -5) passes on y.
                    if (o.templ == "Wingman" && std::abs(o.x) < kLineOfFire && std::abs(o.y) < kLineOfFire &&
                        o.z > kWingmenZ - 1)
                        return name + ": the wingman " + o.name + " starts in the line of fire ahead of the arrival";
                }
            }
        }
        // Runs only after every object of both legs passed, and its reason is prefixed with the
        // mission's name.
        if (const std::string why = RefuseEvents(p, badText); !why.empty()) return name + ": " + why;
        if (p.mails.empty()) return name + " has no mail";
        for (const CampaignMail& mail : p.mails) {
            if (mail.lines.empty()) return name + ": the mail " + mail.subject + " has no lines";
            // threshold is compared with the zero-based index, so mission 1 (m = 0) accepts only
            // threshold 0, and a higher threshold is refused.
            if (mail.threshold > static_cast<int>(m))
                return name + ": the mail " + mail.subject + " comes after the mission it briefs";
            for (const std::string& l : mail.lines)
                if (!drawable(l, true))
                    return name + ": a line of the mail " + mail.subject + " holds a character the fonts do not draw: " + l;
        }
    }
    return "";
}

}  // namespace dmtools
