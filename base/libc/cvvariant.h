// The game variant: both programs share one engine, and where the shared code
// behaves differently in the second game it branches on this process-wide value.
// Each program sets it before anything else runs.
#pragma once

enum class CvVariant { Game1 = 1, Game2 = 2 };

void CvSetVariant(CvVariant variant);
CvVariant CvGetVariant();
inline bool CvIsGame2() { return CvGetVariant() == CvVariant::Game2; }

// The window title and message-box caption of the running game.
const wchar_t* CvGameTitle();
