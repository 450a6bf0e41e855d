#include "modules/movie/cvscreen_movie.h"

#include "modules/layers/2dsprite/cvlayer_sprites.h"
#include "modules/ui/uilangname.h"

#include <cstring>

CVSCREEN_MOVIE::CVSCREEN_MOVIE(CVDISPLAY* display, const char* name) : CVSCREEN(display, name) {}

CVSCREEN_MOVIE::~CVSCREEN_MOVIE() { Deactivate(); }

std::wstring CVSCREEN_MOVIE::LocalisedName(const wchar_t* name) const
{
    return UiLocalisedName(name ? name : L"test.cut", sLanguage);
}

int CVSCREEN_MOVIE::Load(const wchar_t*)
{
    if (pSpriteLayer) pSpriteLayer->DeleteAllSprites();
    // The script reader is not built: it would try LocalisedName(name) and then
    // the plain name. No script loads, so nothing runs.
    return 0;
}

int CVSCREEN_MOVIE::TakeEvent(const char* name)
{
    if (!name) return 0;
    for (int i = 0; i < Events.Count(); ++i) {
        if (std::strcmp(Events[i], name) == 0) {
            Events.Delete(i);
            return 1;
        }
    }
    return 0;
}

void CVSCREEN_MOVIE::Deactivate()
{
    bRunning = 0;
    Events.RemoveAll();
}

void CVSCREEN_MOVIE::Tick()
{
    // No script runs (see Load).
}

int CVSCREEN_MOVIE::OnStylus(int, int, int, int) { return 0; }

int CVSCREEN_MOVIE::OnKey(int, int, int) { return 0; }
