// What the menu pages share: the base of a page (the six operations the page
// machine calls through the menu screen), reading a page's section of the layout
// file, moving a sprite only when it changes place, and the selection bar's step
// toward its target.
#pragma once

#include <cstddef>

class CVSPRITE;

namespace game2 {

class ZVMenuScreen;

// A page of the menu screen. Init runs once when the menu is made; Enter and Leave
// when the machine moves to and from the page; Tick every menu tick while it is
// current; Pointer and Key for its input (both answer 1 unless a page says else).
class ZVMenuPage {
public:
    explicit ZVMenuPage(ZVMenuScreen& menu) : menu_(menu) {}
    virtual ~ZVMenuPage() = default;
    ZVMenuPage(const ZVMenuPage&) = delete;
    ZVMenuPage& operator=(const ZVMenuPage&) = delete;

    virtual void Init() = 0;
    virtual void Enter() = 0;
    virtual void Leave() = 0;
    virtual void Tick() = 0;
    virtual int Pointer(int /*type*/, int /*x*/, int /*y*/) { return 1; }
    virtual int Key(int /*type*/, int /*gameKey*/, int /*vk*/) { return 1; }

protected:
    ZVMenuScreen& menu_;
};

// One key of a page's layout section and the field it fills.
struct ZVLayoutKey {
    const char* key;
    int* value;
};

// Reads the keys of a section of "ui\menu_layout.ini"; a missing key reads 0.
void ZvReadLayout(const char* section, const ZVLayoutKey* keys, size_t count);
template <size_t N>
void ZvReadLayout(const char* section, const ZVLayoutKey (&keys)[N])
{
    ZvReadLayout(section, keys, N);
}

// Moves a sprite only when it stands elsewhere, so a standing sprite invalidates nothing.
void ZvPlace(CVSPRITE* sprite, int x, int y, int z);
void ZvPlaceY(CVSPRITE* sprite, int y);
// Shows or hides a sprite only when that changes.
void ZvShow(CVSPRITE* sprite, int show);
// The selection bar's step: down by step when above the target, then up by step
// when below it (so it settles within one step of the target).
int ZvStepToward(int y, int target, int step);

}  // namespace game2
