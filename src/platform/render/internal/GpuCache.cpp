/*
 * Keeps GPU copies of meshes and images in maps keyed by their ids, and uploads again when the
 * stored version differs from the source's. A lookup creates or refreshes the entry and stamps it
 * with the current frame; NextFrame advances that frame and sweeps out stale entries. The GL
 * context must be current for uploads, sweeps and destruction. An upload disturbs GL state: a mesh
 * leaves vertex array 0 bound, and a picture leaves the scratch unit active.
 */
#include "platform/render/internal/GpuCache.h"

#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Mesh.h"

namespace platform {
namespace {

// Uploads bind on a unit no draw samples from, so they never replace a bound texture.
constexpr GLenum kScratchUnit = GL_TEXTURE0 + 15;

// Fills one float attribute. Data of the wrong length is copied and resized to count, so a draw
// cannot read past the buffer: 100 positions without normals get 100 fallback normals. The vertex
// array must be bound first, since it records the pointer together with the buffer bound here.
template <class T>
void Stream(GLuint buffer, GLuint location, const std::vector<T>& data, size_t count, T fallback,
            GLint components) {
  std::vector<T> filled;
  const std::vector<T>* source = &data;
  if (data.size() != count) {
    filled = data;
    filled.resize(count, fallback);
    source = &filled;
  }
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source->size() * sizeof(T)), source->data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void DeleteMesh(GpuMesh& gpu) {
  glDeleteVertexArrays(1, &gpu.vao);
  glDeleteBuffers(7, gpu.buffers);
  gpu = {};
}

}  // namespace

GpuCache::GpuCache() {
  white_ = MakeSolid(255, 255, 255, 255);
  flatNormal_ = MakeSolid(128, 128, 255, 255);
  // Without the extension the maximum stays 1, and the code below takes a value above 1 as leave
  // to set the parameter.
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
}

GpuCache::~GpuCache() {
  for (auto& [id, gpu] : meshes_) DeleteMesh(gpu);
  for (auto& [id, tex] : textures_) glDeleteTextures(1, &tex.handle);
  glDeleteTextures(1, &white_);
  glDeleteTextures(1, &flatNormal_);
}

GLuint GpuCache::MakeSolid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t pixel[4] = {r, g, b, a};
  GLuint handle = 0;
  glGenTextures(1, &handle);
  glActiveTexture(kScratchUnit);
  glBindTexture(GL_TEXTURE_2D, handle);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // The default minifying filter expects mip levels; with only one level the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return handle;
}

const GpuMesh& GpuCache::Get(const Mesh& mesh, GLuint instanceBuffer) {
  // A new entry starts at version 0, so a mesh with any other version is uploaded on first use.
  // The returned reference survives growth of the map, and ends when NextFrame erases the entry.
  GpuMesh& gpu = meshes_[mesh.Id()];
  if (gpu.version != mesh.Version()) Upload(mesh, gpu, instanceBuffer);
  gpu.lastUsed = frame_;
  return gpu;
}

void GpuCache::Upload(const Mesh& mesh, GpuMesh& gpu, GLuint instanceBuffer) {
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(7, gpu.buffers);
  }
  glBindVertexArray(gpu.vao);
  const size_t count = mesh.positions.size();
  Stream(gpu.buffers[0], 0, mesh.positions, count, glm::vec3(0.0f), 3);
  Stream(gpu.buffers[1], 1, mesh.normals, count, glm::vec3(0.0f, 1.0f, 0.0f), 3);
  Stream(gpu.buffers[2], 2, mesh.uvs, count, glm::vec2(0.0f), 2);
  Stream(gpu.buffers[3], 3, mesh.tangents, count, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 4);
  gpu.skinned = mesh.Skinned();
  if (gpu.skinned) {
    glBindBuffer(GL_ARRAY_BUFFER, gpu.buffers[4]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.joints.size() * sizeof(glm::u16vec4)),
                 mesh.joints.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, 0, nullptr);
    Stream(gpu.buffers[5], 5, mesh.weights, count, glm::vec4(1.0f, 0.0f, 0.0f, 0.0f), 4);
  }
  // The vertex array stores the index buffer binding, so this must happen before vertex array 0 is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.buffers[6]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // A matrix attribute takes four slots, one per column, at byte offsets 0, 16, 32 and 48. Divisor
  // 1 moves on once per instance rather than per vertex.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(8 + column);
    glVertexAttribPointer(8 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<const void*>(sizeof(glm::vec4) * column));
    glVertexAttribDivisor(8 + column, 1);
  }
  glBindVertexArray(0);
  gpu.version = mesh.Version();
}

GLuint GpuCache::Get(const Image& image, const SamplerOptions& options) {
  // The sRGB and linear forms need different internal formats, hence two entries: image 7 uses key
  // 14 for linear and 15 for sRGB.
  GpuTexture& tex = textures_[image.Id() * 2 + (options.srgb ? 1 : 0)];
  tex.lastUsed = frame_;
  // Anisotropy only makes sense for smooth, mipmapped pictures; drivers may blur nearest sampling with it.
  const float anisotropy =
      image.Smooth() && options.mipmaps ? std::min(options.anisotropy, maxAnisotropy_) : 1.0f;
  // An unchanged picture is not uploaded again; a new anisotropy setting is applied to the
  // existing texture.
  if (tex.handle != 0 && tex.version == image.Version()) {
    if (tex.anisotropy != anisotropy && maxAnisotropy_ > 1.0f) {
      glActiveTexture(kScratchUnit);
      glBindTexture(GL_TEXTURE_2D, tex.handle);
      glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
      tex.anisotropy = anisotropy;
    }
    return tex.handle;
  }
  if (tex.handle == 0) glGenTextures(1, &tex.handle);
  glActiveTexture(kScratchUnit);
  glBindTexture(GL_TEXTURE_2D, tex.handle);
  // Rows are tightly packed. An A8 picture 5 pixels wide has 5-byte rows, which the default
  // alignment of 4 would read as 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool a8 = image.Format() == PixelFormat::A8;
  const GLint internal = a8 ? GL_R8 : (options.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8);
  // An empty picture becomes one zero pixel, so the caller still gets a usable texture.
  const bool empty = image.Width() == 0 || image.Height() == 0;
  const uint8_t none[4] = {0, 0, 0, 0};
  glTexImage2D(GL_TEXTURE_2D, 0, internal, empty ? 1 : image.Width(), empty ? 1 : image.Height(), 0,
               a8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, empty ? none : image.Pixels().data());
  const bool mips = options.mipmaps && !empty;
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  const GLint mag = image.Smooth() ? GL_LINEAR : GL_NEAREST;
  const GLint min = !image.Smooth() ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (maxAnisotropy_ > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
  tex.anisotropy = anisotropy;
  tex.version = image.Version();
  return tex.handle;
}

GLuint GpuCache::Get(const Texture& texture, float anisotropyCap) {
  SamplerOptions options;
  options.srgb = texture.Srgb();
  options.mipmaps = texture.Mipmaps();
  options.wrap = texture.Wrap();
  // A negative cap means the texture's own level; any other value replaces it. The image lookup
  // then limits it to what the driver offers.
  options.anisotropy = anisotropyCap < 0.0f ? static_cast<float>(texture.AnisoLevel()) : anisotropyCap;
  return Get(texture.GetImage(), options);
}

void GpuCache::NextFrame(uint64_t frames) {
  ++frame_;
  // The maps are swept only on every 60th frame, so entries can outlive the limit a little. With
  // 600 frames, one last used in frame 1 survives the sweep at 600 (age 599) and goes at 660.
  if (frame_ % 60 != 0) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > frames) {
      DeleteMesh(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > frames) {
      glDeleteTextures(1, &it->second.handle);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
