// The map scene's layout switch and the shuffler.
#include <set>
#include <vector>

#include "LevelFixture.h"
#include "gameplay/levels/LevelsActive.h"
#include "gameplay/levels/RandomSortElements.h"
#include "platform/core/Random.h"

namespace TeamplateGame::test {
namespace {

// Neither test calls Level(): each puts the component under test on a bare parent with named
// children and runs one frame, then reads the children back.
class LevelObjectsTest : public LevelFixture {
 protected:
  // Children are named C0, C1 and so on in creation order, so a name tells where a child started.
  platform::GameObject* Parent(int children) {
    platform::GameObject* parent = platform::GameObject::Create("Parent");
    for (int i = 0; i < children; ++i) Child(*parent, "C" + std::to_string(i));
    return parent;
  }
  static std::vector<std::string> Names(const platform::GameObject& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.transform().ChildCount(); ++i)
      names.push_back(parent.transform().GetChild(i)->gameObject().Name());
    return names;
  }
};

TEST_F(LevelObjectsTest, TheLayoutOfTheLevelsPositionInItsMapIsTheOnlyOneShown) {
  Managers();
  // Covers the first, a middle and the last position of a map, then later maps: 13 shows child 3
  // and 29 shows child 9. Index 30 is one past the thirty records and still wraps to child 0.
  for (int index : {0, 4, 9, 13, 29, 30}) {
    levels_->CurrentLevelIndex = index;
    platform::GameObject* layouts = Parent(10);
    layouts->AddComponent<LevelsActive>();
    Steps();
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(layouts->transform().GetChild(i)->gameObject().ActiveSelf(), i == index % 10)
          << index << " child " << i;
  }
}

TEST_F(LevelObjectsTest, TheFirstChildLandsAnywhereAndTheOthersKeepTheirOrder) {
  std::set<int> landed;
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    // Fixed seeds make the 64 shuffles the same on each run, so a failure can be repeated.
    platform::Random::Seed(seed);
    platform::GameObject* parent = Parent(4);
    parent->AddComponent<RandomSortElements>();
    Steps();
    std::vector<std::string> names = Names(*parent);
    const auto at = std::find(names.begin(), names.end(), "C0");
    ASSERT_NE(at, names.end());
    // The position is taken before the erase, which invalidates the iterator. Removing C0 then
    // leaves the other three to be compared in order.
    landed.insert(int(at - names.begin()));
    names.erase(at);
    EXPECT_EQ(names, (std::vector<std::string>{"C1", "C2", "C3"}));
  }
  EXPECT_EQ(landed, (std::set<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace TeamplateGame::test
