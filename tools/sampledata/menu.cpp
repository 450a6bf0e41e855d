/*
 * Builds the menu's sample data set. It holds the menu definition, two fonts, the title, sky,
 * light, selection, wait, slider, gamma, face and credits pictures with their sprite files, a
 * click sound and six station models. Pictures are painted on BmpImages with UiFill and Disc,
 * using 0xFF00FF as the colour key for see-through parts, and encoded with WriteBmp. Each non-font
 * sprite file gives a stripe height equal to one phase of its picture. MenuData checks the
 * definition first and throws std::invalid_argument with the reason when it or the station models
 * are refused. Otherwise it merges everything into one DataSet keyed by path.
 */
#include "tools/sampledata/menu.h"

#include "tools/sampledata/home.h"

#include "tools/bmpwriter.h"
#include "tools/fntwriter.h"
#include "tools/sampledata/models.h"
#include "tools/sampledata/ui.h"
#include "tools/sprwriter.h"
#include "tools/wavwriter.h"

#include <stdexcept>
#include <vector>

namespace dmtools {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 272;
constexpr uint32_t kKey = 0xFF00FF;  // the colour key
// One unit in 16.16 fixed point; Station multiplies its sizes by it.
constexpr int32_t kOne = 65536;
constexpr int kCreditsW = 200, kCreditsH = kMenuCreditsHeight;

// The fonts' characters: font1's, their lower-case forms and the angle brackets.
constexpr const char* kMenuFontChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-:.!*/abcdefghijklmnopqrstuvwxyz<>";

// --- pictures -----------------------------------------------------------------------

BmpImage Image(int w, int h, uint32_t fill) { return UiImage(w, h, fill); }

// Paints every pixel whose squared distance from the centre is at most r². Example: r = 1 gives
// the centre and its four neighbours, five pixels.
void Disc(BmpImage& image, int cx, int cy, int r, uint32_t colour)
{
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) UiFill(image, x, y, 1, 1, colour);
}

std::string SpriteFile(const std::string& bitmap, int stripes, const std::string& flags = "TRANS_COLOR")
{
    SpriteDescription sprite;
    sprite.bmp = bitmap;
    sprite.defFlags = flags;
    sprite.stripes = stripes;
    return WriteSpr(sprite);
}

// The title picture: the key colour over the 180 x 240 title view, a dark panel with
// a frame elsewhere.
std::string TitlePicture()
{
    // The right part darkens less towards the bottom: every 17 rows the low byte rises by one, so
    // row 271 is 15 above the base.
    BmpImage image = Image(kWidth, kHeight, 0x081830);
    for (int y = 0; y < kHeight; ++y) UiFill(image, 180, y, kWidth - 180, 1, 0x081830 + static_cast<uint32_t>(y / 17));
    UiFill(image, 0, 240, 180, 32, 0x102848);
    UiFill(image, 180, 0, 2, 242, 0x6080C0);
    UiFill(image, 0, 240, 182, 2, 0x6080C0);
    // Only the left 180 x 240 area gets the key colour. The lines at x = 180 and y = 240 sit just
    // outside it.
    UiFill(image, 0, 0, 180, 240, kKey);
    UiFill(image, 250, 62, 200, 2, 0x6080C0);
    return WriteBmp(image);
}

// A sky picture: a disc (with a band for the planet) on the black of space.
std::string SkyPicture(int size, uint32_t colour, uint32_t ring)
{
    // The radius is size / 2 - 1 so the disc stays inside the picture. A ring of 0 means no band;
    // otherwise a 4-row band crosses the middle over the disc.
    BmpImage image = Image(size, size, 0);
    Disc(image, size / 2, size / 2, size / 2 - 1, colour);
    if (ring) UiFill(image, 0, size / 2 - 2, size, 4, ring);
    return WriteBmp(image);
}

// A light: a bright disc inside a softer one.
std::string LightPicture()
{
    BmpImage image = Image(24, 24, kKey);
    Disc(image, 12, 12, 11, 0x4080F8);
    Disc(image, 12, 12, 6, 0xE0F0F8);
    return WriteBmp(image);
}

// A frame of the given size and colour, transparent inside.
std::string Frame(int w, int h, uint32_t colour)
{
    // Fills everything, then keys out all but a 2-pixel border.
    BmpImage image = Image(w, h, colour);
    UiFill(image, 2, 2, w - 4, h - 4, kKey);
    return WriteBmp(image);
}

// The wait picture: a box with three bars.
std::string WaitPicture()
{
    BmpImage image = Image(240, 40, 0x203050);
    UiFill(image, 0, 0, 240, 2, 0xF8F8F8);
    UiFill(image, 0, 38, 240, 2, 0xF8F8F8);
    for (int i = 0; i < 3; ++i) UiFill(image, 60 + i * 44, 14, 32, 12, 0xF8C000);
    return WriteBmp(image);
}

// Lines of different lengths, as a page of names would look.
// The credits as text: titles in gold, names in pale blue, one line every 16 rows.
std::string CreditsPicture()
{
    static const char* const kLines[] = {
        "*DRAVIMONT*",  "",         "PROGRAM",  "THE ENGINE TEAM", "",        "SAMPLE DATA", "THE TOOLS TEAM",
        "",             "MISSIONS", "MERETH",   "TOVIN",           "",        "THANKS",      "EVERY PILOT",
    };
    BmpImage image = Image(kCreditsW, kCreditsH, kKey);
    int y = 4;
    // Lines are 14 rows apart, and the loop stops once a line's 10 rows would pass the picture's
    // bottom.
    for (size_t i = 0; i < sizeof kLines / sizeof kLines[0] && y + 10 <= kCreditsH; ++i, y += 14) {
        const std::string line = kLines[i];
        if (line.empty()) continue;
        // A line is a title when it is first or follows a blank line. So "PROGRAM" after "" is
        // drawn in gold.
        const bool title = i == 0 || (i > 0 && std::string(kLines[i - 1]).empty());
        HomeDrawText(image, 10, y, line, title ? 0xF8C000 : 0xC0C8E0);
    }
    return WriteBmp(image);
}

std::string Band(int w, int h, uint32_t colour)
{
    // A 2-row rule in the frame colour marks the band's bottom edge.
    BmpImage image = Image(w, h, colour);
    UiFill(image, 0, h - 2, w, 2, 0x6080C0);
    return WriteBmp(image);
}

// Phases of one size stacked top to bottom: a slider's knob positions.
std::string VolumePicture(int phases)
{
    constexpr int w = 100, h = 12;
    BmpImage image = Image(w, h * phases, kKey);
    // The knob width is w / phases, 20 for 5 phases, so phase p has its knob at x = 20p across a
    // 4-row track.
    const int knob = w / phases;
    for (int p = 0; p < phases; ++p) {
        UiFill(image, 0, p * h + 4, w, 4, 0x404860);
        UiFill(image, p * knob, p * h, knob, h, 0xF8C000);
    }
    return WriteBmp(image);
}

// Phases of 12 x 12 marks filled more and more: the gamma levels.
std::string LevelMarks(int phases)
{
    BmpImage image = Image(12, 12 * phases, kKey);
    for (int p = 0; p < phases; ++p) {
        UiFill(image, 0, p * 12, 12, 12, 0xC0C0C0);
        UiFill(image, 2, p * 12 + 2, 8, 8, 0x101010);
        // Phase p fills 2p rows up from the inner box's bottom. Phase 0 shows none; phase 4 fills
        // all 8; phase 2 covers rows p*12+6 to p*12+9.
        UiFill(image, 2, p * 12 + 10 - p * 2, 8, p * 2, 0xF8E040);
    }
    return WriteBmp(image);
}

// Five faces, one per difficulty: a head whose colour darkens with the level.
std::string Faces()
{
    const uint32_t colours[5] = {0x60C060, 0x60A0E0, 0xE0C040, 0xE08030, 0xE03030};
    // Five 32 x 32 phases stacked into 160 rows, each with two eyes and a mouth.
    BmpImage image = Image(32, 160, kKey);
    for (int p = 0; p < 5; ++p) {
        Disc(image, 16, p * 32 + 16, 14, colours[p]);
        UiFill(image, 10, p * 32 + 11, 3, 3, 0x101010);
        UiFill(image, 19, p * 32 + 11, 3, 3, 0x101010);
        UiFill(image, 10, p * 32 + 21, 12, 2, 0x101010);
    }
    return WriteBmp(image);
}

std::string FontFile(const std::string& name)
{
    // The font file names its character list, its sprite and the MAGENTA mode, with characters 2
    // apart.
    return WriteFnt({.chars = "fonts/" + name + ".txt", .sprite = "fonts/" + name + ".spr", .mode = "MAGENTA",
                     .charDist = 2});
}

// A short falling click.
std::string Click()
{
    std::vector<int16_t> samples;
    // 600 samples at 22050 Hz: a square wave 20 samples long whose amplitude falls linearly from
    // 9000 towards 0.
    for (int i = 0; i < 600; ++i)
        samples.push_back(static_cast<int16_t>((i % 20 < 10 ? 9000 : -9000) * (600 - i) / 600));
    return WriteWav(22050, 1, 16, samples);
}

// --- stations -------------------------------------------------------------------------

// A box of the given half extents, its faces textured with the material of entry 0.
void AddBox(G3dmModel& m, int32_t hx, int32_t hy, int32_t hz)
{
    // Indices start after any vertices already there, so several boxes can share one model. Vertex
    // i takes x from bit 0, y from bit 1 and z from bit 2.
    const auto base = static_cast<uint16_t>(m.vertices.size());
    for (int i = 0; i < 8; ++i) m.vertices.push_back({i & 1 ? hx : -hx, i & 2 ? hy : -hy, i & 4 ? hz : -hz});
    const uint16_t quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        // Each quad becomes two triangles, corners 0-1-2 and 0-2-3, both textured with material
        // entry 0.
        for (int half = 0; half < 2; ++half) {
            const uint16_t a = base + q[0], b = base + q[half == 0 ? 1 : 2], c = base + q[half == 0 ? 2 : 3];
            G3dmFace face = OutwardFace(m, a, b, c);
            Texture(face, 0, false);
            m.faces.push_back(face);
        }
    }
}

// A station: a tall hub through a flat deck (near), or the hub alone (far), r units wide.
G3dmModel Station(const std::string& material, uint32_t colour, double r, bool near)
{
    G3dmModel m;
    m.tmap = {{colour, material}};
    // Converts sizes to 16.16. For r = 3, the hub's half width of 0.9 becomes 58982.
    const auto u = [](double v) { return static_cast<int32_t>(v * kOne); };
    AddBox(m, u(r * 0.3), u(r * 0.8), u(r * 0.3));
    // The hub's half extents are 0.3r, 0.8r, 0.3r; the near model adds a deck of r, 0.15r, 0.6r.
    if (near) AddBox(m, u(r), u(r * 0.15), u(r * 0.6));
    return m;
}

ModelSet StationModels()
{
    // Each side's near and far models share one panel material, named in their tmap.
    ModelSet set;
    set.materials["fedpanel.bmp"] = Panels(64, 0xA0B0D0);
    set.materials["pirpanel.bmp"] = Panels(64, 0xD08050);
    set.materials["lucpanel.bmp"] = Panels(64, 0x80D0A0);
    set.models["fed/fed_base_900.g3d"] = Station("fedpanel.bmp", 0xA0B0D0, 3.0, true);
    set.models["fed/fed_base_318.g3d"] = Station("fedpanel.bmp", 0xA0B0D0, 3.0, false);
    set.models["pir/pir_base_898.g3d"] = Station("pirpanel.bmp", 0xD08050, 3.5, true);
    set.models["pir/pir_base_278.g3d"] = Station("pirpanel.bmp", 0xD08050, 3.5, false);
    set.models["luc/luc_base_960.g3d"] = Station("lucpanel.bmp", 0x80D0A0, 5.0, true);
    set.models["luc/luc_base_299.g3d"] = Station("lucpanel.bmp", 0x80D0A0, 5.0, false);
    return set;
}
}  // namespace

DataSet MenuData()
{
    const std::string def = SampleMenuDef();
    // The definition is checked before anything else is built.
    std::string why = RefuseMenuDef(def);
    if (!why.empty()) throw std::invalid_argument("menu\\menu.def refused: " + why);
    DataSet set;
    // AddModelSet puts the models and their materials into the set and leaves the reason in why on
    // failure.
    if (!AddModelSet(StationModels(), set, why)) throw std::invalid_argument("station models refused: " + why);
    MergeDataSet(set, {
                          {"menu/menu.def", def},
                          {"fonts/9pt_tahoma.fnt", FontFile("9pt_tahoma")},
                          {"fonts/9pt_tahoma.txt", kMenuFontChars},
                          {"fonts/9pt_tahoma.bmp", UiGlyphStripFor(kMenuFontChars, 0xF8E040, 0xE0E8F8)},
                          {"fonts/9pt_tahoma.spr", SpriteFile("fonts/9pt_tahoma.bmp", 10)},
                          {"fonts/9pt_tahomagray.fnt", FontFile("9pt_tahomagray")},
                          {"fonts/9pt_tahomagray.txt", kMenuFontChars},
                          {"fonts/9pt_tahomagray.bmp", UiGlyphStripFor(kMenuFontChars, 0xA0A0A0, 0x808080)},
                          {"fonts/9pt_tahomagray.spr", SpriteFile("fonts/9pt_tahomagray.bmp", 10)},
                          {"menu/mainmenu_bg.bmp", TitlePicture()},
                          {"gfx/background/sun_5.bmp", SkyPicture(64, 0xF8D040, 0)},
                          {"gfx/background/planet_5.bmp", SkyPicture(64, 0x3060C0, 0x80A0E0)},
                          {"gfx/background/cloud_8.bmp", SkyPicture(64, 0x602060, 0)},
                          {"gfx/background/cloud_10.bmp", SkyPicture(64, 0x205860, 0)},
                          {"gfx/background/cloud_1.bmp", SkyPicture(64, 0x483068, 0)},
                          {"gfx/background/sun_2.bmp", SkyPicture(32, 0xF8F8F0, 0)},
                          {"gfx/drav_light.bmp", LightPicture()},
                          // The light blends by the alpha the menu pulses.
                          {"gfx/drav_light.spr", SpriteFile("gfx/drav_light.bmp", 24, "TRANS_COLOR | ALPHA_LAYER")},
                          {"menu2/selection.bmp", Frame(430, 18, 0xF8C000)},
                          {"menu2/selection.spr", SpriteFile("menu2/selection.bmp", 18)},
                          {"menu/wait.bmp", WaitPicture()},
                          {"menu/wait.spr", SpriteFile("menu/wait.bmp", 40)},
                          {"menu/volume.bmp", VolumePicture(5)},
                          {"menu/volume.spr", SpriteFile("menu/volume.bmp", 12)},
                          {"menu/gamma.bmp", LevelMarks(5)},
                          {"menu/gamma.spr", SpriteFile("menu/gamma.bmp", 12)},
                          {"menu/faces.bmp", Faces()},
                          {"menu/faces.spr", SpriteFile("menu/faces.bmp", 32)},
                          {"credits/top.bmp", Band(kWidth, 36, 0x102848)},
                          {"credits/top.spr", SpriteFile("credits/top.bmp", 36)},
                          {"credits/bottom.bmp", Band(kWidth - 130, 36, 0x102848)},
                          {"credits/bottom.spr", SpriteFile("credits/bottom.bmp", 36)},
                          {"credits/credits.bmp", CreditsPicture()},
                          {"credits/credits.spr", SpriteFile("credits/credits.bmp", kCreditsH)},
                          {"sounds/click.wav", Click()},
                      });
    return set;
}

}  // namespace dmtools
