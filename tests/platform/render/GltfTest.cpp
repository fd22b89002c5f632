// Models from .glb files: what the loader keeps, and how it fails on bad files.
#include <gtest/gtest.h>

#include <type_traits>

#include "GlbBuilder.h"
#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/GltfLoader.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/NodeExtras.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"

namespace platform::test {
namespace {

::testing::AssertionResult SameColor(glm::vec4 a, glm::vec4 b) {
  // Each channel must differ by less than 1e-5. A plain == would trip over rounding in colour
  // conversions, and the failure text prints both colours.
  if (glm::all(glm::lessThan(glm::abs(a - b), glm::vec4(1e-5f)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs ("
                                       << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

tinygltf::Primitive Triangle(GlbBuilder& b, int material, float x = 0.0f) {
  // Each call appends three accessors to the builder: positions, normals, then indices. In a fresh
  // builder the positions are therefore accessor 0, which the bad-file test relies on. A material
  // of -1 means none.
  tinygltf::Primitive p;
  p.attributes["POSITION"] = b.Floats({x, 0, 0, x + 1, 0, 0, x, 1, 0}, TINYGLTF_TYPE_VEC3);
  p.attributes["NORMAL"] = b.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
  p.indices = b.Indices({0, 1, 2});
  p.material = material;
  p.mode = TINYGLTF_MODE_TRIANGLES;
  return p;
}

// A small car-like model: a two-material body with a lower LOD, a tire with a shape key,
// an inactive trigger with extras, and a skinned arm with a clip.
std::string CarGlb() {
  GlbBuilder b;
  // A roughness of 0.2, which the loader test expects back as a glossiness of 0.8.
  const int paint = b.Material("Paint", {1.0, 0.0, 0.0, 1.0}, 0.2);
  tinygltf::Image checker;  // a 2x2 picture: the paint's base colour map
  checker.width = checker.height = 2;
  checker.component = 4;
  checker.bits = 8;
  checker.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  checker.mimeType = "image/png";
  checker.image = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
  // The material reaches the picture through two indices: its base colour map names texture 0, and
  // that texture's source names image 0. Both lists are empty before this, so 0 is right for each.
  b.Model().images.push_back(checker);
  tinygltf::Texture texture;
  texture.source = 0;
  b.Model().textures.push_back(texture);
  b.Model().materials[paint].pbrMetallicRoughness.baseColorTexture.index = 0;
  const int glass = b.Material("Glass", {0.2, 0.3, 0.4, 0.5}, 0.0, true);
  // Tests address nodes and meshes by number, so the order of creation matters. Nodes: Car 0, Body
  // 1, Body_LOD1 2, Tire_FL 3, FinishLine 4, Hip 5, Arm 6, Figure 7. Meshes: body 0, lower LOD 1,
  // tire 2, skinned 3. Inserting one in between shifts the later numbers.
  const int car = b.Node("Car");
  tinygltf::Mesh body;
  body.name = "BodyMesh";
  body.primitives = {Triangle(b, paint), Triangle(b, glass, 2.0f)};
  b.Node("Body", car, b.Mesh(body));
  tinygltf::Mesh low;
  low.primitives = {Triangle(b, paint)};
  b.Node("Body_LOD1", car, b.Mesh(low));

  tinygltf::Mesh tire;
  tire.name = "Tire";
  tinygltf::Primitive tp = Triangle(b, paint);
  // A target stores offsets from the base positions, one per vertex: here all three move up by
  // 0.5.
  tp.targets.push_back({{"POSITION", b.Floats({0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0}, TINYGLTF_TYPE_VEC3)}});
  tire.primitives = {tp};
  // glTF itself has no field for shape key names. By convention they are a list in the mesh's
  // extras, in the order of the targets.
  tinygltf::Value::Array names{tinygltf::Value(std::string("Profile"))};
  tire.extras = tinygltf::Value(tinygltf::Value::Object{{"targetNames", tinygltf::Value(names)}});
  const int tireNode = b.Node("Tire_FL", car, b.Mesh(tire));
  // Set on the node, not the mesh, so it applies to this use of the mesh. It is in the file's 0 to
  // 1 range.
  b.Model().nodes[tireNode].weights = {0.25};

  const int trigger = b.Node("FinishLine", car);
  // Mixes value types on purpose: the layer is a number in a string and the trigger flag an
  // integer. "note" and "size" have no field of their own and must survive in the maps for other
  // values.
  b.Model().nodes[trigger].extras = tinygltf::Value(tinygltf::Value::Object{
      {"tag", tinygltf::Value(std::string("Finish"))},
      {"layer", tinygltf::Value(std::string("5"))},
      {"active", tinygltf::Value(false)},
      {"collider", tinygltf::Value(std::string("box"))},
      {"trigger", tinygltf::Value(1)},
      {"mass", tinygltf::Value(1200.0)},
      {"note", tinygltf::Value(std::string("start gate"))},
      {"size", tinygltf::Value(
                   tinygltf::Value::Array{tinygltf::Value(1.5), tinygltf::Value(0.5), tinygltf::Value(4)})}});

  const int hip = b.Node("Hip", car);
  const int arm = b.Node("Arm", hip);
  b.Model().nodes[arm].translation = {0.0, 1.0, 0.0};
  tinygltf::Primitive sp = Triangle(b, paint);
  // Four joint slots per vertex. The numbers index the skin's joint list, not the nodes: the first
  // vertex follows joint 0 (Hip), the other two joint 1 (Arm).
  sp.attributes["JOINTS_0"] = b.Joints({0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
  // Each vertex puts its full weight on its first slot, so the unused slots, which also name joint
  // 0, have no effect.
  sp.attributes["WEIGHTS_0"] = b.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, TINYGLTF_TYPE_VEC4);
  tinygltf::Mesh skinMesh;
  skinMesh.primitives = {sp};
  const int figure = b.Node("Figure", car, b.Mesh(skinMesh));
  tinygltf::Skin skin;
  // This order gives the joint numbers above their meaning and later the order of the renderer's
  // bones.
  skin.joints = {hip, arm};
  b.Model().skins.push_back(skin);
  b.Model().nodes[figure].skin = 0;

  tinygltf::Animation wave;
  wave.name = "Wave";
  tinygltf::AnimationSampler sampler;
  sampler.input = b.Floats({0.0f, 1.0f}, TINYGLTF_TYPE_SCALAR);
  // The arm's height goes from 1 to 2 in one second, so a looped time t gives y = 1 + t. The
  // animation test computes its expected values from this.
  sampler.output = b.Floats({0, 1, 0, 0, 2, 0}, TINYGLTF_TYPE_VEC3);
  sampler.interpolation = "LINEAR";
  wave.samplers.push_back(sampler);
  tinygltf::AnimationChannel channel;
  channel.sampler = 0;
  channel.target_node = arm;
  channel.target_path = "translation";
  wave.channels.push_back(channel);
  b.Model().animations.push_back(wave);
  return b.Write();
}

TEST(GltfLoader, KeepsNamesMaterialsShapeKeysSkinsClipsAndExtras) {
  // Loads from bytes, without a file. The second argument is a name for the model, which error
  // messages repeat.
  const Result<std::shared_ptr<ModelData>> result = GltfLoader::LoadMemory(CarGlb(), "car.glb");
  ASSERT_TRUE(result) << result.Error();
  const ModelData& m = *result.Value();
  std::vector<std::string> names;
  for (const ModelNode& n : m.nodes) names.push_back(n.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Car", "Body", "Body_LOD1", "Tire_FL", "FinishLine", "Hip",
                                             "Arm", "Figure"}));
  // Every other node was given a parent, so the car is the single root.
  ASSERT_EQ(m.roots, std::vector<int>{0});

  ASSERT_EQ(m.materials.size(), 2u);
  EXPECT_EQ(m.materials[0]->Name(), "Paint");
  EXPECT_TRUE(SameColor(m.materials[0]->color(), {1, 0, 0, 1}));
  // Glossiness is one minus the file's roughness: 1 - 0.2.
  EXPECT_NEAR(m.materials[0]->GetFloat("_Glossiness"), 0.8f, 1e-6f);
  const auto& mainTex = m.materials[0]->GetTexture("_MainTex");
  ASSERT_NE(mainTex, nullptr) << "the embedded picture became the paint's _MainTex";
  EXPECT_EQ(mainTex->Width(), 2);
  // Base colour maps hold sRGB values, so the loader has to mark the texture for conversion when
  // it is sampled.
  EXPECT_TRUE(mainTex->Srgb());
  EXPECT_EQ(mainTex->GetImage().Pixels(),
            (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}));
  EXPECT_EQ(m.materials[1]->Shader(), ShaderKind::Transparent);
  EXPECT_NEAR(m.materials[1]->color().a, 0.5f, 1e-6f);

  const ModelMesh& body = m.meshes[0];
  // The two primitives become one mesh with a sub-mesh each, and the material list runs parallel
  // to the sub-meshes.
  EXPECT_EQ(body.mesh->subMeshes.size(), 2u);
  EXPECT_EQ(body.materials, (std::vector<int>{0, 1}));
  // The first triangle owns vertices 0 to 2. The second one's index 0 must therefore be shifted by
  // 3, or it would draw the first triangle again.
  EXPECT_EQ(body.mesh->indices[3], 3u) << "the second primitive's indices follow its own vertices";

  const Mesh& tire = *m.meshes[2].mesh;
  ASSERT_EQ(tire.blendShapes.size(), 1u);
  EXPECT_EQ(tire.blendShapes[0].name, "Profile");
  EXPECT_EQ(tire.blendShapes[0].deltaPositions[1], glm::vec3(0, 0.5f, 0));
  // Still 0.25 in the loaded data; scaling to 0..100 happens when objects are made from it.
  EXPECT_EQ(m.nodes[3].blendShapeWeights, std::vector<float>{0.25f});

  ASSERT_EQ(m.skins.size(), 1u);
  // These are node numbers, Hip 5 and Arm 6, while the vertices keep positions within this list.
  EXPECT_EQ(m.skins[0].joints, (std::vector<int>{5, 6}));
  EXPECT_TRUE(m.meshes[3].mesh->Skinned());
  EXPECT_EQ(m.meshes[3].mesh->joints[1], glm::u16vec4(1, 0, 0, 0));

  const NodeExtrasData& extras = m.nodes[4].extras;
  EXPECT_EQ(extras.tag, "Finish");
  EXPECT_EQ(extras.layer, "5");
  EXPECT_EQ(extras.active, false);
  EXPECT_EQ(extras.collider, "box");
  // The file's integer 1 has been read as true.
  EXPECT_EQ(extras.trigger, true);
  EXPECT_EQ(extras.mass, 1200.0f);
  // Keys without a field of their own are kept by value type: strings in one map, number lists in
  // another.
  EXPECT_EQ(extras.other.at("note"), "start gate");
  EXPECT_EQ(extras.vectors.at("size"), (std::vector<float>{1.5f, 0.5f, 4.0f}));

  ASSERT_EQ(m.clips.size(), 1u);
  EXPECT_EQ(m.clips[0]->name, "Wave");
  // The length comes from the last key's time.
  EXPECT_FLOAT_EQ(m.clips[0]->length, 1.0f);
}

class ModelObjects : public ::testing::Test {
 protected:
  // Each test gets a new engine, built before the test body runs, because creating objects needs
  // one.
  Engine engine_;
};

TEST_F(ModelObjects, NodesBecomeNamedObjectsWithRenderersExtrasAndLods) {
  const Result<std::shared_ptr<ModelData>> result = GltfLoader::LoadMemory(CarGlb(), "car.glb");
  ASSERT_TRUE(result) << result.Error();
  GameObject* root = ModelLoader::Instantiate(*result.Value(), "car");
  ASSERT_EQ(root->Name(), "car");
  Transform* body = root->transform().FindDeep("Body");
  ASSERT_NE(body, nullptr);
  auto* bodyRenderer = body->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(bodyRenderer, nullptr);
  // One material per sub-mesh, in the same order.
  EXPECT_EQ(bodyRenderer->SharedMaterials().size(), 2u);
  // Compares pointers, not colours: until somebody writes, the renderer uses the very material of
  // the loaded model.
  EXPECT_EQ(bodyRenderer->SharedMaterials()[0], result.Value()->materials[0]) << "shared until written";
  // Body gets the component because a sibling named Body_LOD1 exists.
  EXPECT_NE(body->gameObject().GetComponent<LodGroup>(), nullptr);

  auto* tire = root->transform().FindDeep("Tire_FL")->gameObject().GetComponent<SkinnedMeshRenderer>();
  // The tire has no skin. Its shape key alone is enough to need the skinned renderer, which holds
  // the weights.
  ASSERT_NE(tire, nullptr);
  EXPECT_FLOAT_EQ(tire->GetBlendShapeWeight(0), 25.0f) << "file weights 0..1 become 0..100";

  GameObject& finish = root->transform().FindDeep("FinishLine")->gameObject();
  // The search finds the object although it is inactive. The "active" extra switches the object
  // off but does not drop it.
  EXPECT_FALSE(finish.ActiveSelf());
  EXPECT_EQ(finish.Tag(), "Finish");
  EXPECT_EQ(finish.Layer(), 5);
  ASSERT_NE(finish.GetComponent<NodeExtras>(), nullptr);
  EXPECT_EQ(finish.GetComponent<NodeExtras>()->extras.collider, "box");

  auto* figure = root->transform().FindDeep("Figure")->gameObject().GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->IsSkinned());
  // Bones are listed by node name in the skin's joint order, so a vertex's joint 1 means "Arm".
  EXPECT_EQ(figure->BoneNames(), (std::vector<std::string>{"Hip", "Arm"}));
}

TEST_F(ModelObjects, CollisionOnlyMeshesAreNotDrawnButKeepTheirExtras) {
  GlbBuilder b;
  const int paint = b.Material("Ground", {0.3, 0.6, 0.2, 1.0}, 0.9);
  const int map = b.Node("Map");
  tinygltf::Mesh ground;
  ground.primitives = {Triangle(b, paint)};
  b.Node("Terrain", map, b.Mesh(ground));
  tinygltf::Mesh hull;
  hull.primitives = {Triangle(b, paint, 1.0f)};
  // Blender writes its boolean custom properties as integers.
  const int collision = b.Node("Terrain_Collision", map, b.Mesh(hull));
  // The 0 has to be read as false, just as the car's trigger flag of 1 is read as true.
  b.Model().nodes[collision].extras = tinygltf::Value(tinygltf::Value::Object{
      {"render", tinygltf::Value(0)}, {"collider", tinygltf::Value(std::string("mesh"))}});
  const Result<std::shared_ptr<ModelData>> result = GltfLoader::LoadMemory(b.Write(), "map.glb");
  ASSERT_TRUE(result) << result.Error();
  // Node 2, after Map and Terrain. The flag is checked in the loaded data first, so a failure
  // shows whether the loader or the object creation lost it.
  EXPECT_EQ(result.Value()->nodes[2].extras.render, false);

  GameObject* root = ModelLoader::Instantiate(*result.Value(), "map");
  GameObject& terrain = root->transform().FindDeep("Terrain")->gameObject();
  GameObject& hidden = root->transform().FindDeep("Terrain_Collision")->gameObject();
  // The control case: a sibling without the extra, made from the same kind of mesh, is still
  // drawn.
  EXPECT_NE(terrain.GetComponent<MeshRenderer>(), nullptr);
  EXPECT_EQ(hidden.GetComponent<MeshRenderer>(), nullptr) << "a collider-only mesh must not be drawn";
  ASSERT_NE(hidden.GetComponent<NodeExtras>(), nullptr);
  EXPECT_EQ(hidden.GetComponent<NodeExtras>()->extras.collider, "mesh");
}

// KHR_lights_punctual: a file light and the node that carries it.
int AddLight(GlbBuilder& b, const std::string& node, tinygltf::Light light, int index = -1) {
  b.Model().lights.push_back(std::move(light));
  const int at = b.Node(node);
  // By default the node points at the light just added. A given index is written as it is, even if
  // no such light exists, and this is how the dangling case is made.
  const int lightIndex = index >= 0 ? index : static_cast<int>(b.Model().lights.size()) - 1;
  b.Model().nodes[at].extensions["KHR_lights_punctual"] =
      tinygltf::Value(tinygltf::Value::Object{{"light", tinygltf::Value(lightIndex)}});
  return at;
}

tinygltf::Light FileLight(const std::string& type, double intensity, std::vector<double> color = {1, 1, 1}) {
  // Range stays at the library's default unless the caller sets it, and a file light without a
  // range reaches infinitely far.
  tinygltf::Light light;
  light.type = type;
  light.intensity = intensity;
  light.color = std::move(color);
  return light;
}

TEST_F(ModelObjects, FileLightsBecomeLightsOnTheirNodes) {
  GlbBuilder b;
  // A linear 0.2140 is about 0.5 in sRGB, which the check on the green channel expects.
  tinygltf::Light key = FileLight("spot", 98000.0, {1.0, 0.2140, 0.0});  // linear orange
  key.spot.innerConeAngle = 0.3;
  key.spot.outerConeAngle = 0.6108652353286743;  // 35 degrees
  AddLight(b, "KeyLight", key);
  tinygltf::Light lamp = FileLight("point", 4000.0);
  lamp.range = 12.0;
  AddLight(b, "Lamp", lamp);
  AddLight(b, "Sun", FileLight("directional", 6000.0));
  AddLight(b, "Panel", FileLight("area", 2000.0));
  // Five lights are in the list by now, numbered 0 to 4, so index 9 points at nothing.
  AddLight(b, "Dangling", FileLight("point", 1.0), 9);
  tinygltf::Mesh floor;
  // A node without a light, to show that plain nodes do not get one.
  floor.primitives = {Triangle(b, b.Material("Floor", {0.5, 0.5, 0.5, 1.0}, 0.8))};
  b.Node("Plain", -1, b.Mesh(floor));

  // Created before the load so that the warnings checked at the end are caught.
  platform::LogCapture log;
  const Result<std::shared_ptr<ModelData>> result = GltfLoader::LoadMemory(b.Write(), "home.glb");
  ASSERT_TRUE(result) << result.Error();
  GameObject* root = ModelLoader::Instantiate(*result.Value(), "home");
  auto lightOf = [root](const char* name) {
    // The node must exist, as the result of the search is used unchecked. A node without a light
    // gives null, which the last checks rely on.
    return root->transform().FindDeep(name)->gameObject().GetComponent<Light>();
  };
  const struct {
    const char* node;
    LightType type;
    float intensity;  // the file's, in the engine's relative units
  } cases[] = {
      {"KeyLight", LightType::Spot, 98000.0f / 2000.0f},
      {"Lamp", LightType::Point, 4000.0f / 2000.0f},
      {"Sun", LightType::Directional, 6000.0f / 2000.0f},
      {"Panel", LightType::Point, 2000.0f / 2000.0f},  // an unknown kind still lights, as a point
  };
  // Each expected value is the file's intensity over 2000: the spot's 98000 becomes 49, whatever
  // the kind of light.
  for (const auto& c : cases) {
    const Light* light = lightOf(c.node);
    ASSERT_NE(light, nullptr) << c.node;
    EXPECT_EQ(light->type, c.type) << c.node;
    EXPECT_FLOAT_EQ(light->intensity, c.intensity) << c.node;
  }
  const Light& spot = *lightOf("KeyLight");
  // The file gives the half angle in radians: 0.6109 is 35 degrees, so the full cone is 70.
  EXPECT_NEAR(spot.spotAngle, 70.0f, 1e-3f) << "the full cone, twice the outer angle";
  EXPECT_NEAR(spot.color.r, 1.0f, 1e-3f);
  EXPECT_NEAR(spot.color.g, 0.5f, 2e-3f) << "the file's linear colour, stored sRGB";
  EXPECT_NEAR(spot.color.b, 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(lightOf("Lamp")->range, 12.0f);
  EXPECT_GT(spot.range, 30.0f) << "an infinite range becomes a far, finite one";
  EXPECT_EQ(lightOf("Dangling"), nullptr);
  EXPECT_EQ(lightOf("Plain"), nullptr);
  EXPECT_TRUE(log.Contains("unknown type 'area'"));
  EXPECT_TRUE(log.Contains("'Dangling': KHR_lights_punctual names no light"));
}

TEST_F(ModelObjects, PerRendererCopiesKeepTwoCarsApart) {
  const Result<std::shared_ptr<ModelData>> result = GltfLoader::LoadMemory(CarGlb(), "car.glb");
  ASSERT_TRUE(result) << result.Error();
  GameObject* a = ModelLoader::Instantiate(*result.Value(), "a");
  GameObject* b = ModelLoader::Instantiate(*result.Value(), "b");
  auto* ra = a->transform().FindDeep("Body")->gameObject().GetComponent<MeshRenderer>();
  auto* rb = b->transform().FindDeep("Body")->gameObject().GetComponent<MeshRenderer>();
  // Asking through Materials() is what makes the copy; SharedMaterials() only looks. The shared
  // pointer keeps the copy at hand for the identity checks below.
  const std::shared_ptr<Material> own = ra->Materials()[0];
  own->color({0, 0, 1, 1});
  EXPECT_NE(own, result.Value()->materials[0]) << "the first write makes the renderer's own copy";
  EXPECT_TRUE(SameColor(rb->SharedMaterials()[0]->color(), {1, 0, 0, 1})) << "the other car keeps its paint";
  // The loaded model must keep its red too, or cars instantiated later would come out blue.
  EXPECT_TRUE(SameColor(result.Value()->materials[0]->color(), {1, 0, 0, 1}));
  // A fresh copy on every call would lose the colour written above.
  EXPECT_EQ(ra->Materials()[0], own) << "the copy is made once";
  EXPECT_EQ(ra->Materials()[0]->color(), glm::vec4(0, 0, 1, 1));
  // Checked when compiling: the materials behind both lists are const, so writing to them by
  // mistake does not build.
  static_assert(std::is_const_v<std::remove_reference_t<decltype(*rb->SharedMaterials()[0])>> &&
                    std::is_const_v<std::remove_reference_t<decltype(*result.Value()->materials[0])>>,
                "shared and cached materials are read-only: painting goes through Materials()");
  EXPECT_EQ(ra->SharedMaterials()[0], own) << "a renderer draws its own copy once it has one";
}

TEST_F(ModelObjects, ClipsMoveBonesLoopAndCrossFade) {
  const Result<std::shared_ptr<ModelData>> result = GltfLoader::LoadMemory(CarGlb(), "car.glb");
  ASSERT_TRUE(result) << result.Error();
  GameObject* root = ModelLoader::Instantiate(*result.Value(), "car");
  auto* animator = root->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  Transform* arm = root->transform().FindDeep("Arm");
  // An unknown name is refused through the return value, and the next Play works as usual.
  EXPECT_FALSE(animator->Play("NoSuchClip"));
  ASSERT_TRUE(animator->Play("Wave"));
  // Evaluate moves the clip on by the given seconds, it does not jump to that time: 0.5 s in, y =
  // 1 + 0.5.
  animator->Evaluate(0.5f);
  EXPECT_NEAR(arm->LocalPosition().y, 1.5f, 1e-5f);
  animator->Evaluate(0.75f);  // 1.25 s: looped to 0.25
  EXPECT_NEAR(arm->LocalPosition().y, 1.25f, 1e-5f);

  auto hold = std::make_shared<AnimationClip>();
  hold->name = "Hold";
  hold->length = 1.0f;
  // A single key at time 0 holds y = 3 for the whole clip. The channel finds its target by node
  // name, so a clip made in code can move a bone from the file.
  hold->channels.push_back({"Arm", AnimationPath::Translation, false, {0.0f}, {0, 3, 0}});
  animator->AddClip(hold);
  ASSERT_TRUE(animator->CrossFade("Hold", 1.0f));
  animator->Evaluate(0.5f);  // half-way: between Wave at 0.75 (y 1.75) and Hold (y 3)
  // The bounds only ask for a real mix, away from both 1.75 and 3. A straight half-and-half blend
  // would give about 2.4.
  EXPECT_GT(arm->LocalPosition().y, 1.8f);
  EXPECT_LT(arm->LocalPosition().y, 2.9f);
  // 0.5 + 0.6 s is past the one-second fade, so Wave no longer has a share and the arm is exactly
  // at Hold's height.
  animator->Evaluate(0.6f);
  EXPECT_NEAR(arm->LocalPosition().y, 3.0f, 1e-5f);
  EXPECT_EQ(animator->CurrentClip(), "Hold");
}

TEST_F(ModelObjects, LocomotionParametersPickTheClip) {
  GameObject* go = GameObject::Create("Walker");
  auto* animator = go->AddComponent<Animator>();
  for (const char* name : {"Idle", "Walk", "Run", "Jump"}) {
    // The clips have no channels and move nothing; the test looks only at which name is chosen.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    animator->AddClip(clip);
  }
  // Up to 0.1 the walker idles, between 0.1 and 3.0 it walks, above that it runs. Off the ground
  // it jumps, whatever the speed.
  animator->SetLocomotion({"Idle", "Walk", "Run", "Jump", 0.1f, 3.0f, 0.2f});
  const struct {
    float speed;
    bool grounded;
    const char* clip;
  } cases[] = {{0.0f, true, "Idle"},
               {1.0f, true, "Walk"},
               {5.0f, true, "Run"},
               {5.0f, false, "Jump"},
               {0.05f, true, "Idle"}};
  // One animator goes through all the rows, so each row is also a change from the one before: the
  // last has to get from Jump back to Idle.
  for (const auto& c : cases) {
    animator->SetFloat("speed", c.speed);
    animator->SetBool("grounded", c.grounded);
    animator->Evaluate(0.016f);
    // The new name must show after one short update, without waiting for a blend to finish.
    EXPECT_EQ(animator->CurrentClip(), c.clip) << "speed " << c.speed << " grounded " << c.grounded;
  }
}

TEST(GltfLoader, BadFilesAreRejectedWithAClearError) {
  const std::string good = CarGlb();
  std::string badAccessor;
  {
    GlbBuilder b;
    tinygltf::Mesh mesh;
    mesh.primitives = {Triangle(b, -1)};
    b.Node("Broken", -1, b.Mesh(mesh));
    // Accessor 0 is the triangle's positions. It now claims 1000 vertices of 12 bytes, 12000 bytes
    // in all, where the data holds three vertices. The container itself stays well formed, so the
    // loader must check the accessor to notice.
    b.Model().accessors[0].count = 1000;  // claims far more data than the buffer holds
    badAccessor = b.Write();
  }
  // The truncated files are cut from a good one. Ten bytes are less than the 12-byte .glb header,
  // while half the file has a full header that promises more than follows.
  const struct {
    const char* what;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"empty", "", "not a valid .glb"},
      {"garbage", std::string(200, 'x'), "not a valid .glb"},
      {"truncated header", good.substr(0, 10), "not a valid .glb"},
      {"truncated half", good.substr(0, good.size() / 2), "not a valid .glb"},
      {"accessor past its buffer", badAccessor, "past the end"},
  };
  for (const auto& c : cases) {
    const Result<std::shared_ptr<ModelData>> result = GltfLoader::LoadMemory(c.bytes, "bad.glb");
    // EXPECT instead of ASSERT, so one wrongly accepted file does not hide the results of the
    // others.
    EXPECT_FALSE(result) << c.what;
    // The message has to name the source as well as the reason, so that a bad model can be found
    // among many.
    EXPECT_NE(result.Error().find("bad.glb"), std::string::npos) << c.what << ": " << result.Error();
    EXPECT_NE(result.Error().find(c.expected), std::string::npos) << c.what << ": " << result.Error();
  }
}

TEST_F(ModelObjects, AMissingFileGivesAPlaceholderAndALoggedError) {
  LogCapture log;
  // Empties the cache so that the result comes from a real attempt to load.
  ModelLoader::ClearCache();
  GameObject* go = ModelLoader::Load("/nonexistent/folder/truck.glb");
  ASSERT_NE(go, nullptr);
  // The file's name without folder and extension, plus a note. The caller gets a usable object and
  // needs no null check for a missing file.
  EXPECT_EQ(go->Name(), "truck (missing model)");
  ASSERT_NE(go->GetComponent<MeshRenderer>(), nullptr);
  // Magenta, so that the placeholder stands out in the picture.
  EXPECT_EQ(go->GetComponent<MeshRenderer>()->SharedMaterial()->color(), glm::vec4(1, 0, 1, 1));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "truck.glb")) << "the error names the file";
}

}  // namespace
}  // namespace platform::test
