/*
 * Paints the second game's cockpit, HUD and radar outside the engine's loop into a 480 x 640 frame
 * and checks them. RunHud2Demo starts the tables, raster layout, file system and stocks, then
 * builds a world and a scene holding the player and five Blip ships, the first of which is the
 * target. A window stacks the cockpit sprite, the tube bitmap, the HUD and the radar, with
 * positions read from the sample cockpit file. The paint lambda is run 18 times and then 8 more,
 * so the radar's blink counter, reset to zero first, reaches the bright phase and then the dimmed
 * one.
 */
#include "tools/renderdemo/hud2.h"

#include "base/core/cvlayer_window.h"
#include "base/core/cvstockseam.h"
#include "base/filesys/cvfilesys.h"
#include "base/tools/cviniread.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3draster.h"
#include "g3d/g3dtables.h"
#include "game2/cvlayer_hud.h"
#include "game2/cvlayer_radar.h"
#include "game2/zvobject2record.h"
#include "game2/zvobject2rules.h"
#include "game2/zvscene.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "objects/zvplayer.h"
#include "objects/zvworld.h"
#include "tools/bmpwriter.h"
#include "tools/probesupport/probebattle2.h"
#include "tools/probesupport/probefolder.h"
#include "tools/sampledata/hud2.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace dmtools {

namespace {

constexpr int kWidth = 480, kHeight = 640;
constexpr int32_t kOne = 65536;

// A ship whose radar blip is a fixed view position in its colour.
class Blip : public ZVObject {
public:
    // ViewPos is set directly and the radar reads it, so the blip's place stays fixed whatever Pos
    // holds.
    Blip(const char* name, G3DVector view, uint16_t colour, int32_t radius) : colour_(colour)
    {
        SetName(name);
        ViewPos = view;
        Radius = radius;
    }
    // Hands out a pointer to its own member, which stays valid only while the Blip lives.
    void GetRadarBlip(G3DVector** position, uint16_t* colour) override
    {
        *position = &ViewPos;
        *colour = colour_;
    }

private:
    uint16_t colour_;
};

// Each weapon starts with 6 rounds; kind and icon phase come from the caller.
std::unique_ptr<ZVWeaponInfo> Weapon(int32_t kind, int32_t icon)
{
    auto w = std::make_unique<ZVWeaponInfo>();
    w->Kind = kind;
    w->IconPhase = icon;
    w->Ammo = 6;
    return w;
}

}  // namespace

int RunHud2Demo()
{
    int failures = 0;
    std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight, 0);
    auto expect = [&failures](bool ok, const std::string& what) {
        std::printf("hud2: %s%s\n", what.c_str(), ok ? "" : "  <- check failed");
        failures += ok ? 0 : 1;
    };
    // Tables, raster layout, file system and stocks are set up before any layer loads a picture or
    // draws.
    G3DInitTables();
    G3DRaster::Init(G3DRaster::Game2Layout);
    CvFileSys = new CVFILESYS;
    CvCreateStocks(CvFileSys);
    {
        // The inner block destroys the battle, world, scene and window before the stocks and file
        // system are deleted after it.
        ProbeBattle2 battle;
        std::unique_ptr<ZVWorld> world = game2::MakeWorld2(&battle);
        ZVWorld::Scope scope(*world);
        auto* camera = new G3DCamera(0, 512, 0, kWidth, 1365, 682, 256);  // the scene's from here on
        camera->BackColor = 0;
        game2::ZVScene scene(nullptr, 0, 0);
        scene.SetCamera(camera);
        auto* player = new ZVPlayer;
        scene.AddObject(player);
        scene.pPlayer = player;
        player->Bays[0] = Weapon(ZVWEAPON_LASER, 1);
        player->Bays[1] = Weapon(ZVWEAPON_MISSILE, 3);
        player->MaxSpeed = 100 * kOne;
        player->Speed = 60 * kOne;
        // The shield maximum is set to 1200 with the shield, which is then lowered to 900, a bar
        // at three quarters; the hull stands at 500 of 800.
        player->MaxShield = player->Shield = 1200;
        player->Shield = 900;
        player->MaxHull = 800;
        player->Hull = 500;
        player->JumpFlag = 1;
        game2::Record2(*player)->bTargetInSight = 1;

        // The target ahead and a little right, 60 units away; others around.
        auto* target = new Blip("Corsair", {12 * kOne, -4 * kOne, 60 * kOne}, 0xF800, 3 * kOne);
        target->Pos.z = int64_t(1800) << 10;
        // The target shows its shield at 60 of 100 and its hull at 80 of 100.
        target->MaxShield = 100;
        target->Shield = 60;
        target->MaxHull = 100;
        target->Hull = 80;
        target->HUDIcon = 2;
        scene.AddObject(target);
        scene.AddObject(new Blip("Wingman", {-60 * kOne, 5 * kOne, 30 * kOne}, 0x07E0, 2 * kOne));
        scene.AddObject(new Blip("Freighter", {10 * kOne, 30 * kOne, 20 * kOne}, 0xFFE0, 6 * kOne));
        // A blip with negative z lies behind; the check looks for it as 0x7800, red 15 instead of
        // 31.
        scene.AddObject(new Blip("Raider behind", {30 * kOne, -20 * kOne, -50 * kOne}, 0xF800, 2 * kOne));
        scene.AddObject(new Blip("Far speck", {0, 0, 70 * kOne}, 0xFFFF, 0));
        player->pTarget = target;

        CVWINDOW window;
        window.SetSize(kWidth, kHeight);
        CVINIREAD cockpit;
        cockpit.LoadA(kCockpitFile);
        int x = 0, y = 0;
        std::wstring file;
        auto* cockpitLayer = new CVLAYER_SPRITES;
        // The same x, y and file are reused by both reads, so each layer must be made before the
        // next read overwrites them.
        game2::CVLAYER_HUD::ReadGfxItem(cockpit, "cockpit", x, y, file);
        cockpitLayer->NewSprite(file.c_str(), x, y, 0, 0, 0, 0);
        window.AddLayer(cockpitLayer, 25);
        game2::CVLAYER_HUD::ReadGfxItem(cockpit, "tubes", x, y, file);
        window.AddLayer(new CVLAYER_QBITMAP(file.c_str(), x, y), 24);
        auto* hud = new game2::CVLAYER_HUD;
        hud->pBattle = &battle;
        window.AddLayer(hud, 25);
        // Init runs before the radar is built, because SetRadarPicture reads the pRadar that the
        // HUD holds afterwards.
        hud->Init(nullptr, cockpit, player, &scene, &window);
        auto* radar = new game2::CVLAYER_RADAR(&scene, camera);
        radar->SetViewSize(480, 480);
        radar->SetRadarPicture(hud->pRadar);
        window.AddLayer(radar, 30);

        // snprintf cuts the text to the size of RadioText and always ends it with a terminator.
        std::snprintf(scene.RadioText, sizeof scene.RadioText, "%s", "Corsair inbound, weapons free");
        scene.RadioTime = 100;
        scene.WriteMsg("1", "Escort the freighter home", "");

        auto paint = [&](const std::string& what) {
            // The frame, pointer and clip are reset on every paint, so each pass starts from the
            // same grey 0x0841 (red 1, green 2, blue 1).
            std::fill(frame.begin(), frame.end(), uint16_t(0x0841));
            G3DFrame = frame.data();
            G3DClipRect = {0, 0, kWidth, 512};
            hud->Update(player);
            window.InvalidateAll();
            // The stride is 960 bytes, two per pixel, and the rectangle covers the whole frame.
            CVPAINTDATA data{16, 2, kWidth * 2, frame.data(), RECT{0, 0, kWidth, kHeight}};
            window.Paint(&data);
            const BmpImage image = FrameImage(frame.data(), kWidth, kHeight, kWidth * 2);
            std::ofstream(ProbeStartFolder() + "/renderdemo_hud2_" + what + ".bmp", std::ios::binary) << WriteBmp(image);
        };
        // Row-major: pixel (10, 2) is entry 2 * 480 + 10 = 970.
        auto at = [&frame](int px, int py) { return frame[static_cast<size_t>(py) * kWidth + static_cast<size_t>(px)]; };
        // 18 frames in: the jump button in its lit half, the target's blip in its bright half.
        game2::CVLAYER_RADAR::BlinkCounter = 0;
        for (int i = 0; i < 18; ++i) paint("target");
        const CVSPRITE* pic = hud->pRadar;
        const int cx = pic->PosX + pic->SizeX / 2, cy = pic->PosY + pic->SizeY / 2;
        int red = 0, green = 0, dim = 0;
        // Only the rectangle of the radar picture is counted, so colours drawn elsewhere by the
        // HUD do not count as blips.
        for (int py = pic->PosY; py < pic->PosY + pic->SizeY; ++py)
            for (int px = pic->PosX; px < pic->PosX + pic->SizeX; ++px) {
                red += at(px, py) == 0xF800;
                green += at(px, py) == 0x07E0;
                dim += at(px, py) == 0x7800;
            }
        expect(red > 0 && green > 0 && dim > 0, "radar at (" + std::to_string(cx) + ", " + std::to_string(cy) + "): " +
                                                    std::to_string(red) + " red (target), " + std::to_string(green) +
                                                    " green (wingman), " + std::to_string(dim) + " dim red (behind) pixels");
        // Each wide character is narrowed to a char only so the texts can be printed.
        const auto narrow = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
        expect(hud->TargetTexts[0] == L"Corsair" && hud->TargetTexts[1].find(L" km") != std::wstring::npos,
               "target lines \"" + narrow(hud->TargetTexts[0]) + "\", \"" + narrow(hud->TargetTexts[1]) + "\"");
        expect(hud->pRadioText && hud->pTopMsgText && hud->pJumpButton->IsVisible(),
               "radio line, top message and the lit jump button shown");
        // Eight paints later the target's blip is dimmed by the blink.
        for (int i = 0; i < 8; ++i) paint("blink");
        int blinking = 0;
        for (int py = pic->PosY; py < pic->PosY + pic->SizeY; ++py)
            for (int px = pic->PosX; px < pic->PosX + pic->SizeX; ++px) blinking += at(px, py) == 0xF800;
        // After 26 paints no pixel of full red 0xF800 may remain, so the target's blip must be
        // dimmed as well.
        expect(blinking == 0, "blink: the target's red blip dimmed (" + std::to_string(blinking) + " full red pixels)");
    }
    CvDeleteStocks();
    delete CvFileSys;
    CvFileSys = nullptr;
    // The frame vector is freed on return, so the global pointer is cleared rather than left
    // pointing at it.
    G3DFrame = nullptr;
    return failures;
}

}  // namespace dmtools
