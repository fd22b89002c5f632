/*
 * Lays out a fixed driving area and returns pointers to its objects. Build makes the ground
 * through BuildGround, then adds the ramp, pool and tow box at the header's positions. Of the
 * four, only the tow box gets a Rigidbody.
 */
#include "samples/VehicleTestbed.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WaterVolume.h"

namespace samples {

using namespace platform;

GameObject* VehicleTestbed::BuildGround(float h) {
  GameObject* ground = GameObject::Create("Ground");
  // The index order 0, 2, 1 gives a normal along +y, so both triangles face up.
  ground->AddComponent<MeshCollider>()->SetMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}},
                                                {0, 2, 1, 0, 3, 2});
  return ground;
}

VehicleTestbed VehicleTestbed::Build() {
  VehicleTestbed bed;
  bed.ground = BuildGround();

  // A wedge climbing towards -z: 8 m long, 1.5 m high at its far end, then a drop.
  bed.ramp = GameObject::Create("Ramp");
  bed.ramp->transform().Position(kRampAt);
  bed.ramp->AddComponent<MeshCollider>()->SetMesh(
      {{-3, 0, 4}, {3, 0, 4}, {3, 1.5f, -4}, {-3, 1.5f, -4}, {-3, 0, -4}, {3, 0, -4}},
      {0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4, 0, 3, 4, 1, 5, 2});

  bed.pool = GameObject::Create("Pool");
  bed.pool->transform().Position(kPoolAt);
  bed.pool->AddComponent<WaterVolume>()->size = {30.0f, 1.5f, 30.0f};
  auto* trigger = bed.pool->AddComponent<BoxCollider>();
  trigger->Size({30.0f, 1.5f, 30.0f});
  // The pool object sits at the water surface, y = 1.5, so a centre 0.75 m lower makes the trigger
  // span y 0 to 1.5.
  trigger->Center({0.0f, -0.75f, 0.0f});
  trigger->IsTrigger(true);

  bed.box = GameObject::Create("TowBox");
  bed.box->transform().Position(kBoxAt);
  bed.box->AddComponent<BoxCollider>()->Size(glm::vec3(1.0f));
  Rigidbody* rb = bed.box->AddComponent<Rigidbody>();
  rb->Mass(150.0f);
  rb->Drag(0.1f);
  return bed;
}

}  // namespace samples
