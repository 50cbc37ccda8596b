// The writer's queue on one thread: pieces in order with their gaps, a
// bound that no backlog passes, blocks used again rather than made anew,
// and the end once every piece is taken.
#include "cli/scan_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cli::QueuedPiece;
using cli::ScanQueue;

TEST(ScanQueueTest, HandsThePiecesOnInOrderWithTheirGaps) {
  ScanQueue queue(8, 4);
  const QueuedPiece pieces[] = {{nullptr, 3, 0}, {nullptr, 1, 7}, {nullptr, 4, 0}};
  std::vector<double*> blocks;
  for (QueuedPiece piece : pieces) {
    piece.values = queue.free_block(false);
    ASSERT_NE(piece.values, nullptr);
    blocks.push_back(piece.values);
    queue.push(piece);
  }
  queue.finish();
  QueuedPiece got;
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(queue.next(got));
    EXPECT_EQ(got.values, blocks[i]);
    EXPECT_EQ(got.scans, pieces[i].scans);
    EXPECT_EQ(got.skipped, pieces[i].skipped);
    queue.written(got);
  }
  EXPECT_FALSE(queue.next(got));
  EXPECT_EQ(queue.largest_backlog(), 8);
}

TEST(ScanQueueTest, NoBacklogPassesTheBoundAndFreedBlocksComeBack) {
  ScanQueue queue(4, 3);
  std::vector<double*> taken;
  for (int i = 0; i < 3; ++i) {
    taken.push_back(queue.free_block(false));
    ASSERT_NE(taken.back(), nullptr);
    queue.push({taken.back(), 2, 0});
  }
  // Full: none without waiting, and nothing has been taken to free one.
  EXPECT_EQ(queue.free_block(false), nullptr);
  QueuedPiece got;
  ASSERT_TRUE(queue.next(got));
  EXPECT_EQ(queue.free_block(false), nullptr);  // taken, not yet written
  queue.written(got);
  EXPECT_EQ(queue.free_block(true), taken[0]);
  EXPECT_EQ(queue.largest_backlog(), 6);
}

TEST(ScanQueueTest, AnEmptyPieceFreesItsBlockAtOnce) {
  ScanQueue queue(4, 1);
  double* const block = queue.free_block(false);
  ASSERT_NE(block, nullptr);
  queue.push({block, 0, 0});
  EXPECT_EQ(queue.free_block(false), block);
  queue.push({block, 0, 0});
  queue.finish();
  QueuedPiece got;
  EXPECT_FALSE(queue.next(got));
  EXPECT_EQ(queue.largest_backlog(), 0);
}

TEST(ScanQueueTest, TheListOfPiecesStaysWithinTheBlocks) {
  // Pieces pushed and taken one by one, far more than the bound, keep order.
  ScanQueue queue(2, 2);
  QueuedPiece got;
  for (std::int32_t i = 1; i <= 1000; ++i) {
    double* const block = queue.free_block(false);
    ASSERT_NE(block, nullptr) << i;
    queue.push({block, i, 0});
    if (i % 2 == 0) {
      for (std::int32_t expected : {i - 1, i}) {
        ASSERT_TRUE(queue.next(got));
        EXPECT_EQ(got.scans, expected);
        queue.written(got);
      }
    }
  }
  EXPECT_EQ(queue.largest_backlog(), 999 + 1000);
}

}  // namespace
