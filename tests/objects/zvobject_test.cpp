// The game object base: a new object's defaults, its live-object handle, bounded
// names, the sprites and burst set it owns (freed once, whoever holds the set), the
// script resource operations that cannot load or save, the owner handle, drawing
// gated by Valid and IsVisible, and the view the collision tests read.
#include "objects/zvobject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/sprites/cvsprite.h"
#include "objects/zvtext.h"
#include "plugins/script/vobjecttable.h"
#include "tests/g3d/g3dscenetest.h"
#include "tools/sprwriter.h"

namespace {

using g3dtest::kOne;

// table_ is built before scope_ and outlives it, so objects register in table_ for the whole test,
// which the Count checks rely on.
class ZVObjectTest : public g3dtest::SceneTest {
protected:
    // A triangle facing the camera, 2.0 across, in one colour.
    static int FrontTriangle()
    {
        g3dtest::MeshShape m;
        m.vertices = {{-kOne, -kOne, 0}, {-kOne, kOne, 0}, {kOne, -kOne, 0}};
        m.faces = {g3dtest::FlatFace(0, 1, 2, 0x07E0)};
        m.radius = 2 * kOne;
        return AddMesh(m);
    }
    // A sprite of a small stocked description.
    static CVSPRITE* Sprite()
    {
        // The bitmap and description are written only when missing, so later calls reuse them.
        if (!std::filesystem::exists("fx/dot.spr")) {
            WriteBitmap("fx/dot.bmp", 4, 4, [](int, int) { return 0xFFFFFFu; });
            dmtest::WriteFile("fx/dot.spr", dmtools::WriteSpr({.bmp = "fx/dot.bmp"}));
        }
        // Each call loads a new sprite from the same description, so all of them share one stock
        // entry, whose references the tests count.
        auto* sprite = new CVSPRITE;
        EXPECT_EQ(sprite->LoadA("fx/dot.spr", 1, 0), 1);
        return sprite;
    }
    // References the sprite stock holds on the dot's description; -1 once it is gone.
    static int DotReferences(const CVSPRITEBASE* base)
    {
        // A negative index means the stock has released the entry.
        const int i = CvSpriteStock->IndexOf(base);
        return i < 0 ? -1 : CvSpriteStock->Entries[i]->nRefCount;
    }

    VObjectTable table_;
    VObjectTable::Scope scope_{table_};
};

TEST_F(ZVObjectTest, NewObjectDefaults)
{
    ZVObject o;
    EXPECT_EQ(o.ResId, 0x12345678u);
    struct Case {
        const char* field;
        int64_t value, expected;
    } cases[] = {
        {"RadarColor", o.RadarColor, 0xFFFF}, {"IsCollide", o.IsCollide, 1},   {"IsSolid", o.IsSolid, 1},
        {"IsVisible", o.IsVisible, 1},        {"Valid", o.Valid, 1},           {"IsLaserHit", o.IsLaserHit, 1},
        {"IsLaserTarget", o.IsLaserTarget, 1}, {"BurstNum", o.BurstNum, 0},    {"Speed", o.Speed, 0},
        {"IsDying", o.IsDying, 0},            {"IsPickup", o.IsPickup, 0},     {"IsMovable", o.IsMovable, 0},
        {"Scanned", o.Scanned, 0},            {"HitTestKind", o.HitTestKind, 0}, {"LaserColor", o.LaserColor, 0},
        {"MissileCapacity", o.MissileCapacity, 0}, {"GunIndex", o.GunIndex, 0}, {"LaserCooldown", o.LaserCooldown, 0},
        {"SoundVolume", o.SoundVolume, 0},    {"IsLongExplosion", o.IsLongExplosion, 0},
        // Fields that only templates set start at 0.
        {"Shield", o.Shield, 0},              {"Hull", o.Hull, 0},             {"System", o.System, 0},
        {"MaxSpeed", o.MaxSpeed, 0},          {"IsActive", o.IsActive, 0},     {"CollisionLod", o.CollisionLod, 0},
        {"MaxFaceSize", o.MaxFaceSize, 0},    {"Radius", o.Radius, 0},         {"FireRate", o.FireRate, 0},
        {"HasSecondaryWeaponBay", o.HasSecondaryWeaponBay, 0}, {"SearchMark", o.SearchMark, 0},
        {"Velocity.z", o.Velocity.z, 0},      {"BurstPos[3].x", o.BurstPos[3].x, 0}, {"Pos.x", o.Pos.x, 0},
        {"MeshIndex[0]", o.MeshIndex[0], -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.field;
    EXPECT_STREQ(o.Name, "");
    EXPECT_STREQ(o.Group, "");
    EXPECT_STREQ(o.Cargo, "");
    EXPECT_STREQ(o.EnemyGroup, "");
    EXPECT_EQ(o.pCamera, nullptr);
    EXPECT_FALSE(o.pBurstSprites || o.pBurstBillboard || o.pExplosionSprite || o.pHitSprite);
    EXPECT_FALSE(o.Description1 || o.Description4 || o.DescName || o.AttackedCallback);
    EXPECT_EQ(o.pOwner.Get(), nullptr);
}

TEST_F(ZVObjectTest, LiveFromConstructorToDestructor)
{
    auto* o = new ZVObject;
    // The constructor registers the object, so a handle exists at once; the destructor unregisters
    // it, after which the handle resolves to null.
    const VRes handle = o->Handle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(table_.Count(), 1);
    EXPECT_EQ(VResolve<ZVObject>(handle), o);
    EXPECT_EQ(VResolve<VScriptObject>(handle), o);  // the interpreter's view of it
    delete o;
    EXPECT_EQ(table_.Count(), 0);
    EXPECT_EQ(VResolve<ZVObject>(handle), nullptr);
}

TEST_F(ZVObjectTest, NamesKeepSixtyThreeCharacters)
{
    ZVObject o;
    // 0 and 63 fit; 64 and 200 are cut to 63 characters.
    for (size_t length : {0u, 63u, 64u, 200u}) {
        const std::string name(length, 'n');
        o.SetName(name.c_str());
        EXPECT_EQ(std::string(o.Name), name.substr(0, 63)) << length;
    }
    o.SetName(nullptr);
    EXPECT_STREQ(o.Name, "");
    // Group and Cargo keep 15 and 31.
    const std::string long40(40, 'g');
    ZvCopyField(o.Group, long40.c_str());
    ZvCopyField(o.Cargo, long40.c_str());
    EXPECT_EQ(std::string(o.Group), long40.substr(0, 15));
    EXPECT_EQ(std::string(o.Cargo), long40.substr(0, 31));
}

TEST_F(ZVObjectTest, SpritesAndBurstSetAreFreedOnce)
{
    const CVSPRITEBASE* base = nullptr;
    // Holder 0: the object frees the set itself; holder 1: the billboard owns it; holder 2: a new
    // set replaces billboard and old set.
    for (int holder = 0; holder < 3; ++holder) {
        auto* o = new ZVObject;
        o->pHitSprite.reset(Sprite());
        o->pExplosionSprite.reset(Sprite());
        o->SetBurstSprites(std::make_unique<ZVSpriteSet>(Sprite(), Sprite(), Sprite()));
        base = o->pHitSprite->pBase;
        // Five sprites load the same description: hit, explosion and three burst sprites.
        EXPECT_EQ(DotReferences(base), 5);
        if (holder >= 1) {
            // The engine-burst billboard takes the set and frees it.
            o->pBurstBillboard = std::make_unique<ZVBitmap>(nullptr, nullptr, nullptr, nullptr, 0, 1024, nullptr,
                                                            std::move(o->pBurstSprites), nullptr);
        }
        if (holder == 2) {
            // A new set drops the billboard with the old set.
            o->SetBurstSprites(std::make_unique<ZVSpriteSet>(Sprite(), nullptr, nullptr));
            EXPECT_FALSE(o->pBurstBillboard);
            // 5 + 1 for the new set's sprite, then the billboard goes with the old set's three: 6
            // - 3 = 3.
            EXPECT_EQ(DotReferences(base), 3);
        }
        delete o;
        // The entry is gone after the delete in every case.
        EXPECT_EQ(DotReferences(base), -1) << holder;
    }
}

TEST_F(ZVObjectTest, LoadAndSaveReachThePanicReport)
{
    // ReportCapture collects the message boxes the panic would show, so the test can read their
    // text.
    dmtest::ReportCapture capture;
    ZVObject o;
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"PANIC resource::LoadData/?", [&] { o.LoadData(nullptr); }},
        {"PANIC resource::SaveData/?", [&] { o.SaveData(nullptr); }},
    };
    for (const auto& [text, call] : calls) {
        capture.Clear();
        // Each call must end in the fatal path; the box text must carry the panic banner and the
        // operation's name.
        DM_EXPECT_FATAL(call(), 1);
        ASSERT_FALSE(capture.Boxes().empty()) << text;
        const std::wstring& box = capture.Boxes().back().text;
        EXPECT_NE(box.find(L"VORC PANIC"), std::wstring::npos);
        // The narrow text is widened character by character, which holds for these ASCII strings.
        EXPECT_NE(box.find(std::wstring(text, text + std::strlen(text))), std::wstring::npos) << text;
    }
}


TEST_F(ZVObjectTest, DeletedOwnerReadsNull)
{
    ZVObject shot;
    auto* shooter = new ZVObject;
    // pOwner holds a handle rather than the pointer, so deleting the shooter makes it read null.
    shot.pOwner = shooter;
    EXPECT_EQ(shot.pOwner.Get(), shooter);
    EXPECT_TRUE(shot.pOwner == shooter);
    delete shooter;
    EXPECT_EQ(shot.pOwner.Get(), nullptr);
    // The handle must not resolve to the newcomer.
    ZVObject later;  // takes the freed slot
    EXPECT_EQ(shot.pOwner.Get(), nullptr);
    // Assigning null leaves handle 0.
    shot.pOwner = nullptr;
    EXPECT_EQ(shot.pOwner.Handle(), 0u);
}

TEST_F(ZVObjectTest, DrawsTheModelOnlyWhileValidAndVisible)
{
    ZVObject o;
    // The same mesh at every level of detail and distances of 1000.0 make the drawn level
    // irrelevant.
    o.MeshIndex[0] = o.MeshIndex[1] = o.MeshIndex[2] = FrontTriangle();
    o.LodDist0 = o.LodDist1 = o.FarDist = 1000 * kOne;
    o.SetRotation(0, 0, 0, kOne);
    o.Pos.Set(0, 0, 10 * kOne);
    struct Case {
        int32_t valid, visible;
        bool drawn;
    } cases[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {0, 0, false}};
    for (const Case& c : cases) {
        // The frame and depth buffer are cleared each case, so one case's pixels cannot pass for
        // the next's.
        std::fill(frame_.begin(), frame_.end(), uint16_t(0));
        ClearZ();
        o.Valid = c.valid;
        o.IsVisible = c.visible;
        o.Draw(&scene_, camera_.get());
        EXPECT_EQ(Lit() > 0, c.drawn) << c.valid << c.visible;
        // Every lit pixel must carry the triangle's colour.
        EXPECT_EQ(static_cast<size_t>(std::count(frame_.begin(), frame_.end(), uint16_t(0x07E0))), Lit());
    }
}

TEST_F(ZVObjectTest, CollisionViewNamesTheCollisionLevelsMesh)
{
    ZVObject o;
    o.MeshIndex[0] = 4;
    o.MeshIndex[1] = 7;
    o.MeshIndex[2] = 9;
    o.Pos.Set(1, 2, 3);
    o.Radius = 5 * kOne;
    o.MaxFaceSize = 6 * kOne;
    struct Case {
        int32_t lod, mesh;
    } cases[] = {{0, 4}, {1, 7}, {2, 9}, {-1, -1}, {3, -1}};
    for (const Case& c : cases) {
        o.CollisionLod = c.lod;
        const G3DCollisionView view = o.CollisionView();
        EXPECT_EQ(view.MeshIndex, c.mesh) << c.lod;
        // Position, radius and largest face size are copied into the view whatever the level.
        EXPECT_EQ(view.Pos.z, 3);
        EXPECT_EQ(view.Radius, 5 * kOne);
        EXPECT_EQ(view.MaxFaceSize, 6 * kOne);
    }
    // The sphere test on two objects' views.
    ZVObject other;
    other.Radius = 2 * kOne;
    o.Radius = 2 * kOne;
    o.Pos.Set(0, 0, 0);
    // Centres 1.5 apart with radii of 2.0 each overlap, since 1.5 < 4.0, so the sphere test
    // reports 1.
    other.Pos.Set(kOne + kOne / 2, 0, 0);
    int hit = 0;
    G3DVector v{0, 0, 0};
    int32_t distance = 0;
    EXPECT_EQ(G3DCollideSpheres(o.CollisionView(), other.Pos, other.Radius, 10 * kOne, 1, hit, v, distance), 1);
}

}  // namespace
