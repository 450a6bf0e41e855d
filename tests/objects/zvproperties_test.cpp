// Object properties: the name table, each property's effect on the object, the
// model levels by the detail setting, the value forms (reals, ints and texts given
// for one another, short lists) and the script's element reads and stores.
#include "objects/zvproperties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string_view>
#include <variant>

#include "base/sprites/bitmap/cvbitmap.h"
#include "base/tools/cviniread.h"
#include "plugins/script/vmachine.h"
#include "tests/objects/zvinikey.h"
#include "tests/objects/zvscenetest.h"
#include "tools/sprwriter.h"

namespace {

using zvtest::kOne;
using Value = zvtest::KeyValue;
using zvtest::Key;

// Scene fixture for the property tests: Set feeds one key of values to a property looked up by
// name, and AddLevels registers meshes that the Model property can find by name.
class ZVPropertiesTest : public zvtest::SceneFixture {
protected:
    void Set(ZVObject& o, const char* name, std::initializer_list<Value> values)
    {
        // The key holds the values in the order given, and the id comes from the name, so an
        // unknown name passes -1 to SetPropertyById.
        auto key = Key(values);
        o.SetPropertyById(*key, ZvGetPropertyId(name), battle_.get());
    }
    // Three meshes of radius 1.0, 2.0 and 3.0 named after their level.
    void AddLevels()
    {
        for (int i = 0; i < 3; ++i) {
            // Each level is the same flat triangle, and only its radius of (i + 1) × kOne differs,
            // so the Radius an object ends up with shows which level it picked.
            g3dtest::MeshShape m;
            m.vertices = {{0, 0, 0}, {kOne, 0, 0}, {0, kOne, 0}};
            m.faces = {g3dtest::FlatFace(0, 1, 2, 0xFFFF)};
            m.radius = (i + 1) * kOne;
            levels_[i] = AddMesh(m, "level" + std::to_string(i));
        }
    }
    // Indices returned by AddMesh, or -1 until AddLevels runs.
    int levels_[3] = {-1, -1, -1};
};

// The table ends at a row with a null name. Its 80 rows carry 80 distinct ids from 1 to 81 with 72
// absent, so an id is not a row number. Lookups are case-sensitive ("speed" fails), and an empty
// or null name gives -1.
TEST_F(ZVPropertiesTest, NameTable)
{
    std::set<int32_t> ids;
    int rows = 0;
    for (const ZVPropertyName* row = ZVPropertyNameTable; row->name; ++row, ++rows)
        ids.insert(row->id);
    EXPECT_EQ(rows, 80);
    EXPECT_EQ(ids.size(), 80u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 81);
    EXPECT_EQ(ids.count(72), 0u);
    const std::pair<const char*, int32_t> lookups[] = {
        {"Speed", 4}, {"speed", -1}, {"GunSeed", 73}, {"", -1}, {"IsLongExplosion", 81}, {"Model", 1}};
    for (const auto& [name, id] : lookups)
        EXPECT_EQ(ZvGetPropertyId(name), id) << name;
    EXPECT_EQ(ZvGetPropertyId(nullptr), -1);
}

TEST_F(ZVPropertiesTest, OneTableGivesTheNamesIdsAndValueCounts)
{
    struct Row {
        int32_t id;
        const char* name;
        int values;
        bool named;
    };
    // ROW expands each entry of ZVPROPERTY_TABLE. Only rows of kind NAMED are expected to be found
    // by name, and the rest give -1 from ZvGetPropertyId.
    const Row rows[] = {
#define ROW(id, ident, name, values, kind) {ZVPROP_##ident, name, values, std::string_view(#kind) == "NAMED"},
        ZVPROPERTY_TABLE(ROW)
#undef ROW
    };
    std::set<int32_t> ids;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(ids.insert(row.id).second) << "one row per id";
        EXPECT_EQ(ZvGetPropertyId(row.name), row.named ? row.id : -1);
        EXPECT_LE(row.id, ZV_PROPERTY_LAST);
        EXPECT_GE(row.values, 0);
    }
    // The names the readers of several values need them for.
    EXPECT_EQ(rows[0].values, 8) << "Model: three names and distances, mode, collision level";
    // Indexing rows by id minus one relies on the table listing its ids in order from 1.
    EXPECT_EQ(rows[ZVPROP_MATRIX - 1].values, 9);
    EXPECT_EQ(rows[ZVPROP_POSITION - 1].values, 3);
    // SoundVolume has the last id, 82, above the highest id in the name table, so it is reached by
    // id only, as done below with no scene.
    EXPECT_EQ(ZV_PROPERTY_LAST, 82);
    EXPECT_EQ(ZVPROP_ROTATION, ZvGetPropertyId("Rotation"));
    EXPECT_EQ(ZVPROP_SOUNDVOLUME, 82);
}

TEST_F(ZVPropertiesTest, EffectsOnTheObject)
{
    ZVObject o;
    // Worked: 2.5 × 65536 = 163840. MaxSpeed also brings Speed to that value, while a later Speed
    // leaves MaxSpeed alone.
    Set(o, "MaxSpeed", {2.5});
    EXPECT_EQ(o.MaxSpeed, 163840);
    EXPECT_EQ(o.Speed, 163840);
    Set(o, "Speed", {1.0});
    EXPECT_EQ(o.Speed, 65536);
    EXPECT_EQ(o.MaxSpeed, 163840);

    Set(o, "IsCollide", {int32_t(2)});
    EXPECT_EQ(o.IsCollide, 0) << "only 1 sets a flag";
    Set(o, "IsCollide", {int32_t(1)});
    EXPECT_EQ(o.IsCollide, 1);
    // Unlike IsCollide, IsActive keeps 2 as given.
    Set(o, "IsActive", {int32_t(2)});
    EXPECT_EQ(o.IsActive, 2);

    // HitRadius is stored doubled: 1.5 × 65536 × 2 = 196608.
    Set(o, "HitRadius", {1.5});
    EXPECT_EQ(o.HitRadius, 196608);
    Set(o, "FireRate", {int32_t(30)});
    Set(o, "GoodGuy", {int32_t(1)});
    EXPECT_EQ(o.FireRate, 30);

    Set(o, "Shield", {int32_t(5)});
    Set(o, "MaxShield", {int32_t(40)});
    EXPECT_EQ(o.Shield, 40) << "MaxShield after Shield refills";
    // MaxHull likewise brings Hull up to 70.
    Set(o, "MaxHull", {int32_t(70)});
    EXPECT_EQ(o.Hull, 70);
    Set(o, "MaxDx", {int32_t(1024)});
    // An angle limit also caches its sine, read from the table and shifted down 14 bits.
    EXPECT_EQ(o.SinMaxDx, G3DSinTable[1024] >> 14);
    Set(o, "LaserColor", {int32_t(4)});
    EXPECT_EQ(o.LaserColor, 2048);
    // Group keeps at most 15 characters of a 40-character text.
    Set(o, "Group", {std::string(40, 'g')});
    EXPECT_EQ(std::strlen(o.Group), 15u);
    Set(o, "Name", {std::string("Alpha")});
    EXPECT_STREQ(o.Name, "Alpha");
    Set(o, "Description2", {std::string("one")});
    Set(o, "Description2", {std::string("two")});
    EXPECT_STREQ(o.Description2.get(), "two");
    // BurstPos4 fills the fourth burst position, index 3, from three reals.
    Set(o, "BurstPos4", {1.0, -2.0, 0.5});
    EXPECT_EQ(o.BurstPos[3].GetY(), -2 * kOne);
    auto volume = Key({int32_t(77)});
    o.SetPropertyById(*volume, ZVPROP_SOUNDVOLUME, nullptr);
    EXPECT_EQ(o.SoundVolume, 77);
    Set(o, "NoSuchKey", {int32_t(1)});
}

TEST_F(ZVPropertiesTest, RadarColourGoesThroughTheColourCorrection)
{
    ZVObject o;
    Set(o, "RadarColor", {int32_t(0xF800)});
    EXPECT_EQ(o.RadarColor, 0xF800) << "neutral correction";
    // Once the global contrast and brightness change, the stored colour equals CvMakeColor with
    // COLORCORRECT for red 0xF8, so the property runs its value through the colour correction.
    CvColorContrast = 64;
    CvColorBrightness = 100;
    Set(o, "RadarColor", {int32_t(0x1F800)});
    EXPECT_EQ(o.RadarColor, CvMakeColor(COLORCORRECT | GFX_RGB565, 0xF8, 0, 0));
    EXPECT_NE(o.RadarColor, 0xF800);
}

TEST_F(ZVPropertiesTest, MatrixIsGivenColumnByColumn)
{
    ZVObject o;
    // Nine reals fill the matrix column by column: the second value lands in m[1][0] and the
    // fourth in m[0][1]. 1.0 becomes 0x40000000 and 0.5 becomes 0x20000000.
    Set(o, "Matrix", {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(o.Orientation.m[r][c], r == c ? 0x40000000 : 0);
    Set(o, "Matrix", {0.0, 0.5, -0.25, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0});
    EXPECT_EQ(o.Orientation.m[1][0], 0x20000000);
    EXPECT_EQ(o.Orientation.m[2][0], -0x10000000);
    EXPECT_EQ(o.Orientation.m[0][1], 0x40000000);
}

TEST_F(ZVPropertiesTest, ModelLevelsFollowTheDetailSetting)
{
    AddLevels();
    struct Case {
        int lod;
        int mesh[3];
        int32_t radius;
    };
    // The detail setting shifts each slot up: slot i uses level min(i + lod, 2), and lod 3 loads
    // none. Radius comes from slot 0's mesh and SoundVolume is Radius / 256, so lod 1 gives 2 ×
    // 65536 / 256 = 512.
    const Case cases[] = {
        {0, {levels_[0], levels_[1], levels_[2]}, kOne},
        {1, {levels_[1], levels_[2], levels_[2]}, 2 * kOne},
        {2, {levels_[2], levels_[2], levels_[2]}, 3 * kOne},
        {3, {-1, -1, -1}, 0},
    };
    for (const Case& c : cases) {
        context_.mdlLod = c.lod;
        ZVObject o;
        Set(o, "Model", {std::string("level0"), 10.0, std::string("level1"), 20.0, std::string("level2"), 30.0,
                         int32_t(0), int32_t(0)});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(o.MeshIndex[i], c.mesh[i]) << c.lod << " " << i;
        EXPECT_EQ(o.Radius, c.radius) << c.lod;
        EXPECT_EQ(o.SoundVolume, c.radius / 256) << c.lod;
        EXPECT_EQ(o.CollisionLod, c.lod == 3 ? -1 : 0) << c.lod;
        EXPECT_EQ(o.LodDist0, c.lod == 3 ? 0 : 10 * kOne) << c.lod;
    }
}

TEST_F(ZVPropertiesTest, ModelCollisionLevelAndPosition)
{
    AddLevels();
    struct Case {
        int32_t level;
        const char* name2;
        int32_t expected;
    };
    // The collision level counts only when it is 0 to 2 and that slot's named mesh exists. A level
    // out of range or a missing name gives -1.
    const Case cases[] = {{2, "level2", 2}, {-1, "level2", -1}, {3, "level2", -1}, {-7, "level2", -1},
                          {2, "missing", -1}};
    for (const Case& c : cases) {
        ZVObject o;
        Set(o, "Position", {1.0, 2.0, 3.0});
        EXPECT_EQ(o.Pos.GetZ(), 3 * int64_t(kOne));
        Set(o, "Model", {std::string("level0"), 10.0, std::string("level1"), 20.0, std::string(c.name2), 30.0,
                         int32_t(1), c.level});
        EXPECT_EQ(o.CollisionLod, c.expected) << c.level << c.name2;
        EXPECT_EQ(o.DrawMode, 1);
        EXPECT_EQ(o.Pos.GetZ(), 0) << "Model after Position puts the object at the origin";
        EXPECT_EQ(o.CollisionView().MeshIndex, c.expected == -1 ? -1 : levels_[c.expected]);
    }
    // With no mesh found, Radius stays 0 and there is no collision level.
    ZVObject none;
    Set(none, "Model", {std::string("nothing"), 1.0, std::string("nothing"), 1.0, std::string("nothing"), 1.0,
                        int32_t(0), int32_t(0)});
    EXPECT_EQ(none.Radius, 0);
    EXPECT_EQ(none.CollisionLod, -1);
}

TEST_F(ZVPropertiesTest, ValueForms)
{
    ZVObject o;
    // A real given for an int is cut toward zero, an int given for a real is scaled by kOne, and
    // text for a number or a number for text leaves the field as it was.
    Set(o, "Hull", {3.7});
    EXPECT_EQ(o.Hull, 3) << "a real for an int is truncated";
    Set(o, "Hull", {-3.7});
    EXPECT_EQ(o.Hull, -3);
    Set(o, "Speed", {int32_t(2)});
    EXPECT_EQ(o.Speed, 2 * kOne) << "an int for a real is its value";
    Set(o, "Hull", {std::string("x")});
    EXPECT_EQ(o.Hull, -3) << "text for a number";
    Set(o, "Name", {std::string("Keep")});
    Set(o, "Name", {int32_t(5)});
    EXPECT_STREQ(o.Name, "Keep") << "a number for text";
    // NaN becomes 0 and reals out of range saturate at the int32 limits. Positions are 64-bit, so
    // 1e300 saturates beyond 2^62.
    Set(o, "Speed", {std::numeric_limits<double>::quiet_NaN()});
    EXPECT_EQ(o.Speed, 0) << "NaN";
    Set(o, "Speed", {1e12});
    EXPECT_EQ(o.Speed, INT32_MAX) << "saturated";
    Set(o, "Speed", {-1e12});
    EXPECT_EQ(o.Speed, INT32_MIN);
    Set(o, "HitRadius", {30000.0});
    EXPECT_EQ(o.HitRadius, static_cast<int32_t>(uint32_t(30000u * 65536u) * 2u)) << "the doubling wraps";
    Set(o, "Position", {1e300, -1e300, 0.0});
    EXPECT_GT(o.Pos.GetX(), int64_t(1) << 62);
    EXPECT_LT(o.Pos.GetY(), -(int64_t(1) << 62));

    // A list shorter than the property needs, the empty one included, changes nothing and raises
    // one message box per attempt naming the property.
    dmtest::ReportCapture capture;
    Set(o, "Position", {4.0, 5.0});
    EXPECT_EQ(o.Pos.GetZ(), 0) << "a short list leaves the property";
    ASSERT_EQ(capture.Boxes().size(), 1u);
    EXPECT_NE(capture.Boxes()[0].text.find(L"Position"), std::wstring::npos);
    Set(o, "Model", {std::string("level0")});
    EXPECT_EQ(capture.Boxes().size(), 2u);
    Set(o, "Shield", {});
    EXPECT_EQ(capture.Boxes().size(), 3u);
}

TEST_F(ZVPropertiesTest, BurstAnimationReplacesTheSetAndDropsTheBillboard)
{
    // Writes a 4×4 white bitmap and a sprite file built on it for the sprite properties to load.
    WriteBitmap("fx/b.bmp", 4, 4, [](int, int) { return 0xFFFFFFu; });
    dmtest::WriteFile("fx/b.spr", dmtools::WriteSpr({.bmp = "fx/b.bmp"}));
    ZVObject o;
    // BurstAnim loads three sprites into one set. Setting it again discards any billboard already
    // built.
    Set(o, "BurstAnim", {std::string("fx/b.spr"), std::string("fx/b.spr"), std::string("fx/b.spr")});
    ASSERT_TRUE(o.pBurstSprites);
    EXPECT_NE(o.pBurstSprites->Sprite(2), nullptr);
    o.pBurstBillboard =
        std::make_unique<ZVBitmap>(nullptr, nullptr, nullptr, nullptr, 0, 1024, nullptr, nullptr, nullptr);
    Set(o, "BurstAnim", {std::string("fx/b.spr"), std::string("fx/b.spr"), std::string("fx/b.spr")});
    EXPECT_FALSE(o.pBurstBillboard) << "rebuilt on next use";
    Set(o, "HitAnim", {std::string("fx/b.spr")});
    EXPECT_TRUE(o.pHitSprite);
    dmtest::ReportCapture capture;
    // A missing sprite is fatal exactly once, and the report keeps the whole 150-character name.
    const std::string missing = "fx/" + std::string(150, 'm') + ".spr";
    DM_EXPECT_FATAL(Set(o, "ExplosionAnim", {missing}), 1);
    ASSERT_FALSE(capture.Boxes().empty());
    EXPECT_NE(capture.Boxes().back().text.find(std::wstring(150, L'm')), std::wstring::npos);
}

TEST_F(ZVPropertiesTest, ScriptElementReadsAndStores)
{
    ZVObject o;
    o.SetName("Beta");
    o.MaxSpeed = 163840;
    VMachine machine;
    machine.scene = battle_.get();
    // The property calls reach the script machine through the global VMachineInstance, so it is
    // swapped for a local machine here and restored at the end.
    VMachine* saved = VMachineInstance;
    VMachineInstance = &machine;
    char hull[] = "Hull";
    // A key is either a property name or a numeric id: 43 is Hull and 24 is Group here. A float is
    // truncated, a resource passes its handle, a Char sets nothing, and each call returns 1.
    EXPECT_EQ(o.SetProperty(nullptr, VValue::String(hull), VValue::Float(3.7)), 1);
    EXPECT_EQ(o.Hull, 3);
    EXPECT_EQ(o.SetProperty(nullptr, VValue::Long(43), VValue::Long(9)), 1);
    EXPECT_EQ(o.Hull, 9);
    EXPECT_EQ(o.SetProperty(nullptr, VValue::Long(ZVPROP_SOUNDVOLUME), VValue::Resource(o.Handle())), 1);
    EXPECT_EQ(o.SoundVolume, static_cast<int32_t>(o.Handle())) << "a resource is its handle";
    char group[] = "pirates";
    EXPECT_EQ(o.SetProperty(nullptr, VValue::Long(24), VValue::String(group)), 1);
    EXPECT_STREQ(o.Group, "pirates");
    EXPECT_EQ(o.SetProperty(nullptr, VValue::Long(43), VValue::Char(1)), 1);
    EXPECT_EQ(o.Hull, 9) << "other types carry nothing";

    VValue out;
    char name[] = "Name";
    // Reads return a new string for text, which the caller frees with VStrFree, a float for
    // fixed-point fields (163840 / 65536 = 2.5), and a long for ints.
    ASSERT_EQ(o.GetProperty(nullptr, out, VValue::String(name)), 1);
    ASSERT_EQ(out.type, VT_STRING);
    EXPECT_STREQ(out.s, "Beta");
    VStrFree(out.s);
    char maxSpeed[] = "MaxSpeed";
    ASSERT_EQ(o.GetProperty(nullptr, out, VValue::String(maxSpeed)), 1);
    EXPECT_EQ(out.type, VT_FLOAT);
    EXPECT_DOUBLE_EQ(out.f, 2.5);
    ASSERT_EQ(o.GetProperty(nullptr, out, VValue::Long(43)), 1);
    EXPECT_EQ(out.type, VT_LONG);
    EXPECT_EQ(out.l, 9);
    char speed[] = "Speed";
    EXPECT_EQ(o.GetProperty(nullptr, out, VValue::String(speed)), 0) << "not reported: no such operator";
    VMachineInstance = saved;
}

}  // namespace
