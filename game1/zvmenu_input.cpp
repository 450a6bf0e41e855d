// The main menu's input: pointer events and the command texts of the page set, and
// the keys by page.
#include "game1/zvmenu.h"

#include "base/core/cvlayer_window.h"
#include "base/libc/cvvariant.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvsprite.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/cvlayer_qbitmap.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "g3d/g3dmaterial.h"
#include "game1/zvgame.h"
#include "modules/game/cvscreen_gameframe.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj.h"
#include "objects/zvscene.h"

namespace {

// Where the back control of the settings, credits and pilot pages lies.
constexpr int kBackX = 22, kBackY = 251;

}  // namespace

// Every pointer event returns 1. A press goes to the pages as UIEV_POINTER and redraws only when
// focus moved, any other type except a release just redraws, and a release becomes a tap through
// TapAt only when Presses ties its press to the page now shown.
int ZVMenu::OnStylus(int type, int x, int y, int)
{
    // Without the page set there is nothing to route to.
    if (!pPages) return 1;
    const uintptr_t param = UiPackPoint(x, y);
    // Presses is fed every event type before the branches below, so it sees the press as well as
    // the release it later judges.
    const bool here = Presses.Pointer(type, pPages->CurrentPage);
    if (type == CV_STYLUS_DOWN) {
        if (pPages->Event(UIEV_POINTER, param, nullptr) == UIRES_FOCUSCHANGED) pPages->Draw();
        return 1;
    }
    if (type != CV_STYLUS_UP) {
        pPages->Draw();
        return 1;
    }
    if (!here) {
        // Pressed on a page that has gone since, or before the menu was shown again:
        // the release ends the press (drops a pressed look) and taps nothing here.
        if (pPages->Event(UIEV_RELEASE, param, nullptr) == UIRES_FOCUSCHANGED) pPages->Draw();
        return 1;
    }
    TapAt(x, y);
    return 1;
}

// Also reached from OnKey with the back control's point, so Escape runs the same command a tap
// there would. The release goes first so a pressed look is dropped before the tap is judged, and
// the click sound plays for every tap, whatever it hits.
void ZVMenu::TapAt(int x, int y)
{
    const uintptr_t param = UiPackPoint(x, y);
    if (pPages->Event(UIEV_RELEASE, param, nullptr) == UIRES_FOCUSCHANGED) pPages->Draw();
    pZvGame->pSound->PlaySample(L"sounds/click.wav", 196);
    const wchar_t* text = nullptr;
    // Text is only read when the result is UIRES_COMMAND.
    const int result = pPages->Event(UIEV_TAP, param, &text);
    // A tap that hits no widget may hit a pilot row: those rows are sprites on the pilot layer,
    // not page widgets, so they are tested here.
    if (result == UIRES_IGNORED) {
        if (pPilotLayer) {
            PickPilotAt(x, y);
            PlaceSelection();
            UpdatePilotButtons();
        }
        pPages->Draw();
        return;
    }
    if (result != UIRES_COMMAND) {
        pPages->Draw();
        return;
    }
    // A null text becomes an empty one, which matches no named command; with the pilot list up it
    // still drops that list in RunCommand.
    OnCommand(text ? text : L"");
}

// Options are read from the page variables before every command, so each command sees the values
// now set. Refresh is skipped when RunCommand returns false, that is for exiting and for a chosen
// pilot.
void ZVMenu::OnCommand(const std::wstring& text)
{
    ApplyOptions();
    if (text == L"HELP") HelpFlag = 1;
    if (text == L"MAIN") HelpFlag = 0;
    if (RunCommand(text)) Refresh();
    EndHelpWhenLeft();
}

// Clears HelpFlag whenever the page now shown is not HELP, whichever way it was left.
void ZVMenu::EndHelpWhenLeft()
{
    if (CurrentPageName() != L"HELP") HelpFlag = 0;
}

// The page changes first so that the list is built for the pilot page; BuildPilotList replaces any
// list already shown.
void ZVMenu::BackToPilots()
{
    SetPage(L"SELECTPILOT");
    BuildPilotList();
    Refresh();
}

// Copies the settings page's variables into the game settings and pushes lighting and nebula
// pictures on to the scene and the star background when those exist.
void ZVMenu::ApplyOptions()
{
    ZVSettings& settings = pZvGame->Settings;
    // The page value is inverted: ModelLOD 0 gives MDLLod 1, any other value gives 0.
    settings.MDLLod = Var(L"ModelLOD") == 0 ? 1 : 0;
    settings.IsLight = Var(L"IsLight") != 0 ? 1 : 0;
    settings.Trails = Var(L"EngineTrail");
    settings.Nebulas = Var(L"Nebulas");
    if (pScene) pScene->IsLight = settings.IsLight;
    if (pBackLayer) {
        if (settings.Nebulas)
            pBackLayer->pStars->Flags |= G3DBG_PICTURES;
        else
            pBackLayer->pStars->Flags &= ~G3DBG_PICTURES;
    }
}

// Returns false only for *EXIT and *PILOTSELECTED. Each named command is tested before the
// pilot-layer branch, so any other text drops a shown pilot list, and *BUTTON name keys are typed
// only while no pilot list exists.
bool ZVMenu::RunCommand(const std::wstring& text)
{
    ZVSettings& settings = pZvGame->Settings;
    CVSOUND* sound = pZvGame->pSound;
    // Only LEV1 to LEV5 match, giving face phases 0 to 4: "LEV3" gives 2, while "LEV6" or "LEV10"
    // fall through to the later branches.
    if (text.size() == 4 && text.compare(0, 3, L"LEV") == 0 && text[3] >= L'1' && text[3] <= L'5') {
        SetKFacePhase(text[3] - L'1');
    } else if (text == L"*INVERT") {
        settings.ReverseControl = Var(L"SWAP");
    } else if (text == L"*CLOSECREDITS") {
        CloseCredits();
        SetPage(L"MAIN");
    } else if (text == L"*CREDITS") {
        OpenCredits();
    } else if (text == L"*TURNROLL") {
        settings.SteeringMode = Var(L"ISMOVE");
    } else if (text == L"*MVOLUME") {
        settings.MusicVolume = Var(L"MUSICVOLUME");
        // The page value is scaled by 64, so a setting of 3 gives the sound system 192.
        sound->SetMusicVolume(settings.MusicVolume * 64);
    } else if (text == L"*SVOLUME") {
        settings.SoundVolume = Var(L"SOUNDVOLUME");
        sound->SetSoundVolume(settings.SoundVolume * 64);
    } else if (text == L"*SQUALITY") {
        settings.SoundQuality = Var(L"SOUNDQUALITY");
        sound->SetQuality(settings.SoundQuality, 0);
    } else if (text == L"*CHGAMMA") {
        ChangeGamma();
    } else if (text == L"*NEWPILOT") {
        NewPilot();
    } else if (text == L"*CONTROL_DEFAULT") {
        // The defaults are copied over the whole key table and installed before the binding is
        // shown again.
        std::copy(std::begin(ZvDefaultKeys), std::end(ZvDefaultKeys), settings.Keys);
        pZvGame->InstallKeyTable();
        ShowKeyBinding();
    } else if (text == L"*CCONTROL" || text == L"*CONTROLS") {
        ShowKeyBinding();
    } else if (text == L"*TOCONTROLS") {
        SetPage(L"CONTROLS");
        ShowKeyBinding();
    } else if (text == L"*CTRL_OK") {
        // The "Other" key text sprite belongs only to the controls page, so it goes when that page
        // is left.
        if (pOtherKey) pKeyLayer->DeleteSprite(pOtherKey);
        pOtherKey = nullptr;
        SetPage(L"MAIN");
    } else if (text == L"*EXIT") {
        pZvGame->Exit();
        return false;
    } else if (text == L"*ROTO") {
        // Where *TURNROLL copies ISMOVE, this stores its inverse.
        settings.SteeringMode = Var(L"ISMOVE") == 0 ? 1 : 0;
    } else if (text == L"SELECTPILOT") {
        // Builds a list only if none is shown, so a second SELECTPILOT command does not rebuild
        // it.
        if (!pPilotLayer) BuildPilotList();
    } else if (text == L"*PILOTSELECTED") {
        ChoosePilot();
        // False even when no pilot is current and ChoosePilot does nothing.
        return false;
    } else if (text == L"*DELPILOT") {
        DeletePilot();
    } else if (text == L"*ADDPILOT") {
        AddPilot();
    } else if (pPilotLayer) {
        DropPilotList();
    } else if (text.compare(0, 7, L"*BUTTON") == 0) {
        TypeName(text);
    }
    return true;
}

// The page is set first, then any earlier credits layer is removed, so only one credits layer ever
// lives in the window. The layer's place and size come from page variables. The top and bottom
// sprites sit at depth 100 and the credits text at 10; only the credits text is kept in pCredits.
void ZVMenu::OpenCredits()
{
    SetPage(L"CREDITS");
    CloseCredits();
    pCreditsLayer = new CVLAYER_SPRITES;
    pWindow->AddLayerAt(pCreditsLayer, Var(L"CREDITLAYER_POSX"), Var(L"CREDITLAYER_POY"), Var(L"CREDITLAYER_SIZEX"),
                        Var(L"CREDITLAYER_SIZEY"), 10000);
    pCreditsLayer->SizeX = static_cast<uint32_t>(Var(L"CREDITLAYER_SIZEX"));
    pCreditsLayer->SizeY = static_cast<uint32_t>(Var(L"CREDITLAYER_SIZEY"));
    pCreditsLayer->NewSprite(L"credits/top.spr", Var(L"CREDITS_TOPX"), Var(L"CREDITS_TOPY"), 100, 0, 0, 0);
    pCreditsLayer->NewSprite(L"credits/bottom.spr", Var(L"CREDITS_BOTTOMX"), Var(L"CREDITS_BOTTOMY"), 100, 0, 0, 0);
    pCredits = pCreditsLayer->NewSprite(L"credits/credits.spr", Var(L"CREDITSX"), Var(L"CREDITSY"), 10, 0, 0, 0);
}

// With no layer open this only clears the two pointers.
void ZVMenu::CloseCredits()
{
    if (pCreditsLayer) pWindow->DeleteLayer(pCreditsLayer);
    pCreditsLayer = nullptr;
    pCredits = nullptr;
}

// The wait sprite is added and the screen painted before the slow reloads, so it is visible while
// bitmaps, materials and the title are reloaded under the new gamma. The camera's back colour is
// reset last, after the redraw.
void ZVMenu::ChangeGamma()
{
    auto* wait = new CVSPRITE;
    wait->Load(L"menu/wait.spr", 1, 0);
    pUiLayer->AddSprite(wait, 120, 160, 1000, 0, 0, 0);
    CvPaintScreen();
    pZvGame->Settings.Gamma = Var(L"GAMMA");
    pZvGame->SetGamma();
    CvBmpStock->ReloadAll();
    G3DMaterialReloadAll();
    pTitleLayer->Reload();
    pPages->Draw();
    pCamera->ResetBackColor();
}

// Returns 0 after Escape has been handled (quit, back or leaving Help) and 1 otherwise. Only key
// releases act.
int ZVMenu::OnKey(int type, int gameKey, int vk)
{
    if (!pPages) return 1;
    // A key pressed on another page, or on an earlier showing of this one, acts nowhere.
    const bool here = Presses.Key(type, vk, pPages->CurrentPage);
    // Presses has already seen the press, so a down event needs nothing more.
    if (type != CV_KEY_UP) return 1;
    // Help's meaning of Escape lasts only while Help is shown, however it was left.
    EndHelpWhenLeft();
    if (!here) return 1;
    // The page name is copied before any handler changes the page; the CREDITS test below relies
    // on this copy after SetPage.
    const std::wstring page = CurrentPageName();
    if (gameKey == CV_GAMEKEY_ESCAPE) {
        if (page == L"MAIN") {
            if (CvGameFrame) CvGameFrame->Quit();
            return 0;
        }
        if (page == L"SETTINGS" || page == L"CREDITS" || page == L"SELECTPILOT") {
            // Not the pointer's release: a pointer held meanwhile keeps its own press.
            TapAt(kBackX, kBackY);
            return 0;
        }
        // NEW PILOT goes back to the pilots, as its BACK does (Help says Escape goes back).
        if (page == L"ADDPILOT") {
            BackToPilots();
            return 0;
        }
        // Escape on any page not named above acts only while HelpFlag is set; otherwise it falls
        // through, so on CONTROLS Escape is captured as a binding.
        if (HelpFlag) {
            SetPage(L"MAIN");
            HelpFlag = 0;
            pPages->Draw();
            UpdatePilotButtons();
            UpdateSceneMode();
            return 0;
        }
    }
    // On the controls page every other released key, Back included, is bound to the chosen
    // control.
    if (page == L"CONTROLS") {
        CaptureKey(vk);
        return 1;
    }
    if (page == L"ADDPILOT" && gameKey == CV_GAMEKEY_BACK) {
        BackToPilots();
        return 1;
    }
    if ((page == L"SETTINGS" || page == L"CREDITS") && gameKey == CV_GAMEKEY_BACK) {
        SetPage(L"MAIN");
        // The test uses the page name saved before SetPage, so closing the credits still happens
        // after the switch to MAIN.
        if (page == L"CREDITS") CloseCredits();
        DropPilotList();
        Refresh();
        return 1;
    }
    if (page == L"SELECTPILOT") {
        // With no pilots last is -1. A current pilot of -1 means none is chosen, so arrows do
        // nothing until one is picked; with 3 pilots, Right from index 2 stays at 2.
        const int last = static_cast<int>(pZvGame->Settings.Pilots.size()) - 1;
        int& current = pZvGame->nCurrentPilot;
        if (gameKey == CV_GAMEKEY_LEFT || gameKey == CV_GAMEKEY_UP) {
            if (current != 0 && current != -1) {
                --current;
                PlaceSelection();
                UpdatePilotButtons();
            }
        } else if (gameKey == CV_GAMEKEY_RIGHT || gameKey == CV_GAMEKEY_DOWN) {
            if (current != last && current != -1) {
                ++current;
                PlaceSelection();
                UpdatePilotButtons();
            }
        } else if (gameKey == CV_GAMEKEY_RETURN) {
            if (current != -1) ChoosePilot();
        } else if (gameKey == CV_GAMEKEY_BACK) {
            SetPage(L"MAIN");
            DropPilotList();
            Refresh();
        }
    }
    return 1;
}
