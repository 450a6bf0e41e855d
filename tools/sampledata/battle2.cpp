/*
 * Produces the second game's battle-screen files as an in-memory set. Four small images are drawn
 * with the UiImage, UiFill and UiDrawText helpers and encoded by WriteBmp. The key map and fog
 * colours become INI text through WriteIni, and the pause menu is a fixed definition string.
 * Battle2Data calls every builder and keys each result by its path; each .spr entry names a .bmp
 * path of the same set, so renaming an image means renaming it in both places.
 */
#include "tools/sampledata/battle2.h"

#include "tools/bmpwriter.h"
#include "tools/iniwriter.h"
#include "tools/sampledata/menuscreen2.h"
#include "tools/sampledata/ui.h"

#include <stdexcept>

namespace dmtools {

namespace {

constexpr int kIcon = 24;           // a package icon's side
constexpr int kIconPhases = 10;
constexpr int kDigitW = 10, kDigitH = 14;
constexpr int kLife = 12;

// Ten square icons, each phase a colour of its own with a lighter frame.
BmpImage PackageIcons()
{
    // The phases are stacked vertically in one 24-wide, 240-tall strip on the key colour. Phase p
    // occupies rows p*24 to p*24+23, with a 24-square light frame and a 20-square fill 2 pixels
    // in.
    BmpImage image = UiImage(kIcon, kIcon * kIconPhases, 0xFF00FF);
    for (int p = 0; p < kIconPhases; ++p) {
        // Each channel grows by its own step without carrying into the next: phase 0 is 0x203040,
        // phase 1 is 0x343C44 and phase 9 is 0xD49C64.
        const uint32_t colour = 0x203040u + static_cast<uint32_t>(p) * 0x140C04u;
        UiFill(image, 0, p * kIcon, kIcon, kIcon, 0xE0E0E0);
        UiFill(image, 2, p * kIcon + 2, kIcon - 4, kIcon - 4, colour);
        UiDrawText(image, 9, p * kIcon + 9, std::to_string(p), 0xFFFFFF, 1);
    }
    return image;
}

// The ten digits, one phase each, yellow on the key colour.
BmpImage ScoreDigits()
{
    BmpImage image = UiImage(kDigitW, kDigitH * 10, 0xFF00FF);
    // Digit d is drawn at y = d*14+2, so the strip is 10 wide and 140 tall, one 14-row phase per
    // digit.
    for (int d = 0; d < 10; ++d) UiDrawText(image, 2, d * kDigitH + 2, std::to_string(d), 0xF8E040, 2);
    return image;
}

BmpImage LifeIcon()
{
    BmpImage image = UiImage(kLife, kLife, 0xFF00FF);
    // A plus: an 8x4 bar at (2, 4) and a 4x8 bar at (4, 2) cross in the middle of the 12-square
    // image.
    UiFill(image, 2, 4, 8, 4, 0x40E040);
    UiFill(image, 4, 2, 4, 8, 0x40E040);
    return image;
}

BmpImage PausePanel()
{
    BmpImage image = UiImage(200, 280, 0x101828);
    UiFill(image, 0, 0, 200, 2, 0x5070A0);
    UiFill(image, 0, 278, 200, 2, 0x5070A0);
    return image;
}

}  // namespace

std::string KeyMapFile(const std::string& device, const std::vector<KeyMapRule>& rules)
{
    // Checked before any output is built: 64 rules pass, 65 throw.
    if (rules.size() > static_cast<size_t>(kKeyMapMaxRules))
        throw std::invalid_argument("CVkeymap.txt: " + std::to_string(rules.size()) + " rules, the engine reads " +
                                    std::to_string(kKeyMapMaxRules));
    // One section named after the device. Each rule becomes a "key" line of five numbers, its four
    // fields then a trailing 0, in the order given.
    IniSection section{device, {}};
    for (const KeyMapRule& r : rules)
        section.keys.push_back({"key",
                                {IniNumber(r.prevKind), IniNumber(r.prevKey), IniNumber(r.key), IniNumber(r.mapped),
                                 IniNumber(0)}});
    return WriteIni({section});
}

std::vector<KeyMapRule> SampleKeyMapRules()
{
    return {{0, 0, kVkControl, kVkGameKey8}, {0, 0, kVkP, kVkGameKey10}, {0, 0, kVkA, kVkSpeedUp},
            {0, 0, kVkZ, kVkSpeedDown}};
}

std::string FogColorsFile(const std::vector<FogState>& states)
{
    std::vector<IniSection> sections;
    for (const FogState& s : states) {
        const std::string name = "MISSION" + std::to_string(s.mission);
        IniSection* section = nullptr;
        // Sections appear in the order their mission first occurs, and each state is appended to
        // its mission's section, so interleaved input still groups by mission. The section is
        // looked up anew for every state, so no pointer is carried across a push_back.
        for (IniSection& existing : sections)
            if (existing.name == name) section = &existing;
        if (!section) {
            sections.push_back({name, {}});
            section = &sections.back();
        }
        IniKey key{"state" + std::to_string(s.state), {}};
        for (int v : s.values) {
            // One value out of range throws and drops the whole file, not just that key.
            if (v < 0 || v > 255) throw std::invalid_argument("FogColors.ini: " + name + " value outside 0-255");
            key.values.push_back(IniNumber(v));
        }
        section->keys.push_back(key);
    }
    return WriteIni(sections);
}

std::vector<FogState> SampleFogStates()
{
    std::vector<FogState> states;
    for (int m = 1; m <= 16; ++m) {
        // For example, mission 3 gives state0 = 0, 0, 19, 8, 24, 0 and state1 = 32, 0, 60, 0, 40,
        // 10.
        states.push_back({m, 0, {0, 0, 16 + m, 8, 24, 0}});
        states.push_back({m, 1, {20 + 4 * m, 0, 60, 0, 40, 10}});
    }
    // This lands in the existing MISSION1 section, after its states 0 and 1.
    states.push_back({1, 2, {10, 20, 30, 40, 50, 60}});
    return states;
}

std::string PauseMenu2()
{
    // The panel at X=140, 200 wide, spans 140 to 340, whose middle is the X=240 of every title and
    // button. Buttons step 50 from Y=190 to 390, each label 9 below its button, all inside the
    // panel's rows 150 to 430.
    return "; The second game's pause menu, over the battle at (0, 0).\n"
           "<PAGE NAME=PAUSE FONT=font1 ALIGN=CENTER>\n"
           "<BITMAP IMG=menu3\\pausepanel.bmp X=140 Y=150 ALIGN=LEFT NOHEIGHT=1 KEYFOCUS=0>\n"
           "<TEXT TITLE=\"PAUSED\" X=240 Y=160 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*RETURN X=240 Y=190 OBJNAME=return>\n"
           "<TEXT TITLE=\"RETURN\" X=240 Y=199 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*REPLAY X=240 Y=240 OBJNAME=replay>\n"
           "<TEXT TITLE=\"REPLAY\" X=240 Y=249 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*OBJECTIVES X=240 Y=290 OBJNAME=objectives>\n"
           "<TEXT TITLE=\"OBJECTIVES\" X=240 Y=299 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*ABORT X=240 Y=340 OBJNAME=abort>\n"
           "<TEXT TITLE=\"ABORT\" X=240 Y=349 NOHEIGHT=1>\n"
           "<BITMAP SPR=ui\\button.spr PAGE=*EXIT X=240 Y=390 OBJNAME=exit>\n"
           "<TEXT TITLE=\"EXIT\" X=240 Y=399 NOHEIGHT=1>\n";
}

DataSet Battle2Data()
{
    // The icon and digit sprites pass the height of one phase of their strips (24 and 14); the
    // life sprite passes none.
    return {
        {"menu3/gamemenu.def", PauseMenu2()},
        {"menu3/pausepanel.bmp", WriteBmp(PausePanel())},
        {"gfx/survivor_icons.bmp", WriteBmp(PackageIcons())},
        {"gfx/survivor_icons.spr", MenuSprite("gfx/survivor_icons.bmp", "TRANS_COLOR", kIcon)},
        {"gfx/score_numbers.bmp", WriteBmp(ScoreDigits())},
        {"gfx/score_numbers.spr", MenuSprite("gfx/score_numbers.bmp", "TRANS_COLOR", kDigitH)},
        {"gfx/life.bmp", WriteBmp(LifeIcon())},
        {"gfx/life.spr", MenuSprite("gfx/life.bmp", "TRANS_COLOR")},
        {"FogColors.ini", FogColorsFile(SampleFogStates())},
        {"CVkeymap.txt", KeyMapFile("PC_EMU", SampleKeyMapRules())},
        {"sounds/click.wav", MenuTone(9)},
    };
}

}  // namespace dmtools
