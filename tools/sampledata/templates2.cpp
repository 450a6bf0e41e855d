/*
 * Builds the second game's sample templates from copies of the first game's samples, adding a
 * class, target kind, collision flags, spin and blinking lights, and writes them with their light
 * sprites. RefuseTemplates2 first runs the first game's checks on the base templates, then the
 * second game's own; WriteTemplates2 renders only a list it accepts. Template2Section reuses
 * TemplateSection for the base keys and puts Class before them. Templates2AsMissionTemplates takes
 * the same section, drops Class and carries the class in its own field. Template2Data throws when
 * the samples are refused.
 */
#include "tools/sampledata/templates2.h"

#include "tools/bmpwriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/fighters2.h"
#include "tools/sampledata/targetkinds2.h"
#include "tools/sprwriter.h"

#include <stdexcept>

namespace dmtools {

namespace {

// The most lights an object carries; the light count and each per-light list are held to it.
constexpr int kBlinkLights = 4;

// Description, bitmap and side in pixels for the three BlinkAnim sizes, largest first.
const char* const kBlinkSprites[][3] = {
    {"fx/blink_l.spr", "fx/blink_l.bmp", "8"},
    {"fx/blink_m.spr", "fx/blink_m.bmp", "4"},
    {"fx/blink_s.spr", "fx/blink_s.bmp", "2"},
};

// A small red light with a white core.
std::string Light(int size)
{
    BmpImage image;
    image.width = image.height = size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The core covers the middle half on each axis, x from size/4 up to 3*size/4: an
            // 8-pixel light gets a 4 by 4 white core at 2..5, a 4-pixel one 2 by 2 at 1..2, and
            // the 2-pixel one a single white pixel at (1, 1).
            const bool core = 2 * x >= size / 2 && 2 * x < size * 3 / 2 && 2 * y >= size / 2 && 2 * y < size * 3 / 2;
            image.pixels.push_back(core ? 0xFFFFFFu : 0xFF2020u);
        }
    return WriteBmp(image);
}

DataSet BlinkSprites()
{
    DataSet set;
    for (const auto& s : kBlinkSprites) {
        set[s[1]] = Light(std::stoi(s[2]));
        SpriteDescription d;
        d.bmp = s[1];
        d.defFlags = "TRANS_COLOR | GRAB_CENTER | RZ_ZOOMED | ALPHA_LAYER";  // lights fade
        set[s[0]] = WriteSpr(d);
    }
    return set;
}

std::string Number(int value) { return IniNumber(value); }

}  // namespace

std::string RefuseTemplates2(const std::vector<ObjectTemplate2>& templates)
{
    // The first game's checks run on every base before any second-game check, so a base fault is
    // reported even when an earlier template has a second-game fault.
    std::vector<ObjectTemplate> bases;
    for (const ObjectTemplate2& t : templates) bases.push_back(t.base);
    const std::string why = RefuseTemplates(bases);
    if (!why.empty()) return why;
    // Built only to know which blink sprite paths the set writes.
    const DataSet sprites = BlinkSprites();
    for (const ObjectTemplate2& t : templates) {
        const std::string& name = t.base.section;
        if (!IsKnownClass(t.className))
            return "the template " + name + " names the class \"" + t.className +
                   "\", which the factory does not know: a scene listing the file could not build it";
        // RefuseSpin decides whether the rotation turns at all; its reason is passed on unchanged.
        const std::string spin = RefuseSpin(name, t.className, t.rotation);
        if (!spin.empty()) return spin;
        if (t.blinkNum < 0 || t.blinkNum > kBlinkLights)
            return "the template " + name + " has " + std::to_string(t.blinkNum) +
                   " blink lights (an object has at most 4)";
        // More positions than lights pass, up to four.
        if (t.blinkPos.size() < static_cast<size_t>(t.blinkNum))
            return "the template " + name + " gives fewer light positions than lights";
        // Template2Section writes one numbered key per list entry, not per light, so a fifth entry
        // would write BlinkPos5, BlinkDelay5 or BlinkPause5; delays and pauses may be shorter than
        // the light count.
        if (t.blinkPos.size() > kBlinkLights || t.blinkDelay.size() > kBlinkLights ||
            t.blinkPause.size() > kBlinkLights)
            return "the template " + name + " sets more than 4 lights";
        // BlinkAnim is all or nothing, because Template2Section writes exactly three names from
        // it.
        if (!t.blinkAnim.empty() && t.blinkAnim.size() != 3)
            return "the template " + name + " names " + std::to_string(t.blinkAnim.size()) +
                   " blink sprites (BlinkAnim takes three sizes)";
        // Unlike the first game's sprite check, an empty name is looked up too and so is refused.
        for (const std::string& sprite : t.blinkAnim)
            if (!sprites.count(sprite))
                return "the template " + name + " names the sprite " + sprite + ", which the set does not write";
        if (t.targetType < 0 || t.targetType > 3)
            return "the template " + name + " has the target kind " + std::to_string(t.targetType) + " (0 to 3)";
    }
    return "";
}

IniSection Template2Section(const ObjectTemplate2& t)
{
    IniSection s = TemplateSection(t.base);
    // Class goes in front of every base key, Model included.
    s.keys.insert(s.keys.begin(), {"Class", {IniText(t.className)}});
    s.keys.push_back({"PlayerCanShootMe", {Number(t.playerCanShootMe)}});
    s.keys.push_back({"TargetType", {Number(t.targetType)}});
    s.keys.push_back({"CollisionDamage", {Number(t.collisionDamage)}});
    s.keys.push_back({"NotCollide", {Number(t.notCollide)}});
    s.keys.push_back({"Invulnerable", {Number(t.invulnerable)}});
    // Rotation is left out when all three rates are 0.
    if (t.rotation[0] != 0 || t.rotation[1] != 0 || t.rotation[2] != 0)
        s.keys.push_back({"Rotation", {IniReal(t.rotation[0]), IniReal(t.rotation[1]), IniReal(t.rotation[2])}});
    // The blink block is written when lights are counted or sprites named; BlinkAnim precedes
    // BlinkNum, and the numbered keys follow each list's own length.
    if (t.blinkNum > 0 || !t.blinkAnim.empty()) {
        if (!t.blinkAnim.empty())
            s.keys.push_back({"BlinkAnim", {IniText(t.blinkAnim[0]), IniText(t.blinkAnim[1]), IniText(t.blinkAnim[2])}});
        s.keys.push_back({"BlinkNum", {Number(t.blinkNum)}});
        s.keys.push_back({"BlinkRadius", {IniReal(t.blinkRadius)}});
        s.keys.push_back({"BlinkDelta", {Number(t.blinkDelta)}});
        for (size_t i = 0; i < t.blinkPos.size(); ++i) {
            const auto& p = t.blinkPos[i];
            s.keys.push_back({"BlinkPos" + std::to_string(i + 1), {IniReal(p[0]), IniReal(p[1]), IniReal(p[2])}});
        }
        for (size_t i = 0; i < t.blinkDelay.size(); ++i)
            s.keys.push_back({"BlinkDelay" + std::to_string(i + 1), {Number(t.blinkDelay[i])}});
        for (size_t i = 0; i < t.blinkPause.size(); ++i)
            s.keys.push_back({"BlinkPause" + std::to_string(i + 1), {Number(t.blinkPause[i])}});
    }
    // A zero lock or unlock time writes no key.
    if (t.lockTime) s.keys.push_back({"LockTime", {Number(t.lockTime)}});
    if (t.unlockTime) s.keys.push_back({"UnlockTime", {Number(t.unlockTime)}});
    return s;
}

std::vector<MissionTemplate> Templates2AsMissionTemplates(const std::vector<ObjectTemplate2>& templates)
{
    std::vector<MissionTemplate> out;
    for (const ObjectTemplate2& t : templates) {
        IniSection s = Template2Section(t);
        // The first key is Class, put there by Template2Section; the class goes in its own field
        // instead, and the second field is left empty. Nothing here runs RefuseTemplates2.
        s.keys.erase(s.keys.begin());  // the Class key: the template's class
        out.push_back({t.base.section, {}, t.className, s.keys});
    }
    return out;
}

bool WriteTemplates2(const std::vector<ObjectTemplate2>& templates, std::string& text, std::string& why)
{
    // Text is left untouched when the list is refused.
    why = RefuseTemplates2(templates);
    if (!why.empty()) return false;
    std::vector<IniSection> sections;
    for (const ObjectTemplate2& t : templates) sections.push_back(Template2Section(t));
    text = WriteIni(sections);
    return true;
}

std::vector<ObjectTemplate2> SampleTemplates2()
{
    const std::vector<ObjectTemplate> first = SampleTemplates();
    // Returns a copy of the first game's sample of that section; a missing one throws
    // std::logic_error.
    const auto base = [&](const char* section) {
        for (const ObjectTemplate& t : first)
            if (t.section == section) return t;
        throw std::logic_error(std::string("no sample template ") + section);
    };
    const std::vector<std::string> lights = {"fx/blink_l.spr", "fx/blink_m.spr", "fx/blink_s.spr"};
    // A fighter turns and flies as the second game's computer pilots do.
    const auto flies = [](ObjectTemplate2& t) {
        // Replaces the class and the copied first-game turn rates and speed with the second game's
        // fighter values.
        t.className = "ZVFighter";
        t.base.maxDx = kGame2PitchStep;
        t.base.maxDz = kGame2RollStep;
        t.base.maxSpeed = kGame2RaiderSpeed;
    };

    ObjectTemplate2 fighter;
    fighter.base = base("Raider");
    fighter.base.section = "Blinker";
    fighter.base.name = "Blinker";
    fighter.base.isLongExplosion = 1;
    flies(fighter);
    fighter.targetType = 1;
    fighter.lockTime = kGame2LockTime;
    fighter.unlockTime = kGame2UnlockTime;
    fighter.blinkNum = 2;
    fighter.blinkRadius = 0.5;
    fighter.blinkPos = {{-1.5, 0.0, -0.5}, {1.5, 0.0, -0.5}};
    fighter.blinkPause = {20, 20};
    // Both lights pause 20 frames and the second starts 10 later, so they flash in turn, half a
    // pause apart.
    fighter.blinkDelay = {0, 10};
    fighter.blinkAnim = lights;

    ObjectTemplate2 carrier;
    // The carrier keeps the gunship's mesh hit test and collision level 0; its class is set
    // directly, not through flies.
    carrier.base = base("Gunship");
    carrier.base.section = "Carrier";
    carrier.base.name = "Carrier";
    carrier.base.maxHull = 400;
    carrier.className = "ZVCapitalShip";
    carrier.targetType = 1;
    // Only the integer part of a rate turns, so 2.5 about z spins 2 units a frame: one full turn
    // of 4096 in 2048 frames.
    carrier.rotation = {0.0, 0.0, 2.5};
    carrier.blinkNum = 4;
    carrier.blinkRadius = 0.8;
    carrier.blinkPos = {{-2.0, 0.0, 0.0}, {2.0, 0.0, 0.0}, {0.0, 1.5, 0.0}, {0.0, -1.5, 0.0}};
    carrier.blinkPause = {12, 12, 24, 24};
    carrier.blinkDelay = {0, 6, 0, 12};
    // A fade step of 2, half the default 4, makes these lights take twice as many frames to fade
    // out.
    carrier.blinkDelta = 2;
    carrier.blinkAnim = lights;

    ObjectTemplate2 transport;
    transport.base = base("Escort");
    transport.base.section = "Transport";
    transport.base.name = "Transport";
    // The transport flies as a fighter but keeps the escort's collision level -1 and sphere hit
    // test.
    flies(transport);
    transport.playerCanShootMe = 0;
    transport.targetType = 2;

    ObjectTemplate2 buoy;
    buoy.base = base("Beacon");
    buoy.base.section = "Buoy";
    buoy.base.name = "Buoy";
    // ZVNULL must pass IsKnownClass like the other classes; the buoy also keeps the beacon's
    // hit-test kind 0.
    buoy.className = "ZVNULL";
    buoy.targetType = 3;
    buoy.notCollide = 1;
    buoy.invulnerable = 1;
    buoy.collisionDamage = 0;
    buoy.blinkNum = 1;
    buoy.blinkRadius = 1.0;
    buoy.blinkPos = {{0.0, 2.0, 0.0}};
    // One light with no delay list: a list shorter than the light count is allowed and writes no
    // BlinkDelay key.
    buoy.blinkPause = {30};
    buoy.blinkAnim = lights;
    return {fighter, carrier, transport, buoy};
}

DataSet Template2Data()
{
    std::string text, why;
    // The samples must pass their own check; a refusal throws std::invalid_argument with the
    // reason.
    if (!WriteTemplates2(SampleTemplates2(), text, why))
        throw std::invalid_argument("sample game-2 templates refused: " + why);
    // The ini file goes under kTemplates2File beside the blink sprites it names.
    DataSet set = BlinkSprites();
    set[kTemplates2File] = text;
    return set;
}

}  // namespace dmtools
