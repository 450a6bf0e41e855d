// The results page of a finished flight: the page set "menu3/gamemenu2.def" loaded
// into the battle's results menu, the page of the flight's result chosen, and its
// text objects (named after the page index) filled from the pilot's flight.
#pragma once

#include "game2/zvmissionend.h"

class UIMENU;

namespace game2 {

// Loads the results file into the (empty) menu, activates and draws it.
void ZvLoadResultsMenu(UIMENU& menu);
// Shows the chosen page with the flight's texts (ZvResultsTexts, each set with
// ZVBattle::SetMenuText: nothing where the page lacks the text object), then draws, focuses
// the first object and draws again.
void ZvShowResultsPage(UIMENU& menu, const ZVResultsChoice& choice, const ZVPilot& pilot);

}  // namespace game2
