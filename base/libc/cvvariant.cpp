/*
 * Keeps one copy of the running game's table, the first game's until a setter overwrites it whole;
 * every getter reads that copy.
 */
#include "base/libc/cvvariant.h"

namespace {
CvVariantTable gTable = CV_VARIANT_GAME1;
}

const CvVariantTable& CvBuiltInVariant(CvVariant variant)
{
    return variant == CvVariant::Game2 ? CV_VARIANT_GAME2 : CV_VARIANT_GAME1;
}

const CvVariantTable& CvGetVariantTable() { return gTable; }

void CvSetVariantTable(const CvVariantTable& table) { gTable = table; }

void CvSetVariant(CvVariant variant) { gTable = CvBuiltInVariant(variant); }

CvVariant CvGetVariant() { return gTable.variant; }

const wchar_t* CvGameTitle() { return gTable.title; }
