#include "game1/zvanim.h"

#include "base/core/cvlayer_window.h"
#include "g3d/cvlayer_3d.h"
#include "g3d/g3dbgstars.h"
#include "g3d/g3dcamera.h"
#include "objects/zvanimtrack.h"
#include "objects/zvdrift.h"
#include "objects/zvgamecontext.h"
#include "objects/zvscene.h"

ZVAnim::ZVAnim(CVDISPLAY* display, const char* name) : CVSCREEN(display, name) { Interval = 50; }

ZVAnim::~ZVAnim() { Free(); }

void ZVAnim::Activate(void*) { Create(); }

void ZVAnim::Deactivate() { Release(); }

void ZVAnim::Free()
{
    // The track deletes the cast members that are out of the scene; the scene (with
    // the view layer) deletes the others and the camera.
    pAnimation.reset();
    if (pWindow) DeleteWindow(pWindow);
    pWindow = nullptr;
    pView = nullptr;
    pBackground = nullptr;
    pScene = nullptr;
    pCamera = nullptr;
}

void ZVAnim::Build(const wchar_t* name)
{
    Free();
    pWindow = CreateWindowAt(0, 0, 480, 272, 0);
    const ZVGameContext* game = ZvGameContext();
    pScene = new ZVScene(nullptr, game ? game->IsLight() : 0, game ? game->Trails() : 0);
    // A 240 x 240 view at the window's left edge.
    pCamera = new G3DCamera(0, 240, 0, 240, 1365, 682, 256);
    pScene->SetCamera(pCamera);

    pBackground = new CVLAYER_3DBACKGROUND(pScene, pCamera, G3DBG_CLEAR | G3DBG_PICTURES | G3DBG_STARS);
    pBackground->SetViewSize(240, 240);
    pWindow->AddLayer(pBackground, 0);
    pView = new CVLAYER_3DVECTOR(pScene, pCamera);
    pView->SetViewSize(240, 240);
    pScene->pOwner = pView;
    pWindow->AddLayer(pView, 10);

    pScene->AddObject(new ZVDrift);
    pAnimation = std::make_unique<ZVAnimTrack>();
    pAnimation->Load(name, pScene);
}

void ZVAnim::Tick()
{
    if (!pAnimation) return;
    const int n = nFrame++;
    pAnimation->ApplyFrame(n, pScene);
}
