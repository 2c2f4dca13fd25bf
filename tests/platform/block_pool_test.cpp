#include "platform/core/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/core/world.h"

namespace engine {
namespace {

TEST(BlockPool, BlocksAreAlignedDistinctAndReusedOnceFreed) {
  struct alignas(32) Wide {
    char bytes[40];
  };
  BlockPool pool(sizeof(Wide), alignof(Wide));
  EXPECT_EQ(pool.blockSize() % 32, 0u);
  EXPECT_GE(pool.blockSize(), sizeof(Wide));
  // Enough blocks to need several chunks.
  std::vector<void*> blocks;
  std::set<std::uintptr_t> seen;
  for (int i = 0; i < 1000; ++i) {
    void* p = pool.Allocate();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u);
    EXPECT_TRUE(seen.insert(reinterpret_cast<std::uintptr_t>(p)).second);
    blocks.push_back(p);
  }
  EXPECT_GT(pool.chunkCount(), 1u);
  EXPECT_EQ(pool.liveCount(), 1000u);
  const std::size_t chunks = pool.chunkCount();
  for (void* p : blocks) pool.Free(p);
  EXPECT_EQ(pool.liveCount(), 0u);
  // The freed blocks serve the next ones: no chunk is added.
  for (int i = 0; i < 1000; ++i)
    EXPECT_TRUE(seen.count(reinterpret_cast<std::uintptr_t>(pool.Allocate())));
  EXPECT_EQ(pool.chunkCount(), chunks);
}

TEST(BlockPool, ConsecutiveBlocksOfAFreshChunkAreNeighbours) {
  BlockPool pool(48, 8);
  auto* first = static_cast<std::byte*>(pool.Allocate());
  auto* second = static_cast<std::byte*>(pool.Allocate());
  EXPECT_EQ(second - first, static_cast<std::ptrdiff_t>(pool.blockSize()));
}

class Counted : public Component {
 public:
  explicit Counted(int& alive) : alive_(alive) { ++alive_; }
  ~Counted() override { --alive_; }

 private:
  int& alive_;
};

// A component's block goes back to its pool only when the last reference lets go, a weak one
// included: until then a newer component of the type gets another block.
TEST(BlockPool, AComponentsBlockIsReusedOnlyAfterItsLastReference) {
  int alive = 0;
  World world;
  GameObject& object = world.CreateObject("Holder");
  Counted* first = &object.AddComponent<Counted>(alive);
  Ref<Counted> kept(*first);
  world.Destroy(*first);
  world.Step(0.02f);
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(kept);
  Counted* second = &object.AddComponent<Counted>(alive);
  EXPECT_NE(second, first);
  world.Destroy(*second);
  world.Step(0.02f);
  kept.reset();
  // The freed blocks are handed out again, the last freed first.
  EXPECT_EQ(&object.AddComponent<Counted>(alive), first);
  EXPECT_EQ(&object.AddComponent<Counted>(alive), second);
  EXPECT_EQ(alive, 2);
}

}  // namespace
}  // namespace engine
