// The shield flash that fighters and mines show when their shield absorbs a hit: a
// set trigger starts the level at 48, each drawn frame takes 4 off, and the effect
// is drawn at alpha level * 32 / 48 on its owner's current position until the level
// reaches 0 (twelve frames: alpha 32, 29, ..., 5, 2).
#pragma once

#include "objects/zvbitmap.h"

#include <cstdint>

constexpr int32_t ZV_SHIELDFLASH_START = 48;
constexpr int32_t ZV_SHIELDFLASH_STEP = 4;

// Steps the flash by one drawn frame and draws `flash` unless the flash is over.
// Nothing without an effect, or when neither level nor trigger is set; the level
// stops at 0.
void ZvDrawShieldFlash(ZVBitmap* flash, int32_t& level, int32_t& trigger, G3DScene* scene, G3DCamera* camera);
