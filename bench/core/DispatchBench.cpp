// Per-frame cost of the engine's Update dispatch over 10,000 components, against the limit:
// a plain loop of 10,000 virtual calls doing the same work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

// The baseline: the same work behind a virtual call, objects allocated one by one like components.
// The base has an empty default Update as Component does, and the types are not in an anonymous
// namespace, so the compiler cannot know every override and the loops make a real indirect call
// per object, as the engine's does (check with objdump: `call *`).
namespace dispatch_bench {

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() {}
};

struct PlainSpinner : PlainBase {
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};

}  // namespace dispatch_bench

namespace {

using dispatch_bench::PlainBase;
using dispatch_bench::PlainSpinner;

constexpr int kCount = 10000;

class Spinner : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(Spinner)
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};

// A pure base with one final override in an anonymous namespace: the compiler sees the only
// possible target and turns each call into a type check and an inlined `angle += 1`. No call is
// made, so this is the floor for the work itself, not a loop of virtual calls.
struct SealedBase {
  virtual ~SealedBase() = default;
  virtual void Update() = 0;
};

struct SealedSpinner final : SealedBase {
  void Update() override { angle += 1.0f; }
  float angle = 0.0f;
};

// Each object sits among other allocations, as a component does among its object's (name,
// transform, component list).
template <class Base, class Derived>
void RunSpread(benchmark::State& state) {
  std::vector<std::unique_ptr<Base>> items;
  std::vector<std::unique_ptr<char[]>> neighbours;
  for (int i = 0; i < kCount; ++i) {
    neighbours.push_back(std::make_unique<char[]>(sizeof(platform::GameObject)));
    items.push_back(std::make_unique<Derived>());
  }
  for (auto _ : state) {
    for (const auto& item : items) item->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kCount; ++i) items.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (const auto& item : items) item->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

// The same loop over objects spread like components: isolates the engine's own dispatch overhead
// from the cost of the memory layout.
void BM_PlainVirtualLoopSpread(benchmark::State& state) { RunSpread<PlainBase, PlainSpinner>(state); }
BENCHMARK(BM_PlainVirtualLoopSpread);

// The same spread loop with the call inlined away (see SealedBase).
void BM_InlinedLoopSpread(benchmark::State& state) { RunSpread<SealedBase, SealedSpinner>(state); }
BENCHMARK(BM_InlinedLoopSpread);

// A plain loop of virtual calls over the engine's own component objects, as they sit in memory:
// what a frame would cost if the engine's dispatch took no time at all.
void BM_PlainLoopOverComponents(benchmark::State& state) {
  platform::EngineConfig config;
  config.clock = std::make_shared<platform::ManualClock>();
  platform::Engine engine(config);
  std::vector<platform::Component*> items;
  for (int i = 0; i < kCount; ++i)
    items.push_back(platform::GameObject::Create("spinner")->AddComponent<Spinner>());
  engine.Step(0.0f);
  for (auto _ : state) {
    for (platform::Component* item : items) item->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainLoopOverComponents);

// One whole engine frame (no fixed step due) with `count` live components.
void RunEngineFrame(benchmark::State& state, int count) {
  platform::EngineConfig config;
  config.clock = std::make_shared<platform::ManualClock>();
  platform::Engine engine(config);
  for (int i = 0; i < count; ++i) platform::GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.Step(0.0f);  // runs every Start
  for (auto _ : state) {
    engine.Step(0.0f);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_EngineFrame(benchmark::State& state) { RunEngineFrame(state, kCount); }
BENCHMARK(BM_EngineFrame);

// The frame's fixed cost: phases, start queue, routines, destroys, with nothing to update.
void BM_EmptyEngineFrame(benchmark::State& state) { RunEngineFrame(state, 0); }
BENCHMARK(BM_EmptyEngineFrame);

}  // namespace
