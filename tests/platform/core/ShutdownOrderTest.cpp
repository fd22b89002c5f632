// Closing an engine: every object goes before the services it may still reach, also one an
// OnDisable let go of while its scene was unloading (a car dropping the log it towed).
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
namespace {

struct Witness {};  // a service whose presence the objects check

struct Seen {
  int destroyed = 0;
  bool serviceThere = true;
};
Seen seen;

class LetsGoOnDisable : public Component {
 public:
  TIDECROSS_CLONEABLE(LetsGoOnDisable)
  void OnDisable() override {
    if (GameObject* object = held.Get()) object->transform().SetParent(nullptr);
  }
  Ref<GameObject> held;
};

class NeedsTheService : public Component {
 public:
  TIDECROSS_CLONEABLE(NeedsTheService)
  ~NeedsTheService() override {
    ++seen.destroyed;
    seen.serviceThere = seen.serviceThere && FindService<Witness>() != nullptr;
  }
};

TEST(ShutdownOrder, AnObjectLetGoWhileItsSceneUnloadsIsDestroyedBeforeTheServices) {
  seen = {};
  {
    EngineConfig config;
    config.clock = std::make_shared<ManualClock>();
    Engine engine(config);
    engine.Service<Witness>();
    GameObject* car = GameObject::Create("Car");
    GameObject* log = GameObject::Create("Log");
    log->transform().SetParent(&car->transform());
    log->AddComponent<NeedsTheService>();
    car->AddComponent<LetsGoOnDisable>()->held = log;
    engine.Step(0.0f);
  }
  EXPECT_EQ(seen.destroyed, 1);
  EXPECT_TRUE(seen.serviceThere) << "the log outlived the engine's services";
}

}  // namespace
}  // namespace platform
