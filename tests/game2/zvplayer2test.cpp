/*
 * Sets up a second-game scene around a single player ship so that each test can drive it directly.
 * SetUp switches to the second game's variant and layout, writes the target-marker files,
 * assembles a script whose functions log their names through a "Log" API, and loads it into a
 * machine that replaces the global instance. It then builds the scene with a camera, the battle
 * and screen doubles, and a mission host that turns rocket requests into real rockets, and adds a
 * fresh player last. TearDown checks the script stack is empty and restores the global machine and
 * the first game's variant.
 */
#include "tests/game2/zvplayer2test.h"

#include <cstring>

#include "game2/zvrocket.h"
#include "g3d/g3draster.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/player2.h"
#include "tools/vasm/vasm.h"

namespace g2player {

namespace {

// This is file scope so that the plain callback LogValue can append to it. TakeCalls swaps it out
// and so empties it.
std::vector<std::string> gCalls;

int LogValue(VStack* stack)
{
    // Each logged value is popped here, so a Log call leaves nothing on the stack.
    gCalls.push_back(zvtest::PopLogged(stack));
    return 0;
}

// The null pair ends the table.
const ApiEntry kApi[] = {{"Log", LogValue}, {nullptr, nullptr}};

// A function that logs its name and answers a value (which nobody takes off the stack).
std::string Logging(const std::string& name, int result)
{
    // Each generated function pushes its own name, calls Log, then pushes the result and returns.
    return "func " + name + " long ()\n push.text \"" + name + "\"\n call Log\n push.long " +
           std::to_string(result) + "\n ret\nend\n";
}

// The Log API has to be declared before the functions that call it.
const std::string kScript = "api Log void (any)\n" + Logging("SmartBombActivated", 1) + Logging("JumpArrived", 7) +
                            Logging("cb_HyperSpaceJumpPressed", 0);

}  // namespace

void PlayerFixture::SetUp()
{
    CvSetVariant(CvVariant::Game2);
    g3dtest::SceneTest::SetUp();
    UseLayout(G3DRaster::Game2Layout);
    // The marker files are on disk before the scene or the player is built.
    for (const auto& [name, bytes] : dmtools::TargetMarkerData()) dmtest::WriteFile(name, bytes);
    const VasmFiles files = VasmBuild(kScript, "player2.vrc", "player2.vas");
    // If the build fails, the assembler's error text is shown.
    ASSERT_TRUE(files.ok) << files.error;
    dmtest::WriteFile("player2.vrc", files.module);
    gCalls.clear();
    scene_ = std::make_unique<game2::ZVScene>(nullptr, 0, 0);
    scene_->pCamera = new G3DCamera(0, 512, 0, 480, 1365, 1365, 256);
    scene_->pBattle = &api_;
    scene_->pScreen = &screen_;
    // The global machine is saved here and put back in TearDown.
    savedVm_ = VMachineInstance;
    VMachineInstance = &vm_;
    vm_.SetApiTable(kApi);
    // The module must load before its globals are allocated.
    ASSERT_NE(vm_.LoadModule("player2.vrc"), nullptr);
    vm_.AllocGlobals();
    vm_.scene = scene_.get();
    vm_.host = &host_;
    scene_->pVM = &vm_;
    // An object that is passed in is returned as it is. Only a bare name gets a new rocket, with a
    // hull of 1.
    host_.create = [](const char* name, ZVObject* object) -> ZVObject* {
        if (object)
            return object;
        auto* r = new game2::ZVRocket();
        r->SetName(name);
        r->Hull = 1;
        return r;
    };
    // This comes last because the player needs the finished scene.
    MakePlayer();
}

void PlayerFixture::TearDown()
{
    if (scene_) {
        // Every script function pushes a result, so a nonzero sp means a caller did not take it.
        EXPECT_EQ(scene_->pStack->sp, 0) << "a script call left values on the stack";
    }
    // player_ is cleared before the scene goes, so it never points into a destroyed scene.
    player_ = nullptr;
    scene_.reset();
    VMachineInstance = savedVm_;
    g3dtest::SceneTest::TearDown();
    CvSetVariant(CvVariant::Game1);
}

game2::ZVPlayer* PlayerFixture::MakePlayer()
{
    if (player_) {
        // The scene stops naming the old player before that player is deleted.
        scene_->pPlayer = nullptr;
        scene_->DeleteObject(player_);
    }
    auto* p = new game2::ZVPlayer(scene_.get());
    G3DMatIdentity(p->Orientation);
    p->Hull = p->MaxHull = 100;
    p->MaxShield = p->MaxSystem = 100;
    p->MaxDx = p->MaxDz = 40;
    p->MaxSpeed = 2 * kOne;
    p->Accel = kOne / 4;
    p->GunNum = 4;
    p->FireMode = 1;
    p->FireRate = 1;
    p->Bays[0] = Laser();
    p->Bays[1] = Missile("Homer", 1, 3);
    p->Bays[2] = Missile("Dart", 0, 2);
    scene_->AddObject(p);
    scene_->pPlayer = p;
    player_ = p;
    return p;
}

std::unique_ptr<ZVWeaponInfo> PlayerFixture::Laser()
{
    auto w = std::make_unique<ZVWeaponInfo>();
    w->Kind = ZVWEAPON_LASER;
    w->Color = 3;
    w->Power = 7;
    w->HitKind = ZVHIT_HULL;
    w->LaserTTL = 20;
    return w;
}

std::unique_ptr<ZVWeaponInfo> PlayerFixture::Missile(const char* name, int32_t needsLock, int32_t ammo)
{
    auto w = std::make_unique<ZVWeaponInfo>();
    w->Kind = ZVWEAPON_MISSILE;
    w->NeedsLock = needsLock;
    w->Ammo = ammo;
    // A bay holds two more than it starts with, e.g. 3 missiles with room for 5.
    w->Capacity = ammo + 2;
    // The copy includes the terminating null, so the template is a C string.
    w->pTemplate = std::make_unique<char[]>(std::strlen(name) + 1);
    std::memcpy(w->pTemplate.get(), name, std::strlen(name) + 1);
    return w;
}

zvtest::Probe* PlayerFixture::AddAt(const char* name, int32_t targetType, int64_t x, int64_t y, int64_t z)
{
    auto* p = new zvtest::Probe(journal_, name);
    // Whole units are scaled by kOne, e.g. z = 3 gives 3 * kOne.
    p->Pos.Set(x * kOne, y * kOne, z * kOne);
    p->Hull = 10;
    p->System = 10;
    p->Radius = kOne;
    R(*p).TargetType = targetType;
    scene_->AddObject(p);
    return p;
}

void PlayerFixture::Tick(int n)
{
    for (int i = 0; i < n; ++i) player_->Update(scene_.get(), scene_->pCamera);
}

int PlayerFixture::Rockets() const
{
    int n = 0;
    for (G3DObject* o = scene_->pObjects; o; o = o->pNext)
        n += dynamic_cast<::ZVRocket*>(o) != nullptr;
    return n;
}

std::vector<std::string> PlayerFixture::TakeCalls()
{
    std::vector<std::string> calls;
    // Swapping hands the log to the caller and leaves gCalls empty.
    calls.swap(gCalls);
    return calls;
}

}  // namespace g2player
