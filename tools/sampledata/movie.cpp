/*
 * Builds the sample cut-scene's data: pictures and their sprite descriptions, a font, a beep and a
 * looping song, all in one DataSet, and then the script movies/intro.cut. WriteCut turns a
 * CutScript into text, one bracketed section per timeline and one line per timed command.
 * RefuseCut checks a script against the set it will ship with: known words, the files and sections
 * that lines name, and sections that start themselves. MovieData must fill the set before calling
 * RefuseCut, since every named file is looked up in it, and adds the script only when the check
 * passes.
 */
#include "tools/sampledata/movie.h"

#include "tools/bmpwriter.h"
#include "tools/sprwriter.h"
#include "tools/sampledata/ui.h"
#include "tools/wavwriter.h"
#include "tools/xmwriter.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace dmtools {

namespace {

// Background fill of every picture before its shapes are drawn; Ring also uses it for its hollow
// inside.
constexpr uint32_t kKey = 0xFF00FF;

// The words the player reads (verbs and keywords).
const std::set<std::string>& Words()
{
    // The bare tokens RefuseCut accepts: any value that is neither quoted nor numeric must be one
    // of these.
    static const std::set<std::string> words = {
        "SET",    "START",  "END",   "FINISH", "SPRITE", "COLOR",   "POS",     "ANIM",     "TEXT",
        "TEXT2",  "ALPHA",  "SCRIPT", "ZOOM",  "ROTATE", "PHASE",   "BLEND",   "SPARKS",   "BG",
        "BGCOLOR", "RELPOS", "FILE", "SOUND",  "MUSIC",  "AUTOZ",   "MOUSE",   "EVENT",    "GOTO",
        "SLIDER", "SLIDER2", "CHECK", "BUTTON", "BUTTON2", "KILLFOCUS", "INPUTON", "INPUTOFF"};
    return words;
}

bool IsNumber(const std::string& v)
{
    // An optional leading '-' (a lone "-" fails), then only digits; a value starting with "0x"
    // passes whatever follows. "-40" and "0x40F840" pass, while "" and "-" fail.
    size_t i = v.size() > 1 && v[0] == '-' ? 1 : 0;
    if (v.compare(0, 2, "0x") == 0) return v.size() > 2;
    if (i >= v.size()) return false;
    for (; i < v.size(); ++i)
        if (v[i] < '0' || v[i] > '9') return false;
    return true;
}

// A quoted value needs both quotes, so the single character '"' is not text; Unquote leaves
// anything else unchanged.
bool IsText(const std::string& v) { return v.size() >= 2 && v.front() == '"' && v.back() == '"'; }
std::string Unquote(const std::string& v) { return IsText(v) ? v.substr(1, v.size() - 2) : v; }
// Reads past the end as "", so keyword tests on short lines fail to match.
std::string At(const CutLine& line, size_t i) { return i < line.values.size() ? line.values[i] : std::string(); }

BmpImage Image(int width, int height, uint32_t fill) { return UiImage(width, height, fill); }

void Fill(BmpImage& image, int x0, int y0, int w, int h, uint32_t colour) { UiFill(image, x0, y0, w, h, colour); }

std::string Spr(const std::string& bmp, int stripes, const std::string& flags,
                std::vector<SpriteAnimation> animations = {})
{
    SpriteDescription d;
    d.bmp = bmp;
    d.stripes = stripes;
    d.defFlags = flags;
    d.animations = std::move(animations);
    return WriteSpr(d);
}

// The ship: four phases of an arrow whose flame flickers.
std::string Ship()
{
    // Four 24-row phases stacked vertically; each row of the body starts at x 12 and widens by 3
    // texels per row toward the middle (half reaches 11 in rows 11 and 12).
    BmpImage image = Image(48, 24 * 4, kKey);
    for (int p = 0; p < 4; ++p) {
        const int top = p * 24;
        for (int y = 0; y < 24; ++y) {
            const int half = y < 12 ? y : 23 - y;
            Fill(image, 12, top + y, 4 + half * 3, 1, kCutShip);
        }
        // The flame ends at x 11 in every phase but starts 2 texels later each time: x 2 to 11 in
        // phase 0, x 8 to 11 in phase 3.
        Fill(image, 2 + p * 2, top + 9, 10 - p * 2, 6, 0xF86000);
    }
    return WriteBmp(image);
}

std::string Star()
{
    BmpImage image = Image(32, 32, kKey);
    Fill(image, 12, 0, 8, 32, kCutStar);
    Fill(image, 0, 12, 32, 8, kCutStar);
    return WriteBmp(image);
}

std::string Phases(int w, int h, const std::vector<uint32_t>& colours)
{
    // One band of height h per colour, each a 2-texel border of 0xE0E0E0 around the colour.
    BmpImage image = Image(w, h * static_cast<int>(colours.size()), kKey);
    for (size_t p = 0; p < colours.size(); ++p) {
        const int top = static_cast<int>(p) * h;
        Fill(image, 0, top, w, h, 0xE0E0E0);
        Fill(image, 2, top + 2, w - 4, h - 4, colours[p]);
    }
    return WriteBmp(image);
}

std::string SliderPicture()
{
    // Each phase draws the same track (rows 6 to 9) with the knob one knob-width further right;
    // knob is 100 / kCutSliderPhases, so phase p shows it at x p * knob.
    constexpr int w = 100, h = 16, knob = w / kCutSliderPhases;
    BmpImage image = Image(w, h * kCutSliderPhases, kKey);
    for (int p = 0; p < kCutSliderPhases; ++p) {
        Fill(image, 0, p * h + 6, w, 4, 0x606060);
        Fill(image, p * knob, p * h, knob, h, kCutButton[1]);
    }
    return WriteBmp(image);
}

std::string Ring(int w, int h)
{
    // Filled with kCutFocus, then everything but a 2-texel border is refilled with kKey.
    BmpImage image = Image(w, h, kCutFocus);
    Fill(image, 2, 2, w - 4, h - 4, kKey);
    return WriteBmp(image);
}

std::string Beep()
{
    std::vector<int16_t> samples;
    // 4410 samples at 22050 Hz are 0.2 s of an 880 Hz sine, its amplitude falling linearly from
    // 12000 toward 0; the samples are written mono at 16 bits.
    for (int i = 0; i < 4410; ++i) {
        const double fade = 1.0 - i / 4410.0;
        samples.push_back(static_cast<int16_t>(12000.0 * fade * std::sin(i * 2.0 * 3.14159265 * 880.0 / 22050.0)));
    }
    return WriteWav(22050, 1, 16, samples);
}

// A looping four-note figure over a held bass.
std::string Song()
{
    XmSong song;
    song.speed = 6;
    song.orders = {0};
    XmPattern pattern;
    pattern.rows = 16;
    // 32 cells for 16 rows: the four notes go to cells 0, 8, 16 and 24 (i * 4 * 2), and cell 1
    // takes the bass note 25.
    pattern.cells.resize(32);
    const uint8_t notes[4] = {49, 53, 56, 61};
    for (int i = 0; i < 4; ++i) {
        pattern.cells[static_cast<size_t>(i * 4 * 2)].note = notes[i];
        pattern.cells[static_cast<size_t>(i * 4 * 2)].instrument = 1;
    }
    pattern.cells[1].note = 25;
    pattern.cells[1].instrument = 1;
    song.patterns.push_back(pattern);
    XmInstrument square;
    // A 32-sample square wave, 16 samples at +40 and 16 at -40, marked as looping.
    for (int i = 0; i < 32; ++i) square.sample.push_back(i < 16 ? 40 : -40);
    square.loop = true;
    song.instruments.push_back(square);
    return WriteXm(song);
}

}  // namespace

// Wraps a value in double quotes, the form IsText recognises and Unquote strips; nothing inside is
// escaped.
std::string CutText(const std::string& text) { return "\"" + text + "\""; }

std::string WriteCut(const CutScript& script)
{
    // A header comment line, then for each section "[name]" and lines such as 60 = START, SOUND,
    // "sound/beep.wav", 255: a space after '=' and the values joined by ", ".
    std::string out = "; Cut-scene script: each section is a timeline, each key a time in ticks.\n";
    for (const auto& [name, lines] : script) {
        out += "[" + name + "]\n";
        for (const CutLine& line : lines) {
            out += std::to_string(line.time) + " =";
            for (size_t i = 0; i < line.values.size(); ++i) out += (i ? ", " : " ") + line.values[i];
            out += "\n";
        }
    }
    return out;
}

std::string RefuseCut(const CutScript& script, const DataSet& set)
{
    std::map<std::string, std::vector<std::string>> starts;  // section -> sections it starts
    bool hasMain = false;
    // A MAIN section is required, whatever else the script holds.
    for (const auto& [name, lines] : script) hasMain = hasMain || name == "MAIN";
    if (!hasMain) return "the script has no MAIN section";
    auto known = [&](const std::string& section) {
        for (const auto& entry : script)
            if (entry.first == section) return true;
        return false;
    };
    for (const auto& [name, lines] : script) {
        if (lines.empty()) return "the section " + name + " has no lines (the reader drops it)";
        for (const CutLine& line : lines) {
            const std::string where = "[" + name + "] " + std::to_string(line.time) + ": ";
            if (line.time < 0) return where + "a negative time never runs and stops its timeline";
            if (line.values.empty()) return where + "an empty line";
            for (size_t i = 0; i < line.values.size(); ++i) {
                const std::string& v = line.values[i];
                // Every value, not only the verb, must be quoted, numeric or a known word; the
                // check stops at the first fault.
                if (!IsText(v) && !IsNumber(v) && !Words().count(v)) return where + "unknown word " + v;
            }
            const std::string verb = At(line, 0), keyword = At(line, 1);
            std::string file, section;
            // Lines that name a file carry it as the third value: SET with SPRITE, SLIDER,
            // SLIDER2, CHECK, BUTTON or BUTTON2, and START with SOUND, MUSIC or FILE. SET MOUSE
            // carries its file or section as the fourth value.
            if ((verb == "SET" && (keyword == "SPRITE" || keyword == "SLIDER" || keyword == "SLIDER2" ||
                                   keyword == "CHECK" || keyword == "BUTTON" || keyword == "BUTTON2")) ||
                (verb == "START" && (keyword == "SOUND" || keyword == "MUSIC" || keyword == "FILE"))) {
                file = Unquote(At(line, 2));
            }
            if (verb == "SET" && keyword == "MOUSE" && At(line, 2) == "FILE") file = Unquote(At(line, 3));
            if (verb == "SET" && keyword == "MOUSE" && At(line, 2) == "SCRIPT") section = Unquote(At(line, 3));
            if ((verb == "START" || verb == "END") && keyword == "SCRIPT") section = Unquote(At(line, 2));
            // A file is looked up by its unquoted name as a key of the set, so the path must match
            // a DataSet key exactly, such as "movies/ship.spr".
            if (!file.empty() && !set.count(file)) return where + "names " + file + ", which the set does not hold";
            if (!section.empty() && !known(section)) return where + "names the unknown section " + section;
            // Only START SCRIPT lines become edges for the loop check; SET MOUSE SCRIPT and END
            // SCRIPT are only checked for existence, so GOBUTTON's reference to DONE is no edge.
            if (verb == "START" && keyword == "SCRIPT") starts[name].push_back(section);
        }
    }
    // A section that starts itself, directly or through others, runs up timelines.
    std::function<bool(const std::string&, const std::string&, std::set<std::string>&)> reaches =
        [&](const std::string& from, const std::string& to, std::set<std::string>& seen) {
            for (const std::string& next : starts[from]) {
                if (next == to) return true;
                if (seen.insert(next).second && reaches(next, to, seen)) return true;
            }
            return false;
        };
    // Each section is tested as both its own start and goal, so a loop is reported under the first
    // section on it in script order; the sample's MAIN starts four sections that start nothing, so
    // none is refused.
    for (const auto& entry : script) {
        std::set<std::string> seen;
        if (reaches(entry.first, entry.first, seen)) return "the section " + entry.first + " starts itself";
    }
    return "";
}

CutSampleLayout CutSampleLayoutFor(int, int height)
{
    // For height 272 the six values are 360, 200, 40, 204, 140, 204; the vertical ones depend only
    // on the height, so the controls keep their distance from the bottom edge.
    return {360, height - 72, 40, height - 68, 140, height - 68};
}

CutScript SampleCutScript()
{
    // Positions come from the layout for a height of 272.
    const CutSampleLayout l = CutSampleLayoutFor(480, 272);
    auto n = [](int v) { return std::to_string(v); };
    const std::string ship = CutText("movies/ship.spr");
    // MAIN starts the four other timelines at tick 0; each BLEND line is followed by a SET of the
    // same property at a later tick (POS 10 to 60, ROTATE 60 to 100, ZOOM 100 to 140, ALPHA 150 to
    // 200).
    return {
        {"MAIN",
         {
             {0, {"SET", "SPRITE", ship}},
             {0, {"SET", "POS", "60", "80", "10"}},
             {0, {"START", "ANIM", CutText("FLY")}},
             {0, {"START", "MUSIC", CutText("music/movie.xm"), "200"}},
             {0, {"START", "TEXT", CutText("CUT-SCENE"), "-1", "-40", "-30"}},
             {0, {"START", "SCRIPT", CutText("STAR")}},
             {0, {"START", "SCRIPT", CutText("GOBUTTON")}},
             {0, {"START", "SCRIPT", CutText("SOUNDBOX")}},
             {0, {"START", "SCRIPT", CutText("VOLUME")}},
             {10, {"BLEND", "POS", "60", "80", "10"}},
             {60, {"SET", "POS", "260", "80", "10"}},
             {60, {"START", "SOUND", CutText("sound/beep.wav"), "255"}},
             {60, {"BLEND", "ROTATE", "0"}},
             {100, {"SET", "ROTATE", "360"}},
             {100, {"BLEND", "ZOOM", "1024"}},
             {140, {"SET", "ZOOM", "2048"}},
             {140, {"START", "TEXT", CutText("ARRIVED"), "0x40F840", "-40", "30"}},
             {150, {"BLEND", "ALPHA", "32"}},
             {200, {"SET", "ALPHA", "8"}},
         }},
        {"STAR",
         {
             {0, {"SET", "SPRITE", CutText("movies/star.spr")}},
             {0, {"SET", "AUTOZ", "1"}},
             {0, {"SET", "POS", "420", "40", "0"}},
             {10, {"BLEND", "POS", "420", "40", "0"}},
             {110, {"SET", "POS", "420", "240", "0"}},
             {110, {"GOTO", "0", "9"}},
         }},
        {"GOBUTTON",
         {
             {0, {"SET", "BUTTON", CutText("movies/button.spr"), CutText("GO")}},
             {0, {"SET", "POS", n(l.buttonX), n(l.buttonY), "50"}},
             {0, {"SET", "MOUSE", "SCRIPT", CutText("DONE")}},
             {0, {"START", "TEXT2", CutText("GO"), "-1", "24", "7"}},
         }},
        {"SOUNDBOX",
         {
             {0, {"SET", "CHECK", CutText("movies/check.spr"), CutText("SOUND")}},
             {0, {"SET", "POS", n(l.checkX), n(l.checkY), "50"}},
             {0, {"START", "TEXT", CutText("SOUND"), "-1", "20", "3"}},
         }},
        {"VOLUME",
         {
             {0, {"SET", "SLIDER", CutText("movies/slider.spr"), CutText("VOLUME")}},
             {0, {"SET", "POS", n(l.sliderX), n(l.sliderY), "50"}},
             {0, {"START", "TEXT", CutText("VOLUME"), "-1", "0", "-14"}},
         }},
        {"DONE",
         {
             {0, {"SET", "EVENT", CutText("CHANGESCREEN")}},
             {0, {"FINISH", "SCRIPT"}},
         }},
    };
}

DataSet MovieData(int width, int height)
{
    (void)width;
    (void)height;
    // Flags shared by the ship and star sprites, which both add GRAB_CENTER; the control and font
    // sprites use TRANS_COLOR alone.
    const std::string flags = "TRANS_COLOR | RZ_ROTOZOOMED | ALPHA_LAYER";
    // Each .spr names the .bmp it is listed with, and its stripe count matches that picture's
    // phase height: 24 for the ship and button, 16 for the check and slider, and 32 for the
    // single-phase star. The font description names fonts/font2.txt and fonts/font2.spr, both in
    // the set.
    DataSet set = {
        {"movies/ship.bmp", Ship()},
        {"movies/ship.spr", Spr("movies/ship.bmp", 24, flags + " | GRAB_CENTER", {{"FLY", 3, "", "ABCD", ""}})},
        {"movies/star.bmp", Star()},
        {"movies/star.spr", Spr("movies/star.bmp", 32, flags + " | GRAB_CENTER")},
        {"movies/button.bmp", Phases(64, 24, {kCutButton[0], kCutButton[1]})},
        {"movies/button.spr", Spr("movies/button.bmp", 24, "TRANS_COLOR")},
        {"movies/check.bmp", Phases(16, 16, {kCutCheck[0], kCutCheck[1]})},
        {"movies/check.spr", Spr("movies/check.bmp", 16, "TRANS_COLOR")},
        {"movies/slider.bmp", SliderPicture()},
        {"movies/slider.spr", Spr("movies/slider.bmp", 16, "TRANS_COLOR")},
        {"movies/focus_button.bmp", Ring(64, 24)},
        {kCutFocusButton, Spr("movies/focus_button.bmp", 24, "TRANS_COLOR")},
        {"movies/focus_check.bmp", Ring(16, 16)},
        {kCutFocusCheck, Spr("movies/focus_check.bmp", 16, "TRANS_COLOR")},
        {"movies/focus_slider.bmp", Ring(100, 16)},
        {kCutFocusSlider, Spr("movies/focus_slider.bmp", 16, "TRANS_COLOR")},
        {"fonts/font2.fnt", "Chars = \"fonts/font2.txt\"\nSprite = \"fonts/font2.spr\"\nMode = MAGENTA\nCharDist = 2\n"},
        {"fonts/font2.txt", kUiFontChars},
        {"fonts/font2.bmp", UiGlyphStrip(kCutGlyph2[0], kCutGlyph2[1])},
        {"fonts/font2.spr", Spr("fonts/font2.bmp", 10, "TRANS_COLOR")},
        {"sound/beep.wav", Beep()},
        {"music/movie.xm", Song()},
    };
    const CutScript script = SampleCutScript();
    // The set is checked before the script is added to it, so the script cannot name its own file;
    // a refusal throws std::invalid_argument with the reason.
    const std::string why = RefuseCut(script, set);
    if (!why.empty()) throw std::invalid_argument("sample cut-scene refused: " + why);
    set["movies/intro.cut"] = WriteCut(script);
    return set;
}

}  // namespace dmtools
