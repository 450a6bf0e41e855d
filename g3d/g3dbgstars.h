// The space background: clears the view, draws large pictures fixed on the sky sphere
// (suns, planets, clouds) through the sprite filler, and scatters a repeatable field of
// grey stars over them. Pictures and stars are directions, turned into view space by
// the camera's matrix only (they never move with the camera), and placed with a fixed
// scale of 302 pixels per unit of direction around the camera's centre.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "g3d/g3dmatrix.h"
#include "g3d/g3dobject.h"
#include "g3d/g3draster.h"
#include "g3d/g3dvector.h"

class CVLAYER;
class CVSPRITE;

// Background flags.
constexpr int32_t G3DBG_CLEAR = 1;     // clear the view to black each frame
constexpr int32_t G3DBG_PICTURES = 2;  // draw the background pictures
constexpr int32_t G3DBG_STARS = 4;     // draw the stars

class G3DBGStars : public G3DObject {
public:
    // No pictures, no stars.
    explicit G3DBGStars(int32_t flags);
    ~G3DBGStars() override;

    // Deletes every picture and the stars; StarNum becomes 0. Virtual: the second
    // game's background also takes its pictures out of its sprite layer.
    virtual void Clear();
    // Adds a picture: the plain bitmap file (which must exist) as a one-phase sprite,
    // centred on the direction (azimuth, elevation) and spanning half width and half
    // height around it, all in G3DAngle units. A file that exists but does not decode
    // keeps its place in the list and is never drawn. Virtual: the second game shows
    // its pictures as sprites of its background layer.
    virtual void AddSprite(const char* name, G3DAngle azimuth, G3DAngle elevation, G3DAngle halfWidth, G3DAngle halfHeight);
    // The four corner directions of picture index.
    void SetSpriteQuad(int index, G3DAngle azimuth, G3DAngle elevation, G3DAngle halfWidth, G3DAngle halfHeight);
    // (sin e * cos a, -cos e, sign * sin e * sin a) from the sine table.
    static void DirFromAngles(G3DVector& out, G3DAngle azimuth, G3DAngle elevation, int32_t sign);
    // Builds StarNum stars from StarSeed when the star flag is set (an earlier field is
    // freed; a negative StarNum counts as 0).
    void MakeStars();
    void OnAdd() override { MakeStars(); }

    // The background layer's paint: points the frame at the pixels, clears and draws the
    // pictures (DrawSprites), then the stars through Draw when the star flag is set.
    void Paint(CVLAYER* layer, uint16_t* pixels, G3DScene* scene, G3DCamera* camera);
    // Clears the z-buffer (and with G3DBG_CLEAR the frame) over the clip rectangle;
    // with G3DBG_PICTURES draws every picture whose four corners lie at view z >= 0,
    // later ones over earlier ones, without depth. The frame is not cleared when the
    // pictures cover every pixel of the clip rectangle (they would hide the clear).
    void DrawSprites(CVLAYER* layer, G3DScene* scene, G3DCamera* camera);
    // The stars, without depth, inside the clip rectangle: a star behind the viewer is
    // drawn at its opposite point; greys from a fixed colour seed; every star whose
    // index has bit 1 set is one pixel, the others 2 x 2.
    void DrawStars(G3DScene* scene, G3DCamera* camera);
    void Draw(G3DScene* scene, G3DCamera* camera) override { DrawStars(scene, camera); }

    int32_t SpriteCount = 0;
    int32_t Flags;
    std::unique_ptr<G3DVector[]> Stars;            // built stars; null until MakeStars with the star flag
    std::vector<G3DVector> Corners;                // four per picture
    std::vector<std::unique_ptr<CVSPRITE>> Sprites;  // one per picture
    int32_t StarSeed = 1234;
    int32_t StarNum = 0;

    // How many stars Stars holds.
    int32_t BuiltStars() const { return builtStars_; }

    // Whether the pictures this frame draws cover every pixel of the clip rectangle.
    bool PicturesCoverView(G3DCamera* camera);

private:
    // Every picture in front of the camera, as DrawSprites draws them.
    void DrawPictures(G3DCamera* camera);

    int32_t builtStars_ = 0;  // how many Stars holds
    std::vector<G3DRaster::SpanCover> cover_;  // the rows the pictures cover, while testing
    struct RowCover {
        int32_t left, right;  // one covered run of a row, empty when equal
        bool broken = false;  // a span apart from the run was seen
    };
    std::vector<RowCover> rowCover_;
};
