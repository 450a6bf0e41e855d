/*
 * Flies a headless or windowed battle on the engine's screen and judges it from the painted
 * frames. RunBattleFlight sets the global options, registers FlightCreate and FlightDestroy as the
 * game's hooks and runs the engine. FlightCreate starts the 3D setup, sets the game context and
 * shows a FlightScreen, whose Activate builds the scene, its layers, the missile host, the script
 * machine and the cast. Each engine tick feeds key changes to the player and updates the scene;
 * each paint measures the frame into gFound and sometimes writes it as a BMP. After the run,
 * gFound is compared against fixed limits to print PASS or FAIL.
 */
#include "tools/battleprobe/battleflight.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvengine.h"
#include "base/core/cvmain.h"
#include "base/core/cvscreen.h"
#include "base/core/cvwndproc.h"
#include "base/filesys/cvfilesys.h"
#include "base/libc/cvgamehooks.h"
#include "base/libc/cvvariant.h"
#include "base/tools/cviniread.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_radar.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmaterial.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "modules/game/cvgame.h"
#include "modules/rle/rle.h"
#include "objects/zvbattlescreen.h"
#include "objects/zvdrift.h"
#include "objects/zvgamecontext.h"
#include "objects/zvlaser.h"
#include "objects/zvmissionhost.h"
#include "objects/zvplayer.h"
#include "objects/zvproperties.h"
#include "objects/zvrocket.h"
#include "objects/zvscene.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "plugins/script/vdebug.h"
#include "plugins/script/vmachine.h"
#include "plugins/script/vobjecttable.h"
#include "tools/battleprobe/probecontext.h"
#include "tools/bmpwriter.h"
#include "tools/probesupport/probeengine.h"
#include "tools/probesupport/probefolder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace dmtools {
namespace {

constexpr int32_t kOne = 65536;
constexpr uint32_t kBoltColour = 0x02020000u;  // the player's bolts: yellow

int gTicks = 60;
bool gLiveKeys = false;
CVDISPLAY* gDisplay = nullptr;
CVGAME* gGame = nullptr;

// What the frames showed.
struct Findings {
    // Frames measured by Check; RunBattleFlight expects at least one fewer than the tick count.
    int painted = 0;
    int written = 0;
    int firstStars = 0;      // star pixels of the first frame
    int keptStars = 0;       // of those, still star pixels at the same place in the last frame
    int mostBoltPixels = 0;  // the most yellow pixels of one frame
    int boltPixelsAtStart = 0;
    // Counts only the objects FlightHost builds as rockets.
    int missiles = 0;
    std::string target;
} gFound;

// A section missing from the file leaves the object as it was; each key is set by its property id
// with the scene passed along.
void Apply(CVINIREAD& file, ZVObject& object, const char* section, ZVScene* scene)
{
    if (CVINIBLOCK* block = file.FindBlock(section, 0))
        for (int k = 0; k < block->Keys.Count(); ++k)
            object.SetPropertyById(*block->Keys[k], ZvGetPropertyId(block->Keys[k]->Name), scene);
}

// Builds the missiles the ships launch from the fighters' template file.
class FlightHost : public ZVMissionHost {
public:
    // Given no object, it builds a rocket; the section named by the launcher is read from the
    // fighters' file loaded in Activate.
    ZVObject* CreateObject(const char* name, ZVObject* object) override
    {
        ZVObject* o = object ? object : new ZVRocket;
        Apply(armed, *o, name, scene);
        // The cast is used so that only rockets raise the missile count, whether the host built
        // the object or the caller passed it in.
        if (dynamic_cast<ZVRocket*>(o))
            ++gFound.missiles;
        return o;
    }
    void LoadBackground(ZVScene*, G3DBGStars*, const char*) override {}
    int32_t Difficulty() const override { return 0; }

    CVINIREAD armed;
    ZVScene* scene = nullptr;
};

// nStride counts bytes, so it is halved for 16-bit pixels: with a stride of 960, pixel (3, 2) is
// at index 2 * 480 + 3 = 963.
uint16_t Pixel(int x, int y) { return gDisplay->pFrame[y * (gDisplay->nStride / 2) + x]; }

// The bright greys the stars are drawn in (the dust's are darker).
bool StarGrey(uint16_t p)
{
    // Only 16 exact pixel values count as star grey, so a blended or dimmer grey is not counted.
    for (int k = 0; k < 16; ++k)
        if (p == 0x7BCF + k * 0x0841) return true;
    return false;
}

bool BoltYellow(uint16_t p)
{
    // Splits an RGB565 pixel into 5-bit red, 6-bit green and 5-bit blue: yellow needs red and
    // green at half their range or more, and blue below 8 of 31.
    const int r = p >> 11, g = (p >> 5) & 63, b = p & 31;
    return r >= 16 && g >= 32 && b < 8;
}

// The fixed key script of a headless flight: speed up, roll right, fire the laser,
// select the homing missile and fire it, pick the nearest target, back to the laser,
// pull up.
int32_t ScriptedKeys(int tick)
{
    // Ranges overlap, so several keys are held at once: at tick 6 the result is RIGHT and FIRE.
    int32_t keys = 0;
    if (tick >= 1 && tick <= 4) keys |= CvGameKeyBit(CV_GAMEKEY_FASTER);
    if (tick >= 2 && tick <= 14) keys |= CvGameKeyBit(CV_GAMEKEY_RIGHT);
    if (tick >= 6 && tick <= 20) keys |= CvGameKeyBit(CV_GAMEKEY_FIRE);
    if (tick == 22 || tick == 36) keys |= CvGameKeyBit(CV_GAMEKEY_WEAPON);
    if (tick >= 30 && tick <= 32) keys |= CvGameKeyBit(CV_GAMEKEY_FIRE);
    if (tick == 34) keys |= CvGameKeyBit(CV_GAMEKEY_TARGET);
    if (tick >= 38 && tick <= 44) keys |= CvGameKeyBit(CV_GAMEKEY_UP);
    return keys;
}

class FlightScreen : public CVSCREEN, public ZVBattleScreen {
public:
    using CVSCREEN::CVSCREEN;

    void Activate(void*) override
    {
        // The camera and views take their size from the display, while the radar stays at 480 x
        // 480.
        width_ = pDisplay->Width;
        height_ = pDisplay->Height;
        window_ = CreateWindow();
        auto* camera = new G3DCamera(0, static_cast<uint16_t>(height_), 0, static_cast<uint16_t>(width_), 1365, 1365,
                                     256);
        scene_ = new ZVScene(nullptr, 1, 0);
        scene_->pCamera = camera;  // the scene deletes it
        // The three layers are added at 3, 10 and 30, so the stars are drawn under the models and
        // the radar over both.
        auto* background = new CVLAYER_3DBACKGROUND(scene_, camera, G3DBG_CLEAR | G3DBG_STARS);
        background->pStars->StarSeed = 4321;
        background->pStars->StarNum = 400;
        background->pStars->MakeStars();
        auto* view = new CVLAYER_3DVECTOR(scene_, camera);  // owns the scene
        view->SetViewSize(static_cast<uint32_t>(width_), static_cast<uint32_t>(height_));
        auto* radar = new CVLAYER_RADAR(scene_, camera);
        radar->SetViewSize(480, 480);
        window_->AddLayer(background, 3);
        window_->AddLayer(view, 10);
        window_->AddLayer(radar, 30);
        scene_->pOwner = view;
        scene_->pStars = background->pStars.get();
        scene_->pScreen = this;
        scene_->pBackground = std::make_unique<ZVDrift>();

        // The host and the machine must be wired to the scene before BuildCast, because the cast's
        // missile bay names a template that the host builds.
        host_.scene = scene_;
        host_.armed.LoadA("missions/fighters.ini");
        vm_.host = &host_;
        scene_->pVM = &vm_;
        BuildCast(camera);
        window_->InvalidateAll();
    }

    void Deactivate() override
    {
        // The machine is a member of the screen, so the scene's pointer to it is cleared before
        // deleting the windows destroys the scene.
        scene_->pVM = nullptr;
        while (Windows.Count() > 0) DeleteWindow(Windows[0]);  // the scene layer deletes the scene
    }

    void Tick() override
    {
        // ProbeNextTick decides whether this tick runs at all, and may set closing_ once gTicks is
        // reached.
        if (!ProbeNextTick(tick_, painted_, gTicks, closing_)) return;
        if (!gLiveKeys) {
            const int32_t keys = ScriptedKeys(tick_);
            // Only keys that differ from those the player holds are sent, one event for each
            // changed bit among the low 16: 1 marks a press, 2 a release.
            const int32_t changed = keys ^ player_->Keys;
            for (int bit = 0; bit < 16; ++bit) {
                if (changed & (1 << bit))
                    player_->OnEvent(scene_, ZVEVENT_KEY, (player_->Keys ^ (1 << bit)), keys & (1 << bit) ? 1 : 2,
                                     nullptr);
            }
        }
        // After EndMission the scene stops updating, but ticks and paints go on, so the frame
        // count still reaches gTicks.
        if (!ended_) scene_->Update(nullptr);
        if (ZVObject* target = player_->pTarget.Get()) gFound.target = target->Name;
        window_->InvalidateAll();
    }

    int OnKey(int type, int gameKey, int) override
    {
        // Live keys pass the engine's whole held-key mask, and negative game keys are ignored.
        if (gLiveKeys && gameKey >= 0 && !ended_)
            player_->OnEvent(scene_, ZVEVENT_KEY, static_cast<int32_t>(nHeldKeys), type == CV_KEY_DOWN ? 1 : 2,
                             nullptr);
        return 1;
    }

    void PostPaint() override
    {
        // Paints repeat within a tick, so the painted_ check makes Check and the BMP write happen
        // once per tick.
        if (painted_ == tick_ || closing_) return;
        painted_ = tick_;
        Check();
        // Besides every tenth tick, the last one is written too: with 60 ticks, tick 59 is
        // written.
        if (tick_ % 10 == 0 || tick_ + 1 == gTicks) {
            char name[48];
            std::snprintf(name, sizeof name, "battleprobe_fly_%03d.bmp", tick_);
            const BmpImage image = FrameImage(gDisplay->pFrame, gDisplay->Width, gDisplay->Height, gDisplay->nStride);
            std::ofstream(ProbeStartFolder() + "/" + name, std::ios::binary) << WriteBmp(image);
            ++gFound.written;
        }
    }

    // Battle screen.
    void EndMission(int32_t) override { ended_ = true; }
    int32_t StylusDeflectionX() const override { return 0; }
    int32_t StylusDeflectionY() const override { return 0; }
    int32_t IsHudActive() const override { return 1; }
    void OnPlayerDeath() override {}

private:
    void BuildCast(G3DCamera* camera)
    {
        CVINIREAD ships;
        ships.LoadA("missions/battle1_templates.ini");
        player_ = new ZVPlayer;
        Apply(ships, *player_, "Player", scene_);
        // The shield is set so high that the flight keeps going while the fighters fire at the
        // player.
        player_->Shield = player_->MaxShield = 1000000;  // the probe's flight must not end early
        player_->Bays[0] = std::make_unique<ZVWeaponInfo>();
        player_->Bays[0]->Kind = ZVWEAPON_LASER;
        player_->Bays[0]->Color = static_cast<int32_t>(kBoltColour / 512);
        player_->Bays[0]->Power = 5;
        player_->Bays[0]->HitKind = ZVHIT_HULL;
        player_->Bays[0]->LaserTTL = 30;
        player_->Bays[1] = std::make_unique<ZVWeaponInfo>();
        player_->Bays[1]->Kind = ZVWEAPON_MISSILE;
        player_->Bays[1]->NeedsLock = 1;
        player_->Bays[1]->Ammo = 4;
        // The buffer of 8 holds "Missile" and its terminating zero.
        player_->Bays[1]->pTemplate = std::make_unique<char[]>(8);
        std::memcpy(player_->Bays[1]->pTemplate.get(), "Missile", 8);
        player_->GunNum = 4;
        player_->FireMode = 2;
        player_->FireRate = 2;
        player_->CurrentBay = -1;
        player_->NextWeapon();
        player_->Pos.Set(0, 0, 0);
        player_->SetRotation(0, 0, 0, kOne);
        scene_->AddObject(player_);
        scene_->pPlayer = player_;
        player_->AttachCamera(0, camera);
        // Two groups ahead of the player, far enough that they meet before they fire
        // at it.
        for (int i = 0; i < 8; ++i) {
            auto* f = new ZVFighter;
            const bool raider = i < 4;
            Apply(host_.armed, *f, raider ? "Raider" : "Lancer", scene_);
            // Lines of four eight units apart: raider 0 at (-16, 0, 90), lancer 5 at (-8, 3, 40).
            // Raiders are turned by 2048 and the lancers by 0.
            f->Pos.Set((i % 4 - 2) * 8 * kOne, (i % 2) * 3 * kOne, (raider ? 90 : 40) * kOne);
            f->SetRotation(0, raider ? 2048 : 0, 0, kOne);
            f->Speed = f->MaxSpeed / 2;
            scene_->AddObject(f);
        }
    }

    void Check()
    {
        int stars = 0, bolts = 0;
        // One flag per pixel, laid out in the frame's row order so it can be compared index by
        // index with the first frame's map.
        std::vector<bool> star(static_cast<size_t>(width_) * height_);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const uint16_t p = Pixel(x, y);
                star[static_cast<size_t>(y) * width_ + x] = StarGrey(p);
                stars += StarGrey(p);
                bolts += BoltYellow(p);
            }
        }
        // Only the first painted frame sets the baseline. A bolt already on screen then makes
        // boltPixelsAtStart nonzero, which fails the bolt check later.
        if (gFound.painted == 0) {
            firstStars_ = star;
            gFound.firstStars = stars;
            gFound.boltPixelsAtStart = bolts;
        }
        int kept = 0;
        // Counts pixels that are star grey both now and in the first frame; by the end, gFound
        // keeps the last frame's count.
        for (size_t i = 0; i < star.size(); ++i) kept += star[i] && firstStars_[i];
        gFound.keptStars = kept;
        gFound.mostBoltPixels = std::max(gFound.mostBoltPixels, bolts);
        ++gFound.painted;
        if (tick_ % 10 == 0)
            std::printf("fly tick %d: %d star pixels (%d where the first frame had them), %d bolt pixels, "
                        "turn rate %d\n",
                        tick_, stars, kept, bolts, player_->TurnRate);
    }

    int width_ = 0, height_ = 0;
    int tick_ = 0;
    int painted_ = -1;
    bool closing_ = false;
    bool ended_ = false;
    CVWINDOW* window_ = nullptr;
    ZVScene* scene_ = nullptr;  // owned by the scene layer
    ZVPlayer* player_ = nullptr;
    FlightHost host_;
    VMachine vm_;
    std::vector<bool> firstStars_;
};

VObjectTable* gObjects = nullptr;
ProbeContext gContext(755);  // the easiest level's property factor

int FlightCreate()
{
    // 3D must be running and the context set before the screen is built, since Activate makes the
    // scene and loads templates. FlightDestroy undoes the steps in reverse order.
    gDisplay = ProbeStart3D(*gObjects);
    ZvSetGameContext(&gContext);
    gGame = ProbeShowOneScreen(new FlightScreen(gDisplay, "Flight"), "Flight");
    return 1;
}

int FlightDestroy()
{
    ProbeCloseGame(gGame);
    ZvSetGameContext(nullptr);
    ProbeStop3D();
    return 1;
}

}  // namespace

int RunBattleFlight(int ticks, bool liveKeys)
{
    // At least two ticks, so there is both a first and a later frame to compare.
    gTicks = std::max(ticks, 2);
    gLiveKeys = liveKeys;
    VObjectTable objects;
    // The table lives only for the engine run; gObjects is cleared once the run returns.
    gObjects = &objects;
    CvSetGame(CvGameHooks{FlightCreate, FlightDestroy, nullptr}, CV_VARIANT_GAME1);
    const int result = ProbeRun3DEngine(gDisplay);
    gObjects = nullptr;

    std::vector<std::string> notes;
    if (result != 0) notes.push_back("the engine's run answered " + std::to_string(result));
    // Example: with 60 ticks, 58 painted frames fail and 59 pass.
    if (gFound.painted < gTicks - 1) notes.push_back("only " + std::to_string(gFound.painted) + " frames painted");
    if (gFound.firstStars < 40) notes.push_back("too few stars in the first frame");
    // The view turned: most of the first frame's stars have moved.
    if (gFound.keptStars * 2 > gFound.firstStars) notes.push_back("the view did not turn");
    if (gFound.boltPixelsAtStart != 0 || gFound.mostBoltPixels < 30) notes.push_back("no bolts of the player appeared");
    // Only the key script is known to fire a missile, so the check is skipped with live keys.
    if (!liveKeys && gFound.missiles < 1) notes.push_back("no missile launched");
    std::printf("fly: %d frames painted, %d written; %d of %d first-frame star pixels kept; at most %d bolt pixels; "
                "%d missiles; target %s\n",
                gFound.painted, gFound.written, gFound.keptStars, gFound.firstStars, gFound.mostBoltPixels,
                gFound.missiles, gFound.target.empty() ? "none" : gFound.target.c_str());
    for (const std::string& n : notes) std::printf("check failed: %s\n", n.c_str());
    std::printf("battleprobe: %s\n", notes.empty() ? "PASS" : "FAIL");
    return notes.empty() ? 0 : 1;
}

}  // namespace dmtools
