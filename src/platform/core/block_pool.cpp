#include "platform/core/block_pool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define DR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DR_ASAN 1
#endif
#endif

#if defined(DR_ASAN)
#include <sanitizer/asan_interface.h>
#define DR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define DR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define DR_POISON(p, n) ((void)(p), (void)(n))
#define DR_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
// The first chunk of a kind is small (most kinds have a handful of members); each next one is
// twice as big, up to this size.
constexpr std::size_t kFirstChunkBytes = 4 * 1024;
constexpr std::size_t kLargestChunkBytes = 256 * 1024;
// Chunks start on a cache line.
constexpr std::size_t kCacheLine = 64;
}  // namespace

BlockPool::BlockPool(std::size_t blockSize, std::size_t alignment)
    : alignment_(std::max(alignment, alignof(FreeBlock))) {
  std::size_t size = std::max(blockSize, sizeof(FreeBlock));
  blockSize_ = (size + alignment_ - 1) / alignment_ * alignment_;
  // Whole cache lines when that wastes little, so that every block starts where a line does.
  const std::size_t lines = (blockSize_ + kCacheLine - 1) / kCacheLine * kCacheLine;
  if (lines - blockSize_ <= blockSize_ / 8) blockSize_ = lines;
  nextChunkBlocks_ = std::max<std::size_t>(1, kFirstChunkBytes / blockSize_);
}

BlockPool::~BlockPool() = default;

void BlockPool::ChunkDeleter::operator()(std::byte* chunk) const {
  ::operator delete (chunk, std::align_val_t{alignment});
}

void BlockPool::Grow() {
  const std::size_t blocks = nextChunkBlocks_;
  auto* chunk =
      static_cast<std::byte*>(::operator new (blocks* blockSize_, std::align_val_t{alignment_}));
  chunks_.emplace_back(chunk, ChunkDeleter{alignment_});
  // Linked back to front, so that the chunk is handed out in address order.
  for (std::size_t i = blocks; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize_);
    block->next = free_;
    free_ = block;
    DR_POISON(reinterpret_cast<std::byte*>(block) + sizeof(FreeBlock),
              blockSize_ - sizeof(FreeBlock));
  }
  nextChunkBlocks_ = std::max(blocks, std::min(2 * blocks, kLargestChunkBytes / blockSize_));
}

void* BlockPool::Allocate() {
  if (!free_) Grow();
  FreeBlock* block = free_;
  free_ = block->next;
  ++live_;
  DR_UNPOISON(block, blockSize_);
  return block;
}

void BlockPool::Free(void* p) {
  if (!p) return;
  auto* block = static_cast<FreeBlock*>(p);
  block->next = free_;
  free_ = block;
  --live_;
  // A block given back is off limits until it is handed out again, so that a use after it was
  // freed still shows up in a sanitized build.
  DR_POISON(reinterpret_cast<std::byte*>(block) + sizeof(FreeBlock),
            blockSize_ - sizeof(FreeBlock));
}

}  // namespace engine
