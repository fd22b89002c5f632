#pragma once
// A shader choice plus named properties ("_Color", "_MainTex", "_Glossiness", ...).
// Property names map to small numeric ids (PropertyToID), so hot paths skip string
// compares. Colours are sRGB 0..1 as the game and the UI give them; the renderer
// lights in linear space.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Texture;

enum class ShaderKind : uint8_t {
  Standard,     // metallic-roughness lit surface, opaque
  Transparent,  // lit, alpha-blended (glass), drawn back to front
  Unlit,        // colour times texture, no lighting
  Water,        // animated water surface: waves, depth tint, fresnel, shore foam
  Particle,     // soft, alpha-blended billboards
};

class Material {
 public:
  explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Standard);
  Material(const Material& other);
  Material& operator=(const Material& other);

  // The id of a property name; the same name always gives the same id in one run.
  static int PropertyToID(std::string_view name);

  void SetColor(int id, glm::vec4 srgb);
  void SetColor(std::string_view name, glm::vec4 srgb) { SetColor(PropertyToID(name), srgb); }
  glm::vec4 GetColor(int id) const;
  glm::vec4 GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  void SetTexture(int id, std::shared_ptr<Texture> texture);
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    SetTexture(PropertyToID(name), std::move(texture));
  }
  const std::shared_ptr<Texture>& GetTexture(int id) const;
  const std::shared_ptr<Texture>& GetTexture(std::string_view name) const {
    return GetTexture(PropertyToID(name));
  }
  bool HasProperty(int id) const;

  // The main colour ("_Color").
  glm::vec4 color() const;
  void color(glm::vec4 srgb);

  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }
  ShaderKind Shader() const { return shader_; }
  void Shader(ShaderKind shader);
  bool IsTransparent() const {
    return shader_ == ShaderKind::Transparent || shader_ == ShaderKind::Water ||
           shader_ == ShaderKind::Particle;
  }
  // Both faces drawn (leaves, flags); off by default.
  bool DoubleSided() const { return doubleSided_; }
  void DoubleSided(bool on) { doubleSided_ = on; }

  // Unique per material object (copies get their own), for sorting and batching.
  uint64_t Id() const { return id_; }
  uint64_t Version() const { return version_; }

  // Well-known property ids.
  static int ColorId();
  static int MainTexId();
  static int GlossinessId();
  static int MetallicId();
  static int BumpMapId();
  static int EmissionColorId();
  static int EmissionMapId();
  static int OcclusionMapId();
  static int MetallicGlossMapId();

 private:
  struct Property {
    int id = 0;
    glm::vec4 value{0.0f};
    std::shared_ptr<Texture> texture;
  };
  Property& Slot(int id);
  const Property* Find(int id) const;

  std::string name_;
  ShaderKind shader_ = ShaderKind::Standard;
  bool doubleSided_ = false;
  std::vector<Property> properties_;
  uint64_t id_ = 0;
  uint64_t version_ = 1;
};

}  // namespace platform
