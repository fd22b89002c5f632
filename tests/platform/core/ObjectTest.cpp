/*
 * Checks how object trees are built from templates, cloned, looked up and referred to by handles.
 * BuildCar supplies the common tree, a Body with four wheels under it, either called directly or
 * registered as a template for Instantiate. Body and Tagged record what they see in Awake, so a
 * test can tell afterwards whether Awake ran before or after the tree, the pose and the hook's
 * changes were in place. The Ref tests destroy objects and check that old handles read null even
 * when a new object takes the freed slot.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace platform::testing {
namespace {

// The default differs from the 0.4 that BuildCar sets, so a clone that lost its fields would show
// 0.3.
class Wheel : public Component {
 public:
  TIDECROSS_CLONEABLE(Wheel)
  float radius = 0.3f;
};

// Counts the wheels under it in Awake: Awake must see the whole tree.
class Body : public Component {
 public:
  TIDECROSS_CLONEABLE(Body)
  void Awake() override {
    // The true argument counts inactive wheels as well, so hiding one doesn't change the result.
    wheelsAtAwake = static_cast<int>(gameObject().GetComponentsInChildren<Wheel>(true).size());
  }
  // -1 means Awake has not run, which a plain 0 could not tell apart from finding no wheels.
  int wheelsAtAwake = -1;
};

// Body is added before any wheel exists, so an Awake run at that moment would count 0. A count of
// 4 therefore shows that Awake waited for the finished tree.
GameObject* BuildCar() {
  GameObject* car = GameObject::Create("Car");
  car->AddComponent<Body>();
  for (const char* name : {"FL", "FR", "RL", "RR"}) {
    GameObject* wheel = GameObject::Create(name);
    wheel->AddComponent<Wheel>()->radius = 0.4f;
    wheel->transform().SetParent(&car->transform(), false);
    wheel->transform().LocalPosition({1, 0, 0});
  }
  return car;
}

class ObjectTest : public EngineTest {};

TEST_F(ObjectTest, TemplateInstantiateRunsAwakeOnceTheWholeTreeIsBuilt) {
  Resources::Register("Cars/Test", BuildCar);
  ASSERT_TRUE(Resources::Has("Cars/Test"));
  GameObject* car =
      Instantiate("Cars/Test", {5, 0, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetComponent<Body>()->wheelsAtAwake, 4);
  EXPECT_NEAR(glm::distance(car->transform().Position(), glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
  // The first wheel sits one metre along the car's right, which now points to -Z.
  EXPECT_NEAR(glm::distance(car->transform().GetChild(0)->Position(), glm::vec3(5, 0, -1)), 0.0f, 1e-5f);
}

// Records in Awake the tag it was given, and where its object stood.
class Tagged : public Component {
 public:
  TIDECROSS_CLONEABLE(Tagged)
  void Awake() override {
    tagAtAwake = tag;
    positionAtAwake = transform().Position();
  }
  int tag = 0;
  // This and the position below start at values the tests never set, so a skipped Awake can't pass
  // for a correct one.
  int tagAtAwake = -1;
  glm::vec3 positionAtAwake{-1.0f};
};

TEST_F(ObjectTest, TheHookBeforeAwakeSeesThePlacedRootAndAwakeSeesWhatItSet) {
  Resources::Register("Cars/Tagged", [] {
    GameObject* car = BuildCar();
    car->AddComponent<Tagged>();
    return car;
  });
  int hookRuns = 0;
  // The quaternion is the identity, given as w, x, y, z. The hook runs after the root is placed
  // and before Awake, which leaves room to fill in fields that Awake will read.
  GameObject* car = Instantiate("Cars/Tagged", {2, 0, 0}, glm::quat(1, 0, 0, 0), [&](GameObject& root) {
    ++hookRuns;
    EXPECT_EQ(root.transform().Position(), glm::vec3(2, 0, 0)) << "placed before the hook";
    EXPECT_EQ(root.GetComponent<Tagged>()->tagAtAwake, -1) << "nothing awake yet";
    root.GetComponent<Tagged>()->tag = 42;
  });
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(hookRuns, 1);
  // 42 was set inside the hook. Had Awake run first, it would have recorded the default tag 0.
  EXPECT_EQ(car->GetComponent<Tagged>()->tagAtAwake, 42);
  EXPECT_EQ(car->GetComponent<Tagged>()->positionAtAwake, glm::vec3(2, 0, 0));
  EXPECT_EQ(car->GetComponent<Body>()->wheelsAtAwake, 4);

  LogCapture capture;
  // With no template there is no root to pass on, so the call returns null and the hook's counter
  // stays at 1.
  EXPECT_EQ(Instantiate("Cars/None", {}, glm::quat(1, 0, 0, 0), [&](GameObject&) { ++hookRuns; }), nullptr);
  EXPECT_EQ(hookRuns, 1) << "no hook for a template that built nothing";
}

TEST_F(ObjectTest, UnknownTemplateIsAnError) {
  LogCapture capture;
  EXPECT_EQ(Instantiate("Cars/None"), nullptr);
  EXPECT_FALSE(Resources::Has("Cars/None"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no template is registered at \"Cars/None\""));
}

TEST_F(ObjectTest, CloneCopiesFieldsTreeFlagsAndPoseAndAwakesAfterTheBuild) {
  GameObject* original = BuildCar();
  original->Tag("Player");
  original->Layer(8);
  original->transform().Position({1, 2, 3});
  // The inactive flag goes on the second wheel's object and the disabled flag on the first wheel's
  // component, so the copy has to carry the two kinds of flag separately.
  original->transform().GetChild(1)->gameObject().SetActive(false);
  original->transform().GetChild(0)->gameObject().GetComponent<Wheel>()->Enabled(false);

  GameObject* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Car(Clone)");
  EXPECT_EQ(copy->Tag(), "Player");
  EXPECT_EQ(copy->Layer(), 8);
  EXPECT_EQ(copy->transform().Position(), glm::vec3(1, 2, 3));
  // The clone's Body counts afresh in its own Awake. It finds 4 although one copied wheel is
  // inactive, because the count includes inactive objects.
  EXPECT_EQ(copy->GetComponent<Body>()->wheelsAtAwake, 4);
  ASSERT_EQ(copy->transform().ChildCount(), 4);
  EXPECT_EQ(copy->transform().GetChild(0)->gameObject().Name(), "FL");
  EXPECT_FALSE(copy->transform().GetChild(0)->gameObject().GetComponent<Wheel>()->Enabled());
  EXPECT_FALSE(copy->transform().GetChild(1)->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(copy->transform().GetChild(2)->gameObject().GetComponent<Wheel>()->radius, 0.4f);
  EXPECT_NE(copy->Id(), original->Id());
}

TEST_F(ObjectTest, RefOfAReusedSlotStaysNull) {
  GameObject* first = GameObject::Create("first");
  Ref<GameObject> stale = first->GetRef();
  const uint32_t slot = first->HandleSlot();
  DestroyImmediate(first);
  // The freed slot is taken by the next object; the old handle must not see it.
  GameObject* second = GameObject::Create("second");
  // An ASSERT because the rest is meaningless unless the slot really is reused. With the same slot
  // number, only something more than the slot can tell the old handle from the new one.
  ASSERT_EQ(second->HandleSlot(), slot);
  EXPECT_EQ(stale.Get(), nullptr);
  Ref<GameObject> fresh = second->GetRef();
  EXPECT_EQ(fresh.Get(), second);
  // A handle to a derived type converts to a handle to its base and still resolves.
  Ref<Component> base = Ref<Wheel>(second->AddComponent<Wheel>());
  EXPECT_NE(base.Get(), nullptr);
}

// Handles compare by what they resolve to now: a handle whose target is gone equals null.
TEST_F(ObjectTest, RefComparesByItsTargetNow) {
  GameObject* kept = GameObject::Create("kept");
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  const Ref<GameObject> toKept = kept->GetRef(), alsoToKept(kept), toFirst = first->GetRef(),
                        toSecond = second->GetRef();
  const Ref<GameObject> none;
  struct Row {
    const char* what;
    bool equal;
    bool expected;
  };
  // The comparisons are evaluated while the list is being built, not in the loop. This list must
  // therefore be built before the objects are destroyed, and the second one after.
  const std::vector<Row> live{
      {"two handles to one live object", toKept == alsoToKept, true},
      {"handles to two live objects", toFirst == toSecond, false},
      {"a live handle and null", toFirst == nullptr, false},
      {"an empty handle and null", none == nullptr, true},
      {"a live handle and its raw pointer", toKept == kept, true},
      {"a live handle and another raw pointer", toFirst == kept, false},
      {"a live handle and an empty one", toKept == none, false},
  };
  for (const Row& row : live) EXPECT_EQ(row.equal, row.expected) << row.what;

  DestroyImmediate(first);
  DestroyImmediate(second);
  const std::vector<Row> afterwards{
      {"a handle to a destroyed object and null", toFirst == nullptr, true},
      {"null and a handle to a destroyed object", nullptr == toFirst, true},
      {"a handle to a destroyed object is not non-null", toFirst != nullptr, false},
      {"handles to two different destroyed objects", toFirst == toSecond, true},
      {"a destroyed handle and an empty one", toSecond == none, true},
      {"a destroyed handle and a live one", toFirst == toKept, false},
      {"a destroyed handle and a null raw pointer", toFirst == static_cast<GameObject*>(nullptr), true},
  };
  for (const Row& row : afterwards) EXPECT_EQ(row.equal, row.expected) << row.what;
  // The slot's next tenant is a different object: the old handle still reads null.
  GameObject* tenant = GameObject::Create("tenant");
  EXPECT_FALSE(toFirst == tenant);
  EXPECT_FALSE(toSecond == tenant);
  EXPECT_TRUE(toFirst == nullptr);
}

struct FindCase {
  const char* name;
  bool includeInactive;
  size_t wheels;
};

class FindObjects : public ObjectTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindObjects, SkipInactiveObjectsUnlessAsked) {
  GameObject* car = BuildCar();
  car->transform().GetChild(0)->gameObject().SetActive(false);
  GameObject* parked = BuildCar();
  parked->SetActive(false);
  // Two cars have eight wheels. The first car has one switched off, and the parked car hides its
  // four without touching their own flags, so three are left when inactive objects are skipped.
  EXPECT_EQ(FindObjectsOfType<Wheel>(GetParam().includeInactive).size(), GetParam().wheels);
  EXPECT_NE(FindObjectOfType<Wheel>(GetParam().includeInactive), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindObjects,
                         ::testing::Values(FindCase{"ActiveOnly", false, 3},
                                           FindCase{"IncludeInactive", true, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectTest, FindByNameOrPathSeesOnlyActiveObjects) {
  GameObject* car = BuildCar();
  EXPECT_EQ(Find("Car"), car);
  EXPECT_EQ(Find("Car/RL"), &car->transform().Find("RL")->gameObject());
  EXPECT_EQ(Find("Car/XX"), nullptr);
  // The car stays active here, so it is the last part of the path that makes the lookup fail.
  car->transform().Find("RL")->gameObject().SetActive(false);
  EXPECT_EQ(Find("Car/RL"), nullptr);
  car->SetActive(false);
  EXPECT_EQ(Find("Car"), nullptr);
}

TEST_F(ObjectTest, ComponentLookupsWalkSelfThenChildrenOrParents) {
  GameObject* car = BuildCar();
  GameObject* wheel = &car->transform().GetChild(2)->gameObject();
  EXPECT_EQ(wheel->GetComponentInParent<Body>(), car->GetComponent<Body>());
  EXPECT_EQ(car->GetComponentInChildren<Wheel>(),
            car->transform().GetChild(0)->gameObject().GetComponent<Wheel>());
  // Hiding the first wheel moves the search on to the second, so the lookup skips inactive
  // children instead of stopping at them.
  car->transform().GetChild(0)->gameObject().SetActive(false);
  EXPECT_EQ(car->GetComponentInChildren<Wheel>(),
            car->transform().GetChild(1)->gameObject().GetComponent<Wheel>());
  EXPECT_EQ(car->GetComponentsInChildren<Wheel>().size(), 3u);
  EXPECT_EQ(car->GetComponentsInChildren<Wheel>(true).size(), 4u);
  // The plain lookup stays on the object itself, so wheels on its children don't count.
  EXPECT_EQ(car->GetComponent<Wheel>(), nullptr);
}

}  // namespace
}  // namespace platform::testing
