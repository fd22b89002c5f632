/*
 * Assembles the demonstration scene from generated meshes, loaded models and lights, and returns
 * pointers to the objects a caller may want to drive. GroundHeight is the shared base: Terrain
 * samples it for its vertices, and Build and Dress call it again to stand cars, crates, posts and
 * the figure on the same surface. Build places each car before dressing it, because the tow rope
 * is computed from world positions. The figure comes from a model when one can walk, otherwise
 * from a box skeleton with a generated clip.
 */
#include "samples/ShowcaseScene.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLoader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/Projector.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"
#include "samples/CarPaint.h"

namespace samples {

using namespace platform;

namespace {

// CarPlace also derives its rows from these two points, so moving the camera moves the cars behind
// the first one with it.
const glm::vec3 kCameraPosition(-6.2f, 2.1f, 5.4f);
const glm::vec3 kCameraTarget(1.5f, 0.5f, -1.0f);

// Where car i stands: the first in front of the camera, the others in two rows beyond it.
glm::vec3 CarPlace(int i) {
  if (i == 0) return glm::vec3(0.0f);
  glm::vec3 ahead = kCameraTarget - kCameraPosition;
  ahead.y = 0.0f;
  ahead = glm::normalize(ahead);
  // A quarter turn of ahead within the ground plane: looking along -z this gives +x, the right of
  // the view.
  const glm::vec3 across(-ahead.z, 0.0f, ahead.x);
  // Four cars to a row: car 5 gives row 1, column 0, which is 21 units ahead and 7.9 to the left,
  // while column 3 ends 2.9 to the right.
  const int row = (i - 1) / 4, column = (i - 1) % 4;
  const glm::vec3 p = kCameraPosition + ahead * (15.0f + 6.0f * static_cast<float>(row)) +
                      across * ((static_cast<float>(column) - 1.5f) * 3.6f - 2.5f);
  return {p.x, 0.0f, p.z};
}

// Repeatable pseudo-random value in 0..1 for a lattice point. The arithmetic is unsigned, so
// overflow wraps and negative coordinates are valid input.
float Hash(int x, int z) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>(h ^ (h >> 16)) / 4294967295.0f;
}

// Smooth noise in 0..1, blended from the hashes of the four lattice points around (x, z).
float ValueNoise(float x, float z) {
  // floor rather than a plain cast, which rounds towards zero: -0.5 must fall in cell -1 with
  // fraction 0.5, or the noise would break at the axes.
  const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
  const float fx = x - ix, fz = z - iz;
  // The smoothstep weights have zero slope at 0 and 1, so neighbouring cells meet without a
  // visible crease.
  const float ux = fx * fx * (3 - 2 * fx), uz = fz * fz * (3 - 2 * fz);
  const float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
  // Bilinear blend written out: with both weights at 1 the terms cancel down to d, with both at 0
  // only a is left.
  return a + (b - a) * ux + (c - a) * uz + (a - b - c + d) * ux * uz;
}

std::shared_ptr<Material> Lit(const char* name, glm::vec4 color, float gloss, float metallic = 0.0f) {
  auto m = std::make_shared<Material>(name);
  m->color(color);
  m->SetFloat(Material::GlossinessId(), gloss);
  m->SetFloat(Material::MetallicId(), metallic);
  return m;
}

GameObject* AddMesh(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                    glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), Transform* parent = nullptr) {
  return &MeshRenderer::CreateObject(name, std::move(mesh), std::move(material), position, scale, parent)
              ->gameObject();
}

// Grass and sand blended by height, with some speckle so the ground does not look flat.
std::shared_ptr<Texture> GroundTexture() {
  Image image(256, 256, PixelFormat::RGBA8);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // The weights add up to 1, so n stays in 0..1 and v in 0.82..1.12; from n = 0.6 upwards the
      // pixel is clipped to full white.
      const float n = ValueNoise(x / 9.0f, y / 9.0f) * 0.6f + ValueNoise(x / 3.0f, y / 3.0f) * 0.4f;
      const float v = 0.82f + 0.3f * n;
      uint8_t* p = image.Row(y) + x * 4;
      // Equal red, green and blue keep the speckle neutral, so Build can give the same texture to
      // both the grass and the sand material.
      p[0] = p[1] = p[2] = static_cast<uint8_t>(std::min(v, 1.0f) * 255.0f);
      p[3] = 255;
    }
  return std::make_shared<Texture>(std::move(image), true);
}

// Builds a square grid centred on the origin with (cells + 1) squared vertices, stored row by row
// along x. Build's 160 units over 120 cells put a vertex every 1.33 units, and the surface is flat
// between them.
std::shared_ptr<Mesh> Terrain(float size, int cells) {
  auto mesh = std::make_shared<Mesh>("Terrain");
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const float wx = (static_cast<float>(x) / cells - 0.5f) * size;
      const float wz = (static_cast<float>(z) / cells - 0.5f) * size;
      mesh->positions.push_back({wx, ShowcaseScene::GroundHeight(wx, wz), wz});
      // The texture coordinate advances by 1 every 6 units, independent of the grid's resolution.
      mesh->uvs.push_back({wx / 6.0f, wz / 6.0f});
    }
  // Two sub-meshes: grass, then the sand of the beach (cells low enough for the tide to reach).
  std::vector<uint32_t> sand;
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // With 120 cells a row holds 121 vertices, so cell x = 2, z = 1 has the corners a = 123, b =
      // 124, c = 244 and d = 245.
      const auto a = static_cast<uint32_t>(z * (cells + 1) + x);
      const auto b = a + 1, c = a + static_cast<uint32_t>(cells + 1), d = c + 1;
      // The level shore lies at 0.32 or above, so cells turn to sand only where the ground has
      // begun to fall towards the sea. A cell goes over whole, and the order a, c, b makes its
      // triangles face up.
      const bool beach = std::min({mesh->positions[a].y, mesh->positions[b].y, mesh->positions[c].y}) < 0.22f;
      (beach ? sand : mesh->indices).insert((beach ? sand : mesh->indices).end(), {a, c, b, b, c, d});
    }
  // Counted before the sand is appended, because this number is both the length of the grass range
  // and the start of the sand range.
  const auto grassCount = static_cast<uint32_t>(mesh->indices.size());
  mesh->indices.insert(mesh->indices.end(), sand.begin(), sand.end());
  mesh->subMeshes = {{0, grassCount}, {grassCount, static_cast<uint32_t>(sand.size())}};
  // Normals depend on the triangles, so this has to wait until both index ranges are in place.
  mesh->RecalculateNormals();
  mesh->MarkChanged();
  return mesh;
}

// A box of the figure bound wholly to one joint.
void AddPart(Mesh& mesh, glm::vec3 centre, glm::vec3 size, uint16_t joint) {
  const auto cube = Primitives::Cube();
  // Taken before any vertex is added: the cube's indices count from zero and must be shifted past
  // the parts already in the mesh.
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  for (size_t i = 0; i < cube->positions.size(); ++i) {
    mesh.positions.push_back(centre + cube->positions[i] * size);
    // The normals can be copied as they are, since scaling a box along its own axes does not turn
    // its faces.
    mesh.normals.push_back(cube->normals[i]);
    mesh.uvs.push_back(cube->uvs[i]);
    // The whole weight rests on the first slot; the other three name joint 0 but have weight zero,
    // so they add nothing.
    mesh.joints.push_back({joint, 0, 0, 0});
    mesh.weights.push_back({1, 0, 0, 0});
  }
  for (uint32_t index : cube->indices) mesh.indices.push_back(base + index);
}

// A walking figure: box limbs on a skeleton, skinned on the GPU, with a looping clip.
GameObject* BoxFigure(glm::vec3 position, float yawDegrees) {
  // One row of the skeleton table: parent is a row number, or -1 for the joint that hangs from the
  // figure's root.
  struct Bone {
    const char* name;
    int parent;
    glm::vec3 offset;  // from the parent joint
    glm::vec3 centre;  // of its box, from its own joint
    glm::vec3 size;
  };
  // A parent must stand above its children, because the loop below looks up joints and bind
  // positions already made. The row number is also the joint number stored in the vertices, so
  // inserting a row means renumbering the parents after it.
  const Bone bones[] = {
      {"Hips", -1, {0, 0.95f, 0}, {0, 0.05f, 0}, {0.34f, 0.2f, 0.2f}},
      {"Spine", 0, {0, 0.12f, 0}, {0, 0.25f, 0}, {0.38f, 0.46f, 0.22f}},
      {"Head", 1, {0, 0.52f, 0}, {0, 0.13f, 0}, {0.2f, 0.24f, 0.22f}},
      {"UpperArm_L", 1, {-0.25f, 0.45f, 0}, {0, -0.15f, 0}, {0.1f, 0.32f, 0.1f}},
      {"LowerArm_L", 3, {0, -0.31f, 0}, {0, -0.14f, 0}, {0.09f, 0.3f, 0.09f}},
      {"UpperArm_R", 1, {0.25f, 0.45f, 0}, {0, -0.15f, 0}, {0.1f, 0.32f, 0.1f}},
      {"LowerArm_R", 5, {0, -0.31f, 0}, {0, -0.14f, 0}, {0.09f, 0.3f, 0.09f}},
      {"UpperLeg_L", 0, {-0.1f, -0.02f, 0}, {0, -0.22f, 0}, {0.14f, 0.44f, 0.14f}},
      {"LowerLeg_L", 7, {0, -0.45f, 0}, {0, -0.22f, 0.02f}, {0.12f, 0.44f, 0.12f}},
      {"UpperLeg_R", 0, {0.1f, -0.02f, 0}, {0, -0.22f, 0}, {0.14f, 0.44f, 0.14f}},
      {"LowerLeg_R", 9, {0, -0.45f, 0}, {0, -0.22f, 0.02f}, {0.12f, 0.44f, 0.12f}},
  };
  GameObject* root = GameObject::Create("Figure");
  root->transform().Position(position);
  root->transform().EulerAngles({0, yawDegrees, 0});
  std::vector<GameObject*> joints;
  std::vector<glm::vec3> bindPositions;
  auto mesh = std::make_shared<Mesh>("FigureMesh");
  std::vector<std::string> names;
  std::vector<glm::mat4> inverseBind;
  for (size_t i = 0; i < std::size(bones); ++i) {
    const Bone& b = bones[i];
    GameObject* joint = GameObject::Create(b.name);
    joint->transform().SetParent(b.parent < 0 ? &root->transform() : &joints[b.parent]->transform(), false);
    // Set after parenting, so the offset is measured from the parent joint.
    joint->transform().LocalPosition(b.offset);
    // The bind pose has no rotations, so a joint's place in the figure is the sum of the offsets
    // above it: the head is at 0.95 + 0.12 + 0.52 = 1.59.
    const glm::vec3 bind = (b.parent < 0 ? glm::vec3(0.0f) : bindPositions[b.parent]) + b.offset;
    joints.push_back(joint);
    bindPositions.push_back(bind);
    AddPart(*mesh, bind + b.centre, b.size, static_cast<uint16_t>(i));
    names.push_back(b.name);
    // With a bind pose of pure translations, its inverse is the translation back by the same
    // amount.
    inverseBind.push_back(glm::translate(glm::mat4(1.0f), -bind));
  }
  mesh->EnsureSubMesh();
  mesh->MarkChanged();
  GameObject* skin = GameObject::Create("FigureSkin");
  skin->transform().SetParent(&root->transform(), false);
  auto* renderer = skin->AddComponent<SkinnedMeshRenderer>();
  renderer->SetMesh(mesh);
  renderer->SharedMaterial(Lit("Overalls", {0.95f, 0.45f, 0.1f, 1.0f}, 0.25f));
  // Both lists are in table order, matching the joint numbers AddPart wrote; they are moved from
  // and must not be read afterwards.
  renderer->SetBones(std::move(names), std::move(inverseBind));

  // The walk: legs and arms swing in opposition, the hips bob twice a stride.
  auto walk = std::make_shared<AnimationClip>();
  walk->name = "Walk";
  walk->length = 1.0f;
  // Adds a rotation about x as 17 keys over one second. Amplitude and bias are in degrees, phase
  // is a fraction of the cycle. The first and last key hold the same pose, so the loop closes
  // without a jump.
  auto swing = [&](const char* bone, float amplitude, float phase, float bias) {
    AnimationChannel channel{bone, AnimationPath::Rotation, false, {}, {}};
    for (int k = 0; k <= 16; ++k) {
      const float t = k / 16.0f;
      const float angle = bias + amplitude * std::sin((t + phase) * glm::two_pi<float>());
      const glm::quat q = glm::angleAxis(glm::radians(angle), glm::vec3(1, 0, 0));
      channel.times.push_back(t);
      // The channel takes x, y, z, w, whereas glm's own quaternion constructor takes w first.
      channel.values.insert(channel.values.end(), {q.x, q.y, q.z, q.w});
    }
    walk->channels.push_back(channel);
  };
  // Half a cycle apart: at t = 0.25 the left thigh is at +28 degrees and the right one at -28.
  swing("UpperLeg_L", 28.0f, 0.0f, 0.0f);
  swing("UpperLeg_R", 28.0f, 0.5f, 0.0f);
  // A bias equal to the amplitude keeps the knee between 0 and 44 degrees, so it never bends the
  // wrong way.
  swing("LowerLeg_L", 22.0f, 0.25f, 22.0f);
  swing("LowerLeg_R", 22.0f, 0.75f, 22.0f);
  swing("UpperArm_L", 24.0f, 0.5f, 0.0f);
  swing("UpperArm_R", 24.0f, 0.0f, 0.0f);
  swing("LowerArm_L", 10.0f, 0.5f, -20.0f);
  swing("LowerArm_R", 10.0f, 0.0f, -20.0f);
  // The keys hold complete positions, so 0.95 repeats the Hips offset from the table and both must
  // change together. The height runs between 0.92 and 0.98, and nine keys hit every crest and
  // trough.
  AnimationChannel bob{"Hips", AnimationPath::Translation, false, {}, {}};
  for (int k = 0; k <= 8; ++k) {
    const float t = k / 8.0f;
    bob.times.push_back(t);
    bob.values.insert(bob.values.end(),
                      {0.0f, 0.95f + 0.03f * std::cos(t * 2.0f * glm::two_pi<float>()), 0.0f});
  }
  walk->channels.push_back(bob);
  auto* animator = root->AddComponent<Animator>();
  animator->AddClip(walk);
  animator->Play("Walk");
  return root;
}

// The content's character walking, or the box figure when its model is missing or has no walk.
GameObject* Figure(const std::string& path, glm::vec3 position, float yawDegrees) {
  const std::shared_ptr<ModelData> model = path.empty() ? nullptr : ModelLoader::Get(path);
  if (!model) return BoxFigure(position, yawDegrees);
  GameObject* root = ModelLoader::Instantiate(*model, "Character");
  auto* animator = root->GetComponent<Animator>();
  // Play's result tells whether the model has the clip. The character is destroyed before the box
  // figure is made, otherwise both would stand in the scene.
  if (animator == nullptr || !animator->Play("Walk")) {
    DestroyImmediate(root);
    return BoxFigure(position, yawDegrees);
  }
  root->transform().Position(position);
  root->transform().EulerAngles({0, yawDegrees, 0});
  // Going through Materials() recolours this character's own copies and leaves the model's shared
  // materials alone.
  for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>(true))
    for (const auto& m : renderer->Materials())
      if (m && m->Name() == "Clothes") m->color({0.95f, 0.45f, 0.1f, 1.0f});  // the player colour
  return root;
}

void PaintCar(GameObject& car, glm::vec4 paint) {
  PaintBody(car, [&](Material& m) {
    m.color(paint);
    m.SetFloat(Material::GlossinessId(), 0.88f);
    m.SetFloat(Material::MetallicId(), 0.35f);
  });
}

// The car's headlight beam, its exhaust smoke and a tow rope to a post ahead.
void Dress(GameObject& car, const std::shared_ptr<Material>& beam, bool rope) {
  // The nodes are looked up by name, and a model that lacks one simply goes without that effect.
  if (Transform* head = car.transform().FindDeep("HeadLightsProjector")) {
    head->gameObject().SetActive(true);
    auto* projector = head->gameObject().AddComponent<Projector>();
    projector->material = beam;
    projector->fieldOfView = 50.0f;
    projector->aspectRatio = 2.2f;
    projector->farClipPlane = 18.0f;
    projector->intensity = 2.5f;
    head->LocalEulerAngles({-8.0f, 0.0f, 0.0f});
  }
  for (const char* exhaust : {"Exhaust_L", "Exhaust_R"}) {
    Transform* at = car.transform().FindDeep(exhaust);
    if (at == nullptr) continue;
    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform().SetParent(at, false);
    smoke->transform().LocalEulerAngles({0.0f, 180.0f, 0.0f});  // out of the back of the car
    auto* particles = smoke->AddComponent<ParticleSystem>();
    particles->StartColor({0.55f, 0.55f, 0.58f, 0.8f});
    particles->rateOverTime = 30.0f;
    particles->startLifetime = 2.4f;
    particles->startSpeed = 0.9f;
    particles->startVelocity = {0.3f, 0.9f, 0.0f};
    particles->coneAngle = 18.0f;
    particles->startSize = 0.22f;
    particles->endSizeMultiplier = 5.0f;
    particles->gravityModifier = -0.02f;
    particles->Simulate(0.0f);
  }
  Transform* anchor = car.transform().FindDeep("RopeAnchor");
  // The lights and smoke above are for every car; from here on only a car that asked for a rope
  // and has an anchor continues.
  if (!rope || anchor == nullptr) return;
  // World positions, read once: the rope and post are not parented to the car, so the car must
  // already be in place and will not pull them along later.
  const glm::vec3 start = anchor->Position();
  const glm::vec3 ahead = car.transform().TransformPoint({-3.0f, 0.0f, -5.0f});
  const glm::vec3 postTop(ahead.x, ShowcaseScene::GroundHeight(ahead.x, ahead.z) + 0.9f, ahead.z);
  // The post's centre sits 0.5 below postTop, half of its y scale of 1, so the rope ends at its
  // top.
  AddMesh("RopePost", Primitives::Cylinder(), Lit("Wood", {0.45f, 0.3f, 0.18f, 1}, 0.15f),
          postTop - glm::vec3(0, 0.5f, 0), {0.16f, 1.0f, 0.16f});
  GameObject* ropeObject = GameObject::Create("Rope");
  auto* line = ropeObject->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = 0.045f;
  line->material = Lit("Rope", {0.85f, 0.7f, 0.35f, 1}, 0.2f);
  const int points = 20;
  line->PositionCount(points);
  for (int i = 0; i < points; ++i) {
    // Dividing by points - 1 makes the last point reach t = 1 and land exactly on the post.
    const float t = static_cast<float>(i) / (points - 1);
    glm::vec3 p = glm::mix(start, postTop, t);
    // 4t(1 - t) is 0 at both ends and 1 in the middle, so the ends stay tied while the middle
    // hangs 0.55 lower.
    p.y -= 0.55f * 4.0f * t * (1.0f - t);  // sag
    line->SetPosition(i, p);
  }
}

}  // namespace

float ShowcaseScene::GroundHeight(float x, float z) {
  // The shoreline wanders with z: the two waves add at most 4.5 either way, which keeps it between
  // x = 5.5 and 14.5.
  const float shore = 10.0f + 3.0f * std::sin(z * 0.11f) + 1.5f * std::sin(z * 0.27f + 1.0f);
  const float t = std::clamp((x - shore + 6.0f) / 12.0f, 0.0f, 1.0f);
  // Falls smoothly from 0.35 at 6 units before the shoreline to -2.85 at 6 units beyond it. It
  // passes zero, the level of the water plane, about 3.5 units before the shoreline.
  const float slope = 0.35f - t * t * (3.0f - 2.0f * t) * 3.2f;
  // Hills start 10 units inland at zero strength and reach their full height of up to 4 after
  // another 25, so no step appears where they begin.
  const float hills = x < shore - 10.0f ? ValueNoise(x * 0.05f, z * 0.05f) * 4.0f *
                                              std::min((shore - 10.0f - x) / 25.0f, 1.0f)
                                        : 0.0f;
  return slope + hills + (ValueNoise(x * 0.6f, z * 0.6f) - 0.5f) * 0.06f;
}

ShowcaseScene ShowcaseScene::Build(const ShowcaseOptions& options) {
  ShowcaseScene scene;
  Renderer& renderer = Service<Renderer>();
  renderer.environment.skyTop = {0.22f, 0.45f, 0.82f};
  renderer.environment.skyHorizon = {0.75f, 0.83f, 0.9f};
  renderer.environment.skyGround = {0.42f, 0.4f, 0.34f};
  renderer.environment.fogDensity = 0.006f;

  GameObject* sun = GameObject::Create("Sun");
  // LookAt takes a point, so from the origin the negated vector makes the light shine down from
  // the side the vector names.
  sun->transform().LookAt(-glm::normalize(glm::vec3(-0.55f, 0.62f, 0.45f)));
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = {1.0f, 0.93f, 0.82f, 1.0f};
  light->intensity = 3.2f;

  auto ground = Lit("Ground", {0.52f, 0.6f, 0.34f, 1}, 0.12f);
  ground->SetTexture(Material::MainTexId(), GroundTexture());
  auto sand = Lit("Sand", {0.9f, 0.8f, 0.6f, 1}, 0.1f);
  // Sand reuses the speckle already made for the grass; only the material colour and gloss differ.
  sand->SetTexture(Material::MainTexId(), ground->GetTexture(Material::MainTexId()));
  GameObject* terrain = AddMesh("Terrain", Terrain(160.0f, 120), ground, {0, 0, 0});
  // The order must follow Terrain's sub-meshes, grass first and sand second.
  terrain->GetComponent<MeshRenderer>()->SharedMaterials({ground, sand});
  terrain->GetComponent<MeshRenderer>()->CastShadows(false);

  auto water = std::make_shared<Material>("Water", ShaderKind::Water);
  water->color({0.03f, 0.2f, 0.26f, 1.0f});
  water->SetFloat("_WaveHeight", 0.05f);
  water->SetFloat("_FoamWidth", 2.0f);
  // The plane lies at y = 0, so the waterline appears wherever GroundHeight crosses zero.
  GameObject* sea =
      AddMesh("Water", Primitives::Plane(64), water, {90.0f, 0.0f, 0.0f}, {180.0f, 1.0f, 240.0f});
  sea->GetComponent<MeshRenderer>()->CastShadows(false);

  auto crate = Lit("Crate", {0.55f, 0.4f, 0.25f, 1}, 0.2f);
  // Here y is an extra lift above the ground: the third crate's 0.8 equals the crate scale and
  // stacks it on the other two.
  const glm::vec3 crates[] = {{-1.5f, 0, -4.5f}, {-0.7f, 0, -5.2f}, {-1.2f, 0.8f, -4.8f}};
  for (const glm::vec3& c : crates)
    AddMesh("Crate", Primitives::Cube(), crate, {c.x, GroundHeight(c.x, c.z) + c.y + 0.38f, c.z},
            glm::vec3(0.8f));

  auto beam = std::make_shared<Material>("Headlight", ShaderKind::Unlit);
  beam->color({1.0f, 0.92f, 0.7f, 1.0f});
  const glm::vec4 paints[] = {{0.75f, 0.05f, 0.06f, 1}, {0.05f, 0.25f, 0.7f, 1}, {0.95f, 0.75f, 0.1f, 1},
                              {0.1f, 0.55f, 0.3f, 1},   {0.9f, 0.9f, 0.92f, 1},  {0.08f, 0.08f, 0.09f, 1},
                              {0.95f, 0.4f, 0.05f, 1},  {0.45f, 0.1f, 0.55f, 1}};
  // At least one car is built, even when the option is zero or negative.
  for (int i = 0; i < std::max(options.cars, 1); ++i) {
    GameObject* car = ModelLoader::Load(options.carModel);
    const glm::vec3 at = CarPlace(i);
    // Position and rotation come before Dress, which turns the rope anchor and the post's place
    // into world coordinates.
    car->transform().Position({at.x, GroundHeight(at.x, at.z), at.z});
    car->transform().EulerAngles({0.0f, 125.0f + (i == 0 ? 0.0f : 20.0f), 0.0f});
    // The divisor must match the number of paints; the ninth car starts again with the first
    // colour.
    PaintCar(*car, paints[i % 8]);
    // The cars share one beam material, so a change to it would show on all of them; only the
    // first gets the rope.
    Dress(*car, beam, i == 0);
    scene.cars.push_back(car);
  }

  GameObject* post =
      AddMesh("LampPost", Primitives::Cylinder(), Lit("Steel", {0.3f, 0.32f, 0.35f, 1}, 0.6f, 0.8f),
              {-3.5f, GroundHeight(-3.5f, -2.5f) + 2.0f, -2.5f}, {0.12f, 4.0f, 0.12f});
  GameObject* lamp = GameObject::Create("StreetLamp");
  // The post's centre is half its height of 4 below the top, so 2.05 puts the lamp just above it.
  lamp->transform().Position(post->transform().Position() + glm::vec3(0.0f, 2.05f, 0.0f));
  lamp->transform().LookAt(lamp->transform().Position() + glm::vec3(0.3f, -1.0f, 0.1f));
  auto* spot = lamp->AddComponent<Light>();
  spot->type = LightType::Spot;
  spot->color = {1.0f, 0.8f, 0.5f, 1.0f};
  spot->intensity = 6.0f;
  spot->range = 9.0f;
  spot->spotAngle = 70.0f;
  AddMesh("LampHead", Primitives::Sphere(), std::make_shared<Material>("Bulb", ShaderKind::Unlit),
          lamp->transform().Position(), glm::vec3(0.3f));

  scene.figure = Figure(options.characterModel, {-1.0f, GroundHeight(-1.0f, 3.6f), 3.6f}, -60.0f);

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->Tag("MainCamera");
  cameraObject->transform().Position(kCameraPosition);
  // Aimed after it is positioned, because the direction is worked out from where the camera
  // stands.
  cameraObject->transform().LookAt(kCameraTarget);
  scene.camera = cameraObject->AddComponent<Camera>();
  scene.camera->fieldOfView = 55.0f;
  scene.camera->farClipPlane = 400.0f;
  return scene;
}

}  // namespace samples
