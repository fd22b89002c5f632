#pragma once
// GPU copies of meshes and pictures, made on first use and refreshed when their
// version moves. Entries unused for a while are freed, so meshes and images can be
// destroyed by their owners without telling the renderer.
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace platform {

class Mesh;
class Image;

struct GpuMesh {
  GLuint vao = 0;
  GLuint buffers[7] = {};  // positions, normals, uvs, tangents, joints, weights, indices
  uint64_t version = 0;
  uint64_t lastUsed = 0;
  bool skinned = false;
};

struct SamplerOptions {
  bool srgb = true;
  bool mipmaps = true;
  TextureWrap wrap = TextureWrap::Repeat;
  float anisotropy = 1.0f;
};

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // The mesh's vertex array, instance attributes (8..11) reading instanceBuffer.
  const GpuMesh& Get(const Mesh& mesh, GLuint instanceBuffer);
  GLuint Get(const Image& image, const SamplerOptions& options);
  GLuint Get(const Texture& texture, float anisotropyCap);
  GLuint White() const { return white_; }
  GLuint FlatNormal() const { return flatNormal_; }
  // Frees what was not used in the last `frames` frames; call once a frame.
  void NextFrame(uint64_t frames = 600);
  size_t MeshCount() const { return meshes_.size(); }
  size_t TextureCount() const { return textures_.size(); }

 private:
  struct GpuTexture {
    GLuint handle = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    float anisotropy = 1.0f;
  };
  void Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer);
  static GLuint MakeSolid(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;  // key: image id * 2 + srgb
  uint64_t frame_ = 1;
  GLuint white_ = 0;
  GLuint flatNormal_ = 0;
  float maxAnisotropy_ = 1.0f;
};

}  // namespace platform
