/*
 * Builds the main menu's sample files and the single layout file every menu page reads.
 * MenuScreenLayoutKeys names the keys each section needs, taken from the main page, HQ, hangar and
 * the other pages. MenuScreenLayoutFile checks a layout against those keys before writing it.
 * MenuScreenData writes the sample layout, texts, pictures, sounds, fonts and title song, then
 * merges in the HQ and hangar page files. MenuSprite and MenuTone are shared with the other page
 * builders.
 */
#include "tools/sampledata/menuscreen2.h"

#include "tools/sampledata/hangarpage2.h"
#include "tools/sampledata/hqpage2.h"
#include "tools/sampledata/menupages2.h"

#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"
#include "tools/wavwriter.h"
#include "tools/xmwriter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace dmtools {

namespace {

constexpr uint32_t kKey = 0xFF00FF;
constexpr const char* kMenuChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-:.!*/%";
// The mail fonts also show addresses, and the commas of the mails' sentences.
constexpr const char* kMailChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-:.!*/%<>,";

// A full-screen picture: a colour band from top to bottom with a frame and a bar
// across the middle, so each picture is told apart in a frame.
std::string Picture(uint32_t top, uint32_t bar)
{
    BmpImage image = UiImage(480, 640, top);
    // Every 8 rows, a 4-row stripe is lighter by 0x080808 per 160-row quarter; white 6-row bars
    // close the top and bottom.
    for (int y = 0; y < 640; y += 8) UiFill(image, 0, y, 480, 4, top + 0x080808u * static_cast<uint32_t>(y / 160));
    UiFill(image, 0, 0, 480, 6, 0xF8F8F8);
    UiFill(image, 0, 634, 480, 6, 0xF8F8F8);
    UiFill(image, 40, 300, 400, 40, bar);
    return WriteBmp(image);
}

// The arrow: four phases of a right-pointing wedge moving one pixel each.
std::string Arrow()
{
    BmpImage image = UiImage(24, 16 * 4, kKey);
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 8; ++i) UiFill(image, p + i, p * 16 + i, 2, 16 - 2 * i, 0xF8C020);
    return WriteBmp(image);
}

// The selection bar lies over the entries (z 100 above their 20): a frame of two
// lines with a colour-keyed middle.
std::string Selection()
{
    // Only the top and bottom two rows are drawn, and the middle stays key colour.
    BmpImage image = UiImage(kSelectionW, kSelectionH, kKey);
    UiFill(image, 0, 0, kSelectionW, 2, 0x80B0F0);
    UiFill(image, 0, kSelectionH - 2, kSelectionW, 2, 0x80B0F0);
    return WriteBmp(image);
}

// A font whose phase is its glyph rows and `leading` blank rows: the line step of
// its wrapped texts.
void AddFont(DataSet& set, const std::string& name, uint32_t colour, const char* chars, int leading)
{
    // The .fnt refers to the .txt and .spr by path, so all four names must share the same base.
    set["fonts/" + name + ".fnt"] =
        WriteFnt({.chars = "fonts/" + name + ".txt", .sprite = "fonts/" + name + ".spr", .mode = "MAGENTA",
                  .charDist = 2});
    set["fonts/" + name + ".txt"] = chars;
    set["fonts/" + name + ".bmp"] = UiGlyphStripFor(chars, colour, colour, leading);
    // Stripe height is the glyph rows plus leading, so each phase carries its blank rows.
    set["fonts/" + name + ".spr"] = MenuSprite("fonts/" + name + ".bmp", "TRANS_COLOR", kUiGlyphStripRows + leading);
}

std::string TitleSong()
{
    XmSong song;
    song.speed = 6;
    song.orders = {0};
    XmPattern pattern;
    pattern.rows = 16;
    // Two cells per row over 16 rows; notes go to the first cell of rows 0, 4, 8 and 12, rising
    // 49, 51, 53, 55.
    pattern.cells.resize(32);
    for (int row = 0; row < 16; row += 4) {
        pattern.cells[static_cast<size_t>(row * 2)].note = static_cast<uint8_t>(49 + row / 2);
        pattern.cells[static_cast<size_t>(row * 2)].instrument = 1;
    }
    song.patterns.push_back(pattern);
    XmInstrument square;
    // A 32-sample square wave, half at +40 and half at -40, looped.
    for (int i = 0; i < 32; ++i) square.sample.push_back(static_cast<int8_t>(i < 16 ? 40 : -40));
    square.loop = true;
    song.instruments.push_back(square);
    return WriteXm(song);
}

}  // namespace

std::string MenuSprite(const std::string& bmp, const std::string& defFlags, int stripes,
                       std::vector<SpriteAnimation> animations)
{
    SpriteDescription sprite;
    sprite.bmp = bmp;
    sprite.defFlags = defFlags;
    // A non-positive stripes value leaves SpriteDescription's own stripes value unchanged.
    if (stripes > 0) sprite.stripes = stripes;
    sprite.animations = std::move(animations);
    return WriteSpr(sprite);
}

std::string MenuTone(int pitch)
{
    std::vector<int16_t> samples(2205);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double fade = 1.0 - static_cast<double>(i) / static_cast<double>(samples.size());
        // 2205 samples at 22050 Hz last 0.1 s, fading linearly from 6000. A step of 0.05 * pitch
        // radians gives about 175 * pitch Hz, so pitch 4 gives about 700 Hz.
        samples[i] = static_cast<int16_t>(6000.0 * fade * std::sin(static_cast<double>(i) * 0.05 * pitch));
    }
    return WriteWav(22050, 1, 16, samples);
}

std::vector<LayoutSection> MenuScreenLayoutKeys()
{
    // Only the names matter here; the zero values are never written.
    std::vector<LayoutSection> keys = {
        {"GENERAL",
         {{"general_area_sy", 0}, {"general_uibar_dx", 0}, {"general_uibar_dy", 0}, {"general_effect_dx", 0},
          {"general_effect_dy", 0}}},
        {"MAIN",
         {{"menu_sel_dy", 0}, {"menu_arrow_x", 0}, {"menu_butt_x", 0}, {"menu_butt_y", 0}, {"menu_butt_dy", 0},
          {"menu_desc_y", 0}, {"menu_mini_x", 0}, {"menu_mini_y", 0}, {"menu_mini_sx", 0}, {"menu_mini_sy", 0}}},
        HQLayoutKeys(),
        HangarLayoutKeys(),
    };
    for (const LayoutSection& section : MenuPagesLayout()) keys.push_back(section);
    return keys;
}

std::string MenuScreenLayoutFile(const std::vector<LayoutSection>& sections)
{
    std::vector<IniSection> out;
    for (const LayoutSection& wanted : MenuScreenLayoutKeys()) {
        const std::string& name = wanted.first;
        // A section missing from the input makes its first key fail the check below.
        const auto section = std::find_if(sections.begin(), sections.end(),
                                          [&name](const LayoutSection& s) { return s.first == name; });
        for (const auto& wantedKey : wanted.second) {
            const std::string& key = wantedKey.first;
            const bool has = section != sections.end() &&
                             std::any_of(section->second.begin(), section->second.end(),
                                         [&key](const auto& k) { return k.first == key; });
            // Stops at the first missing key. Sections and keys beyond the required ones are not
            // rejected and are written as given.
            if (!has) throw std::runtime_error("ui/menu_layout.ini: [" + name + "] has no key " + key);
        }
    }
    // Written in the input's own order, each value as a number.
    for (const auto& [name, keys] : sections) {
        IniSection section{name, {}};
        for (const auto& [key, value] : keys) section.keys.push_back({key, {IniNumber(value)}});
        out.push_back(section);
    }
    return WriteIni(out);
}

std::vector<LayoutSection> SampleMenuScreenLayout()
{
    std::vector<LayoutSection> layout = {
        {"GENERAL",
         {{"general_area_sy", 592}, {"general_uibar_dx", 16}, {"general_uibar_dy", 8}, {"general_effect_dx", 2},
          {"general_effect_dy", 16}}},
        {"MAIN",
         {{"menu_sel_dy", kMenuSelDy}, {"menu_arrow_x", 110}, {"menu_butt_x", kMenuButtX}, {"menu_butt_y", kMenuButtY},
          {"menu_butt_dy", kMenuButtDy}, {"menu_desc_y", kMenuDescY}, {"menu_mini_x", 330}, {"menu_mini_y", 20},
          {"menu_mini_sx", 140}, {"menu_mini_sy", 100}}},
        SampleHQLayout(),
        SampleHangarLayout(),
    };
    for (const LayoutSection& section : MenuPagesLayout()) layout.push_back(section);
    return layout;
}

DataSet MenuScreenData()
{
    DataSet set{
        {"ui/menu_layout.ini", MenuScreenLayoutFile(SampleMenuScreenLayout())},
        {"MenuText.ini",
         WriteIni({{"MENU_CAMPAIGN", {{"Text", {IniText("Fly the pirate campaign")}}}},
                   {"MENU_FREEGAME", {{"Text", {IniText("Replay a mission or survive")}}}},
                   {"MENU_PROFILE", {{"Text", {IniText("Choose your pilot")}}}},
                   {"MENU_SETTINGS", {{"Text", {IniText("Sound and detail")}}}},
                   {"MENU_HELP", {{"Text", {IniText("How to fly")}}}},
                   {"MENU_CREDITS", {{"Text", {IniText("Who made it")}}}},
                   {"FREEGAME_REPLAY", {{"Text", {IniText("Fly again a mission you have reached")}}}},
                   {"FREEGAME_SURVIVAL", {{"Text", {IniText("Hold out against endless waves")}}}}})},
        {"title/loading1.bmp", Picture(0x102040, 0xC08020)},
        {"title/loading1.spr", MenuSprite("title/loading1.bmp", "")},
        {"gfx/load/load2.bmp", Picture(0x203010, 0x20A0C0)},
        {"gfx/load/load2.spr", MenuSprite("gfx/load/load2.bmp", "")},
        {"title/exit.bmp", Picture(0x301010, 0xE0E0E0)},
        {"title/exit.spr", MenuSprite("title/exit.bmp", "")},
        {"ui/tit_main.bmp", Picture(0x081828, 0x081828)},
        {"ui/menu_arrow.bmp", Arrow()},
        {"ui/menu_arrow.spr", MenuSprite("ui/menu_arrow.bmp", "TRANS_COLOR", 16, {{"Move", 3, "", "ABCDDCBA", ""}})},
        {"ui/selection.bmp", Selection()},
        {"ui/selection.spr", MenuSprite("ui/selection.bmp", "TRANS_COLOR")},
        {"sounds/menus/menuscreenchange.wav", MenuTone(2)},
        {"sounds/menus/menuscreenchange3.wav", MenuTone(3)},
        {"sounds/menus/menuselect.wav", MenuTone(4)},
        {"sounds/menus/menucancel2.wav", MenuTone(1)},
        {"music/d2title.xm", TitleSong()},
    };
    const std::pair<const char*, uint32_t> fonts[] = {
        {"sp_age_12", 0xE0E0E0},   {"sp_age_wh_16", 0xF8F8F8}, {"sp_age_bl_16", 0x60A0F8},
        {"sp_age_ye_16", 0xF8E040}, {"sp_age_ye_12", 0xF8E040}, {"sp_age_bl_12", 0x60A0F8},
        {"9pt_email", 0xC0C0C0},   {"11pt_tahomawhite", 0xF8F8F8}, {"gf_version", 0xA0F8A0},
    };
    for (const auto& [name, colour] : fonts) {
        const std::string font = name;
        // Mail fonts get the extra characters and kMailLeading blank rows per line; all others get
        // none.
        const bool mail = font == kMailHeaderFont || font == kMailBodyFont;
        AddFont(set, font, colour, mail ? kMailChars : kMenuChars, mail ? kMailLeading : 0);
    }
    MergeDataSet(set, HQPageData());
    MergeDataSet(set, HangarPageData());
    return set;
}

// Gives other files the full-screen picture drawn by the file-local Picture.
std::string MenuPictureFile(uint32_t top, uint32_t bar) { return Picture(top, bar); }

}  // namespace dmtools
