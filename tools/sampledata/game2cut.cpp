/*
 * Lists the files of the full sample set that the second game never reads, each group with the
 * reason it is dropped, and erases them from a data set. MakeDrops builds the groups, and
 * Game2Drops builds them once and hands out the same list on every call. CutToGame2 erases every
 * listed name from the given set, so it must run after the files have been gathered.
 */
#include "tools/sampledata/game2cut.h"

namespace dmtools {

namespace {

// "prefix1.ext" ... "prefixN.ext" for each extension.
std::vector<std::string> Numbered(const std::string& prefix, int count, const std::vector<std::string>& extensions)
{
    // Files are grouped by number, then by extension. For example, Numbered("pir_m", 2, {".vrc",
    // ".lin"}) gives pir_m1.vrc, pir_m1.lin, pir_m2.vrc, pir_m2.lin. A count of 0 gives none.
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n)
        for (const std::string& extension : extensions) names.push_back(prefix + std::to_string(n) + extension);
    return names;
}

// Each picture's sprite and bitmap.
std::vector<std::string> Sprites(const std::string& folder, const std::vector<std::string>& pictures)
{
    // The folder is joined as written, so it needs its trailing slash: Sprites("ui/", {"lamp"})
    // gives ui/lamp.bmp and ui/lamp.spr.
    std::vector<std::string> names;
    for (const std::string& picture : pictures) {
        names.push_back(folder + picture + ".bmp");
        names.push_back(folder + picture + ".spr");
    }
    return names;
}

std::vector<Game2Drop> MakeDrops()
{
    // The eight movie pictures give 16 files, and the seven named files bring the group to 23.
    std::vector<std::string> movie = Sprites("movies/", {"button", "check", "focus_button", "focus_check",
                                                         "focus_slider", "ship", "slider", "star"});
    for (const char* name : {"movies/intro.cut", "fonts/font2.bmp", "fonts/font2.fnt", "fonts/font2.spr",
                             "fonts/font2.txt", "music/movie.xm", "sound/beep.wav"})
        movie.push_back(name);
    std::vector<std::string> widgets =
        Sprites("ui/", {"lamp", "tristate", "slider", "slider_focus", "check_focus"});
    for (const char* name : {"ui/widgets.def", "ui/planet_a.bmp", "ui/planet_b.bmp", "ui/planet_c.bmp", "ruler.zbm"})
        widgets.push_back(name);
    // Each entry pairs the reason, as text, with the names it drops. Numbered("missions/pir_m",
    // 16, {".ini"}) covers pir_m1.ini to pir_m16.ini.
    return {
        {"the cut-scene sample: the second game plays no cut-scene", movie},
        {"the widget demonstration page and its pictures: no page of the second game shows them "
         "(its sliders are ui/ui_slider_*)",
         widgets},
        {"the game frame's splash picture: the second game's title sequence shows title/loading1 and "
         "gfx/load/load2 instead",
         {"splashscreen/splashscreen.bmp", "splashscreen/splashscreen.spr"}},
        {"the first game's sample battle, its templates and script, and the first game's template files: "
         "the second game's flights read the pack's scenes, which list the stand-ins, missions/pir_templates.ini, "
         "the hangar's ships and missions/templates2.ini",
         {"missions/battle1.ini", "missions/battle1_templates.ini", "battle1.vrc", "battle1.lin", "battle1.var",
          "missions/templates.ini", "missions/bodies.ini", "missions/capital.ini", "missions/fighters.ini",
          "anims/sample.g3a"}},
        {"the first game's campaign mission files: the second game flies the pack's scenes "
         "(missions/piratepack/scenes/campaign/mNN.def)",
         Numbered("missions/pir_m", 16, {".ini"})},
        {"the first game's campaign scripts: the second game's scenes run pir2_mN.vrc, the same flights "
         "with the second game's own script functions",
         Numbered("pir_m", 16, {".vrc", ".lin", ".var"})},
        {"the first game's debriefing fireworks: the second game has no final fireworks screen",
         Numbered("gfx/efx/firew", 5, {".bmp", ".spr"})},
        {"the script engine's sample modules: no mission of the second game runs them",
         {"sample.vrc", "sample.lin", "sample.var", "samplelib.vrc", "samplelib.lin", "samplelib.var"}},
    };
}

}  // namespace

const std::vector<Game2Drop>& Game2Drops()
{
    // The local static is built on first call, and C++ makes that initialization happen once even
    // across threads. The returned reference stays valid for the rest of the program.
    static const std::vector<Game2Drop> drops = MakeDrops();
    return drops;
}

void CutToGame2(DataSet& set)
{
    // Each name of every group is erased by key, group by group.
    for (const Game2Drop& drop : Game2Drops())
        for (const std::string& name : drop.names) set.erase(name);
}

}  // namespace dmtools
