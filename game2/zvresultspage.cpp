#include "game2/zvresultspage.h"

#include "base/libc/cvtools.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj_text.h"

namespace game2 {

void ZvSetMenuText(UIMENU& menu, const char* object, const char* text)
{
    UIOBJECT* found = menu.FindObject(CvWiden(object).c_str());
    if (found && found->Kind == UIKIND_TEXT) static_cast<UIOBJECT_TEXT*>(found)->SetText(CvWiden(text).c_str());
}

void ZvLoadResultsMenu(UIMENU& menu)
{
    menu.Load(kResultsFile);
    menu.Activate();
    menu.Draw();
}

void ZvShowResultsPage(UIMENU& menu, const ZVResultsChoice& choice, const ZVPilot& pilot)
{
    menu.SetPage(kResultsPageNames[choice.Page]);
    for (const auto& [object, text] : ZvResultsTexts(choice.Page, pilot, choice.NewHiscore))
        ZvSetMenuText(menu, object.c_str(), text.c_str());
    menu.Draw();
    menu.FocusFirst();
    menu.Draw();
}

}  // namespace game2
