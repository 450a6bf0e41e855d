#include "game1/zvdebriefing.h"

#include <algorithm>

#include "base/core/cvlayer_window.h"
#include "base/libc/cverror.h"
#include "base/libc/cvrandom.h"
#include "base/libc/cvtools.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dtables.h"
#include "game1/zvgame.h"
#include "game1/zvmissionpack.h"
#include "game1/zvpilot.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "objects/zvfireworks.h"
#include "objects/zvscene.h"
#include "platform/platform.h"

#include <cwchar>

namespace {

constexpr uint32_t kAlphaPixel = 0x2;    // sprite flag ALPHA_PIXEL
constexpr uint32_t kBltLighten = 0x1000;  // sprite flag BLT_LIGHTEN
constexpr int32_t kOne = 0x10000;         // 1.0 in 16.16

}  // namespace

ZVDebriefing::ZVDebriefing(CVDISPLAY* display) : CVSCREEN(display, "Debriefing") {}

void ZVDebriefing::SetInitialInterval() { Interval = 120; }

CVZVGame* ZVDebriefing::Game() const { return ZvOwnerGame(this); }

void ZVDebriefing::Activate(void* param)
{
    if (param) {
        const auto* record = static_cast<const ZVDebriefingRecord*>(param);
        Text = record->Text;
        Result = record->Result;
        Status = record->Status;
    }
    Create();
}

void ZVDebriefing::Deactivate() { Release(); }

int ZVDebriefing::BackgroundIndex(int status)
{
    return status != ZV_STATUS_ACCOMPLISHED ? status + 2 : CvRand() % 3;
}

void ZVDebriefing::Book()
{
    CVZVGame* game = Game();
    ZVPilot* p = game ? game->CurrentPilot() : nullptr;
    Final = 0;
    if (!p) return;
    // A mission outside the campaign order has index -1 and never counts.
    const bool progressMission = game->nMissionIndex == p->Progress;
    ++p->Flown;
    switch (Status) {
    case ZV_STATUS_ACCOMPLISHED:
        ++p->Successful;
        if (progressMission) {
            ++p->Progress;
            ++p->ProgressWins;
            // A win after raising the difficulty puts it back to the pilot's minimum.
            if (p->MinDifficulty < game->nDifficulty) p->Difficulty = p->MinDifficulty;
        }
        break;
    case ZV_STATUS_WASTED:
        ++p->Wasted;
        if (progressMission) ++p->ProgressLosses;
        break;
    case ZV_STATUS_FAILED:
        ++p->Failed;
        if (progressMission) ++p->ProgressFailures;
        break;
    default:
        break;
    }
    p->Rank = ZvPilotRank(p->ProgressWins, p->ProgressFailures, p->ProgressLosses);
}

void ZVDebriefing::Create()
{
    Interval = 33;
    pFinalView = nullptr;
    pFinalBackground = nullptr;
    // A pause belongs to the page set it was set on, which each activation makes anew.
    Paused = 0;
    Book();
    CVZVGame* game = Game();
    if (!game) return;
    game->pSound->PlayMusic(L"music\\title.xm", 128);
    if (!pDisplay) return;
    const ZVPilot* p = game->CurrentPilot();
    if (Status == ZV_STATUS_ACCOMPLISHED && p && p->Progress == ZV_FINAL_PROGRESS &&
        game->nMissionIndex == ZV_FINAL_MISSION_INDEX) {
        BuildFinal();
        return;
    }
    BuildLayout();
    CvSrand(GetTickCount());
    AddPicture(pBackgroundLayer, GfxName("DebriefingBG", BackgroundIndex(Status)), 0, 0, 1000, 0);
}

std::wstring ZVDebriefing::GfxName(const char* key, int index) const
{
    const CVZVGame* game = Game();
    CV_ASSERT(game && game->pMissionPack);
    return CvWiden(game->pMissionPack->GetGfxString("gfx", key, index));
}

CVSPRITE* ZVDebriefing::AddPicture(CVLAYER_SPRITES* layer, const std::wstring& name, int x, int y, int z,
                                   uint32_t flags)
{
    // A name the pack lacks shows no picture (the loader would report the empty name
    // as a missing file); a named file that is missing stays the file report.
    if (name.empty()) return nullptr;
    auto* sprite = new CVSPRITE;
    if (!sprite->LoadBitmapAt(name.c_str(), x, y, z, flags, 1, 0)) {
        delete sprite;
        return nullptr;
    }
    layer->AddSprite(sprite, x, y, z, 0, 0, 0);
    return sprite;
}

int ZVDebriefing::TextStartY() const
{
    const int textHeight = pTextSprite ? static_cast<int>(pTextSprite->SizeY) : 0;
    return static_cast<int>(pTextLayer->SizeY) - textHeight / 2;
}

void ZVDebriefing::BuildLayout()
{
    pWindow = CreateWindowAt(0, 0, 480, 272, 0);
    pBackgroundLayer = new CVLAYER_SPRITES;
    pTextLayer = new CVLAYER_SPRITES;
    pCoverLayer = new CVLAYER_SPRITES;
    pMenuLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pBackgroundLayer, 10);
    pWindow->AddLayer(pTextLayer, 20);
    pWindow->AddLayer(pCoverLayer, 30);
    pWindow->AddLayer(pMenuLayer, 40);

    pMenu = new UIMENU(pMenuLayer);
    pMenu->Load(L"menu/deb_menu.def");
    pMenu->Activate();

    pTextLayer->PosX = pMenu->GetVar(L"TEXTLAYER_X");
    pTextLayer->PosY = pMenu->GetVar(L"TEXTLAYER_Y");
    pTextLayer->SetSize(static_cast<uint32_t>(pMenu->GetVar(L"TEXTLAYER_SX")),
                        static_cast<uint32_t>(pMenu->GetVar(L"TEXTLAYER_SY")));

    AddPicture(pBackgroundLayer, GfxName("DebriefingMonitor", 0), pMenu->GetVar(L"MONITORX"),
               pMenu->GetVar(L"MONITORY"), 1, 0);
    AddPicture(pCoverLayer, GfxName("DebriefingCover", 0), pMenu->GetVar(L"COVERX"), pMenu->GetVar(L"COVERY"), 900,
               kAlphaPixel);
    AddPicture(pCoverLayer, GfxName("DebriefingCover", 1), pMenu->GetVar(L"COVER2X"), pMenu->GetVar(L"COVER2Y"), 900,
               kAlphaPixel);

    CVFONT* font = Game()->pMissionPack->StandardFont.get();
    CV_ASSERT(font);
    std::wstring wide = CvWiden(Text);
    // The text starts 20 pixels in and wraps so that it ends 10 before the layer's
    // right edge: wrapped at the layer's width less 10 it would run past the edge, where
    // the layer cuts it off.
    pTextSprite = font->CreateTextSprite(wide.data(), std::max(static_cast<int>(pTextLayer->SizeX) - 30, 1), 0, 0, 0,
                                         0, -1, 0);
    if (pTextSprite) pTextLayer->AddSprite(pTextSprite, 20, TextStartY(), 10, 0, kBltLighten, 0);

    pMenu->Draw();
}

void ZVDebriefing::BuildFinal()
{
    Final = 1;
    BuildLayout();
    AddPicture(pBackgroundLayer, GfxName("FinalBGBG", 0), 0, 0, 10, 0);
    CVZVGame* game = Game();
    game->pSound->PlayMusic(L"music\\title.xm", 128);
    const std::wstring picture = GfxName("FinalBG", 0);
    if (!picture.empty()) {
        pFinalPicture = new CVLAYER_QBITMAP(picture.c_str(), 0, 0);
        pWindow->AddLayer(pFinalPicture, 100);
    }

    pFinalScene = new ZVScene(nullptr, game->IsLight(), game->Trails());
    pFinalScene->CollisionsOn = 0;
    // The title scene's camera: a 180 x 240 view at the window's left edge.
    pFinalCamera = new G3DCamera(0, 240, 0, 180, 1365, 682, 256);
    pFinalBackground = new CVLAYER_3DBACKGROUND(pFinalScene, pFinalCamera, 0);
    pFinalView = new CVLAYER_3DVECTOR(pFinalScene, pFinalCamera);
    pWindow->AddLayer(pFinalBackground, 10);
    pWindow->AddLayer(pFinalView, 20);
    // Billboards (the fireworks' sprites) are blitted through the scene's owner.
    pFinalScene->pOwner = pFinalView;
    pFinalBackground->SetViewSize(240, 240);
    pFinalView->SetViewSize(static_cast<uint32_t>(pFinalCamera->Right - pFinalCamera->Left),
                            static_cast<uint32_t>(pFinalCamera->Bottom - pFinalCamera->Top));
    for (CVLAYER* layer : {static_cast<CVLAYER*>(pFinalBackground), static_cast<CVLAYER*>(pFinalView)}) {
        layer->PosX = pFinalCamera->Left;
        layer->PosY = 0;
    }
    pFinalBackground->pStars->OnAdd();

    pFinalCamera->SetAxes(G3DVector(0, 0, kOne), G3DVector(0, -kOne, 0));
    pFinalCamera->SetPosition(G3DPosition(0, 0, 0));
    pFinalScene->SetCamera(pFinalCamera);
}

ZVFireworks* ZVDebriefing::LaunchFirework()
{
    if (CvRand() % 25 != 0) return nullptr;
    auto* shell = new ZVFireworks(ZVFIREWORK_SHELL);
    shell->SetStyle(pFinalScene, CvRand() % 5 + 1);
    shell->Speed = 0x4000;
    shell->TTL = 25 + CvRand() % 15;
    const G3DAngle heading = (CvRand() % 2048) / 8 - 128;
    const G3DAngle roll = (CvRand() % 2048) / 4;
    shell->SetRotation(-1024, heading, roll, 0x10000);
    // Radius 21 at 1279 angle units (sine entries are 2.30; >> 14 gives 16.16), then
    // up to 4.0 further along x.
    const int64_t x = static_cast<int64_t>(G3DSinTable[2303] >> 14) * 21 + static_cast<int64_t>(CvRand()) * 8;
    const int64_t z = static_cast<int64_t>(G3DSinTable[1279] >> 14) * 21;
    shell->Pos.Set(x, 0x28000, z);
    pFinalScene->AddObject(shell);
    return shell;
}

void ZVDebriefing::LaunchFireworks()
{
    if (!pFinalScene) return;
    LaunchFirework();
    pFinalScene->Update(nullptr);
}

void ZVDebriefing::Release()
{
    // The final view layer deletes the final scene, which deletes its objects and
    // its camera.
    if (pWindow) DeleteWindow(pWindow);
    pWindow = nullptr;
    pFinalView = nullptr;
    pFinalBackground = nullptr;
    pFinalPicture = nullptr;
    pFinalScene = nullptr;
    pFinalCamera = nullptr;
    pBackgroundLayer = pTextLayer = pCoverLayer = pMenuLayer = nullptr;
    pTextSprite = nullptr;
    delete pMenu;
    pMenu = nullptr;
    Text.clear();
}

void ZVDebriefing::PrePaint()
{
    if (!pFinalView) return;
    pFinalView->Invalidate();
    pFinalBackground->Invalidate();
}

void ZVDebriefing::Tick()
{
    ++nTicks;
    if (Final) LaunchFireworks();
    if (!Paused && nTicks % 3 == 0 && pTextSprite)
        pTextSprite->SetPos(pTextSprite->PosX, pTextSprite->PosY - 1, pTextSprite->PosZ);
}

int ZVDebriefing::OnStylus(int type, int x, int y, int)
{
    const bool here = Presses.Pointer(type, 0);
    if (!pMenu) return 1;
    const uintptr_t point = UiPackPoint(x, y);
    if (type == CV_STYLUS_MOVE || type == CV_STYLUS_DOWN) {
        if (pMenu->Event(UIEV_POINTER, point, nullptr) == UIRES_FOCUSCHANGED) pMenu->Draw();
        return 1;
    }
    if (type != CV_STYLUS_UP) return 1;
    if (pMenu->Event(UIEV_RELEASE, point, nullptr) == UIRES_FOCUSCHANGED) pMenu->Draw();
    // The release of a press made before the screen was shown drops the pressed look
    // and taps nothing.
    if (!here) return 1;
    const wchar_t* text = nullptr;
    if (pMenu->Event(UIEV_TAP, point, &text) == UIRES_COMMAND && text) {
        if (std::wcscmp(text, L"NEXT") == 0) {
            Game()->ReturnHome();
            return 1;
        }
        if (std::wcscmp(text, L"REPLAY") == 0) {
            if (pTextSprite) pTextSprite->SetPos(pTextSprite->PosX, TextStartY(), pTextSprite->PosZ);
        } else if (std::wcscmp(text, L"*PAUSE") == 0) {
            Paused = pMenu->GetVar(L"PSD");
        }
    }
    pMenu->Draw();
    return 1;
}

int ZVDebriefing::OnKey(int type, int, int vk)
{
    // Only a key pressed since the screen was shown leaves it: one held as the flight
    // ended, or a debug key (whose press never reaches a screen), stays.
    const bool here = Presses.Key(type, vk, 0);
    if (type != CV_KEY_UP || !here) return 0;
    if (Game()) Game()->ReturnHome();
    return 1;
}
