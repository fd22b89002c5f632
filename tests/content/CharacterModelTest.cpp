// The on-foot character: its clips, its size, and a sinking probe that starts clear of its capsule.
#include <gtest/gtest.h>

#include <set>

#include "ContentFiles.h"

namespace content_test {
namespace {

// The tests share one pair of inputs: the character section of naming.json and the model it names.
// Node, clip and material names come from that table, so a rename has to be made in both table and
// model.
class CharacterModel : public ::testing::Test {
 protected:
  void SetUp() override {
    naming_ = LoadJson("naming.json")["character"];
    glb_ = LoadGlb(ContentDir() / "models" / (naming_["template"].get<std::string>() + ".glb"));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use root_ as a
    // valid node index.
    ASSERT_TRUE(glb_.ok) << glb_.error;
    root_ = SceneRoot(glb_.model, naming_["template"]);
    ASSERT_GE(root_, 0);
  }
  int Part(const std::string& name) const { return FindNode(glb_.model, root_, name); }
  nlohmann::json naming_;
  Glb glb_;
  int root_ = -1;
};

TEST_F(CharacterModel, HasEveryClip) {
  std::set<std::string> clips;
  for (const auto& a : glb_.model.animations) {
    clips.insert(a.name);
    EXPECT_FALSE(a.channels.empty()) << a.name << " moves nothing";
  }
  // The check runs one way: a listed clip must be in the model, while a clip the table does not
  // list is accepted here.
  for (const auto& clip : naming_["clips"])
    EXPECT_TRUE(clips.count(clip.get<std::string>())) << "missing clip " << clip;
}

TEST_F(CharacterModel, IsASkinnedFigureOfTheRightHeight) {
  const int mesh = Part(naming_["mesh"]);
  ASSERT_GE(mesh, 0);
  const auto& node = glb_.model.nodes[size_t(mesh)];
  ASSERT_GE(node.skin, 0) << "the character mesh must be skinned";
  EXPECT_GE(glb_.model.skins[size_t(node.skin)].joints.size(), 15u);
  const auto& pos =
      glb_.model
          .accessors[size_t(glb_.model.meshes[size_t(node.mesh)].primitives[0].attributes.at("POSITION"))];
  ASSERT_EQ(pos.maxValues.size(), 3u);
  // These are the mesh's own bounds, with no node transform applied. A table height of 1.8 accepts
  // 1.74 to 1.86.
  EXPECT_NEAR(pos.maxValues[1] - pos.minValues[1], naming_["height"].get<double>(), 0.06);
  EXPECT_NEAR(pos.minValues[1], 0.0, 0.03) << "feet stand on the origin";
  bool tint = false;
  for (const auto& m : glb_.model.materials) tint |= m.name == naming_["tintMaterial"];
  EXPECT_TRUE(tint) << "the player-colour material is missing";
}

TEST_F(CharacterModel, ProbeSitsAboveItsOwnCapsule) {
  const int capsule = Part(naming_["collider"]);
  const int probe = Part(naming_["sinkProbe"]);
  ASSERT_GE(capsule, 0);
  ASSERT_GE(probe, 0);
  const auto e = Extras(glb_.model.nodes[size_t(capsule)]);
  EXPECT_EQ(e.value("collider", ""), "capsule");
  // The capsule is centred on its node, so half the height is added: a centre at 0.9 with height
  // 1.8 gives a top of 1.8, and the probe must be strictly higher.
  const double top = Apply(FrameOf(glb_.model, root_, capsule), {0, 0, 0})[1] + e["height"].get<double>() / 2;
  EXPECT_GT(Apply(FrameOf(glb_.model, root_, probe), {0, 0, 0})[1], top);
  for (int i = 0; i < naming_["variantCount"].get<int>(); ++i) {
    std::string rel = naming_["variants"];
    rel.replace(rel.find("{i}"), 3, std::to_string(i));
    EXPECT_TRUE(std::filesystem::exists(ContentDir() / rel)) << rel;
  }
}

}  // namespace
}  // namespace content_test
