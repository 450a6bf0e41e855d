/*
 * Keeps a doubly linked list of objects headed by pFirst, newest first. Add links at the head and
 * Remove unlinks, while Draw and Update walk the list through the scene's own camera.
 */
#include "g3d/g3dscene.h"

#include "base/core/cvlayer.h"
#include "g3d/g3draster.h"

G3DScene::G3DScene(CVLAYER* owner) : pOwner(owner) {}

void G3DScene::Add(G3DObject* object)
{
    object->pNext = pFirst;
    if (pFirst)
        pFirst->pPrev = object;
    pFirst = object;
    object->pPrev = nullptr;
    object->OnAdd();
}

void G3DScene::Remove(G3DObject* object)
{
    if (object->pPrev)
        object->pPrev->pNext = object->pNext;
    else
        pFirst = object->pNext;
    if (object->pNext)
        object->pNext->pPrev = object->pPrev;
}

void G3DScene::Draw(CVPAINTDATA* paintData, G3DCamera*)
{
    pPaintData = paintData;
    // The frame is pointed at the target's pixels before any object draws into it.
    G3DFrame = paintData->pPixels;
    for (G3DObject* o = pFirst; o; o = o->pNext)
        o->Draw(this, pCamera);
}

void G3DScene::Update(G3DCamera*)
{
    G3DObject* o = pFirst;
    while (o) {
        const int keep = o->Update(this, pCamera);
        // next is read after Update, which may unlink or relink this object, and before delete, so
        // the walk never touches freed memory.
        G3DObject* next = o->pNext;
        if (keep == 0)
            delete o;
        o = next;
    }
}
