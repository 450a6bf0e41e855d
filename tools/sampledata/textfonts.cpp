#include "tools/sampledata/textfonts.h"

#include "tools/sampledata/campaign.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/hqpage2.h"
#include "tools/sampledata/piratepack.h"
#include "tools/sampledata/setread.h"

#include <map>

namespace dmtools {

namespace {

// The font that draws the UI object of that name in a tag file ("" without one).
std::string UiObjectFont(const DataSet& set, const std::string& file, const std::string& object)
{
    const std::string* def = FindFile(set, file);
    if (!def) return "";
    for (const UiTag& t : UiTags(*def))
        if (TagAttribute(t.tag, "OBJNAME") == object) return t.font;
    return "";
}

// The text with every copy of a mark the game fills in (the pilot's name) taken out.
std::string Without(std::string text, const std::string& mark)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
    return text;
}

// The script texts both games' campaign flights show, by kind.
struct PlanTexts {
    std::vector<std::string> radio, top, names;
};

PlanTexts CampaignFlightTexts()
{
    PlanTexts out;
    for (const CampaignMissionPlan& p : SampleCampaignPlan()) {
        for (const auto* leg : {&p.waves, &p.farSide})
            for (const CampaignWave& w : *leg) {
                if (!w.radio.empty()) out.radio.push_back(w.radio);
                for (const CampaignObject& o : w.objects) out.names.push_back(o.name);
            }
        for (const CampaignEvent& e : p.events) {
            for (const std::string* t : {&e.radio, &e.jumpedRadio})
                if (!t->empty()) out.radio.push_back(*t);
            if (!e.top.empty()) out.top.push_back(e.top);
        }
        for (const CampaignCheck& c : p.checks) {
            out.radio.push_back(c.radioNear);
            out.radio.push_back(c.radioFar);
        }
        if (p.jumpAt) {
            out.radio.push_back(kCampaignJumpReadyLine);
            out.radio.push_back(kCampaignAutoJumpLine);
        }
    }
    return out;
}

void Add(std::vector<DrawnText>& out, const std::string& what, const std::string& font,
         const std::vector<std::string>& texts)
{
    for (const std::string& t : texts) out.push_back({what, font, t});
}

std::vector<DrawnText> Game1Texts(const DataSet& set)
{
    std::vector<DrawnText> out;
    // The pack of each faction (missions.def: name, resource file, pack file, ...).
    std::vector<std::pair<std::string, std::string>> packs;  // resource file, pack file
    if (const std::string* def = FindFile(set, "missions.def"))
        for (const IniLine& line : ReadIni(*def))
            if (line.section == "MissionPacks" && line.values.size() >= 3) packs.emplace_back(line.values[1], line.values[2]);
    const PlanTexts flight = CampaignFlightTexts();
    for (const auto& [resources, packFile] : packs) {
        const std::string hudFont = IniString(set, resources, "gfx", "HudFont");
        const std::string standard = IniString(set, resources, "gfx", "StandardFont");
        const std::string body = IniString(set, resources, "gfx", "HomeUIBody");
        Add(out, "a top message", hudFont, flight.top);
        std::vector<std::string> titles, briefings, listColumns;
        const std::string* pack = FindFile(set, packFile);
        for (const IniLine& line : pack ? ReadIni(*pack) : std::vector<IniLine>{}) {
            if (line.section == "missions" && line.values.size() >= 2) {
                titles.push_back(line.values[0]);
                briefings.push_back(line.values[1]);
            }
            if (line.section == "messages" && line.values.size() >= 4)
                for (size_t v = 1; v <= 3; ++v) listColumns.push_back(line.values[v]);
        }
        Add(out, "a mission title", standard, titles);
        Add(out, "a briefing", UiObjectFont(set, body, "MISSIONDESC"), briefings);
        Add(out, "a column of the mail list", standard, listColumns);
        Add(out, "a rank", UiObjectFont(set, body, "INF_RANK"), IniValues(set, resources, "gfx", "RankNames"));
        for (const CampaignMissionPlan& p : SampleCampaignPlan())
            for (const std::string* t : {&p.wonText, &p.lostText, &p.eventWonText})
                if (!t->empty()) out.push_back({"an end text", standard, *t});
    }
    for (const std::string& cockpit : CockpitFiles(set)) {
        const std::string font = IniString(set, cockpit, "gfx", "HudFont");
        if (font.empty()) continue;
        Add(out, "a radio line", font, flight.radio);
        Add(out, "an object's name", font, flight.names);
    }
    return out;
}

// The titles of every UI page set (tag files holding a PAGE), each in its tag's font:
// menus, the home screen's pages and the mails' pages. "\n" in a title is a line break,
// and the home screen puts the pilot's name in place of "[PlayerName]".
std::vector<DrawnText> UiPageTexts(const DataSet& set)
{
    std::vector<DrawnText> out;
    for (const auto& [name, bytes] : set) {
        const std::string spelling = StoreSpelling(name);
        if (spelling.size() < 4 || spelling.substr(spelling.size() - 4) != ".def" ||
            bytes.find("<PAGE") == std::string::npos)
            continue;
        for (const UiTag& t : UiTags(bytes)) {
            std::string title = TagAttribute(t.tag, "TITLE");
            for (size_t at = title.find("\\n"); at != std::string::npos; at = title.find("\\n", at))
                title.replace(at, 2, "\n");
            if (!title.empty()) out.push_back({"a text of the UI page " + name, t.font, Without(title, "[PlayerName]")});
        }
    }
    return out;
}

std::vector<DrawnText> Game2Texts(const DataSet& set)
{
    std::vector<DrawnText> out;
    const PlanTexts flight = CampaignFlightTexts();
    std::vector<std::string> radio = flight.radio, top = flight.top, lines, packages;
    for (const Game2ScriptText& t : Game2ScriptTexts()) {
        // The scene puts the pilot's name in place of '@' (and '%') in a top message.
        const std::string text = Without(Without(t.text, "@"), "%");
        switch (t.kind) {
        case Game2ScriptText::Radio: radio.push_back(text); break;
        case Game2ScriptText::Top: top.push_back(text); break;
        case Game2ScriptText::Line: lines.push_back(text); break;
        case Game2ScriptText::Package: packages.push_back(text); break;
        }
    }
    for (const std::string& cockpit : CockpitFiles(set)) {
        const std::string hud = IniString(set, cockpit, "gfx", "HudFont");
        const std::string topFont = IniString(set, cockpit, "gfx", "TopMsgFont");
        if (hud.empty() || topFont.empty()) continue;
        Add(out, "a radio line", hud, radio);
        Add(out, "an object's name", hud, flight.names);
        Add(out, "a top message", topFont, top);
    }
    // The battle loads its title lines' and its pick-up notes' fonts by name.
    Add(out, "a title line", "sp_age_ye_16", lines);
    Add(out, "a pick-up note", "font1", packages);
    // The replay page lists the pack's missions in the large yellow menu font.
    std::vector<std::string> titles;
    if (const std::string* pack = FindFile(set, kPiratePackFile))
        for (const IniLine& line : ReadIni(*pack))
            if (line.section == "missions" && !line.values.empty()) titles.push_back(line.values[0]);
    Add(out, "a mission title", "sp_age_ye_16", titles);
    // The HQ page: the list's subject and date in the small yellow font, the open
    // mail's From, To and Subject rows in the mail font, its text in the white one;
    // '%' is the pilot's name.
    if (FindFile(set, "emails.ini"))
        for (const std::vector<SampleMail>& mission : SampleMails())
            for (const SampleMail& m : mission) {
                Add(out, "a mail's list row", "sp_age_ye_12", {Without(m.subject, "%"), Without(m.date, "%")});
                Add(out, "a mail's header", "9pt_email",
                    {"From: " + Without(m.from, "%"), "To: " + Without(m.to, "%"), "Subject: " + Without(m.subject, "%")});
                Add(out, "a mail's text", "11pt_tahomawhite", {Without(m.email, "%")});
            }
    return out;
}

}  // namespace

std::string FontGlyphList(const DataSet& set, const std::string& font)
{
    const std::string chars = IniString(set, "fonts/" + font + ".fnt", "", "Chars");
    if (chars.empty()) return "";
    const std::string* list = FindFile(set, chars);
    if (!list) return "";
    return list->substr(0, list->find('\0'));
}

std::string RefuseUndrawnTexts(const DataSet& set, const std::vector<DrawnText>& texts)
{
    std::map<std::string, std::string> glyphs;  // font -> glyph list
    for (const DrawnText& t : texts) {
        auto found = glyphs.find(t.font);
        if (found == glyphs.end()) found = glyphs.emplace(t.font, FontGlyphList(set, t.font)).first;
        if (t.font.empty()) return t.what + " has no font to draw it: \"" + t.text + "\"";
        if (found->second.empty())
            return t.what + " is drawn in the font " + t.font + ", whose fonts/" + t.font +
                   ".fnt or glyph list the set lacks: \"" + t.text + "\"";
        for (char c : t.text) {
            if (c == ' ' || c == '\n' || c == '\r') continue;
            if (found->second.find(c) == std::string::npos)
                return t.what + " holds '" + std::string(1, c) + "', which its font " + t.font +
                       " has no glyph for (the game leaves it out): \"" + t.text + "\"";
        }
    }
    return "";
}

std::vector<DrawnText> SampleDrawnTexts(const DataSet& set, int game)
{
    std::vector<DrawnText> texts = game == 2 ? Game2Texts(set) : Game1Texts(set);
    const std::vector<DrawnText> pages = UiPageTexts(set);
    texts.insert(texts.end(), pages.begin(), pages.end());
    return texts;
}

}  // namespace dmtools
