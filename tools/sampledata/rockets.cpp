/*
 * Builds the sample data for missiles, fireworks and the fighters that fire them. RocketData turns
 * the glow sprites into files through WriteEffectSprite and adds the launch whistle. It then
 * checks the templates from SampleArmedTemplates with RefuseArmedTemplates and writes them all as
 * one text, missions/fighters.ini. The fighters name their missile by the section "Missile", so
 * the check passes only while that name and the missile template's section agree.
 */
#include "tools/sampledata/rockets.h"

#include "tools/sampledata/effects.h"
#include "tools/wavwriter.h"

#include <cmath>
#include <stdexcept>

namespace dmtools {

namespace {

// A one-phase burst sprite of a single colour, whose description is cut into as many stripes as
// the sprite's side, so side 8 gives 8 stripes.
EffectSprite Glow(const std::string& name, int side, uint32_t colour)
{
    EffectSprite s;
    s.name = name;
    s.kind = EffectKind::Burst;
    s.side = side;
    s.phases = 1;
    s.colour = colour;
    s.description.defFlags = "TRANS_COLOR | GRAB_CENTER | RZ_ZOOMED | ALPHA_LAYER";
    s.description.stripes = side;
    return s;
}

// A falling whistle.
std::string Whistle()
{
    std::vector<int16_t> out;
    // 8820 samples at 22050 Hz last 0.4 seconds.
    const int samples = 8820;
    double phase = 0.0;
    for (int i = 0; i < samples; ++i) {
        // The frequency falls linearly from 1800 Hz at the first sample to 600 Hz at the last
        // (1800 - 1200). The phase is accumulated rather than computed from i, so the wave has no
        // jumps as the pitch changes.
        phase += 2.0 * 3.14159265358979 * (1800.0 - 1200.0 * i / samples) / 22050.0;
        // The amplitude fades linearly from 9000 at the start to near silence at the end.
        out.push_back(static_cast<int16_t>(std::sin(phase) * 9000.0 * (samples - i) / samples));
    }
    return WriteWav(22050, 1, 16, out);
}

ArmedTemplate Fighter(const std::string& section, const std::string& group, const std::string& enemy)
{
    ArmedTemplate t;
    // Starts from the first sample template, so every common key not overwritten here keeps that
    // template's value.
    t.base = SampleTemplates().front();
    t.base.section = section;
    t.base.name = section;
    t.base.group = group;
    t.base.enemyGroup = enemy;
    t.base.cargo = "";
    // Must equal the missile template's section in SampleArmedTemplates, or RefuseArmedTemplates
    // rejects the set.
    t.missileName = "Missile";
    t.keys = {{"AttackDist", {"_8"}},      {"UseMissile", {IniNumber(1)}}, {"MissileNum", {IniNumber(4)}},
              {"ShieldHit", {IniText(kShieldHitSprite)}}, {"IsLongExplosion", {IniNumber(0)}},
              {"AIStatus", {IniNumber(6)}}};
    return t;
}

}  // namespace

std::string RefuseArmedTemplates(const std::vector<ArmedTemplate>& templates)
{
    std::vector<ObjectTemplate> bases;
    for (const ArmedTemplate& t : templates) bases.push_back(t.base);
    // The common check runs first, on the bases alone, and its reason is returned unchanged.
    std::string why = RefuseTemplates(bases);
    if (!why.empty()) return why;
    for (const ArmedTemplate& t : templates) {
        // Templates that launch nothing, including the missile itself, need no partner.
        if (t.missileName.empty()) continue;
        bool found = false;
        // Only a template flagged rocket counts; a ship whose section matches the name is not
        // enough. The first launcher without a partner is the one reported.
        for (const ArmedTemplate& r : templates) found = found || (r.rocket && r.base.section == t.missileName);
        if (!found)
            return "the template " + t.base.section + " launches " + t.missileName + ", which is no rocket template";
    }
    return "";
}

std::vector<ArmedTemplate> SampleArmedTemplates()
{
    ArmedTemplate missile;
    missile.rocket = true;
    missile.base = SampleTemplates().front();
    missile.base.section = "Missile";
    missile.base.name = "Missile";
    // A missile belongs to no group, has no enemy group and carries no cargo.
    missile.base.group = missile.base.enemyGroup = missile.base.cargo = "";
    missile.base.maxSpeed = 1.2;
    missile.base.maxDx = missile.base.maxDz = 48;
    missile.base.maxShield = 0;
    missile.base.maxHull = 1;
    missile.base.drawMode = 1;
    missile.base.burstNum = 0;
    missile.base.burstPos.clear();
    missile.base.burstAnim = {};
    missile.keys = {{"ExplosionPower", {IniNumber(40)}},
                    {"TTL", {IniNumber(130)}},
                    {"RocketSpr", {IniText(kRocketSprites[2]), IniText(kRocketSprites[1]), IniText(kRocketSprites[0])}}};
    // The missile comes first, so fighters.ini holds its section before the sections of Raider and
    // Lancer that launch it.
    return {missile, Fighter("Raider", "pirates", "navy"), Fighter("Lancer", "navy", "pirates")};
}

DataSet RocketData()
{
    std::vector<EffectSprite> sprites = {
        Glow(kRocketSprites[0], 16, 0xFFE0A0),
        Glow(kRocketSprites[1], 8, 0xFFE0A0),
        Glow(kRocketSprites[2], 4, 0xFFE0A0),
        Glow(kShieldHitSprite, 32, 0x4080FF),
    };
    // One colour per firework style; the loop writes style i+1 from colours[i], so colours[0] goes
    // to firew1.spr.
    const uint32_t colours[kFireworkStyles] = {0xFF4040, 0x40FF40, 0x4060FF, 0xFFFF40, 0xFF60FF};
    for (int i = 0; i < kFireworkStyles; ++i)
        sprites.push_back(Glow("gfx/efx/firew" + std::to_string(i + 1) + ".spr", 8, colours[i]));
    DataSet set;
    for (const EffectSprite& sprite : sprites) {
        std::string why;
        if (!WriteEffectSprite(sprite, set, why))
            throw std::logic_error("sample rocket sprite refused: " + why);
    }
    set[kLaunchSound] = Whistle();
    const std::vector<ArmedTemplate> templates = SampleArmedTemplates();
    // The templates are checked before any of them is written, so a refused set throws before
    // fighters.ini is added.
    const std::string why = RefuseArmedTemplates(templates);
    if (!why.empty())
        throw std::logic_error("sample armed templates refused: " + why);
    std::string text;
    for (const ArmedTemplate& t : templates) {
        std::string section, ignored;
        // Only the common section text is kept; the second output is discarded.
        WriteTemplates({t.base}, section, ignored);
        std::vector<IniKey> keys = t.keys;
        // MissileName is added only for templates that launch something, and it goes first among
        // the class keys, ahead of AttackDist and the rest.
        if (!t.missileName.empty()) keys.insert(keys.begin(), IniKey{"MissileName", {IniText(t.missileName)}});
        for (const IniKey& key : keys) {
            section += key.name + " = ";
            // Values are joined with ", ", so a key with three values a, b, c is written as its
            // name, " = ", then "a, b, c".
            for (size_t i = 0; i < key.values.size(); ++i) section += (i ? ", " : "") + key.values[i];
            section += "\n";
        }
        text += section;
    }
    set["missions/fighters.ini"] = text;
    return set;
}

}  // namespace dmtools
