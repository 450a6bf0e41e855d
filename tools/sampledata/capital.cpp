#include "tools/sampledata/capital.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "tools/sampledata/rockets.h"

namespace dmtools {

namespace {

constexpr int32_t kOne = 65536;

int64_t Component(const G3dmVector& v, int axis)
{
    return v[static_cast<size_t>(axis)];
}

// A box of the given half extents in one colour, two triangles a side, each turned
// outward. Corner i lies on the + side of x, y, z where bits 0, 1, 2 of i are set.
G3dmModel Box(int32_t hx, int32_t hy, int32_t hz, uint32_t colour)
{
    G3dmModel m;
    m.tmap = {{colour, ""}};
    for (uint16_t i = 0; i < 8; ++i)
        m.vertices.push_back({i & 1 ? hx : -hx, i & 2 ? hy : -hy, i & 4 ? hz : -hz});
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            const uint16_t base = static_cast<uint16_t>(side << axis);
            const uint16_t c00 = base, c10 = base | (1 << u), c01 = base | (1 << v), c11 = base | (1 << u) | (1 << v);
            G3dmVector normal{0, 0, 0};
            normal[static_cast<size_t>(axis)] = side ? kOne : -kOne;
            const auto n = static_cast<uint16_t>(m.normals.size());
            m.normals.push_back(normal);
            for (std::array<uint16_t, 3> tri : {std::array<uint16_t, 3>{c00, c10, c11}, {c00, c11, c01}}) {
                // (b - a) x (c - a) along the axis: flip the winding when it points inward.
                const G3dmVector& a = m.vertices[tri[0]];
                const G3dmVector& b = m.vertices[tri[1]];
                const G3dmVector& c = m.vertices[tri[2]];
                const int64_t cross = (Component(b, u) - Component(a, u)) * (Component(c, v) - Component(a, v)) -
                                      (Component(b, v) - Component(a, v)) * (Component(c, u) - Component(a, u));
                if ((cross > 0) != (side == 1))
                    std::swap(tri[1], tri[2]);
                G3dmFace face;
                face.vertices = tri;
                face.normals = {n, 0, 0};
                m.faces.push_back(face);
            }
        }
    }
    return m;
}

// A sphere in the collision pass is half the object's radius: a missile's (radius 1.0).
constexpr double kMissileSphere = 0.5;

double Distance(const G3dmVector& a, const G3dmVector& b)
{
    double sum = 0;
    for (size_t i = 0; i < 3; ++i) {
        const double d = (double(a[i]) - double(b[i])) / kOne;
        sum += d * d;
    }
    return std::sqrt(sum);
}

// The farthest a point of a face lies from the nearest of its corners (units): the
// circumradius of an acute triangle, half the longest edge of another.
double FarthestFromCorners(const G3dmModel& m)
{
    double farthest = 0;
    for (const G3dmFace& f : m.faces) {
        const G3dmVector& p = m.vertices[f.vertices[0]];
        const G3dmVector& q = m.vertices[f.vertices[1]];
        const G3dmVector& r = m.vertices[f.vertices[2]];
        double e[3] = {Distance(q, r), Distance(p, r), Distance(p, q)};
        std::sort(e, e + 3);
        double reach = e[2] / 2;
        if (e[0] * e[0] + e[1] * e[1] > e[2] * e[2]) {
            const double s = (e[0] + e[1] + e[2]) / 2;
            const double area = std::sqrt(std::max(0.0, s * (s - e[0]) * (s - e[1]) * (s - e[2])));
            if (area > 0) reach = e[0] * e[1] * e[2] / (4 * area);
        }
        farthest = std::max(farthest, reach);
    }
    return farthest;
}

// The key's first value as a number ("_50" is a real), 0 when absent.
double KeyNumber(const std::vector<IniKey>& keys, const std::string& name)
{
    for (const IniKey& k : keys)
        if (k.name == name && !k.values.empty())
            return std::atof(k.values[0].c_str() + (k.values[0][0] == '_' ? 1 : 0));
    return 0;
}

}  // namespace

std::string RefuseCapitalShips(const std::vector<CapitalTemplate>& ships, const ModelSet& models)
{
    for (const CapitalTemplate& s : ships) {
        if (s.gunNum < 1)
            return s.section + ": GunNum below 1";
        if (s.fireRate < s.gunNum)
            return s.section + ": FireRate below GunNum";
        const auto model = models.models.find(s.model);
        if (model == models.models.end())
            return s.section + ": model missing from the set: " + s.model;
        if (model->second.vertices.empty())
            return s.section + ": a capital ship's model needs vertices for its turrets";
        // Only faces with a corner within the root of MaxFaceSize of a sphere's centre
        // are tested against it.
        const double reach = FarthestFromCorners(model->second) + kMissileSphere;
        if (KeyNumber(s.keys, "MaxFaceSize") <= reach * reach) {
            char text[160];
            std::snprintf(text, sizeof text,
                          ": MaxFaceSize %g leaves points of its faces %.2f from their corners out of the collision "
                          "test (above %.2f needed): a missile striking there would pass through",
                          KeyNumber(s.keys, "MaxFaceSize"), reach, reach * reach);
            return s.section + text;
        }
    }
    return "";
}

std::vector<CapitalTemplate> SampleCapitalShips()
{
    return {
        {"Carrier", "carrier.g3d", 4, 60,
         {{"Group", {IniText("pirates")}},
          {"EnemyGroup", {IniText("allies")}},
          {"MaxShield", {IniNumber(400)}},
          {"MaxHull", {IniNumber(1000)}},
          {"MaxSystem", {IniNumber(100)}},
          {"MaxDx", {IniNumber(8)}},
          {"MaxDz", {IniNumber(8)}},
          {"Speed", {IniReal(0.2)}},
          {"LTTL", {IniNumber(60)}},
          {"LaserPower", {IniNumber(8)}},
          {"LaserColor", {IniNumber(0xF800)}},
          {"HitRadius", {IniReal(3)}},
          {"MaxFaceSize", {IniReal(50)}},
          {"ExplosionRadius", {IniReal(12)}},
          {"ExplosionAnim", {IniText("fx/explosion.spr")}},
          {"HitAnim", {IniText("fx/hit.spr")}},
          {"ShieldHit", {IniText(kShieldHitSprite)}},
          {"Rotation", {IniReal(0), IniReal(0), IniReal(0.5)}},
          {"GunSeed", {IniNumber(1234)}}}},
    };
}

ModelSet CapitalModels()
{
    ModelSet set;
    set.models["carrier.g3d"] = Box(2 * kOne, kOne, 6 * kOne, 0x708090);
    return set;
}

DataSet CapitalData()
{
    const ModelSet models = CapitalModels();
    const std::vector<CapitalTemplate> ships = SampleCapitalShips();
    std::string why = RefuseCapitalShips(ships, models);
    if (!why.empty())
        throw std::invalid_argument("sample capital ships refused: " + why);
    DataSet set;
    if (!AddModelSet(models, set, why))
        throw std::invalid_argument("sample capital ship models refused: " + why);
    std::vector<IniSection> sections;
    for (const CapitalTemplate& s : ships) {
        IniSection section{s.section, {}};
        // Drawn and hit as a mesh (draw mode 0), colliding through level 0.
        section.keys.push_back({"Model",
                                {IniText(s.model), IniReal(60), IniText(s.model), IniReal(120), IniText(s.model),
                                 IniReal(600), IniNumber(0), IniNumber(0)}});
        section.keys.push_back({"GunNum", {IniNumber(s.gunNum)}});
        section.keys.push_back({"FireRate", {IniNumber(s.fireRate)}});
        section.keys.insert(section.keys.end(), s.keys.begin(), s.keys.end());
        sections.push_back(section);
    }
    set["missions/capital.ini"] = WriteIni(sections);
    return set;
}

}  // namespace dmtools
