/*
 * Turns the drawn frame into a PNG and reports the outcome through a shared slot that a waiting
 * routine polls. DrawThisFrame comes before the end of the frame; StartShareWrite then either puts
 * a failure in the slot at once or has WriteFrame read the pixels and encode them. Failures land
 * in the same slot as successes, so a caller needs only one wait.
 */
#include "services/share/FrameShot.h"

#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenCapture.h"

namespace TeamplateGame {

bool DrawThisFrame() {
  platform::Renderer* renderer = platform::FindService<platform::Renderer>();
  if (renderer == nullptr || !renderer->IsOpen()) return false;
  renderer->Drawing(true);
  return true;
}

void WriteFrame(const std::filesystem::path& path, const PendingWrite& written) {
  platform::Renderer* renderer = platform::FindService<platform::Renderer>();
  if (renderer == nullptr || !renderer->IsOpen()) {
    *written = platform::Fail("no renderer to capture the screen");
    return;
  }
  // The capture initializers run here, on the calling thread, so the pixels and the queue are
  // fetched before a worker starts; the worker then uses only what the lambda holds.
  auto encode = [frame = renderer->ReadFrame(), path, written, queue = platform::MainThread::Queue()] {
    platform::Result<void> result;
    if (frame.width <= 0 || frame.height <= 0) {
      result = platform::Fail("the frame read back empty");
    } else if (!platform::ScreenCapture::WritePNG(frame, path.string())) {
      result = platform::Fail("could not write " + path.string());
    }
    // Posting keeps this write of the slot on the main thread, so a routine polling it there needs
    // no lock.
    queue->Post([written, result] { *written = result; });
  };
  if (platform::Engine::Current().Headless()) {
    encode();
  } else {
    std::thread(std::move(encode)).detach();
  }
}

PendingWrite StartShareWrite(bool drawn, const platform::Share* share, const std::filesystem::path& file) {
  PendingWrite written = std::make_shared<std::optional<platform::Result<void>>>();
  if (!drawn) {
    *written = platform::Fail("no renderer to capture the screen");
  } else if (share == nullptr) {
    *written = platform::Fail("no share facility");
  } else {
    WriteFrame(file, written);
  }
  return written;
}

platform::Share::Done ReportTo(const PendingShare& pending) {
  return [pending](const platform::ShareResult& result) { *pending = result; };
}

}  // namespace TeamplateGame
