#pragma once
// A CPU-side picture that 2D drawing and materials reference. The renderer uploads it
// to a GPU texture on first use and caches that texture by Id(); it uploads again
// whenever Version() has moved since, so code that edits Pixels() calls MarkChanged().
#include <atomic>
#include <cstdint>
#include <vector>

namespace platform {

enum class PixelFormat : uint8_t {
  RGBA8,  // four bytes per pixel, straight (not premultiplied) alpha, sRGB colour
  A8,     // one byte per pixel: coverage, e.g. a glyph atlas; colour comes from the vertices
};

class Image {
 public:
  Image() : id_(NextId()) {}
  Image(int width, int height, PixelFormat format) : id_(NextId()) { Resize(width, height, format); }
  // A copy is a different picture for the texture cache.
  Image(const Image& other)
      : id_(NextId()),
        width_(other.width_),
        height_(other.height_),
        format_(other.format_),
        pixels_(other.pixels_),
        smooth_(other.smooth_) {}
  Image& operator=(const Image& other) {
    if (this != &other) {
      width_ = other.width_;
      height_ = other.height_;
      format_ = other.format_;
      pixels_ = other.pixels_;
      smooth_ = other.smooth_;
      MarkChanged();
    }
    return *this;
  }

  static int BytesPerPixel(PixelFormat format) { return format == PixelFormat::RGBA8 ? 4 : 1; }

  // Reallocates to the new size, cleared to zero (transparent), and marks a change.
  void Resize(int width, int height, PixelFormat format) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    format_ = format;
    pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(format_), 0);
    MarkChanged();
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  // Rows top to bottom, tightly packed (Width() * BytesPerPixel bytes per row).
  std::vector<uint8_t>& Pixels() { return pixels_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * BytesPerPixel(format_); }

  // Call after editing Pixels() so the renderer uploads the new content.
  void MarkChanged() { ++version_; }
  uint64_t Version() const { return version_; }
  // Unique per live picture for the whole run (never reused), the texture cache's key.
  uint64_t Id() const { return id_; }

  // Linear filtering (true) or nearest-pixel sampling (pixel art, exact UI tests).
  bool Smooth() const { return smooth_; }
  void Smooth(bool smooth) {
    smooth_ = smooth;
    MarkChanged();
  }

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
  }

  uint64_t id_ = 0;
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat::RGBA8;
  std::vector<uint8_t> pixels_;
  bool smooth_ = true;
  uint64_t version_ = 1;
};

}  // namespace platform
