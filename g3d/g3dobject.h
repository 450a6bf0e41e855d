// The base of everything in the 3D world: a world position, the two links of the
// scene's intrusive list and the operations through which a scene draws, ticks and
// informs its objects. Models, laser bolts, the star background and the camera are
// objects; the scene itself is one too (g3dscene.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "g3d/g3dposition.h"

class G3DScene;
class G3DCamera;
class G3DVector;

class G3DObject {
public:
    // The links and the position are left unset: the scene sets the links when the
    // object is added, the owner sets the position.
    G3DObject() {}
    virtual ~G3DObject() = default;
    G3DObject(const G3DObject&) = delete;
    G3DObject& operator=(const G3DObject&) = delete;

    // Draws the object into the current frame and z-buffer as seen by the camera.
    virtual void Draw(G3DScene* scene, G3DCamera* camera);
    // An event the scene passes on (type, two integers, the other party or null). 1.
    virtual int OnEvent(G3DScene* scene, int type, int a, int b, G3DObject* other);
    // One tick. 0 tells the scene that the object has already taken itself out of the
    // list (G3DScene::Remove) and is to be deleted; 1 keeps it.
    virtual int Update(G3DScene* scene, G3DCamera* camera);
    // The radar's blip: a pointer to the object's view-space position of its last Draw
    // and a colour, or a null pointer for none (the colour is then left alone).
    virtual void GetRadarBlip(G3DVector** position, uint16_t* colour);
    // Called once the object is linked into a scene.
    virtual void OnAdd();
    // Copies "Abstract G3DObject" into the buffer, cut to size - 1 characters.
    virtual void GetName(char* buffer, size_t size);

    G3DObject* pNext;  // next in the owning scene's list, null at the end
    G3DObject* pPrev;  // previous, null at the head
    G3DPosition Pos;   // world position
};
