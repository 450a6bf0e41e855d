/*
 * Builds the HQ mail page's files as contents keyed by path. SampleMails gathers the sample mails
 * of sixteen missions. EmailsFile checks them against kHQMissions and kHQMailRows and turns them
 * into INI sections. EmailFacesFile maps sender names to phases of the face strip that Faces
 * draws. SampleHQLayout sizes the reading area from kMailLineStep and kHQBodyLines, HQLayoutKeys
 * reuses its key list, and HQPageData pairs each bitmap with a sprite whose phase height matches
 * how the bitmap was stacked.
 */
#include "tools/sampledata/hqpage2.h"

#include "tools/bmpwriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/campaign2.h"
#include "tools/sampledata/ui.h"

#include <stdexcept>

namespace dmtools {

namespace {

// Fills everything around the arrows; the arrow sprites are the ones written with the TRANS_COLOR
// flag.
constexpr uint32_t kKey = 0xFF00FF;
constexpr int kFaceSize = 48;
constexpr int kArrowW = 16, kArrowH = 12;

// A scroll arrow: phase 0 dim, phase 1 lit; pointing up or down.
std::string ScrollArrow(bool up)
{
    // Two 16 x 12 phases stacked vertically, so the sprites cut it every kArrowH rows.
    BmpImage image = UiImage(kArrowW, kArrowH * 2, kKey);
    for (int phase = 0; phase < 2; ++phase) {
        const uint32_t colour = phase ? 0xF8E040 : 0x506070;
        // Only rows 1 to 10 of each phase are drawn, leaving a blank row above and below. For the
        // up arrow, row 0 gives half 0 (2 pixels at x 7) and row 9 gives 9 * 16 / 24 = 6 (14
        // pixels from x 1). The down arrow runs the same widths in reverse.
        for (int row = 0; row < kArrowH - 2; ++row) {
            const int half = up ? row * kArrowW / (2 * kArrowH) : (kArrowH - 3 - row) * kArrowW / (2 * kArrowH);
            UiFill(image, kArrowW / 2 - 1 - half, phase * kArrowH + 1 + row, 2 + 2 * half, 1, colour);
        }
    }
    return WriteBmp(image);
}

// Four faces one above the other: a head of the face's colour with eyes and a mouth.
std::string Faces()
{
    const uint32_t skins[] = {0xD0A080, 0x9070C0, 0x60A070, 0xC06050};
    // One 48 x 192 strip; the sprite cuts it every kFaceSize rows, so face f is phase f.
    BmpImage image = UiImage(kFaceSize, kFaceSize * 4, 0x182028);
    for (int f = 0; f < 4; ++f) {
        const int top = f * kFaceSize;
        UiFill(image, 0, top, kFaceSize, 2, 0x80B0F0);
        UiFill(image, 0, top + kFaceSize - 2, kFaceSize, 2, 0x80B0F0);
        UiFill(image, 12, top + 8, 24, 32, skins[f]);
        UiFill(image, 17, top + 18, 4, 4, 0x101010);
        UiFill(image, 27, top + 18, 4, 4, 0x101010);
        // The mouth narrows by two pixels per face and stays centred on x 24: face 0 spans x 18 to
        // 29, face 3 spans x 21 to 26.
        UiFill(image, 18 + f, top + 31, 12 - 2 * f, 3, 0x501818);
    }
    return WriteBmp(image);
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    // Copies are joined by single blanks, with none leading or trailing; zero or fewer times gives
    // an empty string.
    for (int i = 0; i < times; ++i) out += (i ? " " : "") + text;
    return out;
}

}  // namespace

LayoutSection HQLayoutKeys()
{
    LayoutSection keys = SampleHQLayout();
    // Keeps the sample's key names and order and zeroes every value, so the two lists cannot drift
    // apart.
    for (auto& key : keys.second) key.second = 0;
    return keys;
}

LayoutSection SampleHQLayout()
{
    // The rows lie a whole number of bar steps apart: the gliding bar comes to rest on a row.
    // The header rows are one mail line apart, and the reading area shows whole lines of
    // the text below them: a mail's lines are not cut at the area's lower edge. The down
    // arrow (16 rows high) stands at the area's foot.
    constexpr int startRow = 8;
    // Eight header rows plus the ten body lines, all on the kMailLineStep grid, make the area 18
    // line steps tall. hq_up_y sits two rows below the area's top (290), and hq_down_y is the
    // area's foot minus 16.
    constexpr int areaHeight = startRow * kMailLineStep + kHQBodyLines * kMailLineStep;
    return {"HQ",
            {{"hq_sel_dy", 4},        {"hq_arrow_x", 30},   {"hq_butt_x", 60},    {"hq_butt_xx", 370},
             {"hq_butt_y", 110},      {"hq_butt_dy", 32},   {"hq_area_x", 20},    {"hq_area_y", 290},
             {"hq_area_sx", 420},     {"hq_area_sy", areaHeight}, {"hq_area_dy", kMailLineStep},
             {"hq_area_startrow", startRow},
             {"hq_enter_x", 60},      {"hq_enter_y", 262},  {"hq_ok_x", 60},      {"hq_ok_y", 562},
             {"hq_down_x", 448},      {"hq_down_y", 290 + areaHeight - 16}, {"hq_up_x", 448}, {"hq_up_y", 292}}};
}

std::string EmailsFile(const std::vector<std::vector<SampleMail>>& missions)
{
    // Both counts are checked before the section is written, so an oversized list yields no text
    // at all.
    if (missions.size() > static_cast<size_t>(kHQMissions))
        throw std::runtime_error("emails.ini: " + std::to_string(missions.size()) + " missions, the campaign has " +
                                 std::to_string(kHQMissions));
    std::vector<IniSection> sections;
    for (size_t m = 0; m < missions.size(); ++m) {
        const std::string name = "MISSION" + std::to_string(m + 1);
        if (missions[m].size() > static_cast<size_t>(kHQMailRows))
            throw std::runtime_error("emails.ini: [" + name + "] has " + std::to_string(missions[m].size()) +
                                     " mails, the page lists five");
        // A mission with no mails still gets its empty section, so MISSION<n> stays tied to the
        // vector index.
        IniSection section{name, {}};
        for (const SampleMail& mail : missions[m]) {
            // Each mail adds these five keys in this fixed order, so a mail is five consecutive
            // keys and the next mail begins at the next From.
            section.keys.push_back({"From", {IniText(mail.from)}});
            section.keys.push_back({"To", {IniText(mail.to)}});
            section.keys.push_back({"Subject", {IniText(mail.subject)}});
            section.keys.push_back({"Date", {IniText(mail.date)}});
            section.keys.push_back({"Email", {IniText(mail.email)}});
        }
        sections.push_back(section);
    }
    return WriteIni(sections);
}

std::vector<std::vector<SampleMail>> SampleMails()
{
    const std::string kara = "Kara Voss <kara.voss>";
    const std::string brand = "Admiral Brand <brand.fleet>";
    const std::string dock = "Dock Master <dock.ring>";
    const std::string rook = "Rook <rook.free>";
    // '%' fills both the display name and the mailbox of every recipient.
    const std::string to = "% <%.crew>";
    const std::string orders =
        "Listen up %. The convoy leaves the dust lanes at dawn and you will be waiting for it. Keep your "
        "shields up and your lasers cold until the escorts turn. Then strike fast and go home.";
    std::vector<std::vector<SampleMail>> missions;
    for (int m = 1; m <= kHQMissions; ++m) {
        const std::string day = "Day " + std::to_string(m);
        std::vector<SampleMail> mails;
        mails.push_back({kara, to, "Orders for % - mission " + std::to_string(m), day,
                         Repeat(orders, m == 1 ? 6 : 2)});
        mails.push_back({brand, to, "From the fleet", day, "% - the fleet watches your work. Do not fail us."});
        if (m == 1) {
            mails.push_back({dock, to, "Your ship is ready", day, "Welcome aboard %. Your hangar is open."});
        }
        // Mission 2 already holds five fixed mails, the page's limit, so EmailsFile accepts it
        // only while Game2ScriptMails(2) adds none.
        if (m == 2) {
            mails.push_back({dock, to, "New hull plates", day, "The plates are on. Fly carefully %."});
            mails.push_back({rook, to, "A word of warning", day, "They know your name now %."});
            mails.push_back({"Unknown sender", to, "No return address", day, "Someone is watching the lanes."});
        }
        // Script mails follow the fixed ones, in the order Game2ScriptMails returns them.
        for (const SampleMail& mail : Game2ScriptMails(m)) mails.push_back(mail);
        missions.push_back(mails);
    }
    return missions;
}

std::string EmailFacesFile(const std::vector<std::pair<std::string, int>>& faces)
{
    IniSection section{"EMAILFACE", {}};
    for (const auto& [name, phase] : faces) section.keys.push_back({"face", {IniText(name), IniNumber(phase)}});
    return WriteIni({section});
}

std::vector<std::pair<std::string, int>> SampleEmailFaces()
{
    // The names match the display part of the senders in SampleMails. Phases 0 to 3 are the four
    // faces Faces draws, top to bottom. The unknown sender has no row.
    return {{"Kara Voss", 0}, {"Admiral Brand", 1}, {"Dock Master", 2}, {"Rook", 3}};
}

DataSet HQPageData()
{
    // Phase heights match how each bitmap was drawn: 48 for the four faces and 12 for the two
    // arrow phases. The face sprite gets an empty flag string, unlike the arrows' TRANS_COLOR.
    return {
        {"emails.ini", EmailsFile(SampleMails())},
        {"ui/emailfacephase.ini", EmailFacesFile(SampleEmailFaces())},
        {"gfx/pilotfaces.bmp", Faces()},
        {"gfx/pilotfaces.spr", MenuSprite("gfx/pilotfaces.bmp", "", kFaceSize)},
        {"ui/tit_brief.bmp", MenuPictureFile(0x10182C, 0x10182C)},
        {"ui/menu_arrow_down.bmp", ScrollArrow(false)},
        {"ui/menu_arrow_down.spr", MenuSprite("ui/menu_arrow_down.bmp", "TRANS_COLOR", kArrowH)},
        {"ui/menu_arrow_up.bmp", ScrollArrow(true)},
        {"ui/menu_arrow_up.spr", MenuSprite("ui/menu_arrow_up.bmp", "TRANS_COLOR", kArrowH)},
        {"sounds/menus/menuemailselect.wav", MenuTone(5)},
        {"sounds/menus/menuscroll.wav", MenuTone(6)},
    };
}

}  // namespace dmtools
