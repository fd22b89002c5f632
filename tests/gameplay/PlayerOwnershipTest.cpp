// The ownership question: every object offline, the provided answer online.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/PlayerOwnership.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame {
namespace {

// Owns what is named "Mine" or sits under it, as a room's views would.
class NamedOwnership : public PlayerOwnership {
 public:
  bool IsMine(const platform::GameObject& object) const override {
    for (const platform::Transform* t = &object.transform(); t; t = t->Parent())
      if (t->gameObject().Name() == "Mine") return true;
    return false;
  }
};

TEST(PlayerOwnershipTest, EveryObjectIsMineOfflineAndTheProvidedAnswerHoldsOnline) {
  platform::test::HeadlessWorld world;
  platform::GameObject* mine = platform::GameObject::Create("Mine");
  platform::GameObject* probe = platform::GameObject::Create("SinkProbe");
  probe->transform().SetParent(&mine->transform());
  platform::GameObject* theirs = platform::GameObject::Create("Theirs");
  EXPECT_TRUE(IsMine(*theirs));
  EXPECT_TRUE(IsMine(*probe));
  world.engine().Provide<PlayerOwnership>(std::make_unique<NamedOwnership>());
  EXPECT_TRUE(IsMine(*mine));
  EXPECT_TRUE(IsMine(*probe));
  EXPECT_FALSE(IsMine(*theirs));
}

}  // namespace
}  // namespace TeamplateGame
