/*
 * Writes the second game's results menu definition and its panel picture. The definition holds
 * eight pages in the battle's fixed index order. Each page has a panel bitmap, a title, seven
 * empty value texts named object_index, and three command buttons with captions. ResultsMenuFile
 * checks the page count and then each page's name against ResultsPageNames by position, throwing
 * std::runtime_error on a mismatch. ResultsPageData feeds it the sample pages and adds the panel
 * bitmap the pages place.
 */
#include "tools/sampledata/resultspage2.h"

#include "tools/bmpwriter.h"
#include "tools/sampledata/ui.h"

#include <stdexcept>

namespace dmtools {

namespace {

// The panel spans x 40 to 440 and y 90 to 560; ResultsPageData sizes the bitmap from the width and
// height.
constexpr int kPanelX = 40, kPanelY = 90, kPanelWidth = 400, kPanelHeight = 470;
// Value rows sit at 170 + 36 * row, so the seventh (HISCORE) is at y = 386.
constexpr int kLabelX = 70, kValueX = 280, kFirstRowY = 170, kRowDy = 36;
// The buttons sit at y = 430, 466 and 502; the last one's 28 rows end at 530, inside the panel.
constexpr int kButtonX = 240, kFirstButtonY = 430, kButtonDy = 36;
// The caption's 10 glyph rows in the middle of the 28-row button.
constexpr int kCaptionDy = 9;

// Indexed by the same row as ResultsTextObjects, so both need seven entries; the empty last label
// leaves HISCORE without a caption.
const char* const kLabels[] = {"SHIPS", "LASER HITS", "MISSILE HITS", "TIME", "REPLAYED", "SCORE", ""};

}  // namespace

std::vector<std::string> ResultsPageNames()
{
    return {"BAD", "BAD2", "BAD3", "GOOD", "GOOD2", "GOOD3", "SURVBAD", "SURVGOOD"};
}

std::vector<std::string> ResultsTextObjects()
{
    return {"SHIPS", "LASERHIT", "MISSILEHIT", "TIME", "REPLAYED", "SCORE", "HISCORE"};
}

std::vector<std::string> ResultsCommands() { return {"*CONTINUE", "*REPLAY", "*EXIT"}; }

std::vector<ResultsPageSpec> SampleResultsPages()
{
    return {{"BAD", "MISSION FAILED"},         {"BAD2", "THE RAID FAILED"},  {"BAD3", "THE FLEET IS LOST"},
            {"GOOD", "MISSION ACCOMPLISHED"},  {"GOOD2", "THE RAID IS WON"}, {"GOOD3", "THE FLEET IS SAVED"},
            {"SURVBAD", "SURVIVAL OVER"},      {"SURVGOOD", "SURVIVAL RECORD"}};
}

std::string ResultsMenuFile(const std::vector<ResultsPageSpec>& pages)
{
    const std::vector<std::string> names = ResultsPageNames();
    // The count is checked before any text is written, so a short list fails without naming a
    // page.
    if (pages.size() != names.size())
        throw std::runtime_error(std::string(kResultsMenuFile) + ": " + std::to_string(pages.size()) +
                                 " pages; the battle shows " + std::to_string(names.size()));
    const std::vector<std::string> objects = ResultsTextObjects();
    const std::vector<std::string> commands = ResultsCommands();
    const char* const commandTitles[] = {"CONTINUE", "REPLAY", "EXIT"};
    std::string def = "; The second game's results pages, in the battle's index order.\n";
    for (size_t n = 0; n < pages.size(); ++n) {
        // Names must match by position: the value objects' suffix is the page's index, not its
        // name.
        if (pages[n].name != names[n])
            throw std::runtime_error(std::string(kResultsMenuFile) + ": page " + std::to_string(n) + " is " +
                                     pages[n].name + "; the battle shows " + names[n] + " there");
        const std::string index = std::to_string(n);
        def += "<PAGE NAME=" + pages[n].name + " FONT=sp_age_wh_16 ALIGN=LEFT>\n";
        def += "<BITMAP IMG=menu3\\results2.bmp X=" + std::to_string(kPanelX) + " Y=" + std::to_string(kPanelY) +
               " NOHEIGHT=1 KEYFOCUS=0>\n";
        // X = 240 is the panel's horizontal centre (40 + 400 / 2).
        def += "<TEXT TITLE=\"" + pages[n].title + "\" X=240 Y=" + std::to_string(kPanelY + 24) +
               " ALIGN=CENTER FONT=sp_age_ye_16 NOHEIGHT=1 KEYFOCUS=0>\n";
        for (size_t row = 0; row < objects.size(); ++row) {
            const std::string y = std::to_string(kFirstRowY + static_cast<int>(row) * kRowDy);
            if (*kLabels[row])
                def += "<TEXT TITLE=\"" + std::string(kLabels[row]) + "\" X=" + std::to_string(kLabelX) + " Y=" + y +
                       " NOHEIGHT=1 KEYFOCUS=0>\n";
            // The hiscore line is the mark's own text, empty until the battle fills it.
            const int x = *kLabels[row] ? kValueX : kLabelX;
            // The object name joins the text object with the page index, e.g. SCORE_3 on page
            // GOOD.
            def += "<TEXT TITLE=\"\" X=" + std::to_string(x) + " Y=" + y + " FONT=sp_age_ye_16 NOHEIGHT=1 KEYFOCUS=0 OBJNAME=" +
                   objects[row] + "_" + index + ">\n";
        }
        // The commands as the pause menu shows its own: picture buttons whose focused
        // phase is lit, each with its caption on it.
        for (size_t c = 0; c < commands.size(); ++c) {
            const int y = kFirstButtonY + static_cast<int>(c) * kButtonDy;
            // PAGE names the command the button issues, e.g. *REPLAY; OBJNAME is its caption word.
            def += "<BITMAP SPR=" + std::string(kResultsButtonSprite) + " PAGE=" + commands[c] +
                   " X=" + std::to_string(kButtonX) + " Y=" + std::to_string(y) +
                   " ALIGN=CENTER NOHEIGHT=1 OBJNAME=" + commandTitles[c] + ">\n";
            // The caption sits kCaptionDy below the button's top, e.g. y = 439 for the first
            // button.
            def += "<TEXT TITLE=\"" + std::string(commandTitles[c]) + "\" X=" + std::to_string(kButtonX) +
                   " Y=" + std::to_string(y + kCaptionDy) + " ALIGN=CENTER NOHEIGHT=1 KEYFOCUS=0>\n";
        }
    }
    return def;
}

DataSet ResultsPageData()
{
    BmpImage panel = UiImage(kPanelWidth, kPanelHeight, 0x80B0F0);
    // The inner fill leaves a 3-pixel border in the first colour around the dark panel.
    UiFill(panel, 3, 3, kPanelWidth - 6, kPanelHeight - 6, 0x102850);
    return {{kResultsMenuFile, ResultsMenuFile(SampleResultsPages())}, {"menu3/results2.bmp", WriteBmp(panel)}};
}

}  // namespace dmtools
