// The sample campaign's scripts: the source that tools/vasm compiles into
// missions/pir_mN.vrc, made from a mission's plan (campaign.h): its waves, its jump,
// its events and looks at the flight, its time limit and its end texts.
#include <cstdio>
#include <string>

#include "tools/sampledata/campaign.h"

namespace dmtools {

namespace {

void Line(std::string& s, const std::string& text) { s += "    " + text + "\n"; }
std::string Quote(const std::string& text) { return "\"" + text + "\""; }
std::string Real(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
std::string Whole(long long v) { return std::to_string(v); }

// The jump's functions, read alike by both games: cb_JumpReady opens the drive (the
// jump flag, and the second game's jump gate, which the first game's scene ignores;
// the jump key or button jumps from then on), Jump jumps once only, by the key
// (cb_HyperSpaceJumpPressed) or by the navigator (cb_AutoJump); the far side starts
// in the end-of-jump function kCampaignJumpArrival.
std::string JumpFunctions()
{
    return
        "func cb_JumpReady long ()\n"
        "    push.long 1\n    store ready\n    drop\n"
        "    push.long 0\n    call SetJumpFlag\n"
        "    push.long 1\n    call EnableHyperJump\n"
        "    push.text \"" + std::string(kCampaignJumpReadyLine) + "\"\n    call WriteLog\n"
        "    push.long 0\n    ret\nend\n"
        "func Jump void ()\n"
        "    load jumping\n    jf go\n    ret\n"
        "go:\n    push.long 1\n    store jumping\n    drop\n"
        "    push.text \"" + std::string(kCampaignJumpArrival) + "\"\n    call DoHyperJump\n    ret\nend\n"
        "func cb_HyperSpaceJumpPressed long ()\n"
        "    load ready\n    jf notyet\n    call Jump\n"
        "notyet:\n    push.long 0\n    ret\nend\n"
        "func cb_AutoJump long ()\n"
        "    push.text \"" + std::string(kCampaignAutoJumpLine) + "\"\n    call WriteLog\n    call Jump\n"
        "    push.long 0\n    ret\nend\n";
}

// One coordinate of an object: plain, shifted by the seeded dice, or on its ring.
void Coordinate(std::string& s, const CampaignObject& o, double base, int axis)
{
    Line(s, "push.float " + Real(base));
    if (o.ring > 0 && axis < 2) {
        Line(s, "push.float " + Real(o.ring));
        Line(s, "push.long " + Whole(o.ringAngle));
        Line(s, axis == 0 ? "call Cos" : "call Sin");
        Line(s, "mul");
        Line(s, "add");
    } else if (o.scatter > 0 && axis == 0) {
        Line(s, "call Rand");
        Line(s, "push.long " + Whole(2 * o.scatter + 1));
        Line(s, "mod");
        Line(s, "push.long " + Whole(o.scatter));
        Line(s, "sub");
        Line(s, "cast float");
        Line(s, "add");
    }
}

// made.property = the value pushed by `value` (one line).
void Set(std::string& s, const std::string& property, const std::string& value)
{
    Line(s, "load made");
    Line(s, "push.text " + Quote(property));
    Line(s, value);
    Line(s, "call SetProperty");
}

// The set-up of an object after it is placed (campaign.h, CampaignObject).
void SetUp(std::string& s, const CampaignObject& o)
{
    if (o.maxSpeed > 0) Set(s, "MaxSpeed", "push.float " + Real(o.maxSpeed));
    if (o.hull > 0) Set(s, "MaxHull", "push.long " + Whole(o.hull));
    if (o.missilesByDifficulty) {
        Line(s, "load made");
        Line(s, "push.text \"MissileNum\"");
        Line(s, "call GetDifficulty");
        Line(s, "push.long 1");
        Line(s, "add");
        Line(s, "call SetProperty");
    }
    if (o.spins) {
        Line(s, "load made");
        for (double v : {2.0, 3.0, 1.0}) Line(s, "push.float " + Real(v));
        Line(s, "call SetRotation");
    }
    if (o.facesArrival) {
        // Flight direction -z, down -y: the bow toward the arriving player, upright.
        Line(s, "load made");
        for (double v : {0.0, 0.0, -1.0, 0.0, -1.0, 0.0}) Line(s, "push.float " + Real(v));
        Line(s, "call SetMatrix");
    }
    if (!o.flyTo.empty()) {
        // made["TargetObj"] = the object it flies to (the store leaves the value).
        Line(s, "push.text " + Quote(o.flyTo));
        Line(s, "call GetObject");
        Line(s, "push.text \"TargetObj\"");
        Line(s, "storeelem made");
        Line(s, "drop");
        Set(s, "AIStatus", "push.long 10");
    }
    if (o.fromHyperspace) {
        Set(s, "NextAIState", "push.long 6");
        Set(s, "AIStatus", "push.long 9");
    }
}

// The function body lines that make a wave's objects and write its radio line.
std::string WaveBody(const CampaignWave& wave)
{
    std::string s;
    for (const CampaignObject& o : wave.objects) {
        Line(s, "push.text " + Quote(o.templ));
        Line(s, "push.text " + Quote(o.name));
        Line(s, "call CreateObject");
        Line(s, "store made");
        Line(s, "drop");
        Line(s, "load made");
        Coordinate(s, o, o.x, 0);
        Coordinate(s, o, o.y, 1);
        Coordinate(s, o, o.z, 2);
        Line(s, "call SetPosition");
        SetUp(s, o);
    }
    if (!wave.radio.empty()) {
        Line(s, "push.text " + Quote(wave.radio));
        Line(s, "call WriteLog");
    }
    return s;
}

void TimeEvent(std::string& s, int frames, const std::string& callback)
{
    Line(s, "push.long " + std::to_string(frames));
    Line(s, "push.text " + Quote(callback));
    Line(s, "call RegisterTimeEvent");
}

// The waves after the first as callbacks named prefix1, prefix2, ...; returns their functions.
std::string LaterWaves(const std::vector<CampaignWave>& waves, const std::string& prefix, std::string& registrations)
{
    std::string functions;
    for (size_t i = 1; i < waves.size(); ++i) {
        const std::string name = prefix + std::to_string(i);
        TimeEvent(registrations, waves[i].frame, name);
        functions += "func " + name + " long ()\n" + WaveBody(waves[i]);
        Line(functions, "push.long 0");
        Line(functions, "ret");
        functions += "end\n";
    }
    return functions;
}

std::string EventCallback(size_t i) { return "cb_Event" + std::to_string(i + 1); }

// The lines that register event i.
std::string Registration(const CampaignEvent& e, size_t i)
{
    std::string s;
    const std::string cb = "push.text " + Quote(EventCallback(i));
    switch (e.kind) {
    case CampaignEventKind::Destroyed:
    case CampaignEventKind::GroupDestroyed:
    case CampaignEventKind::Disabled:
    case CampaignEventKind::Arrived:
    case CampaignEventKind::PickedUp: {
        static const char* const kFunction[] = {"RegisterShipDestroyed", "RegisterGroupMemberDestroyed",
                                                "RegisterShipDisabled", "RegisterShipArrived", "",
                                                "", "RegisterObjPickedUp"};
        Line(s, "push.text " + Quote(e.watch));
        Line(s, cb);
        Line(s, std::string("call ") + kFunction[static_cast<int>(e.kind)]);
        break;
    }
    case CampaignEventKind::Attacked:
        Line(s, "push.text " + Quote(e.watch));
        Line(s, "call GetObject");
        Line(s, cb);
        Line(s, "call RegisterShipAttacked");
        break;
    case CampaignEventKind::Position:
        for (double v : {e.x, e.y, e.z, e.reach}) Line(s, "push.float " + Real(v));
        Line(s, cb);
        Line(s, "call RegisterPositionReached");
        break;
    case CampaignEventKind::UnHide:
        Line(s, cb);
        Line(s, "call RegisterPlayerUnHide");
        break;
    }
    return s;
}

// The callback of event i: its arguments as the scene pushes them, the condition it
// waits for, then what the player meets.
std::string Callback(const CampaignEvent& e, size_t i)
{
    const std::string name = EventCallback(i);
    std::string s = "func " + name + " long (";
    switch (e.kind) {
    case CampaignEventKind::Destroyed:
    case CampaignEventKind::GroupDestroyed: s += "resource ship, long how"; break;
    case CampaignEventKind::Disabled:
    case CampaignEventKind::Arrived: s += "resource ship"; break;
    case CampaignEventKind::PickedUp: s += "resource pickup, resource taker"; break;
    case CampaignEventKind::Attacked: s += "resource attacker"; break;
    default: break;
    }
    s += ")\n";
    bool waits = false;  // a condition that may send it back with nothing done (label "later")
    if (e.kind == CampaignEventKind::Destroyed) {
        // A ship that jumped out is no kill.
        Line(s, "load how");
        Line(s, "push.long 0");
        Line(s, "eq");
        Line(s, "jf jumped");
    }
    if (e.kind == CampaignEventKind::GroupDestroyed) {
        Line(s, "load how");
        Line(s, "push.long 0");
        Line(s, "eq");
        Line(s, "jf later");
        Line(s, "inc kills" + std::to_string(i + 1));
        Line(s, "load kills" + std::to_string(i + 1));
        Line(s, "push.long " + Whole(e.count));
        Line(s, "ge");
        Line(s, "jf later");
        waits = true;
    }
    if (e.kind == CampaignEventKind::Attacked && e.hullBelow > 0) {
        Line(s, "push.text " + Quote(e.watch));
        Line(s, "call GetObject");
        Line(s, "push.text \"Hull\"");
        Line(s, "call GetProperty");
        Line(s, "push.long " + Whole(e.hullBelow));
        Line(s, "lt");
        Line(s, "jf later");
        waits = true;
    }
    if (e.kind == CampaignEventKind::Attacked) {
        // Once: the ship's callback goes.
        Line(s, "push.text " + Quote(e.watch));
        Line(s, "call GetObject");
        Line(s, "push.text \"\"");
        Line(s, "call RegisterShipAttacked");
        if (e.jumpsOut) {
            Line(s, "push.text " + Quote(e.watch));
            Line(s, "call GetObject");
            Line(s, "store made");
            Line(s, "drop");
            Line(s, "load made");
            Line(s, "push.text \"JumpDir\"");
            for (double v : {1.0, 0.0, 0.0}) Line(s, "push.float " + Real(v));  // to the side, clear of the field ahead
            Line(s, "call SetVector");
            Set(s, "AIStatus", "push.long 8");
        }
    } else if (e.kind != CampaignEventKind::Position && e.kind != CampaignEventKind::UnHide) {
        Line(s, "push.text " + Quote(name));
        Line(s, "call UnRegisterEvent");
    }
    if (e.refill) {
        Line(s, "load taker");
        Line(s, "call ResetStatus");
    }
    if (!e.radio.empty()) {
        Line(s, "push.text " + Quote(e.radio));
        Line(s, "call WriteLog");
    }
    if (!e.top.empty()) {
        Line(s, "push.text " + Quote(e.face));
        Line(s, "push.text " + Quote(e.top));
        Line(s, "push.text " + Quote(kCampaignTopSpeech));
        Line(s, "call WriteMsg");
    }
    if (e.wins) {
        Line(s, "push.long 2");
        Line(s, "store won");
        Line(s, "drop");
        Line(s, "push.long 1");
    } else {
        Line(s, "push.long 0");
    }
    Line(s, "ret");
    if (waits) s += "later:\n    push.long 0\n    ret\n";
    if (e.kind == CampaignEventKind::Destroyed) {
        s += "jumped:\n";
        if (!e.jumpedRadio.empty()) {
            Line(s, "push.text " + Quote(e.jumpedRadio));
            Line(s, "call WriteLog");
        }
        Line(s, "push.long 0");
        Line(s, "ret");
    }
    return s + "end\n";
}

// The look at the flight i: a distance, a depth or a property against its bound, and the radio line that says so.
std::string Check(const CampaignCheck& c, size_t i)
{
    std::string s = "func cb_Check" + std::to_string(i + 1) + " long ()\n";
    Line(s, "push.text " + Quote(c.a));
    Line(s, "call GetObject");
    if (!c.property.empty()) {
        // made[property] > within; nothing to say once the ship is gone (an element
        // read of no object stops the script machine).
        Line(s, "store made");
        Line(s, "drop");
        Line(s, "load made");
        Line(s, "jf gone");
        Line(s, "push.text " + Quote(c.property));
        Line(s, "elem made");
        Line(s, "push.long " + Whole(static_cast<long long>(c.within)));
        Line(s, "gt");
    } else if (c.depth) {
        Line(s, "push.text \"Position\"");
        Line(s, "push.long 2");
        Line(s, "call GetAdvProperty");
        Line(s, "push.float " + Real(c.within));
        Line(s, "gt");
    } else {
        Line(s, "push.text " + Quote(c.b));
        Line(s, "call GetObject");
        Line(s, "call GetDistance");
        Line(s, "push.long " + Whole(static_cast<long long>(c.within * 65536)));
        Line(s, "lt");
    }
    Line(s, "jf far");
    Line(s, "push.text " + Quote(c.radioNear));
    Line(s, "call WriteLog");
    Line(s, "push.long 0");
    Line(s, "ret");
    s += "far:\n";
    Line(s, "push.text " + Quote(c.radioFar));
    Line(s, "call WriteLog");
    Line(s, "push.long 0");
    Line(s, "ret");
    if (!c.property.empty()) s += "gone:\n    push.long 0\n    ret\n";
    return s + "end\n";
}

const char kApi[] =
    "api CreateObject resource (string, string)\n"
    "api SetPosition void (resource, float, float, float)\n"
    "api LoadBackground void (string)\n"
    "api RegisterTimeEvent void (long, string)\n"
    "api WriteLog void (string)\n"
    "api SetJumpFlag void (long)\n"
    "api DoHyperJump void (string)\n"
    "api EnableHyperJump void (long)\n"
    "api GetObject resource (string)\n"
    "api SetProperty void (resource, string, any)\n"
    "api GetProperty any (resource, string)\n"
    "api GetAdvProperty any (resource, string, long)\n"
    "api SetMatrix void (resource, float, float, float, float, float, float)\n"
    "api SetRotation void (resource, float, float, float)\n"
    "api SetVector void (resource, string, float, float, float)\n"
    "api WriteMsg void (string, string, string)\n"
    "api Rand long ()\n"
    "api Seed void (long)\n"
    "api Cos float (long)\n"
    "api Sin float (long)\n"
    "api DeleteAllObject void ()\n"
    "api RegisterShipDestroyed void (string, string)\n"
    "api RegisterGroupMemberDestroyed void (string, string)\n"
    "api RegisterShipDisabled void (string, string)\n"
    "api RegisterShipArrived void (string, string)\n"
    "api RegisterShipAttacked void (resource, string)\n"
    "api RegisterObjPickedUp void (string, string)\n"
    "api RegisterPositionReached void (float, float, float, float, string)\n"
    "api RegisterPlayerUnHide void (string)\n"
    "api UnRegisterEvent void (string)\n"
    "api GetDistance long (resource, resource)\n"
    "api GetDifficulty long ()\n"
    "api ResetStatus void (resource)\n"
    "api SetMusic void (string)\n";

}  // namespace

std::string CampaignScript(const CampaignMissionPlan& p)
{
    std::string s = kApi;
    s += "global resource made\n"
         "global long won\n"
         "global long jumping\n"
         "global long ready\n";
    for (size_t i = 0; i < p.events.size(); ++i)
        if (p.events[i].kind == CampaignEventKind::GroupDestroyed) s += "global long kills" + std::to_string(i + 1) + "\n";
    std::string init = "func Init void ()\n";
    Line(init, "push.text \"space\"");
    Line(init, "call LoadBackground");
    if (!p.music.empty()) {
        Line(init, "push.text " + Quote(p.music));
        Line(init, "call SetMusic");
    }
    if (p.seed) {
        Line(init, "push.long " + Whole(p.seed));
        Line(init, "call Seed");
    }
    init += WaveBody(p.waves[0]);
    std::string functions = LaterWaves(p.waves, "cb_Wave", init);
    for (size_t i = 0; i < p.events.size(); ++i) {
        if (!p.events[i].farSide) init += Registration(p.events[i], i);
        functions += Callback(p.events[i], i);
    }
    for (size_t i = 0; i < p.checks.size(); ++i) {
        TimeEvent(init, p.checks[i].frame, "cb_Check" + std::to_string(i + 1));
        functions += Check(p.checks[i], i);
    }
    if (p.jumpAt) {
        TimeEvent(init, p.jumpAt, "cb_JumpReady");
        TimeEvent(init, p.jumpAt + kCampaignAutoJump, "cb_AutoJump");
        functions += JumpFunctions();
        // The far side: the tunnel cleared the scene and its events; the script
        // starts it from a clean scene all the same.
        std::string arrived = "func " + std::string(kCampaignJumpArrival) + " long ()\n";
        Line(arrived, "call DeleteAllObject");
        Line(arrived, "push.text \"space\"");
        Line(arrived, "call LoadBackground");
        arrived += WaveBody(p.farSide[0]);
        functions += LaterWaves(p.farSide, "cb_Far", arrived);
        for (size_t i = 0; i < p.events.size(); ++i)
            if (p.events[i].farSide) arrived += Registration(p.events[i], i);
        TimeEvent(arrived, p.jumpLimit, "cb_TimeUp");
        Line(arrived, "push.long 0");
        Line(arrived, "ret");
        functions += arrived + "end\n";
    } else {
        TimeEvent(init, p.timeLimit, "cb_TimeUp");
    }
    Line(init, "ret");
    s += init + "end\n" + functions;
    // The time limit wins the mission (won 1), an event may win it sooner (won 2); the
    // end functions answer from "won".
    const std::string eventText = p.eventWonText.empty() ? p.wonText : p.eventWonText;
    s += "func cb_TimeUp long ()\n    push.long 1\n    store won\n    drop\n    push.long 1\n    ret\nend\n"
         "func Done_GetText string (long lost)\n    load won\n    jf failed\n    load won\n    push.long 2\n    eq\n"
         "    jf survived\n    push.text " + Quote(eventText) + "\n    ret\n"
         "survived:\n    push.text " + Quote(p.wonText) +
         "\n    ret\nfailed:\n    push.text " + Quote(p.lostText) +
         "\n    ret\nend\n"
         "func Done_GetStatus long (long lost)\n    load won\n    jf shiplost\n    push.long 0\n    ret\n"
         "shiplost:\n    push.long 1\n    ret\nend\n";
    return s;
}

}  // namespace dmtools
