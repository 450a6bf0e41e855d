// The game variant: both programs share one engine, and the data-like ways in
// which the second game differs from the first are rows of one read-only table.
// Shared code reads the running game's rows instead of asking which game runs;
// each program sets its table (with its hooks, cvgamehooks.h) before anything
// else runs.
#pragma once

#include <cstdint>

enum class CvVariant { Game1 = 1, Game2 = 2 };

// What the UI page loader reads beyond the common tags.
struct CvUiLoadRow {
    bool languageFile;  // "<base>_<language><extension>" is tried before the given name
    bool basePhase;     // BITMAP reads BASEPHASE (else 0)
    bool emptyName;     // EMPTY reads OBJNAME (else no name)
};

// A rectangle of frame pixels; right and bottom are exclusive.
struct CvVariantRect {
    int32_t left, top, right, bottom;
};

struct CvVariantTable {
    CvVariant variant;
    const wchar_t* title;  // the window title and message-box caption
    // How a player makes the game's data, said when a folder holds none.
    const wchar_t* dataSetHint;

    // The frame (the display the engine makes and the 3D frame): its size, and the
    // entries of the renderer's reciprocal table.
    int32_t frameWidth;
    int32_t frameHeight;
    int32_t recipEntries;
    // The renderer's clip rectangle until a camera sets its own: the frame less a
    // margin of 10 pixels on every side.
    CvVariantRect clip3D;
    // The band of screen rows in which a target bracket is drawn in view; above or
    // below it the bracket is held to its edge.
    int32_t bracketTop;
    int32_t bracketBottom;

    // The sound manager holds the volumes to its maximum: Setup clamps them, the
    // volume setters refuse a larger one.
    bool limitVolumes;
    // The sound system opens with the init flags handed to SetQuality (else with none).
    bool soundInitFlags;

    // What the section reader's number query answers for a missing value.
    int32_t sectionMissingNumber;

    // Stylus routing: moves and the release go only to the screen (and state)
    // that took the press, which is recorded; else every event goes to the
    // current screen and its state.
    bool stylusFollowsPress;

    // The blitters log every flag combination they draw ("blitters.dat").
    bool blitterLog;

    // Every this many paint passes the first window is repainted and the whole
    // display presented (0: never; the paint counter then stays still).
    int32_t fullRedrawPeriod;

    // A sprite file's fallback bitmap name joins the file's folder and the whole
    // "bmp" value (else only its last part).
    bool spriteBitmapWholeName;

    // Products of 16.16 values are formed from operands cut by 8 bits in 32-bit
    // arithmetic (the rotozoom geometry, the coarse vector length); else wide.
    bool narrowFixedProducts;

    // The UI page loader's rules, the default of every page set.
    CvUiLoadRow uiLoadRules;

    // The 3D camera: focal length 1 << cameraShift pixels; points at or before view
    // z cameraNearZ (raw 16.16 units) are not projected.
    int32_t cameraShift;
    int32_t cameraNearZ;
    // A laser bolt on one pixel is drawn as a pixel only above this screen row (held to
    // the frame's height); lower ones are drawn as a quad.
    int32_t laserPixelBottom;
    // A bolt is drawn only while the screen rows of both its ends lie within plus or
    // minus this (the columns within plus or minus 400 in both games).
    int32_t laserEndRowLimit;
    // The most vertices and the most normals a model may have; a model file with more
    // is refused (0: no limit).
    int32_t modelLimit;
};

inline constexpr CvVariantTable CV_VARIANT_GAME1{
    .variant = CvVariant::Game1,
    .title = L"Dravimont: The Vessaric Accord",
    .dataSetHint = L"scripts/run-game.sh writes the sample data set into data/ and starts the game there "
                   L"(or: sampledata FOLDER --game 1 --zip, then start the game in FOLDER).",
    .frameWidth = 480,
    .frameHeight = 272,
    .recipEntries = 512,
    .clip3D = {10, 10, 470, 262},
    .bracketTop = 18,
    .bracketBottom = 227,
    .limitVolumes = true,
    .soundInitFlags = true,
    .sectionMissingNumber = 0,
    .stylusFollowsPress = true,
    .blitterLog = true,
    .fullRedrawPeriod = 0,
    .spriteBitmapWholeName = false,
    .narrowFixedProducts = false,
    .uiLoadRules = {.languageFile = true, .basePhase = true, .emptyName = true},
    .cameraShift = 8,
    .cameraNearZ = 256,
    .laserPixelBottom = 272,
    .laserEndRowLimit = 400,
    .modelLimit = 0,
};

inline constexpr CvVariantTable CV_VARIANT_GAME2{
    .variant = CvVariant::Game2,
    .title = L"Dravimont 2",
    .dataSetHint = L"scripts/run-game.sh 2 writes the sample data set into data2/ and starts the game there "
                   L"(or: sampledata FOLDER --game 2 --zip, then start the game in FOLDER).",
    .frameWidth = 480,
    .frameHeight = 640,
    .recipEntries = 2048,
    .clip3D = {10, 10, 470, 630},
    .bracketTop = 17,
    .bracketBottom = 495,
    .limitVolumes = false,
    .soundInitFlags = false,
    .sectionMissingNumber = -9999,
    .stylusFollowsPress = false,
    .blitterLog = false,
    .fullRedrawPeriod = 200,
    .spriteBitmapWholeName = true,
    .narrowFixedProducts = true,
    .uiLoadRules = {.languageFile = false, .basePhase = false, .emptyName = false},
    .cameraShift = 9,
    .cameraNearZ = 512,
    .laserPixelBottom = 480,
    .laserEndRowLimit = 640,
    .modelLimit = 1500,
};

// The built-in table of a game.
const CvVariantTable& CvBuiltInVariant(CvVariant variant);

// The running game's rows (a copy of the table last set; the first game's until then).
const CvVariantTable& CvGetVariantTable();
void CvSetVariantTable(const CvVariantTable& table);
// Sets the built-in table of a game (tests; programs call CvSetGame).
void CvSetVariant(CvVariant variant);
CvVariant CvGetVariant();

// The window title and message-box caption of the running game.
const wchar_t* CvGameTitle();
