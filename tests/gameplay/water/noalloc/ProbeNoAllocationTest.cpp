// The sinking probes run every frame on every car: their frame's work allocates nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "gameplay/water/Sinking.h"
#include "gameplay/water/SinkingCar.h"
#include "gameplay/water/SinkingCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/HeadlessWorld.h"

namespace {
// Off while the world is built and while gtest reports, so their allocations stay out of the
// count.
bool g_counting = false;
int g_allocations = 0;
}  // namespace

// Replaces the global allocator for this test program only, to count allocations on demand.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // The default operator new[] forwards here, so arrays are counted as well. A size of 0 asks
  // malloc for 1 byte, because malloc(0) may return null while operator new must not.
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the malloc above must go back through free, in the sized form below too.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace TeamplateGame {
namespace {

using platform::GameObject;

TEST(ProbeNoAllocationTest, AFrameOfEveryProbeUnderWaterAndInTheOpenAllocatesNothing) {
  platform::test::HeadlessWorld world({.physics = true});
  platform::Layers::Register("WaterPlane", 8);
  GameObject* surface = GameObject::Create("WaterSurfaceCollider");
  surface->Layer(8);
  surface->transform().Position({0.0f, 5.0f, 0.0f});
  auto* box = surface->AddComponent<platform::BoxCollider>();
  // The surface covers x from -20 to 20, so a probe at x = 0 is beneath it and one at x = 60 is
  // clear of it.
  box->Size({40.0f, 0.2f, 40.0f});
  box->IsTrigger(true);
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<platform::BoxCollider>()->Size({1.8f, 1.0f, 4.0f});
  car->AddComponent<platform::Rigidbody>();
  GameObject* probe = GameObject::Create("SinkProbe");
  probe->transform().SetParent(&car->transform(), false);
  probe->transform().LocalPosition({0.0f, 1.5f, 0.0f});
  auto* carProbe = probe->AddComponent<SinkingCar>();
  auto* air = GameObject::Create("Head")->AddComponent<SinkingCharacter>();
  auto* plain = GameObject::Create("Log")->AddComponent<Sinking>();
  plain->WaterLayer(8);
  // Lets the new objects start up before anything is counted.
  world.Step(2);
  for (float x : {0.0f, 60.0f}) {  // under the surface, then in the open
    for (GameObject* go : {car, &air->gameObject(), &plain->gameObject()})
      go->transform().Position({x, 0.0f, 0.0f});
    // Steps the world after the move and before counting, so work caused by the new positions is
    // not charged to the probes.
    world.Step(1);
    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 100; ++frame) {
      // Update is called directly, which leaves the engine's own frame work out of the
      // measurement.
      carProbe->Update();
      air->Update();
      plain->Update();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0) << "at x = " << x;
  }
  // An Update that returned at once would also allocate nothing, so the car probe's timer must
  // have advanced.
  EXPECT_GT(carProbe->timeCout, 0.0f) << "the probes did run";
}

}  // namespace
}  // namespace TeamplateGame
