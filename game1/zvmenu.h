// The first game's main menu ("Menu"): the title scene (a camera turning past three
// space stations over a star background, the title picture, a pulsing light and the
// version text) beside the page set "menu\menu.def", through which the player changes
// the options, rebinds the controls, reads the help and the scrolling credits, makes,
// deletes and chooses pilots, and leaves the game.
#pragma once

#include "base/core/cvscreen.h"
#include "g3d/g3dvector.h"

#include <cstdint>
#include <memory>
#include <string>

class CVLAYER_3DBACKGROUND;
class CVLAYER_3DVECTOR;
class CVLAYER_QBITMAP;
class CVLAYER_SPRITES;
class CVSPRITE;
class CVWINDOW;
class CVZVGame;
class G3DCamera;
class UIMENU;
class UIOBJECT;
class VObjectTable;
class ZVScene;

// The scene mode while the title layers show (page MAIN), and while they are hidden.
constexpr int32_t ZV_MENU_TITLE = 2;
constexpr int32_t ZV_MENU_NOTITLE = 100;
// The name being typed keeps at most this many characters.
constexpr size_t ZV_MENU_NAME_MAX = 8;

// The controls page's text for a key no control has by default: "Other :" and the
// virtual-key code in lower-case hexadecimal.
std::string ZvOtherKeyText(int vk);

class ZVMenu : public CVSCREEN {
public:
    explicit ZVMenu(CVDISPLAY* display);
    ~ZVMenu() override;

    // Builds the window, layers, page set and title scene for the game that owns the
    // screen (the transitions pass that game as the parameter; the owner is read). The
    // screen switch has forgotten the presses of the last activation.
    void Activate(void* param) override;
    // Leaves and deletes the page set, then deletes the window with its layers, which
    // take the title scene, its stations and its camera with them.
    void Deactivate() override;
    // The title view and its star background are redrawn every frame.
    void PrePaint() override;
    // Credits scroll, then (page MAIN only) the camera turn, the stations' spin and
    // the light pulse.
    void Tick() override;
    // The pointer's release taps the page only when its press came on this showing of
    // it: any other release ends without a tap.
    int OnStylus(int type, int x, int y, int extra) override;
    // Keys act on release, and only on the showing of the page where they were pressed.
    int OnKey(int type, int gameKey, int vk) override;
    // A command text the page set answered for a tap: the option variables go to the
    // game first, then the command runs (first match wins), then the pilot buttons,
    // the scene mode and the page are brought up to date unless the command left.
    void OnCommand(const std::wstring& text);

    // The steps of the way back from the home screen (and the menu's own).
    virtual void HideTitleScene();
    virtual void SetPage(const wchar_t* page);
    virtual void DrawPages();
    virtual bool HasPilotList() const { return pPilotLayer != nullptr; }
    virtual void BuildPilotList();

    void ShowTitleScene();
    void PlaceSelection();
    void UpdatePilotButtons();
    void ChoosePilot();
    void UpdateNameField();
    int32_t GetSceneMode() const;
    void UpdateSceneMode();
    void ShowKeyBinding();
    // Deletes the pilot-list layer (with its sprites) when there is one.
    void DropPilotList();
    // Deletes the credits layer when there is one.
    void CloseCredits();
    // The name of the page set's current page ("" without one).
    std::wstring CurrentPageName() const;
    // The page the last paint pass showed, as named on the debug channel ("" after
    // an activation, until a pass shows one).
    std::wstring ShownPage;

    CVZVGame* pZvGame = nullptr;     // the owner game, from the current activation on

    CVWINDOW* pWindow = nullptr;
    CVLAYER_SPRITES* pUiLayer = nullptr;
    CVLAYER_SPRITES* pPilotLayer = nullptr;
    CVLAYER_SPRITES* pLightLayer = nullptr;
    CVLAYER_SPRITES* pKeyLayer = nullptr;
    CVLAYER_SPRITES* pCreditsLayer = nullptr;
    CVLAYER_3DVECTOR* pViewLayer = nullptr;
    CVLAYER_3DBACKGROUND* pBackLayer = nullptr;
    CVSPRITE* pSelection = nullptr;
    CVSPRITE* pCredits = nullptr;
    CVSPRITE* pLight = nullptr;
    CVSPRITE* pOtherKey = nullptr;
    CVLAYER_QBITMAP* pTitleLayer = nullptr;
    std::wstring Name;  // the pilot name being typed on page ADDPILOT
    std::unique_ptr<UIMENU> pPages;
    G3DVector CameraForward{0, 0, 0};
    G3DVector CameraUp{0, 0, 0};
    // The live-object table the title scene's stations register in (one per activation).
    std::unique_ptr<VObjectTable> pTitleObjects;
    ZVScene* pScene = nullptr;     // owned by the view layer
    G3DCamera* pCamera = nullptr;  // owned by the scene
    int32_t OrbitAngle = 0;
    int32_t LightCounter = 0;
    int32_t SceneMode = ZV_MENU_TITLE;
    int32_t CreditsCounter = 0;
    int32_t PilotNameX = 0, PilotNameY = 0, PilotMissionX = 0, PilotMissionY = 0;
    int32_t PilotDiffX = 0, PilotDiffY = 0, PilotRowDist = 0, SelectionX = 0;
    int32_t HelpFlag = 0;  // 1 while page HELP, entered by the command "HELP", is shown

private:
    // A release that taps the current page at (x, y): the pointer's, or the one Escape
    // sends at the back control.
    void TapAt(int x, int y);
    void BuildTitleScene();
    void AddStations();
    void ApplyOptions();
    // A command text from the page set; answers whether the usual updates follow.
    bool RunCommand(const std::wstring& text);
    void OpenCredits();
    void ChangeGamma();
    void NewPilot();
    void DeletePilot();
    void AddPilot();
    void TypeName(const std::wstring& text);
    // Clears the help flag unless page HELP is shown: Help's meaning of Escape ends
    // when Help is left, by a tap, Escape or a page switch.
    void EndHelpWhenLeft();
    // From NEW PILOT back to the pilot list (BACK and Escape).
    void BackToPilots();
    void CaptureKey(int vk);
    void PickPilotAt(int x, int y);
    // The widget of that name on that page, or null when the page set lacks it.
    UIOBJECT* Widget(const wchar_t* page, const wchar_t* name) const;
    // Whether the widget exists and is visible.
    bool WidgetShown(const wchar_t* page, const wchar_t* name) const;
    void ShowWidget(const wchar_t* page, const wchar_t* name, bool visible);
    void SetKFacePhase(int32_t phase);
    // The usual end of a command or page key: pilot buttons, scene mode, redraw.
    void Refresh();
    int32_t Var(const wchar_t* name) const;
};
