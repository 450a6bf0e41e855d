// Writes the second game's results pages: menu3/gamemenu2.def, eight pages in the
// order the battle numbers them (BAD, BAD2, BAD3, GOOD, GOOD2, GOOD3, SURVBAD,
// SURVGOOD), each with a title, the seven text objects named after its index
// (SHIPS_n, LASERHIT_n, MISSILEHIT_n, TIME_n, REPLAYED_n, SCORE_n, HISCORE_n) beside
// their labels and the three commands *CONTINUE, *REPLAY and *EXIT, over the panel
// picture menu3/results2.bmp. The commands are picture buttons of the UI toolkit's
// button (ui\button.spr: normal, focused and disabled phases) named CONTINUE, REPLAY
// and EXIT, each with its caption on it, so the focused command stands out as on the
// pause menu. The generator refuses pages missing or out of order.
#pragma once

#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

constexpr const char* kResultsMenuFile = "menu3/gamemenu2.def";
constexpr const char* kResultsButtonSprite = "ui\\button.spr";

struct ResultsPageSpec {
    std::string name;   // the page's name
    std::string title;  // the headline
};

// The pages' names in the battle's index order, and the text objects and commands
// every page holds.
std::vector<std::string> ResultsPageNames();
std::vector<std::string> ResultsTextObjects();  // without the index
std::vector<std::string> ResultsCommands();

// The sample's eight pages.
std::vector<ResultsPageSpec> SampleResultsPages();

// The tag file. Throws std::runtime_error, naming the reason, when a page is missing
// or out of order.
std::string ResultsMenuFile(const std::vector<ResultsPageSpec>& pages);

// The tag file and its panel picture.
DataSet ResultsPageData();

}  // namespace dmtools
