/*
 * Checks how a Transform hierarchy turns local poses into world poses and back, and what
 * reparenting, searching, sibling order and version numbers do. The hierarchy tests share one pair
 * from the fixture, a child under a parent that is moved, turned and scaled, so a wrong order of
 * composition shows up in the numbers. Tests of a lone object create their own. Two parameterized
 * suites run one body over the reparent modes and over sets of Euler angles.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/base/LogCapture.h"

namespace platform::testing {
namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

// Positive yaw is counter-clockwise seen from above: 90 turns -Z to -X, and -90 turns +X to +Z.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class TransformTest : public EngineTest {
 protected:
  // The parent is created before the child because parent_ is declared first; the sibling index
  // expected after unparenting depends on that order.
  TransformTest()
      : parent_(GameObject::Create("parent")->transform()), child_(GameObject::Create("child")->transform()) {
    parent_.Position({10, 0, 0});
    parent_.Rotation(Yaw(90.0f));
    parent_.LocalScale({2, 2, 2});
    // With false the child keeps its identity local pose and takes on the parent's scale. With
    // true it would keep its world scale of 1, so its local scale would become 0.5 and LossyScale
    // would not read 2.
    child_.SetParent(&parent_, false);
    child_.LocalPosition({1, 0, 0});
  }
  Transform& parent_;
  Transform& child_;
};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
  // +X turned 90 degrees about +Y is -Z, times a scale of 2.
  ExpectNear(child_.Position(), {10, 0, -2});
  ExpectNear(child_.LossyScale(), {2, 2, 2});
  ExpectNear(parent_.TransformPoint({1, 0, 0}), child_.Position());
  ExpectNear(parent_.InverseTransformPoint(child_.Position()), {1, 0, 0});
  ExpectNear(parent_.TransformDirection({1, 0, 0}), {0, 0, -1});
  ExpectNear(parent_.InverseTransformDirection({0, 0, -1}), {1, 0, 0});
  // The offset from the parent is (0, 4, 0), which lies on the yaw axis, so only the division by
  // the scale of 2 changes it.
  child_.Position({10, 4, 0});
  ExpectNear(child_.LocalPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ForwardIsMinusZAndLookAtTurnsForwardToTheTarget) {
  Transform& t = GameObject::Create("eye")->transform();
  ExpectNear(t.Forward(), {0, 0, -1});
  ExpectNear(t.Right(), {1, 0, 0});
  ExpectNear(t.Up(), {0, 1, 0});
  t.Position({1, 1, 1});
  t.LookAt({4, 1, 5});
  ExpectNear(t.Forward(), glm::normalize(glm::vec3(3, 0, 4)));
  ExpectNear(t.Up(), {0, 1, 0});
  // The direction (0, 8, 0) is parallel to world up, so a sideways axis taken from their cross
  // product would have no length.
  t.LookAt({1, 9, 1});  // straight up: still a valid rotation
  ExpectNear(t.Forward(), {0, 1, 0});
}

struct ReparentCase {
  const char* name;
  bool worldPositionStays;
};

class Reparent : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsTheWorldPoseOrTheLocalOne) {
  Transform& other = GameObject::Create("other")->transform();
  other.Position({0, 5, 0});
  other.Rotation(Yaw(-90.0f));
  const glm::vec3 world = child_.Position();
  const glm::vec3 local = child_.LocalPosition();
  const glm::vec3 lossy = child_.LossyScale();
  child_.SetParent(&other, GetParam().worldPositionStays);
  if (GetParam().worldPositionStays) {
    ExpectNear(child_.Position(), world);
    // The new parent has scale 1, so holding the world scale at 2 takes a local scale of 2 instead
    // of 1.
    ExpectNear(child_.LossyScale(), lossy);
    ExpectNear(child_.Forward(), parent_.Forward());
  } else {
    ExpectNear(child_.LocalPosition(), local);
    // (1, 0, 0) turned by -90 degrees is (0, 0, 1), which puts the child at (0, 5, 1).
    ExpectNear(child_.Position(), other.TransformPoint(local));
  }
  EXPECT_EQ(parent_.ChildCount(), 0);
  EXPECT_EQ(other.ChildCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reparent,
                         ::testing::Values(ReparentCase{"WorldStays", true},
                                           ReparentCase{"LocalStays", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, RefusesToParentUnderItselfOrADescendant) {
  LogCapture capture;
  parent_.SetParent(&child_);
  parent_.SetParent(&parent_);
  EXPECT_EQ(parent_.Parent(), nullptr);
  EXPECT_EQ(child_.Parent(), &parent_);
  // Both refusals log the same text, the one for a descendant and the one for the object itself,
  // and leave the links as they were.
  EXPECT_EQ(capture.Count("cannot make \"parent\" a child of itself"), 2);
}

TEST_F(TransformTest, UnparentingMakesARootOfTheSameScene) {
  // Without a second argument SetParent keeps the world pose, hence the unchanged (10, 0, -2)
  // below.
  child_.SetParent(nullptr);
  EXPECT_EQ(child_.Parent(), nullptr);
  EXPECT_EQ(child_.gameObject().GetScene(), parent_.gameObject().GetScene());
  ExpectNear(child_.Position(), {10, 0, -2});
  EXPECT_EQ(child_.GetSiblingIndex(), 1);
}

struct EulerCase {
  glm::vec3 degrees;
};

class EulerRoundTrip : public TransformTest, public ::testing::WithParamInterface<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackTheAnglesItWasGiven) {
  Transform& t = GameObject::Create("t")->transform();
  t.EulerAngles(GetParam().degrees);
  ExpectNear(t.EulerAngles(), GetParam().degrees);
  t.LocalEulerAngles(GetParam().degrees);
  ExpectNear(t.LocalEulerAngles(), GetParam().degrees);
}

// Angles read back in 0..360, so a case has to say 350 where -10 would be the same turn.
INSTANTIATE_TEST_SUITE_P(Cases, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{0, 90, 0}}, EulerCase{{30, 0, 0}},
                                           EulerCase{{0, 0, 45}}, EulerCase{{10, 200, 30}},
                                           EulerCase{{350, 10, 5}}));

TEST_F(TransformTest, EulerYawTurnsForwardTowardsMinusX) {
  Transform& t = GameObject::Create("t")->transform();
  t.EulerAngles({0, 90, 0});
  ExpectNear(t.Forward(), {-1, 0, 0});
  t.EulerAngles({0, -90, 0});
  EXPECT_NEAR(t.EulerAngles().y, 270.0f, kEps) << "angles read back in 0..360";
}

TEST_F(TransformTest, TranslateAndRotateWorkInLocalAxesByDefault) {
  Transform& t = GameObject::Create("t")->transform();
  t.Rotation(Yaw(90.0f));
  // After the yaw, local -Z is world -X. The second call passes true and moves along world -Z
  // instead.
  t.Translate({0, 0, -1});
  ExpectNear(t.Position(), {-1, 0, 0});
  t.Translate({0, 0, -1}, true);
  ExpectNear(t.Position(), {-1, 0, -1});
  t.Rotate({0, 90, 0});
  ExpectNear(t.Forward(), {0, 0, 1});
}

TEST_F(TransformTest, FindWalksPathsAndFindDeepSearchesDepthFirst) {
  Transform& grandchild = GameObject::Create("wheel")->transform();
  grandchild.SetParent(&child_);
  Transform& direct = GameObject::Create("wheel")->transform();
  direct.SetParent(&parent_);
  EXPECT_EQ(parent_.Find("child/wheel"), &grandchild);
  EXPECT_EQ(parent_.Find("wheel"), &direct);
  EXPECT_EQ(parent_.Find("child/none"), nullptr);
  EXPECT_EQ(parent_.Find(""), nullptr);
  // Depth first goes down into child_, the first child, before it looks at direct; breadth first
  // would return direct.
  EXPECT_EQ(parent_.FindDeep("wheel"), &grandchild);
  EXPECT_EQ(grandchild.Root(), &parent_);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  Transform& second = GameObject::Create("second")->transform();
  second.SetParent(&parent_);
  EXPECT_EQ(second.GetSiblingIndex(), 1);
  second.SetSiblingIndex(0);
  EXPECT_EQ(parent_.GetChild(0), &second);
  EXPECT_EQ(parent_.GetChild(1), &child_);
  EXPECT_EQ(parent_.GetChild(2), nullptr);
}

TEST_F(TransformTest, VersionChangesWhenAnAncestorMoves) {
  const uint64_t before = child_.Version();
  const uint64_t parentBefore = parent_.Version();
  (void)child_.Position();
  EXPECT_EQ(child_.Version(), before) << "reading does not bump";
  parent_.Translate({0, 1, 0});
  // The child's own local values were not written, yet its version must change, so that anyone
  // caching its world pose notices.
  EXPECT_NE(child_.Version(), before);
  const uint64_t childMoved = child_.Version();
  child_.LocalPosition({2, 0, 0});
  EXPECT_NE(child_.Version(), childMoved);
  EXPECT_NE(parent_.Version(), parentBefore);
  // The parent now stands at (10, 1, 0), and local x 2 times scale 2 gives 4 along -Z.
  ExpectNear(child_.Position(), {10, 1, -4});
}

}  // namespace
}  // namespace platform::testing
