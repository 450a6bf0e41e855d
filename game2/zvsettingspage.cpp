/*
 * Builds and runs the settings menu page. Init lays out eleven rows from the [SETTINGS] layout
 * keys: three slider sprites, then eight check-box sprites, each with a typed label, plus a
 * selection bar and an arrow. Enter copies each setting into its row sprite's phase through
 * SettingOfRow. Pointer and key input change a phase and pass it back at once through SetRow.
 * TargetY holds where the bar should be: Pointer and Key set it, and Tick slides the bar toward it
 * with the arrow following. ZVMenuScreen owns the page and forwards its page calls to it.
 */
#include "game2/zvsettingspage.h"

#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenupage.h"
#include "game2/zvmenuscreen.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>

namespace game2 {

namespace {

// Depths: the layer goes into the window at kLayerZ; inside it the bar uses kBarZ, the rows and
// labels kSpriteZ, and the arrow 0.
constexpr int kLayerZ = 100;
constexpr int kSpriteZ = 20;
constexpr int kBarZ = 100;
constexpr int kCheckRaise = 3;  // a box stands this far above its label's row
constexpr int kUp = 2, kDown = 3, kLeft = 0, kReturn = 6, kOne = 8;
constexpr int kTitleSongVolume = 256;

// Indexed by row, in the same order as the cases of SettingOfRow and SetRow; the first kSliders
// entries name the sliders.
const char* const kLabels[ZVSettingsPage::kRows] = {
    "Music Volume",      "Sound Volume",    "Audio Quality",   "Dynamic Lights",   "Hipoly Models",  "Draw Nebulas",
    "Draw Gradient",     "Draw Engine Trails", "Dither Textures", "Inverse Controls", "Auto Aiming",
};
// One sprite per slider row, in row order 0-2: music, sound, quality.
const wchar_t* const kSliderSprites[ZVSettingsPage::kSliders] = {L"ui\\ui_slider_m.spr", L"ui\\ui_slider_s.spr",
                                                                 L"ui\\ui_slider_q.spr"};

}  // namespace

ZVSettingsPage::~ZVSettingsPage() { delete pLayer; }

void ZVSettingsPage::Init()
{
    const ZVLayoutKey keys[] = {
        {"settings_arrow_x", &settings_arrow_x},
        {"settings_sel_dy", &settings_sel_dy},
        {"settings_butt_dy", &settings_butt_dy},
        {"settings_slider_text_x", &settings_slider_text_x},
        {"settings_slider_text_y", &settings_slider_text_y},
        {"settings_slider_x", &settings_slider_x},
        {"settings_music_y", &settings_music_y},
        {"settings_sounds_y", &settings_sounds_y},
        {"settings_qual_y", &settings_qual_y},
        {"settings_check_text_x", &settings_check_text_x},
        {"settings_check_x", &settings_check_x},
        {"settings_check_y", &settings_check_y},
    };
    ZvReadLayout("SETTINGS", keys);
    pLayer = new CVLAYER_SPRITES;
    pLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pLayer->NewBitmapSprite(L"ui\\tit_settings.bmp", 0, 0, 0);
    CVFONT* font = menu_.Fonts[ZV_FONT_AGE_BL_12].get();
    // The sliders take their y from three separate layout keys, while their labels step down by
    // settings_butt_dy from settings_slider_text_y.
    const int sliderY[kSliders] = {settings_music_y, settings_sounds_y, settings_qual_y};
    for (int k = 0; k < kSliders; ++k) {
        Rows[k] = pLayer->NewSprite(kSliderSprites[k], settings_slider_x, sliderY[k], kSpriteZ, 0, 0, 0);
        // The k-th label starts at -5k, so it waits 5k ticks before typing; Init itself still
        // renders the whole label once.
        Typewriters[k].Init(settings_slider_text_x, settings_slider_text_y + k * settings_butt_dy, kSpriteZ,
                            kLabels[k], -5 * k, pLayer, font, &Labels[k], 1000);
    }
    // The check-box labels' waits restart at 0, so the first box's label types together with the
    // music slider's label.
    for (int k = 0; k < kRows - kSliders; ++k) {
        const int row = kSliders + k;
        const int y = settings_check_y + k * settings_butt_dy;
        Rows[row] = pLayer->NewSprite(L"ui\\ui_check.spr", settings_check_x, y - kCheckRaise, kSpriteZ, 0, 0, 0);
        Typewriters[row].Init(settings_check_text_x, y, kSpriteZ, kLabels[row], -5 * k, pLayer, font, &Labels[row],
                              1000);
    }
    // The bar, its target and the arrow all start on row 0, matching Selected.
    pBar = pLayer->NewSprite(L"ui\\selection.spr", 0, Rows[0]->PosY, kBarZ, 0, 0, 0);
    TargetY = Rows[0]->PosY;
    pArrow = pLayer->NewSprite(L"ui\\menu_arrow.spr", settings_arrow_x, Rows[0]->PosY, 0, 0, 0, 0);
    pArrow->PlayAnim("Move");
    Selected = 0;
}

int ZVSettingsPage::SettingOfRow(int row) const
{
    const ZVSettings& s = menu_.Game()->Settings;
    switch (row) {
    case 0: return s.MusicVolume;
    case 1: return s.SoundVolume;
    case 2: return s.SoundQuality;
    case 3: return s.IsLight;
    // ModLod 0 shows as checked; 1 and 2 both show unchecked. SetRow writes back only 1 - value,
    // so once this box is changed ModLod becomes 0 or 1.
    case 4: return s.ModLod == 0 ? 1 : 0;  // the box is on for the high-polygon models
    case 5: return s.DrawNebulas;
    case 6: return s.DrawGradient;
    case 7: return s.EngineTrails;
    case 8: return s.DitherTextures;
    case 9: return s.ReverseControl;
    case 10: return s.AutoTarget;
    default: return 0;
    }
}

void ZVSettingsPage::SetRow(int row, int value)
{
    CVZVGame* game = menu_.Game();
    ZVSettings& s = game->Settings;
    switch (row) {
    // Slider rows go through the game's setters; the box rows only write their settings field.
    case 0: game->SetMusicVolume(value); break;
    case 1: game->SetSoundVolume(value); break;
    case 2: game->SetSoundQuality(value); break;
    case 3: s.IsLight = value; break;
    case 4: s.ModLod = 1 - value; break;
    case 5: s.DrawNebulas = value; break;
    case 6: s.DrawGradient = value; break;
    case 7: s.EngineTrails = value; break;
    case 8: s.DitherTextures = value; break;
    case 9: s.ReverseControl = value; break;
    case 10: s.AutoTarget = value; break;
    default: break;
    }
}

void ZVSettingsPage::Enter()
{
    menu_.TracePage("Settings.Enter");
    // Reset blanks each label that already has a sprite and restarts its wait, so the labels type
    // in anew on every visit.
    for (ZVTypewriterText& typewriter : Typewriters) typewriter.Reset();
    menu_.pWindow->AddLayer(pLayer, kLayerZ);
    // Phases come from the settings on each entry, so the sprites match whatever the settings hold
    // now.
    for (int row = 0; row < kRows; ++row) Rows[row]->SetPhase(SettingOfRow(row));
}

void ZVSettingsPage::Leave()
{
    menu_.TracePage("Settings.Leave");
    // The frame's text layer is taken out as well, when there is a frame.
    if (menu_.pFrame) menu_.pWindow->RemoveLayer(menu_.pFrame->pTextLayer);
    menu_.pWindow->RemoveLayer(pLayer);
}

void ZVSettingsPage::Tick()
{
    pArrow->AnimStep();
    for (ZVTypewriterText& typewriter : Typewriters) typewriter.Tick();
    // The bar's y is stepped toward TargetY with settings_sel_dy as the step, and the arrow takes
    // the bar's y, so both slide together.
    ZvPlaceY(pBar, ZvStepToward(pBar->PosY, TargetY, settings_sel_dy));
    ZvPlaceY(pArrow, pBar->PosY);
}

int ZVSettingsPage::HitSlider(CVSPRITE* slider, int x, int y)
{
    if (!ZVMenuScreen::HitRow(slider, x, y)) return -2;
    TargetY = slider->PosY;
    if (!ZVMenuScreen::HitSprite(slider, x, y)) return -1;
    // A slider narrower than its five values has no step to measure by.
    const int step = slider->SizeX / kSliderValues;
    if (step <= 0) return -1;
    // Example: a slider 100 pixels wide gives a step of 20. A press 45 pixels right of its left
    // edge gives 2; a press at 100 pixels gives 5, which is held to 4.
    const int value = std::clamp((x - slider->PosX) / step, 0, kSliderValues - 1);
    slider->SetPhase(value);
    return value;
}

int ZVSettingsPage::HitCheckbox(CVSPRITE* box, int y)
{
    if (!ZVMenuScreen::HitRow(box, 0, y)) return -2;
    // Any nonzero phase counts as checked and turns to 0.
    const int phase = box->Phase == 0 ? 1 : 0;
    box->SetPhase(phase);
    TargetY = box->PosY;
    return phase;
}

void ZVSettingsPage::StartTitleMusic()
{
    CVZVGame* game = menu_.Game();
    if (game->pSound) game->pSound->PlayMusic(L"music/d2title.xm", kTitleSongVolume);
}

int ZVSettingsPage::Pointer(int type, int x, int y)
{
    menu_.TracePage("Settings.Pointer");
    if (type != CV_STYLUS_DOWN) return 1;
    // Read once before the rows, so a press on the music slider starts the title song only when
    // music was at 0 before this press.
    const int musicBefore = menu_.Game()->Settings.MusicVolume;
    // The loop does not stop at a hit: every row whose band holds y is handled.
    for (int row = 0; row < kSliders; ++row) {
        const int value = HitSlider(Rows[row], x, y);
        if (value == -2) continue;
        Selected = row;
        if (value >= 0) SetRow(row, value);
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        if (row == 0 && musicBefore == 0) StartTitleMusic();
    }
    for (int row = kSliders; row < kRows; ++row) {
        const int value = HitCheckbox(Rows[row], y);
        if (value == -2) continue;
        Selected = row;
        SetRow(row, value);
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    }
    // The exit button writes the settings file before asking for the main page.
    if (menu_.pFrame->HitExit(x, y)) {
        menu_.Game()->SaveSettings();
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_MAIN;
    }
    // The next button opens the controls page without writing; changes stay only in the game's
    // settings.
    if (menu_.pFrame->HitNext(x, y)) {
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_CONTROLS;
    }
    return 1;
}

int ZVSettingsPage::Key(int type, int gameKey, int /*vk*/)
{
    menu_.TracePage("Settings.Key");
    if (type != CV_KEY_DOWN) return 1;
    if (gameKey == kDown) {
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        // On wrapping, the bar is placed on the new row at once instead of sliding across the
        // whole list; the Up branch does the same at the last row.
        if (++Selected >= kRows) {
            Selected = 0;
            ZvPlaceY(pBar, Rows[0]->PosY);
        }
    } else if (gameKey == kUp) {
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        if (--Selected < 0) {
            Selected = kRows - 1;
            ZvPlaceY(pBar, Rows[kRows - 1]->PosY);
        }
    } else if (gameKey == kReturn) {
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        CVSPRITE* sprite = Rows[Selected];
        if (Selected < kSliders) {
            // A slider cycles through its phases: phase 1 becomes 2, and phase 4 wraps to 0.
            const int value = (sprite->Phase + 1) % kSliderValues;
            sprite->SetPhase(value);
            SetRow(Selected, value);
            // Return can give 1 only from phase 0, so music that was off starts the title song.
            if (Selected == 0 && value == 1) StartTitleMusic();
        } else {
            const int value = sprite->Phase == 0 ? 1 : 0;
            sprite->SetPhase(value);
            SetRow(Selected, value);
        }
    }
    // TargetY is set after any key-down, even one that changed nothing.
    TargetY = Rows[Selected]->PosY;
    // Left and '1' leave the page backward and write the settings, like the exit button.
    if (gameKey == kLeft || gameKey == kOne) {
        menu_.Game()->SaveSettings();
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_MAIN;
    }
    return 1;
}

void ZVMenuScreen::SettingsPageInit()
{
    // The page is created and built once here; the forwarding calls below all dereference it.
    SettingsPage = std::make_unique<ZVSettingsPage>(*this);
    SettingsPage->Init();
}
void ZVMenuScreen::SettingsPageEnter() { SettingsPage->Enter(); }
void ZVMenuScreen::SettingsPageLeave() { SettingsPage->Leave(); }
void ZVMenuScreen::SettingsPageTick() { SettingsPage->Tick(); }
int ZVMenuScreen::SettingsPagePointer(int type, int x, int y) { return SettingsPage->Pointer(type, x, y); }
int ZVMenuScreen::SettingsPageKey(int type, int gameKey, int vk) { return SettingsPage->Key(type, gameKey, vk); }

}  // namespace game2
