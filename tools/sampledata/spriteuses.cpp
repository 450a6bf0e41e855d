// The phases the games show of the sample sets' sprites (SampleSpritePhaseUses).
#include "tools/sampledata/spritecuts.h"

#include "tools/sampledata/campaign.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/hud2.h"
#include "tools/sampledata/setread.h"

#include <algorithm>
#include <cstdlib>

namespace dmtools {

namespace {

// A number of a data file; -1 when the value is none.
int Number(const std::vector<std::string>& values, size_t i)
{
    if (i >= values.size() || values[i].empty()) return -1;
    char* end = nullptr;
    const long v = std::strtol(values[i].c_str(), &end, 0);
    return *end == '\0' && v >= 0 && v < 100000 ? static_cast<int>(v) : -1;
}

bool EndsWith(const std::string& name, const char* end)
{
    const std::string spelling = StoreSpelling(name), tail = end;
    return spelling.size() > tail.size() && spelling.compare(spelling.size() - tail.size(), tail.size(), tail) == 0;
}

// The phases the set's weapon systems name ([lasers] name = 0, icon, kind, power, ttl,
// colour, value, sight, "sound"; [missiles] name = icon, cost, "template", sight,
// locking sight, locked sight, lock): one more than the highest icon and sight.
struct WeaponPhases {
    int icons = 0, sights = 0;
};

WeaponPhases SetWeaponPhases(const DataSet& set)
{
    WeaponPhases w;
    for (const auto& [name, bytes] : set) {
        if (!EndsWith(name, ".ini") || bytes.find("[lasers]") == std::string::npos) continue;
        for (const IniLine& l : ReadIni(bytes)) {
            const bool laser = l.section == "lasers";
            if (!laser && l.section != "missiles") continue;
            w.icons = std::max(w.icons, Number(l.values, laser ? 1 : 0) + 1);
            for (const size_t i : laser ? std::vector<size_t>{7} : std::vector<size_t>{3, 4, 5})
                w.sights = std::max(w.sights, Number(l.values, i) + 1);
        }
    }
    return w;
}

// One more than the highest number of a file's key lines (value 1 of each).
int NamedPhases(const DataSet& set, const std::string& file, const std::string& section, const std::string& key)
{
    int phases = 0;
    if (const std::string* text = FindFile(set, file))
        for (const IniLine& l : ReadIni(*text))
            if (l.section == section && l.key == key) phases = std::max(phases, Number(l.values, 1) + 1);
    return phases;
}

// One more than the highest face a top message of the game's flights shows.
int TopMessageFaces(int game)
{
    int faces = 0;
    const auto face = [&faces](const std::string& f) {
        if (!f.empty()) faces = std::max(faces, std::atoi(f.c_str()) + 1);
    };
    for (const CampaignMissionPlan& p : SampleCampaignPlan())
        for (const CampaignEvent& e : p.events) face(e.face);
    if (game == 2)
        for (const Game2ScriptText& t : Game2ScriptTexts()) face(t.face);
    return faces;
}

class Uses {
public:
    explicit Uses(const DataSet& set) : set_(set) {}
    // A use; one like an earlier one (the same sprite and phases) is left out.
    void Add(const std::string& what, const std::string& sprite, int phases, bool whole)
    {
        if (sprite.empty() || phases <= 0) return;
        for (const SpritePhaseUse& u : out_)
            if (StoreSpelling(u.sprite) == StoreSpelling(sprite) && u.phases == phases && u.whole == whole) return;
        out_.push_back({what, sprite, phases, whole});
    }
    // The sprite a cockpit key names ("key = x, y, \"file\"", or "key = \"file\"").
    std::string Picture(const std::string& cockpit, const char* key, size_t value = 2) const
    {
        const std::vector<std::string> v = IniValues(set_, cockpit, "gfx", key);
        return value < v.size() ? v[value] : "";
    }
    std::vector<SpritePhaseUse> Done() { return std::move(out_); }

private:
    const DataSet& set_;
    std::vector<SpritePhaseUse> out_;
};

// The HUD of each cockpit file: the target's shield, hull and system bars (phase value
// x 19 / most: 0 to 19), the auto-fire and jump switches (off, on), the LED (phase i
// for bay i), the sight (each weapon's sights), the weapon icon, the top message's
// face and the gauges that take their phase count (one phase would never move).
void CockpitUses(const DataSet& set, int game, const WeaponPhases& weapons, Uses& uses)
{
    const int faces = TopMessageFaces(game);
    for (const std::string& cockpit : CockpitFiles(set)) {
        const std::string hud = "the HUD of " + cockpit;
        for (const char* bar : {"TShield", "THull", "TSystem"})
            uses.Add(hud + ": the target's " + bar + " bar (0 to 19)", uses.Picture(cockpit, bar), 20, true);
        uses.Add(hud + ": the auto-fire switch (off, on)", uses.Picture(cockpit, "AutoFire"), 2, true);
        uses.Add(hud + ": the jump button (off, on)", uses.Picture(cockpit, "jumpbutton"), 2, true);
        uses.Add(hud + ": the weapon LED (one per bay)", uses.Picture(cockpit, "WeaponLed", 0), 4, true);
        uses.Add(hud + ": the sight (the weapons' sights)", uses.Picture(cockpit, "crosshatch"), weapons.sights, false);
        uses.Add(hud + ": the weapon icon (the weapons' icons)", uses.Picture(cockpit, "WeaponIcon", 0), weapons.icons,
                 false);
        uses.Add(hud + ": the top message's face", uses.Picture(cockpit, "TopMsgFace"), faces, false);
        uses.Add(hud + ": the speed gauge", uses.Picture(cockpit, "speed"), 2, false);
        if (game == 1) {
            uses.Add(hud + ": the shield gauge", uses.Picture(cockpit, "shield"), 2, false);
            uses.Add(hud + ": the hull gauge", uses.Picture(cockpit, "hull"), 2, false);
        } else {
            const std::vector<std::string> frame = IniValues(set, cockpit, "gfx", "TopMsgFrame");
            uses.Add(hud + ": the top message's face frame (its TopMsgFrame)", "gfx/pilotfaceframe.spr",
                     Number(frame, 0) + 1, false);
        }
    }
    if (game == 2)
        for (const auto& [ship, sprite] : HudHullTable()) uses.Add("the HUD's hull gauge of " + ship, sprite, 2, false);
}

// The UI page sets: a button bitmap shows its base phase and the next one while
// focused (a bitmap with a PHASE variable shows the variable's values, which no file
// bounds); a check box its STATENUM states, else off and on; a select line off and
// on; a slider takes its phase count; and the caption of a button, check box,
// selection or select line is drawn in its font's phase 0 or 1 by the focus.
void UiPageUses(const DataSet& set, Uses& uses)
{
    for (const auto& [file, bytes] : set) {
        if (!EndsWith(file, ".def") || bytes.find("<PAGE") == std::string::npos) continue;
        for (const UiTag& t : UiTags(bytes)) {
            const std::string kind = t.tag.substr(1, t.tag.find_first_of(" >") - 1);
            const std::string image = TagAttribute(t.tag, "IMG");
            const std::string check = image.empty() ? "ui\\ui_check.spr" : image;
            if (kind == "BITMAP" && !TagAttribute(t.tag, "PAGE").empty() && TagAttribute(t.tag, "PHASE").empty())
                uses.Add("the button " + TagAttribute(t.tag, "PAGE") + " of " + file + " (focused: one phase on)",
                         TagAttribute(t.tag, "SPR"), std::atoi(TagAttribute(t.tag, "BASEPHASE").c_str()) + 2, false);
            if (kind == "CHECK") {
                const int states = std::atoi(TagAttribute(t.tag, "STATENUM").c_str());
                uses.Add("a check box of " + file, check, states > 0 ? states : 2, true);
            }
            if (kind == "SELECTLINE") uses.Add("a select line of " + file + " (off, on)", check, 2, true);
            if (kind == "SLIDER") uses.Add("a slider of " + file, TagAttribute(t.tag, "SPR"), 2, false);
            const bool caption = kind == "BUTTON" || kind == "CHECK" || kind == "SELECTION" || kind == "SELECTLINE";
            if (caption && !TagAttribute(t.tag, "TITLE").empty())
                uses.Add("the caption of a " + kind + " of " + file + " in the font " + t.font + " (focused, not)",
                         IniString(set, "fonts/" + t.font + ".fnt", "", "Sprite"), 2, true);
        }
    }
}

}  // namespace

std::vector<SpritePhaseUse> SampleSpritePhaseUses(const DataSet& set, int game)
{
    Uses uses(set);
    const WeaponPhases weapons = SetWeaponPhases(set);
    CockpitUses(set, game, weapons, uses);
    UiPageUses(set, uses);
    // The UI toolkit's own check and radio marks.
    uses.Add("the UI toolkit's check mark (off, on)", "ui/ui_check.spr", 2, true);
    uses.Add("the UI toolkit's radio mark (off, on)", "ui/ui_radio.spr", 2, true);
    if (game == 1) {
        uses.Add("the dock's bay marker (three bays)", "gfx/dock/pirate/bay_checkbox.spr", 3, true);
        uses.Add("the dock's weapon picture (the weapons' icons)", "gfx/dock/pirate/weapons.spr", weapons.icons, false);
        const std::vector<std::string> arm = IniValues(set, "gfx/dock/pirate/shipselect.ini", "SHIPSELECT", "info_arm");
        uses.Add("the dock's info arm (closed, open)", arm.empty() ? "" : arm[0], 2, true);
        return uses.Done();
    }
    uses.Add("the player's target marker (tracked, hostile, kind 3, other)", "gfx/hud/target.spr", 4, true);
    uses.Add("the battle's score and lives digit", "gfx/score_numbers.spr", 10, true);
    uses.Add("the battle's package icon (the scripts' 0 to 9)", "gfx/survivor_icons.spr", 10, true);
    uses.Add("the menu frame's next button (its labels 0 to 7)", "ui/next_btn.spr", 8, true);
    uses.Add("the menu frame's exit button (its labels 0 to 2)", "ui/exit_btn.spr", 3, true);
    for (const char* slider : {"ui/ui_slider_m.spr", "ui/ui_slider_s.spr", "ui/ui_slider_q.spr"})
        uses.Add("the settings page's slider (five values)", slider, 5, true);
    uses.Add("the hangar's statistic bar (0 to 31)", "ui/shipslider.spr", 32, true);
    for (const char* arrow : {"ui/menu_arrow_up.spr", "ui/menu_arrow_down.spr"})
        uses.Add("the mail and replay pages' scroll arrow (dark, lit)", arrow, 2, true);
    for (const char* key : {"up_arr", "down_arr", "left_arr", "right_arr", "enter", "butt_0", "butt_1", "butt_2",
                            "butt_3", "butt_4"})
        uses.Add("the controls page's key picture (lit while pressed)", std::string("controls/") + key + ".spr", 2,
                 true);
    uses.Add("the hangar's weapon picture (ui/weaponphase.ini)", "ui/weapons.spr",
             NamedPhases(set, "ui/weaponphase.ini", "WEAPONPHASE", "weapon"), false);
    uses.Add("the mail page's sender face (ui/emailfacephase.ini)", "gfx/pilotfaces.spr",
             NamedPhases(set, "ui/emailfacephase.ini", "EMAILFACE", "face"), false);
    return uses.Done();
}

}  // namespace dmtools
