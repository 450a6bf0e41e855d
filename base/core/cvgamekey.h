// The one table of the game keys: the sixteen indices that key events carry to the
// screens after the key map (cvkeymap.h) has looked a virtual key up in the active
// game-key table, each named after the key that gives it by the engine's table. A
// held game key sets bit CvGameKeyBit(key) of the screen's held-key mask, which is
// also the mask the player's ship reads.
#pragma once

#include <cstdint>

// X(index, IDENT, default keys): CV_GAMEKEY_IDENT = index.
#define CV_GAMEKEY_TABLE(X)                                                 \
    X(0, LEFT, "Left arrow")                                               \
    X(1, RIGHT, "Right arrow")                                             \
    X(2, UP, "Up arrow")                                                   \
    X(3, DOWN, "Down arrow")                                               \
    X(4, SPACE, "Space")                                                   \
    X(5, ESCAPE, "Escape")                                                 \
    X(6, RETURN, "Return")                                                 \
    X(7, R, "R, code 197")                                                 \
    X(8, KEY1, "1, code 193")                                              \
    X(9, KEY2, "2, code 194")                                              \
    X(10, KEY3, "3, code 195")                                             \
    X(11, KEY4, "4, code 196")                                             \
    X(12, D, "D")                                                          \
    X(13, E, "E")                                                          \
    X(14, M, "M")                                                          \
    X(15, BACKSPACE, "Backspace, B")

enum CvGameKey : int {
#define CV_GAMEKEY_ENUM(index, ident, keys) CV_GAMEKEY_##ident = index,
    CV_GAMEKEY_TABLE(CV_GAMEKEY_ENUM)
#undef CV_GAMEKEY_ENUM
    CV_GAMEKEY_COUNT = 16,

    // What the screens use them for.
    CV_GAMEKEY_SELECT = CV_GAMEKEY_RETURN,  // a widget's or a list's choice
    CV_GAMEKEY_TARGET = CV_GAMEKEY_RETURN,  // the battle: lock the next target
    CV_GAMEKEY_JUMP = CV_GAMEKEY_R,         // the battle: jump
    CV_GAMEKEY_BACK = CV_GAMEKEY_KEY1,      // the menus: back
    CV_GAMEKEY_FIRE = CV_GAMEKEY_KEY1,      // the battle: fire
    CV_GAMEKEY_WEAPON = CV_GAMEKEY_KEY2,    // the battle: next weapon
    CV_GAMEKEY_FASTER = CV_GAMEKEY_KEY3,    // the battle: speed up
    CV_GAMEKEY_SLOWER = CV_GAMEKEY_KEY4,    // the battle: slow down
};

// Virtual keys 193 to 197: the buttons of a handheld device, which the game-key
// tables list beside the keys 1 to 4 and R (no desktop key gives them).
constexpr int CV_VK_DEVICE1 = 0xC1, CV_VK_DEVICE2 = 0xC2, CV_VK_DEVICE3 = 0xC3, CV_VK_DEVICE4 = 0xC4;
constexpr int CV_VK_DEVICER = 0xC5;

// 1 << gameKey for 0..15, else 0.
constexpr uint32_t CvGameKeyBit(int gameKey)
{
    return gameKey >= 0 && gameKey < CV_GAMEKEY_COUNT ? 1u << gameKey : 0u;
}
