#pragma once
// An offscreen framebuffer: RGBA8 colour and 24-bit depth, multisampled or not. The
// single-sampled kind keeps colour and depth as textures so later passes can read them.
#include <epoxy/gl.h>

namespace platform {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)creates the target when the size or sample count changed; samples 0 = plain.
  void Ensure(int width, int height, int samples);
  void Bind() const;
  // Copies the colour or the depth buffer (GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT) into dest,
  // resolving samples.
  void BlitTo(const RenderTarget& dest, GLbitfield buffer) const;
  void BlitToScreen(int screenWidth, int screenHeight) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Samples() const { return samples_; }
  GLuint Framebuffer() const { return fbo_; }
  GLuint ColorTexture() const { return colorTex_; }
  GLuint DepthTexture() const { return depthTex_; }

 private:
  void Release();

  GLuint fbo_ = 0;
  GLuint colorRb_ = 0;
  GLuint depthRb_ = 0;
  GLuint colorTex_ = 0;
  GLuint depthTex_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = -1;
};

}  // namespace platform
