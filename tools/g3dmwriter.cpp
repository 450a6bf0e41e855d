// Model file writer for tests and sample data.
#include "tools/g3dmwriter.h"

#include "tools/byteput.h"

namespace dmtools {

namespace {

// Each component is written with Put32, so each vector takes 12 bytes.
void PutVectors(std::string& out, const std::vector<G3dmVector>& vectors)
{
    for (const G3dmVector& v : vectors)
        for (int32_t c : v) Put32(out, static_cast<uint32_t>(c));
}

}  // namespace

std::string G3dmHead(uint32_t version)
{
    std::string out;
    Put32(out, version);
    return out;
}

std::string G3dmTmap(const std::vector<G3dmMaterialEntry>& entries)
{
    std::string out;
    // A count, then 24 bytes per entry (4 for the colour, 20 for the name), so two entries make 4
    // + 48 = 52 bytes.
    Put32(out, static_cast<uint32_t>(entries.size()));
    for (const G3dmMaterialEntry& e : entries) {
        Put32(out, e.colour);
        PutText(out, e.name, 20);
    }
    return out;
}

std::string G3dmCoorRaw(const std::vector<G3dmVector>& raw)
{
    std::string out;
    Put32(out, static_cast<uint32_t>(raw.size()));
    // A second u32, always 0, follows the count before the vectors.
    Put32(out, 0);
    PutVectors(out, raw);
    return out;
}

std::string G3dmNorm(const std::vector<G3dmVector>& normals)
{
    std::string out;
    Put32(out, static_cast<uint32_t>(normals.size()));
    PutVectors(out, normals);
    return out;
}

std::string G3dmFaceRecord(const G3dmFace& face)
{
    std::string out;
    Put8(out, face.flags);
    Put16(out, face.tmap);
    for (uint16_t v : face.vertices) Put16(out, v);
    // Three normal indices with kG3dmNormals3, otherwise only normals[0]; with both flags the
    // record is 1 + 2 + 6 + 6 + 12 = 27 bytes.
    const int normals = face.flags & kG3dmNormals3 ? 3 : 1;
    for (int n = 0; n < normals; ++n) Put16(out, face.normals[static_cast<size_t>(n)]);
    if (face.flags & kG3dmTextured)
        for (uint16_t t : face.uv) Put16(out, t);
    return out;
}

std::string G3dmFaces(const std::vector<G3dmFace>& faces)
{
    std::string out;
    Put32(out, static_cast<uint32_t>(faces.size()));
    for (const G3dmFace& f : faces) out += G3dmFaceRecord(f);
    return out;
}

std::string G3dmChunk(const std::string& tag, const std::string& payload)
{
    std::string out = tag;
    // The size counts only the payload, not the 8 bytes of tag and size.
    Put32(out, static_cast<uint32_t>(payload.size()));
    return out + payload;
}

std::string AssembleG3dm(const std::vector<std::string>& chunks, const std::string& magic)
{
    std::string out = magic;
    for (const std::string& c : chunks) out += c;
    return out;
}

std::string WriteG3dm(const G3dmModel& model)
{
    std::vector<G3dmVector> raw;
    for (const G3dmVector& v : model.vertices) {
        G3dmVector r{};
        // The multiplication is done in uint32_t so that out-of-range values wrap instead of
        // overflowing a signed int; for example, 1.0 (65536) becomes 655360.
        for (size_t i = 0; i < 3; ++i) r[i] = static_cast<int32_t>(static_cast<uint32_t>(v[i]) * 10u);
        raw.push_back(r);
    }
    std::vector<std::string> chunks = {G3dmChunk("HEAD", G3dmHead(model.version)),
                                       G3dmChunk("TMAP", G3dmTmap(model.tmap)),
                                       G3dmChunk("COOR", G3dmCoorRaw(raw))};
    // The NORM chunk is only added when the model has normals, so files without them go straight
    // from COOR to G3PF.
    if (!model.normals.empty()) chunks.push_back(G3dmChunk("NORM", G3dmNorm(model.normals)));
    chunks.push_back(G3dmChunk("G3PF", G3dmFaces(model.faces)));
    // Uses the default "G3DM" magic.
    return AssembleG3dm(chunks);
}

}  // namespace dmtools
