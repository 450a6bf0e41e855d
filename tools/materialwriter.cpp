// Material file writer for tests and sample data.
#include "tools/materialwriter.h"

#include "tools/bmpwriter.h"

namespace dmtools {

std::string WriteMaterial(const MaterialImage& image)
{
    BmpImage bmp;
    bmp.width = image.width;
    bmp.height = image.topDown ? -image.height : image.height;
    bmp.bits = 8;
    bmp.palette = image.palette;
    bmp.palette.resize(256, 0);
    bmp.pixels.assign(image.pixels.begin(), image.pixels.end());
    return WriteBmp(bmp);
}

}  // namespace dmtools
