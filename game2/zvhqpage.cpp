/*
 * Runs the HQ page: a list of up to five mails for the active pilot's next campaign mission, and a
 * reading area that shows the selected mail's headers, sender face and body. Init reads the [HQ]
 * layout and builds the list layer's fixed sprites and an empty reading layer. Each Enter loads
 * the mails, rebuilds the typed subject and date rows, and adds both layers to the window; Leave
 * takes them out again. The page is in one of two states, kept in Reading. While the list is
 * active, Tick slides the selection bar toward SelectionTargetY. While a mail is open, Tick
 * scrolls the body by ScrollPending, which Pointer and Key set and clear. Tick also unrolls the
 * reading area by ScrollStep after each ShowMail.
 */
#include "game2/zvhqpage.h"

#include "base/core/cvlayer_window.h"
#include "base/core/cvwndproc.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "base/sprites/cvspritebase.h"
#include "base/tools/cviniread.h"
#include "game2/zvdebugline.h"
#include "game2/zvgame.h"
#include "game2/zvmenuframe.h"
#include "game2/zvmenuscreen.h"
#include "game2/zvscreens.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace game2 {

namespace {

// Key compares gameKey with these codes for Up, Down and Return.
constexpr int kKeyUp = 2, kKeyDown = 3, kKeyReturn = 6;
// The selection bar draws over the arrow, and the arrow over the labels. The reading layer draws
// over the list layer.
constexpr int kSelectionZ = 100, kArrowZ = 80, kLabelZ = 0;
constexpr int kListLayerZ = 100, kReadLayerZ = 110;
// Wrap width for every text sprite except the mail body, which wraps at the reading area's width.
constexpr int kWrap = 1000;
// Every sprite in the reading layer gets these flags, so the layer alpha set by OpenMail and
// CloseMail applies to all of them.
constexpr uint32_t kReadFlags = ALPHA_LAYER | ALPHA_AUTO;

// Moves a sprite only when it is elsewhere, so a standing sprite invalidates nothing.
void Place(CVSPRITE* sprite, int x, int y, int z)
{
    if (sprite->PosX != x || sprite->PosY != y || sprite->PosZ != z) sprite->SetPos(x, y, z);
}

void ShowSprite(CVSPRITE* sprite, int show)
{
    // Like Place: Show is called only when the visibility actually changes.
    if (sprite->IsVisible() != show) sprite->Show(show);
}

CVSPRITE* TextSprite(CVFONT* font, std::wstring text, int wrap, int align)
{
    // Align is 0 for labels, dates and headers, and 2 for the body in ShowMail.
    return font->CreateTextSprite(text.data(), wrap, 0, 0, 0, align, -1, 0);
}

// A wide text of byte-valued characters back to its bytes.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    out.reserve(text.size());
    // Each character keeps only its low 8 bits: L'\xE9' becomes byte 0xE9.
    for (wchar_t c : text) out += static_cast<char>(static_cast<unsigned char>(c));
    return out;
}

}  // namespace

ZVHQPage::ZVHQPage(ZVMenuScreen& menu) : menu_(menu) {}

ZVHQPage::~ZVHQPage()
{
    delete pListLayer;
    delete pReadLayer;
}

// With hq_butt_y 100 and hq_butt_dy 20, row 2 lies at 140.
int ZVHQPage::RowY(int i) const { return hq_butt_y + i * hq_butt_dy; }

int ZVHQPage::BodyHeight() const { return pBody ? static_cast<int>(pBody->SizeY) : 0; }

void ZVHQPage::Init()
{
    CVINISECTION layout;
    layout.Open("ui\\menu_layout.ini");
    layout.SelectSection("HQ");
    // Each pointer here is filled from the key at the same index in keys.
    int* const values[] = {&hq_sel_dy,  &hq_arrow_x, &hq_butt_x,  &hq_butt_xx,       &hq_butt_y,  &hq_butt_dy,
                           &hq_area_x,  &hq_area_y,  &hq_area_sx, &hq_area_sy,       &hq_area_dy, &hq_area_startrow,
                           &hq_enter_x, &hq_enter_y, &hq_ok_x,    &hq_ok_y,          &hq_down_x,  &hq_down_y,
                           &hq_up_x,    &hq_up_y};
    const char* const keys[] = {"hq_sel_dy",  "hq_arrow_x", "hq_butt_x",  "hq_butt_xx",       "hq_butt_y",
                                "hq_butt_dy", "hq_area_x",  "hq_area_y",  "hq_area_sx",       "hq_area_sy",
                                "hq_area_dy", "hq_area_startrow", "hq_enter_x", "hq_enter_y", "hq_ok_x",
                                "hq_ok_y",    "hq_down_x",  "hq_down_y",  "hq_up_x",          "hq_up_y"};
    // The two arrays must stay the same length and in the same order.
    static_assert(std::size(values) == std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i) {
        // A missing key reads as the default 0. A read of -9999 is also stored as 0.
        const int value = layout.GetInt(0, keys[i], 0);
        *values[i] = value == -9999 ? 0 : value;
    }

    pListLayer = new CVLAYER_SPRITES;
    pListLayer->NewBitmapSprite(L"ui\\fade.bmp", 0, 0, 0);
    pListLayer->NewBitmapSprite(L"ui\\tit_brief.bmp", 0, 0, 0);
    // The bar and arrow start level with the first row, kBarOffset above it.
    const int barY = hq_butt_y - kBarOffset;
    pSelectionBar = pListLayer->NewSprite(L"ui\\selection.spr", 0, barY, kSelectionZ, 0, 0, 0);
    pArrow = pListLayer->NewSprite(L"ui\\menu_arrow.spr", hq_arrow_x, barY, kArrowZ, 0, 0, 0);
    // Tick advances this animation one step each tick.
    pArrow->PlayAnim("Move");
    CVFONT* labels = menu_.Fonts[ZV_FONT_AGE_BL_12].get();
    pEnterLabel = TextSprite(labels, L"Press Enter to Read", kWrap, 0);
    pListLayer->AddSprite(pEnterLabel, hq_enter_x, hq_enter_y, kLabelZ, 0, 0, 0);
    pOkLabel = TextSprite(labels, L"OK", kWrap, 0);
    pListLayer->AddSprite(pOkLabel, hq_ok_x, hq_ok_y, kLabelZ, 0, 0, 0);
    pDownArrow = pListLayer->NewSprite(L"ui\\menu_arrow_down.spr", hq_down_x, hq_down_y, kLabelZ, 0, 0, 0);
    pUpArrow = pListLayer->NewSprite(L"ui\\menu_arrow_up.spr", hq_up_x, hq_up_y, kLabelZ, 0, 0, 0);
    // The OK label and the scroll arrows show only while a mail is open.
    pOkLabel->Show(0);
    pDownArrow->Show(0);
    pUpArrow->Show(0);
    SelectionTargetY = barY;

    // The reading layer stays empty until ShowMail fills it.
    pReadLayer = new CVLAYER_SPRITES;
    Selected = 0;
    Reading = 0;
    // Half a text row, rounded down: an hq_area_dy of 15 gives 7. It is both the reveal step and
    // the scroll speed.
    ScrollStep = std::floor(static_cast<float>(hq_area_dy) / 2.0f);
    for (ZVMailSlot& mail : Mails) mail.Clear();
}

std::wstring ZVHQPage::ExpandMailText(const char* source, const std::string& pilotName)
{
    std::wstring lowered;
    for (char c : pilotName) {
        const unsigned char b = static_cast<unsigned char>(c);
        // Only ASCII A-Z is lowered. Every other byte passes through unchanged.
        lowered += static_cast<wchar_t>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
    }
    std::wstring out;
    // A null source gives an empty text.
    if (!source) return out;
    for (const char* p = source; *p; ++p) {
        if (*p != '%') {
            out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
            continue;
        }
        std::wstring name = lowered;
        // A '%' at the very start has no '<' before it, so it is never an address. With the pilot
        // name "ACE", "Hi %" becomes "Hi Ace" and "<%@hq>" becomes "<ace@hq>".
        const bool address = p > source && p[-1] == '<';
        // Only a letter becomes a capital: a name that starts with a blank or a digit
        // stays as it is.
        if (!address && !name.empty() && name[0] >= L'a' && name[0] <= L'z') name[0] -= L'a' - L'A';
        out += name;
    }
    return out;
}

void ZVHQPage::LoadMails()
{
    CVZVGame* game = menu_.Game();
    const ZVPilot* pilot = game ? game->ActivePilot() : nullptr;
    const std::string name = pilot ? pilot->Name : std::string();
    char section[32];
    // Mission numbers start at 1: a CampaignMission of 0, or no pilot at all, reads section
    // "MISSION1".
    std::snprintf(section, sizeof section, "MISSION%d", (pilot ? pilot->CampaignMission : 0) + 1);
    CVINISECTION mails;
    mails.Open("emails.ini");
    mails.SelectSection(section);
    // The list has five rows: further mails of a mission are not listed.
    MailCount = std::min(mails.BlockCount(), kSlots);
    for (int i = 0; i < kSlots; ++i) {
        ZVMailSlot& slot = Mails[i];
        slot.Clear();
        // Slots past MailCount stay cleared, with every text empty.
        if (i >= MailCount) continue;
        slot.From = ExpandMailText(mails.GetString(i, "From", 0), name);
        slot.To = ExpandMailText(mails.GetString(i, "To", 0), name);
        slot.Subject = ExpandMailText(mails.GetString(i, "Subject", 0), name);
        slot.Date = ExpandMailText(mails.GetString(i, "Date", 0), name);
        slot.Body = ExpandMailText(mails.GetString(i, "Email", 0), name);
        // find gives npos when there is no '<', and substr then keeps the whole text. "Command
        // <hq@x>" gives "Command " with its trailing blank.
        slot.Sender = slot.From.substr(0, slot.From.find(L'<'));
    }
}

void ZVHQPage::Enter()
{
    // Every typewriter row starts again from nothing on each entry.
    for (ZVTypewriterText& subject : Subjects) subject.Reset();
    menu_.Mode = ZV_MODE_CAMPAIGN;
    menu_.NewMissionPack();
    // The mails are read after the mode and mission pack change, for whichever pilot is active at
    // that point.
    LoadMails();
    CVFONT* font = menu_.Fonts[ZV_FONT_AGE_YE_12].get();
    for (int i = 0; i < kSlots; ++i) {
        // A row left from an entry without its leave goes first.
        Subjects[i].Remove();
        if (DateSprites[i]) pListLayer->DeleteSprite(DateSprites[i]);
        // Init fills SubjectSprites[i] through the pointer it is given. Pointer hit-tests those
        // sprites.
        Subjects[i].Init(hq_butt_x, RowY(i), 0, Narrow(Mails[i].Subject).c_str(), -5 * i, pListLayer, font,
                         &SubjectSprites[i], kWrap);
        // Dates are placed whole, while subjects are typed out.
        DateSprites[i] = TextSprite(font, Mails[i].Date, kWrap, 0);
        pListLayer->AddSprite(DateSprites[i], hq_butt_xx, RowY(i), 0, 0, 0, 0);
    }
    // A Selected left over from a longer list falls back to the first mail.
    if (Selected >= MailCount && MailCount > 0) Selected = 0;
    SelectionTargetY = RowY(Selected) - kBarOffset;
    Reading = 0;
    ScrollY = ScrollPending = 0.0f;
    ListReported = OpenReported = false;
    // On entry the bar jumps straight to the row instead of sliding.
    Place(pSelectionBar, pSelectionBar->PosX, SelectionTargetY, pSelectionBar->PosZ);
    // Entering always starts with the mail closed.
    ShowSprite(pEnterLabel, 1);
    ShowSprite(pOkLabel, 0);
    ShowSprite(pDownArrow, 0);
    ShowSprite(pUpArrow, 0);
    // Built while Reading is 0, so the area starts dimmed.
    ShowMail();
    menu_.pWindow->AddLayer(pListLayer, kListLayerZ);
    // A negative layout size gives a zero-sized area.
    menu_.pWindow->AddLayerAt(pReadLayer, hq_area_x, hq_area_y, static_cast<uint32_t>(std::max(hq_area_sx, 0)),
                              static_cast<uint32_t>(std::max(hq_area_sy, 0)), kReadLayerZ);
}

void ZVHQPage::ShowMail()
{
    menu_.PlaySound(L"sounds/menus/menuemailselect.wav", ZV_MENU_VOLUME);
    // Every mail starts unscrolled and unrolls again from kRevealStart.
    ScrollY = ScrollPending = 0.0f;
    pReadLayer->SetShift(0, 0);
    RevealHeight = kRevealStart;
    // This drops the previous mail's body, headers and face.
    pReadLayer->DeleteAllSprites();
    const ZVMailSlot& mail = Mails[Selected];
    pBody = TextSprite(menu_.Fonts[ZV_FONT_TAHOMA_WHITE].get(), mail.Body, hq_area_sx, 2);
    // The body begins hq_area_startrow text rows down, below the headers.
    pReadLayer->AddSprite(pBody, 0, hq_area_startrow * hq_area_dy, 0, 0, kReadFlags, 0);
    AddMailHeader(0, L"From:", mail.From);
    AddMailHeader(1, L"To:", mail.To);
    AddMailHeader(2, L"Subject:", mail.Subject);
    pFace = pReadLayer->NewSprite(L"gfx\\pilotfaces.spr", 0, 0, 0, 0, kReadFlags, 0);
    CVINISECTION faces;
    faces.Open("ui\\emailfacephase.ini");
    faces.SelectSection("EMAILFACE");
    const std::string sender = Narrow(mail.Sender);
    for (int block = 0; block < faces.BlockCount(); ++block) {
        const char* face = faces.GetString(block, "face", 0);
        const size_t length = std::min(std::strlen(face), sender.size());
        // Names are compared over the shorter of the two lengths. A face "Command" matches the
        // sender "Command ", and the first matching block wins.
        if (std::strncmp(face, sender.c_str(), length) != 0) continue;
        pFace->SetPhase(faces.GetInt(block, "face", 1));
        break;
    }
    // Opening by pointer calls OpenMail right after this, which switches to kOpenAlpha.
    if (!Reading) pReadLayer->SetLayerAlpha(kDimmedAlpha);
}

void ZVHQPage::AddMailHeader(int row, const wchar_t* label, const std::wstring& text)
{
    std::wstring line = label;
    line += L' ';
    line += text;
    CVSPRITE* header = TextSprite(menu_.Fonts[ZV_FONT_EMAIL].get(), line, kWrap, 0);
    // Headers start four rows above the body. With hq_area_startrow 5 and hq_area_dy 14 they lie
    // at 14, 28 and 42, row 56 stays blank, and the body starts at 70.
    pReadLayer->AddSprite(header, 0, row * hq_area_dy + (hq_area_startrow - 4) * hq_area_dy, 0, 0, kReadFlags, 0);
}

void ZVHQPage::PlaceBar(int y)
{
    Place(pSelectionBar, pSelectionBar->PosX, y, pSelectionBar->PosZ);
    // The bar and arrow always move together.
    Place(pArrow, pArrow->PosX, y, pArrow->PosZ);
}

void ZVHQPage::OpenMail()
{
    Reading = 1;
    // Each opening is reported again by ReportShown.
    OpenReported = false;
    menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
    ShowSprite(pEnterLabel, 0);
    ShowSprite(pOkLabel, 1);
    ShowSprite(pDownArrow, 1);
    ShowSprite(pUpArrow, 1);
    // While reading, the bar marks the OK label, and SelectionTargetY still holds the row.
    PlaceBar(pOkLabel->PosY - kBarOffset);
    pReadLayer->SetLayerAlpha(kOpenAlpha);
}

void ZVHQPage::CloseMail()
{
    Reading = 0;
    // A closed mail's scroll is over, whatever key or press began it.
    ScrollPending = 0.0f;
    ShowSprite(pEnterLabel, 1);
    ShowSprite(pOkLabel, 0);
    ShowSprite(pDownArrow, 0);
    ShowSprite(pUpArrow, 0);
    // The bar returns to the selected row at once.
    PlaceBar(SelectionTargetY);
    pReadLayer->SetLayerAlpha(kDimmedAlpha);
}

void ZVHQPage::Tick()
{
    pArrow->AnimStep();
    if (RevealHeight < hq_area_sy) {
        // With hq_area_sy 100 and a step of 7, the area goes 4, 11, … 95, 102, and the clamp below
        // sets it to 100.
        RevealHeight += static_cast<int>(ScrollStep);
        // The area unrolls to its layout height and no further: a last step past it
        // would show the top rows of the line under the area's lower edge.
        pReadLayer->SetSize(pReadLayer->SizeX, static_cast<uint32_t>(std::max(std::min(RevealHeight, hq_area_sy), 0)));
    }
    for (ZVTypewriterText& subject : Subjects) subject.Tick();
    if (!Reading) {
        int y = pSelectionBar->PosY;
        // The bar moves hq_sel_dy per tick toward SelectionTargetY, so a Key change slides it
        // rather than jumping.
        if (y < SelectionTargetY) y += hq_sel_dy;
        if (SelectionTargetY < y) y -= hq_sel_dy;
        Place(pSelectionBar, pSelectionBar->PosX, y, pSelectionBar->PosZ);
    } else {
        const float body = static_cast<float>(BodyHeight());
        // The scroll limit at which the body's bottom meets the area's bottom. A body of 300 with
        // hq_area_startrow 5, hq_area_dy 14 and hq_area_sy 200 gives 170. Scrolling stops only
        // once that limit is passed, so the last step can go beyond it.
        const float end = static_cast<float>(hq_area_startrow * hq_area_dy) + body - static_cast<float>(hq_area_sy);
        if ((ScrollPending < 0.0f && ScrollY > 0.0f) || (ScrollPending > 0.0f && ScrollY < end))
            ScrollY += ScrollPending;
        // The open mail's scroll is shown by shifting the whole reading layer.
        pReadLayer->SetShift(0, static_cast<int>(ScrollY));
        pUpArrow->SetPhase(ScrollY > 0.0f ? 1 : 0);
        const float downEnd =
            static_cast<float>((hq_area_startrow - 1) * hq_area_dy) + body - static_cast<float>(hq_area_sy);
        pDownArrow->SetPhase(downEnd > ScrollY ? 1 : 0);
    }
    // The arrow follows the bar on every tick, including while the bar slides.
    Place(pArrow, pArrow->PosX, pSelectionBar->PosY, pArrow->PosZ);
    ReportShown();
}

void ZVHQPage::ReportShown()
{
    // Nothing is reported before the reading area has fully unrolled.
    if (RevealHeight < hq_area_sy) return;
    if (!ListReported) {
        for (const ZVTypewriterText& subject : Subjects)
            if (subject.Shown <= static_cast<int32_t>(subject.Text.size())) return;
        ListReported = true;
        const ZVPilot* pilot = menu_.Game() ? menu_.Game()->ActivePilot() : nullptr;
        ZvDebugLine("hq: mission " + std::to_string(pilot ? pilot->CampaignMission : 0) + ", " +
                    std::to_string(MailCount) + " mails");
    }
    if (Reading && !OpenReported) {
        OpenReported = true;
        ZvDebugLine("hq: mail " + std::to_string(Selected + 1) + " open");
    }
}

void ZVHQPage::SelectRow(int i)
{
    Selected = i;
    // A row picked directly moves the bar at once, with no slide.
    SelectionTargetY = RowY(i) - kBarOffset;
    PlaceBar(SelectionTargetY);
}

void ZVHQPage::StartScroll(float direction)
{
    menu_.PlaySound(L"sounds/menus/menuscroll.wav", ZV_MENU_VOLUME);
    // Tick adds this every tick until a release sets it back to zero.
    ScrollPending = direction * ScrollStep;
}

int ZVHQPage::Pointer(int type, int x, int y)
{
    if (type == CV_STYLUS_DOWN) {
        // A tapped row is selected, rebuilt and opened in one step. A mail that was open is closed
        // first, so its scroll is dropped.
        for (int i = 0; i < MailCount; ++i) {
            if (!SubjectSprites[i] || !ZVMenuScreen::HitRow(SubjectSprites[i], x, y)) continue;
            SelectRow(i);
            if (Reading) CloseMail();
            ShowMail();
            OpenMail();
            break;
        }
        // Without mails there is nothing to read.
        if (!Reading && MailCount > 0 && ZVMenuScreen::HitSprite(pEnterLabel, x, y)) {
            PlaceBar(SelectionTargetY);
            OpenMail();
        }
        if (Reading) {
            // The area is split at its middle: a press in the top half scrolls up and one in the
            // bottom half scrolls down. An area from 100 to 300 splits at 200.
            const RECT area = pReadLayer->GetRect();
            const int middle = area.top + (area.bottom - area.top) / 2;
            const bool inArea = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            if (ZVMenuScreen::HitSprite(pUpArrow, x, y) || (inArea && y < middle)) StartScroll(-1.0f);
            if (ZVMenuScreen::HitSprite(pDownArrow, x, y) || (inArea && y >= middle)) StartScroll(1.0f);
            if (ZVMenuScreen::HitSprite(pOkLabel, x, y)) {
                menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
                CloseMail();
            }
        }
    } else if (type == CV_STYLUS_UP) {
        // Every release stops a scroll, whether a mail is open or not.
        ScrollPending = 0.0f;
    }
    return 1;
}

int ZVHQPage::Key(int type, int gameKey, int /*vk*/)
{
    // A mission without mails lists nothing: there is nothing to select or open.
    if (MailCount <= 0) return 1;
    const bool down = type == CV_KEY_DOWN;
    // Letting Up or Down go stops a scroll whatever is open: the mail may have been
    // closed (or opened again) while the key was held.
    if (!down && (gameKey == kKeyDown || gameKey == kKeyUp)) ScrollPending = 0.0f;
    if (!Reading) {
        if (down && gameKey == kKeyDown) {
            // Wrapping from the last row to the first jumps the bar. A plain step only changes
            // Selected, and the target set at the end of Key lets Tick slide the bar.
            if (Selected >= MailCount - 1)
                SelectRow(0);
            else
                ++Selected;
            ShowMail();
        } else if (down && gameKey == kKeyUp) {
            if (Selected <= 0)
                SelectRow(MailCount - 1);
            else
                --Selected;
            ShowMail();
        } else if (down && gameKey == kKeyReturn) {
            OpenMail();
        }
    } else if (down && (gameKey == kKeyDown || gameKey == kKeyUp)) {
        StartScroll(gameKey == kKeyDown ? 1.0f : -1.0f);
    } else if (down && gameKey == kKeyReturn) {
        menu_.PlaySound(L"sounds/menus/menuselect.wav", ZV_MENU_VOLUME);
        CloseMail();
    }
    // Reset after every key. While reading, this keeps the row that CloseMail returns the bar to.
    SelectionTargetY = RowY(Selected) - kBarOffset;
    return 1;
}

void ZVHQPage::Leave()
{
    for (int i = 0; i < kSlots; ++i) {
        Subjects[i].Remove();
        if (DateSprites[i]) pListLayer->DeleteSprite(DateSprites[i]);
        DateSprites[i] = nullptr;
        // Only the bodies are dropped. The other texts last until the next LoadMails.
        Mails[i].Body.clear();
    }
    pReadLayer->DeleteAllSprites();
    // These sprites were deleted with the rest of the reading layer.
    pBody = pFace = nullptr;
    CVWINDOW* window = menu_.pWindow;
    // Without a window, only the sprites go.
    if (!window) return;
    if (menu_.pFrame) window->RemoveLayer(menu_.pFrame->pTextLayer);
    window->RemoveLayer(pListLayer);
    window->RemoveLayer(pReadLayer);
}

}  // namespace game2

// The page protocol's operations of page 2. Each but the tick also notes its call in
// the menu's PageCalls while TracePages is set (the trace of the operations the machine ran).
namespace game2 {

void ZVMenuScreen::HQPageInit()
{
    TracePage("HQ.Init");
    // pHQPage exists only from here on, and every forwarder below dereferences it.
    pHQPage = std::make_unique<ZVHQPage>(*this);
    pHQPage->Init();
}
void ZVMenuScreen::HQPageEnter()
{
    TracePage("HQ.Enter");
    pHQPage->Enter();
}
void ZVMenuScreen::HQPageLeave()
{
    TracePage("HQ.Leave");
    pHQPage->Leave();
}
void ZVMenuScreen::HQPageTick()
{
    pHQPage->Tick();
}
int ZVMenuScreen::HQPagePointer(int type, int x, int y)
{
    TracePage("HQ.Pointer");
    return pHQPage->Pointer(type, x, y);
}
int ZVMenuScreen::HQPageKey(int type, int gameKey, int vk)
{
    TracePage("HQ.Key");
    return pHQPage->Key(type, gameKey, vk);
}
// Selecting a pilot starts the mail list at its first mail again.
void ZVMenuScreen::ResetHQMailPosition()
{
    // Before HQPageInit there is no page and nothing to reset.
    if (pHQPage) pHQPage->Selected = 0;
}

}  // namespace game2
