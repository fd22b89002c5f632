/*
 * Stores a material's values in a short list of slots keyed by numeric id, and hands out those ids
 * from one table of names for the whole process. Setters for colours, numbers and textures go
 * through Slot, which creates what is absent, while getters go through Find, which never does.
 * These setters also raise the version, so a reader can compare it with the one it last saw.
 */
#include "platform/render/Material.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace platform {
namespace {
uint64_t NextMaterialId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1);
}
}  // namespace

int Material::PropertyToID(std::string_view name) {
  static std::mutex mutex;
  static std::unordered_map<std::string, int> ids;
  std::lock_guard lock(mutex);
  // The size is read before the insertion, so the first name gets 1 and the second 2; a known name
  // keeps its id. The lock covers both lookup and insertion, so two threads cannot give different
  // names the same id.
  auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
  return it->second;
}

// The static keeps the id after the first call, which spares later calls the lock and the string
// lookup.
int Material::ColorId() {
  static const int id = PropertyToID("_Color");
  return id;
}
int Material::MainTexId() {
  static const int id = PropertyToID("_MainTex");
  return id;
}
int Material::GlossinessId() {
  static const int id = PropertyToID("_Glossiness");
  return id;
}
int Material::MetallicId() {
  static const int id = PropertyToID("_Metallic");
  return id;
}
int Material::BumpMapId() {
  static const int id = PropertyToID("_BumpMap");
  return id;
}
int Material::EmissionColorId() {
  static const int id = PropertyToID("_EmissionColor");
  return id;
}
int Material::EmissionMapId() {
  static const int id = PropertyToID("_EmissionMap");
  return id;
}
int Material::OcclusionMapId() {
  static const int id = PropertyToID("_OcclusionMap");
  return id;
}
int Material::MetallicGlossMapId() {
  static const int id = PropertyToID("_MetallicGlossMap");
  return id;
}

Material::Material(std::string name, ShaderKind shader)
    : name_(std::move(name)), shader_(shader), id_(NextMaterialId()) {
  SetColor(ColorId(), {1.0f, 1.0f, 1.0f, 1.0f});
  SetFloat(GlossinessId(), 0.5f);
  SetFloat(MetallicId(), 0.0f);
  SetColor(EmissionColorId(), {0.0f, 0.0f, 0.0f, 1.0f});
}

// The copy has a new id and starts at version 1, but its texture pointers still refer to the same
// textures.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      doubleSided_(other.doubleSided_),
      properties_(other.properties_),
      id_(NextMaterialId()) {}

Material& Material::operator=(const Material& other) {
  if (this != &other) {
    name_ = other.name_;
    shader_ = other.shader_;
    doubleSided_ = other.doubleSided_;
    properties_ = other.properties_;
    // Assignment keeps this object's id, so the version is what tells that its contents changed.
    ++version_;
  }
  return *this;
}

Material::Property& Material::Slot(int id) {
  for (Property& p : properties_)
    if (p.id == id) return p;
  // Adding a slot may move the others, so references from Slot or GetTexture must not be kept
  // across a setter call.
  properties_.push_back(Property{id, glm::vec4(0.0f), nullptr});
  return properties_.back();
}

const Material::Property* Material::Find(int id) const {
  for (const Property& p : properties_)
    if (p.id == id) return &p;
  return nullptr;
}

void Material::SetColor(int id, glm::vec4 srgb) {
  Slot(id).value = srgb;
  ++version_;
}

glm::vec4 Material::GetColor(int id) const {
  const Property* p = Find(id);
  return p ? p->value : glm::vec4(0.0f);
}

void Material::SetFloat(int id, float value) {
  // The number fills all four components; GetFloat reads back x. A texture in the same slot is
  // left alone.
  Slot(id).value = glm::vec4(value);
  ++version_;
}

float Material::GetFloat(int id) const {
  const Property* p = Find(id);
  return p ? p->value.x : 0.0f;
}

void Material::SetTexture(int id, std::shared_ptr<Texture> texture) {
  Slot(id).texture = std::move(texture);
  ++version_;
}

const std::shared_ptr<Texture>& Material::GetTexture(int id) const {
  // A lasting null pointer, needed because the method returns a reference even for an absent
  // property.
  static const std::shared_ptr<Texture> none;
  const Property* p = Find(id);
  return p ? p->texture : none;
}

bool Material::HasProperty(int id) const { return Find(id) != nullptr; }

glm::vec4 Material::color() const { return GetColor(ColorId()); }
void Material::color(glm::vec4 srgb) { SetColor(ColorId(), srgb); }

void Material::Shader(ShaderKind shader) {
  shader_ = shader;
  ++version_;
}

}  // namespace platform
