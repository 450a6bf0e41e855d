#include "base/libc/cvvariant.h"

namespace {
CvVariant gVariant = CvVariant::Game1;
}

void CvSetVariant(CvVariant variant) { gVariant = variant; }

CvVariant CvGetVariant() { return gVariant; }

const wchar_t* CvGameTitle()
{
    return gVariant == CvVariant::Game2 ? L"Dravimont 2" : L"Dravimont: The Vessaric Accord";
}
