#include "tools/sampledata/ships.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace dmtools {

namespace {

constexpr double kOne = 65536.0;
using Point = std::array<double, 3>;

// A triangle of a convex part: three corners and the TMAP entry (0 hull, 1 glow).
struct Tri {
    int a, b, c;
    uint16_t tmap = 0;
};

// Adds a convex part: its corners and triangles, each turned to face away from the
// part's centre, textured on its entry, with its unit normal.
void AddPart(G3dmModel& m, const std::vector<Point>& points, const std::vector<Tri>& tris)
{
    Point centre{};
    for (const Point& p : points)
        for (int k = 0; k < 3; ++k) centre[k] += p[k] / static_cast<double>(points.size());
    const uint16_t base = static_cast<uint16_t>(m.vertices.size());
    for (const Point& p : points)
        m.vertices.push_back({static_cast<int32_t>(std::lround(p[0] * kOne)), static_cast<int32_t>(std::lround(p[1] * kOne)),
                              static_cast<int32_t>(std::lround(p[2] * kOne))});
    for (const Tri& t : tris) {
        const Point& p0 = points[static_cast<size_t>(t.a)];
        const Point& p1 = points[static_cast<size_t>(t.b)];
        const Point& p2 = points[static_cast<size_t>(t.c)];
        const Point e{p0[0] - p1[0], p0[1] - p1[1], p0[2] - p1[2]}, f{p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        Point n{e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]};
        G3dmFace face;
        face.vertices = {static_cast<uint16_t>(base + t.a), static_cast<uint16_t>(base + t.b),
                         static_cast<uint16_t>(base + t.c)};
        double outward = 0;
        for (int k = 0; k < 3; ++k) outward += n[k] * ((p0[k] + p1[k] + p2[k]) / 3 - centre[k]);
        if (outward < 0) {
            face.vertices = {face.vertices[2], face.vertices[1], face.vertices[0]};
            for (double& v : n) v = -v;
        }
        const double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        face.normals[0] = static_cast<uint16_t>(m.normals.size());
        m.normals.push_back({static_cast<int32_t>(n[0] / l * kOne), static_cast<int32_t>(n[1] / l * kOne),
                             static_cast<int32_t>(n[2] / l * kOne)});
        Texture(face, t.tmap, false);
        m.faces.push_back(face);
    }
}

// The hull: a nose, a ring behind the canopy and a narrower ring at the tail; the
// canopy (the nose's upper faces) glows.
void Hull(G3dmModel& m)
{
    AddPart(m,
            {{0, 0.1, 3.2},     {-0.8, 0, 0.8},  {0.8, 0, 0.8},  {0, 0.75, 0.8}, {0, -0.5, 0.8},
             {-0.7, 0, -2.4},   {0.7, 0, -2.4},  {0, 0.6, -2.4}, {0, -0.45, -2.4}},
            {{0, 3, 2, 1}, {0, 2, 4}, {0, 4, 1}, {0, 1, 3, 1},
             {3, 2, 6}, {3, 6, 7}, {2, 4, 8}, {2, 8, 6}, {4, 1, 5}, {4, 5, 8}, {1, 3, 7}, {1, 7, 5},
             {5, 7, 6}, {5, 6, 8}});
}

// A wing on the side of x (1 or -1): an outline of root front, tip front, tip and root
// back, with a ridge above and below its middle.
void Wing(G3dmModel& m, double side, bool forward)
{
    const double x = side;
    const std::vector<Point> points =
        forward ? std::vector<Point>{{0.7 * x, 0, 0.2}, {3.2 * x, 0, 1.0}, {3.4 * x, 0, 0.2}, {0.7 * x, 0, -1.8},
                                     {1.9 * x, 0.25, -0.3}, {1.9 * x, -0.25, -0.3}}
                : std::vector<Point>{{0.7 * x, 0, 0.6}, {3.0 * x, -0.1, -1.2}, {3.4 * x, -0.1, -2.2},
                                     {0.7 * x, 0, -2.0}, {1.7 * x, 0.25, -1.0}, {1.7 * x, -0.25, -1.0}};
    std::vector<Tri> tris;
    for (int ridge : {4, 5})
        for (int e = 0; e < 4; ++e) tris.push_back({ridge, e, (e + 1) % 4});
    AddPart(m, points, tris);
}

// The tail fin: a thin wedge standing on the hull's back.
void Fin(G3dmModel& m)
{
    AddPart(m, {{0, 0.55, -1.0}, {0, 0.5, -2.3}, {0, 1.7, -2.5}, {0.12, 0.9, -1.8}, {-0.12, 0.9, -1.8}},
            {{3, 0, 1}, {3, 1, 2}, {3, 2, 0}, {4, 0, 1}, {4, 1, 2}, {4, 2, 0}});
}

// The engine block behind the hull; its nozzle (the back face) glows.
void Engine(G3dmModel& m)
{
    std::vector<Point> points;
    for (int i = 0; i < 8; ++i)
        points.push_back({i & 1 ? 0.55 : -0.55, i & 2 ? 0.5 : -0.4, i & 4 ? -2.2 : kShipNozzleZ});
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    std::vector<Tri> tris;
    for (int q = 0; q < 6; ++q) {
        const uint16_t tmap = q == 0 ? 1 : 0;  // quad 0 lies at the back (z = nozzle)
        tris.push_back({quads[q][0], quads[q][1], quads[q][2], tmap});
        tris.push_back({quads[q][0], quads[q][2], quads[q][3], tmap});
    }
    AddPart(m, points, tris);
}

G3dmModel Ship(bool raider)
{
    G3dmModel m;
    m.tmap = raider ? std::vector<G3dmMaterialEntry>{{0xA04030, "raider64.bmp"}, {0xFFA040, "glow32.bmp"}}
                    : std::vector<G3dmMaterialEntry>{{0x8090A0, "hull64.bmp"}, {0x40C0FF, "glow32.bmp"}};
    Hull(m);
    Wing(m, 1, raider);
    Wing(m, -1, raider);
    if (!raider) Fin(m);
    Engine(m);
    return m;
}

}  // namespace

ModelSet ShipModels()
{
    ModelSet set;
    const ModelSet sample = SampleModelSet();
    set.materials["hull64.bmp"] = sample.materials.at("hull64.bmp");
    set.materials["glow32.bmp"] = sample.materials.at("glow32.bmp");
    set.materials["raider64.bmp"] = Panels(64, 0xC05038);
    set.models[kViperModel] = Ship(false);
    set.models[kRaiderModel] = Ship(true);
    return set;
}

DataSet ShipData()
{
    DataSet set;
    std::string why;
    if (!AddModelSet(ShipModels(), set, why)) throw std::invalid_argument("ship models refused: " + why);
    return set;
}

}  // namespace dmtools
