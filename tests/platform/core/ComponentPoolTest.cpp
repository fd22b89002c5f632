#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/internal/ComponentPool.h"

namespace platform::testing {
namespace {

bool Aligned(const void* p, std::size_t alignment) {
  return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

// Sizes on both sides of the granule steps and of the largest pooled size.
class ComponentPoolSizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ComponentPoolSizes, BlocksAreAlignedWholeAndApart) {
  const std::size_t size = GetParam();
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 40; ++i) {
    auto* block = static_cast<unsigned char*>(ComponentPool::Allocate(size));
    ASSERT_TRUE(Aligned(block, alignof(std::max_align_t))) << "block " << i;
    std::memset(block, i, size);
    blocks.push_back(block);
  }
  // Every block still holds its own pattern: none overlaps another.
  for (int i = 0; i < 40; ++i)
    for (std::size_t b = 0; b < size; ++b) ASSERT_EQ(blocks[i][b], i) << "block " << i << " byte " << b;
  for (unsigned char* block : blocks) ComponentPool::Free(block, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ComponentPoolSizes,
                         ::testing::Values(1, 15, 16, 17, 64, 72, 1023, 1024, 1025, 5000));

// Address sanitizer builds turn the pool off on purpose; every other build must pool.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(ComponentPool, SameSizeBlocksFollowEachOther) {
  ASSERT_EQ(ComponentPool::Pooled(1000), !kSanitized);
  // A fresh size class, so no freed slot of another test is handed out first.
  constexpr std::size_t kSize = 1000;
  std::vector<char*> blocks;
  for (int i = 0; i < 32; ++i) blocks.push_back(static_cast<char*>(ComponentPool::Allocate(kSize)));
  int adjacent = 0;
  for (size_t i = 1; i < blocks.size(); ++i) adjacent += blocks[i] - blocks[i - 1] == 1008 ? 1 : 0;
  if (kSanitized)
    EXPECT_LE(adjacent, 2) << "own heap blocks, with the sanitizer's redzones between them";
  else
    EXPECT_GE(adjacent, 30);  // at most one slab change among 32 blocks
  for (char* block : blocks) ComponentPool::Free(block, kSize);
}

TEST(ComponentPool, FreedSlotServesTheNextBlockOfItsSizeOnly) {
  ASSERT_EQ(ComponentPool::Pooled(48), !kSanitized);
  void* first = ComponentPool::Allocate(40);
  ComponentPool::Free(first, 40);
  void* otherClass = ComponentPool::Allocate(200);
  EXPECT_NE(otherClass, first);
  void* sameClass = ComponentPool::Allocate(48);  // 40 and 48 bytes share a 48-byte slot
  if (kSanitized)
    EXPECT_NE(sameClass, first) << "a freed block waits in the sanitizer's quarantine";
  else
    EXPECT_EQ(sameClass, first);
  ComponentPool::Free(otherClass, 200);
  ComponentPool::Free(sameClass, 48);
}

TEST(ComponentPool, OversizedBlocksComeFromTheHeap) {
  EXPECT_FALSE(ComponentPool::Pooled(0));
  EXPECT_FALSE(ComponentPool::Pooled(1025));
}

class alignas(64) WideComponent : public Component {
 public:
  TIDECROSS_CLONEABLE(WideComponent)
  float lanes[16] = {};
};

class LargeComponent : public Component {
 public:
  TIDECROSS_CLONEABLE(LargeComponent)
  char history[4096] = {};
};

class SmallComponent : public Component {
 public:
  TIDECROSS_CLONEABLE(SmallComponent)
  int value = 7;
};

// Components of every kind of size and alignment live and die through the engine.
TEST(ComponentPool, ComponentsOfAnySizeAndAlignment) {
  EngineConfig config;
  config.clock = std::make_shared<ManualClock>();
  Engine engine(config);
  for (int round = 0; round < 3; ++round) {
    GameObject* object = GameObject::Create("holder");
    auto* wide = object->AddComponent<WideComponent>();
    auto* large = object->AddComponent<LargeComponent>();
    auto* small = object->AddComponent<SmallComponent>();
    EXPECT_TRUE(Aligned(wide, 64));
    large->history[4095] = 1;
    EXPECT_EQ(small->value, 7);
    GameObject* copy = Instantiate(object);
    EXPECT_TRUE(Aligned(copy->GetComponent<WideComponent>(), 64));
    engine.Step(0.02f);
    Destroy(object);
    Destroy(copy);
    engine.Step(0.02f);
  }
}

}  // namespace
}  // namespace platform::testing
