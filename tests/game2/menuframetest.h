// Fixture of the menu frame's tests: the frame's files (written once per test
// program's data set, into each test's folder), the menu font loaded, and a window
// of the display's size with a patterned page below the frame's layers, stacked
// as the menu screen stacks them.
#pragma once

#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "tests/game2/game2test.h"
#include "tests/modules/layers/support/layertarget.h"
#include "tools/sampledata/menuframe2.h"

#include <memory>

namespace g2test {

constexpr int kDisplayWidth = 480;
constexpr int kDisplayHeight = 640;

// The page's pixel at (x, y): never 0 (black), different in every column and row.
inline uint16_t PagePixel(int x, int y) { return static_cast<uint16_t>(0x0801 + x * 3 + y * 7); }

class MenuFrameTest : public Game2Test {
protected:
    std::unique_ptr<CVFONT> font;

    void SetUp() override
    {
        Game2Test::SetUp();
        static const dmtools::DataSet data = dmtools::MenuFrameData(kDisplayWidth, kDisplayHeight);
        ASSERT_TRUE(dmtools::WriteDataSet(".", data));
        font = std::make_unique<CVFONT>();
        font->Load(L"sp_age_mini", 0);
    }
    void TearDown() override
    {
        font.reset();
        Game2Test::TearDown();
    }
    // The width of a text as the font renders it.
    int TextWidth(const wchar_t* text) const
    {
        std::wstring work = text;
        std::unique_ptr<CVSPRITE> sprite(font->CreateTextSprite(work.data(), 1000, 0, 0, 0, 0, -1, 0));
        return sprite->SizeX;
    }
};

// A window of the display's size holding a page: one sprite of PagePixel values
// at z 100.
struct PageWindow {
    dmtest::FrameWindow frame{kDisplayWidth, kDisplayHeight};
    CVLAYER_SPRITES* page = new CVLAYER_SPRITES;

    PageWindow()
    {
        auto* sprite = new CVSPRITE;
        sprite->CreateBlank(kDisplayWidth, kDisplayHeight);
        CVBITMAP* bmp = sprite->pBase->pBmp;
        for (int y = 0; y < kDisplayHeight; ++y)
            for (int x = 0; x < kDisplayWidth; ++x) bmp->SetPixel(x, y, PagePixel(x, y));
        page->AddSprite(sprite, 0, 0, 0, 0, 0, 0);
        frame.window.AddLayer(page, 100);
    }
    ~PageWindow() { delete page; }
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;
    uint16_t At(int x, int y) const { return frame.frame.At(x, y); }
};

}  // namespace g2test
