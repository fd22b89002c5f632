/*
 * Turns a binary glTF file into a ModelData: LoadFile reads the bytes, LoadMemory has tinygltf
 * parse them, and a Reader converts the result into materials, meshes, skins, lights, nodes and
 * clips. The order inside Reader matters, since nodes are checked against the meshes, skins and
 * lights already read, and clips take their target names from the nodes. Accessor data goes
 * through ForEach, which checks its bounds before reading. The first failure's reason is kept in
 * error_ and reaches the caller with the model's name in front.
 */
#include "platform/render/GltfLoader.h"

#include "platform/render/internal/StbImage.h"
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#pragma GCC diagnostic pop

#include <glm/gtc/type_ptr.hpp>

#include "platform/base/Log.h"
#include "platform/render/Texture.h"
#include "platform/storage/Storage.h"

namespace platform {
namespace {

// Models are self-contained .glb files: any outside file they name is refused.
bool NoFileExists(const std::string&, void*) { return false; }
std::string KeepPath(const std::string& path, void*) { return path; }
// The reason is appended to tinygltf's own error text, which LoadMemory trims of its trailing
// newline and passes on to the caller.
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err += "refers to an outside file '" + path + "' (models must be self-contained .glb)\n";
  return false;
}
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

float LinearToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

// Converts one parsed model. It holds references only, so both the glTF model and the output must
// outlive it, and it appends to the output, so Run is meant for a fresh ModelData. After a failure
// the output is left partly filled; LoadMemory then drops it.
class Reader {
 public:
  Reader(const tinygltf::Model& gltf, ModelData& out) : gltf_(gltf), out_(out) {}

  // Fills the model; on failure says what in the file is wrong.
  Result<void> Run() {
    // Qualified because the member Fail, which returns bool, hides the free function that makes an
    // error Result.
    if (!ReadAll()) return platform::Fail(error_);
    return {};
  }

 private:
  bool ReadAll() {
    // One empty slot per glTF texture, which TextureAt indexes directly, so this has to come
    // before the first ReadMaterial.
    textures_.assign(gltf_.textures.size(), {});
    for (const tinygltf::Material& m : gltf_.materials) out_.materials.push_back(ReadMaterial(m));
    for (const tinygltf::Mesh& m : gltf_.meshes)
      if (!ReadMesh(m)) return false;
    for (const tinygltf::Skin& s : gltf_.skins)
      if (!ReadSkin(s)) return false;
    for (const tinygltf::Light& l : gltf_.lights) out_.lights.push_back(ReadLight(l));
    for (const tinygltf::Node& n : gltf_.nodes) out_.nodes.push_back(ReadNode(n));
    // Parents are linked in a second pass because a child's index may be higher than its parent's,
    // so all nodes must exist first.
    if (!LinkNodes()) return false;
    for (const tinygltf::Animation& a : gltf_.animations)
      if (!ReadClip(a)) return false;
    return true;
  }

  // Element i of an accessor as `components` floats (normalised integers scaled to 0..1).
  template <class Fn>
  bool ForEach(int accessorIndex, int components, Fn&& fn) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(gltf_.accessors.size()))
      return Fail("accessor index out of range");
    const tinygltf::Accessor& a = gltf_.accessors[accessorIndex];
    if (a.sparse.isSparse) return Fail("sparse accessors are not supported");
    if (tinygltf::GetNumComponentsInType(a.type) != components)
      return Fail("accessor has the wrong element type");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(gltf_.bufferViews.size()))
      return Fail("accessor without data");
    const tinygltf::BufferView& view = gltf_.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf_.buffers.size()))
      return Fail("bad buffer index");
    const std::vector<unsigned char>& data = gltf_.buffers[view.buffer].data;
    const int componentSize = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (componentSize <= 0) return Fail("unknown component type");
    const size_t elementSize = static_cast<size_t>(componentSize) * components;
    // A byteStride of 0 means the elements are tightly packed; interleaved vertex data gives the
    // distance from one element to the next.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    const size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own size, not a whole stride: three 12-byte positions at
    // stride 16 take 16 * 2 + 12 = 44 bytes. The span must fit both the buffer and the view. An
    // empty accessor skips the test, as count - 1 would wrap around.
    if (a.count > 0 && (start + stride * (a.count - 1) + elementSize > data.size() ||
                        a.byteOffset + stride * (a.count - 1) + elementSize > view.byteLength))
      return Fail("accessor reaches past the end of its buffer (truncated file?)");
    // Sixteen floats hold the largest element, a 4x4 matrix. The array is reused for each element,
    // so fn has to copy what it wants to keep.
    float values[16] = {};
    for (size_t i = 0; i < a.count; ++i) {
      const unsigned char* p = data.data() + start + stride * i;
      for (int c = 0; c < components; ++c)
        values[c] = Component(p + c * componentSize, a.componentType, a.normalized);
      fn(i, values);
    }
    return true;
  }

  // Reads one little number as a float. Multi-byte values are copied with memcpy because p may not
  // be aligned for their type. Normalised signed values are cut off at -1, since the lowest
  // integer overshoots: -128 / 127 is about -1.008.
  static float Component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f = 0.0f;
        std::memcpy(&f, p, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized ? p[0] / 255.0f : p[0];
      case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const auto v = static_cast<int8_t>(p[0]);
        return normalized ? std::max(v / 127.0f, -1.0f) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v = 0;
        std::memcpy(&v, p, 2);
        return normalized ? v / 65535.0f : v;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v = 0;
        std::memcpy(&v, p, 2);
        return normalized ? std::max(v / 32767.0f, -1.0f) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t v = 0;
        std::memcpy(&v, p, 4);
        return static_cast<float>(v);
      }
    }
    return 0.0f;
  }

  // A bad index counts as 0 elements instead of failing here; the ForEach call on the same
  // accessor is what reports it.
  size_t Count(int accessorIndex) const {
    return accessorIndex >= 0 && accessorIndex < static_cast<int>(gltf_.accessors.size())
               ? gltf_.accessors[accessorIndex].count
               : 0;
  }

  // Returns false so that a check can record its reason and leave in one statement. A reason
  // already stored is kept as the failure travels up.
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }

  // Gives the engine texture for a glTF texture index, building it on first use so that materials
  // naming the same index share one. A missing index or an image in an unsupported layout gives
  // null, and ReadMaterial then leaves that map unset instead of failing the load.
  std::shared_ptr<Texture> TextureAt(int index, bool srgb) {
    if (index < 0 || index >= static_cast<int>(gltf_.textures.size())) return nullptr;
    auto& cached = textures_[index];
    if (cached) return cached;
    const int source = gltf_.textures[index].source;
    if (source < 0 || source >= static_cast<int>(gltf_.images.size())) return nullptr;
    const tinygltf::Image& img = gltf_.images[source];
    if (img.width <= 0 || img.height <= 0 || img.image.empty()) return nullptr;
    Image image(img.width, img.height, PixelFormat::RGBA8);
    const int channels = img.component;
    if (channels < 1 || channels > 4 || img.bits != 8 ||
        img.image.size() < static_cast<size_t>(img.width) * img.height * channels)
      return nullptr;
    // Widens 1 to 4 channels to RGBA: the grey-and-alpha pixel (80, 200) becomes (80, 80, 80,
    // 200), and pixels without alpha become opaque.
    for (size_t p = 0; p < static_cast<size_t>(img.width) * img.height; ++p) {
      const unsigned char* src = img.image.data() + p * channels;
      uint8_t* dst = image.Pixels().data() + p * 4;
      const bool gray = channels <= 2;  // grey, or grey and alpha
      dst[0] = src[0];
      dst[1] = gray ? src[0] : src[1];
      dst[2] = gray ? src[0] : src[2];
      dst[3] = channels == 4 ? src[3] : (channels == 2 ? src[1] : 255);
    }
    cached = std::make_shared<Texture>(std::move(image), srgb);
    return cached;
  }

  std::shared_ptr<Material> ReadMaterial(const tinygltf::Material& m) {
    const auto& pbr = m.pbrMetallicRoughness;
    // Only BLEND selects the transparent shader; the other alpha modes get the standard one.
    const bool blend = m.alphaMode == "BLEND";
    auto material =
        std::make_shared<Material>(m.name, blend ? ShaderKind::Transparent : ShaderKind::Standard);
    glm::vec4 base(1.0f);
    for (int c = 0; c < 4 && c < static_cast<int>(pbr.baseColorFactor.size()); ++c)
      base[c] = static_cast<float>(pbr.baseColorFactor[c]);
    // glTF colour factors are linear, hence the conversion. Alpha is a share of coverage, not a
    // colour, so it passes through unchanged.
    material->color({LinearToSrgb(base.r), LinearToSrgb(base.g), LinearToSrgb(base.b), base.a});
    // Glossiness is the complement of roughness: a roughness of 0.3 is stored as 0.7.
    material->SetFloat(Material::GlossinessId(), 1.0f - static_cast<float>(pbr.roughnessFactor));
    material->SetFloat(Material::MetallicId(), static_cast<float>(pbr.metallicFactor));
    glm::vec4 emission(0.0f, 0.0f, 0.0f, 1.0f);
    for (int c = 0; c < 3 && c < static_cast<int>(m.emissiveFactor.size()); ++c)
      emission[c] = LinearToSrgb(static_cast<float>(m.emissiveFactor[c]));
    material->SetColor(Material::EmissionColorId(), emission);
    material->DoubleSided(m.doubleSided);
    // Base colour and emission images hold sRGB colours. The other maps hold plain data
    // (roughness, directions, occlusion) that decoding as sRGB would distort, so they pass false.
    if (auto t = TextureAt(pbr.baseColorTexture.index, true)) material->SetTexture(Material::MainTexId(), t);
    if (auto t = TextureAt(pbr.metallicRoughnessTexture.index, false))
      material->SetTexture(Material::MetallicGlossMapId(), t);
    if (auto t = TextureAt(m.normalTexture.index, false)) material->SetTexture(Material::BumpMapId(), t);
    if (auto t = TextureAt(m.occlusionTexture.index, false))
      material->SetTexture(Material::OcclusionMapId(), t);
    if (auto t = TextureAt(m.emissiveTexture.index, true)) material->SetTexture(Material::EmissionMapId(), t);
    return material;
  }

  // Merges the triangle primitives of a glTF mesh into one Mesh with a submesh for each. Exactly
  // one entry is added to out_.meshes per glTF mesh, even if nothing in it is drawable, so that
  // the mesh indices held by nodes stay valid.
  bool ReadMesh(const tinygltf::Mesh& m) {
    auto mesh = std::make_shared<Mesh>(m.name);
    ModelMesh entry;
    std::vector<std::string> targetNames;
    // The glTF core has no field for shape key names; exporters put them in the mesh's extras by
    // convention. An entry that is not a string becomes an empty name, so the names after it keep
    // their index.
    if (m.extras.Has("targetNames") && m.extras.Get("targetNames").IsArray()) {
      const tinygltf::Value& names = m.extras.Get("targetNames");
      for (size_t i = 0; i < names.ArrayLen(); ++i)
        targetNames.push_back(names.Get(static_cast<int>(i)).IsString()
                                  ? names.Get(static_cast<int>(i)).Get<std::string>()
                                  : "");
    }
    for (const tinygltf::Primitive& prim : m.primitives) {
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
        continue;  // points and lines are not drawn
      if (!ReadPrimitive(prim, *mesh, targetNames)) return Fail("mesh '" + m.name + "': " + error_);
      // Pushed even when it is -1 (no material), which keeps this list in step with
      // mesh.subMeshes.
      entry.materials.push_back(prim.material);
    }
    // Normals are computed only if no primitive brought any; once one has, the others were already
    // padded by ReadPrimitive.
    if (mesh->normals.empty()) mesh->RecalculateNormals();
    mesh->MarkChanged();
    entry.mesh = std::move(mesh);
    out_.meshes.push_back(std::move(entry));
    return true;
  }

  bool ReadPrimitive(const tinygltf::Primitive& prim, Mesh& mesh,
                     const std::vector<std::string>& targetNames) {
    auto attr = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    const int positionAccessor = attr("POSITION");
    if (positionAccessor < 0) return Fail("a primitive has no positions");
    // Vertices of earlier primitives occupy 0 to base - 1, so whatever this primitive adds is
    // shifted by base: with base 100, its index 3 is stored as 103.
    const size_t base = mesh.positions.size();
    const size_t count = Count(positionAccessor);
    mesh.positions.resize(base + count);
    if (!ForEach(positionAccessor, 3, [&](size_t i, const float* v) {
          mesh.positions[base + i] = {v[0], v[1], v[2]};
        }))
      return false;
    // Streams missing from this primitive but present in another are padded with defaults.
    auto stream = [&](auto& vec, const char* name, int comps, auto convert, auto fallback) {
      const int accessor = attr(name);
      if (accessor < 0 && vec.empty()) return true;
      // On entry vec is either empty or exactly base long, so this never cuts anything off. It
      // fills in the earlier primitives when a stream first appears: with base 100 and count 50,
      // an empty vec grows to 100 defaults, then to 150, and the last 50 are overwritten from the
      // accessor.
      vec.resize(base, fallback);
      vec.resize(base + count, fallback);
      if (accessor < 0) return true;
      // The callback writes one slot per element of this accessor, so a stream longer than
      // POSITION would run past the end of vec.
      if (Count(accessor) != count) return Fail(std::string(name) + " count differs from POSITION");
      return ForEach(accessor, comps, [&](size_t i, const float* v) { vec[base + i] = convert(v); });
    };
    // The padding values are neutral where they can be: a vertex without skin data gets joint 0 at
    // full weight, so its weights still add up to 1.
    if (!stream(
            mesh.normals, "NORMAL", 3, [](const float* v) { return glm::vec3(v[0], v[1], v[2]); },
            glm::vec3(0, 1, 0)) ||
        !stream(
            mesh.uvs, "TEXCOORD_0", 2, [](const float* v) { return glm::vec2(v[0], v[1]); },
            glm::vec2(0.0f)) ||
        !stream(
            mesh.tangents, "TANGENT", 4, [](const float* v) { return glm::vec4(v[0], v[1], v[2], v[3]); },
            glm::vec4(1, 0, 0, 1)) ||
        !stream(
            mesh.joints, "JOINTS_0", 4, [](const float* v) { return glm::u16vec4(v[0], v[1], v[2], v[3]); },
            glm::u16vec4(0)) ||
        !stream(
            mesh.weights, "WEIGHTS_0", 4, [](const float* v) { return glm::vec4(v[0], v[1], v[2], v[3]); },
            glm::vec4(1, 0, 0, 0)))
      return false;
    SubMesh sub;
    sub.firstIndex = static_cast<uint32_t>(mesh.indices.size());
    if (prim.indices >= 0) {
      // The callback cannot stop ForEach, so a bad index is only remembered here and fails the
      // load once the loop is over.
      bool inRange = true;
      if (!ForEach(prim.indices, 1, [&](size_t, const float* v) {
            const auto index = static_cast<uint32_t>(v[0]);
            inRange = inRange && index < count;
            mesh.indices.push_back(static_cast<uint32_t>(base) + index);
          }))
        return false;
      if (!inRange) return Fail("an index points past the vertices");
    } else {
      // A primitive without indices uses its vertices in order, so consecutive indices are written
      // and every submesh can be drawn the same way.
      for (size_t i = 0; i < count; ++i) mesh.indices.push_back(static_cast<uint32_t>(base + i));
    }
    sub.indexCount = static_cast<uint32_t>(mesh.indices.size()) - sub.firstIndex;
    mesh.subMeshes.push_back(sub);
    return ReadTargets(prim, mesh, base, count, targetNames);
  }

  // Adds this primitive's vertices to the mesh's shape keys. The loop covers the shapes of all
  // primitives so far, not just this one's, because deltaPositions must stay as long as
  // mesh.positions; vertices a shape does not move get zero deltas.
  bool ReadTargets(const tinygltf::Primitive& prim, Mesh& mesh, size_t base, size_t count,
                   const std::vector<std::string>& targetNames) {
    if (mesh.blendShapes.size() < prim.targets.size()) mesh.blendShapes.resize(prim.targets.size());
    for (size_t t = 0; t < mesh.blendShapes.size(); ++t) {
      BlendShape& shape = mesh.blendShapes[t];
      // Shapes beyond the supplied names are numbered from 1, so the first one is called "Key 1".
      if (shape.name.empty())
        shape.name = t < targetNames.size() ? targetNames[t] : "Key " + std::to_string(t + 1);
      shape.deltaPositions.resize(base + count, glm::vec3(0.0f));
      // This comes after the resize on purpose: a shape this primitive lacks still needs its
      // padding.
      if (t >= prim.targets.size()) continue;
      const auto& target = prim.targets[t];
      auto it = target.find("POSITION");
      if (it != target.end()) {
        if (Count(it->second) != count) return Fail("a shape key's size differs from its mesh");
        if (!ForEach(it->second, 3, [&](size_t i, const float* v) {
              shape.deltaPositions[base + i] = {v[0], v[1], v[2]};
            }))
          return false;
      }
      auto nit = target.find("NORMAL");
      // Normal deltas are optional, so an accessor of a different size is passed over, whereas
      // mismatched position deltas fail the load.
      if (nit != target.end() && Count(nit->second) == count) {
        shape.deltaNormals.resize(base + count, glm::vec3(0.0f));
        if (!ForEach(nit->second, 3, [&](size_t i, const float* v) {
              shape.deltaNormals[base + i] = {v[0], v[1], v[2]};
            }))
          return false;
      }
    }
    return true;
  }

  bool ReadSkin(const tinygltf::Skin& s) {
    ModelSkin skin;
    for (int joint : s.joints) {
      // Checked against the glTF nodes because out_.nodes is still empty when skins are read; the
      // indices are the same in both.
      if (joint < 0 || joint >= static_cast<int>(gltf_.nodes.size())) return Fail("skin joint out of range");
      skin.joints.push_back(joint);
    }
    // Identity is the glTF default for a skin that has no bind matrices.
    skin.inverseBindMatrices.assign(skin.joints.size(), glm::mat4(1.0f));
    if (s.inverseBindMatrices >= 0) {
      if (Count(s.inverseBindMatrices) < skin.joints.size()) return Fail("skin has too few bind matrices");
      if (!ForEach(s.inverseBindMatrices, 16, [&](size_t i, const float* v) {
            // Surplus matrices are allowed and ignored. glTF and glm both store matrices by
            // column, so no transpose is needed.
            if (i < skin.inverseBindMatrices.size()) skin.inverseBindMatrices[i] = glm::make_mat4(v);
          }))
        return false;
    }
    out_.skins.push_back(std::move(skin));
    return true;
  }

  // Accepts the ways an exporter may write a flag: a boolean, a number (anything but 0 is true) or
  // text, where only "true" and "1" are true. Other kinds of value leave the setting unset, which
  // is distinct from false.
  static std::optional<bool> AsBool(const tinygltf::Value& v) {
    if (v.IsBool()) return v.Get<bool>();
    if (v.IsNumber()) return v.GetNumberAsDouble() != 0.0;
    if (v.IsString()) return v.Get<std::string>() == "true" || v.Get<std::string>() == "1";
    return std::nullopt;
  }

  // Integers are tested before numbers in general, so layer 8 becomes "8" and not "8.000000".
  static std::optional<std::string> AsText(const tinygltf::Value& v) {
    if (v.IsString()) return v.Get<std::string>();
    if (v.IsInt()) return std::to_string(v.GetNumberAsInt());
    if (v.IsNumber()) return std::to_string(v.GetNumberAsDouble());
    if (v.IsBool()) return std::string(v.Get<bool>() ? "true" : "false");
    return std::nullopt;
  }

  // Sorts a node's custom properties into typed fields by key. Unknown keys go to vectors if they
  // are number arrays and otherwise to other as text. A mass that is not a number falls through to
  // those same branches, and nested objects are dropped.
  static NodeExtrasData ReadExtras(const tinygltf::Value& extras) {
    NodeExtrasData data;
    if (!extras.IsObject()) return data;
    for (const std::string& key : extras.Keys()) {
      const tinygltf::Value& v = extras.Get(key);
      if (key == "tag")
        data.tag = AsText(v);
      else if (key == "layer")
        data.layer = AsText(v);
      else if (key == "active")
        data.active = AsBool(v);
      else if (key == "render")
        data.render = AsBool(v);
      else if (key == "collider")
        data.collider = AsText(v);
      else if (key == "trigger")
        data.trigger = AsBool(v);
      else if (key == "mass" && v.IsNumber())
        data.mass = static_cast<float>(v.GetNumberAsDouble());
      else if (v.IsArray()) {
        std::vector<float> numbers;
        for (size_t i = 0; i < v.ArrayLen(); ++i)
          if (v.Get(static_cast<int>(i)).IsNumber())
            numbers.push_back(static_cast<float>(v.Get(static_cast<int>(i)).GetNumberAsDouble()));
        // Kept only if every element was a number: [1, 2, "x"] collects two of three and is
        // dropped whole.
        if (numbers.size() == v.ArrayLen()) data.vectors[key] = std::move(numbers);
      } else if (auto text = AsText(v)) {
        data.other[key] = *text;
      }
    }
    return data;
  }

  ModelNode ReadNode(const tinygltf::Node& n) {
    ModelNode node;
    node.name = n.name;
    // Splits a matrix into translation, rotation and scale. The fourth column is the translation,
    // and the length of each axis column is its scale: (0, 2, 0) gives scale 2 and the unit axis
    // (0, 1, 0). Dividing by the scale leaves the pure rotation that quat_cast needs.
    if (n.matrix.size() == 16) {
      float m[16];
      for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(n.matrix[i]);
      const glm::mat4 matrix = glm::make_mat4(m);
      node.translation = glm::vec3(matrix[3]);
      node.scale = {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])),
                    glm::length(glm::vec3(matrix[2]))};
      const glm::mat3 rot{glm::vec3(matrix[0]) / node.scale.x, glm::vec3(matrix[1]) / node.scale.y,
                          glm::vec3(matrix[2]) / node.scale.z};
      node.rotation = glm::quat_cast(rot);
    }
    if (n.translation.size() == 3) node.translation = {n.translation[0], n.translation[1], n.translation[2]};
    // glTF stores quaternions as x, y, z, w, while glm's constructor takes w first.
    if (n.rotation.size() == 4)
      node.rotation = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
    if (n.scale.size() == 3) node.scale = {n.scale[0], n.scale[1], n.scale[2]};
    // An index out of range becomes -1, so the node stays in the hierarchy without a mesh or skin
    // and its children keep their parent.
    node.mesh = n.mesh >= 0 && n.mesh < static_cast<int>(out_.meshes.size()) ? n.mesh : -1;
    node.skin = n.skin >= 0 && n.skin < static_cast<int>(out_.skins.size()) ? n.skin : -1;
    // Weights set on the node win over the mesh's defaults. The final n.weights is known to be
    // empty at that point and only gives the reference something to bind to.
    const std::vector<double>& weights =
        !n.weights.empty() ? n.weights : (node.mesh >= 0 ? gltf_.meshes[node.mesh].weights : n.weights);
    for (double w : weights) node.blendShapeWeights.push_back(static_cast<float>(w));
    node.extras = ReadExtras(n.extras);
    node.children = n.children;
    node.light = LightOf(n);
    return node;
  }

  // The node's KHR_lights_punctual light, or -1 (one that names no light of the file is
  // logged and dropped: the node stays, unlit).
  int LightOf(const tinygltf::Node& n) const {
    const auto found = n.extensions.find("KHR_lights_punctual");
    if (found == n.extensions.end() || !found->second.IsObject() || !found->second.Has("light")) return -1;
    const tinygltf::Value& index = found->second.Get("light");
    // A light value that is not an integer becomes -1, so it takes the same warning path as an
    // index out of range.
    const int light = index.IsInt() ? index.GetNumberAsInt() : -1;
    if (light < 0 || light >= static_cast<int>(out_.lights.size())) {
      Log::Warning("model node '{}': KHR_lights_punctual names no light of the file; left unlit", n.name);
      return -1;
    }
    return light;
  }

  // Exporters write physical units (candela for point and spot, lux for the sun); the
  // engine's lights are relative, calibrated so the showroom's exported spots light a car
  // about as the hand-set lamps of the showcase do.
  static constexpr float kPhysicalPerIntensity = 2000.0f;
  // Where a light with no range (glTF: infinite) fades out: its inverse-square falloff is
  // below this share of a unit light at one metre.
  static constexpr float kNegligible = 0.005f;

  // Never fails the load: values that are not finite or out of range are replaced or clamped. Each
  // glTF light yields exactly one entry, which lets LightOf return the file's own index.
  static ModelLight ReadLight(const tinygltf::Light& l) {
    ModelLight light;
    light.name = l.name;
    if (l.type == "directional") {
      light.type = LightType::Directional;
    } else if (l.type == "spot") {
      light.type = LightType::Spot;
    } else if (l.type != "point") {
      Log::Warning("model light '{}': unknown type '{}', read as a point light", l.name, l.type);
    }
    // The colour is taken whole or not at all; a single component that is not finite leaves the
    // light's default colour.
    if (l.color.size() == 3 &&
        std::all_of(l.color.begin(), l.color.end(), [](double c) { return std::isfinite(c); }))
      for (int c = 0; c < 3; ++c)
        light.color[c] =
            LinearToSrgb(std::clamp(static_cast<float>(l.color[static_cast<size_t>(c)]), 0.0f, 1.0f));
    const float physical = std::isfinite(l.intensity) ? static_cast<float>(std::max(l.intensity, 0.0)) : 0.0f;
    light.intensity = physical / kPhysicalPerIntensity;
    // Without a usable range, this solves intensity / d² = kNegligible for d: a physical 2000
    // becomes intensity 1 and reaches sqrt(1 / 0.005), about 14.1. Very dim lights still reach 1.
    light.range = l.range > 0.0 && std::isfinite(l.range)
                      ? static_cast<float>(l.range)
                      : std::max(1.0f, std::sqrt(light.intensity / kNegligible));
    // glTF measures the cone from its axis to its edge, while spotAngle is the full opening, hence
    // the doubling. The fallback of a quarter pi is 45 degrees and gives 90; the clamp limits the
    // result to 180.
    const double outer = std::isfinite(l.spot.outerConeAngle) ? l.spot.outerConeAngle : 0.7853981634;
    light.spotAngle = glm::degrees(static_cast<float>(std::clamp(outer, 0.0, 1.5707963268))) * 2.0f;
    return light;
  }

  // Sets each node's parent from the children lists and collects the roots. A node may have one
  // parent only, so a child listed twice, even by the same node, fails the load.
  bool LinkNodes() {
    const int count = static_cast<int>(out_.nodes.size());
    for (int i = 0; i < count; ++i) {
      for (int child : out_.nodes[i].children) {
        if (child < 0 || child >= count || child == i || out_.nodes[child].parent >= 0)
          return Fail("node '" + out_.nodes[i].name + "' has a bad child");
        out_.nodes[child].parent = i;
      }
    }
    // A cycle leaves its nodes with parents but unreachable from any root.
    std::vector<int> depth(count, -1);
    for (int i = 0; i < count; ++i) {
      int steps = 0;
      // Climbs from node i towards its root. A sound chain visits at most count nodes, so one step
      // more proves a loop: with 3 nodes a straight chain stops at 3, while a cycle reaches 4. The
      // bound also keeps this walk from running for ever.
      for (int n = i; n >= 0 && steps <= count; n = out_.nodes[n].parent) ++steps;
      if (steps > count) return Fail("the node hierarchy has a cycle");
    }
    // Uses the file's default scene, or the first if none is named. Nodes outside that scene stay
    // in out_.nodes, so indices still hold, but are not reachable from roots. A file without
    // scenes takes every parentless node as a root.
    const int sceneIndex = gltf_.defaultScene >= 0 ? gltf_.defaultScene : 0;
    if (sceneIndex < static_cast<int>(gltf_.scenes.size())) {
      for (int root : gltf_.scenes[sceneIndex].nodes)
        if (root >= 0 && root < count && out_.nodes[root].parent < 0) out_.roots.push_back(root);
    } else {
      for (int i = 0; i < count; ++i)
        if (out_.nodes[i].parent < 0) out_.roots.push_back(i);
    }
    return true;
  }

  // Builds one clip from a glTF animation. A bad sampler index fails the load, but channels with
  // no valid target node or an unknown path are just skipped.
  bool ReadClip(const tinygltf::Animation& a) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
      if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size()))
        return Fail("bad animation sampler");
      if (c.target_node < 0 || c.target_node >= static_cast<int>(out_.nodes.size())) continue;
      const tinygltf::AnimationSampler& s = a.samplers[c.sampler];
      AnimationChannel channel;
      channel.target = out_.nodes[c.target_node].name;
      int stride = 3;
      if (c.target_path == "rotation") {
        channel.path = AnimationPath::Rotation;
        stride = 4;
      } else if (c.target_path == "scale")
        channel.path = AnimationPath::Scale;
      else if (c.target_path == "weights") {
        channel.path = AnimationPath::Weights;
        // glTF stores shape key weights as single scalars, all shapes of one key after another, so
        // how many belong to a key is only known from perKey below.
        stride = 1;
      } else if (c.target_path != "translation")
        continue;
      channel.step = s.interpolation == "STEP";
      if (!ForEach(s.input, 1, [&](size_t, const float* v) { channel.times.push_back(v[0]); })) return false;
      std::vector<float> raw;
      if (!ForEach(s.output, stride, [&](size_t, const float* v) { raw.insert(raw.end(), v, v + stride); }))
        return false;
      const size_t keys = channel.times.size();
      // A channel without keys is dropped here, before the division by keys.
      if (keys == 0) continue;
      const bool cubic = s.interpolation == "CUBICSPLINE";
      // Six weight scalars over three keys make 2 per key, one for each of two shapes. A cubic
      // spline holds three elements per key, so 24 rotation floats over two keys give 24 / 2 / 3 =
      // 4.
      const size_t perKey = raw.size() / keys / (cubic ? 3 : 1);  // floats per key
      if (perKey == 0) return Fail("animation '" + a.name + "' has too few values");
      for (size_t k = 0; k < keys; ++k) {  // cubic splines keep only their values, not the tangents
        // A cubic key is laid out as in-tangent, value, out-tangent, so the value is the middle
        // one: for rotations, key 1 starts at float (1 * 3 + 1) * 4 = 16.
        const size_t at = (cubic ? k * 3 + 1 : k) * perKey;
        channel.values.insert(channel.values.end(), raw.begin() + at, raw.begin() + at + perKey);
      }
      // The clip lasts as long as its longest channel; taking the last key relies on key times
      // being in ascending order, as glTF requires.
      clip->length = std::max(clip->length, channel.times.back());
      clip->channels.push_back(std::move(channel));
    }
    out_.clips.push_back(std::move(clip));
    return true;
  }

  const tinygltf::Model& gltf_;
  ModelData& out_;
  std::string error_;  // the first failure's reason
  std::vector<std::shared_ptr<Texture>> textures_;
};

}  // namespace

Result<std::shared_ptr<ModelData>> GltfLoader::LoadMemory(std::string_view bytes, const std::string& name) {
  tinygltf::TinyGLTF loader;
  // Has to be set before parsing, since tinygltf would otherwise use its own file access for any
  // outside buffer the model names.
  loader.SetFsCallbacks({NoFileExists, KeepPath, RefuseRead, RefuseWrite, nullptr});
  tinygltf::Model gltf;
  std::string err, warn;
  const bool ok =
      loader.LoadBinaryFromMemory(&gltf, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<unsigned int>(bytes.size()), "");
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    return Fail("model '" + name + "' is not a valid .glb file: " + (err.empty() ? "unreadable" : err));
  }
  auto model = std::make_shared<ModelData>();
  model->sourcePath = name;
  // The Reader is a temporary that fills *model through a reference, so the model is returned only
  // once Run has succeeded.
  if (Result<void> read = Reader(gltf, *model).Run(); !read)
    return Fail("model '" + name + "': " + read.Error());
  return model;
}

// The path doubles as the model's name, so it shows up in LoadMemory's error messages and in
// sourcePath.
Result<std::shared_ptr<ModelData>> GltfLoader::LoadFile(const std::string& path) {
  const Result<std::string> bytes = Storage::ReadFile(path, 256u << 20);
  if (!bytes) return Fail("model '" + path + "' cannot be read: " + bytes.Error());
  return LoadMemory(*bytes, path);
}

}  // namespace platform
