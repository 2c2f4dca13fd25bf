#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Hands out blocks of one size from large chunks, so that things of one kind made one after
// another (the components of a type, the objects of a world) lie side by side in memory and a
// frame walking them reads neighbouring memory instead of places scattered over the heap.
// Freed blocks are kept for the next ones of the kind; the chunks stay until the program ends.
// Objects and components come and go on the game's thread only, so the pool takes no lock.
class BlockPool {
 public:
  BlockPool(std::size_t blockSize, std::size_t alignment);
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  ~BlockPool();

  void* Allocate();
  void Free(void* block);

  std::size_t blockSize() const { return blockSize_; }
  // Blocks handed out and not given back.
  std::size_t liveCount() const { return live_; }
  std::size_t chunkCount() const { return chunks_.size(); }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct ChunkDeleter {
    std::size_t alignment;
    void operator()(std::byte* chunk) const;
  };
  void Grow();

  std::size_t blockSize_;
  std::size_t alignment_;
  std::size_t nextChunkBlocks_;
  std::vector<std::unique_ptr<std::byte, ChunkDeleter>> chunks_;
  FreeBlock* free_ = nullptr;
  std::size_t live_ = 0;
};

// The pool of one kind of thing. It is never torn down: a weak reference kept in a static may
// give its block back after the end of main.
template <class T>
BlockPool& PoolFor() {
  alignas(BlockPool) static std::byte storage[sizeof(BlockPool)];
  static BlockPool* pool = ::new (storage) BlockPool(sizeof(T), alignof(T));
  return *pool;
}

// An allocator for std::allocate_shared: single things come from the pool of their kind (the
// shared record and the thing together), arrays from the heap.
template <class T>
class PoolAllocator {
 public:
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(PoolFor<T>().Allocate());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1)
      PoolFor<T>().Free(p);
    else
      std::allocator<T>().deallocate(p, n);
  }

  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
