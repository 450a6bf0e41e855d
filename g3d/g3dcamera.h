// The camera: an eye position, the world-to-view matrix, a screen viewport with its
// centre and an integer perspective projection with a focal length of 1 << Shift
// pixels. View space: x to the right, y down the screen, z away from the eye. Making
// a camera points the rasterizer's clip rectangle at its viewport.
#pragma once

#include <cstdint>

#include "g3d/g3dmatrix.h"
#include "g3d/g3dobject.h"
#include "g3d/g3dvector.h"

// A projected point: screen x and y in pixels and the view z (16.16).
struct G3DPoint {
    int32_t x, y, z;
};

// Marks a coordinate of a point that lies too far to the side of the view to draw.
constexpr int32_t G3DOFFSCREEN = 0x10000;
// How far from the centre (pixels, each axis) Project still gives a coordinate.
constexpr int32_t G3DProjectRange = 320;

class G3DCamera : public G3DObject {
public:
    // The viewport (right and bottom exclusive), two stored scales and the near plane's
    // distance (16.16). Shift and NearZ come from the running game's camera rows. The
    // camera sits at the origin with the identity matrix until its owner places it.
    G3DCamera(uint16_t top, uint16_t bottom, uint16_t left, uint16_t right, uint16_t scaleX, uint16_t scaleY,
              int32_t planeDistance);

    // Copies the viewport into G3DClipRect, each side held to the frame.
    void ApplyClip();
    // PlaneNormal = (0, 0, 1.0).
    void ResetPlaneNormal();
    // Black through the colour correction, in RGB565.
    void ResetBackColor();
    // Aims the camera: the rows of ViewMatrix become forward x up, -up and forward
    // (unit world vectors), so a point along forward lies straight ahead in view
    // space; the plane normal is reset.
    void SetAxes(const G3DVector& forward, const G3DVector& up);
    // Places the eye at the position and marks the camera as moved.
    void SetPosition(const G3DPosition& position)
    {
        Pos = position;
        Changed = 1;
    }

    // v = M * v + t (the caller gets it back); out.z = v.z; for v.z above 1 << Shift
    // the screen coordinates, each G3DOFFSCREEN when its offset from the centre lies
    // beyond +-320. At or below that depth out.x and out.y are left as they were.
    void Project(G3DVector& v, G3DPoint& out, const G3DMatrix& m, const G3DVector& t) const;
    // v = M * v; out.z = v.z; beyond 1 << Shift the screen coordinates, unchecked.
    void ProjectRotated(G3DVector& v, G3DPoint& out, const G3DMatrix& m) const;
    // A view-space point: out.z = v.z; beyond NearZ the screen coordinates, unchecked.
    void ProjectPoint(const G3DVector& v, G3DPoint& out) const;
    // The horizontal screen offset of a view-space point from the centre; 0 at or
    // before NearZ.
    int32_t ScreenOffsetX(const G3DVector& v) const;

    G3DVector PlaneNormal;  // the near plane's normal in view space
    int32_t PlaneDist;      // its distance from the eye, 16.16
    G3DMatrix ViewMatrix;   // world to view
    uint16_t Top, Bottom, Left, Right;
    uint16_t CenterX, CenterY;
    uint16_t ScaleX, ScaleY;  // stored only
    uint16_t BackColor;       // RGB565
    int32_t ViewAngleH = 1409;  // full view angles, G3DAngle units
    int32_t ViewAngleV = 571;
    int32_t NearZ;              // points at or before this view z are not projected
    int32_t Shift;              // focal length 1 << Shift pixels
    int32_t Changed = 0;        // 1 once SetPosition has moved the eye
};
