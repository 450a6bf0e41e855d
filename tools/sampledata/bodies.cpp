/*
 * Builds sample body templates, three octahedron models and a 48-frame recorded track. BodyData
 * turns them into missions/bodies.ini, the model files and anims/sample.g3a. RefuseBodies runs
 * against the built models before anything is written, and the later steps, AddModelSet and
 * WriteG3daChecked, report through the same reason string. Any refusal throws
 * std::invalid_argument carrying that reason.
 */
#include "tools/sampledata/bodies.h"

#include <cstdio>
#include <set>
#include <stdexcept>

namespace dmtools {

namespace {

// One unit in 16.16 fixed point; radii, positions and distances below are multiples of it.
constexpr int32_t kOne = 65536;
constexpr int32_t kThird = 37837;   // 1 / sqrt(3) in 16.16

// An octahedron of the given radius in one colour, each face turned outward.
G3dmModel Octahedron(int32_t radius, uint32_t colour)
{
    G3dmModel m;
    m.tmap = {{colour, ""}};
    m.vertices = {{radius, 0, 0}, {-radius, 0, 0}, {0, radius, 0}, {0, -radius, 0}, {0, 0, radius}, {0, 0, -radius}};
    // One face per octant: bits 0, 1 and 2 of s pick the signs of x, y and z, and a, b and c pick
    // the vertex on each axis with that sign. For s = 3 the signs are (-, -, +) and the vertices
    // are 1, 3 and 4. The sign product is +1, so the order stays a, b, c, and normal 3 is
    // (-kThird, -kThird, kThird).
    for (int s = 0; s < 8; ++s) {
        const int sx = s & 1 ? -1 : 1, sy = s & 2 ? -1 : 1, sz = s & 4 ? -1 : 1;
        const uint16_t a = sx > 0 ? 0 : 1, b = sy > 0 ? 2 : 3, c = sz > 0 ? 4 : 5;
        m.normals.push_back({sx * kThird, sy * kThird, sz * kThird});
        G3dmFace face;
        // (b - a) x (c - a) points along (sx, sy, sz) times sx * sy * sz.
        face.vertices = sx * sy * sz > 0 ? std::array<uint16_t, 3>{a, b, c} : std::array<uint16_t, 3>{a, c, b};
        face.normals = {static_cast<uint16_t>(s), 0, 0};
        m.faces.push_back(face);
    }
    return m;
}

// The only classes RefuseBodies accepts.
const std::set<std::string> kClasses = {"ZVMine", "ZVAsteroid", "ZVNULL", "ZVHeal"};

}  // namespace

std::string RefuseBodies(const std::vector<BodyTemplate>& bodies, const ModelSet& models)
{
    // Returns the first problem met, prefixed with the template's section, checking class, model,
    // mine vertices and collision level in that order. An empty template list yields "".
    for (const BodyTemplate& b : bodies) {
        if (!kClasses.count(b.className))
            return b.section + ": unknown class " + b.className;
        const auto model = models.models.find(b.model);
        if (model == models.models.end())
            return b.section + ": model missing from the set: " + b.model;
        if (b.className == "ZVMine" && model->second.vertices.empty())
            return b.section + ": a mine's model needs vertices for its death bursts";
        if (b.collisionLod < -1 || b.collisionLod > 2)
            return b.section + ": collision level outside -1 to 2";
    }
    return "";
}

std::vector<BodyTemplate> SampleBodies()
{
    // Fields in order: section, class, model, draw mode, collision level, then the keys. The
    // marker and the heal share orb.g3d and both use collision level -1.
    return {
        {"Mine", "ZVMine", "mine.g3d", 1, 0,
         {{"Group", {IniText("pirates")}}, {"EnemyGroup", {IniText("allies")}}, {"MaxShield", {IniNumber(20)}},
          {"MaxHull", {IniNumber(40)}}, {"MaxSystem", {IniNumber(10)}}, {"MaxDx", {IniNumber(24)}},
          {"MaxDz", {IniNumber(40)}}, {"FireRate", {IniNumber(30)}}, {"GunNum", {IniNumber(4)}},
          {"FireMode", {IniNumber(4)}}, {"HitRadius", {IniReal(2)}}, {"ExplosionRadius", {IniReal(4)}},
          {"ExplosionAnim", {IniText("fx/explosion.spr")}}, {"HitAnim", {IniText("fx/hit.spr")}}}},
        {"Asteroid", "ZVAsteroid", "rock.g3d", 0, 0,
         {{"MaxHull", {IniNumber(200)}}, {"MaxSystem", {IniNumber(1)}}, {"Rotation", {IniReal(4), IniReal(1.5), IniReal(0)}},
          {"ExplosionAnim", {IniText("fx/explosion.spr")}}, {"HitAnim", {IniText("fx/hit.spr")}}}},
        {"Marker", "ZVNULL", "orb.g3d", 1, -1, {{"MaxHull", {IniNumber(1)}}, {"IsActive", {IniNumber(0)}}}},
        {"Heal", "ZVHeal", "orb.g3d", 1, -1,
         {{"MaxHull", {IniNumber(1)}}, {"IsActive", {IniNumber(0)}}, {"HealShield", {IniNumber(50)}}}},
    };
}

ModelSet BodyModels()
{
    ModelSet set;
    // Radii of 1, 3 and 0.5 units.
    set.models["mine.g3d"] = Octahedron(kOne, 0xC03030);
    set.models["rock.g3d"] = Octahedron(3 * kOne, 0x806040);
    set.models["orb.g3d"] = Octahedron(kOne / 2, 0x30E060);
    return set;
}

G3daTrack SampleTrack()
{
    G3daTrack t;
    // The same 40, 80 and 400 distances that the Model line of bodies.ini gives each level.
    t.models = {{{"rock", "rock", "rock"}, {40 * kOne, 80 * kOne, 400 * kOne}},
                {{"mine", "mine", "mine"}, {40 * kOne, 80 * kOne, 400 * kOne}}};
    for (int f = 0; f < 48; ++f) {
        G3daFrame frame;
        // The rock crosses from x = -12 at frame 0 to 11.5 at frame 47, at z = 20. The mine's flag
        // is 1 for frames 0 to 31 and 0 for frames 32 to 47. The camera ends at z = -11.75.
        frame.objects = {{G3daIdentity(), {(f - 24) * kOne / 2, 0, 20 * kOne}, 1},
                         {G3daIdentity(), {4 * kOne, -2 * kOne, 16 * kOne}, static_cast<uint8_t>(f < 32)}};
        // The stored rows are view rows 0, 2 and 1: an unturned camera looking along z.
        frame.camera = {0x40000000, 0, 0, 0, 0, 0x40000000, 0, 0x40000000, 0};
        frame.cameraPos = {0, 0, -f * kOne / 4};
        t.frames.push_back(frame);
    }
    return t;
}

DataSet BodyData()
{
    const ModelSet models = BodyModels();
    const std::vector<BodyTemplate> bodies = SampleBodies();
    // The same string is passed on as the reason slot of the later steps.
    std::string why = RefuseBodies(bodies, models);
    if (!why.empty())
        throw std::invalid_argument("sample bodies refused: " + why);
    DataSet set;
    if (!AddModelSet(models, set, why))
        throw std::invalid_argument("sample body models refused: " + why);
    std::vector<IniSection> sections;
    for (const BodyTemplate& b : bodies) {
        IniSection s{b.section, {}};
        // The Model key comes first in every section: the model name for each of three levels with
        // 40, 80 and 400, then draw mode and collision level. The template's own keys follow.
        s.keys.push_back({"Model",
                          {IniText(b.model), IniReal(40), IniText(b.model), IniReal(80), IniText(b.model), IniReal(400),
                           IniNumber(b.drawMode), IniNumber(b.collisionLod)}});
        s.keys.insert(s.keys.end(), b.keys.begin(), b.keys.end());
        sections.push_back(s);
    }
    set["missions/bodies.ini"] = WriteIni(sections);
    std::string track;
    if (!WriteG3daChecked(SampleTrack(), track, why))
        throw std::invalid_argument("sample track refused: " + why);
    set["anims/sample.g3a"] = track;
    return set;
}

}  // namespace dmtools
