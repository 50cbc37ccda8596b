// The pieces read on their way to the writer thread: blocks of one piece
// each, made as the backlog needs them up to a bound and then used again,
// so that a slow file holds up neither the reads nor takes memory beyond
// the bound, and the run's length costs nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "shared/pinned.h"
#include "shared/platform/first_call_lock.h"

namespace cli {

struct QueuedPiece {
  double* values = nullptr;  // a block of the queue's
  std::int32_t scans = 0;
  std::int64_t skipped = 0;  // scans lost just before it: the time column jumps
};

class ScanQueue : kit::Pinned {
 public:
  // Blocks of `block_values` doubles, at most `max_blocks` (1 and up) of them.
  ScanQueue(std::size_t block_values, std::size_t max_blocks);
  ~ScanQueue();

  // The reads' side. A block to read into: a free one, a new one within the
  // bound, or null when all are taken (the queue is full); with `wait`, null
  // only when none is freed, nor can be made.
  double* free_block(bool wait);
  // Gives the writer `piece` in a block from free_block(), or hands the
  // block back unused when `piece.scans` and `piece.skipped` are 0.
  void push(const QueuedPiece& piece);
  // No more pieces: next() says so once the writer has taken the rest.
  void finish();

  // The writer's side. Waits for the next piece; false once finish() has
  // come and every piece is taken.
  bool next(QueuedPiece& piece);
  // The piece from next() is written: its block is free again.
  void written(const QueuedPiece& piece);

  // Scans queued or being written, at most since the start.
  std::int64_t largest_backlog();

 private:
  std::size_t block_values_;
  std::size_t max_blocks_;
  kit::FirstCallLock lock_;
  std::vector<std::unique_ptr<double[]>> blocks_;  // every block made
  std::vector<double*> free_;
  std::vector<QueuedPiece> queued_;  // in order, from queued_head_ on
  std::size_t queued_head_ = 0;
  bool finished_ = false;
  std::int64_t backlog_ = 0;
  std::int64_t largest_backlog_ = 0;
};

}  // namespace cli
