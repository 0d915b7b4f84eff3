/*
 * Puts Engine::BlockLists through single requests, repeated bursts and use by four threads at
 * once. Each test builds its own allocator and gives back what it took, so the closing count of
 * blocks in use must be zero. The burst test also compares the bytes reserved before and after
 * repeating the same load, which shows whether freed blocks serve later requests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/BlockLists.h"

namespace {

using Engine::BlockLists;

struct Ask {
  size_t size;
  size_t alignment;
};

// Small and large blocks, at the edges of the size classes and with alignments above the header's.
const Ask kAsks[] = {{1, 8},     {16, 16},   {17, 16},  {48, 16}, {49, 8},    {1000, 16},
                     {4080, 16}, {4081, 16}, {9000, 8}, {64, 64}, {100, 256}, {0, 16}};

TEST(BlockListsTest, BlocksAreAlignedAndHoldWhatTheyAreAskedFor) {
  BlockLists lists(8, 64 * 1024, 8);
  for (const Ask& a : kAsks) {
    SCOPED_TRACE(::testing::Message() << a.size << " bytes aligned to " << a.alignment);
    void* p = lists.Alloc(a.size, a.alignment);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % a.alignment, 0u);
    EXPECT_GE(lists.Size(p), a.size);
    // Roundup takes no alignment, so the exact match is asked only up to 16; above that just the
    // lower bound is checked.
    if (a.alignment <= 16) {
      EXPECT_EQ(lists.Size(p), lists.Roundup(a.size));
    }
    std::memset(p, 0xAB, lists.Size(p));  // every usable byte is the caller's
    lists.Free(p);
  }
  EXPECT_EQ(lists.BlocksInUse(), 0u);
  EXPECT_EQ(lists.Size(nullptr), 0u);
  lists.Free(nullptr);
}

TEST(BlockListsTest, FreedBlocksAreHandedOutAgainWithoutNewRuns) {
  BlockLists lists(13, 16 * 1024, 1);
  // Holds all 2000 blocks at once before freeing them. The sizes depend on i alone, so later
  // rounds reach the same peak and must fit in the bytes already reserved.
  auto busyMoment = [&] {
    std::vector<void*> held;
    for (int i = 0; i < 2000; ++i)
      held.push_back(lists.Alloc(static_cast<size_t>(8 + (i * 37) % 3000)));
    EXPECT_EQ(lists.BlocksInUse(), held.size());
    for (void* p : held) lists.Free(p);
  };
  busyMoment();
  const size_t reserved = lists.BytesReserved();
  EXPECT_GT(reserved, 0u);
  for (int round = 0; round < 5; ++round) busyMoment();
  EXPECT_EQ(lists.BytesReserved(), reserved);
  EXPECT_EQ(lists.BlocksInUse(), 0u);
}

TEST(BlockListsTest, ThreadsShareTheListsSafely) {
  BlockLists lists(8, 64 * 1024, 8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&lists, t] {
      std::vector<void*> held;
      for (int i = 0; i < 20000; ++i) {
        void* p = lists.Alloc(static_cast<size_t>(16 + (i * 13 + t) % 500));
        *static_cast<int*>(p) = i;
        held.push_back(p);
        // Frees the oldest first, so each thread keeps a sliding window of 64 live blocks.
        if (held.size() > 64) {
          lists.Free(held.front());
          held.erase(held.begin());
        }
      }
      for (void* p : held) lists.Free(p);
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(lists.BlocksInUse(), 0u);
}

}  // namespace
