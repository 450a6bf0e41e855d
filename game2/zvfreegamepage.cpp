/*
 * Runs the free-game menu page. Init reads the layout and builds the page's layer once, holding
 * the two typewriter entries, the selection bar, the animated arrow and one centred description
 * per entry. Enter resets all typing and adds the layer and the frame's text layer to the window;
 * Leave only removes them. Tick types the entries and the selected description, slides the bar
 * toward TargetY and keeps the arrow on it. Keys and taps change Selected and TargetY, and GoOn
 * acts on Selected by going to the replay page or starting survival.
 */
#include "game2/zvfreegamepage.h"

#include "base/core/cvgamekey.h"
#include "base/core/cvlayer_window.h"
#include "base/core/cvdisplay.h"
#include "base/core/cvscreen.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/tools/cviniread.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenupage.h"
#include "game2/zvmenuscreen.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <string>

namespace game2 {

namespace {

constexpr int kLayerZ = 100;
constexpr int kTextLayerZ = 190;
constexpr int kEntryZ = 20;
constexpr int kBarZ = 100;
constexpr int kDescriptionZ = 100;
constexpr int kBarRaise = 3;
constexpr const char* kEntryTexts[ZVFreeGamePage::kEntries] = {"Replay", "Survival"};
constexpr const char* kEntrySections[ZVFreeGamePage::kEntries] = {"FREEGAME_REPLAY", "FREEGAME_SURVIVAL"};
constexpr int kEntryStarts[ZVFreeGamePage::kEntries] = {0, -10};

}  // namespace

ZVFreeGamePage::~ZVFreeGamePage() { delete pLayer; }

// Row k sits free_butt_dy below row k - 1, starting at free_butt_y.
int ZVFreeGamePage::EntryY(int entry) const { return free_butt_y + entry * free_butt_dy; }

void ZVFreeGamePage::Init()
{
    const ZVLayoutKey keys[] = {
        {"free_sel_dy", &free_sel_dy},   {"free_arrow_x", &free_arrow_x},       {"free_butt_x", &free_butt_x},
        {"free_butt_y", &free_butt_y},   {"free_butt_dy", &free_butt_dy},       {"free_desc_y", &free_desc_y},
        {"free_desc_width", &free_desc_width}, {"free_mini_x", &free_mini_x},   {"free_mini_y", &free_mini_y},
        {"free_mini_sx", &free_mini_sx}, {"free_mini_sy", &free_mini_sy},
    };
    ZvReadLayout("FREEGAME", keys);
    pLayer = new CVLAYER_SPRITES;
    pLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pLayer->NewBitmapSprite(L"ui\\tit_free.bmp", 0, 0, 0);
    for (int k = 0; k < kEntries; ++k)
        Entries[k].Init(free_butt_x, EntryY(k), kEntryZ, kEntryTexts[k], kEntryStarts[k], pLayer,
                        menu_.Fonts[ZV_FONT_AGE_BL_16].get(), &EntrySprites[k], 1000);
    // The bar starts 3 pixels above the first entry's sprite.
    TargetY = EntrySprites[0]->PosY - kBarRaise;
    pBar = pLayer->NewSprite(L"ui\\selection.spr", 0, TargetY, kBarZ, 0, 0, 0);
    Selected = 0;
    pArrow = pLayer->NewSprite(L"ui\\menu_arrow.spr", free_arrow_x, TargetY, 0, 0, 0, 0);
    pArrow->PlayAnim("Move");
    CVINISECTION texts;
    texts.Open("MenuText.ini");
    CVFONT* font = menu_.Fonts[ZV_FONT_AGE_YE_12].get();
    // Without a display, the page centres on a width of 480.
    const int width = menu_.pDisplay ? menu_.pDisplay->Width : 480;
    for (int k = 0; k < kEntries; ++k) {
        texts.SelectSection(kEntrySections[k]);
        const std::string text = texts.GetString(0, "Text", 0);
        // Measured once whole, so the typed text stands centred where it ends.
        std::wstring wide;
        for (char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
        // This throwaway sprite gives only the wrapped size at free_desc_width; its size is kept
        // and the sprite is then deleted.
        CVSPRITE* measure = font->CreateTextSprite(wide.data(), free_desc_width, 0, 0, 0, 0, -1, 0);
        const int sizeX = measure->SizeX, sizeY = measure->SizeY;
        delete measure;
        // Centred horizontally on the screen and vertically on free_desc_y. For example, width
        // 480, sizeX 200, sizeY 30 and free_desc_y 250 place it at 140, 235.
        Descriptions[k].Init(width / 2 - sizeX / 2, free_desc_y - sizeY / 2, kDescriptionZ, text.c_str(), 0, pLayer,
                             font, &DescriptionSprites[k], free_desc_width);
    }
    // Only the first entry's description shows at first, matching Selected 0.
    DescriptionSprites[0]->Show(1);
    DescriptionSprites[1]->Show(0);
}

void ZVFreeGamePage::Enter()
{
    menu_.TracePage("FreeGame.Enter");
    for (ZVTypewriterText& entry : Entries) entry.Reset();
    for (ZVTypewriterText& description : Descriptions) description.Reset();
    menu_.pWindow->AddLayerAt(menu_.pFrame->pTextLayer, free_mini_x, free_mini_y, free_mini_sx, free_mini_sy,
                              kTextLayerZ);
    menu_.pFrame->EffectText.clear();
    menu_.pWindow->AddLayer(pLayer, kLayerZ);
}

void ZVFreeGamePage::Leave()
{
    menu_.TracePage("FreeGame.Leave");
    menu_.pWindow->RemoveLayer(menu_.pFrame->pTextLayer);
    menu_.pWindow->RemoveLayer(pLayer);
}

void ZVFreeGamePage::Tick()
{
    for (ZVTypewriterText& entry : Entries) entry.Tick();
    // Only the selected description advances; the other stays hidden.
    Descriptions[Selected].Tick();
    for (int k = 0; k < kEntries; ++k)
        if (DescriptionSprites[k]) ZvShow(DescriptionSprites[k], k == Selected);
    pArrow->AnimStep();
    // The bar moves at most free_sel_dy per tick toward TargetY, and the arrow follows its y.
    ZvPlaceY(pBar, ZvStepToward(pBar->PosY, TargetY, free_sel_dy));
    ZvPlaceY(pArrow, pBar->PosY);
}

void ZVFreeGamePage::GoOn()
{
    if (Selected == 0) {
        menu_.RequestedPage = ZV_PAGE_REPLAY;
    } else {
        menu_.StartSurvival();
    }
}

void ZVFreeGamePage::Choose(int entry)
{
    menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    Selected = entry;
    TargetY = EntrySprites[entry]->PosY - kBarRaise;
    // A tap snaps the bar and arrow to the entry at once instead of sliding them.
    ZvPlaceY(pBar, TargetY);
    ZvPlaceY(pArrow, TargetY);
    menu_.PlayPageChangeSound();
    GoOn();
}

int ZVFreeGamePage::Pointer(int type, int x, int y)
{
    menu_.TracePage("FreeGame.Pointer");
    // Only stylus-down events act, and every event answers 1.
    if (type != CV_STYLUS_DOWN) return 1;
    // Later tests win when one tap hits several things.
    if (menu_.pFrame->HitExit(x, y)) {
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_MAIN;
    }
    if (menu_.pFrame->HitNext(x, y)) {
        menu_.PlayPageChangeSound();
        GoOn();
    }
    for (int k = 0; k < kEntries; ++k)
        if (EntrySprites[k] && ZVMenuScreen::HitRow(EntrySprites[k], x, y)) Choose(k);
    return 1;
}

int ZVFreeGamePage::Key(int type, int gameKey, int /*vk*/)
{
    menu_.TracePage("FreeGame.Key");
    if (type != CV_KEY_DOWN) return 1;
    if (gameKey == CV_GAMEKEY_DOWN || gameKey == CV_GAMEKEY_UP) {
        const bool wraps = gameKey == CV_GAMEKEY_DOWN ? Selected == kEntries - 1 : Selected == 0;
        // Up adds kEntries - 1 so the modulo never sees a negative value. With two entries, up
        // from 0 gives (0 + 1) % 2 = 1, and down from 1 gives 0.
        Selected = (Selected + (gameKey == CV_GAMEKEY_DOWN ? 1 : kEntries - 1)) % kEntries;
        // A wrap jumps the bar to the new row instead of sliding it across the list.
        if (wraps) {
            ZvPlaceY(pBar, EntryY(Selected) - kBarRaise);
            ZvPlaceY(pArrow, pBar->PosY);
        }
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        // The newly selected description types again from the start.
        Descriptions[Selected].Reset();
    }
    // Set on every key-down, so the bar heads for the selected row whatever key came.
    TargetY = EntryY(Selected) - kBarRaise;
    if (gameKey == CV_GAMEKEY_RETURN || gameKey == CV_GAMEKEY_RIGHT || gameKey == CV_GAMEKEY_KEY4) {
        menu_.PlayPageChangeSound();
        GoOn();
    } else if (gameKey == CV_GAMEKEY_LEFT || gameKey == CV_GAMEKEY_KEY1) {
        menu_.PlayPageChangeSound();
        menu_.RequestedPage = ZV_PAGE_MAIN;
    }
    return 1;
}

void ZVMenuScreen::FreeGamePageInit()
{
    FreeGamePage = std::make_unique<ZVFreeGamePage>(*this);
    FreeGamePage->Init();
}
void ZVMenuScreen::FreeGamePageEnter() { FreeGamePage->Enter(); }
void ZVMenuScreen::FreeGamePageLeave() { FreeGamePage->Leave(); }
void ZVMenuScreen::FreeGamePageTick() { FreeGamePage->Tick(); }
int ZVMenuScreen::FreeGamePagePointer(int type, int x, int y) { return FreeGamePage->Pointer(type, x, y); }
int ZVMenuScreen::FreeGamePageKey(int type, int gameKey, int vk) { return FreeGamePage->Key(type, gameKey, vk); }

}  // namespace game2
