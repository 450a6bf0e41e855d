// A model object: a polygon model with three levels of detail, an orientation from
// three angles and the distances at which the levels change, drawn each frame through
// the camera into the rasterizer's frame and z-buffer. Beyond its far distance it is
// a single dot. Every game object that has a shape is one.
#pragma once

#include <cstdint>
#include <vector>

#include "g3d/g3dcamera.h"
#include "g3d/g3dmatrix.h"
#include "g3d/g3dobject.h"
#include "g3d/g3dvector.h"

class G3DMesh;

// The per-frame buffers of the model drawing: the projected vertices and the light of
// each normal of the mesh being drawn, indexed by the mesh's own numbers. They grow
// to the largest mesh drawn.
extern std::vector<G3DPoint> G3DVertexBuffer;
extern std::vector<uint32_t> G3DNormalLight;

// The draw mode that picks the twinkling variant.
constexpr int32_t G3DDRAW_TWINKLING = 1;

class G3DAdvModel : public G3DObject {
public:
    // At the origin, no meshes (-1); the other fields wait for SetModel and SetRotation.
    G3DAdvModel();

    // Pos = origin; the three meshes from the model registry (loaded on first use; a
    // name that does not load leaves -1), the distances (16.16 view z) up to which
    // meshes 0 and 1 are used and beyond which a dot is drawn, and the draw mode.
    void SetModel(const char* name0, int32_t dist0, const char* name1, int32_t dist1, const char* name2,
                  int32_t dist2, int32_t mode);
    // The angles (G3DAngle units) and the stored scale; rebuilds the orientation.
    void SetRotation(G3DAngle a, G3DAngle b, G3DAngle c, int32_t scale);
    // Orientation = RotZ * RotY * RotX from the three angles.
    void UpdateMatrix();

    // DrawTwinkling for draw mode 1, else DrawMesh.
    void Draw(G3DScene* scene, G3DCamera* camera) override;
    // ViewPos, white.
    void GetRadarBlip(G3DVector** position, uint16_t* colour) override;
    void OnAdd() override {}

    // Whether a sphere of the near mesh's radius about a view-space point may be seen by
    // the camera: false before minZ, or when the sphere lies wholly beyond a side plane of
    // the camera's view (its viewport's reach from the centre to the farther edge, on
    // each axis, at its focal length); false without a near mesh.
    bool InViewCone(const G3DVector& v, int32_t minZ, const G3DCamera& camera) const;

    // The mesh variant: a white far dot, culling by the mesh's radius.
    void DrawMesh(G3DScene* scene, G3DCamera* camera);
    // The twinkling variant: a flickering grey far dot (1 pixel, 2 x 2 when nearer
    // than twice the far distance), culling by the camera's near plane, and faces
    // only with every corner at view z 1024 or more.
    void DrawTwinkling(G3DScene* scene, G3DCamera* camera);

    // 1: the twinkling variant; any other value: the mesh variant. The battle scene
    // will read the same field to choose its collision test.
    int32_t DrawMode = 0;
    // Set by every Draw: 1 when the model lay within 8192.0 of the camera on each axis.
    int32_t InRange = 0;
    int32_t MeshIndex[3] = {-1, -1, -1};
    int32_t LodDist0 = 0;
    int32_t LodDist1 = 0;
    int32_t FarDist = 0;
    // The centre in view space, written by every Draw that finds the model in range.
    G3DVector ViewPos{0, 0, 0};
    G3DMatrix Orientation;  // model to world
    int32_t AngleX = 0, AngleY = 0, AngleZ = 0;  // G3DAngle << 16
    int32_t Scale = 0x10000;                     // stored only

private:
    void DrawModel(G3DScene* scene, G3DCamera* camera, bool twinkling);
    void DrawFarDot(const G3DCamera& camera, const G3DMatrix& m, bool twinkling) const;
};
