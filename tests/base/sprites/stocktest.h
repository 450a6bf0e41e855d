// A working folder with a file system and the two engine stocks bound to it, and
// writers of the small bitmap and sprite files the stock tests load.
#pragma once

#include "base/filesys/cvfilesys.h"
#include "base/libc/cvvariant.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "base/sprites/cvbmpstock.h"
#include "base/sprites/cvspritestock.h"
#include "tests/support/testsupport.h"
#include "tools/bmpwriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace stocktest {

// A w x h picture of one colour (0xRRGGBB; 0xAARRGGBB at 32 bits).
inline std::string Bmp(int w, int h, uint32_t colour = 0x808080, int bits = 24, uint32_t compression = 0)
{
    dmtools::BmpImage image;
    image.width = w;
    image.height = h;
    image.bits = bits;
    image.compression = compression;
    image.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
    return dmtools::WriteBmp(image);
}

// The bitmap's pixels.
inline std::vector<uint16_t> Pixels(const CVBITMAP* bmp)
{
    return std::vector<uint16_t>(bmp->pPixels, bmp->pPixels + bmp->Width * bmp->Height);
}

// Lines handed to a stock listing.
inline std::vector<std::wstring>& Printed()
{
    static std::vector<std::wstring> lines;
    return lines;
}
inline void Print(const wchar_t* line) { Printed().push_back(line); }

class StockTest : public ::testing::Test {
protected:
    StockTest()
    {
        CvSetVariant(CvVariant::Game1);
        fs = std::make_unique<CVFILESYS>();
        CvBmpStock = new CVBMPSTOCK;
        CvSpriteStock = new CVSPRITESTOCK;
        CvBmpStock->Init(fs.get());
        CvSpriteStock->Init(fs.get());
        Printed().clear();
    }
    ~StockTest() override
    {
        // The engine's order: the descriptions release their bitmaps into the
        // bitmap stock, which goes last.
        delete CvSpriteStock;
        CvSpriteStock = nullptr;
        delete CvBmpStock;
        CvBmpStock = nullptr;
        CvColorContrast = 128;
        CvColorBrightness = 128;
        CvSetVariant(CvVariant::Game1);
    }

    // The count of a stocked object; -1 when the stock does not hold it.
    template <typename T>
    static int Count(const CVSTOCK<T>& stock, const T* object)
    {
        int i = stock.IndexOf(object);
        return i < 0 ? -1 : stock.Entries[i]->nRefCount;
    }

    // The text of the last box shown.
    std::wstring LastBox() const { return capture.Boxes().empty() ? L"" : capture.Boxes().back().text; }

    dmtest::TempDir dir;
    dmtest::ReportCapture capture;
    std::unique_ptr<CVFILESYS> fs;
};

}  // namespace stocktest
