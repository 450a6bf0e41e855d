// The controls page (page 15): the ten flight controls that can be bound to another
// key, the code of the highlighted control's key ("Key: %s") with its game key lit
// on a picture of the device, and the two check boxes "Inverse Controls" and "Auto
// Aiming". A control is rebound by arming its row (Return released on it, or a tap)
// and pressing the new key; the next button or '4' restores the defaults. It edits
// the game's own control tables (ZVControlTables), which the settings file keeps.
#pragma once

#include "game2/zvcontrols.h"
#include "game2/zvmenupage.h"
#include "game2/zvtypewritertext.h"

#include <cstdint>
#include <string>

class CVLAYER_SPRITES;
class CVSPRITE;

namespace game2 {

class ZVControlsPage : public ZVMenuPage {
public:
    static constexpr int kCheckRows = 2;
    static constexpr int kRows = ZV_CONTROL_ROWS + kCheckRows;  // 10 "Inverse Controls", 11 "Auto Aiming"
    static constexpr int kInverseRow = ZV_CONTROL_ROWS;
    static constexpr int kAutoAimRow = ZV_CONTROL_ROWS + 1;
    static constexpr int kBlinkPeriod = 40;

    using ZVMenuPage::ZVMenuPage;
    ~ZVControlsPage() override;

    void Init() override;
    void Enter() override;
    void Leave() override;
    void Tick() override;
    int Pointer(int type, int x, int y) override;
    // 0 when a row was armed at the event (the menu then does nothing more with it).
    int Key(int type, int gameKey, int vk) override;

    // The row's label redrawn in the font; its typewriter made on first use.
    void ShowLabel(int row, CVFONT* font);
    // Every label plain, the blink restarted, row armed (-1 none); a control row is
    // also highlighted, selected and its key shown.
    void ArmRow(int row);
    // Every key picture dark, the key text gone; a control row shows "Key: <code>"
    // and lights the picture of its game key.
    void ShowKey(int row);
    // -2 when y misses the box's rows; else the box turns over, the bar's target
    // becomes its y - 4 and the new phase is answered.
    int HitCheckbox(CVSPRITE* box, int y);
    // The flash lit, the default keys, disarmed, the selected row's key shown.
    void Reset();

    CVLAYER_SPRITES* pLayer = nullptr;  // owned
    CVSPRITE* pBar = nullptr;
    CVSPRITE* pFlash = nullptr;
    CVSPRITE* Labels[ZV_CONTROL_ROWS] = {};
    CVSPRITE* Checks[kCheckRows] = {};
    CVSPRITE* CheckLabels[kCheckRows] = {};
    ZVTypewriterText Typewriters[kRows];  // ten controls, then the two boxes
    bool HasTypewriter[ZV_CONTROL_ROWS] = {};
    CVSPRITE* KeyPictures[ZV_CONTROL_ROWS] = {};
    CVSPRITE* pKeyText = nullptr;
    int Armed = -1;
    int Selected = 0;
    int TargetY = 0;
    int Blink = 0;
    int32_t Waiting[ZV_KEY_ENTRIES] = {};

    int controls_sel_dy = 0, controls_butt_x = 0, controls_butt_y = 0, controls_butt_dy = 0,
        controls_check_text_x = 0, controls_check_text_y = 0, controls_check_x = 0, controls_check_y = 0,
        controls_check_dy = 0, controls_device_x = 0, controls_device_y = 0, controls_flash_x = 0,
        controls_flash_y = 0, controls_left_x = 0, controls_left_y = 0, controls_right_x = 0, controls_right_y = 0,
        controls_up_x = 0, controls_up_y = 0, controls_down_x = 0, controls_down_y = 0, controls_fire_x = 0,
        controls_fire_y = 0, controls_change_x = 0, controls_change_y = 0, controls_acc_x = 0, controls_acc_y = 0,
        controls_brake_x = 0, controls_brake_y = 0, controls_lock_x = 0, controls_lock_y = 0,
        controls_hyper_x = 0, controls_hyper_y = 0, controls_keycode_x = 0, controls_keycode_y = 0;

    // The default game key of each control row.
    static const int DefaultGameKeys[ZV_CONTROL_ROWS];
    static const char* const LabelTexts[ZV_CONTROL_ROWS];

private:
    int LabelY(int row) const { return controls_butt_y + row * controls_butt_dy; }
    // The picture lit for a game key, null for a key without one.
    CVSPRITE* PictureOfGameKey(int gameKey) const;
    void Disarm();
    ZVControlTables& Tables() const;
};

}  // namespace game2
