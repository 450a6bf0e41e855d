/*
 * Runs the help page: a page set loaded from "ui/menu.def" and drawn into a sprite layer that sits
 * over a fade layer and grows downward a step each tick. Init makes the fade layer once. Each
 * Enter builds a new help layer and page set, and Leave deactivates and deletes them. Pointer and
 * Key both lead to the set's events or to KeyAction, and any command that changes the page rolls
 * the layer back up and calls Refresh. The ZVMenuScreen forwarders at the end reach the page
 * through HelpPage, so HelpPageInit must run before any of them.
 */
#include "game2/zvhelppage.h"

#include "base/core/cvdisplay.h"
#include "base/core/cvgamekey.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvscreen.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uimenu.h"
#include "modules/ui/uiobj_bitmap.h"
#include "modules/ui/uiobj_btn.h"
#include "modules/ui/uiobj_empty.h"
#include "modules/ui/uipage.h"

namespace game2 {

namespace {

// The fade layer sits under the help layer: 100 against 110.
constexpr int kFadeZ = 100, kHelpZ = 110;

// The page a "BACK" object leads to: the target of its tap.
const wchar_t* TargetOf(const UIOBJECT* object)
{
    // Only the three object kinds below carry a Target. Any other kind, or an unset Target, gives
    // null.
    const UISTRING* target = nullptr;
    if (const auto* empty = dynamic_cast<const UIOBJECT_EMPTY*>(object))
        target = &empty->Target;
    else if (const auto* picture = dynamic_cast<const UIOBJECT_BITMAP*>(object))
        target = &picture->Target;
    else if (const auto* button = dynamic_cast<const UIOBJECT_BUTTON*>(object))
        target = &button->Target;
    return target && *target ? (*target)->c_str() : nullptr;
}

// Counts the bitmap objects on the page. KeyAction compares this count with kBackPictures to
// choose between going back and sending Return.
int PicturesOn(const UIPAGE* page)
{
    int count = 0;
    for (int i = 0; i < page->Objects.Count(); ++i)
        if (page->Objects[i]->Kind == UIKIND_BITMAP) ++count;
    return count;
}

// KeyAction uses this after an ignored key, to light the first object again when nothing on the
// page is lit.
bool HasFocus(const UIPAGE* page)
{
    for (int i = 0; i < page->Objects.Count(); ++i)
        if (page->Objects[i]->HasFocus) return true;
    return false;
}

}  // namespace

ZVHelpPage::~ZVHelpPage()
{
    // The set goes before the help layer it was built on.
    delete pSet;
    delete pHelpLayer;
    delete pFadeLayer;
}

void ZVHelpPage::Init()
{
    // The fade layer is made once and outlives every entry: Enter adds it, Leave only removes it,
    // and the destructor deletes it.
    pFadeLayer = new CVLAYER_SPRITES;
    pFadeLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
}

void ZVHelpPage::Refresh()
{
    // Follows every page switch (Enter, a tap command, a BACK jump, a key command), so the new
    // page shows with its first object lit.
    pSet->Draw();
    pSet->FocusFirst();
    pSet->Draw();
}

void ZVHelpPage::Enter()
{
    menu_.TracePage("Help.Enter");
    // A menu deactivated on this page kept its set: it goes now.
    delete pSet;
    pSet = nullptr;
    // A layer left from an earlier entry goes through the window's DeleteLayer, or by delete when
    // DeleteLayer returns false.
    if (pHelpLayer && !menu_.pWindow->DeleteLayer(pHelpLayer)) delete pHelpLayer;
    menu_.pWindow->AddLayer(pFadeLayer, kFadeZ);
    pHelpLayer = new CVLAYER_SPRITES;
    // The layer spans the display's width but starts only kRolledHeight high at the top-left. Tick
    // then unrolls it.
    menu_.pWindow->AddLayerAt(pHelpLayer, 0, 0, menu_.pDisplay->Width, kRolledHeight, kHelpZ);
    // The set is loaded anew on each entry, so every visit starts on the set's first page.
    pSet = new UIMENU(pHelpLayer, L"ui/menu.def");
    Refresh();
}

void ZVHelpPage::Leave()
{
    menu_.TracePage("Help.Leave");
    if (pSet) {
        // The set is deactivated while its layer is still in the window, before it is deleted.
        pSet->Deactivate();
        delete pSet;
        pSet = nullptr;
    }
    if (pHelpLayer && !menu_.pWindow->DeleteLayer(pHelpLayer)) delete pHelpLayer;
    pHelpLayer = nullptr;
    // The frame's text layer only goes when there is a frame.
    if (menu_.pFrame) menu_.pWindow->RemoveLayer(menu_.pFrame->pTextLayer);
    // Only removed: the fade layer is kept for the next Enter.
    menu_.pWindow->RemoveLayer(pFadeLayer);
}

void ZVHelpPage::Tick()
{
    // The layer grows 10 pixels a tick until it is at least the display's height. For a height of
    // 475 it goes 20, 30, … 470, 480, then stops.
    if (pHelpLayer && static_cast<int>(pHelpLayer->SizeY) < menu_.pDisplay->Height)
        pHelpLayer->SetSize(pHelpLayer->SizeX, pHelpLayer->SizeY + kUnrollStep);
}

int ZVHelpPage::OnFirstPage() const { return !pSet || pSet->CurrentPage == 0; }

void ZVHelpPage::RollUp()
{
    // Tick unrolls the layer again from here.
    if (pHelpLayer) pHelpLayer->SetSize(pHelpLayer->SizeX, kRolledHeight);
}

int ZVHelpPage::Pointer(int type, int x, int y)
{
    menu_.TracePage("Help.Pointer");
    // With no set, every pointer event is swallowed.
    if (!pSet) return 1;
    // Exit only leaves from the set's first page. There is no return here, so the same press still
    // goes to the set below.
    if (type == CV_STYLUS_DOWN && menu_.pFrame->HitExit(x, y) && OnFirstPage()) {
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_MAIN;
    }
    if (type == CV_STYLUS_DOWN && menu_.pFrame->HitNext(x, y)) {
        // The next button opens the lit topic, as Right does.
        KeyAction(CV_GAMEKEY_RIGHT);
        return 1;
    }
    // The point is made relative to the help layer's origin before it is packed for the set.
    const uintptr_t point = UiPackPoint(x - pHelpLayer->PosX, y - pHelpLayer->PosY);
    if (type == CV_STYLUS_MOVE || type == CV_STYLUS_DOWN) {
        // Over nothing the light stays on the topic it was on.
        if (OverTopic(point) && pSet->Event(UIEV_POINTER, point, nullptr) == UIRES_FOCUSCHANGED) pSet->Draw();
    } else if (type == CV_STYLUS_UP) {
        // The release keeps the light too (the set would take it off every topic); the
        // tap below acts on what lies under it.
        const wchar_t* text = nullptr;
        // A tap that yields a command rolls the layer up, switches to the page its text names (if
        // any), and refreshes. The set is drawn in every case.
        if (pSet->Event(UIEV_TAP, point, &text) == UIRES_COMMAND) {
            RollUp();
            if (text) pSet->SetPage(text);
            Refresh();
        }
        pSet->Draw();
    }
    return 1;
}

bool ZVHelpPage::OverTopic(uintptr_t point) const
{
    // No set or no current page means there is no topic to hit.
    UIPAGE* page = pSet ? pSet->CurrentPageObject() : nullptr;
    if (!page) return false;
    for (int i = 0; i < page->Objects.Count(); ++i) {
        UIOBJECT* object = page->Objects[i];
        // The point must hit the object, and the object must be one the page lets take the focus.
        if (object->Hit(point) && page->FocusEligible(object)) return true;
    }
    return false;
}

int ZVHelpPage::Key(int type, int gameKey, int /*vk*/)
{
    menu_.TracePage("Help.Key");
    // Presses are ignored. Only the release acts.
    if (type == CV_KEY_UP) KeyAction(gameKey);
    return 1;
}

void ZVHelpPage::KeyAction(int gameKey)
{
    // Without a set there is nothing to act on.
    if (!pSet) return;
    int key = gameKey;
    // Left or '1' on the first page goes to the main page. Elsewhere a BACK object decides. With 3
    // or more pictures and a target, the set jumps to that target. With 2 or fewer, the key goes
    // to the set as Return. With 3 or more pictures and no target, Left itself goes to the set.
    if (key == CV_GAMEKEY_LEFT || key == CV_GAMEKEY_KEY1) {
        if (OnFirstPage()) {
            menu_.PlayPageChangeSound();
            menu_.RequestedPage = ZV_PAGE_MAIN;
            return;
        }
        if (const UIOBJECT* back = pSet->FindObject(L"BACK")) {
            const wchar_t* target = TargetOf(back);
            if (PicturesOn(pSet->CurrentPageObject()) > kBackPictures && target) {
                menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
                RollUp();
                pSet->SetPage(target);
                Refresh();
                return;
            }
            if (PicturesOn(pSet->CurrentPageObject()) <= kBackPictures) key = CV_GAMEKEY_RETURN;
        }
    }
    // Right always opens the lit topic, as Return.
    if (key == CV_GAMEKEY_RIGHT) key = CV_GAMEKEY_RETURN;
    const wchar_t* text = nullptr;
    const int result = pSet->Event(UIEV_KEY, static_cast<uintptr_t>(key), &text);
    // The select sound plays for every key that reaches the set, whatever the result.
    menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    if (result == UIRES_IGNORED) {
        // An ignored key leaves no object lit; the first object takes the light again.
        if (!HasFocus(pSet->CurrentPageObject())) {
            pSet->FocusFirst();
            pSet->Draw();
        }
    } else if (result == UIRES_COMMAND) {
        // A key command keeps the current page (its text is not used) but rolls the layer up and
        // refreshes.
        RollUp();
        Refresh();
    } else {
        pSet->Draw();
    }
}

void ZVMenuScreen::HelpPageInit()
{
    // HelpPage exists only from here on. Every forwarder below dereferences it.
    HelpPage = std::make_unique<ZVHelpPage>(*this);
    HelpPage->Init();
}
void ZVMenuScreen::HelpPageEnter() { HelpPage->Enter(); }
void ZVMenuScreen::HelpPageLeave() { HelpPage->Leave(); }
void ZVMenuScreen::HelpPageTick() { HelpPage->Tick(); }
int ZVMenuScreen::HelpPagePointer(int type, int x, int y) { return HelpPage->Pointer(type, x, y); }
int ZVMenuScreen::HelpPageKey(int type, int gameKey, int vk) { return HelpPage->Key(type, gameKey, vk); }
int ZVMenuScreen::HelpShowsFirstPage() const { return HelpPage->OnFirstPage(); }

}  // namespace game2
