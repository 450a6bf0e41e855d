#include "tools/sampledata/home.h"

#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/sampledata/game1.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"
#include "tools/wavwriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace dmtools {

namespace {

constexpr uint32_t kKey = 0xFF00FF;
constexpr int kHead = 44;
constexpr int kBodyHeight = 272 - kHead;
// Escape taps the frame at this point.
constexpr int kEscapeX = 255, kEscapeY = 251;

constexpr uint32_t kHeadColour = 0x102848;
constexpr uint32_t kTabChosen = 0x3870B0;
constexpr uint32_t kBodyTop = 0x081830;
constexpr uint32_t kBodyBottom = 0x000408;
constexpr uint32_t kPanel = kHomePanel;
constexpr uint32_t kCover = 0x0C2038;
constexpr uint32_t kButton[3] = {0x204880, 0x4080F8, 0x404040};
// The face's phases, one per difficulty.
constexpr uint32_t kFace[5] = {0x40C040, 0x40A0F0, 0xF0C040, 0xF08030, 0xE03030};

std::string N(int v) { return std::to_string(v); }

std::string Spr(const std::string& bmp, int stripes)
{
    return WriteSpr({.bmp = bmp, .defFlags = "TRANS_COLOR", .stripes = stripes});
}

// A button of three phases (normal, pressed, disabled) of the rectangle's size.
std::string Button(const HomeRect& r)
{
    BmpImage image = UiImage(r.w, r.h * 3, kKey);
    for (int p = 0; p < 3; ++p) {
        UiFill(image, 0, p * r.h, r.w, r.h, 0xC0C0C0);
        UiFill(image, 2, p * r.h + 2, r.w - 4, r.h - 4, kButton[p]);
    }
    return WriteBmp(image);
}

// The body's background: a dark fade with a panel on the left (behind the list, or
// behind the pilot's rows) and one behind the mail or description.
std::string BodyBackground(const HomeLayout& l, const HomeRect& left)
{
    BmpImage image = UiImage(480, kBodyHeight, 0);
    for (int y = 0; y < kBodyHeight; ++y) {
        uint32_t colour = 0;
        for (int shift : {16, 8, 0}) {
            const int a = static_cast<int>((kBodyTop >> shift) & 0xFF), b = static_cast<int>((kBodyBottom >> shift) & 0xFF);
            colour |= static_cast<uint32_t>(a + (b - a) * y / (kBodyHeight - 1)) << shift;
        }
        UiFill(image, 0, y, 480, 1, colour);
    }
    UiFill(image, left.x, left.y, left.w, left.h, kPanel);
    UiFill(image, l.mail.x - 4, l.mail.y - 4, l.mail.w + 8, l.mail.h + 8, kPanel);
    return WriteBmp(image);
}

// The head strip with the chosen look behind each tab (the chosen tab's button is hidden).
std::string HeadBackground(const HomeLayout& l)
{
    BmpImage image = UiImage(480, kHead, kHeadColour);
    for (const HomeRect& tab : l.tabs) UiFill(image, tab.x, tab.y, tab.w, tab.h, kTabChosen);
    UiFill(image, 0, kHead - 2, 480, 2, 0x80A0C0);
    return WriteBmp(image);
}

// One face per phase: a round head of the phase's colour with two eyes.
std::string Faces()
{
    constexpr int side = 48;
    BmpImage image = UiImage(side, side * 5, kKey);
    for (int p = 0; p < 5; ++p) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (std::hypot(x - 23.5, y - 23.5) < 22) UiFill(image, x, p * side + y, 1, 1, kFace[p]);
        UiFill(image, 14, p * side + 16, 6, 6, 0x101010);
        UiFill(image, 28, p * side + 16, 6, 6, 0x101010);
        UiFill(image, 14, p * side + 32, 20, 3 + p, 0x101010);
    }
    return WriteBmp(image);
}

// A short rising blip.
std::string Click()
{
    std::vector<int16_t> samples;
    for (int i = 0; i < 600; ++i) {
        const double fade = 1.0 - i / 600.0;
        samples.push_back(static_cast<int16_t>(9000 * fade * std::sin(i * (0.2 + i * 0.0004))));
    }
    return WriteWav(22050, 1, 16, samples);
}

std::string Loading()
{
    BmpImage image = UiImage(160, 40, 0xC0C0C0);
    UiFill(image, 3, 3, 154, 34, 0x203060);
    for (int i = 0; i < 5; ++i) UiFill(image, 20 + i * 26, 16, 14, 8, 0xF8E040);
    return WriteBmp(image);
}

std::string Rect(const HomeRect& r) { return "X=" + N(r.x) + " Y=" + N(r.y); }

// A picture button with its command and a label on it.
std::string CommandButton(const std::string& sprite, const HomeRect& r, const std::string& command,
                          const std::string& label)
{
    std::string out = "<BITMAP SPR=" + sprite + " PAGE=" + command + " " + Rect(r) + " NOHEIGHT=1 BASEPHASE=0>\n";
    if (!label.empty()) out += "<TEXT TITLE=\"" + label + "\" X=" + N(r.x + 3) + " Y=" + N(r.y + r.h / 2 - 5) + " NOHEIGHT=1>\n";
    return out;
}

bool Holds(const HomeRect& r, int x, int y) { return r.x < x && x < r.x + r.w && r.y < y && y < r.y + r.h; }

const HomeRect kArrow{0, 0, 20, 20};
// The pack font's glyph rows and the blank rows under them.
constexpr int kPackGlyphRows = 10;
constexpr int kPackLeading = 4;

// A 24-bit picture as the BMP writer writes it (rows bottom first, each padded to 4 bytes).
BmpImage Read24(const std::string& bytes)
{
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
        return v;
    };
    const uint32_t offset = u32(10);
    const int width = static_cast<int>(u32(18)), height = static_cast<int>(u32(22));
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    BmpImage image = UiImage(width, height, 0);
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const size_t at = row + static_cast<size_t>(x) * 3;
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
                static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16;
        }
    }
    return image;
}

// The pack's standard font: the UI font's glyphs twice over, the second time for the
// lower-case letters (and the other characters again), so the campaign's texts show.
std::string PackChars()
{
    std::string lower = kUiFontChars;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::string(kUiFontChars) + lower;
}

}  // namespace

namespace {

// The UI font's glyph strip and each glyph's first and end column in it, in the order
// of the font's characters (found between the strip's separator columns).
struct GlyphTable {
    BmpImage strip;
    std::vector<std::pair<int, int>> glyphs;
    uint32_t Pixel(int px, int py) const
    {
        return strip.pixels[static_cast<size_t>(py) * static_cast<size_t>(strip.width) + static_cast<size_t>(px)];
    }
};

const GlyphTable& Glyphs()
{
    static const GlyphTable table = [] {
        GlyphTable t{Read24(UiGlyphStrip(kUiGlyphHighlight, kUiGlyphNormal)), {}};
        auto separator = [&](int column) {
            for (int r = 0; r < t.strip.height; ++r)
                if (t.Pixel(column, r) != kKey) return false;
            return true;
        };
        for (int c = 1, start = -1; c < t.strip.width; ++c) {
            if (!separator(c)) {
                if (start < 0) start = c;
            } else if (start >= 0) {
                t.glyphs.emplace_back(start, c);
                start = -1;
            }
        }
        return t;
    }();
    return table;
}

// The glyph of a character (either case), or none for a blank or a character the font lacks.
const std::pair<int, int>* GlyphOf(char ch)
{
    const std::string chars = kUiFontChars;
    const size_t index = chars.find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    if (ch == ' ' || index == std::string::npos || index >= Glyphs().glyphs.size()) return nullptr;
    return &Glyphs().glyphs[index];
}

}  // namespace

int HomeTextWidth(const std::string& text)
{
    // The engine's font gives the blank the glyph of 'e' (the pack's lower-case copy of E).
    int width = 0;
    for (char ch : text) {
        const auto* glyph = GlyphOf(ch == ' ' ? 'E' : ch);
        width += glyph ? glyph->second - glyph->first + 2 : 0;
    }
    return width;
}

namespace {

// The glyphs of the UI font's normal phase (its lower half), every step-th row and
// column of them: step 1 draws them as the strip holds them, step 2 at half the size.
void DrawGlyphs(BmpImage& image, int x, int y, const std::string& text, uint32_t colour, int step)
{
    const GlyphTable& t = Glyphs();
    const int rows = t.strip.height / 2;
    for (char ch : text) {
        const auto* glyph = GlyphOf(ch);
        if (!glyph) {
            x += 6 / step + (step - 1);
            continue;
        }
        const auto [first, end] = *glyph;
        for (int r = 0; r < rows; r += step)
            for (int c = first; c < end; c += step)
                if (t.Pixel(c, rows + r) != kKey) UiFill(image, x + (c - first) / step, y + r / step, 1, 1, colour);
        x += (end - first) / step + 2 / step;
    }
}

}  // namespace

void HomeDrawText(BmpImage& image, int x, int y, const std::string& text, uint32_t colour)
{
    DrawGlyphs(image, x, y, text, colour, 1);
}

void HomeDrawSmallText(BmpImage& image, int x, int y, const std::string& text, uint32_t colour)
{
    DrawGlyphs(image, x, y, text, colour, 2);
}

std::vector<std::string> HomeWrap(const std::string& text, int width)
{
    std::vector<std::string> rows;
    std::string row, word;
    auto place = [&] {
        if (word.empty()) return;
        if (HomeTextWidth(word) > width) throw std::runtime_error("the word \"" + word + "\" is wider than the page");
        const std::string joined = row.empty() ? word : row + " " + word;
        if (HomeTextWidth(joined) > width) {
            // A one-letter word ("2", "a") goes down with the word it belongs to ("2 changes").
            const size_t cut = row.rfind(' ');
            if (cut != std::string::npos && row.size() - cut == 2 && HomeTextWidth(row.substr(cut + 1) + " " + word) <= width) {
                rows.push_back(row.substr(0, cut));
                row = row.substr(cut + 1) + " " + word;
            } else {
                rows.push_back(row);
                row = word;
            }
        } else {
            row = joined;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') place();
        else word += c;
    }
    place();
    rows.push_back(row);
    // No lone word on the last row of several: it takes the row above's last word.
    if (rows.size() >= 2 && rows.back().find(' ') == std::string::npos) {
        std::string& above = rows[rows.size() - 2];
        size_t cut = above.rfind(' ');
        // A one-letter word ("-", "2") before the word taken goes down with it.
        if (cut != std::string::npos && cut >= 2 && above[cut - 2] == ' ') cut -= 2;
        if (cut != std::string::npos) {
            const std::string last = above.substr(cut + 1) + " " + rows.back();
            if (HomeTextWidth(last) <= width) {
                rows.back() = last;
                above.resize(cut);
            }
        }
    }
    return rows;
}

namespace {

// The pack font's strip: the UI glyphs twice side by side (upper and lower case), each
// phase followed by kPackLeading blank rows, so that wrapped lines, which the font sets
// one phase height apart, keep a gap between them.
std::string PackStrip()
{
    const BmpImage glyphs = Read24(UiGlyphStrip(kUiGlyphHighlight, kUiGlyphNormal));
    const int rows = glyphs.height / 2;
    BmpImage strip = UiImage(glyphs.width * 2, (rows + kPackLeading) * 2, kKey);
    for (int y = 0; y < glyphs.height; ++y) {
        const int to = y < rows ? y : y + kPackLeading;
        for (int x = 0; x < glyphs.width; ++x)
            for (int copy = 0; copy < 2; ++copy)
                strip.pixels[static_cast<size_t>(to) * static_cast<size_t>(strip.width) +
                             static_cast<size_t>(x + copy * glyphs.width)] =
                    glyphs.pixels[static_cast<size_t>(y) * static_cast<size_t>(glyphs.width) + static_cast<size_t>(x)];
    }
    return WriteBmp(strip);
}

}  // namespace

namespace {

// The pilot's rows on *PINFO: a caption and the value the screen writes, one row each
// inside the pilot panel. Throws std::runtime_error for a row below the panel.
std::string PilotRows(const HomeLayout& l)
{
    static const char* const kRows[8][2] = {{"PILOT", "INF_NAME"},         {"RANK", "INF_RANK"},
                                            {"MISSIONS", "INF_MISSIONS"},  {"WON", "INF_SUCCESSFUL"},
                                            {"FAILED", "INF_FAILED"},      {"WASTED", "INF_WASTED"},
                                            {"LEVEL", "INF_DIFF"},         {"LOWEST", "INF_MINDIFF"}};
    std::string out;
    const HomeRect& panel = l.pilotPanel;
    for (int i = 0; i < 8; ++i) {
        const int y = panel.y + 6 + i * l.pilotRowStep;
        if (y + kPackGlyphRows > panel.y + panel.h - 2)
            throw std::runtime_error(std::string("ui/home_body.def: the pilot's row ") + kRows[i][0] +
                                     " runs below its panel");
        out += "<TEXT TITLE=\"" + std::string(kRows[i][0]) + "\" X=" + N(panel.x + 10) + " Y=" + N(y) +
               " NOHEIGHT=1>\n<TEXT TITLE=\" \" X=" + N(panel.x + l.pilotValueX) + " Y=" + N(y) + " OBJNAME=" +
               kRows[i][1] + ">\n";
    }
    return out;
}

}  // namespace

std::string HomeBodyPages(const HomeLayout& l)
{
    if (!Holds(l.back, kEscapeX, kEscapeY - kHead)) {
        throw std::runtime_error("ui/home_body.def: the *BACK button misses (" + N(kEscapeX) + ", " + N(kEscapeY) +
                                 "), where Escape taps");
    }
    const int listY = kHead;  // the list layer lies on the body, so both share coordinates
    const std::string back = CommandButton("ui/home/back.spr", l.back, "*BACK", "BACK");
    const std::string arrows = CommandButton("ui/home/arrow.spr", l.menuUp, "*MENUUP", "UP") +
                               CommandButton("ui/home/arrow.spr", l.menuDown, "*MENUDOWN", "DN");
    std::string out =
        "; The home screen's body: the mission list with the chosen mission's text, the mails,\n"
        "; the pilot's record and the second mission list. The list layer lies on the body.\n"
        "<CONST LISTX=" + N(l.listX) + " LISTY=" + N(listY) + " LISTSX=" + N(l.listWidth) + " LISTSY=100 ROWSY=" + N(l.rowHeight) +
        " ROWPOSY=" + N(listY + l.rowBase) + " TY=0 BY=87 MISSP=0>\n"
        "<CONST EMAILX=" + N(l.mail.x) + " EMAILY=" + N(l.mail.y + kHead) + " EMAILSX=" + N(l.mail.w) +
        " EMAILSY=" + N(l.mail.h) + ">\n"
        "<PAGE NAME=*MISSION IMG=ui\\home\\body_bg.bmp FONT=pack_standard ALIGN=LEFT>\n"
        "<BITMAP SPR=ui/home/ctop.spr X=0 Y=0 NOHEIGHT=1 KEYFOCUS=0 OBJNAME=CTOP>\n"
        "<BITMAP SPR=ui/home/cbot.spr X=0 Y=87 NOHEIGHT=1 KEYFOCUS=0 OBJNAME=CBOT>\n"
        "<BITMAP SPR=ui/home/missmenu.spr X=12 Y=" + N(l.rowBase - 2) + " NOHEIGHT=1 KEYFOCUS=0 OBJNAME=MISSMENU>\n"
        "<TEXT TITLE=\" \" X=" + N(l.mail.x) + " Y=" + N(l.mail.y) + " WIDTH=" + N(l.mail.w) + " OBJNAME=MISSIONDESC>\n" +
        arrows + CommandButton("ui/home/button.spr", l.select, "*SELECT", "SELECT") + back +
        "<PAGE NAME=*MESSAGE IMG=ui\\home\\body_bg.bmp FONT=pack_standard ALIGN=LEFT>\n" + arrows +
        CommandButton("ui/home/arrow.spr", l.mailUp, "*MAILUP", "UP") +
        CommandButton("ui/home/arrow.spr", l.mailDown, "*MAILDOWN", "DN") + back +
        "<PAGE NAME=*PINFO IMG=ui\\home\\pinfo_bg.bmp FONT=pack_standard ALIGN=LEFT>\n" + PilotRows(l) +
        "<BITMAP SPR=gfx/home/face.spr X=380 Y=20 NOHEIGHT=1 KEYFOCUS=0 OBJNAME=FACE>\n" +
        CommandButton("ui/home/arrow.spr", l.levelUp, "*LEVELUP", "UP") +
        CommandButton("ui/home/arrow.spr", l.levelDown, "*LEVELDOWN", "DN") + back +
        "<PAGE NAME=*TRAINING IMG=ui\\home\\body_bg.bmp FONT=pack_standard ALIGN=LEFT>\n"
        "<TEXT TITLE=\" \" X=" + N(l.mail.x) + " Y=" + N(l.mail.y) + " WIDTH=" + N(l.mail.w) + " OBJNAME=TRAINDESC>\n" +
        CommandButton("ui/home/button.spr", l.training, "*SELECTTRAINING", "FLY") + back;
    return out;
}

std::string HomeHeadPages(const HomeLayout& l)
{
    static const char* const kNames[3] = {"MISSION", "MESSAGE", "PINFO"};
    static const char* const kLabels[3] = {"MISSIONS", "MAIL", "PILOT"};
    std::string out = "; The home screen's head strip: one tab button per body page; the chosen one is hidden.\n"
                      "<PAGE NAME=MAIN IMG=ui\\home\\head_bg.bmp FONT=pack_standard ALIGN=LEFT>\n";
    for (int i = 0; i < 3; ++i) {
        out += "<BITMAP SPR=ui/home/tab.spr PAGE=*" + std::string(kNames[i]) + " " + Rect(l.tabs[i]) +
               " NOHEIGHT=1 BASEPHASE=0 OBJNAME=" + kNames[i] + ">\n";
    }
    for (int i = 0; i < 3; ++i) {
        out += "<TEXT TITLE=\"" + std::string(kLabels[i]) + "\" X=" + N(l.tabs[i].x + 10) + " Y=" + N(l.tabs[i].y + 9) +
               " NOHEIGHT=1>\n";
    }
    return out;
}

std::vector<std::string> HomeMailParagraphs(const std::vector<std::string>& lines)
{
    std::vector<std::string> paragraphs;
    bool address = true, open = false;
    for (const std::string& line : lines) {
        if (line.empty()) {
            paragraphs.push_back("");
            address = open = false;
        } else if (address || !open) {
            paragraphs.push_back(line);
            open = !address;
        } else {
            paragraphs.back() += " " + line;
        }
    }
    return paragraphs;
}

std::string HomeMailPage(const std::vector<std::string>& lines, int width)
{
    // Each paragraph wrapped at the page's width (less the margins; the pilot's name, up
    // to 8 letters, counted as 8 wide glyphs), one text a row, rows 16 apart.
    std::string out = "<PAGE NAME=MAIL FONT=pack_standard ALIGN=LEFT>\n";
    int row = 0;
    for (const std::string& line : HomeMailParagraphs(lines)) {
        std::string measured = line;
        for (size_t at; (at = measured.find("[PlayerName]")) != std::string::npos;) measured.replace(at, 12, "WWWWWWWW");
        if (measured.empty()) {
            ++row;
            continue;
        }
        // Wrap the measured text and cut the original at the same words.
        const std::vector<std::string> wrapped = HomeWrap(measured, width - 8);
        size_t start = 0;
        for (size_t i = 0; i < wrapped.size(); ++i) {
            const size_t words = static_cast<size_t>(std::count(wrapped[i].begin(), wrapped[i].end(), ' ')) + 1;
            size_t end = start;
            for (size_t w = 0; w < words && end != std::string::npos; ++w) end = line.find(' ', end + (w ? 1 : 0));
            const std::string part = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            out += "<TEXT TITLE=\"" + part + "\" X=4 Y=" + N(4 + row++ * 16) + ">\n";
            start = end == std::string::npos ? line.size() : end + 1;
        }
    }
    return out;
}

std::string RefuseHomeMailList(const HomeLayout& l, const std::vector<std::vector<PackMail>>& sections)
{
    constexpr int kGap = 8;  // a glyph's width between a text and the next column
    for (const auto& section : sections)
        for (const PackMail& mail : section) {
            const struct {
                const std::string& text;
                int room;
                const char* what;
            } columns[] = {{mail.subject, kHomeMailColumn2 - kGap, "subject"},
                           {mail.column2, kHomeMailColumn3 - kHomeMailColumn2 - kGap, "sender"},
                           {mail.column3, l.listWidth - l.listX - kHomeMailColumn3, "day"}};
            for (const auto& c : columns)
                if (HomeTextWidth(c.text) > c.room)
                    return "the mail list cuts the " + std::string(c.what) + " \"" + c.text + "\": " +
                           N(HomeTextWidth(c.text)) + " pixels wide, room for " + N(c.room);
        }
    return "";
}

std::string RefuseHomePilotRanks(const HomeLayout& l, const std::vector<std::string>& ranks)
{
    constexpr int kGap = 8;  // a glyph's width between the rank and the panel's edge
    const int room = l.pilotPanel.w - l.pilotValueX - kGap;
    for (const std::string& rank : ranks)
        if (HomeTextWidth(rank) > room)
            return "the pilot tab runs the rank \"" + rank + "\" off its panel: " + N(HomeTextWidth(rank)) +
                   " pixels wide, room for " + N(room);
    return "";
}

DataSet HomeData()
{
    const HomeLayout l;
    const PackSpec pack = SamplePack();
    const std::string why = RefuseHomeMailList(l, pack.mailSections);
    if (!why.empty()) throw std::runtime_error("the home screen's mail list: " + why);
    const std::string rankWhy = RefuseHomePilotRanks(l, pack.rankNames);
    if (!rankWhy.empty()) throw std::runtime_error("the home screen's pilot tab: " + rankWhy);
    DataSet set = {
        {"ui/home_head.def", HomeHeadPages(l)},
        {"ui/home_body.def", HomeBodyPages(l)},
        {"ui/home/head_bg.bmp", HeadBackground(l)},
        {"ui/home/body_bg.bmp", BodyBackground(l, l.listPanel)},
        {"ui/home/pinfo_bg.bmp", BodyBackground(l, l.pilotPanel)},
        {"ui/home/tab.bmp", Button(l.tabs[0])},
        {"ui/home/tab.spr", Spr("ui/home/tab.bmp", l.tabs[0].h)},
        {"ui/home/button.bmp", Button(l.select)},
        {"ui/home/button.spr", Spr("ui/home/button.bmp", l.select.h)},
        {"ui/home/back.bmp", Button(l.back)},
        {"ui/home/back.spr", Spr("ui/home/back.bmp", l.back.h)},
        {"ui/home/arrow.bmp", Button(kArrow)},
        {"ui/home/arrow.spr", Spr("ui/home/arrow.bmp", kArrow.h)},
        {"ui/home/ctop.bmp", WriteBmp(UiImage(212, 13, kCover))},
        {"ui/home/ctop.spr", Spr("ui/home/ctop.bmp", 13)},
        {"ui/home/cbot.bmp", WriteBmp(UiImage(212, 13, kCover))},
        {"ui/home/cbot.spr", Spr("ui/home/cbot.bmp", 13)},
        {"gfx/home/face.bmp", Faces()},
        {"gfx/home/face.spr", Spr("gfx/home/face.bmp", 48)},
        {"gfx/loading.bmp", Loading()},
        {"gfx/loading.spr", Spr("gfx/loading.bmp", 40)},
        {"sounds/click.wav", Click()},
        {"fonts/pack.txt", PackChars()},
        {"fonts/pack.bmp", PackStrip()},
        {"fonts/pack.spr", Spr("fonts/pack.bmp", kPackGlyphRows + kPackLeading)},
        {"fonts/pack_standard.fnt",
         WriteFnt({.chars = "fonts/pack.txt", .sprite = "fonts/pack.spr", .mode = "MAGENTA", .charDist = 2})},
    };
    // The cursor row's frame: a thin outline around the row under the cursor, from 2
    // rows above its text to 2 rows above the next row's, so no other row touches it.
    BmpImage frame = UiImage(200, l.rowHeight - 2, 0xF8E040);
    UiFill(frame, 1, 1, 198, l.rowHeight - 4, kKey);
    set["ui/home/missmenu.bmp"] = WriteBmp(frame);
    set["ui/home/missmenu.spr"] = Spr("ui/home/missmenu.bmp", l.rowHeight - 2);
    // Every mail page greets the pilot by name.
    for (const auto& section : pack.mailSections)
        for (const PackMail& mail : section) set[mail.page] = HomeMailPage(mail.lines, l.mail.w);
    return set;
}

}  // namespace dmtools
