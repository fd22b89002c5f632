/*
 * Ties the UI into the engine loop: one callback has the event system poll input, the other runs
 * Frame, which takes the window size, builds the canvases and submits their draw lists. Canvases
 * are held as plain pointers, so one must be unregistered before it is destroyed. Building,
 * submitting and listing all go through Canvases(), which fixes the drawing order.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

UiSystem::UiSystem() {
  // After every component's and system's LateUpdate, so the frame's changes show.
  buildSystem_ = Engine::Current().AddSystem(
      LoopPhase::LateUpdate, [this] { Frame(); }, 1000);
  inputSystem_ = Engine::Current().AddSystem(
      LoopPhase::Input, [this] { events_.PollInput(); }, Input::kPhaseOrder + 10);
}

UiSystem::~UiSystem() = default;

// Sorts a copy, so canvases_ keeps its registration order, and the stable sort uses that to break
// ties: orders 5, 0, 0 come out as second, third, first.
std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> sorted = canvases_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return sorted;
}

void UiSystem::Frame() {
  Renderer* renderer = FindService<Renderer>();
  const Window* window = renderer != nullptr && renderer->IsOpen() ? renderer->GetWindow() : nullptr;
  // A window reporting zero width, as a minimised one can, leaves the last size in force.
  if (window != nullptr && window->Width() > 0) screen_ = {window->Width(), window->Height()};
  Build();
  // The build above runs without a window too; past this line a non-null window also proves that
  // renderer is set.
  if (window == nullptr) return;
  for (const Canvas* canvas : Canvases())
    if (!canvas->DrawList().Empty()) renderer->Submit(canvas->DrawList());
}

void UiSystem::Build() {
  // A glyph first met this frame can grow or restart the atlas after earlier quads took
  // their uvs; a second pass then draws with the settled atlas.
  for (int pass = 0; pass < 2; ++pass) {
    // Growing from 512 to 1024 rows would halve the v coordinates that earlier quads should have,
    // so a change in height or generation calls for the second pass.
    const int height = atlas_.Texture().Height();
    const uint64_t generation = atlas_.Generation();
    for (Canvas* canvas : Canvases()) canvas->Build(screen_, safeInsets_, atlas_);
    if (atlas_.Texture().Height() == height && atlas_.Generation() == generation) break;
  }
}

std::vector<const DrawList2D*> UiSystem::ScreenDrawLists() const {
  std::vector<const DrawList2D*> lists;
  for (const Canvas* c : Canvases())
    if (c->renderMode == CanvasRenderMode::ScreenSpace) lists.push_back(&c->DrawList());
  return lists;
}

std::vector<const DrawList2D*> UiSystem::WorldDrawLists() const {
  std::vector<const DrawList2D*> lists;
  for (const Canvas* c : Canvases())
    if (c->renderMode == CanvasRenderMode::WorldSpace) lists.push_back(&c->DrawList());
  return lists;
}

void UiSystem::Register(Canvas* canvas) {
  // Registering twice has no effect; a duplicate entry would be built and submitted twice.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

}  // namespace platform::ui
