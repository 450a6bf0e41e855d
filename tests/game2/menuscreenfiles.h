// The files the second game's menu screen reads, made once per program: the UI's
// check marks, the frame's, the menu's and its pages', and the pirate pack's. The menu
// screen's tests and its benchmark both build the screen on them.
#pragma once

#include "tools/sampledata/menuframe2.h"
#include "tools/sampledata/menupages2.h"
#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/piratepack.h"
#include "tools/sampledata/sampledata.h"
#include "tools/sampledata/ui.h"

namespace g2test {

inline const dmtools::DataSet& MenuScreenFiles()
{
    static const dmtools::DataSet data = [] {
        dmtools::DataSet set = dmtools::UiData(480, 640);  // the check marks the pages show
        dmtools::MergeDataSet(set, dmtools::MenuFrameData(480, 640));
        dmtools::MergeDataSet(set, dmtools::MenuScreenData());
        dmtools::MergeDataSet(set, dmtools::MenuPagesData());
        dmtools::MergeDataSet(set, dmtools::PiratePackData());
        return set;
    }();
    return data;
}

}  // namespace g2test
