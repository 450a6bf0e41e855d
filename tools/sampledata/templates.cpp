/*
 * Builds the first game's sample object templates and the glowing sprites they name, and turns
 * templates into the sections of missions/templates.ini. RefuseTemplates checks a whole list and
 * answers the first reason it finds. WriteTemplates runs that check before TemplateSection renders
 * any template, so only accepted lists reach WriteIni. TemplateSprites is both written into the
 * data set and consulted by the check, so a sprite path a template may name is one the set
 * carries. TemplateData ties these together and throws when the samples themselves are refused.
 */
#include "tools/sampledata/templates.h"

#include "tools/bmpwriter.h"
#include "tools/iniwriter.h"
#include "tools/sprwriter.h"

#include <cstdio>
#include <set>
#include <stdexcept>

namespace dmtools {

namespace {

// Writes the value as the file will, then packs every digit into one integer, skipping the dot,
// sign and any other character: a value written as 3.2768 packs to 32768 and is refused, as does
// 40000.
bool Readable(double value)
{
    const std::string t = IniReal(value);
    long long digits = 0;
    for (char c : t)
        if (c >= '0' && c <= '9') digits = digits * 10 + (c - '0');
    return digits < 32768;
}

std::string Number(int value) { return IniNumber(value); }

// A square picture with a bright centre fading out, for flames and explosions.
std::string Glow(int size, uint32_t colour)
{
    BmpImage image;
    image.width = image.height = size;
    // Brightness falls linearly with the diamond distance from the centre c and reaches 0 at c.
    // For size 8, c is 4: the centre gets k 255, a pixel 2 steps away 255 - 127 = 128, and pixels
    // 4 or more away are black. The d >= c test also keeps size 1 (c = 0) from dividing by zero;
    // its one pixel is black.
    const int c = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int d = std::abs(x - c) + std::abs(y - c);
            const int k = d >= c ? 0 : 255 - 255 * d / c;
            // Each channel of the 0xRRGGBB colour is scaled by k / 255, so the centre keeps the
            // full colour and the rim goes to 0.
            const uint32_t r = ((colour >> 16) & 0xFF) * k / 255, g = ((colour >> 8) & 0xFF) * k / 255,
                           b = (colour & 0xFF) * k / 255;
            // Pixels are added row by row with x running fastest, packed as 0xRRGGBB.
            image.pixels.push_back(r << 16 | g << 8 | b);
        }
    return WriteBmp(image);
}

// Each row pairs a sprite description with the bitmap it draws and the bitmap's side in pixels,
// kept as text and read by std::stoi; RefuseTemplates accepts exactly these description paths.
const char* const kSprites[][3] = {
    // description, bitmap, size
    {"fx/explosion.spr", "fx/explosion.bmp", "32"},
    {"fx/hit.spr", "fx/hit.bmp", "8"},
    {"fx/burst_l.spr", "fx/burst_l.bmp", "16"},
    {"fx/burst_m.spr", "fx/burst_m.bmp", "8"},
    {"fx/burst_s.spr", "fx/burst_s.bmp", "4"},
};

// Empty when the text fits in `most` characters; a 64-character name checked against 63 gives a
// reason naming both counts.
std::string TooLong(const std::string& section, const char* what, const std::string& text, size_t most)
{
    if (text.size() <= most) return "";
    return "the template " + section + " has a " + what + " of " + std::to_string(text.size()) +
           " characters; the object keeps " + std::to_string(most);
}

}  // namespace

DataSet TemplateSprites()
{
    DataSet set;
    for (const auto& s : kSprites) {
        const int size = std::stoi(s[2]);
        // Sprites whose description path contains "burst" glow 0x60A0FF, the others 0xFFC040; each
        // bitmap is stored under its own path and its description, pointing at it, under the
        // description path.
        set[s[1]] = Glow(size, std::string(s[0]).find("burst") != std::string::npos ? 0x60A0FF : 0xFFC040);
        SpriteDescription d;
        d.bmp = s[1];
        d.defFlags = "TRANS_COLOR | GRAB_CENTER";
        set[s[0]] = WriteSpr(d);
    }
    return set;
}

std::string RefuseTemplates(const std::vector<ObjectTemplate>& templates)
{
    // The sprite set is built here only to learn which description paths exist.
    const DataSet sprites = TemplateSprites();
    std::set<std::string> seen;
    // Checks run template by template in this order and the first failure is the answer, so a list
    // with several faults reports only the earliest.
    for (const ObjectTemplate& t : templates) {
        if (t.section.empty()) return "a template has no name";
        if (!seen.insert(t.section).second) return "the template " + t.section + " is defined twice";
        if (t.collisionLod < -1 || t.collisionLod > 2)
            return "the template " + t.section + " has the collision level " + std::to_string(t.collisionLod) +
                   " (the levels are -1 for none and 0 to 2)";
        if (t.burstNum < 0 || t.burstNum > 4)
            return "the template " + t.section + " has " + std::to_string(t.burstNum) +
                   " engine flames (an object draws at most 4)";
        // Extra positions pass this check; TemplateSection writes at most four of them.
        if (t.burstPos.size() < static_cast<size_t>(t.burstNum))
            return "the template " + t.section + " gives fewer flame positions than flames";
        for (const std::string& reason :
             {TooLong(t.section, "name", t.name, 63), TooLong(t.section, "group", t.group, 15),
              TooLong(t.section, "enemy group", t.enemyGroup, 15), TooLong(t.section, "cargo", t.cargo, 31)})
            if (!reason.empty()) return reason;
        if (t.hitTestKind < 0 || t.hitTestKind > 2)
            return "the template " + t.section + " has the hit-test kind " + std::to_string(t.hitTestKind) +
                   " (0 none, 1 sphere, 2 mesh)";
        if (t.hitTestKind == 2 && t.collisionLod == -1)
            return "the template " + t.section + " is hit-tested by its mesh but has no collision level";
        // Every real that TemplateSection writes goes through Readable, all burst positions
        // included.
        std::vector<double> reals = {t.distances[0], t.distances[1], t.distances[2], t.maxSpeed, t.accel,
                                     t.hitRadius, t.explosionRadius};
        for (const auto& p : t.burstPos) reals.insert(reals.end(), p.begin(), p.end());
        for (double r : reals)
            if (!Readable(r))
                return "the template " + t.section + " has the number " + IniReal(r).substr(1) +
                       ", which the reader cannot take (at most 32767 as digits)";
        // An empty sprite name means none and is not looked up; the three burst sizes are checked
        // one by one.
        std::vector<std::string> named = {t.explosionAnim, t.hitAnim};
        named.insert(named.end(), t.burstAnim.begin(), t.burstAnim.end());
        for (const std::string& sprite : named)
            if (!sprite.empty() && !sprites.count(sprite))
                return "the template " + t.section + " names the sprite " + sprite + ", which the set does not write";
    }
    return "";
}

IniSection TemplateSection(const ObjectTemplate& t)
{
    // Keys are applied in file order, so Model, which puts the object at the origin, comes first;
    // its eight values are the three model and distance pairs, then the draw mode and the
    // collision level.
    IniSection s{t.section, {}};
    s.keys.push_back({"Model",
                      {IniText(t.models[0]), IniReal(t.distances[0]), IniText(t.models[1]), IniReal(t.distances[1]),
                       IniText(t.models[2]), IniReal(t.distances[2]), Number(t.drawMode), Number(t.collisionLod)}});
    // Text keys are left out when empty, while the numeric keys below are written even when 0.
    if (!t.name.empty()) s.keys.push_back({"Name", {IniText(t.name)}});
    if (!t.group.empty()) s.keys.push_back({"Group", {IniText(t.group)}});
    if (!t.enemyGroup.empty()) s.keys.push_back({"EnemyGroup", {IniText(t.enemyGroup)}});
    if (!t.cargo.empty()) s.keys.push_back({"Cargo", {IniText(t.cargo)}});
    s.keys.push_back({"MaxSpeed", {IniReal(t.maxSpeed)}});
    s.keys.push_back({"Accel", {IniReal(t.accel)}});
    s.keys.push_back({"MaxDx", {Number(t.maxDx)}});
    s.keys.push_back({"MaxDz", {Number(t.maxDz)}});
    s.keys.push_back({"MaxShield", {Number(t.maxShield)}});
    s.keys.push_back({"MaxHull", {Number(t.maxHull)}});
    s.keys.push_back({"MaxSystem", {Number(t.maxSystem)}});
    s.keys.push_back({"RadarColor", {Number(t.radarColor)}});
    s.keys.push_back({"IsActive", {Number(t.isActive)}});
    s.keys.push_back({"HitRadius", {IniReal(t.hitRadius)}});
    s.keys.push_back({"ExplosionRadius", {IniReal(t.explosionRadius)}});
    s.keys.push_back({"IsLongExplosion", {Number(t.isLongExplosion)}});
    // An unarmed template (gunNum 0) writes no gun keys, whatever its fire fields hold.
    if (t.gunNum > 0) {
        const std::pair<const char*, int> guns[] = {{"GunNum", t.gunNum},       {"FireMode", t.fireMode},
                                                    {"FireRate", t.fireRate},   {"LTTL", t.laserTTL},
                                                    {"LaserPower", t.laserPower}, {"LaserColor", t.laserColour}};
        for (const auto& [key, value] : guns) s.keys.push_back({key, {Number(value)}});
    }
    if (!t.explosionAnim.empty()) s.keys.push_back({"ExplosionAnim", {IniText(t.explosionAnim)}});
    if (!t.hitAnim.empty()) s.keys.push_back({"HitAnim", {IniText(t.hitAnim)}});
    s.keys.push_back({"BurstNum", {Number(t.burstNum)}});
    const char* burstKeys[4] = {"BurstPos1", "BurstPos2", "BurstPos3", "BurstPos4"};
    // BurstNum is written as given, then up to four positions as BurstPos1 to BurstPos4, however
    // many flames are drawn.
    for (size_t i = 0; i < t.burstPos.size() && i < 4; ++i)
        s.keys.push_back({burstKeys[i], {IniReal(t.burstPos[i][0]), IniReal(t.burstPos[i][1]), IniReal(t.burstPos[i][2])}});
    // The first burst size decides: when it is set, all three names are written.
    if (!t.burstAnim[0].empty())
        s.keys.push_back({"BurstAnim", {IniText(t.burstAnim[0]), IniText(t.burstAnim[1]), IniText(t.burstAnim[2])}});
    return s;
}

bool WriteTemplates(const std::vector<ObjectTemplate>& templates, std::string& text, std::string& why)
{
    // Nothing is rendered for a refused list, and text is left as it was.
    why = RefuseTemplates(templates);
    if (!why.empty()) return false;
    std::vector<IniSection> sections;
    for (const ObjectTemplate& t : templates) sections.push_back(TemplateSection(t));
    text = WriteIni(sections);
    return true;
}

std::vector<ObjectTemplate> SampleTemplates()
{
    // The drone is the root of the copies below: the escort and raider start from it and the
    // gunship from the raider, each changing only what differs.
    ObjectTemplate drone;
    drone.section = "Drone";
    drone.models = {"sample/drone_0.g3d", "sample/drone_1.g3d", "sample/drone_2.g3d"};
    drone.distances = {40.0, 120.0, 400.0};
    drone.collisionLod = 1;
    drone.name = "Drone";
    drone.group = "pirates";
    drone.enemyGroup = "navy";
    drone.cargo = "spare parts";
    drone.maxSpeed = 0.5;
    drone.accel = 0.02;
    drone.maxDx = 24;
    drone.maxDz = 40;
    drone.maxShield = 50;
    drone.maxHull = 100;
    drone.maxSystem = 40;
    drone.radarColor = 0xF800;
    drone.hitRadius = 1.5;
    drone.explosionRadius = 3.0;
    drone.hitTestKind = 1;
    drone.explosionAnim = "fx/explosion.spr";
    drone.hitAnim = "fx/hit.spr";
    drone.burstNum = 2;
    drone.burstPos = {{-0.8, 0.0, -2.0}, {0.8, 0.0, -2.0}};
    drone.burstAnim = {"fx/burst_l.spr", "fx/burst_m.spr", "fx/burst_s.spr"};

    ObjectTemplate escort = drone;
    escort.section = "Escort";
    escort.name = "Escort";
    escort.group = "navy";
    escort.enemyGroup = "pirates";
    escort.cargo = "";
    escort.radarColor = 0x07E0;
    // The escort draws with mode 1 and has no collision level (-1); this passes the check because
    // its hit-test kind, copied from the drone, is 1 (sphere), not 2.
    escort.drawMode = 1;
    escort.collisionLod = -1;

    ObjectTemplate beacon;
    beacon.section = "Beacon";
    beacon.models = {"sample/beacon.g3d", "sample/beacon.g3d", "sample/beacon.g3d"};
    beacon.distances = {60.0, 200.0, 600.0};
    beacon.collisionLod = 0;
    beacon.name = "Beacon";
    beacon.group = "neutral";
    beacon.maxHull = 500;
    beacon.radarColor = 0xFFE0;
    // The beacon keeps hit-test kind 0, so bolts never hit it, and is written with IsActive 0.
    beacon.isActive = 0;
    beacon.explosionRadius = 4.0;
    beacon.explosionAnim = "fx/explosion.spr";

    // The duel: the same salvo of 50 points every 6 ticks (one bolt or a pair) against
    // the same shield and hull, so each kills the other with bolts fired before its
    // own death.
    ObjectTemplate raider = drone;
    raider.section = "Raider";
    raider.name = "Raider";
    raider.cargo = "";
    raider.collisionLod = 0;
    // With no flames, positions or sprites, the raider writes BurstNum 0 and no other Burst keys.
    raider.burstNum = 0;
    raider.burstPos.clear();
    raider.burstAnim = {};
    // Shield 50 (the drone's) and hull 200 hold 250 points together, five salvos of 50, which at
    // one salvo every 6 ticks takes 30 ticks.
    raider.gunNum = 4;
    raider.maxHull = 200;
    raider.fireMode = 1;
    raider.fireRate = 6;
    raider.laserTTL = 20;
    raider.laserPower = 50;
    raider.laserColour = 2 << 15 | 1;  // magenta
    ObjectTemplate gunship = raider;
    gunship.section = "Gunship";
    gunship.name = "Gunship";
    gunship.group = "navy";
    gunship.enemyGroup = "pirates";
    gunship.radarColor = 0x07E0;
    gunship.explosionRadius = 4.0;
    gunship.isLongExplosion = 1;
    // The mesh hit test passes the check because the gunship keeps the raider's collision level 0.
    gunship.hitTestKind = 2;
    // Fire mode 2 fires pairs, so two bolts of 25 make the same 50-point salvo as the raider's
    // single bolt of 50.
    gunship.fireMode = 2;
    gunship.laserPower = 25;
    gunship.laserColour = 2 << 7;  // green
    return {drone, escort, beacon, raider, gunship};
}

DataSet TemplateData()
{
    // The samples must pass their own check; a refusal throws std::invalid_argument carrying the
    // reason instead of returning a set.
    std::string text, why;
    if (!WriteTemplates(SampleTemplates(), text, why))
        throw std::invalid_argument("sample templates refused: " + why);
    // The ini file joins the sprite set, so every sprite the templates name travels with it.
    DataSet set = TemplateSprites();
    set["missions/templates.ini"] = text;
    return set;
}

}  // namespace dmtools
