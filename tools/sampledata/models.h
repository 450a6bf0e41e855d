// The sample models and materials: a textured model in three levels of detail with
// normals (sample/drone_0.g3d, sample/drone_1.g3d, sample/drone_2.g3d) over two
// materials of different widths (hull64.bmp, 64 x 64; glow32.bmp, 32 x 32), and an
// untextured one (sample/beacon.g3d). Before writing, the generator refuses what the
// engine would mishandle and says why.
#pragma once

#include "tools/g3dmwriter.h"
#include "tools/materialwriter.h"
#include "tools/sampledata/sampledata.h"

#include <map>
#include <string>

namespace dmtools {

// Materials by the name the TMAP entries use (files under materials/), models by name
// with folder and extension (files under models/).
struct ModelSet {
    std::map<std::string, MaterialImage> materials;
    std::map<std::string, G3dmModel> models;
};

// Why the engine would mishandle a material or model: empty when it does not. Refused:
// a material side that is not a power of two from 16 to 1024; a textured face on a
// material missing from the set, wider than 256 or less tall than wide; a TMAP, vertex
// or normal index out of range; over 100 TMAP entries; over 1000 vertices or 1800
// normals; a bounding box whose diagonal reaches about 181 units.
std::string RefuseMaterial(const MaterialImage& material);
std::string RefuseModel(const G3dmModel& model, const std::map<std::string, MaterialImage>& materials);

// The files of a set ("materials/<name>", "models/<name>"). Answers false with the
// reason ("models/x.g3d: ...") when any entry is refused; nothing is added then.
bool AddModelSet(const ModelSet& set, DataSet& out, std::string& why);

// The face's corners ordered so that (v0 - v1) x (v2 - v1) points away from the
// model's centre (the origin), with its unit normal added to the model.
G3dmFace OutwardFace(G3dmModel& model, uint16_t a, uint16_t b, uint16_t c);
// A texture spread over the triangle (256ths of the width), with one or three normals.
void Texture(G3dmFace& face, uint16_t tmap, bool threeNormals);
// Panels of four shades with dark seams every 16 texels; the palette holds ramps of
// the base colour.
MaterialImage Panels(int32_t side, uint32_t base);

// The sample set described above.
ModelSet SampleModelSet();

// The sample set's files.
DataSet ModelData();

}  // namespace dmtools
