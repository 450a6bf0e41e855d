// The settings page (page 4): three sliders (music volume, sound volume, audio
// quality) and eight check boxes (lights, high-polygon models, nebulas, gradient
// sky, engine trails, dithered textures, inverted controls, automatic aiming). A
// change goes into the game's settings at once; "gamesettings.ini" is written when
// the page is left backward (exit button, Left, '1'). The next button opens the
// controls page without writing.
#pragma once

#include "game2/zvmenupage.h"
#include "game2/zvtypewritertext.h"

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVSettingsPage : public ZVMenuPage {
public:
    static constexpr int kRows = 11;    // 0-2 sliders, 3-10 check boxes
    static constexpr int kSliders = 3;
    static constexpr int kSliderValues = 5;  // a slider's phases 0-4

    using ZVMenuPage::ZVMenuPage;
    ~ZVSettingsPage() override;

    // Reads [SETTINGS]; builds the layer with its pictures, the sliders, the check
    // boxes, the typed labels, the bar and the arrow; row 0 selected.
    void Init() override;
    // Typewriters restarted, the layer in the window, every sprite's phase from the
    // settings.
    void Enter() override;
    void Leave() override;
    void Tick() override;
    int Pointer(int type, int x, int y) override;
    int Key(int type, int gameKey, int vk) override;

    // -2 when y misses the slider's rows; else the bar's target becomes the slider's
    // y, and a point inside the slider sets and answers its value (x - left) /
    // (width / 5), held to 0-4; -1 outside it or on a slider under 5 pixels wide.
    int HitSlider(CVSPRITE* slider, int x, int y);
    // -2 when y misses the box's rows; else the box turns over, the bar's target
    // becomes its y and the new phase is answered.
    int HitCheckbox(CVSPRITE* box, int y);

    // A row's value in the settings, and the setting made from a row's value.
    int SettingOfRow(int row) const;
    void SetRow(int row, int value);

    CVLAYER_SPRITES* pLayer = nullptr;  // owned
    CVSPRITE* pBar = nullptr;
    CVSPRITE* pArrow = nullptr;
    int Selected = 0;
    int TargetY = 0;
    CVSPRITE* Rows[kRows] = {};    // sliders, then check boxes
    CVSPRITE* Labels[kRows] = {};  // the typewriters' sprites
    ZVTypewriterText Typewriters[kRows];

    int settings_arrow_x = 0, settings_sel_dy = 0, settings_butt_dy = 0, settings_slider_text_x = 0,
        settings_slider_text_y = 0, settings_slider_x = 0, settings_music_y = 0, settings_sounds_y = 0,
        settings_qual_y = 0, settings_check_text_x = 0, settings_check_x = 0, settings_check_y = 0;

private:
    void StartTitleMusic();
};

}  // namespace game2
