/*
 * Builds the second game's script for each mission and for the survival flight, and the data files
 * those scripts use. Each mission starts from a copy of the shared campaign plan with the first
 * game's events, checks and won text cleared. The second game's own parts are hooked into that
 * script's Init, its jump-ready function and its arrival function. Api lines are then added for
 * each table function the finished source calls. Each Note call records a shown text in one static
 * list, so Game2ScriptTexts builds every script once before answering. Game2CampaignData compiles
 * each script, refuses any that fail the checks, and adds the song, the tunnel bitmap and seven
 * radio chirps.
 */
#include "tools/sampledata/campaign2.h"

#include "tools/bmpwriter.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/campaign2asm.h"
#include "tools/sampledata/scripts.h"
#include "tools/sampledata/survival2.h"
#include "tools/wavwriter.h"
#include "tools/xmwriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

namespace dmtools {

namespace g2script {

// A function-local static, filled only by Note while scripts are generated and never cleared.
std::vector<Game2ScriptText>& Texts()
{
    static std::vector<Game2ScriptText> texts;
    return texts;
}

// The key is kind, mission and text; the face is not part of it, so a repeated text keeps the face
// it was first noted with. The text comes back unchanged, so a call can sit inline inside an Asm
// chain.
std::string Note(Game2ScriptText::Kind kind, int mission, const std::string& text, const std::string& face)
{
    for (const Game2ScriptText& t : Texts())
        if (t.kind == kind && t.mission == mission && t.text == text) return text;
    Texts().push_back({kind, mission, text, face});
    return text;
}

}  // namespace g2script

namespace {

using namespace g2script;

// Every script function of the second game with the types its handler reads.
const std::vector<std::pair<std::string, std::string>> kApi = {
    {"RegisterTimeEvent", "void (long, string)"},
    {"RegisterGroupMemberDestroyed", "void (string, string)"},
    {"CreateObject", "resource (string, string)"},
    {"GetObject", "resource (string)"},
    {"SetProperty", "void (resource, string, any)"},
    {"SetMatrix", "void (resource, float, float, float, float, float, float)"},
    {"GetProperty", "any (resource, string)"},
    {"SetPosition", "void (resource, float, float, float)"},
    {"SetRotation", "void (resource, float, float, float)"},
    {"WriteLog", "void (string)"},
    {"WriteMsg", "void (string, string, string)"},
    {"Rand", "long ()"},
    {"Seed", "void (long)"},
    {"DeleteAllObject", "void ()"},
    {"RegisterShipDestroyed", "void (string, string)"},
    {"RegisterShipDisabled", "void (string, string)"},
    {"SetVector", "void (resource, string, float, float, float)"},
    {"EnableHyperJump", "void (long)"},
    {"DoHyperJump", "void (string)"},
    {"SetJumpFlag", "void (long)"},
    {"RegisterShipAttacked", "void (resource, string)"},
    {"RegisterShipArrived", "void (string, string)"},
    {"UnRegisterEvent", "void (string)"},
    {"Cos", "float (long)"},
    {"Sin", "float (long)"},
    {"LoadBackground", "void (string)"},
    {"RegisterObjPickedUp", "void (string, string)"},
    {"GetAdvProperty", "any (resource, string, long)"},
    {"GetDistance", "long (resource, resource)"},
    {"RegisterPositionReached", "void (float, float, float, float, string)"},
    {"GetDifficulty", "long ()"},
    {"ResetStatus", "void (resource)"},
    {"RegisterPlayerUnHide", "void (string)"},
    {"SetMusic", "void (string)"},
    {"SetWeaponBay", "void (long, long)"},
    {"GetTargetDistance", "long ()"},
    {"PlaySound", "void (string, long)"},
    {"ResetWeapons", "void (resource)"},
    {"Rand2", "long (long, long)"},
    {"SetFogColor", "void (long, long, long, long, long, long)"},
    {"AddScore", "void (long)"},
    {"DestroyAllGroupMember", "void (string, long)"},
    {"AddLife", "void (long)"},
    {"SetPackageIcon", "void (long, string)"},
    {"WriteText", "void (string, long, long, long)"},
    {"WriteText2", "void (string, long, long, long)"},
    {"DuplicateShipAmmo", "void (resource)"},
    {"SetFogColor2", "void (long)"},
    {"IsPlayerNeedAmmo", "long (resource)"},
    {"GetPlayerName", "string ()"},
    {"AddWeapon", "void (long, string, long)"},
    {"Log", "void (string)"},
    {"PauseGame", "void (long)"},
    {"PressJump", "void (long)"},
    {"SetFadeLayer", "void (long, long, long, long, long)"},
    {"GetResolution", "long ()"},
    {"StopMusic", "void ()"},
    {"PlayMusic", "void (string, long)"},
    {"ChangeTunnelTexture", "void (string)"},
    {"SetWarpColors", "void ()"},
    {"EndWarpColors", "void ()"},
    {"RegisterGroupMemberPickedUp", "void (string, string)"},
    {"GetObjectByGroup", "resource (string)"},
    {"LevelCallBack", "void (long)"},
};

// Packs three channels as 0xRRGGBB, so each channel must be 0 to 255 or it spills into its
// neighbour; Rgb(255, 200, 80) gives 0xFFC850.
uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

// The api lines the script lacks, for the functions it calls.
std::string Imports(const std::string& source)
{
    // A name is added only when the source has no "api name " line and does call it as "call name"
    // at the end of a line, the form Asm::Call writes. Lines come in kApi order, not in the order
    // of first call.
    std::string lines;
    for (const auto& [name, types] : kApi)
        if (source.find("api " + name + " ") == std::string::npos && source.find("call " + name + "\n") != std::string::npos)
            lines += "api " + name + " " + types + "\n";
    return lines;
}

// Adds a call to `callee` as the first line of the function whose head is `head`.
void Hook(std::string& source, const std::string& head, const std::string& callee)
{
    // Only the first match counts. The call is inserted right after the head's newline, so it runs
    // before the function's existing lines; a missing head is a logic_error.
    const size_t at = source.find(head);
    if (at == std::string::npos) throw std::logic_error("the campaign script has no \"" + head + "\" to hook into");
    source.insert(at + head.size(), "    call " + callee + "\n");
}

// Mission index i is 0-based, and m = i + 1 is the number MissionParts and the noted texts use.
std::string Game2Script(size_t i)
{
    // The first game's events and looks tell of its own mails and faces (an escort won by
    // her arrival, Mereth's messages): the second game's missions register their own.
    CampaignMissionPlan plan = SampleCampaignPlan().at(i);
    plan.events.clear();
    plan.checks.clear();
    plan.eventWonText.clear();
    const int m = static_cast<int>(i) + 1;
    // MissionParts runs again each time a script is generated; Note skips texts it already holds,
    // so the text list gains no duplicates.
    Parts p = MissionParts(m);
    std::string source = CampaignScript(plan);
    Hook(source, "func Init void ()\n", "Init2");
    // The battle screen builds its overlay and background after the start: what they show
    // waits for the first frame.
    std::string own = Func("Init2 void ()", Asm().Timer(1, "cb_Begin").L("ret")) + Func("cb_Begin long ()", p.init.End());
    // The jump hooks go in only when the mission has instructions for them. Hook throws if the
    // shared script lacks the function head.
    if (!p.ready.s.empty()) {
        Hook(source, "func cb_JumpReady long ()\n", "Ready2");
        own += Func("Ready2 void ()", p.ready.L("ret"));
    }
    if (!p.far.s.empty()) {
        Hook(source, "func " + std::string(kCampaignJumpArrival) + " long ()\n", "Far2");
        own += Func("Far2 void ()", p.far.L("ret"));
    }
    own += p.functions;
    // "made" is declared only when the shared script lacks it, so no variable is declared twice,
    // while "ship" is always added. Globals are placed ahead of the hooked source and the
    // mission's own functions.
    if (source.find("global resource made\n") == std::string::npos) p.globals += "global resource made\n";
    p.globals += "global resource ship\n";
    return p.globals + source + own;
}

// The ember tunnel: orange bands and rings, 64 x 64 as the tunnel reads.
BmpImage EmberTunnel()
{
    // Pixels are pushed row by row, y outer and x inner, so the vector holds 64 × 64 = 4096
    // entries.
    BmpImage image;
    image.width = image.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Ring columns are those with x mod 16 below 3, which are 0–2, 16–18, 32–34 and 48–50.
            // Band rows have y mod 8 below 2. A ring wins over a band. Elsewhere red runs from 60
            // to 91 with x & 31.
            const bool ring = (x & 15) < 3, band = (y & 7) < 2;
            image.pixels.push_back(ring ? Rgb(255, 200, 80) : band ? Rgb(200, 80, 20) : Rgb(60 + (x & 31), 16, 8));
        }
    return image;
}

// A faster five-note loop on a square wave.
std::string BattleSong()
{
    // One 16-row pattern, played once in the order list. Cells 0, 8, 16 and 24 get the four notes
    // with instrument 1, the only instrument added below.
    XmSong song;
    song.speed = 4;
    song.orders = {0};
    XmPattern pattern;
    pattern.rows = 16;
    pattern.cells.resize(32);
    const int notes[4] = {49, 52, 56, 52};
    for (int k = 0; k < 4; ++k) {
        pattern.cells[static_cast<size_t>(k * 8)].note = static_cast<uint8_t>(notes[k]);
        pattern.cells[static_cast<size_t>(k * 8)].instrument = 1;
    }
    song.patterns.push_back(pattern);
    XmInstrument square;
    // Thirty-two samples: the first 16 at 64 and the last 16 at -64. The loop flag repeats them as
    // a square wave.
    for (int i = 0; i < 32; ++i) square.sample.push_back(static_cast<int8_t>(i < 16 ? 64 : -64));
    square.loop = true;
    song.instruments.push_back(square);
    return WriteXm(song);
}

// A radio's two-tone chirp before a top message, one pitch per sound.
std::string Chirp(double hz)
{
    // 22050 / 6 = 3675 samples, about a sixth of a second. The first 1837 use hz and the rest use
    // 1.5 × hz, so 700 Hz steps to 1050 Hz. The amplitude of 5000 fades linearly toward zero.
    const int samples = 22050 / 6;
    std::vector<int16_t> out;
    for (int i = 0; i < samples; ++i) {
        const double f = i < samples / 2 ? hz : hz * 1.5;
        out.push_back(static_cast<int16_t>(std::sin(6.2831853 * f * i / 22050.0) * 5000.0 * (samples - i) / samples));
    }
    // Mono, 16-bit, at the same 22050 Hz used for the sine.
    return WriteWav(22050, 1, 16, out);
}

}  // namespace

// 0-based in, 1-based in the name: Game2ScriptFile(0) is "pir2_m1.vrc".
std::string Game2ScriptFile(size_t i) { return "pir2_m" + std::to_string(i + 1) + ".vrc"; }

// Imports reads the finished source, so calls added by the hooks also get their api lines.
std::string Game2CampaignScript(size_t i)
{
    std::string source = Game2Script(i);
    return Imports(source) + source;
}

std::string Game2SurvivalScript()
{
    const std::string body = SurvivalBody();
    return Imports(body) + body;
}

const std::vector<Game2ScriptText>& Game2ScriptTexts()
{
    // The lambda runs once, on the first call. It generates every mission script and the survival
    // script only for their Note side effects and throws the sources away.
    static const bool written = [] {
        for (size_t i = 0; i < SampleCampaignPlan().size(); ++i) Game2CampaignScript(i);
        Game2SurvivalScript();
        return true;
    }();
    (void)written;
    return Texts();
}

// Matches the words as a substring and answers the first hit in the order the texts were noted.
const Game2ScriptText* FindGame2ScriptText(int mission, Game2ScriptText::Kind kind, const std::string& words)
{
    for (const Game2ScriptText& t : Game2ScriptTexts())
        if (t.mission == mission && t.kind == kind && t.text.find(words) != std::string::npos) return &t;
    return nullptr;
}

// Only missions 4, 8, 9, 10, 14 and 16 have a mail; any other m gets an empty list. The '%' marks
// in the address and the bodies are left as written.
std::vector<SampleMail> Game2ScriptMails(int m)
{
    const std::string kara = "Kara Voss <kara.voss>", brand = "Admiral Brand <brand.fleet>",
                      dock = "Dock Master <dock.ring>", to = "% <%.crew>", day = "Day " + std::to_string(m);
    switch (m) {
    case 4:
        return {{dock, to, "Seekers loaded", day,
                 "Four seekers are loaded when you launch %. Change to them when the strikers come and keep "
                 "them off the cargo."}};
    case 8:
        return {{kara, to, "Seekers for the Maul", day,
                 "The carrier Maul guards the lanes %. Take seekers from the hangar: they bite through its "
                 "shield. Destroy the Maul and the mission is won. Hold out until the time is up and it is won too."}};
    case 9:
        return {{dock, to, "Salvage", day,
                 "A pirate courier crosses the ring %. Fit the ion laser in the hangar and disable it: a "
                 "disabled ship drifts and we salvage its cargo. Do not destroy it."}};
    case 10:
        return {{brand, to, "The leader", day,
                 "The leader flies with his guard %. Destroy him and the mission is won at once."}};
    case 14:
        return {{dock, to, "Heal orbs", day,
                 "Two heal orbs float in the field %. Fly into one when your shield runs low."}};
    case 16:
        return {{brand, to, "The fleet", day,
                 "Hold until the fleet arrives %. When my flagship is in, the battle is ours."}};
    default: return {};
    }
}

std::vector<std::string> Game2ScriptFunctions()
{
    std::vector<std::string> names;
    for (const auto& [name, types] : kApi) names.push_back(name);
    return names;
}

// Reads each "    call " line up to its newline. Names the same source defines with "func name "
// are its own functions and are skipped. The first call outside kApi is refused. After that, the
// first table name no source calls, taken in std::set's alphabetical order, is refused. An empty
// answer means every check passed.
std::string RefuseGame2ScriptCoverage(const std::vector<std::string>& sources)
{
    std::set<std::string> known, called;
    for (const auto& [name, types] : kApi) known.insert(name);
    for (const std::string& source : sources) {
        size_t at = 0;
        while ((at = source.find("    call ", at)) != std::string::npos) {
            // 9 is the length of "    call ", so at now points at the callee's name.
            at += 9;
            const size_t end = source.find('\n', at);
            const std::string name = source.substr(at, end - at);
            // at is already past the "call", so continuing still moves the search forward.
            if (source.find("func " + name + " ") != std::string::npos) continue;
            if (!known.count(name)) return "a script calls " + name + ", which the second game does not register";
            called.insert(name);
        }
    }
    for (const std::string& name : known)
        if (!called.count(name)) return "no sample script calls " + name;
    return "";
}

// For each mission, RefuseGame2Script and BuildSampleScript both report through why. Any non-empty
// reason throws, so no partial set is ever returned.
DataSet Game2CampaignData()
{
    DataSet set;
    std::vector<std::string> sources;
    for (size_t i = 0; i < SampleCampaignPlan().size(); ++i) {
        const std::string file = Game2ScriptFile(i), source = Game2CampaignScript(i);
        std::string why = RefuseGame2Script(source, file);
        std::map<std::string, std::string> files;
        if (why.empty()) BuildSampleScript({file, source}, files, why);
        if (!why.empty()) throw std::logic_error("the second game's script refused: " + why);
        // std::map::insert leaves keys that are already present untouched.
        set.insert(files.begin(), files.end());
        sources.push_back(source);
    }
    // The survival source joins only the coverage check here, so a function that only it calls
    // still counts as called.
    sources.push_back(Game2SurvivalScript());
    if (const std::string why = RefuseGame2ScriptCoverage(sources); !why.empty())
        throw std::logic_error("the second game's scripts refused: " + why);
    set[kGame2BattleSong] = BattleSong();
    set[kGame2EmberTunnel] = WriteBmp(EmberTunnel());
    // A top message without a speech name plays one of seven radio sounds.
    for (char c = 'a'; c <= 'g'; ++c)
        set[std::string("sounds/radio/message") + c + ".wav"] = Chirp(700.0 + 60.0 * (c - 'a'));
    return set;
}

}  // namespace dmtools
