// The menu screen's title and exit sequence (page 17) and its main page.
#include "base/core/cvdisplay.h"
#include "base/core/cvwndproc.h"
#include "base/sound/cvsound.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "base/tools/cviniread.h"
#include "game2/cvlayer_wipe.h"
#include "game2/zvdebugline.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace game2 {

namespace {

// In SequenceTick the last picture fades in only while more than 33 ticks remain, then loses one
// alpha step per tick; from full (32) it reaches 0 within those final ticks.
constexpr int kFadeTicks = 33;        // the last picture fades out over its final ticks
constexpr int kAlphaFull = 32;
// The version text's place and depth on the sequence layer, used only by the loading sequence's
// second picture.
constexpr int kVersionX = 20, kVersionY = 610, kVersionZ = 200;
constexpr int kBarOffset = 3;         // the bar and arrow stand this far above an entry
constexpr int kEntryZ = 20;
constexpr int kSelectionZ = 100;
constexpr int kMainLayerZ = 100;
constexpr int kTextLayerZ = 190;

// One main-page row: the label typed on screen, the MenuText.ini section that holds its
// description, and its typewriter start.
struct MainEntry {
    const char* text;
    const char* section;  // of MenuText.ini
    int start;            // typewriter start
};
// Rows in display order; each start is 5 below the row above it (0, -5 ... -25).
const MainEntry kEntries[ZVMenuScreen::kMainEntries] = {
    {"Campaign", "MENU_CAMPAIGN", 0},  {"Free Game", "MENU_FREEGAME", -5}, {"Profile", "MENU_PROFILE", -10},
    {"Settings", "MENU_SETTINGS", -15}, {"Help", "MENU_HELP", -20},        {"Credits", "MENU_CREDITS", -25},
};

// Moves a sprite only when it is elsewhere, so a standing sprite invalidates nothing.
void Place(CVSPRITE* sprite, int x, int y, int z)
{
    // All three coordinates are compared, so a change of depth alone also moves the sprite.
    if (sprite->PosX != x || sprite->PosY != y || sprite->PosZ != z) sprite->SetPos(x, y, z);
}

// Calls Show only on a change, as Place does for positions; callers pass 0 or 1.
void ShowSprite(CVSPRITE* sprite, int show)
{
    if (sprite->IsVisible() != show) sprite->Show(show);
}

}  // namespace

// Only bit 0 of Visible is read or changed, so other bits survive. The layer is invalidated before
// the bit changes, and a layer already in the wanted state is left alone.
void ZVMenuScreen::ShowLayer(CVLAYER* layer, int flag)
{
    if (static_cast<int>(layer->Visible & 1) == (flag ? 1 : 0)) return;
    layer->Invalidate();
    if (flag)
        layer->Visible |= 1;
    else
        layer->Visible &= ~1u;
}

// At most kMaxPictures (10) pictures; any later one is dropped without notice.
void ZVMenuScreen::AddSequencePicture(const wchar_t* name, int ticks)
{
    if (SequenceCount >= kMaxPictures) return;
    SequenceNames[SequenceCount] = name;
    SequenceTicks[SequenceCount] = ticks;
    ++SequenceCount;
}

// Kind 1 is the loading sequence, shown only once per screen (LoadingShown); kind 2 is the exit
// picture. Any other kind, or kind 1 again, adds no pictures: the timer starts at 0, and the next
// SequenceTick drops it to -1 and calls EndSequence at once.
void ZVMenuScreen::StartSequence(int kind)
{
    CurrentPage = ZV_PAGE_SEQUENCE;
    for (int i = 0; i < kMaxPictures; ++i) {
        SequenceNames[i].clear();
        SequenceTicks[i] = 0;
    }
    pPicture = nullptr;
    pPreviousPicture = nullptr;
    pVersionText = nullptr;
    SequenceIndex = 0;
    SequenceCount = 0;
    SequenceKind = kind;
    if (kind == 1 && !LoadingShown) {
        AddSequencePicture(L"title/loading1.spr", 100);
        AddSequencePicture(L"gfx/load/load2.spr", 200);
    } else if (kind == 2) {
        AddSequencePicture(L"title/exit.spr", 100);
    }
    // The timer starts at the first picture's length, so the first SequenceTick matches it and
    // creates that picture.
    SequenceTimer = SequenceCount > 0 ? SequenceTicks[0] : 0;
    // Every existing layer is only hidden, not removed, because the pages keep them; only the new
    // sequence layer shows.
    for (int i = 0; i < pWindow->Layers.Count(); ++i) ShowLayer(pWindow->Layers[i], 0);
    delete pSequenceLayer;
    pSequenceLayer = new CVLAYER_SPRITES;
    pWindow->AddLayer(pSequenceLayer, kSequenceZ);
    LoadingShown = 1;
}

void ZVMenuScreen::SequenceTick()
{
    const bool hasPicture = SequenceIndex < SequenceCount;
    const bool last = SequenceIndex + 1 >= SequenceCount;
    // A picture is created on the first tick of its slot, when the timer still equals its length.
    // A previous picture that has not yet faded out is deleted at once.
    if (hasPicture && SequenceTimer != 0 && SequenceTimer == SequenceTicks[SequenceIndex]) {
        if (pPreviousPicture) pSequenceLayer->DeleteSprite(pPreviousPicture);
        pPreviousPicture = pPicture;
        // Centred at (240, 320) and starting invisible; the next branch fades it in by one step
        // per tick, so 32 ticks reach full alpha.
        pPicture = pSequenceLayer->NewSprite(SequenceNames[SequenceIndex].c_str(), 240, 320, 0, 0,
                                             GRAB_CENTER | ALPHA_LAYER, 0);
        pPicture->SetAlpha(0);
        // Only the loading sequence's second picture gets the version text, which appears at full
        // alpha with no fade-in.
        if (SequenceKind == 1 && SequenceIndex == 1) {
            std::wstring text = L"V1.0";
            pVersionText = Fonts[ZV_FONT_VERSION]->CreateTextSprite(text.data(), 1000, 0, 0, 0, 0, -1, 0);
            pSequenceLayer->AddSprite(pVersionText, kVersionX, kVersionY, kVersionZ, 0, ALPHA_LAYER, 0);
            pVersionText->SetAlpha(kAlphaFull);
        }
    } else if (hasPicture && (!last || SequenceTimer > kFadeTicks)) {
        if (pPicture && pPicture->Alpha < kAlphaFull) pPicture->SetAlpha(pPicture->Alpha + 1u);
        if (pPreviousPicture) {
            if (pPreviousPicture->Alpha > 0) pPreviousPicture->SetAlpha(pPreviousPicture->Alpha - 1u);
            if (pPreviousPicture->Alpha == 0) {
                pSequenceLayer->DeleteSprite(pPreviousPicture);
                pPreviousPicture = nullptr;
            }
        }
    } else if (hasPicture) {
        if (pPicture && pPicture->Alpha > 0) pPicture->SetAlpha(pPicture->Alpha - 1u);
        // The exit sequence has no version text.
        if (pVersionText && pVersionText->Alpha > 0) pVersionText->SetAlpha(pVersionText->Alpha - 1u);
    }
    --SequenceTimer;
    if (SequenceTimer > 0) return;
    // Trace for the loading sequence: picture 0 runs 100 ticks; the index then moves to 1 with the
    // timer at 200, so the next tick creates the second picture.
    if (SequenceIndex + 1 < SequenceCount) {
        ++SequenceIndex;
        SequenceTimer = SequenceTicks[SequenceIndex];
        return;
    }
    // The exit picture (100 ticks) is taken out of the window when its timer reaches 0. The
    // following tick drops the timer to -1 and reaches EndSequence, which saves and posts the
    // close.
    if (SequenceKind == 2 && SequenceTimer == 0) {
        // The last frame of the exit picture: the layer leaves the window, nothing in its place.
        pWindow->RemoveLayer(pSequenceLayer);
        return;
    }
    EndSequence();
}

// Clears the picture list, removes and deletes the sequence layer, and then either closes the game
// (exit) or opens the menu on a page chosen from the settings and Mode.
void ZVMenuScreen::EndSequence()
{
    for (int i = 0; i < kMaxPictures; ++i) {
        SequenceNames[i].clear();
        SequenceTicks[i] = 0;
    }
    SequenceCount = 0;
    if (pSequenceLayer) {
        // The exit sequence may have taken the layer out of the window already.
        if (pWindow) {
            pWindow->RemoveLayer(pSequenceLayer);
            pWindow->InvalidateAll();
        }
        delete pSequenceLayer;
        pSequenceLayer = nullptr;
    }
    pPicture = pPreviousPicture = pVersionText = nullptr;
    CVZVGame* game = Game();
    if (SequenceKind == 2) {
        if (game) game->SaveSettings();
        CvPostClose();
        return;
    }
    if (SequenceKind == 1 && game && game->pSound) game->pSound->PlayMusic(L"music/d2title.xm", 256);
    // The frame is built once and kept across sequences; its four layers go in at depths 190, 195,
    // 200 and 201.
    if (!pFrame) {
        pFrame = new ZVMenuFrame(Fonts[ZV_FONT_AGE_MINI].get(), pDisplay->Width, pDisplay->Height, general_area_sy,
                                 general_uibar_dx, general_uibar_dy, general_effect_dx, general_effect_dy);
        pWindow->AddLayer(pFrame->pScanLayer, 195);
        pWindow->AddLayer(pFrame->pWipe, 190);
        pWindow->AddLayer(pFrame->pBarLayer, 200);
        pWindow->AddLayer(pFrame->pFadeLayer, 201);
    }
    // First run leads to Controls (phases 1 and 5). Mode 0 becomes campaign and shows the main
    // page. Campaign, replay and survival return to HQ, Replay and Free Game. Any other Mode shows
    // the main page and keeps its value.
    int page = ZV_PAGE_MAIN, exitPhase = 0, nextPhase = 0;
    if (game && game->Settings.FirstRun) {
        page = ZV_PAGE_CONTROLS;
        exitPhase = 1;
        nextPhase = 5;
    } else if (Mode == 0) {
        Mode = ZV_MODE_CAMPAIGN;
    } else if (Mode == ZV_MODE_CAMPAIGN) {
        page = ZV_PAGE_HQ;
        exitPhase = 1;
    } else if (Mode == ZV_MODE_REPLAY) {
        page = ZV_PAGE_REPLAY;
        exitPhase = 1;
    } else if (Mode == ZV_MODE_SURVIVAL) {
        page = ZV_PAGE_FREEGAME;
        exitPhase = 1;
    }
    pFrame->SetState(ZVMenuFrame::kOpening, exitPhase, nextPhase);
    // RequestedPage is set equal to CurrentPage so the page machine sees no pending change.
    // ReportedPage 0 lets the page be named on the debug channel again.
    CurrentPage = page;
    ReportedPage = 0;
    RequestedPage = static_cast<uint32_t>(page);
    switch (page) {
    case ZV_PAGE_CONTROLS: ControlsPageEnter(); break;
    case ZV_PAGE_HQ: HQPageEnter(); break;
    case ZV_PAGE_REPLAY: ReplayPageEnter(); break;
    case ZV_PAGE_FREEGAME: FreeGamePageEnter(); break;
    // The main page keeps its previous MainSelection; ShowMainSelection shows that row's
    // description and aims the bar at it.
    default:
        MainPageEnter();
        ShowMainSelection();
        break;
    }
}

// Example: menu_butt_y 100 and menu_butt_dy 40 give row 2 at y 180.
int ZVMenuScreen::EntryY(int k) const { return menu_butt_y + k * menu_butt_dy; }

// Reads ten layout values from [MAIN], builds the main layer with its two bitmaps, the six
// descriptions, typewriter rows, arrow and selection bar, and selects row 0.
void ZVMenuScreen::MainPageInit()
{
    CVINISECTION layout;
    layout.Open("ui\\menu_layout.ini");
    layout.SelectSection("MAIN");
    int* const values[] = {&menu_sel_dy, &menu_arrow_x, &menu_butt_x,  &menu_butt_y,  &menu_butt_dy,
                           &menu_desc_y, &menu_mini_x,  &menu_mini_y,  &menu_mini_sx, &menu_mini_sy};
    const char* const keys[] = {"menu_sel_dy", "menu_arrow_x", "menu_butt_x",  "menu_butt_y",  "menu_butt_dy",
                                "menu_desc_y", "menu_mini_x",  "menu_mini_y",  "menu_mini_sx", "menu_mini_sy"};
    for (size_t i = 0; i < std::size(keys); ++i) {
        // A missing key gives 0; a stored -9999 also becomes 0.
        const int value = layout.GetInt(0, keys[i], 0);
        *values[i] = value == -9999 ? 0 : value;
    }
    // A step below 1 would leave the bar where it is or send it away.
    menu_sel_dy = std::max(menu_sel_dy, 1);

    pMainLayer = new CVLAYER_SPRITES;
    pMainLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pMainLayer->NewBitmapSprite(L"ui\\tit_main.bmp", 0, 0, 0);

    CVINISECTION texts;
    texts.Open("MenuText.ini");
    for (int k = 0; k < kMainEntries; ++k) {
        texts.SelectSection(kEntries[k].section);
        // The returned string is freed right after its description sprite is made.
        wchar_t* text = texts.GetWString(0, "Text", 0);
        MainDescriptions[k] = Fonts[ZV_FONT_AGE_YE_12]->CreateTextSprite(text, 1000, 0, 0, 0, 0, -1, 0);
        std::free(text);
    }
    for (int k = 0; k < kMainEntries; ++k) {
        MainEntries[k].Init(menu_butt_x, EntryY(k), kEntryZ, kEntries[k].text, kEntries[k].start, pMainLayer,
                            Fonts[ZV_FONT_AGE_BL_16].get(), &MainEntrySprites[k], 1000);
    }
    // Bar and arrow start 3 above the first row: for menu_butt_y 100, at 97.
    const int top = EntryY(0) - kBarOffset;
    pArrow = pMainLayer->NewSprite(L"ui\\menu_arrow.spr", menu_arrow_x, top, 0, 0, 0, 0);
    pArrow->PlayAnim("Move");
    pSelectionBar = pMainLayer->NewSprite(L"ui\\selection.spr", 0, top, kSelectionZ, 0, 0, 0);
    SelectionTargetY = top;
    // Without a display, descriptions are centred on a width of 480.
    const int width = pDisplay ? pDisplay->Width : 480;
    for (int k = 0; k < kMainEntries; ++k) {
        CVSPRITE* description = MainDescriptions[k];
        // Each description is centred on x and around menu_desc_y; only row 0's shows, matching
        // MainSelection 0.
        pMainLayer->AddSprite(description, width / 2 - description->SizeX / 2, menu_desc_y - description->SizeY / 2,
                              0, 0, 0, 0);
        description->Show(k == 0 ? 1 : 0);
    }
    MainSelection = 0;
}

// Adds the frame's text layer into the mini rectangle, then the main layer. The typewriters are
// reset so the rows type out again on every entry.
void ZVMenuScreen::MainPageEnter()
{
    pWindow->AddLayerAt(pFrame->pTextLayer, menu_mini_x, menu_mini_y, menu_mini_sx, menu_mini_sy, kTextLayerZ);
    pFrame->EffectText.clear();
    pWindow->AddLayer(pMainLayer, kMainLayerZ);
    for (ZVTypewriterText& entry : MainEntries) entry.Reset();
    MainEntriesReported = false;
}

// Layers are only removed; the screen and the frame still own them.
void ZVMenuScreen::MainPageLeave()
{
    pWindow->RemoveLayer(pFrame->pTextLayer);
    pWindow->RemoveLayer(pMainLayer);
}

// Only the selected row's description stays visible. The bar does not jump here: MainPageTick
// glides it to the new target.
void ZVMenuScreen::ShowMainSelection()
{
    for (int k = 0; k < kMainEntries; ++k) ShowSprite(MainDescriptions[k], static_cast<int>(MainSelection) == k);
    SelectionTargetY = EntryY(static_cast<int>(MainSelection)) - kBarOffset;
}

void ZVMenuScreen::MainPageTick()
{
    for (ZVTypewriterText& entry : MainEntries) entry.Tick();
    // Entries count as shown once Shown passes the text length; the debug line is written once per
    // entry to the page.
    if (!MainEntriesReported &&
        std::all_of(std::begin(MainEntries), std::end(MainEntries), [](const ZVTypewriterText& entry) {
            return entry.Shown > static_cast<int32_t>(entry.Text.size());
        })) {
        MainEntriesReported = true;
        ZvDebugLine("main: entries shown");
    }
    pArrow->AnimStep();
    // The bar moves menu_sel_dy per tick toward its target: from 97 to 177 with a step of 8 takes
    // 10 ticks. The arrow follows the bar's y.
    int y = pSelectionBar->PosY;
    if (y < SelectionTargetY) y += menu_sel_dy;
    if (SelectionTargetY < y) y -= menu_sel_dy;
    Place(pSelectionBar, pSelectionBar->PosX, y, pSelectionBar->PosZ);
    Place(pArrow, pArrow->PosX, pSelectionBar->PosY, pArrow->PosZ);
}

int ZVMenuScreen::MainPagePointer(int type, int x, int y)
{
    // Only a press selects. Rows are tested in the order 0, 1, 3, 4, 2, 5, and the first hit wins;
    // rows with no sprite are skipped.
    if (type != CV_STYLUS_DOWN) return 0;
    static const int order[kMainEntries] = {0, 1, 3, 4, 2, 5};
    // Row-to-page map: Campaign opens HQ, and Profile opens the pilot page.
    static const int pages[kMainEntries] = {ZV_PAGE_HQ,       ZV_PAGE_FREEGAME, ZV_PAGE_PILOT,
                                            ZV_PAGE_SETTINGS, ZV_PAGE_HELP,     ZV_PAGE_CREDITS};
    for (int k : order) {
        const CVSPRITE* row = MainEntrySprites[k];
        if (!row || !HitRow(row, x, y)) continue;
        PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        PlayPageChangeSound();
        RequestedPage = static_cast<uint32_t>(pages[k]);
        MainSelection = static_cast<uint32_t>(k);
        SelectionTargetY = EntryY(k) - kBarOffset;
        // A tap moves the bar and arrow straight to the row instead of gliding, and requests the
        // page; the page machine does the change.
        Place(pSelectionBar, pSelectionBar->PosX, SelectionTargetY, pSelectionBar->PosZ);
        Place(pArrow, pArrow->PosX, pSelectionBar->PosY, pArrow->PosZ);
        ShowMainSelection();
        return 1;
    }
    return 0;
}

// Game keys 2 and 3 move up and down; the press type is not examined, and every key returns 1.
int ZVMenuScreen::MainPageKey(int /*type*/, int gameKey, int /*vk*/)
{
    constexpr int kUp = 2, kDown = 3;
    if (gameKey == kDown) {
        PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        // Wrapping from the last row to the first, or back, jumps the bar at once. The arrow goes
        // 1 below it until the next tick realigns it. Steps that do not wrap glide through
        // ShowMainSelection.
        if (MainSelection >= kMainEntries - 1) {
            MainSelection = 0;
            Place(pSelectionBar, pSelectionBar->PosX, EntryY(0) - kBarOffset, pSelectionBar->PosZ);
            Place(pArrow, pArrow->PosX, pSelectionBar->PosY + 1, pArrow->PosZ);
        } else {
            ++MainSelection;
        }
    } else if (gameKey == kUp) {
        PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        if (MainSelection == 0) {
            MainSelection = kMainEntries - 1;
            Place(pSelectionBar, pSelectionBar->PosX, EntryY(kMainEntries - 1) - kBarOffset, pSelectionBar->PosZ);
            Place(pArrow, pArrow->PosX, pSelectionBar->PosY + 1, pArrow->PosZ);
        } else {
            --MainSelection;
        }
    }
    ShowMainSelection();
    return 1;
}

}  // namespace game2
