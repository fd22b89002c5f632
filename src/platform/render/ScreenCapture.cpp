/*
 * Turns rendered frames into PNG bytes and files, and PNG bytes back into frames. Frames keep
 * their bottom row first while PNG starts at the top, so encoding and decoding both flip the rows
 * and a round trip keeps the picture upright. One capture call reads the frame at once; the other
 * only leaves a request with the renderer.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/internal/StbImage.h"
#include "platform/storage/Storage.h"

namespace platform {
namespace {
// The encoder may deliver its output in several chunks, so each call appends to the vector passed
// as context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> FrameImage::EncodeToPNG() const {
  std::vector<uint8_t> png;
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3) return png;
  // Last row first with a negative stride: PNG stores the top row first.
  const uint8_t* lastRow = rgb.data() + static_cast<size_t>(height - 1) * width * 3;
  // For a 4x2 picture this starts at byte 12 and steps back 12 bytes to reach the row at byte 0.
  stbi_write_png_to_func(AppendBytes, &png, width, height, 3, lastRow, -width * 3);
  return png;
}

bool FrameImage::DecodePNG(const std::vector<uint8_t>& png, FrameImage& out) {
  int w = 0, h = 0, channels = 0;
  // The final 3 forces RGB output whatever the file holds, which fixes the w * h * 3 size used
  // below.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 3);
  if (pixels == nullptr) return false;
  out.width = w;
  out.height = h;
  out.rgb.resize(static_cast<size_t>(w) * h * 3);
  // With h = 3, output row 0 comes from decoded row 2.
  for (int y = 0; y < h; ++y)
    std::copy(pixels + static_cast<size_t>(h - 1 - y) * w * 3, pixels + static_cast<size_t>(h - y) * w * 3,
              out.rgb.begin() + static_cast<ptrdiff_t>(y) * w * 3);
  stbi_image_free(pixels);
  return true;
}

FrameImage ScreenCapture::CaptureScreenshotAsTexture() {
  Renderer* renderer = FindService<Renderer>();
  if (renderer == nullptr) {
    Log::Error("screen capture: no renderer is running");
    return {};
  }
  return renderer->ReadFrame();
}

void ScreenCapture::CaptureScreenshot(const std::string& path) { Service<Renderer>().RequestCapture(path); }

bool ScreenCapture::WritePNG(const FrameImage& image, const std::string& path) {
  const std::vector<uint8_t> png = image.EncodeToPNG();
  if (png.empty()) {
    Log::Error("screen capture '{}': nothing was rendered", path);
    return false;
  }
  if (Result<void> written = Storage::WriteFileAtomic(path, std::string(png.begin(), png.end())); !written) {
    Log::Error("screen capture '{}': {}", path, written.Error());
    return false;
  }
  return true;
}

}  // namespace platform
