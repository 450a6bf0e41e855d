// The second game's collision pass, which its battle scene runs as its override of
// ZVScene::Collide: a bounded table of the colliding objects with a cheap box
// pre-filter in whole units, the second game's collision flags (NotCollide,
// PlayerCanShootMe), pick-ups taken by the player, attack and collision-damage
// events, avoidance pushes, and the table rebuilt after every contact (its events may
// add and delete objects; those taken out of play are left out).
#pragma once

class G3DCamera;
class ZVScene;

namespace game2 {

void CollidePass2(ZVScene& scene, G3DCamera* camera);

}  // namespace game2
