#include "g3d/g3dcamera.h"

#include <algorithm>

#include "base/libc/cvvariant.h"
#include "base/sprites/bitmap/cvbitmap.h"
#include "g3d/g3draster.h"
#include "g3d/g3dwrap.h"

G3DCamera::G3DCamera(uint16_t top, uint16_t bottom, uint16_t left, uint16_t right, uint16_t scaleX, uint16_t scaleY,
                     int32_t planeDistance)
    : PlaneDist(planeDistance), Top(top), Bottom(bottom), Left(left), Right(right),
      CenterX(static_cast<uint16_t>((left + right) / 2)), CenterY(static_cast<uint16_t>((top + bottom) / 2)),
      ScaleX(scaleX), ScaleY(scaleY), NearZ(CvGetVariantTable().cameraNearZ), Shift(CvGetVariantTable().cameraShift)
{
    // Placed at the origin looking along z until the owner moves it.
    Pos.Set(0, 0, 0);
    G3DMatIdentity(ViewMatrix);
    ResetPlaneNormal();
    ApplyClip();
    ResetBackColor();
}

void G3DCamera::ApplyClip()
{
    // The fillers trust the clip rectangle to lie inside the frame.
    const auto width = static_cast<uint16_t>(G3DFrameWidth), height = static_cast<uint16_t>(G3DFrameHeight);
    G3DClipRect.left = std::min(Left, width);
    G3DClipRect.top = std::min(Top, height);
    G3DClipRect.right = std::min(Right, width);
    G3DClipRect.bottom = std::min(Bottom, height);
}

void G3DCamera::ResetPlaneNormal()
{
    PlaneNormal.Set(0, 0, 65536);
}

void G3DCamera::ResetBackColor()
{
    BackColor = CvMakeColor(COLORCORRECT | GFX_RGB565, 0, 0, 0);
}

void G3DCamera::SetAxes(const G3DVector& forward, const G3DVector& up)
{
    // World to view: each view axis is the dot product with one camera axis, so the
    // axes are the rows (the transpose of the camera's own orientation).
    const G3DVector c = G3DVecCross(forward, up);
    const G3DVector rows[3] = {c, -up, forward};
    for (int row = 0; row < 3; ++row) {
        ViewMatrix.m[row][0] = G3DWrapShl(rows[row].x, 14);
        ViewMatrix.m[row][1] = G3DWrapShl(rows[row].y, 14);
        ViewMatrix.m[row][2] = G3DWrapShl(rows[row].z, 14);
    }
    ResetPlaneNormal();
}

namespace {

// The offset checked against the projection's range: the marker beyond it.
int32_t Checked(int32_t offset, uint16_t centre)
{
    if (offset < -G3DProjectRange || offset > G3DProjectRange)
        return G3DOFFSCREEN;
    return offset + centre;  // within +-320 of a 16-bit centre: no overflow
}

// The screen coordinates of a view-space point in front, without a range check.
void Place(const G3DVector& v, G3DPoint& out, int32_t shift, uint16_t centreX, uint16_t centreY)
{
    const int32_t d = v.z >> shift;
    out.x = G3DWrapAdd(v.x / d, centreX);
    out.y = G3DWrapAdd(v.y / d, centreY);
}

} // namespace

void G3DCamera::Project(G3DVector& v, G3DPoint& out, const G3DMatrix& m, const G3DVector& t) const
{
    v.Mul(m);
    v += t;
    out.z = v.z;
    if (v.z <= (1 << Shift))
        return;
    const int32_t d = v.z >> Shift;
    out.x = Checked(v.x / d, CenterX);
    out.y = Checked(v.y / d, CenterY);
}

void G3DCamera::ProjectRotated(G3DVector& v, G3DPoint& out, const G3DMatrix& m) const
{
    v.Mul(m);
    out.z = v.z;
    if (v.z > (1 << Shift))
        Place(v, out, Shift, CenterX, CenterY);
}

void G3DCamera::ProjectPoint(const G3DVector& v, G3DPoint& out) const
{
    out.z = v.z;
    if (NearZ < v.z)
        Place(v, out, Shift, CenterX, CenterY);
}

int32_t G3DCamera::ScreenOffsetX(const G3DVector& v) const
{
    if (v.z <= NearZ)
        return 0;
    return v.x / (v.z >> Shift);
}
