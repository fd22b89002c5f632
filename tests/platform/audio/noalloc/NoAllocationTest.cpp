// The audio thread's work allocates nothing: every C++ allocation made while a block is mixed is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/audio/EngineSynth.h"
#include "platform/audio/TyreSynth.h"
#include "platform/audio/internal/MixExchange.h"
#include "support/AudioTestUtil.h"

namespace {
thread_local bool g_counting = false;
std::atomic<int> g_allocations{0};
}  // namespace

// Replaces the global allocator for this test program only, to count allocations on demand.
// (GCC takes the replacement's malloc/free pairing for a mismatch; it is the standard way to do it.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting) g_allocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace platform {
namespace {

using namespace audiotest;

TEST(NoAllocationTest, MixingClipsResampledVoicesAndSynthsAllocatesNothing) {
  MixExchange exchange(kRate);
  auto snapshot = std::make_unique<MixSnapshot>();
  const auto tone = Sine(440.0, 9000);
  auto controls = std::make_shared<EngineSoundControls>();
  controls->Set(EngineSoundInput{3000.0f, 7000.0f, 0.7f, 1, 0.8f, false});
  EngineSynth engine(controls, EngineCharacter{}, kRate);
  TyreSynth tyres(controls, kRate);
  snapshot->sequence = 1;
  snapshot->busCount = 2;
  snapshot->buses[1] = BusParams{0, 0.5f};
  snapshot->voices[0] = ClipVoice(tone, 1, 1);
  snapshot->voices[1] = ClipVoice(tone, 1, 2);
  snapshot->voices[1].step = 1.37;
  snapshot->voices[1].loop = true;
  snapshot->voices[1].bus = 1;
  snapshot->voices[2].playId = 3;
  snapshot->voices[2].stream = &engine;
  snapshot->voices[3].playId = 4;
  snapshot->voices[3].stream = &tyres;
  exchange.Publish(*snapshot);
  std::vector<float> out(2 * 1024);
  g_counting = true;
  for (int block = 0; block < 20; ++block) {
    if (block == 10) snapshot->voices[0].stopped = true;  // a fade-out too
    exchange.Pull(out.data(), 1024);
  }
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(Peak(out), 0.01f) << "it did mix something";
}

}  // namespace
}  // namespace platform
