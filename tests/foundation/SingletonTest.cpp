/*
 * Checks the rules of a component singleton that keeps its first instance. The first component to
 * wake registers and moves to the keep-alive scene; a later one logs an error and is destroyed
 * when the frame ends. A read with nothing registered looks through the scenes and adopts what it
 * finds, or logs and yields null. Each component type has its own registration, and stepping
 * `engine_` is what ends a frame and carries out the deferred destruction.
 */
#include <gtest/gtest.h>

#include "foundation/Singleton.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace TeamplateGame {
namespace {

class Announcer : public Singleton<Announcer> {
 public:
  TIDECROSS_CLONEABLE(Announcer)
};

// A derived component that skips the base's Awake, so it is in the scene unregistered.
class Latecomer : public Singleton<Latecomer> {
 public:
  TIDECROSS_CLONEABLE(Latecomer)
  void Awake() override {}
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SceneManager::AddToBuild("Empty", [](platform::Scene&) {});
    platform::SceneManager::AddToBuild("Other", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Empty");
  }
  platform::Engine engine_;
};

TEST_F(SingletonTest, FirstRegistersWithItsIdAndSurvivesLoads) {
  platform::GameObject* object = platform::GameObject::Create("Languages");
  Announcer* first = object->AddComponent<Announcer>();
  EXPECT_TRUE(Singleton<Announcer>::HasInstance());
  EXPECT_EQ(Announcer::instance(), first);
  EXPECT_EQ(first->InstanceID, std::to_string(first->Id()));
  platform::SceneManager::LoadScene("Other");
  engine_.Step(0.016f);
  EXPECT_EQ(Announcer::instance(), first);
  EXPECT_EQ(object->GetScene(), &platform::SceneManager::KeepAliveScene());
}

TEST_F(SingletonTest, ASecondLogsAndIsDestroyedAtTheEndOfTheFrame) {
  Announcer* first = platform::GameObject::Create("Languages")->AddComponent<Announcer>();
  platform::LogCapture log;
  platform::GameObject* secondObject = platform::GameObject::Create("Languages(2)");
  // The Ref turns false once its object is destroyed, so it can still be tested after the step,
  // when `secondObject` would dangle.
  platform::Ref<platform::GameObject> second = secondObject->GetRef();
  Announcer* secondComponent = secondObject->AddComponent<Announcer>();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "[Singelton]Destroying: Languages(2) New InstanceID :" +
                                                          std::to_string(secondComponent->Id()) +
                                                          " Old :" + std::to_string(first->Id())));
  EXPECT_TRUE(second) << "Singleton destroys at the end of the frame, not at once";
  // The rejected component gets no InstanceID, because only registration fills it in.
  EXPECT_TRUE(secondComponent->InstanceID.empty());
  engine_.Step(0.016f);
  EXPECT_FALSE(second);
  EXPECT_EQ(Announcer::instance(), first);
}

TEST_F(SingletonTest, ReadingWithNoneRegisteredAdoptsOneFromTheScenesOrLogs) {
  platform::LogCapture log;
  EXPECT_EQ(Latecomer::instance(), nullptr);
  EXPECT_FALSE(Singleton<Latecomer>::HasInstance());
  // The whole log is compared, so the read must write exactly this one line and HasInstance must
  // write none.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{
                             "<color=green> The Object  Latecomer Not Created as Singleton </color>"});
  Latecomer* found = platform::GameObject::Create("Late")->AddComponent<Latecomer>();
  // Awake did nothing here, so this read is what finds the component, registers it and fills in
  // its InstanceID. The checks below depend on it running first.
  EXPECT_EQ(Latecomer::instance(), found);
  EXPECT_TRUE(Singleton<Latecomer>::HasInstance());
  EXPECT_EQ(found->InstanceID, std::to_string(found->Id()));
  EXPECT_EQ(found->gameObject().GetScene(), &platform::SceneManager::KeepAliveScene());
}

TEST_F(SingletonTest, ADestroyedInstanceReadsAsAbsent) {
  Announcer* first = platform::GameObject::Create("Languages")->AddComponent<Announcer>();
  // Immediate destruction needs no step, so the next component must register as a first one and
  // not be turned away as a duplicate.
  platform::DestroyImmediate(&first->gameObject());
  EXPECT_FALSE(Singleton<Announcer>::HasInstance());
  Announcer* next = platform::GameObject::Create("Languages")->AddComponent<Announcer>();
  EXPECT_EQ(Announcer::instance(), next);
}

}  // namespace
}  // namespace TeamplateGame
