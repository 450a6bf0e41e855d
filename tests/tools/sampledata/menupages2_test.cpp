// The second game's menu pages as a player reads them: the mail fonts' blank rows under
// every line and a reading area of whole lines; the parts of the profile, controls,
// credits, free-game and hangar pages standing apart; the help's lines fitting their
// pictures, each letter of them drawn.
#include "tools/sampledata/hangarpage2.h"
#include "tools/sampledata/hqpage2.h"
#include "tools/sampledata/menupages2.h"
#include "tools/sampledata/menuscreen2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using dmtools::LayoutSection;

// The colour RowHasInk treats as empty; any other pixel counts as ink.
constexpr uint32_t kKeyColour = 0xFF00FF;

// A 24-bit picture as the writer writes it (rows bottom first, each padded to 4 bytes).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first
    // True as soon as one pixel of row y differs from kKeyColour; y is not checked against the
    // height, so callers keep it below height.
    bool RowHasInk(int y) const
    {
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != kKeyColour)
                return true;
        return false;
    }
};

// A file under 54 bytes, of another bit depth, or whose rows run past its end gives an empty
// Picture of zero width and height, which the callers' size assertions then catch.
Picture Read24(const std::string& bytes)
{
    // Little-endian 32-bit read: byte 3 is shifted in first, so the bytes 01 02 03 04 give
    // 0x04030201.
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    Picture p;
    // 54 bytes cover the 14-byte file header and the 40-byte information header; the value at 28
    // holds the bits per pixel in its low 16 bits.
    if (bytes.size() < 54 || u32(28) % 65536 != 24) return p;
    p.width = static_cast<int>(u32(18));
    p.height = static_cast<int>(u32(22));
    // Each stored row is padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up
    // to 16.
    const size_t offset = u32(10), stride = (static_cast<size_t>(p.width) * 3 + 3) / 4 * 4;
    if (bytes.size() < offset + stride * static_cast<size_t>(p.height)) return Picture{};
    p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        // Rows are stored bottom first, so the top row y = 0 is read from the last stored row.
        const size_t row = offset + stride * static_cast<size_t>(p.height - 1 - y);
        for (int x = 0; x < p.width; ++x) {
            const size_t at = row + static_cast<size_t>(x) * 3;
            // Pixels are stored blue, green, red, so the first byte becomes the low byte of
            // 0xRRGGBB.
            p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] =
                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16;
        }
    }
    return p;
}

// Returns the first value of `key` found in any section named `section`; a missing key records a
// test failure and returns 0 so the remaining checks still run.
int Value(const std::vector<LayoutSection>& layout, const std::string& section, const std::string& key)
{
    for (const LayoutSection& s : layout)
        if (s.first == section)
            for (const auto& [name, value] : s.second)
                if (name == key) return value;
    ADD_FAILURE() << "[" << section << "] has no " << key;
    return 0;
}

TEST(MenuPagesSampleData, TheMailFontsLeaveBlankRowsUnderEveryLineAndTheAreaShowsWholeLines)
{
    const dmtools::DataSet set = dmtools::MenuScreenData();
    for (const std::string font : {dmtools::kMailHeaderFont, dmtools::kMailBodyFont}) {
        SCOPED_TRACE(font);
        const Picture strip = Read24(set.at("fonts/" + font + ".bmp"));
        // A font sets wrapped lines one phase apart: the phase is the line step.
        ASSERT_EQ(strip.height, 2 * dmtools::kMailLineStep) << "two phases of one line step each";
        EXPECT_NE(set.at("fonts/" + font + ".spr").find("Stripes = " + std::to_string(dmtools::kMailLineStep)),
                  std::string::npos);
        for (int phase = 0; phase < 2; ++phase) {
            const int top = phase * dmtools::kMailLineStep;
            EXPECT_TRUE(strip.RowHasInk(top)) << "the glyphs start at the line's top";
            // The glyphs fill rows 0 to kUiGlyphStripRows - 1 of each phase; the rows from there
            // up to the line step must be empty, giving the blank gap under every wrapped line.
            EXPECT_TRUE(strip.RowHasInk(top + dmtools::kUiGlyphStripRows - 1));
            for (int y = dmtools::kUiGlyphStripRows; y < dmtools::kMailLineStep; ++y)
                EXPECT_FALSE(strip.RowHasInk(top + y)) << "row " << y << " of phase " << phase;
        }
    }
    EXPECT_GE(dmtools::kMailLeading, 2) << "a visible gap between lines";
    // The HQ page: the header rows one line apart, whole lines of the text under them.
    const std::vector<LayoutSection> layout = {dmtools::SampleHQLayout()};
    const int dy = Value(layout, "HQ", "hq_area_dy"), start = Value(layout, "HQ", "hq_area_startrow");
    EXPECT_EQ(dy, dmtools::kMailLineStep);
    // The reading area must start a whole number of lines below the header rows: with a line step
    // of 12, a start row of 2 and an sy of 48, 48 - 24 = 24 is two whole lines.
    EXPECT_EQ((Value(layout, "HQ", "hq_area_sy") - start * dy) % dmtools::kMailLineStep, 0);
    // Strictly greater, so the area begins past the header rows rather than on them.
    EXPECT_GT(Value(layout, "HQ", "hq_area_sy"), start * dy);
}

struct Rect {
    std::string what;
    int x, y, w, h;
};

// Apart by at least `gap` pixels on one axis.
bool Apart(const Rect& a, const Rect& b, int gap)
{
    // Apart when a gap of at least `gap` pixels separates the rects on x or on y: a at x 0, width
    // 10, and b at x 14 are apart with a gap of 4, since 0 + 10 + 4 <= 14.
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y || b.y + b.h + gap <= a.y;
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST(MenuPagesSampleData, ThePartsOfEachPageStandApart)
{
    constexpr int kGap = 4;                                 // pixels between two parts at least
    constexpr int kLine = dmtools::kUiGlyphStripRows;       // a line of the menu fonts
    constexpr int kBarAbove = 3, kBar = dmtools::kSelectionH;  // a bar stands 3 above its row
    std::vector<LayoutSection> layout = dmtools::SampleMenuScreenLayout();
    auto v = [&layout](const char* section, const std::string& key) { return Value(layout, section, key); };
    const Rect band{"the title band", dmtools::kTitleBandX, dmtools::kTitleBandY, dmtools::kTitleBandW,
                    dmtools::kTitleBandH};
    // The frame's running letters of a page, read from its _mini_x, _mini_y, _mini_sx and _mini_sy
    // keys.
    auto mini = [&v](const char* section, const std::string& prefix) {
        return Rect{"the frame's running letters", v(section, prefix + "_mini_x"), v(section, prefix + "_mini_y"),
                    v(section, prefix + "_mini_sx"), v(section, prefix + "_mini_sy")};
    };
    // One selection bar per row, from x 0, kBarAbove pixels above its row: with butt_y 100 and
    // butt_dy 30, row 1's bar starts at y 127.
    auto bars = [&v](const char* section, const std::string& prefix, int rows) {
        std::vector<Rect> out;
        for (int i = 0; i < rows; ++i)
            out.push_back({"the bar of row " + std::to_string(i), 0,
                           v(section, prefix + "_butt_y") + i * v(section, prefix + "_butt_dy") - kBarAbove,
                           dmtools::kSelectionW, kBar});
        return out;
    };

    struct Page {
        const char* name;
        std::vector<Rect> parts;  // pairwise apart
    };
    std::vector<Page> pages;
    {
        // The profile page's four bars, its name field, its statistics, its keyboard and the title
        // band must all stand apart.
        Page profile{"PROFILE", bars("PILOT", "pilot", 4)};
        profile.parts.push_back({"the name field", 0, v("PILOT", "pilot_edit_y"), dmtools::kSelectionW, kBar});
        const int statY = v("PILOT", "pilot_stat_text_y");
        // The statistics run from their text's x to where the values start; the height 7 * dy +
        // kLine covers eight lines, the last one a font line tall.
        profile.parts.push_back({"the statistics", v("PILOT", "pilot_stat_text_x"), statY,
                                 v("PILOT", "pilot_stat_x") - v("PILOT", "pilot_stat_text_x"),
                                 7 * v("PILOT", "pilot_stat_text_dy") + kLine});
        profile.parts.push_back({"the keyboard", v("PILOT", "pilot_levelback_x"), v("PILOT", "pilot_levelback_y"),
                                 dmtools::kPilotKeyboardW, dmtools::kPilotKeyboardH});
        profile.parts.push_back(band);
        pages.push_back(profile);
    }
    {
        Page controls{"CONTROLS", {}};
        const Rect device{"the device", v("CONTROLS", "controls_device_x"), v("CONTROLS", "controls_device_y"),
                          dmtools::kDeviceW, dmtools::kDeviceH};
        // The caption sits kDeviceCaptionBottom pixels above the device picture's bottom edge, as
        // wide as the device.
        controls.parts.push_back({"the caption DEVICE", device.x,
                                  device.y + device.h - dmtools::kDeviceCaptionBottom, device.w,
                                  dmtools::kDeviceCaptionRows});
        // Each key picture must lie inside the device picture yet stand apart from the caption and
        // from every other key picture.
        for (const dmtools::ControlsKeyPicture& key : dmtools::ControlsKeyPictures()) {
            const std::string prefix = std::string("controls_") + key.layoutKey;
            const Rect picture{key.caption, v("CONTROLS", prefix + "_x"), v("CONTROLS", prefix + "_y"), key.w, key.h};
            EXPECT_TRUE(Inside(picture, device)) << key.caption << " lies on the device picture";
            controls.parts.push_back(picture);
        }
        pages.push_back(controls);
    }
    pages.push_back({"CREDITS",
                     {band, mini("CREDITS", "credits"),
                      {"the credits picture", v("CREDITS", "credits_butt_x"), v("CREDITS", "credits_butt_y"), 400, 300}}});
    {
        Page free{"FREE GAME", bars("FREEGAME", "free", 2)};
        free.parts.push_back(band);
        free.parts.push_back(mini("FREEGAME", "free"));
        pages.push_back(free);
    }
    {
        Page hangar{"HANGAR", bars("HANGAR", "hangar", 4)};
        hangar.parts.push_back(band);
        hangar.parts.push_back(mini("HANGAR", "hangar"));
        pages.push_back(hangar);
    }
    // Every unordered pair of a page's parts is checked once, j starting past i.
    for (const Page& page : pages) {
        for (size_t i = 0; i < page.parts.size(); ++i)
            for (size_t j = i + 1; j < page.parts.size(); ++j)
                EXPECT_TRUE(Apart(page.parts[i], page.parts[j], kGap))
                    << page.name << ": " << page.parts[i].what << " and " << page.parts[j].what;
    }
}

// The help's topics, CONTROLS and MISSIONS, as pictures of words: each picture of the
// sample set is as large as its topic says, and its heading and every letter of every
// line are drawn (a character the small letters lack would leave its place empty).
TEST(MenuPagesSampleData, EveryHelpPictureCarriesItsHeadingAndEveryLetterOfItsLines)
{
    const dmtools::DataSet set = dmtools::MenuPagesData();
    struct Topic {
        const char* name;
        const std::vector<dmtools::HelpPicture>& pictures;
        size_t count;
    };
    const Topic topics[] = {{"CONTROLS", dmtools::HelpControlsPictures(), 3},
                            {"MISSIONS", dmtools::HelpMissionsPictures(), 2}};
    for (const Topic& topic : topics) {
        ASSERT_EQ(topic.pictures.size(), topic.count) << topic.name;
        for (const dmtools::HelpPicture& help : topic.pictures) {
            SCOPED_TRACE(help.file);
            ASSERT_TRUE(set.count(help.file));
            // The file must be a readable 24-bit picture of the help width and the topic's height;
            // an unreadable one reads as zero by zero and fails the width check.
            const Picture picture = Read24(set.at(help.file));
            ASSERT_EQ(picture.width, dmtools::kHelpPictureW);
            ASSERT_EQ(picture.height, help.height);
            EXPECT_GE(help.lines.size(), 3u) << "a few lines of words";
            // Ink: a pixel other than the picture's own colour, in a character's cell.
            auto inked = [&picture, &help](int x0, int y0, int w, int h) {
                for (int y = y0; y < y0 + h; ++y)
                    for (int x = x0; x < x0 + w; ++x)
                        if (picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                           static_cast<size_t>(x)] != help.colour)
                            return true;
                return false;
            };
            // The heading: 3 x 5 letters three times as large from (10, 8).
            for (size_t k = 0; k < help.heading.size(); ++k)
                if (help.heading[k] != ' ')
                    EXPECT_TRUE(inked(10 + 12 * static_cast<int>(k), 8, 9, 15)) << help.heading << ", letter " << k;
            // The lines: twice as large, from (10, 32), 16 rows apart.
            for (size_t i = 0; i < help.lines.size(); ++i) {
                const std::string& text = help.lines[i].text;
                // Line i starts at y 32 + 16i, so the third line (i = 2) starts at 64; each letter
                // is a 6 by 10 cell, 8 pixels apart, from x 10.
                const int top = 32 + 16 * static_cast<int>(i);
                // The check runs both ways: a blank must leave its cell empty and every other
                // character must ink it, so a letter the small font lacks fails.
                for (size_t k = 0; k < text.size(); ++k)
                    EXPECT_EQ(inked(10 + 8 * static_cast<int>(k), top, 6, 10), text[k] != ' ')
                        << text << ", letter " << k;
            }
        }
    }
}

TEST(MenuPagesSampleData, EveryTitleFitsItsBandAndTheBandLeavesTheCornerFree)
{
    for (const char* title : {"PROFILE", "FREE GAME", "REPLAY", "SETTINGS", "CONTROLS", "CREDITS", "HANGAR"})
        EXPECT_NO_THROW(dmtools::MenuTitlePicture(title, 0x102030)) << title;
    EXPECT_THROW(dmtools::MenuTitlePicture("A TITLE FAR TOO LONG", 0x102030), std::invalid_argument);
    const Picture picture = Read24(dmtools::MenuTitlePicture("HANGAR", 0x0C1810));
    ASSERT_EQ(picture.width, 480);
    // Two pixels one row into the band, at x 470 near the right corner and at x 4 inside the band,
    // must differ, which shows the band stops before the corner.
    const uint32_t corner = picture.pixels[static_cast<size_t>(dmtools::kTitleBandY + 1) * 480 + 470];
    const uint32_t inBand = picture.pixels[static_cast<size_t>(dmtools::kTitleBandY + 1) * 480 + 4];
    EXPECT_NE(corner, inBand) << "the band ends before the corner";
}

}  // namespace
