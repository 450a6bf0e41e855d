#include "base/sprites/cvspritestock.h"

#include "base/libc/cvvariant.h"
#include "base/sprites/cvbmpstock.h"
#include "base/tools/cviniread.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

CVSPRITESTOCK* CvSpriteStock = nullptr;

namespace {

// The folder part of a name: everything up to and including its last '\' or '/';
// empty when the name has none.
std::string FolderOf(const std::string& name)
{
    size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

// The part of a name behind its last '\' or '/' (the whole name when it has none).
std::string TitleOf(const std::string& name)
{
    size_t cut = name.find_last_of("\\/");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// The bitmap's second name: the .spr file's folder followed by the last part of
// the "bmp" value (game 2: the whole value), so that a sprite file and its bitmap
// may be moved together.
std::string FallbackName(const wchar_t* sprName, const std::string& bmpName)
{
    std::string spr;
    for (const wchar_t* p = sprName; *p; ++p) spr += static_cast<char>(*p & 0xFF);
    return FolderOf(spr) + (CvGetVariantTable().spriteBitmapWholeName ? bmpName : TitleOf(bmpName));
}

char* CopyStage(const char* text) { return (text && *text) ? strdup(text) : nullptr; }

}  // namespace

CVSPRITEBASE* CVSPRITESTOCK::ReadSpriteFile(CVFILE* file)
{
    CV_ASSERT(file);
    CV_ASSERT(CvBmpStock);
    CVINIREAD ini;
    ini.SetFlagTable(CvSpriteFlagTable);
    {
        std::vector<uint8_t> text = cvstock::ReadRest(pFileSys, file);
        text.push_back(0);
        ini.Parse(reinterpret_cast<const char*>(text.data()));
    }

    std::unique_ptr<CVSPRITEBASE> pNew(new CVSPRITEBASE);
    pNew->DefAlpha = static_cast<uint8_t>(ini.GetInt(32, "DefAlpha", nullptr, 0, 0));
    pNew->DefFlags = ini.GetDword(0, "DefFlags", nullptr, 0, 0);
    pNew->DefPhase = ini.GetInt(0, "DefPhase", nullptr, 0, 0);
    pNew->DefRotate = ini.GetInt(0, "DefRotate", nullptr, 0, 0);
    pNew->DefZoom = ini.GetInt(1024, "DefZoom", nullptr, 0, 0);
    pNew->Stripes = ini.GetInt(0, "Stripes", nullptr, 0, 0);

    // Lighten and darken blend with the screen as it is: their bitmaps keep their
    // colours; every other bitmap follows the global colour correction.
    uint32_t loadFlags = ini.GetDword(0, "bmpflags", nullptr, 0, 0);
    if (!(pNew->DefFlags & (BLT_LIGHTEN | BLT_DARKEN))) loadFlags |= COLORCORRECT;

    // An empty or missing "bmp" value names no file: only the fallback is left.
    // A description that names no bitmap (an empty, cut or garbled file) is
    // refused by its own name.
    const char* bmp = ini.GetString(nullptr, "bmp", nullptr, 0, 0);
    const std::string bmpName = bmp ? bmp : "";
    if (bmpName.empty()) CvFatalFileError(file->Name);
    pNew->pBmp = CvBmpStock->LoadA(bmpName.c_str(), loadFlags, 0);
    if (!pNew->pBmp) {
        // The second name is tried; when it fails too the report names the file
        // that was there and refused, else the second name.
        const bool firstRefused = CvBmpStock->LastLoadRefused();
        const std::string second = FallbackName(file->Name, bmpName);
        if (!second.empty()) pNew->pBmp = CvBmpStock->LoadA(second.c_str(), loadFlags, 0);
        if (!pNew->pBmp) {
            const bool secondRefused = !second.empty() && CvBmpStock->LastLoadRefused();
            const std::string& named = second.empty() || (firstRefused && !secondRefused) ? bmpName : second;
            std::wstring wide(named.begin(), named.end());
            for (wchar_t& c : wide) c &= 0xFF;
            CvFatalFileError(wide.c_str());
        }
    }

    // Without an opacity plane there is nothing for per-pixel alpha to read; a
    // run-length bitmap carries its opacity in its palette.
    if (!pNew->pBmp->pAlpha && !(pNew->pBmp->Flags & GFX_RLE)) pNew->DefFlags &= ~ALPHA_PIXEL;

    for (int n = 0; ini.HasValue("Animation", nullptr, n, 0); ++n) {
        // A name that is not a string keeps the animation's place under an empty name.
        const char* name = ini.GetString("", "Animation", nullptr, n, 0);
        CVSPRITEANIM anim{strdup(name), ini.GetInt(1, "Animation", nullptr, n, 1),
                          CopyStage(ini.GetString(nullptr, "Animation", nullptr, n, 2)),
                          CopyStage(ini.GetString(nullptr, "Animation", nullptr, n, 3)),
                          CopyStage(ini.GetString(nullptr, "Animation", nullptr, n, 4))};
        pNew->Anims.Add(anim);
    }
    return pNew.release();
}

CVSPRITEBASE* CVSPRITESTOCK::Copy(CVSPRITEBASE* object)
{
    CVSPRITEBASE* copy = object->Clone();
    if (object->pBmp) {
        if (CvBmpStock && CvBmpStock->IndexOf(object->pBmp) >= 0) {
            CvBmpStock->AddRef(object->pBmp);
            copy->pBmp = object->pBmp;
        } else {
            copy->pBmp = object->pBmp->Clone();
        }
    }
    return copy;
}

void CVSPRITESTOCK::DumpList(CVSTOCKPRINT print) const
{
    CV_ASSERT(print);
    for (int run = 0; run < 2; ++run) {
        for (int i = 0; i < Entries.Count(); ++i) {
            const CVSTOCKENTRY* entry = Entries[i];
            if ((entry->nRefCount != 0) != (run == 0)) continue;
            char line[1024];
            std::snprintf(line, sizeof line, "%s (%d)", cvstock::ListName(entry->pName).c_str(), entry->nRefCount);
            cvstock::PrintLine(print, line);
        }
        cvstock::PrintLine(print, "---");
    }
}
