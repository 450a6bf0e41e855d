// Writes the first game's home screen files: the head page set ui/home_head.def
// (page MAIN with the tab buttons MISSION, MESSAGE and PINFO), the body page set
// ui/home_body.def (pages *MISSION, *MESSAGE, *PINFO and *TRAINING with every
// object, variable and command the screen reads), the sample pack's mail pages
// (each greets "[PlayerName]"), their pictures, the pilot's face (one phase per
// difficulty), the loading picture gfx/loading.spr, the click sounds/click.wav and the
// pack's standard font with lower-case letters (fonts/pack_standard.fnt).
// The body writer refuses a page whose back button misses the point that Escape
// taps (255, 251).
#pragma once

#include "tools/bmpwriter.h"
#include "tools/sampledata/sampledata.h"

#include <string>
#include <vector>

namespace dmtools {

struct PackMail;

// A rectangle of the body layer (the frame below the 44-pixel head strip).
struct HomeRect {
    int x, y, w, h;
};

// Where the body pages put what the probe and the tests touch (body coordinates;
// add 44 for the frame).
struct HomeLayout {
    int listX = 16;        // LISTX: the mail list's third column (the day) ends inside the list's width
    int listWidth = 212;   // LISTSX: up to the list's arrows
    int rowHeight = 16;    // ROWSY: the pack font's 10 glyph rows and a gap above and below the cursor frame
    int rowBase = 45;      // ROWPOSY - LISTY: the cursor row's top
    HomeRect back{240, 196, 100, 28};       // "*BACK" on every page but *TRAINING
    HomeRect select{20, 150, 100, 28};      // "*SELECT" on *MISSION
    HomeRect training{20, 150, 100, 28};    // "*SELECTTRAINING" on *TRAINING
    HomeRect menuUp{216, 14, 20, 20};       // "*MENUUP"
    HomeRect menuDown{216, 66, 20, 20};     // "*MENUDOWN"
    HomeRect mailUp{446, 120, 24, 24};      // "*MAILUP" on *MESSAGE
    HomeRect mailDown{446, 160, 24, 24};    // "*MAILDOWN" on *MESSAGE
    HomeRect levelUp{300, 100, 24, 24};     // "*LEVELUP" on *PINFO
    HomeRect levelDown{330, 100, 24, 24};   // "*LEVELDOWN" on *PINFO
    HomeRect mail{244, 10, 196, 180};       // the mail layer: EMAILX, EMAILY - 44, EMAILSX, EMAILSY (right of the list's arrows)
    HomeRect tabs[3] = {{20, 8, 110, 28}, {140, 8, 110, 28}, {260, 8, 110, 28}};  // head: MISSION, MESSAGE, PINFO
    HomeRect listPanel{10, 10, 204, 80};    // the panel behind the lists (*MISSION, *MESSAGE)
    HomeRect pilotPanel{10, 8, 204, 136};   // the panel behind the pilot's eight rows (*PINFO)
    int pilotRowStep = 16;                  // the pilot's rows, from pilotPanel.y + 6
    int pilotValueX = 100;                  // the pilot's values (the rank among them), right of pilotPanel.x
};

// The colour of the body's panels (exact in RGB565).
constexpr uint32_t kHomePanel = 0x183050;

// The home screen's mail list sets a mail's second and third texts this far right of
// the list's x (the first text, the subject, at the list's x).
constexpr int kHomeMailColumn2 = 67, kHomeMailColumn3 = 145;

// Why the mail list would cut or run together the pack's mail texts: empty when it
// would not. Each text must end a glyph's width (8) before the next column, the third
// (the day) inside the list's width.
std::string RefuseHomeMailList(const HomeLayout& layout, const std::vector<std::vector<PackMail>>& sections);

// Why the pilot tab would run a rank name off its panel (into the next one): empty when
// it would not. A rank must end a glyph's width (8) inside the panel's right edge.
std::string RefuseHomePilotRanks(const HomeLayout& layout, const std::vector<std::string>& ranks);

// The centre of a rectangle, in frame coordinates (body y + 44), for taps.
inline int HomeTapX(const HomeRect& r) { return r.x + r.w / 2; }
inline int HomeTapY(const HomeRect& r) { return r.y + r.h / 2 + 44; }

// The body page set. Throws std::runtime_error when the back button does not hold
// (255, 251 - 44) by the widgets' hit rule (left column and top row excluded).
std::string HomeBodyPages(const HomeLayout& layout);
// The head page set.
std::string HomeHeadPages(const HomeLayout& layout);
// A mail page of that width, each row a text object of the page. The lines before the
// first empty one (the address) stand each on its own; after it, the lines up to the
// next empty one run on as one paragraph. Every paragraph is wrapped at the width.
// Throws std::runtime_error for a word wider than the page.
std::string HomeMailPage(const std::vector<std::string>& lines, int width);
// The paragraphs of a mail's lines as HomeMailPage sets them ("" for an empty row).
std::vector<std::string> HomeMailParagraphs(const std::vector<std::string>& lines);
// The width of a text in the pack font (the UI font's glyphs, 2 pixels apart).
int HomeTextWidth(const std::string& text);
// A text broken at its blanks into rows of at most that width; a one-letter word goes
// to the next row with the word after it, and the last row of several takes a word
// from the row above rather than stand as a lone word, where both fit.
// Throws std::runtime_error for a word wider than that.
std::vector<std::string> HomeWrap(const std::string& text, int width);

// Every file of the home screen.
DataSet HomeData();

// Draws a text in the UI font's letters (upper case) into a picture, for labels
// that pictures carry.
void HomeDrawText(BmpImage& image, int x, int y, const std::string& text, uint32_t colour);
// The same glyphs at half the size (5 rows, 1 pixel apart), for small labels.
void HomeDrawSmallText(BmpImage& image, int x, int y, const std::string& text, uint32_t colour);

}  // namespace dmtools
