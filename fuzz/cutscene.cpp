// Arbitrary bytes as a cut-scene script ("f.cut") beside the generated UI and
// cut-scene sample files (fonts, sprites, sounds, music): a screen with a sprite
// layer, both fonts, a sound object and the five focus frames loads it, runs 200
// ticks with pointer presses, moves and releases and keys between them, and
// clicks its objects. Fatal reports (no MAIN, an unknown section) are refusals.
#include "fuzz/fuzzstocks.h"
#include "fuzz/fuzzsupport.h"

#include "base/sound/cvsound.h"
#include "base/sprites/cvfont.h"
#include "base/sprites/cvsprite.h"
#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/movie/cvscreen_movie.h"
#include "platform/sound/fsound.h"
#include "tests/support/testsupport.h"
#include "tools/sampledata/movie.h"
#include "tools/sampledata/ui.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sets up the shared folder only on the first call, with the UI and cut-scene sample files at 480
// by 272. Later inputs reuse those files, so between inputs only f.cut changes.
void EnterScratchFolder()
{
    if (!dmfuzz::EnterScratchFolder("cutscene")) return;
    dmtools::WriteDataSet(".", dmtools::UiData(480, 272));
    dmtools::WriteDataSet(".", dmtools::MovieData(480, 272));
}

void Play(CVSCREEN_MOVIE& movie)
{
    // There is one frame name per focus slot, in slot order: the button frame twice, then the
    // check frame, then the slider frame twice.
    const char* frames[CVMOVIEFOCUS_COUNT] = {dmtools::kCutFocusButton, dmtools::kCutFocusButton,
                                              dmtools::kCutFocusCheck, dmtools::kCutFocusSlider,
                                              dmtools::kCutFocusSlider};
    // A script that fails to load ends the play here, before any focus sprite is made or any tick
    // runs.
    if (!movie.LoadA("f.cut")) return;
    for (int i = 0; i < CVMOVIEFOCUS_COUNT; ++i) {
        movie.FocusSprites[i] = new CVSPRITE;
        movie.FocusSprites[i]->LoadA(frames[i], 1, 0);
    }
    // Input happens only on ticks where tick % 10 is 5, that is 5, 15, …, 195, which gives twenty
    // input rounds in 200 ticks.
    for (int tick = 0; tick < 200; ++tick) {
        movie.Tick();
        if (tick % 10 != 5) continue;
        // Press on each object in turn, drag a little, release; then a key.
        const int index = (tick / 10) % (movie.Objects.Count() + 1);
        if (index < movie.Objects.Count()) {
            const CVMOVIEOBJECT* object = movie.Objects[index];
            // The press lands two pixels inside the object's position, drags 40 to the right, then
            // releases back at the press point.
            const int x = object->PosX.Get() + 2, y = object->PosY.Get() + 2;
            movie.OnStylus(CV_STYLUS_DOWN, x, y, -1);
            movie.OnStylus(CV_STYLUS_MOVE, x + 40, y, -1);
            movie.OnStylus(CV_STYLUS_UP, x, y, -1);
            // ClickScript runs on ticks 5, 45, 85, 125 and 165. ClickFile runs on ticks 45 and
            // 125. Both run only when that round's index names an object.
            if (tick % 40 == 5) movie.ClickScript(x, y);
            if (tick % 80 == 45) movie.ClickFile(x, y);
        }
        // Every round sends a key, pressed object or not. (tick / 10) % 7 picks from the seven
        // codes: tick 5 sends 3, tick 25 sends 6, tick 65 sends 3 again.
        static const int keys[] = {3, 3, 6, 1, 1, 0, 2};
        movie.OnKey(CV_KEY_DOWN, keys[(tick / 10) % 7], 0);
        // Only once, at tick 105: the focus steps forward and then back.
        if (tick == 105) {
            movie.NextButton();
            movie.PrevButton();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dmfuzz::QuietReports();
    EnterScratchFolder();
    // Each input overwrites f.cut in the shared folder before anything reads it.
    dmtest::WriteFile("f.cut", std::string(reinterpret_cast<const char*>(data), size));

    // The stocks outlive the inner block. Layer, fonts, sound and screen are all gone before
    // FSOUND_Close and before the stocks are deleted at return.
    dmfuzz::EngineStocks stocks;
    {
        auto layer = std::make_unique<CVLAYER_SPRITES>();
        layer->SizeX = 480;
        layer->SizeY = 272;
        CVFONT font, font2;
        CVSOUND sound;
        // The outer try catches a fatal report from loading the fonts, setting up the sound or
        // building the screen. The inner try lets Deactivate still run after a fatal report during
        // play.
        try {
            font.Load(L"font1", 0);
            font2.Load(L"font2", 0);
            sound.Setup(2, 256, 256);
            CVSCREEN_MOVIE movie(nullptr, "movie");
            // The screen only holds pointers to the layer, fonts and sound, all declared before
            // it, so they outlive it.
            movie.pLayer = layer.get();
            movie.pFont = &font;
            movie.pFont2 = &font2;
            movie.pSound = &sound;
            try {
                Play(movie);
            } catch (const dmfuzz::Exit&) {
            }
            movie.Deactivate();
        } catch (const dmfuzz::Exit&) {
        }
    }
    FSOUND_Close();
    return 0;
}

std::vector<std::string> DmFuzzSeeds()
{
    // The first seed is the generated intro script. The rest are hand-written scripts that poke at
    // sections, commands and number limits.
    const dmtools::DataSet sample = dmtools::MovieData(480, 272);
    return {
        sample.at("movies/intro.cut"),
        "",
        "[INTRO]\n0 = SET, EVENT, \"A\"\n",
        "[MAIN]\n0 = START, SCRIPT, \"NOWHERE\"\n",
        "[MAIN]\n0 = START, SCRIPT, \"A\"\n[A]\n0 = START, SCRIPT, \"A\"\n0 = FINISH\n",
        "[MAIN]\n0 = START, FILE, \"f.cut\"\n0 = SET, EVENT, \"X\"\n",
        "[MAIN]\n0 = SET, BUTTON, \"movies/button.spr\", \"B\"\n0 = SET, MOUSE, FILE, \"f.cut\"\n"
        "0 = SET, POS, -2147483648, 2147483647, -5\n1 = BLEND, RELPOS, 2147483647, -2147483648, 9\n"
        "2147483647 = SET, RELPOS, 2147483647, 1, 1\n0 = KILLFOCUS\n5 = GOTO, 0, -7\n",
        "[MAIN]\n0 = SET, SPRITE, \"movies/ship.spr\"\n0 = SET, AUTOZ, 1\n0 = BLEND, ZOOM, -99999\n"
        "3 = SET, ZOOM, 99999\n0 = BLEND, ALPHA, 900\n9 = BLEND, ALPHA, -40\n0 = START, TEXT, \"x\", 5, 999, 4\n"
        "0 = START, TEXT2, \"" + std::string(2000, 'W') + "\"\n0 = SET, SLIDER, \"movies/star.spr\", \"S\"\n"
        "-4 = GOTO\n0 = END, SCRIPT, \"main\"\n",
        "[MAIN]\n0 = SET, CHECK, \"movies/check.spr\", \"\"\n0 = START, SOUND, \"sound/beep.wav\", -9\n"
        "0 = START, MUSIC, \"../../etc/passwd\"\n1 = END, MUSIC\n1 = START, ANIM, \"FLY\"\n2 = END, ANIM\n"
        "0 = SET, COLOR\n0 = INPUTON\n0 = INPUTOFF\n0 = BOGUS, WORDS\n3 = END, FILE\n",
    };
}
