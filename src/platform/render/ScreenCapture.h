#pragma once
// Reading the rendered frame back: into a 24-bit RGB picture with the origin at the
// lower left (rows bottom to top, as GL reads them), encoded as PNG, or straight to a file.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3 bytes, bottom row first

  // RGB at (x, y), y counted from the bottom.
  const uint8_t* Pixel(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
  // PNG bytes (top row first, as the format wants); empty when the picture is empty.
  std::vector<uint8_t> EncodeToPNG() const;
  // Decodes PNG (or JPEG) bytes; false when they are not a picture.
  static bool DecodePNG(const std::vector<uint8_t>& png, FrameImage& out);
};

class ScreenCapture {
 public:
  // The frame in the renderer's output target (call after rendering, e.g. in EndOfFrame).
  static FrameImage CaptureScreenshotAsTexture();
  // Asks for the frame being rendered to be written as PNG to path at the end of this frame.
  static void CaptureScreenshot(const std::string& path);
  // Writes PNG bytes to path (atomically: a failed write leaves any old file whole).
  static bool WritePNG(const FrameImage& image, const std::string& path);
};

}  // namespace platform
