// A page-set test: the file system and stocks in a fresh folder holding the UI
// sample files, a 480 x 272 sprite layer, captured reports, and helpers that load
// a tag file written by the test.
#pragma once

#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uipage.h"
#include "tests/modules/layers/support/stockscope.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dmtest {

class UiTest : public ::testing::Test {
protected:
    UiTest()
    {
        dmtools::WriteDataSet(".", dmtools::UiData(480, 272));
        layer.SizeX = 480;
        layer.SizeY = 272;
    }

    // Writes the tag file and loads it into a new set (not activated).
    UIMENU& Load(const std::string& text, const char* file = "t.def")
    {
        WriteFile(file, text);
        menu = std::make_unique<UIMENU>(&layer);
        std::wstring name(file, file + std::strlen(file));
        menu->Load(name.c_str());
        return *menu;
    }
    UIPAGE* Page(int index) { return menu->Pages[index]; }
    UIOBJECT* Object(int page, int index) { return menu->Pages[page]->Objects[index]; }
    // The last report box names this condition.
    bool Reported(const std::wstring& what) const
    {
        return !reports.Boxes().empty() && reports.Boxes().back().text.find(what) != std::wstring::npos;
    }

    StockScope stocks;
    ReportCapture reports;
    CVLAYER_SPRITES layer;
    std::unique_ptr<UIMENU> menu;
};

}  // namespace dmtest
