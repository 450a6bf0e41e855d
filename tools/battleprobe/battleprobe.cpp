// The battle scene headless: the sample templates (two drones, an escort drawn in the
// twinkling mode and a beacon, a spinning asteroid, a mine and two pick-ups of their
// own classes, and a capital ship far behind) built into a scene over 400 stars, ticked and drawn through the
// scene's camera into the first game's 480 x 272 frame, with no window. The drones
// turn and drift a little every tick. With --track the sample recorded track is
// played instead: each frame is applied to the scene and drawn without a scene
// update, as a screen that plays tracks does; the frames must show the cast and, in
// the last 16 frames, the rock without the mine. After every tick the frame is written
// as battleprobe_NNN.bmp into the folder the program was started from and checked:
// stars (grey pixels), model pixels (coloured) and z-buffer writes.
//
// Then a duel in a second scene: the Raider and the Gunship templates face each other
// at view depth 7 (where a bolt is still drawn at least two pixels wide) and fire at
// each other every tick their guns allow until one of them is dying. The Raider dies
// the short way, the Gunship the long way. Frames at marks are written as
// battleprobe_duel_MARK.bmp and checked: bolts in flight, the first hit's flash, the
// short death's explosion, two of the long death's flashes, its final explosion and
// the empty scene.
//
// Then it plays the sample mission through its script: the script creates the raider
// from the mission's templates, writes its radio line and registers its events; the
// stand-in raider dies after a few ticks, which ends the battle with the script's
// success text and status. Each tick's frame is written as battleprobe_mission_NNN.bmp.
//
// Then two groups of AI fighters (missions/fighters.ini) meet for 120 ticks, firing
// missiles made through a mission host, with a frame every 30 ticks (battleprobe_NNN.bmp
// numbered on); last a firework shell bursts into sparks (counted: without a layer
// their sprites are not blitted). At the end the program prints its findings and
// "battleprobe: PASS" or "battleprobe: FAIL".
#include "base/filesys/cvfilesys.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "base/core/cvlayer.h"
#include "base/tools/cviniread.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmodel.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "objects/zvanimtrack.h"
#include "objects/zvasteroid.h"
#include "objects/zvcapitalship.h"
#include "objects/zvexplosion.h"
#include "objects/zvfighter.h"
#include "objects/zvfireworks.h"
#include "objects/zvgamecontext.h"
#include "objects/zvlaser.h"
#include "objects/zvmine.h"
#include "objects/zvmissionhost.h"
#include "objects/zvpickup.h"
#include "objects/zvrocket.h"
#include "plugins/script/vmachine.h"
#include "objects/zvproperties.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "tools/battleharness/battleharness.h"
#include "tools/battleprobe/battleflight.h"
#include "tools/battleprobe/battleprobe2.h"
#include "tools/battleprobe/battleprobe2player.h"
#include "tools/battleprobe/battleprobe2scene.h"
#include "tools/battleprobe/probecontext.h"
#include "tools/bmpwriter.h"
#include "tools/sampledata/mission.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/templates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kOne = 65536;
constexpr int kWidth = 480, kHeight = 272;

const char kUsage[] =
    "Usage: battleprobe [--frames N] [--track]\n"
    "Builds the sample object templates of a generated data set (in a temporary folder\n"
    "that is removed at the end) into a battle scene over stars, ticks and draws it\n"
    "headless N times (8 by default), writes battleprobe_NNN.bmp into the current folder,\n"
    "then runs a duel of two armed templates until both have died and the scene is empty,\n"
    "writing battleprobe_duel_MARK.bmp at its marks, then plays the sample mission\n"
    "through its script until the raider's destruction ends it (battleprobe_mission_NNN.bmp);\n"
    "prints its findings and PASS or FAIL\n"
    "(exit code 0 or 1). --track plays the sample recorded track (anims/sample.g3a,\n"
    "48 frames by default) instead of ticking the scene, and runs no duel or mission.\n"
    "--fly N flies the player's ship among two fighter groups over stars, dust and the\n"
    "radar for N ticks on the engine's screen (a window unless DRAVIMONT_HEADLESS=1),\n"
    "by a fixed key script or, with --live, by the keyboard; it writes every tenth frame\n"
    "as battleprobe_fly_NNN.bmp and checks that the view turned and the bolts appeared.\n"
    "--game2 runs the second game's mode instead: spinning ships with blink lights ram\n"
    "and die on the second game's timings in a 480 x 640 frame (battleprobe2_NNN.bmp).\n"
    "--game2-player flies the second game's player ship by a key script: turns, bolts,\n"
    "missiles, markers, a jump through the tunnel and the death view (battleprobe2p_NNN.bmp).\n"
    "--game2-scene runs the second game's scene mode instead: fighters of two groups and\n"
    "a spinning capital ship fight over the dust (battleprobe2scene_NNN.bmp).\n";

// The layer the duel's scene belongs to: the effects blit their sprites through it into
// the frame the scene draws to. It is in no window.
class ProbeLayer : public CVLAYER {
public:
    ProbeLayer()
    {
        SizeX = kWidth;
        SizeY = kHeight;
    }
    void Paint(CVPAINTDATA*) override {}
};

// A template object that turns and drifts each tick.
class Drifter : public ZVObject {
public:
    int Update(G3DScene*, G3DCamera*) override
    {
        turn_ += step;
        SetRotation(turn_ / 3, turn_, 0, 0x10000);
        Pos.Add(Velocity);
        return 1;
    }
    int32_t step = 40;

private:
    int32_t turn_ = 0;
};

bool Apply(CVINIREAD& file, ZVObject& o, const char* section)
{
    CVINIBLOCK* block = file.FindBlock(section, 0);
    if (!block)
        return false;
    for (int k = 0; k < block->Keys.Count(); ++k) {
        CVINIKEY* key = block->Keys[k];
        o.SetPropertyById(*key, ZvGetPropertyId(key->Name), nullptr);
    }
    return true;
}

// Builds missiles (and fighters) from the armed templates.
class ProbeHost : public ZVMissionHost {
public:
    ZVObject* CreateObject(const char* name, ZVObject* object) override
    {
        ZVObject* o = object ? object : new ZVRocket;
        Apply(*file, *o, name, scene);
        ++made;
        return o;
    }
    void LoadBackground(ZVScene*, G3DBGStars*, const char*) override {}
    int32_t Difficulty() const override { return 2; }
    static void Apply(CVINIREAD& f, ZVObject& o, const char* section, ZVScene* scene)
    {
        if (CVINIBLOCK* block = f.FindBlock(section, 0))
            for (int k = 0; k < block->Keys.Count(); ++k)
                o.SetPropertyById(*block->Keys[k], ZvGetPropertyId(block->Keys[k]->Name), scene);
    }
    CVINIREAD* file = nullptr;
    ZVScene* scene = nullptr;
    int made = 0;
};

bool IsGrey(uint16_t p)
{
    const int r = (p >> 11) << 1, g = (p >> 5) & 0x3F, b = (p & 0x1F) << 1;
    return p != 0 && std::abs(r - g) <= 2 && std::abs(g - b) <= 2;
}

void WriteFrame(const std::vector<uint16_t>& frame, const std::string& stem)
{
    dmtools::BmpImage image;
    image.width = kWidth;
    image.height = kHeight;
    for (uint16_t p : frame) {
        const uint32_t r = (p >> 11) * 255 / 31, g = ((p >> 5) & 0x3F) * 255 / 63, b = (p & 0x1F) * 255 / 31;
        image.pixels.push_back(r << 16 | g << 8 | b);
    }
    std::ofstream(dmtools::ProbeStartFolder() + "/battleprobe_" + stem + ".bmp", std::ios::binary)
        << dmtools::WriteBmp(image);
}

// What the duel's checks count in a frame, by colour (channels scaled to 0..31).
struct DuelPixels {
    size_t magenta = 0;  // the Raider's bolts
    size_t green = 0;    // the Gunship's bolts
    size_t warm = 0;     // explosions (orange)
    size_t warmLeft = 0; // of them in the left half, where the Raider flies
    size_t flash = 0;    // hit flashes (pale blue, bluer than the grey-blue hull)
    size_t other = 0;    // neither grey (stars) nor black
};

DuelPixels CountDuelPixels(const std::vector<uint16_t>& frame)
{
    DuelPixels n;
    for (size_t i = 0; i < frame.size(); ++i) {
        const uint16_t p = frame[i];
        const int r = p >> 11, g = ((p >> 5) & 0x3F) >> 1, b = p & 0x1F;
        if (p == 0 || IsGrey(p))
            continue;
        ++n.other;
        n.magenta += r >= 16 && b >= 16 && 2 * g < r;
        n.green += g >= 16 && r < 8 && b < 8;
        const bool warm = r >= 16 && r > b + 8 && g >= b && g < r;
        n.warm += warm;
        n.warmLeft += warm && static_cast<int>(i % kWidth) < kWidth / 2;
        n.flash += r >= 8 && g > r && b > g && b >= r + 7;
    }
    return n;
}

// A template object for the duel, standing still at (x, 0, 7) and facing the other
// ship along the x axis, hit-tested the way the template's class would set it.
ZVObject* DuelShip(CVINIREAD& file, const char* section, int32_t x, std::vector<std::string>& notes)
{
    auto* o = new ZVObject;
    if (!Apply(file, *o, section))
        notes.push_back(std::string("no template ") + section);
    for (const dmtools::ObjectTemplate& t : dmtools::SampleTemplates())
        if (t.section == section)
            o->HitTestKind = t.hitTestKind;
    o->Speed = 0;
    G3DMatRotY(o->Orientation, x < 0 ? 1024 : 3072);  // nose (z) along +x or -x
    o->Pos.Set(int64_t(x) * kOne, 0, 7 * int64_t(kOne));
    return o;
}

// One tick: the cleared frame and z-buffer, the stars, the scene's update and draw.
void Render(ZVScene& scene, G3DBGStars& stars, std::vector<uint16_t>& frame)
{
    CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kHeight}};
    std::fill(frame.begin(), frame.end(), uint16_t(0));
    std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
    stars.DrawStars(&scene, scene.pCamera);
    scene.Update(nullptr);
    scene.Draw(&paint, nullptr);
}

// The duel described at the top; its findings go to notes.
void RunDuel(CVINIREAD& file, G3DBGStars& stars, std::vector<uint16_t>& frame, std::vector<std::string>& notes)
{
    ProbeLayer layer;
    ZVScene scene(&layer, 1, 0);
    scene.pCamera = new G3DCamera(0, kHeight, 0, kWidth, 1365, 1365, 256);
    scene.pCamera->Pos.Set(0, 0, 0);
    scene.pStars = &stars;
    ZVHandle<ZVObject> raider = scene.AddObject(DuelShip(file, "Raider", -3, notes));
    ZVHandle<ZVObject> gunship = scene.AddObject(DuelShip(file, "Gunship", 3, notes));
    if (!raider->pExplosionSprite || raider->IsLongExplosion != 0 || gunship->IsLongExplosion != 1 ||
        raider->GunNum != 4 || gunship->ExplosionRadius <= 0) {
        notes.push_back("duel: the templates do not arm the ships or set their deaths");
        return;
    }
    const int32_t hitsBefore = LaserHits;
    int raiderDied = -1, raiderGone = -1, gunshipDied = -1, gunshipGone = -1, lastFrame = -1;
    std::vector<std::string> marks;
    auto mark = [&](const std::string& name, int tick, const DuelPixels& n) {
        WriteFrame(frame, "duel_" + name);
        marks.push_back(name);
        std::printf("duel %-6s tick %3d: %zu magenta, %zu green, %zu warm, %zu flash, %zu other pixels\n",
                    name.c_str(), tick, n.magenta, n.green, n.warm, n.flash, n.other);
    };
    auto expect = [&](bool ok, const std::string& what) {
        if (!ok) notes.push_back("duel: " + what);
    };
    for (int tick = 0; tick < 600; ++tick) {
        ZVObject* r = raider.Get();
        ZVObject* g = gunship.Get();
        // Both fire while neither is dying: the combat code leaves aiming to the AI.
        if (r && g && !r->IsDying && !g->IsDying) {
            r->FireLasers(&scene, nullptr, g);
            g->FireLasers(&scene, nullptr, r);
        }
        Render(scene, stars, frame);
        const DuelPixels n = CountDuelPixels(frame);
        r = raider.Get();
        g = gunship.Get();
        if (tick == 1) {
            mark("bolts", tick, n);
            expect(n.magenta >= 40 && n.green >= 40 && n.flash == 0, "no bolts of both ships in flight before a hit");
        }
        if (LaserHits > hitsBefore && !std::count(marks.begin(), marks.end(), "hit")) {
            mark("hit", tick, n);
            expect(n.flash >= 50, "no hit flash at the first hit");
        }
        if (r && r->IsDying && raiderDied < 0) {
            raiderDied = tick;
            expect(!r->IsVisible && r->pExplosion, "the Raider did not die the short way");
        }
        if (raiderDied >= 0 && tick == raiderDied + 4) {
            mark("short", tick, n);
            expect(n.warmLeft >= 100 && n.warmLeft == n.warm, "no explosion where the Raider was");
        }
        if (!r && raiderDied >= 0 && raiderGone < 0)
            raiderGone = tick;
        if (g && g->IsDying) {
            if (gunshipDied < 0) gunshipDied = tick;
            lastFrame = g->DyingFrame;
            if (g->DyingFrame == 60 || g->DyingFrame == 180) {
                mark(g->DyingFrame == 60 ? "flash1" : "flash2", tick, n);
                expect(n.flash >= 200 && g->IsVisible, "no flash on the visible wreck at frame " +
                                                          std::to_string(g->DyingFrame));
            }
            if (g->DyingFrame == 224) {
                mark("final", tick, n);
                expect(n.warm >= 100 && n.warmLeft == 0 && !g->IsVisible, "no final explosion in place of the wreck");
            }
        }
        if (!g && gunshipDied >= 0 && gunshipGone < 0) {
            gunshipGone = tick;
            expect(lastFrame == 249, "the wreck left after frame " + std::to_string(lastFrame) + ", not 250");
        }
        if (gunshipGone >= 0 && raiderGone >= 0 && !scene.pObjects && !scene.pFirst && !scene.pEffects) {
            mark("empty", tick, n);
            size_t depth = 0;
            for (size_t i = 0; i < frame.size(); ++i) depth += G3DZBuffer[i] != 0xFFFF;
            expect(n.other == 0 && depth == 0, "the empty scene still draws something");
            break;
        }
    }
    std::printf("duel: %d hits; the Raider died at tick %d and left at %d; the Gunship died at %d and left at %d\n",
                LaserHits - hitsBefore, raiderDied, raiderGone, gunshipDied, gunshipGone);
    expect(raiderDied >= 0 && raiderGone >= 0, "the Raider did not die and leave");
    expect(gunshipDied >= 0 && gunshipGone >= 0, "the Gunship did not die and leave");
    expect(raiderGone < 0 || raiderGone < raiderDied + 60, "the short death lasted too long");
    expect(marks.size() == 7, "only " + std::to_string(marks.size()) + " of 7 marks reached");
}

// The sample mission played through its script; findings go to notes.
void PlayMission(std::vector<uint16_t>& frame, std::vector<std::string>& notes)
{
    dmtools::BattleHarness harness(kWidth, kHeight);
    std::string why;
    if (!harness.LoadMission("missions/battle1.ini", why)) {
        notes.push_back(why);
        return;
    }
    harness.shipLife = 6;
    harness.StartFlight();
    ZVScene& scene = harness.Scene();
    if (!scene.FindObject("Raider"))
        notes.push_back("mission: the script made no raider");
    if (scene.RadioLines.empty() || scene.RadioLines.front() != dmtools::kMissionRadioLine)
        notes.push_back("mission: the radio line is not queued");
    G3DBGStars stars(G3DBG_CLEAR | G3DBG_STARS);
    stars.StarNum = 400;
    stars.MakeStars();
    CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kHeight}};
    for (int f = 0; f < 20 && !harness.Ended(); ++f) {
        const bool raider = scene.FindObject("Raider") != nullptr;
        std::fill(frame.begin(), frame.end(), uint16_t(0));
        std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
        stars.DrawStars(&scene, scene.pCamera);
        scene.Draw(&paint, nullptr);
        char stem[24];
        std::snprintf(stem, sizeof stem, "mission_%03d", f);
        WriteFrame(frame, stem);
        size_t grey = 0, coloured = 0;
        for (uint16_t p : frame) {
            grey += IsGrey(p);
            coloured += p != 0 && !IsGrey(p);
        }
        std::printf("mission frame %03d: raider %s, %zu star pixels, %zu model pixels\n", f,
                    raider ? "present" : "gone", grey, coloured);
        if (raider && coloured < 100)
            notes.push_back("mission frame " + std::to_string(f) + ": the raider is not drawn");
        harness.Tick();
    }
    if (!harness.Ended()) {
        notes.push_back("mission: the battle did not end");
        return;
    }
    const ZVMissionResult& result = harness.Result();
    std::printf("mission: ended with %d, \"%s\", status %d\n", result.Result, result.Text.c_str(), result.Status);
    if (result.Result != 1 || result.Text != dmtools::kMissionWonText || result.Status != 1)
        notes.push_back("mission: not the success ending");
    VValue hull = harness.Call("TargetHull");
    if (hull.type != VT_LONG || hull.l != -1)
        notes.push_back("mission: the script's handle to the destroyed raider still reads an object");
    VValueRelease(hull);
}

}  // namespace

int main(int argc, char** argv)
{
    if (dmtools::ProbeWantsHelp(argc, argv, kUsage)) return 0;
    bool trackMode = false, liveKeys = false, game2 = false, game2Scene = false, game2Player = false;
    int frames = 0, flyTicks = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--track") == 0) trackMode = true;
        if (std::strcmp(argv[i], "--live") == 0) liveKeys = true;
        if (std::strcmp(argv[i], "--game2") == 0) game2 = true;
        if (std::strcmp(argv[i], "--game2-player") == 0) game2 = game2Player = true;
        if (std::strcmp(argv[i], "--game2-scene") == 0) game2 = game2Scene = true;
        if (i + 1 < argc && std::strcmp(argv[i], "--fly") == 0) flyTicks = std::max(2, std::atoi(argv[i + 1]));
        if (i + 1 < argc && std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
    }
    if (frames == 0) frames = trackMode ? 48 : 8;
    if (!dmtools::ProbeEnterTemporaryFolder("battleprobe") ||
        !dmtools::WriteDataSet(".", dmtools::SampleData(game2 ? 2 : 1))) {
        std::printf("battleprobe: cannot write the data set\n");
        return 1;
    }
    if (game2Player)
        return dmtools::RunBattleProbe2Player();
    if (game2Scene)
        return dmtools::RunBattleProbe2Scene();
    if (game2)
        return dmtools::RunBattleProbe2();
    if (flyTicks > 0)
        return dmtools::RunBattleFlight(flyTicks, liveKeys);
    G3DInitTables();
    CvCreateStaticFileSys();
    CvFileSys = new CVFILESYS;
    CvBmpStock = new CVBMPSTOCK;
    CvBmpStock->Init(CvFileSys);
    CvSpriteStock = new CVSPRITESTOCK;
    CvSpriteStock->Init(CvFileSys);
    G3DRaster::Init(G3DRaster::Game1Layout);
    std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight);
    G3DFrame = frame.data();

    std::vector<std::string> notes;
    {
        dmtools::ProbeContext context;
        ZvSetGameContext(&context);
        VObjectTable table;
        VObjectTable::Scope scope(table);
        CVINIREAD templates;
        if (!templates.LoadA("missions/templates.ini"))
            notes.push_back("no template file");
        ZVScene scene(nullptr, 1, 0);
        scene.pCamera = new G3DCamera(0, kHeight, 0, kWidth, 1365, 1365, 256);
        scene.pCamera->Pos.Set(0, 0, 0);
        G3DBGStars stars(G3DBG_CLEAR | G3DBG_STARS);
        stars.StarNum = 400;
        stars.MakeStars();
        scene.pStars = &stars;
        struct Placement {
            const char* section;
            int64_t x, y, z;
            int32_t vx;
        };
        const Placement placements[] = {
            {"Beacon", 14, -3, 60, 0}, {"Drone", -6, 2, 24, kOne / 8}, {"Drone", 5, 3, 30, -kOne / 10},
            {"Escort", -10, -5, 40, 0}, {"Escort", 2, -4, 18, 0},
        };
        CVINIREAD bodies;
        if (!bodies.LoadA("missions/bodies.ini"))
            notes.push_back("no body template file");
        ZVAnimTrack track;
        if (trackMode) {
            if (!track.Load(L"anims/sample.g3a", &scene))
                notes.push_back("the sample track does not load");
        } else {
            for (const Placement& p : placements) {
                auto* o = new Drifter;
                if (!Apply(templates, *o, p.section))
                    notes.push_back(std::string("no template ") + p.section);
                o->Pos.Set(p.x * kOne, p.y * kOne, p.z * kOne);
                o->Velocity = G3DVector(p.vx, 0, 0);
                scene.AddObject(o);
            }
            const Placement bodyPlacements[] = {
                {"Asteroid", 8, 5, 34, 0}, {"Mine", -4, -2, 14, 0}, {"Marker", 0, 4, 16, 0}, {"Heal", 3, 0, 12, 0},
            };
            ZVObject* made[4] = {new ZVAsteroid, new ZVMine, new ZVNULL, new ZVHeal};
            for (int i = 0; i < 4; ++i) {
                const Placement& p = bodyPlacements[i];
                if (!Apply(bodies, *made[i], p.section))
                    notes.push_back(std::string("no body template ") + p.section);
                made[i]->Pos.Set(p.x * kOne, p.y * kOne, p.z * kOne);
                scene.AddObject(made[i]);
            }
            // A capital ship far behind, spinning slowly and flying straight on.
            CVINIREAD capital;
            auto* carrier = new ZVCapitalShip;
            if (!capital.LoadA("missions/capital.ini") || !Apply(capital, *carrier, "Carrier"))
                notes.push_back("no capital ship template Carrier");
            carrier->Pos.Set(-12 * int64_t(kOne), 6 * int64_t(kOne), 70 * int64_t(kOne));
            scene.AddObject(carrier);
        }
        for (int f = 0; f < frames; ++f) {
            if (trackMode) {
                CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kHeight}};
                std::fill(frame.begin(), frame.end(), uint16_t(0));
                std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
                stars.DrawStars(&scene, scene.pCamera);
                track.ApplyFrame(f, &scene);
                scene.Draw(&paint, nullptr);
            } else {
                Render(scene, stars, frame);
            }
            char stem[16];
            std::snprintf(stem, sizeof stem, "%03d", f);
            WriteFrame(frame, stem);
            size_t grey = 0, coloured = 0, depth = 0;
            for (size_t i = 0; i < frame.size(); ++i) {
                grey += IsGrey(frame[i]);
                coloured += frame[i] != 0 && !IsGrey(frame[i]);
                depth += G3DZBuffer[i] != 0xFFFF;
            }
            std::printf("frame %03d: %zu star pixels, %zu model pixels, %zu depth writes\n", f, grey, coloured, depth);
            if (trackMode) {
                int listed = 0;
                for (G3DObject* o = scene.pObjects; o; o = o->pNext)
                    ++listed;
                const int cast = f % 48 < 32 ? 2 : 1;
                std::printf("frame %03d: %d of the cast in the scene\n", f, listed);
                if (listed != cast) notes.push_back("frame " + std::to_string(f) + ": wrong cast in the scene");
            }
            if (grey < 50) notes.push_back("frame " + std::to_string(f) + ": too few stars");
            if (coloured < 500) notes.push_back("frame " + std::to_string(f) + ": too few model pixels");
            if (depth < 500) notes.push_back("frame " + std::to_string(f) + ": too few depth writes");
        }
        if (!trackMode) {
            RunDuel(templates, stars, frame, notes);
            PlayMission(frame, notes);

            // Two groups of fighters meet.
            CVPAINTDATA paint{16, 2, kWidth * 2, frame.data(), {0, 0, kWidth, kHeight}};
            scene.DeleteAllObjects();
            CVINIREAD armed;
            if (!armed.LoadA("missions/fighters.ini"))
                notes.push_back("no fighter template file");
            ProbeHost host;
            host.file = &armed;
            host.scene = &scene;
            VMachine vm;
            vm.host = &host;
            scene.pVM = &vm;
            int fighters = 0;
            for (int i = 0; i < 6; ++i) {
                auto* f = new ZVFighter;
                const bool raider = i < 3;
                ProbeHost::Apply(armed, *f, raider ? "Raider" : "Lancer", &scene);
                f->Pos.Set((i % 3 - 1) * 6 * kOne, (i % 2) * 2 * kOne, (raider ? 50 : 20) * kOne);
                f->SetRotation(0, raider ? 2048 : 0, 0, 0x10000);
                f->Speed = f->MaxSpeed;
                scene.AddObject(f);
                ++fighters;
            }
            int frameIndex = frames;
            size_t mostSparks = 0;
            for (int tick = 1; tick <= 120; ++tick) {
                scene.Update(nullptr);
                if (tick % 30 != 0) continue;
                std::fill(frame.begin(), frame.end(), uint16_t(0));
                std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
                stars.DrawStars(&scene, scene.pCamera);
                scene.Draw(&paint, nullptr);
                char stem[16];
                std::snprintf(stem, sizeof stem, "%03d", frameIndex++);
                WriteFrame(frame, stem);
                size_t coloured = 0;
                for (uint16_t p : frame) coloured += p != 0 && !IsGrey(p);
                std::printf("fighters tick %d: %zu coloured pixels, %d missiles launched\n", tick, coloured, host.made);
            }
            if (host.made < 1) notes.push_back("the fighters launched no missile");

            // A firework shell bursts.
            scene.DeleteAllObjects();
            auto* shell = new ZVFireworks(ZVFIREWORK_SHELL);
            shell->SetRotation(1024, 0, 0, 0x10000);
            shell->SetStyle(&scene, 1);
            shell->Pos.Set(0, -4 * kOne, 30 * kOne);
            shell->Speed = kOne / 2;
            shell->TTL = 6;
            scene.AddObject(shell);
            for (int tick = 1; tick <= 12; ++tick) {
                scene.Update(nullptr);
                if (tick != 8 && tick != 12) continue;
                std::fill(frame.begin(), frame.end(), uint16_t(0));
                std::fill_n(G3DZBuffer, frame.size(), uint16_t(0xFFFF));
                scene.Draw(&paint, nullptr);
                char stem[16];
                std::snprintf(stem, sizeof stem, "%03d", frameIndex++);
                WriteFrame(frame, stem);
                size_t lit = 0, sparks = 0;
                for (uint16_t p : frame) lit += p != 0;
                for (G3DObject* o = scene.pObjects; o; o = o->pNext) ++sparks;
                mostSparks = std::max(mostSparks, sparks);
                std::printf("fireworks tick %d: %zu sparks, %zu lit pixels\n", tick, sparks, lit);
            }
            // The probe's scene has no layer, so billboards (the sparks' sprites) are not
            // blitted; the burst is checked by its sparks.
            if (mostSparks < 10) notes.push_back("the firework burst into fewer than ten sparks");
            scene.DeleteAllObjects();
            scene.pVM = nullptr;
        }
        ZvSetGameContext(nullptr);
    }
    delete CvSpriteStock;
    CvSpriteStock = nullptr;
    delete CvBmpStock;
    CvBmpStock = nullptr;
    delete CvFileSys;
    CvFileSys = nullptr;
    G3DModelClear();
    G3DRaster::Free();
    CvDestroyStaticFileSys();
    for (const std::string& n : notes) std::printf("%s\n", n.c_str());
    std::printf("battleprobe: %s\n", notes.empty() ? "PASS" : "FAIL");
    return notes.empty() ? 0 : 1;
}
