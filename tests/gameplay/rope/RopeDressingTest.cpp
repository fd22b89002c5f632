// The rope's names are the content's, and the dressing finds the anchor and the towables.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "gameplay/rope/DrawRope.h"
#include "gameplay/rope/FollowOtherTarget.h"
#include "gameplay/rope/RopeDressing.h"
#include "gameplay/rope/RopeNames.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame {
namespace {

using platform::GameObject;

// Compares the names compiled into RopeNames with the content's JSON, then runs the dressing over
// small hand-made hierarchies to see which objects it picks. Content reads the file anew on each
// call, and a missing or malformed one makes parse throw, which fails the test.
nlohmann::json Content(const std::string& file) {
  std::ifstream in(platform::Application::ContentPath() + "/" + file);
  return nlohmann::json::parse(in);
}

TEST(RopeDressingTest, NamesAreThoseOfTheContent) {
  const nlohmann::json naming = Content("naming.json");
  EXPECT_EQ(naming.at("map").at("tieLayer"), RopeNames::kRopePlaceLayer);
  EXPECT_EQ(naming.at("map").at("tiePoint"), RopeNames::kTiePoint);
  // The content holds a pattern ending in {i} and the code only the part before it, so the two are
  // joined before comparing.
  EXPECT_EQ(naming.at("map").at("towable"), std::string(RopeNames::kTowablePrefix) + "{i}");
  EXPECT_EQ(naming.at("car").at("ropeAnchor"), RopeNames::kRopeAnchor);
  EXPECT_TRUE(Content("layers.json").at("layers").contains(RopeNames::kRopePlaceLayer));
}

// Returns the new object so that calls can nest: Child("RopeAnchor", Child("CarModel", car))
// builds Car, CarModel, RopeAnchor from the top down.
GameObject* Child(const std::string& name, GameObject* parent) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent->transform(), false);
  return go;
}

TEST(RopeDressingTest, TheAnchorGetsAHiddenRopeAndEveryTowableRootAFollower) {
  platform::test::HeadlessWorld world({.physics = true});
  GameObject* car = GameObject::Create("Car");
  GameObject* anchor = Child("RopeAnchor", Child("CarModel", car));
  EXPECT_TRUE(RopeDressing::DressAnchor(*car));
  ASSERT_NE(anchor->GetComponent<DrawRope>(), nullptr);
  EXPECT_FALSE(anchor->GetComponent<platform::LineRenderer>()->Enabled());
  EXPECT_FALSE(RopeDressing::DressAnchor(*GameObject::Create("Bare")));

  GameObject* map = GameObject::Create("Level1");
  GameObject* layout = Child("Level_4", map);
  // An inactive layout must be searched too, or its log would miss its follower and the count
  // below would be 1.
  layout->SetActive(false);
  GameObject* log = Child("Tow_0_L4", layout);
  GameObject* part = Child("Tow_0_L4_Bark", log);  // a towable's own part
  GameObject* boat = Child("Tow_0_L7", Child("Level_7", map));
  // Three objects carry a Tow_ name, but the bark lies under the log and is part of it, which
  // leaves the log and the boat.
  EXPECT_EQ(RopeDressing::DressTowables(*map), 2);
  for (GameObject* tow : {log, boat}) {
    ASSERT_NE(tow->GetComponent<FollowOtherTarget>(), nullptr);
    EXPECT_FALSE(tow->GetComponent<FollowOtherTarget>()->Enabled());
  }
  EXPECT_EQ(part->GetComponent<FollowOtherTarget>(), nullptr);
}

}  // namespace
}  // namespace TeamplateGame
