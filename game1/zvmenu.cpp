/*
 * Runs the first game's main menu screen. Activate builds the window and its layers, loads the
 * page set, copies the settings into its variables, and then builds the title scene: a star
 * background with sky pictures, three spinning stations and a turning camera. Tick scrolls the
 * open credits and, only in title mode, turns the camera and pulses the light. Refresh brings the
 * pilot buttons, the scene mode and the page drawing up to date, in that order. Deactivate frees
 * the page set before the window, and the stations' object table after it.
 */
#include "game1/zvmenu.h"

#include "base/core/cvlayer_window.h"
#include "base/libc/cvvariant.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dtables.h"
#include "game1/zvgame.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"
#include "objects/zvasteroid.h"
#include "objects/zvscene.h"
#include "plugins/script/vobjecttable.h"
#include "platform/platform.h"

namespace {

// One in the 16.16 fixed-point values that the 3D code takes.
constexpr int32_t kOne = 0x10000;

// The title view: the left 180 x 240 pixels of the frame.
constexpr uint16_t kViewTop = 0, kViewBottom = 240, kViewLeft = 0, kViewRight = 180;

// A picture placed on the star background; each number goes through G3DAngle before use.
struct SkyPicture {
    const char* name;
    int32_t azimuth, elevation, halfWidth, halfHeight;
};
constexpr SkyPicture kSkyPictures[] = {
    {"gfx/background/sun_5.bmp", 350, 913, 150, 200},    {"gfx/background/planet_5.bmp", 1250, 1124, 150, 150},
    {"gfx/background/cloud_8.bmp", 1900, 800, 100, 150}, {"gfx/background/cloud_10.bmp", 2500, 1124, 150, 200},
    {"gfx/background/cloud_1.bmp", 3400, 950, 200, 300}, {"gfx/background/sun_2.bmp", 3900, 1100, 70, 70},
};

// A 16.16 value of the sine table.
int32_t Sine(int32_t index) { return G3DSinTable[index & 4095] >> 14; }

// The frame size comes from the variant table on every call, so layout follows the running
// variant.
int FrameWidth() { return CvGetVariantTable().frameWidth; }
int FrameHeight() { return CvGetVariantTable().frameHeight; }

}  // namespace

ZVMenu::ZVMenu(CVDISPLAY* display) : CVSCREEN(display, "Menu") { Interval = 15; }

ZVMenu::~ZVMenu() = default;

// Without a page set, every variable reads as 0.
int32_t ZVMenu::Var(const wchar_t* name) const { return pPages ? pPages->GetVar(name) : 0; }

void ZVMenu::Activate(void*)
{
    pZvGame = ZvOwnerGame(this);
    ZVSettings& settings = pZvGame->Settings;

    // ShownPage is cleared so that the first paint pass names its page on the debug channel again.
    pOtherKey = nullptr;
    ShownPage.clear();
    pZvGame->pSound->PlayMusic(L"music\\title.xm", 128);
    Interval = 15;

    pWindow = CreateWindowAt(0, 0, FrameWidth(), FrameHeight(), 0);
    CreditsCounter = 0;

    pLightLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pLightLayer, 160);
    pKeyLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pKeyLayer, 260);
    pLight = new CVSPRITE;
    pUiLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pUiLayer, 50);

    pPages = std::make_unique<UIMENU>(pUiLayer);
    pPages->Load(L"menu\\menu.def");
    pPages->Activate();

    // The light is loaded only after the page set, because its place comes from the page variables
    // DRVLIGHTX and DRVLIGHTY.
    pLight->Load(L"gfx/drav_light.spr", 1, 0);
    pLightLayer->AddSprite(pLight, Var(L"DRVLIGHTX"), Var(L"DRVLIGHTY"), 0, 0, 0, 0);

    pPages->SetVar(L"SWAP", settings.ReverseControl);
    pPages->SetVar(L"ISMOVE", settings.SteeringMode);
    pPages->SetVar(L"Gamma", settings.Gamma);
    // The page variable is the inverse of the setting: MDLLod 0 gives 1, and any other value gives
    // 0.
    pPages->SetVar(L"ModelLOD", settings.MDLLod == 0 ? 1 : 0);
    pPages->SetVar(L"IsLight", settings.IsLight);
    pPages->SetVar(L"Nebulas", settings.Nebulas);
    pPages->SetVar(L"Enginetrail", settings.Trails);
    pPages->SetVar(L"MUSICVOLUME", settings.MusicVolume);
    pPages->SetVar(L"SOUNDVOLUME", settings.SoundVolume);
    pPages->SetVar(L"SOUNDQUALITY", settings.SoundQuality);
    // The difficulty variable starts at 0 on every activation.
    pPages->SetVar(L"DIFF", 0);
    pPages->Draw();

    pTitleLayer = new CVLAYER_QBITMAP(L"menu/mainmenu_bg.bmp", 0, 0);
    pWindow->AddLayer(pTitleLayer, 40);

    BuildTitleScene();

    CVFONT* font = pPages->GetFont(L"9pt_tahomagray");
    char version[] = "1.0";
    CVSPRITE* text = font->CreateTextSpriteA(version, 1000, 0, 0, 0, 0, -1, 0);
    // The version text sits 3 pixels from the right edge, on the bottom edge; a 20-pixel-wide text
    // in a 320-pixel frame goes at x = 297.
    pLightLayer->AddSprite(text, FrameWidth() - 3 - text->SizeX, FrameHeight() - text->SizeY, 100, 0, 0, 0);

    // A null credits layer keeps Tick from scrolling until credits are opened.
    pCreditsLayer = nullptr;
}

void ZVMenu::BuildTitleScene()
{
    const ZVSettings& settings = pZvGame->Settings;
    pScene = new ZVScene(nullptr, settings.IsLight, settings.Trails);
    pCamera = new G3DCamera(kViewTop, kViewBottom, kViewLeft, kViewRight, 1365, 682, 256);

    pBackLayer = new CVLAYER_3DBACKGROUND(pScene, pCamera, settings.Nebulas ? 7 : 5);
    pViewLayer = new CVLAYER_3DVECTOR(pScene, pCamera);
    pWindow->AddLayer(pBackLayer, 10);
    pWindow->AddLayer(pViewLayer, 20);
    // The background fills the whole frame, while the 3D view covers only the 180 x 240 title
    // view.
    pBackLayer->SetViewSize(static_cast<uint32_t>(FrameWidth()), static_cast<uint32_t>(FrameHeight()));
    pBackLayer->PosX = pCamera->Left;
    pBackLayer->PosY = 0;
    pViewLayer->SetViewSize(kViewRight - kViewLeft, kViewBottom - kViewTop);
    pViewLayer->PosX = pCamera->Left;
    pViewLayer->PosY = 0;

    G3DBGStars* stars = pBackLayer->pStars.get();
    stars->StarNum = 1000;
    for (const SkyPicture& p : kSkyPictures)
        stars->AddSprite(p.name, G3DAngle(p.azimuth), G3DAngle(p.elevation), G3DAngle(p.halfWidth),
                         G3DAngle(p.halfHeight));
    // OnAdd is called once, after the star count and every sky picture are set.
    stars->OnAdd();

    // The orbit angle falls by one each title tick; Sine masks it with 4095, so it wraps around.
    OrbitAngle = 1950;
    CameraForward = G3DVector(0, 0, kOne);
    CameraUp = G3DVector(0, -kOne, 0);
    pCamera->SetAxes(CameraForward, CameraUp);
    pCamera->SetPosition(G3DPosition(0, 0, 0));
    pScene->SetCamera(pCamera);

    AddStations();
}

void ZVMenu::AddStations()
{
    struct Station {
        const char* model0;
        const char* model12;
        int64_t x, y, z;
    };
    // Positions are scaled sine-table values kept in 64 bits, and are placed after each station's
    // matrix is updated.
    const Station stations[] = {
        {"fed/fed_base_900.g3d", "fed/fed_base_318.g3d", int64_t{Sine(3754)} << 4, -2 * kOne,
         int64_t{Sine(2730)} << 4},
        {"pir/pir_base_898.g3d", "pir/pir_base_278.g3d", int64_t{Sine(2388)} * 21, kOne / 2, int64_t{Sine(1364)} * 21},
        {"luc/luc_base_960.g3d", "luc/luc_base_299.g3d", int64_t{Sine(1024)} * 60, -3 * kOne, int64_t{Sine(0)} * 60},
    };
    pTitleObjects = std::make_unique<VObjectTable>();
    // While this scope lives, the stations created below register in this activation's own table.
    VObjectTable::Scope scope(*pTitleObjects);
    for (const Station& s : stations) {
        auto* station = new ZVAsteroid;
        station->SetModel(s.model0, 100 * kOne, s.model12, 200 * kOne, s.model12, 300 * kOne, 0, 0);
        station->AngleX = station->AngleY = station->AngleZ = 0;
        station->SpinX = 0;
        // Each station spins only about its Y axis.
        station->SpinY = -0x8000;
        station->SpinZ = 0;
        station->Hull = 1;
        station->UpdateMatrix();
        station->Pos = G3DPosition(s.x, s.y, s.z);
        pScene->AddObject(station);
    }
}

void ZVMenu::Deactivate()
{
    // The page set draws into the UI layer, which the window owns, so it has to go before the
    // window.
    if (pPages) {
        pPages->Deactivate();
        pPages.reset();
    }
    if (pWindow) DeleteWindow(pWindow);
    pWindow = nullptr;
    pTitleObjects.reset();  // after the stations, which went with the view layer
    // Deleting the window has freed these layers and sprites; nulling them keeps ShowTitleScene,
    // HideTitleScene and PrePaint from touching them.
    pUiLayer = pPilotLayer = pLightLayer = pKeyLayer = pCreditsLayer = nullptr;
    pViewLayer = nullptr;
    pBackLayer = nullptr;
    pTitleLayer = nullptr;
    pSelection = pCredits = pLight = pOtherKey = nullptr;
    pScene = nullptr;
    pCamera = nullptr;
}

void ZVMenu::PrePaint()
{
    // Both 3D layers are marked for redraw on every pass, since the camera moves each tick.
    if (pViewLayer) pViewLayer->Invalidate();
    if (pBackLayer) pBackLayer->Invalidate();
    // On the debug channel (DRAVIMONT_DEBUG_OUTPUT=1): the page this pass shows when
    // it is another than the last pass showed; input from then on reaches that page.
    // For whoever drives the program from outside and waits for a page rather than
    // for a time.
    if (const std::wstring page = CurrentPageName(); page != ShownPage) {
        ShownPage = page;
        OutputDebugStringW((L"menu: page " + page + L"\n").c_str());
    }
}

void ZVMenu::Tick()
{
    if (pCreditsLayer && pCredits) {
        ++CreditsCounter;
        // The credits rise one pixel every second tick and stop once their bottom meets the
        // frame's bottom; 600-pixel credits in a 240-pixel frame stop at y = -360.
        const int32_t stop = FrameHeight() - pCredits->SizeY;
        if (CreditsCounter % 2 == 0 && pCredits->PosY != stop) {
            pCredits->SetPos(pCredits->PosX, pCredits->PosY - 1, pCredits->PosZ);
            pCreditsLayer->InvalidateSprite(pCredits);
        }
    }
    // The camera, the stations and the light move only while the title layers show.
    if (SceneMode != ZV_MENU_TITLE || !pScene) return;

    const int32_t a = OrbitAngle;
    // An index 1024 entries ahead in the 4096-entry table gives the other component, so the
    // forward axis stays in the x-z plane as the angle changes.
    CameraForward = G3DVector(Sine(a + 1024), 0, Sine(a));
    pCamera->SetAxes(CameraForward, CameraUp);
    --OrbitAngle;
    pScene->Update(pCamera);

    int32_t c = LightCounter;
    // Alpha is updated on even counts only: it climbs from 10 at c = 0 to 32 at c = 64, then
    // falls; at c = 126, (64 - 63) * 22 / 32 + 10 = 10, so the counter restarts.
    if (c % 2 == 0) {
        int32_t alpha = 0;
        if (c <= 64) {
            alpha = (c / 2) * 22 / 32 + 10;
        } else {
            alpha = (64 - c / 2) * 22 / 32 + 10;
            if (alpha == 10) c = 0;
        }
        pLight->SetAlpha(static_cast<uint32_t>(alpha));
        pLightLayer->InvalidateSprite(pLight);
    }
    LightCounter = c + 1;
}

std::wstring ZVMenu::CurrentPageName() const
{
    const UIPAGE* page = pPages ? pPages->CurrentPageObject() : nullptr;
    return page ? page->Name : std::wstring();
}

// Only page MAIN counts as title mode; every other page, and no page at all, hides the title.
int32_t ZVMenu::GetSceneMode() const { return CurrentPageName() == L"MAIN" ? ZV_MENU_TITLE : ZV_MENU_NOTITLE; }

void ZVMenu::ShowTitleScene()
{
    if (!pBackLayer) return;
    // Only bit 0 of Visible is set here, and every other bit is left as it was.
    pBackLayer->Visible |= 1;
    pViewLayer->Visible |= 1;
    pLightLayer->Visible |= 1;
    pTitleLayer->Visible |= 1;
}

void ZVMenu::HideTitleScene()
{
    if (!pBackLayer) return;
    pBackLayer->Visible &= ~1u;
    pViewLayer->Visible &= ~1u;
    pLightLayer->Visible &= ~1u;
    pTitleLayer->Visible &= ~1u;
}

void ZVMenu::UpdateSceneMode()
{
    const int32_t mode = GetSceneMode();
    // Moving between two non-title modes changes nothing but the stored mode.
    if (mode == SceneMode) return;
    if (mode == ZV_MENU_TITLE)
        ShowTitleScene();
    else if (SceneMode == ZV_MENU_TITLE)
        HideTitleScene();
    SceneMode = mode;
}

void ZVMenu::SetPage(const wchar_t* page)
{
    if (pPages) pPages->SetPage(page);
}

void ZVMenu::DrawPages()
{
    if (pPages) pPages->Draw();
}

void ZVMenu::Refresh()
{
    // The scene mode is settled before the pages are drawn.
    UpdatePilotButtons();
    UpdateSceneMode();
    DrawPages();
}
