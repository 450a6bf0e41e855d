// The second game's menu-frame files: in game 2's set only, the fade picture the
// display's size, the button phases the pages use, and the refused sizes.
#include "tools/sampledata/menuframe2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// Width and height from a BMP file's information header.
std::pair<int32_t, int32_t> BmpSize(const std::string& bytes)
{
    auto read = [&bytes](size_t at) {
        return static_cast<int32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
                                    static_cast<uint8_t>(bytes[at + 2]) << 16 |
                                    static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24);
    };
    const int32_t height = read(22);
    return {read(18), height < 0 ? -height : height};
}

TEST(MenuFrameSampleData, InTheSecondGamesSetWithTheFadeAtTheDisplaysSize)
{
    const dmtools::DataSet game2 = dmtools::SampleData(2);
    for (const char* name : {"ui/menu_bottom.spr", "ui/exit_btn.spr", "ui/Next_btn.spr", "ui/fade.spr",
                             "controls/wipe.spr", "fonts/sp_age_mini.fnt"})
        EXPECT_TRUE(game2.count(name)) << name;
    EXPECT_FALSE(dmtools::SampleData(1).count("ui/fade.spr"));
    EXPECT_EQ(BmpSize(game2.at("ui/fade.bmp")), std::make_pair(480, 640));
    // Exit phases 0-2, next phases 0-7, one button height each.
    EXPECT_EQ(BmpSize(game2.at("ui/exit_btn.bmp")),
              std::make_pair(dmtools::kFrameButtonWidth, 3 * dmtools::kFrameButtonHeight));
    EXPECT_EQ(BmpSize(game2.at("ui/Next_btn.bmp")),
              std::make_pair(dmtools::kFrameButtonWidth, 8 * dmtools::kFrameButtonHeight));
    EXPECT_NE(game2.at("ui/Next_btn.spr").find("Stripes = 40"), std::string::npos);
    // The fade picture is its own, not the page background's.
    EXPECT_NE(game2.at("ui/fade.spr").find("ui/fade.bmp"), std::string::npos);
}

TEST(MenuFrameSampleData, RefusesAFadePictureOfAnotherSize)
{
    EXPECT_NO_THROW(dmtools::MenuFrameData(480, 640));
    for (auto [w, h] : {std::pair{480, 272}, std::pair{640, 480}, std::pair{481, 640}})
        EXPECT_THROW(dmtools::MenuFrameData(w, h), std::invalid_argument) << w << " x " << h;
}

}  // namespace
