/*
 * Runs the controls menu page: ten bindable control rows followed by two check-box rows (inverse
 * controls, auto aiming), a gliding selection bar and a picture of each key. Init reads the layout
 * and builds every sprite on the page's own layer; Enter and Leave add and remove that layer on
 * the menu window, and Tick animates it. Binding is a two-step exchange. Releasing Return on a
 * row, or tapping its label, arms the row and marks its key-table entry as waiting. The next
 * bindable key press then writes the entry's game key, virtual key and action bits straight into
 * the game's settings tables.
 */
#include "game2/zvcontrolspage.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenupage.h"
#include "game2/zvmenuscreen.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <string>

namespace game2 {

namespace {

constexpr int kLayerZ = 100;
constexpr int kTextZ = 20;
constexpr int kKeyPictureZ = 8;
constexpr int kFlashZ = 90;
constexpr int kBarZ = 100;
constexpr int kBarRaise = 4;     // the bar stands this far above a label
constexpr int kOffScreenX = 480;  // the blinking bar's hidden place
constexpr int kAlphaFull = 32;

const wchar_t* const kKeyPictureNames[ZV_CONTROL_ROWS] = {
    L"controls\\up_arr.spr", L"controls\\down_arr.spr", L"controls\\left_arr.spr", L"controls\\right_arr.spr",
    L"controls\\butt_3.spr", L"controls\\butt_4.spr",   L"controls\\enter.spr",    L"controls\\butt_1.spr",
    L"controls\\butt_2.spr", L"controls\\butt_0.spr",
};

// The game keys a control may be bound to: the arrows and Return, R and the number keys.
bool Bindable(int gameKey)
{
    // Two inclusive ranges of game-key numbers; any key numbered inside either range counts as
    // bindable.
    return (gameKey >= CV_GAMEKEY_LEFT && gameKey <= CV_GAMEKEY_DOWN) ||
           (gameKey >= CV_GAMEKEY_RETURN && gameKey <= CV_GAMEKEY_KEY4);
}

}  // namespace

// Indexed by row, in the same order as the default bindings. It finds a key's picture, and it
// picks the action bits a newly bound key takes over.
const int ZVControlsPage::DefaultGameKeys[ZV_CONTROL_ROWS] = {
    CV_GAMEKEY_UP,   CV_GAMEKEY_DOWN,   CV_GAMEKEY_LEFT, CV_GAMEKEY_RIGHT, CV_GAMEKEY_KEY3,
    CV_GAMEKEY_KEY4, CV_GAMEKEY_RETURN, CV_GAMEKEY_KEY1, CV_GAMEKEY_KEY2,  CV_GAMEKEY_R,
};
// Indexed by row; each label is widened byte by byte when it is drawn.
const char* const ZVControlsPage::LabelTexts[ZV_CONTROL_ROWS] = {
    "Up", "Down", "Left", "Right", "Acceleration", "Brake", "Lock Target", "Fire", "Change Weapon", "Hyperjump",
};

// The page owns its layer; Init must have run before the page is destroyed or entered.
ZVControlsPage::~ZVControlsPage() { delete pLayer; }

// The tables live in the game's settings, so every binding made here edits them in place.
ZVControlTables& ZVControlsPage::Tables() const { return menu_.Game()->Settings.Controls; }

void ZVControlsPage::Init()
{
    // Each name is a key of the CONTROLS layout section, filled into its member. This must happen
    // before any sprite below is placed at those positions.
    const ZVLayoutKey keys[] = {
        {"controls_sel_dy", &controls_sel_dy},
        {"controls_butt_x", &controls_butt_x},
        {"controls_butt_y", &controls_butt_y},
        {"controls_butt_dy", &controls_butt_dy},
        {"controls_check_text_x", &controls_check_text_x},
        {"controls_check_text_y", &controls_check_text_y},
        {"controls_check_x", &controls_check_x},
        {"controls_check_y", &controls_check_y},
        {"controls_check_dy", &controls_check_dy},
        {"controls_device_x", &controls_device_x},
        {"controls_device_y", &controls_device_y},
        {"controls_flash_x", &controls_flash_x},
        {"controls_flash_y", &controls_flash_y},
        {"controls_left_x", &controls_left_x},
        {"controls_left_y", &controls_left_y},
        {"controls_right_x", &controls_right_x},
        {"controls_right_y", &controls_right_y},
        {"controls_up_x", &controls_up_x},
        {"controls_up_y", &controls_up_y},
        {"controls_down_x", &controls_down_x},
        {"controls_down_y", &controls_down_y},
        {"controls_fire_x", &controls_fire_x},
        {"controls_fire_y", &controls_fire_y},
        {"controls_change_x", &controls_change_x},
        {"controls_change_y", &controls_change_y},
        {"controls_acc_x", &controls_acc_x},
        {"controls_acc_y", &controls_acc_y},
        {"controls_brake_x", &controls_brake_x},
        {"controls_brake_y", &controls_brake_y},
        {"controls_lock_x", &controls_lock_x},
        {"controls_lock_y", &controls_lock_y},
        {"controls_hyper_x", &controls_hyper_x},
        {"controls_hyper_y", &controls_hyper_y},
        {"controls_keycode_x", &controls_keycode_x},
        {"controls_keycode_y", &controls_keycode_y},
    };
    ZvReadLayout("CONTROLS", keys);
    Selected = 0;
    Blink = 0;
    pLayer = new CVLAYER_SPRITES;
    pLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pLayer->NewBitmapSprite(L"ui\\tit_controls.bmp", 0, 0, 0);
    pLayer->NewSprite(L"controls\\controls_table.spr", controls_device_x, controls_device_y, 0, 0, 0, 0);
    const int pictureX[ZV_CONTROL_ROWS] = {controls_up_x,  controls_down_x,  controls_left_x,  controls_right_x,
                                           controls_acc_x, controls_brake_x, controls_lock_x,  controls_fire_x,
                                           controls_change_x, controls_hyper_x};
    const int pictureY[ZV_CONTROL_ROWS] = {controls_up_y,  controls_down_y,  controls_left_y,  controls_right_y,
                                           controls_acc_y, controls_brake_y, controls_lock_y,  controls_fire_y,
                                           controls_change_y, controls_hyper_y};
    // Key pictures sit at z 8, below the labels and check boxes at z 20.
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row)
        KeyPictures[row] = pLayer->NewSprite(kKeyPictureNames[row], pictureX[row], pictureY[row], kKeyPictureZ, 0, 0, 0);
    CVFONT* font = menu_.Fonts[ZV_FONT_AGE_BL_12].get();
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row) ShowLabel(row, font);
    // The check rows follow the ten control rows, so they use typewriters 10 and 11 and are
    // selected as rows 10 and 11.
    const char* const checkTexts[kCheckRows] = {"Inverse Controls", "Auto Aiming"};
    for (int k = 0; k < kCheckRows; ++k) {
        Checks[k] = pLayer->NewSprite(L"ui\\ui_check.spr", controls_check_x, controls_check_y + k * controls_check_dy,
                                      kTextZ, 0, 0, 0);
        Typewriters[ZV_CONTROL_ROWS + k].Init(controls_check_text_x, controls_check_text_y + k * controls_check_dy,
                                              kTextZ, checkTexts[k], -5 * k, pLayer, font, &CheckLabels[k], 1000);
    }
    // The bar starts 4 above the first label; Tick glides it toward TargetY.
    TargetY = LabelY(0) - kBarRaise;
    pBar = pLayer->NewSprite(L"ui\\selection.spr", 0, TargetY, kBarZ, 0, 0, 0);
    pFlash = pLayer->NewSprite(L"controls\\flash.spr", controls_flash_x, controls_flash_y, kFlashZ, 0, ALPHA_LAYER, 0);
    // The flash stays invisible until Reset raises it to full alpha.
    pFlash->SetAlpha(0);
}

void ZVControlsPage::ShowLabel(int row, CVFONT* font)
{
    // On the first drawing the typewriter creates the label sprite itself. Later drawings build a
    // fresh sprite in the given font and replace the old one, creating the new sprite before the
    // old is deleted. The typewriter is then switched to the new font.
    if (!HasTypewriter[row]) {
        // The first drawing makes the row's typewriter, which draws the whole label.
        Typewriters[row].Init(controls_butt_x, LabelY(row), kTextZ, LabelTexts[row], -5 * row, pLayer, font,
                              &Labels[row], 1000);
        HasTypewriter[row] = true;
        return;
    }
    std::wstring text(LabelTexts[row], LabelTexts[row] + std::char_traits<char>::length(LabelTexts[row]));
    CVSPRITE* sprite = font->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0);
    if (Labels[row]) pLayer->DeleteSprite(Labels[row]);
    Labels[row] = sprite;
    pLayer->AddSprite(sprite, controls_butt_x, LabelY(row), kTextZ, 0, 0, 0);
    Typewriters[row].SetFont(font);
}

// Finds the row whose default game key matches; null when the key is none of the ten defaults.
CVSPRITE* ZVControlsPage::PictureOfGameKey(int gameKey) const
{
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row)
        if (DefaultGameKeys[row] == gameKey) return KeyPictures[row];
    return nullptr;
}

void ZVControlsPage::ShowKey(int row)
{
    // Every picture is unlit and the old key text removed first, so any out-of-range row leaves
    // nothing highlighted.
    for (CVSPRITE* picture : KeyPictures) picture->SetPhase(0);
    if (pKeyText) {
        pLayer->DeleteSprite(pKeyText);
        pKeyText = nullptr;
    }
    if (row < 0 || row >= ZV_CONTROL_ROWS) return;
    const int entry = ZVControlTables::EntryOfRow(row);
    // The virtual key is shown as a decimal number; for example, 'R' reads "Key: 82".
    std::wstring text = L"Key: " + std::to_wstring(Tables().KeyTable[entry].VirtualKey);
    pKeyText = menu_.Fonts[ZV_FONT_AGE_YE_12]->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0);
    pLayer->AddSprite(pKeyText, controls_keycode_x, controls_keycode_y, kTextZ, 0, 0, 0);
    // The lit picture follows the entry's bound game key, not the row, so a row rebound to another
    // key lights that key's picture.
    if (CVSPRITE* picture = PictureOfGameKey(Tables().KeyIsNormal[entry])) picture->SetPhase(1);
}

void ZVControlsPage::ArmRow(int row)
{
    // Every label is reset to the normal font; only the armed row is then redrawn in the yellow
    // font.
    for (int r = 0; r < ZV_CONTROL_ROWS; ++r) ShowLabel(r, menu_.Fonts[ZV_FONT_AGE_BL_12].get());
    Blink = 0;
    // Armed is stored before the range check, so a row of -1 leaves the page disarmed with all
    // labels normal.
    Armed = row;
    if (row < 0 || row >= ZV_CONTROL_ROWS) return;
    TargetY = LabelY(row) - kBarRaise;
    ShowLabel(row, menu_.Fonts[ZV_FONT_AGE_YE_12].get());
    Selected = row;
    ShowKey(row);
}

void ZVControlsPage::Disarm()
{
    ArmRow(-1);
    // The blink may have left the bar at the off-screen x of 480; this puts it back at x 0.
    ZvPlace(pBar, 0, pBar->PosY, pBar->PosZ);
}

// Returns -2 on a miss, which cannot be mistaken for a phase. On a hit it flips the box between 0
// and 1, aims the bar at it and returns the new phase. Only the tap's y reaches the hit test.
int ZVControlsPage::HitCheckbox(CVSPRITE* box, int y)
{
    if (!ZVMenuScreen::HitRow(box, 0, y)) return -2;
    const int phase = box->Phase == 0 ? 1 : 0;
    box->SetPhase(phase);
    TargetY = box->PosY - kBarRaise;
    return phase;
}

void ZVControlsPage::Reset()
{
    menu_.TracePage("Controls.Reset");
    pFlash->SetAlpha(kAlphaFull);
    menu_.Game()->SetDefaultKeys();
    Disarm();
    // When a check row is selected, no key is shown.
    ShowKey(Selected < ZV_CONTROL_ROWS ? Selected : -1);
}

void ZVControlsPage::Enter()
{
    menu_.TracePage("Controls.Enter");
    for (ZVTypewriterText& typewriter : Typewriters) typewriter.Reset();
    menu_.pWindow->AddLayer(pLayer, kLayerZ);
    ArmRow(-1);
    ShowKey(Selected < ZV_CONTROL_ROWS ? Selected : -1);
    Blink = 0;
    Checks[0]->SetPhase(menu_.Game()->Settings.ReverseControl ? 1 : 0);
    Checks[1]->SetPhase(menu_.Game()->Settings.AutoTarget ? 1 : 0);
    // Clearing Waiting drops any binding left pending from an earlier visit.
    for (int32_t& waiting : Waiting) waiting = 0;
}

void ZVControlsPage::Leave()
{
    menu_.TracePage("Controls.Leave");
    // The frame's text layer is removed too, but only when the menu has a frame.
    if (menu_.pFrame) menu_.pWindow->RemoveLayer(menu_.pFrame->pTextLayer);
    menu_.pWindow->RemoveLayer(pLayer);
}

void ZVControlsPage::Tick()
{
    for (ZVTypewriterText& typewriter : Typewriters) typewriter.Tick();
    int y = pBar->PosY;
    if (y < TargetY)
        y += controls_sel_dy;
    else if (TargetY < y)
        y -= controls_sel_dy;
    int x = pBar->PosX;
    // The bar blinks only while a row is armed and the bar has reached its target: the first half
    // of each blink period at x 0, the second half off screen.
    if (y == TargetY && Armed >= 0) {
        ++Blink;
        x = Blink % kBlinkPeriod < kBlinkPeriod / 2 ? 0 : kOffScreenX;
    }
    ZvPlace(pBar, x, y, pBar->PosZ);
    // The flash loses one alpha step per tick, so it fades from 32 to 0 over 32 ticks after a
    // Reset.
    if (pFlash->Alpha > 0) pFlash->SetAlpha(pFlash->Alpha - 1u);
}

int ZVControlsPage::Key(int type, int gameKey, int vk)
{
    menu_.TracePage("Controls.Key");
    const bool down = type == CV_KEY_DOWN;
    // While a row is armed every event is consumed and 0 is returned. A press binds only if the
    // key is bindable and the entry is waiting; any other press just plays the sound and keeps the
    // row armed. Any non-press event disarms.
    if (Armed >= 0) {
        if (down) {
            menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
            const int entry = ZVControlTables::EntryOfRow(Armed);
            if (Bindable(gameKey) && Waiting[entry]) {
                Waiting[entry] = 0;
                ZVControlTables& tables = Tables();
                tables.KeyIsNormal[entry] = gameKey;
                tables.KeyTable[entry].VirtualKey = vk;
                // The new game key takes over the actions of the row's default key. For example,
                // binding Fire (default KEY1) to KEY3 gives KEY3 the bit of KEY1.
                tables.BattleKeyTable[gameKey] = tables.BattleKeyDefaults[DefaultGameKeys[Armed]];
                ShowKey(Armed);
            }
        } else {
            Disarm();
        }
        return 0;
    }
    ZVSettings& settings = menu_.Game()->Settings;
    if (down && gameKey == CV_GAMEKEY_DOWN) {
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        // Moving past the last row wraps to the first, and the bar jumps there instead of gliding.
        if (++Selected >= kRows) {
            Selected = 0;
            ZvPlaceY(pBar, LabelY(0) - kBarRaise);
        }
    } else if (down && gameKey == CV_GAMEKEY_UP) {
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        // Moving above the first row wraps to the auto-aim row.
        if (--Selected < 0) {
            Selected = kAutoAimRow;
            ZvPlaceY(pBar, Checks[1]->PosY);
        }
    }
    if (gameKey == CV_GAMEKEY_RETURN) {
        // The release of Return arms a control row, which is why the armed branch above sees only
        // the next press. A press of Return on a check row flips its box and writes the setting.
        if (!down && Selected < ZV_CONTROL_ROWS) {
            ArmRow(Selected);
            Waiting[ZVControlTables::EntryOfRow(Selected)] = 1;
        } else if (down) {
            menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
            if (Selected == kInverseRow) {
                Checks[0]->SetPhase(Checks[0]->Phase == 0 ? 1 : 0);
                settings.ReverseControl = Checks[0]->Phase;
            } else if (Selected == kAutoAimRow) {
                Checks[1]->SetPhase(Checks[1]->Phase == 0 ? 1 : 0);
                settings.AutoTarget = Checks[1]->Phase;
            }
        }
    }
    // After every unarmed event the bar target and key display follow Selected; check rows index
    // Checks by Selected minus 10.
    if (Selected < ZV_CONTROL_ROWS) {
        TargetY = LabelY(Selected) - kBarRaise;
        ShowKey(Selected);
    } else {
        TargetY = Checks[Selected - ZV_CONTROL_ROWS]->PosY;
        ShowKey(-1);
    }
    // Left or KEY1 returns to the settings page and clears FirstRun; KEY4 restores the default
    // controls.
    if (down && (gameKey == CV_GAMEKEY_LEFT || gameKey == CV_GAMEKEY_KEY1)) {
        settings.FirstRun = 0;
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_SETTINGS;
    } else if (down && gameKey == CV_GAMEKEY_KEY4) {
        menu_.PlaySound(L"sounds/menus/menucancel2.wav", ZV_MENU_VOLUME);
        Reset();
    }
    return 1;
}

int ZVControlsPage::Pointer(int type, int x, int y)
{
    menu_.TracePage("Controls.Pointer");
    // Only stylus-down events act; all pointer events return 1.
    if (type != CV_STYLUS_DOWN) return 1;
    for (int row = 0; row < ZV_CONTROL_ROWS; ++row) {
        if (!Labels[row] || !ZVMenuScreen::HitRow(Labels[row], x, y)) continue;
        // Tapping the armed row again disarms it and ends the event at once.
        if (Armed == row) {
            Disarm();
            return 1;
        }
        ArmRow(row);
        Waiting[ZVControlTables::EntryOfRow(row)] = 1;
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    }
    ZVSettings& settings = menu_.Game()->Settings;
    for (int k = 0; k < kCheckRows; ++k) {
        const int phase = HitCheckbox(Checks[k], y);
        if (phase == -2) continue;
        // The key display is cleared before Disarm, because ArmRow(-1) returns before redrawing
        // any key.
        ShowKey(-1);
        Disarm();
        Selected = ZV_CONTROL_ROWS + k;
        TargetY = Checks[k]->PosY;
        (k == 0 ? settings.ReverseControl : settings.AutoTarget) = phase;
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    }
    // The frame's exit button leaves for the settings page; its next button restores the defaults.
    if (menu_.pFrame->HitExit(x, y)) {
        settings.FirstRun = 0;
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_SETTINGS;
    } else if (menu_.pFrame->HitNext(x, y)) {
        Reset();
    }
    return 1;
}

void ZVMenuScreen::ControlsPageInit()
{
    // The page is bound to this menu screen; the other page calls below need this to have run
    // first.
    ControlsPage = std::make_unique<ZVControlsPage>(*this);
    ControlsPage->Init();
}
void ZVMenuScreen::ControlsPageEnter() { ControlsPage->Enter(); }
void ZVMenuScreen::ControlsPageLeave() { ControlsPage->Leave(); }
void ZVMenuScreen::ControlsPageTick() { ControlsPage->Tick(); }
int ZVMenuScreen::ControlsPagePointer(int type, int x, int y) { return ControlsPage->Pointer(type, x, y); }
int ZVMenuScreen::ControlsPageKey(int type, int gameKey, int vk) { return ControlsPage->Key(type, gameKey, vk); }

}  // namespace game2
