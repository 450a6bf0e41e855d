// A scene: an object that holds an intrusive list of objects (newest first) and the
// camera they are drawn and ticked through. The battle scene derives from it and adds
// its own lists and rules.
#pragma once

#include <cstdint>

#include "g3d/g3dobject.h"

class CVLAYER;
struct CVPAINTDATA;

class G3DScene : public G3DObject {
public:
    // An empty list and no camera; owner is what screen-aligned bitmaps are blitted
    // through (it may be set later).
    explicit G3DScene(CVLAYER* owner);
    // Deletes none of the listed objects: their owner does.
    ~G3DScene() override = default;

    using G3DObject::Draw;
    using G3DObject::Update;

    // The camera is pointed to, not owned.
    void SetCamera(G3DCamera* camera) { pCamera = camera; }
    // Links the object at the head of the list, then calls its OnAdd.
    void Add(G3DObject* object);
    // Unlinks the object; its own links stay as they were (so that a walk over the
    // list can go on from it) and it is not deleted.
    void Remove(G3DObject* object);

    // Points the frame at the paint target's pixels and draws every listed object,
    // newest first, through the scene's own camera (the argument is not consulted).
    virtual void Draw(CVPAINTDATA* paintData, G3DCamera* camera);
    // Ticks every listed object through the scene's own camera and deletes those that
    // answer 0 (they have removed themselves). Objects added during the walk are
    // linked at the head and first ticked on the next call.
    virtual void Update(G3DCamera* camera);

    // What the radar marks: the first of the objects to ask for blips (the rest follow
    // through their pNext links) and the object it frames as the target. A plain scene
    // answers its own list and no target; a battle scene its game objects and its
    // player's target.
    virtual G3DObject* RadarObjects() { return pFirst; }
    virtual G3DObject* RadarTarget() { return nullptr; }

    G3DCamera* pCamera = nullptr;
    G3DObject* pFirst = nullptr;
    CVLAYER* pOwner = nullptr;
    CVPAINTDATA* pPaintData = nullptr;  // the target of the current or last Draw
    int32_t IsLight = 0;                // non-zero: models are drawn lit
};
