#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Object.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

class LifecycleTest : public EngineTest {
 protected:
  Strings log_;
};

TEST_F(LifecycleTest, CallsHooksInOrderOverAComponentsLife) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(&log_, "a");
  EXPECT_EQ(log_, (Strings{"a.Awake", "a.OnEnable"}));
  log_.clear();
  Frames(1, 0.02f);
  EXPECT_EQ(log_, (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  log_.clear();
  Destroy(go);
  EXPECT_TRUE(log_.empty()) << "Destroy waits for the end of the frame";
  Frames(1, 0.0f);
  EXPECT_EQ(log_, (Strings{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

}  // namespace
}  // namespace platform::testing
