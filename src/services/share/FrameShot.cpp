#include "services/share/FrameShot.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"

namespace TeamplateGame {

bool DrawThisFrame() {
  platform::Renderer* renderer = platform::FindService<platform::Renderer>();
  if (renderer == nullptr || !renderer->IsOpen()) return false;
  renderer->Drawing(true);
  return true;
}

platform::Result<void> WriteFrame(const std::filesystem::path& path) {
  platform::Renderer* renderer = platform::FindService<platform::Renderer>();
  if (renderer == nullptr || !renderer->IsOpen()) return platform::Fail("no renderer to capture the screen");
  const platform::FrameImage frame = renderer->ReadFrame();
  if (frame.width <= 0 || frame.height <= 0) return platform::Fail("the frame read back empty");
  if (!platform::ScreenCapture::WritePNG(frame, path.string()))
    return platform::Fail("could not write " + path.string());
  return {};
}

platform::Share::Done ReportTo(const PendingShare& pending) {
  return [pending](const platform::ShareResult& result) { *pending = result; };
}

}  // namespace TeamplateGame
