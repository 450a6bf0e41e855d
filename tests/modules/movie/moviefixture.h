// A cut-scene test: the file system and stocks in a fresh folder holding the UI
// and cut-scene sample files, a 480 x 272 sprite layer, captured reports, the two
// sample fonts, and a screen that plays scripts written by the test.
#pragma once

#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/movie/cvscreen_movie.h"
#include "tests/modules/layers/support/stockscope.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/movie.h"
#include "tools/sampledata/ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dmtest {

class MovieTest : public ::testing::Test {
protected:
    MovieTest()
    {
        dmtools::WriteDataSet(".", dmtools::UiData(480, 272));
        dmtools::WriteDataSet(".", dmtools::MovieData(480, 272));
        layer = std::make_unique<CVLAYER_SPRITES>();
        layer->SizeX = 480;
        layer->SizeY = 272;
        font.Load(L"font1", 0);
        font2.Load(L"font2", 0);
        movie = std::make_unique<CVSCREEN_MOVIE>(nullptr, "movie");
        movie->pLayer = layer.get();
        movie->pFont = &font;
        movie->pFont2 = &font2;
    }
    ~MovieTest() override
    {
        movie.reset();  // before the layer, as a subclass deletes its window after Deactivate
    }

    // Writes the script and loads it.
    int Play(const std::string& text, const char* file = "t.cut")
    {
        WriteFile(file, text);
        return movie->LoadA(file);
    }
    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i) movie->Tick();
    }
    CVMOVIEOBJECT* Timeline(int index) { return movie->Objects[index]; }
    bool Raised(const char* name) const
    {
        for (const std::string& e : movie->Events)
            if (e == name) return true;
        return false;
    }
    // Gives the screen its five focus frames.
    void GiveFocusFrames()
    {
        const char* files[CVMOVIEFOCUS_COUNT] = {dmtools::kCutFocusButton, dmtools::kCutFocusButton,
                                                 dmtools::kCutFocusCheck, dmtools::kCutFocusSlider,
                                                 dmtools::kCutFocusSlider};
        for (int i = 0; i < CVMOVIEFOCUS_COUNT; ++i) {
            movie->FocusSprites[i] = new CVSPRITE;
            movie->FocusSprites[i]->LoadA(files[i], 1, 0);
        }
    }
    bool InLayer(const CVSPRITE* sprite) const
    {
        for (int i = 0; i < layer->Sprites.Count(); ++i)
            if (layer->Sprites[i] == sprite) return true;
        return false;
    }

    StockScope stocks;
    ReportCapture reports;
    CVFONT font;
    CVFONT font2;
    std::unique_ptr<CVLAYER_SPRITES> layer;
    std::unique_ptr<CVSCREEN_MOVIE> movie;
};

}  // namespace dmtest
