/*
 * Loads the results menu that ends a battle once, then shows a chosen page filled from the pilot's
 * flight.
 */
#include "game2/zvresultspage.h"

#include "game2/zvbattle.h"
#include "modules/ui/uimenu.h"

namespace game2 {

void ZvLoadResultsMenu(UIMENU& menu)
{
    menu.Load(kResultsFile);
    menu.Activate();
    menu.Draw();
}

void ZvShowResultsPage(UIMENU& menu, const ZVResultsChoice& choice, const ZVPilot& pilot)
{
    // choice.Page indexes both the page names and the text set.
    menu.SetPage(kResultsPageNames[choice.Page]);
    for (const auto& [object, text] : ZvResultsTexts(choice.Page, pilot, choice.NewHiscore))
        ZVBattle::SetMenuText(&menu, object.c_str(), text.c_str());
    menu.Draw();
    menu.FocusFirst();
    menu.Draw();
}

}  // namespace game2
