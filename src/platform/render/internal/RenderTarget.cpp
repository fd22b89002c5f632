/*
 * Allocates, binds and copies an offscreen framebuffer with its colour and depth storage. Ensure
 * comes first, because the other calls use the framebuffer name and size it stores. Depending on
 * the sample count, storage is either renderbuffers, which can only be blitted, or textures, which
 * can also be sampled. Every call that reaches GL needs a current context, including destruction
 * of a target that was allocated.
 */
#include "platform/render/internal/RenderTarget.h"

namespace platform {

RenderTarget::~RenderTarget() { Release(); }

// Zeroing the names makes a second call harmless and forces the next Ensure to allocate.
void RenderTarget::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
  if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
  if (colorTex_) glDeleteTextures(1, &colorTex_);
  if (depthTex_) glDeleteTextures(1, &depthTex_);
  fbo_ = colorRb_ = depthRb_ = colorTex_ = depthTex_ = 0;
}

void RenderTarget::Ensure(int width, int height, int samples) {
  // Repeating 1280x720 with 4 samples returns here, leaving the GL bindings untouched; a rebuild
  // leaves the new framebuffer bound.
  if (fbo_ && width == width_ && height == height_ && samples == samples_) return;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples > 0) {
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    // The texture names stay 0 here, so a multisampled target must be resolved with a blit before
    // its contents can be sampled.
    return;
  }
  glActiveTexture(GL_TEXTURE0 + 15);  // a unit no draw samples from
  glGenTextures(1, &colorTex_);
  glBindTexture(GL_TEXTURE_2D, colorTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Only level 0 exists, so the default mipmapped minifying filter would leave the texture
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
  glGenTextures(1, &depthTex_);
  glBindTexture(GL_TEXTURE_2D, depthTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

// Depth blits require GL_NEAREST, and resolving samples requires equal source and destination
// sizes. Both framebuffer bindings change, so bind the next target before drawing.
void RenderTarget::BlitTo(const RenderTarget& dest, GLbitfield buffer) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest.fbo_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, dest.width_, dest.height_, buffer, GL_NEAREST);
}

// Framebuffer 0 is the default one. Linear filtering smooths a size change, such as 1280x720 shown
// at 1920x1080.
void RenderTarget::BlitToScreen(int screenWidth, int screenHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

}  // namespace platform
