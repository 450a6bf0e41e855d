/*
 * Writes text lines to the debug output and gives the names used for the menu pages in them.
 */
#include "game2/zvdebugline.h"

#include "game2/zvmenuscreen.h"
#include "platform/platform.h"

namespace game2 {

void ZvDebugLine(const std::string& line)
{
    std::wstring text;
    text.reserve(line.size() + 1);
    // Goes through unsigned char, so a byte above 127 widens to the same code (0-255) rather than
    // a negative value.
    for (char c : line) text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    text += L'\n';
    OutputDebugStringW(text.c_str());
}

const char* ZvPageName(int page)
{
    // Any id outside the ten listed pages answers null, which the caller has to check.
    switch (page) {
    case ZV_PAGE_MAIN: return "MAIN";
    case ZV_PAGE_HQ: return "HQ";
    case ZV_PAGE_FREEGAME: return "FREEGAME";
    case ZV_PAGE_SETTINGS: return "SETTINGS";
    case ZV_PAGE_HELP: return "HELP";
    case ZV_PAGE_CREDITS: return "CREDITS";
    case ZV_PAGE_HANGAR: return "HANGAR";
    case ZV_PAGE_PILOT: return "PILOT";
    case ZV_PAGE_REPLAY: return "REPLAY";
    case ZV_PAGE_CONTROLS: return "CONTROLS";
    default: return nullptr;
    }
}

}  // namespace game2
