/*
 * Builds the menu pages' sample files as named byte strings. Each picture is drawn into a BmpImage
 * with the Ui helpers and written with WriteBmp, usually beside a .spr from MenuSprite that names
 * it by path. Animated pictures come from Phases, which stacks equal-height phases downward, so
 * the stripe height MenuPagesData passes to MenuSprite must equal that phase height. The static
 * tables of help pictures and controls keys are read twice: once to draw their files, and once to
 * write the layout keys or menu.def tags that place them, so editing an entry changes both.
 */
#include "tools/sampledata/menupages2.h"

#include "tools/bmpwriter.h"
#include "tools/sampledata/battle2.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"

#include <stdexcept>
#include <string>

namespace dmtools {

namespace {

// Background left under everything not drawn in the phased and framed pictures; the sprites of
// those pictures carry TRANS_COLOR.
constexpr uint32_t kKey = 0xFF00FF;
constexpr uint32_t kWhite = 0xF8F8F8;
constexpr uint32_t kLit = 0xF8E040;
constexpr uint32_t kDark = 0x304860;


// Phases stacked downward, each drawn by `draw` (phase index, image, top row).
template <typename Draw>
std::string Phases(int width, int height, int phases, Draw draw)
{
    // Phase p occupies rows p * height to p * height + height - 1, so the slider's phase 3 starts
    // at row 60.
    BmpImage image = UiImage(width, height * phases, kKey);
    for (int p = 0; p < phases; ++p) draw(p, image, p * height);
    return WriteBmp(image);
}

// Draws a two-pixel border inside the rectangle from four strips; for the 36 x 40 key highlight,
// the right strip starts at x 34 and the bottom one at y 38.
void Frame(BmpImage& image, int x, int y, int w, int h, uint32_t colour)
{
    UiFill(image, x, y, w, 2, colour);
    UiFill(image, x, y + h - 2, w, 2, colour);
    UiFill(image, x, y, 2, h, colour);
    UiFill(image, x + w - 2, y, 2, h, colour);
}

// The on-screen keyboard drawn where the page's layout puts the keys.
constexpr int kKeyW = kPilotKeyDx - 4, kKeyH = kPilotKeyDy - 4;

// Covers only the keyboard's area, so each key position from the page's layout constants is
// shifted by the keyboard's own origin to land where the page puts that key.
std::string Keyboard()
{
    BmpImage image = UiImage(kPilotKeyboardW, kPilotKeyboardH, 0x101828);
    const char* const rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM<"};
    for (int r = 0; r < 3; ++r) {
        // Walks each row string to its terminating zero, so the rows can differ in length (10, 9
        // and 8 keys).
        for (int c = 0; rows[r][c]; ++c) {
            // Each row starts kPilotKeyRowDx further right: row 1, column 0 gives x = 40 + 20 - 30
            // = 30 and y = 450 + 44 - 440 = 54, and row 0's tenth key ends at 370 + 36 = 406,
            // inside the 420-wide picture.
            const int x = kPilotKeyX + r * kPilotKeyRowDx + c * kPilotKeyDx - kPilotKeyboardX;
            const int y = kPilotKeyY + r * kPilotKeyDy - kPilotKeyboardY;
            UiFill(image, x, y, kKeyW, kKeyH, 0x284060);
            UiDrawText(image, x + 12, y + 12, std::string(1, rows[r][c]), kWhite, 3);
        }
    }
    return WriteBmp(image);
}

// Same size as a key drawn by Keyboard; only the border is lit, and the rest stays the key colour.
std::string KeySelect()
{
    BmpImage image = UiImage(kKeyW, kKeyH, kKey);
    Frame(image, 0, 0, kKeyW, kKeyH, kLit);
    return WriteBmp(image);
}

// Phase 0 is a solid lit bar and phase 1 stays all key colour, so alternating the two phases makes
// the cursor blink.
std::string Cursor()
{
    return Phases(3, 12, 2, [](int p, BmpImage& image, int top) {
        if (p == 0) UiFill(image, 0, top, 3, 12, kLit);
    });
}

// A scroll arrow: a triangle pointing up or down, dark (phase 0) or lit (phase 1).
std::string ScrollArrow(bool up)
{
    return Phases(32, 16, 2, [up](int p, BmpImage& image, int top) {
        for (int i = 0; i < 16; ++i) {
            // Row i spans 2 * i pixels from x 16 - i, centred on column 16. The up arrow puts the
            // narrow rows first, and the down arrow mirrors them through row 15 - i.
            const int row = up ? i : 15 - i;
            UiFill(image, 16 - i, top + row, 2 * i, 1, p ? kLit : kDark);
        }
    });
}

// A slider of five levels: phase n fills n + 1 fifths of the track.
std::string Slider(uint32_t colour)
{
    return Phases(kSliderWidth, 20, 5, [colour](int p, BmpImage& image, int top) {
        // The track runs the full width, and the bar drawn after it covers its left part: (p + 1)
        // * 100 / 5 gives 20 pixels at level 0 and all 100 at level 4.
        UiFill(image, 0, top + 8, kSliderWidth, 4, kDark);
        UiFill(image, 0, top + 4, (p + 1) * kSliderWidth / 5, 12, colour);
    });
}

// A key picture: dark (phase 0) or lit (phase 1), with its caption.
std::string KeyPicture(const std::string& caption, int width, int height)
{
    return Phases(width, height, 2, [&](int p, BmpImage& image, int top) {
        UiFill(image, 0, top, width, height, p ? kLit : 0x203040);
        // The caption is 10 rows tall at scale 2, so starting at height / 2 - 5 centres it; a
        // 30-row key puts it at row 10 of each phase.
        UiDrawText(image, 4, top + height / 2 - 5, caption, p ? 0x101010 : kWhite, 2);
    });
}

std::string Picture(int width, int height, uint32_t colour, const std::string& caption, bool captionBelow = false)
{
    BmpImage image = UiImage(width, height, colour);
    Frame(image, 0, 0, width, height, kWhite);
    // With captionBelow, the caption starts kDeviceCaptionBottom rows above the lower edge, at 250
    // - 26 = 224 for the device picture.
    UiDrawText(image, 10, captionBelow ? height - kDeviceCaptionBottom : 10, caption, kWhite, 3);
    return WriteBmp(image);
}

// A help picture: its heading large, its lines below in the small letters.
std::string HelpPictureFile(const HelpPicture& picture)
{
    constexpr int kMargin = 10, kHeadingScale = 3, kLineScale = 2, kFirstLine = 32, kLineStep = 16;
    const int height = picture.height;
    BmpImage image = UiImage(kHelpPictureW, height, picture.colour);
    Frame(image, 0, 0, kHelpPictureW, height, kWhite);
    UiDrawText(image, kMargin, 8, picture.heading, kLit, kHeadingScale);
    int y = kFirstLine;
    for (const HelpLine& line : picture.lines) {
        // Throws rather than clip, counting 4 columns and 5 rows per letter at the line scale. At
        // scale 2 a line holds at most (390 - 10) / 8 = 47 letters. In a 100-row picture, lines
        // fit at y 32, 48, 64 and 80, but a fifth at 96 would end at 106, past 96.
        if (kMargin + static_cast<int>(line.text.size()) * 4 * kLineScale > kHelpPictureW - kMargin ||
            y + 5 * kLineScale > height - 4)
            throw std::invalid_argument(picture.file + ": the line " + line.text + " does not fit");
        UiDrawText(image, kMargin, y, line.text, kWhite, kLineScale);
        y += kLineStep;
    }
    return WriteBmp(image);
}

std::string Credits()
{
    BmpImage image = UiImage(400, 300, 0x081018);
    // An empty string still advances y by 36 and leaves a blank line; the seventh line sits at y
    // 236 in the 300-row picture.
    const char* const lines[] = {"DRAVIMONT 2", "", "GAME AND ENGINE", "THE TEAM", "", "SAMPLE DATA", "MADE BY CODE"};
    int y = 20;
    for (const char* line : lines) {
        UiDrawText(image, 20, y, line, kLit, 3);
        y += 36;
    }
    return WriteBmp(image);
}

// A topic of the help's first page: the UI toolkit's picture button (lit while
// focused, as on the pause menu) with the topic's name on it.
std::string HelpTopic(const char* title, const char* page, const char* name, int y)
{
    // Both tags centre on 60 + 120 / 2 = 120. The bitmap carries the target page and the object
    // name, and the text sits kHelpTopicCaptionDy lower with KEYFOCUS=0.
    const std::string centre = std::to_string(kHelpTopicX + kHelpTopicW / 2);
    return "<BITMAP SPR=ui\\button.spr PAGE=" + std::string(page) + " X=" + centre + " Y=" + std::to_string(y) +
           " ALIGN=CENTER NOHEIGHT=1 OBJNAME=" + name + ">\n" + "<TEXT TITLE=\"" + title + "\" X=" + centre +
           " Y=" + std::to_string(y + kHelpTopicCaptionDy) + " ALIGN=CENTER NOHEIGHT=1 KEYFOCUS=0>\n";
}

// A help picture at (40, y) of a deeper page; it takes no focus.
std::string HelpPictureTag(const std::string& file, int y)
{
    // The definition file writes paths with backslashes, as in ui\button.spr, so the DataSet
    // name's slashes are converted.
    std::string name = file;
    for (char& c : name)
        if (c == '/') c = '\\';
    return "<BITMAP IMG=" + name + " X=40 Y=" + std::to_string(y) + " ALIGN=LEFT NOHEIGHT=1 KEYFOCUS=0>\n";
}

// The help page set: a first page leading to two deeper pages, each with a "BACK"
// object; the first deeper page holds three pictures (Left returns through BACK),
// the second two (Left works as Return on the focused object).
std::string HelpDef()
{
    // Every PAGE= value written here, by HelpTopic and by the BACK buttons, must match the NAME of
    // a page tag in this string: HELP, KEYS or MISSIONS.
    std::string def =
        "; The second game's help pages.\n"
        "<PAGE NAME=HELP FONT=sp_age_wh_16 ALIGN=LEFT>\n"
        "<TEXT TITLE=\"HOW TO FLY\" X=40 Y=90 NOHEIGHT=1>\n";
    def += HelpTopic("CONTROLS", "KEYS", "keys", kHelpTopicY[0]);
    def += HelpTopic("MISSIONS", "MISSIONS", "missions", kHelpTopicY[1]);
    def += "<PAGE NAME=KEYS FONT=sp_age_wh_16 ALIGN=LEFT>\n"
           "<TEXT TITLE=\"CONTROLS\" X=40 Y=90 NOHEIGHT=1>\n";
    // Controls pictures sit 120 rows apart (140, 260, 380); at 100 rows each, the last ends at
    // 480, above BACK at 520.
    int y = 140;
    for (const HelpPicture& picture : HelpControlsPictures()) {
        def += HelpPictureTag(picture.file, y);
        y += 120;
    }
    def += "<BUTTON TITLE=\"BACK\" PAGE=HELP X=60 Y=520 NOHEIGHT=1 OBJNAME=BACK>\n"
           "<PAGE NAME=MISSIONS FONT=sp_age_wh_16 ALIGN=LEFT>\n"
           "<TEXT TITLE=\"MISSIONS\" X=40 Y=90 NOHEIGHT=1>\n";
    y = kHelpMissionsY;
    for (const HelpPicture& picture : HelpMissionsPictures()) {
        def += HelpPictureTag(picture.file, y);
        // Missions pictures step by their own height plus 10: 130, then 320, ending at 500.
        y += picture.height + 10;
    }
    def += "<BUTTON TITLE=\"BACK\" PAGE=HELP X=60 Y=520 NOHEIGHT=1 OBJNAME=BACK>\n";
    return def;
}

}  // namespace

std::string MenuTitlePicture(const std::string& title, uint32_t top)
{
    constexpr int kTitleX = 24, kTitleScale = 5;
    // Each letter takes 20 pixels at scale 5 from x 24, and the title must end by 312, so at most
    // 14 letters fit; "FREE GAME" ends at 204.
    if (kTitleX + static_cast<int>(title.size()) * 4 * kTitleScale > kTitleBandX + kTitleBandW)
        throw std::invalid_argument("the title " + title + " is wider than its band");
    BmpImage image = UiImage(480, 640, top);
    // Every 8 rows, a 3-row stripe is lighter by 0x080808 per 160-row quarter. With the tops used
    // here, at most 0x282018 + 0x181818 = 0x403830, no channel carries into the next.
    for (int y = 0; y < 640; y += 8) UiFill(image, 0, y, 480, 3, top + 0x080808u * static_cast<uint32_t>(y / 160));
    UiFill(image, kTitleBandX, kTitleBandY, kTitleBandW, kTitleBandH, 0x102030);
    UiDrawText(image, kTitleX, kTitleBandY + 10, title, kWhite, kTitleScale);
    return WriteBmp(image);
}

const std::vector<HelpPicture>& HelpControlsPictures()
{
    // The platform's virtual-key codes for the arrows and Return; digits are given by their
    // character codes, which match their key codes.
    constexpr int kUp = 0x26, kDown = 0x28, kLeft = 0x25, kRight = 0x27, kReturn = 0x0D;
    using A = HelpAction;
    // Only the letters, digits and '-' and '/' of the small font.
    static const std::vector<HelpPicture> pictures = {
        {"help/steer.bmp",
         0x204060,
         "STEER",
         {{"ARROW KEYS STEER", {{kUp, A::Steer}, {kDown, A::Steer}, {kLeft, A::Steer}, {kRight, A::Steer}}},
          {"SO DO 1-4 AND 6-9 AS A NUMBER PAD",
           {{'1', A::Steer}, {'2', A::Steer}, {'3', A::Steer}, {'4', A::Steer}, {'6', A::Steer}, {'7', A::Steer},
            {'8', A::Steer}, {'9', A::Steer}}},
          {"OR DRAG IN THE STICK AREA", {}}}},
        {"help/fire.bmp",
         0x602020,
         "FIRE AND TARGET",
         {{"LEFT CTRL FIRES", {{kVkControl, A::Fire}}},
          {"RETURN PICKS THE NEXT TARGET", {{kReturn, A::NextTarget}}},
          {"TAP THE WEAPON ICON TO CHANGE IT", {}}}},
        {"help/jump.bmp",
         0x206020,
         "SPEED AND JUMP",
         {{"A FASTER - Z SLOWER", {{kVkA, A::Faster}, {kVkZ, A::Slower}}},
          {"OR TAP THE SPEED BAR", {}},
          {"TAP THE JUMP BUTTON TO JUMP", {}},
          {"P PAUSES", {{kVkP, A::Pause}}}}},
    };
    // A function-local static built once; HelpDef and MenuPagesData read this same vector, so each
    // file a tag names also gets written.
    return pictures;
}

const std::vector<HelpPicture>& HelpMissionsPictures()
{
    // What the HQ page, the hangar page, the campaign's flights and the results page
    // do with the keys a player has in the menus. The HQ page is "the mails" here: the
    // small letters' Q reads as a 9.
    static const std::vector<HelpPicture> pictures = {
        {"help/mails.bmp",
         0x404020,
         "BEFORE THE FLIGHT",
         {{"CAMPAIGN OPENS THE MAILS OF YOUR MISSION", {}},
          {"UP AND DOWN CHOOSE A MAIL", {}},
          {"RETURN OPENS IT AND RETURN CLOSES IT", {}},
          {"UP AND DOWN SCROLL AN OPEN MAIL", {}},
          {"RIGHT GOES ON TO THE HANGAR", {}},
          {"THERE UP AND DOWN CHOOSE A SHIP", {}},
          {"RIGHT OR RETURN TAKES OFF", {}},
          {"LEFT GOES BACK A PAGE", {}}},
         kHelpMissionsH},
        {"help/hangar.bmp",
         0x402040,
         "THE FLIGHT AND AFTER",
         {{"HOLD OUT UNTIL THE MISSION TIME IS UP", {}},
          {"LOSE YOUR SHIP AND THE MISSION IS LOST", {}},
          {"THE RESULTS PAGE THEN SHOWS HOW IT WENT", {}},
          {"UP AND DOWN CHOOSE - RETURN TAKES IT", {}},
          {"CONTINUE - BACK TO THE MAILS", {}},
          {"REPLAY - FLY THE SAME MISSION AGAIN", {}},
          {"EXIT - BACK TO THE MAIN PAGE", {}},
          {"A WON MISSION BRINGS THE NEXT MAILS", {}}},
         kHelpMissionsH},
    };
    return pictures;
}

// Each entry's x and y become CONTROLS layout values and its w and h size its picture; the buttons
// step 36 pixels at width 30.
const std::vector<ControlsKeyPicture>& ControlsKeyPictures()
{
    // Above the device picture's caption: the arrows in a cross, the five buttons in a
    // row, ENTER under them.
    static const std::vector<ControlsKeyPicture> pictures = {
        {"up_arr", "UP", "up", 320, 104, 30, 30},      {"down_arr", "DN", "down", 320, 176, 30, 30},
        {"left_arr", "LT", "left", 270, 140, 30, 30},  {"right_arr", "RT", "right", 370, 140, 30, 30},
        {"butt_1", "1", "fire", 264, 216, 30, 30},     {"butt_2", "2", "change", 300, 216, 30, 30},
        {"butt_3", "3", "acc", 336, 216, 30, 30},      {"butt_4", "4", "brake", 372, 216, 30, 30},
        {"butt_0", "R", "hyper", 408, 216, 30, 30},    {"enter", "ENTER", "lock", 300, 260, 70, 30},
    };
    return pictures;
}

std::vector<LayoutSection> MenuPagesLayout()
{
    // Values tied to pictures use the header's constants, so replay_butt_y is 140 + 10 - 3 = 147
    // and replay_area_sy is 5 * 40 + 10 = 210.
    std::vector<LayoutSection> layout = {
        {"PILOT",
         {{"pilot_sel_dy", 4},         {"pilot_butt_x", 60},         {"pilot_butt_y", kPilotButtY},
          {"pilot_butt_dy", kPilotButtDy}, {"pilot_mission_x", 300}, {"pilot_diff_x", 350},
          {"pilot_stat_x", 440},       {"pilot_stat_text_x", 40},    {"pilot_stat_text_y", kPilotStatY},
          {"pilot_stat_text_dy", kPilotStatDy}, {"pilot_edit_x", 60}, {"pilot_edit_y", kPilotEditY},
          {"pilot_edit_height", -1},   {"pilot_keyb_x", 140},        {"pilot_keyb_y", kPilotKeybY},
          {"pilot_key_x", kPilotKeyX}, {"pilot_key_y", kPilotKeyY},  {"pilot_key_dx", kPilotKeyDx},
          {"pilot_key_dy", kPilotKeyDy}, {"pilot_keyrow_dx", kPilotKeyRowDx}, {"pilot_pilot_level_x", 0},
          {"pilot_levelback_x", kPilotKeyboardX}, {"pilot_levelback_y", kPilotKeyboardY}, {"pilot_level_diff_y", 0},
          {"pilot_level_y", 0},        {"pilot_level_dy", 0},        {"pilot_level_sel_dy", 0}}},
        {"FREEGAME",
         {{"free_sel_dy", 4},      {"free_arrow_x", 110},  {"free_butt_x", 150},   {"free_butt_y", 200},
          {"free_butt_dy", 40},    {"free_desc_y", 400},   {"free_desc_width", 440}, {"free_mini_x", 330},
          {"free_mini_y", 20},     {"free_mini_sx", 140},  {"free_mini_sy", 100}}},
        {"REPLAY",
         {{"replay_sel_dy", 4},           {"replay_arrow_x", 60},       {"replay_selectmission_x", 40},
          {"replay_selectmission_y", 100}, {"replay_arrow_up_x", 224},  {"replay_arrow_up_y", 118},
          {"replay_arrow_down_x", 224},   {"replay_arrow_down_y", 356}, {"replay_butt_x", 0},
          {"replay_butt_y", kReplayAreaY + kReplayTopMargin - 3},      {"replay_butt_dy", kReplayButtDy},
          {"replay_butt_num", kReplayButtNum}, {"replay_area_x", 0},     {"replay_area_y", kReplayAreaY},
          {"replay_area_sx", 480},        {"replay_area_sy", kReplayButtNum * kReplayButtDy + kReplayTopMargin},
          {"replay_area_topmargin", kReplayTopMargin}}},
        {"SETTINGS",
         {{"settings_arrow_x", 20},       {"settings_sel_dy", 4},        {"settings_butt_dy", 32},
          {"settings_slider_text_x", 50}, {"settings_slider_text_y", 110}, {"settings_slider_x", 280},
          {"settings_music_y", 105},      {"settings_sounds_y", 137},    {"settings_qual_y", 169},
          {"settings_check_text_x", 50},  {"settings_check_x", 280},     {"settings_check_y", 220}}},
        {"CONTROLS",
         {{"controls_sel_dy", 4},         {"controls_butt_x", 40},       {"controls_butt_y", 100},
          {"controls_butt_dy", 28},       {"controls_check_text_x", 40}, {"controls_check_text_y", 383},
          {"controls_check_x", 200},      {"controls_check_y", 380},     {"controls_check_dy", 32},
          {"controls_device_x", kDeviceX}, {"controls_device_y", kDeviceY}, {"controls_flash_x", kDeviceX},
          {"controls_flash_y", kDeviceY}, {"controls_keycode_x", 40},     {"controls_keycode_y", 470}}},
        {"CREDITS",
         {{"credits_butt_x", 40}, {"credits_butt_y", 120}, {"credits_mini_x", 330}, {"credits_mini_y", 20},
          {"credits_mini_sx", 140}, {"credits_mini_sy", 72}}},
    };
    for (LayoutSection& section : layout) {
        // Only CONTROLS gets the key positions: an _x and a _y key for each of the ten pictures.
        if (section.first != "CONTROLS") continue;
        for (const ControlsKeyPicture& picture : ControlsKeyPictures()) {
            section.second.push_back({std::string("controls_") + picture.layoutKey + "_x", picture.x});
            section.second.push_back({std::string("controls_") + picture.layoutKey + "_y", picture.y});
        }
    }
    return layout;
}

DataSet MenuPagesData()
{
    DataSet set{
        {"ui/tit_prof.bmp", MenuTitlePicture("PROFILE", 0x182838)},
        {"ui/tit_free.bmp", MenuTitlePicture("FREE GAME", 0x102818)},
        {"ui/tit_replay.bmp", MenuTitlePicture("REPLAY", 0x181838)},
        {"ui/tit_settings.bmp", MenuTitlePicture("SETTINGS", 0x282018)},
        {"ui/tit_controls.bmp", MenuTitlePicture("CONTROLS", 0x202818)},
        {"ui/tit_credits.bmp", MenuTitlePicture("CREDITS", 0x281828)},
        {"ui/keyboard.bmp", Keyboard()},
        {"ui/keyboard.spr", MenuSprite("ui/keyboard.bmp", "")},
        {"ui/keyselect.bmp", KeySelect()},
        {"ui/keyselect.spr", MenuSprite("ui/keyselect.bmp", "TRANS_COLOR")},
        {"ui/cursor.bmp", Cursor()},
        {"ui/cursor.spr", MenuSprite("ui/cursor.bmp", "TRANS_COLOR", 12, {{"blink", 8, "", "AB", ""}})},
        {"ui/menu_arrow_up.bmp", ScrollArrow(true)},
        {"ui/menu_arrow_up.spr", MenuSprite("ui/menu_arrow_up.bmp", "TRANS_COLOR", 16)},
        {"ui/menu_arrow_down.bmp", ScrollArrow(false)},
        {"ui/menu_arrow_down.spr", MenuSprite("ui/menu_arrow_down.bmp", "TRANS_COLOR", 16)},
        {"ui/ui_slider_m.bmp", Slider(0xF8A040)},
        {"ui/ui_slider_m.spr", MenuSprite("ui/ui_slider_m.bmp", "TRANS_COLOR", 20)},
        {"ui/ui_slider_s.bmp", Slider(0x40C0F8)},
        {"ui/ui_slider_s.spr", MenuSprite("ui/ui_slider_s.bmp", "TRANS_COLOR", 20)},
        {"ui/ui_slider_q.bmp", Slider(0x80F880)},
        {"ui/ui_slider_q.spr", MenuSprite("ui/ui_slider_q.bmp", "TRANS_COLOR", 20)},
        {"ui/credits.bmp", Credits()},
        {"ui/credits.spr", MenuSprite("ui/credits.bmp", "")},
        {"controls/controls_table.bmp", Picture(kDeviceW, kDeviceH, 0x182028, "DEVICE", true)},
        {"controls/controls_table.spr", MenuSprite("controls/controls_table.bmp", "")},
        {"controls/flash.bmp", WriteBmp(UiImage(kDeviceW, kDeviceH, kWhite))},
        {"controls/flash.spr", MenuSprite("controls/flash.bmp", "")},
        {"sounds/menus/menucancel.wav", MenuTone(5)},
        {"sounds/menus/menuscroll.wav", MenuTone(6)},
        {"ui/menu.def", HelpDef()},
    };
    // Help pictures are added after the fixed list, keyed by the same file paths HelpDef writes
    // into its tags.
    for (const HelpPicture& picture : HelpControlsPictures()) set[picture.file] = HelpPictureFile(picture);
    for (const HelpPicture& picture : HelpMissionsPictures()) set[picture.file] = HelpPictureFile(picture);
    for (const ControlsKeyPicture& key : ControlsKeyPictures()) {
        const std::string base = std::string("controls/") + key.file;
        // Two phases of the key's own height, matched by the stripe height passed to its .spr.
        set[base + ".bmp"] = KeyPicture(key.caption, key.w, key.h);
        set[base + ".spr"] = MenuSprite(base + ".bmp", "", key.h);
    }
    return set;
}

}  // namespace dmtools
