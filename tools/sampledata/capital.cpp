#include "tools/sampledata/capital.h"

#include <cstdio>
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
