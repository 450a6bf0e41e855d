// The game frame: the first screen of the first game. It plays the start-up
// sequence (full-screen pictures that fade in, hold and fade out, the game's
// loading work between them, optionally under a "Loading..." text, and a version
// text fading in at the top right), then switches the game to its first screen.
// When the player quits, the game switches back to it and it plays the exit
// sequence (the exit picture, then the music fading out) and closes the program.
// Either sequence may instead be a cut-scene script, played by the cut-scene base.
#pragma once

#include "base/libc/listof.h"
#include "modules/movie/cvscreen_movie.h"

#include <cstdint>
#include <optional>
#include <string>

class CVGAME;
class CVLAYER_SOLID;
class CVSOUND;
class CVSPRITE;
class CVWINDOW;

// The start record: filled by the game's create hook, owned by the frame.
struct CVGAMEFRAMESTART {
    CVGAME* pGame = nullptr;            // whose SetScreen the frame calls
    CVSOUND* pSound = nullptr;          // whose music the exit sequence fades out
    std::wstring sFontName;             // the font of the version and loading texts
    int nVersionDelay = 0;              // start-sequence ticks before the version text
    int bQuit = 0;                      // 0 starting, 1 quitting: selects the sequence
    std::string sFirstScreen;           // the screen after the start sequence
    void* pFirstScreenParam = nullptr;  // its Activate parameter
};

// Picture modes.
constexpr uint32_t GAMEFRAME_FADEIN = 1;
constexpr uint32_t GAMEFRAME_FADEOUT = 2;

// One picture of a sequence.
struct CVGAMEFRAMESPRITE {
    std::wstring sFile;  // the sprite description to show
    int nHold = 1;       // ticks the picture stays fully shown
    uint32_t nMode = 0;  // GAMEFRAME_FADEIN, GAMEFRAME_FADEOUT
};

// A piece of loading work; its result is ignored.
using CVGAMEFRAMEPROC = int (*)(void* arg1, void* arg2);

// Argument values replaced at the call by the frame's sprite layer and by the
// picture shown at that moment.
inline void* const GAMEFRAME_ARG_LAYER = reinterpret_cast<void*>(static_cast<uintptr_t>(0x11111));
inline void* const GAMEFRAME_ARG_PICTURE = reinterpret_cast<void*>(static_cast<uintptr_t>(0x11112));

struct CVGAMEFRAMECALLBACK {
    CVGAMEFRAMEPROC pFunction = nullptr;
    void* pArg1 = nullptr;
    void* pArg2 = nullptr;
    uint8_t bShowLoading = 0;  // "Loading..." is shown while the function runs
};

class CVSCREEN_GAMEFRAME : public CVSCREEN_MOVIE {
public:
    // Tick states.
    enum {
        STATE_NEXTPICTURE = 1,
        STATE_FADEIN = 2,
        STATE_FADEOUT = 3,
        STATE_REMAININGWORK = 4,
        STATE_HOLD = 5,
        STATE_SHOWLOADING = 6,
        STATE_HIDELOADING = 7,
        STATE_RUNCALLBACK = 8,
        STATE_MUSICFADE = 9,
        STATE_FIRSTSCREEN = 11,
        STATE_LOADMOVIE = 12,
        STATE_PLAYMOVIE = 13,
        STATE_MOVIEDONE = 14,
    };

    CVSCREEN_GAMEFRAME(CVDISPLAY* display, const char* name);
    ~CVSCREEN_GAMEFRAME() override;

    // Takes over the start record; must come before Start.
    void SetStartRecord(CVGAMEFRAMESTART* record);
    // Appends a picture to the start (sequence 0) or exit (any other) sequence,
    // which is then no cut-scene.
    void AddSprite(const wchar_t* file, int hold, int sequence, uint32_t mode);
    // Makes the sequence a cut-scene script. A second one for the same sequence is fatal.
    void SetMovie(const wchar_t* name, int sequence);
    void AddCallback(CVGAMEFRAMEPROC function, void* arg1, void* arg2, int showLoading);
    // Queues the two start pictures and makes the frame current: the start sequence.
    void Start();
    // Makes the frame current again: the exit sequence.
    void Quit();

    void Activate(void* param) override;
    void Deactivate() override;
    void PrePaint() override {}
    void Tick() override;
    void Tick2() override {}
    int OnStylus(int type, int x, int y, int extra) override;
    // Escape (key down) closes the program; every other key is ignored.
    int OnKey(int type, int gameKey, int vk) override;

    // 0 the start sequence, 1 the exit sequence.
    int Sequence() const { return pStart && pStart->bQuit ? 1 : 0; }
    LISTOF<CVGAMEFRAMESPRITE*>& Pictures(int sequence) { return sequence == 0 ? StartSprites : ExitSprites; }

    int nVersionTicks = 0;  // ticks towards the version delay
    int nTextTicks = 0;     // every version-text step; the text fades in on even counts
    int nHoldTicks = 0;     // ticks of the current hold, fade step or music step
    int nState = 0;
    int nMusicVolume = 0;   // the music volume when the fade began
    int nFadeStep = 0;      // 0..33
    int nIndex = 0;         // the picture shown or next; the next callback
    int bHasMovie[2] = {0, 0};
    std::string sFrameName;  // the frame's own screen name
    CVGAMEFRAMESTART* pStart = nullptr;            // owned
    LISTOF<CVGAMEFRAMESPRITE*> StartSprites;       // owned
    LISTOF<CVGAMEFRAMESPRITE*> ExitSprites;        // owned
    LISTOF<CVGAMEFRAMECALLBACK*> Callbacks;        // owned
    std::optional<std::wstring> sMovieName[2];
    CVWINDOW* pWindow = nullptr;          // owned by the screen
    CVLAYER_SOLID* pSolidLayer = nullptr; // owned by the window
    CVSPRITE* pCurrentSprite = nullptr;   // owned by the sprite layer, as are the three below
    CVSPRITE* pPreviousSprite = nullptr;
    CVSPRITE* pLoadingSprite = nullptr;
    CVSPRITE* pVersionSprite = nullptr;

protected:
    // Drawing steps. The schedule reaches the window, its layers, the pictures
    // and the texts only through these, so that it can be driven without them.
    //
    // The full-screen window with a black solid layer at z 0 and a new sprite
    // layer (stored in pLayer) at z 600.
    virtual void CreateLayers();
    // Deletes the window with its layers, pictures and texts.
    virtual void DeleteLayers();
    // A picture loaded from its sprite description (which must exist), with
    // ALPHA_LAYER, in the sprite layer at (0, 0, 0).
    virtual CVSPRITE* NewPicture(const wchar_t* file);
    // A text in the start record's font, with ALPHA_LAYER and the given alpha, in
    // the sprite layer 5 pixels from the display's top right corner at depth z.
    virtual CVSPRITE* NewText(const wchar_t* text, int z, int alpha);
    // Deletes a picture or text from the sprite layer.
    virtual void DeleteSprite(CVSPRITE* sprite);
    virtual int GetAlpha(const CVSPRITE* sprite) const;
    virtual void SetAlpha(CVSPRITE* sprite, int alpha);

private:
    void StepNextPicture(LISTOF<CVGAMEFRAMESPRITE*>& pictures);
    void StepHold(LISTOF<CVGAMEFRAMESPRITE*>& pictures);
    void StepMusicFade();
    void RunRemainingWork();
    void RunCallback(const CVGAMEFRAMECALLBACK* callback);
    void SwitchToFirstScreen();
    void StepVersionText();
    void ShowLoading();
    void HideLoading();
};

// The first game's frame, for CvQueueExitSprite; the game's create hook sets it.
extern CVSCREEN_GAMEFRAME* CvGameFrame;
// Appends the exit picture "title/exit.spr" (hold 40, fade in and out) to the
// exit sequence of CvGameFrame (nothing when there is none).
void CvQueueExitSprite();
