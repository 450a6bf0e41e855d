/*
 * Builds the first game's campaign data set: language.ini, missions.def naming the pack, the pack
 * file and its resource file, the fonts, the home song and the debriefing files. SamplePack turns
 * the sample campaign plan into a PackSpec. PackFiles checks that spec and writes both INI files.
 * Game1Data gathers every piece into one set. The home song is stored as music/pirates.xm, the
 * same name under which the second game's flight sounds put their song.
 */
#include "tools/sampledata/game1.h"

#include "tools/fntwriter.h"
#include "tools/sampledata/battle.h"
#include "tools/sampledata/campaign.h"
#include "tools/sampledata/debriefing.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"
#include "tools/xmwriter.h"

#include <algorithm>
#include <stdexcept>

namespace dmtools {

namespace {

// The longest rank name PackFiles accepts, and the size of SamplePack's rank table.
constexpr size_t kRankNameMax = 63;
constexpr size_t kRankNames = 32;

std::string LanguageFile()
{
    return WriteIni({{"exe",
                      {{"difficulty",
                        {IniText("Recruit"), IniText("Pilot"), IniText("Veteran"), IniText("Ace"), IniText("Legend")}},
                       {"shippropery", {IniText("Shields"), IniText("Hull"), IniText("Speed"), IniText("Agility")}}}}});
}

std::string MissionsDef(const PackSpec& pack)
{
    // One pack, keyed PIR, with its shown name, its resource file, its pack file and a trailing 1,
    // in that order.
    return WriteIni({{"MissionPacks",
                      {{"PIR",
                        {IniText("Free Traders of the Rim"), IniText(pack.resourceFile), IniText(pack.packFile),
                         IniNumber(1)}}}}});
}

// A font on the UI toolkit's glyph strip.
std::string PackFont()
{
    return WriteFnt({.chars = "fonts/font1.txt", .sprite = "fonts/font1.spr", .mode = "MAGENTA", .charDist = 2});
}

// The pack's HUD font, which draws the top messages: the UI font's look (its two
// phases, the highlighted one shown), with the small letters drawn as their capitals,
// as the cockpit's font draws them; on font1's capitals alone a top message lost
// every small letter. Each phase ends in kTopMsgLeading blank rows: a message's lines
// stand that far apart.
constexpr const char* kPackHudChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-:.!*/";

DataSet PackHudFont()
{
    // Four files: the font description, its character list, the glyph strip and the strip's sprite
    // description. The stripe count adds the same kTopMsgLeading that the strip was drawn with, so
    // the description's rows match the picture's.
    return {
        {"fonts/pack_hud.fnt",
         WriteFnt({.chars = "fonts/pack_hud.txt", .sprite = "fonts/pack_hud.spr", .mode = "MAGENTA", .charDist = 2})},
        {"fonts/pack_hud.txt", kPackHudChars},
        {"fonts/pack_hud.bmp", UiGlyphStripFor(kPackHudChars, kUiGlyphHighlight, kUiGlyphNormal, kTopMsgLeading)},
        {"fonts/pack_hud.spr", WriteSpr({.bmp = "fonts/pack_hud.bmp",
                                         .defFlags = "TRANS_COLOR",
                                         .stripes = kUiGlyphStripRows + kTopMsgLeading})},
    };
}

// A slow two-note loop for the home screen.
std::string HomeSong()
{
    XmSong song;
    song.speed = 8;
    song.orders = {0};
    XmPattern pattern;
    pattern.rows = 16;
    pattern.cells.resize(32);
    pattern.cells[0].note = 37;
    pattern.cells[0].instrument = 1;
    pattern.cells[16].note = 44;
    pattern.cells[16].instrument = 1;
    song.patterns.push_back(pattern);
    XmInstrument triangle;
    // A triangle over 32 samples: it rises from -48 (i = 0) to 42 (i = 15), then falls from 48 (i
    // = 16) to -42 (i = 31), all within int8_t.
    for (int i = 0; i < 32; ++i) triangle.sample.push_back(static_cast<int8_t>(i < 16 ? i * 6 - 48 : 144 - i * 6));
    triangle.loop = true;
    song.instruments.push_back(triangle);
    return WriteXm(song);
}

}  // namespace

DataSet PackFiles(const PackSpec& spec)
{
    // The sorted numbers must be exactly 1 to N. For example, {2, 1, 3} passes, while {1, 3}
    // throws at index 1 (3 is not 2), and so does a duplicate such as {1, 1}. An empty mission
    // list passes.
    std::vector<int> numbers;
    for (const PackMission& m : spec.missions) numbers.push_back(m.number);
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] != static_cast<int>(i) + 1) {
            throw std::runtime_error(spec.packFile + ": the mission keys must be mission1 to mission" +
                                     std::to_string(numbers.size()) + " without a gap");
        }
    }
    for (const std::string& name : spec.rankNames) {
        // The length is counted in bytes, so a 64-byte name throws.
        if (name.size() > kRankNameMax) {
            throw std::runtime_error(spec.resourceFile + ": the rank name \"" + name + "\" is longer than 63 characters");
        }
    }

    IniSection missions{"missions", {}};
    // Keys are written in the spec's order, not sorted, so missions need not be listed by number.
    for (const PackMission& m : spec.missions) {
        missions.keys.push_back(
            {"mission" + std::to_string(m.number), {IniText(m.title), IniText(m.description), IniText(m.file)}});
    }
    std::vector<IniSection> pack{missions};
    // Mail numbers run on across sections. With two mails in the first section, the second
    // section's keys start at mail3, so no key repeats in the file.
    int mailNumber = 0;
    for (const std::vector<PackMail>& section : spec.mailSections) {
        IniSection messages{"messages", {}};
        for (const PackMail& mail : section) {
            messages.keys.push_back({"mail" + std::to_string(++mailNumber),
                                     {IniNumber(mail.threshold), IniText(mail.subject), IniText(mail.column2),
                                      IniText(mail.column3), IniText(mail.page)}});
        }
        pack.push_back(messages);
    }

    std::vector<std::string> ranks;
    // All rank names become the values of a single RankNames key, in the spec's order.
    for (const std::string& name : spec.rankNames) ranks.push_back(IniText(name));
    IniSection gfx{"gfx",
                   {
                       {"DockBG", {IniText("gfx/dock/dock_bg.spr")}},
                       {"BriefingBG", {IniText("gfx/briefing/briefing_bg.bmp")}},
                       {"StandardFont", {IniText("pack_standard")}},
                       {"HudFont", {IniText("pack_hud")}},
                       {"TimeFont", {IniText("pack_time")}},
                       {"HomeUIHead", {IniText("ui/home_head.def")}},
                       {"HomeUIBody", {IniText("ui/home_body.def")}},
                       {"HomeUIMail", {IniText("ui/home_mail.def")}},
                       {"Face", {IniText("gfx/home/face.spr"), IniNumber(0)}},
                       {"RankNames", ranks},
                   }};
    // Each debriefing picture key is appended after the fixed keys and carries its whole list of
    // names.
    for (const auto& [key, names] : DebriefingGfxKeys()) {
        IniKey picture{key, {}};
        for (const std::string& name : names) picture.values.push_back(IniText(name));
        gfx.keys.push_back(picture);
    }
    return {
        {spec.packFile, WriteIni(pack)},
        {spec.resourceFile, WriteIni({gfx})},
    };
}

PackSpec SamplePack()
{
    PackSpec spec;
    spec.packFile = "packs/pir/pack.ini";
    spec.resourceFile = "packs/pir/resources.ini";
    // The campaign's missions and one [messages] section per mission with its mails.
    const std::vector<CampaignMissionPlan>& plan = SampleCampaignPlan();
    // The count runs across all missions in the same order that PackFiles numbers mail keys, so
    // the key mailN and the page ui/mails/mailN.def name the same mail.
    int mails = 0;
    for (size_t i = 0; i < plan.size(); ++i) {
        // Numbers are the index plus 1, which keeps this spec inside PackFiles' 1-to-N rule. The
        // mail's sender fills column2 and its day fills column3.
        spec.missions.push_back({static_cast<int>(i) + 1, plan[i].title, plan[i].briefing, CampaignMissionFile(i)});
        std::vector<PackMail> section;
        for (const CampaignMail& m : plan[i].mails)
            section.push_back({m.threshold, m.subject, m.from, m.day, "ui/mails/mail" + std::to_string(++mails) + ".def",
                               m.lines});
        spec.mailSections.push_back(section);
    }
    // The array is sized by kRankNames, so this table holds exactly 32 names.
    const char* const ranks[kRankNames] = {
        "Deckhand",   "Spacer",       "Spacer First", "Gunner",       "Gunner First", "Pilot",       "Pilot First",
        "Wingman",    "Wing Second",  "Wing First",   "Raider",       "Raider First", "Corsair",     "Buccaneer",
        "Marauder",   "Freebooter",   "Reaver",       "Reaver First", "Sky Wolf",     "Pack Leader", "Lieutenant",
        "First Mate", "Captain",      "Flag Captain", "Commodore",    "Fleet Master", "Warlord",     "High Warlord",
        "Rim Lord",   "Rim Overlord", "Rim Admiral",  "Rim Legend",
    };
    spec.rankNames.assign(std::begin(ranks), std::end(ranks));
    return spec;
}

DataSet Game1Data()
{
    const PackSpec pack = SamplePack();
    DataSet set = PackFiles(pack);
    // pack_standard and pack_time get identical font text, both drawing on font1's glyph strip.
    MergeDataSet(set, {
                          {"language.ini", LanguageFile()},
                          {"missions.def", MissionsDef(pack)},
                          {"fonts/pack_standard.fnt", PackFont()},
                          {"fonts/pack_time.fnt", PackFont()},
                          {"music/pirates.xm", HomeSong()},
                      });
    MergeDataSet(set, PackHudFont());
    MergeDataSet(set, DebriefingData());
    return set;
}

}  // namespace dmtools
