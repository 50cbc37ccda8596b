/*
 * Passes blocks of scans from a reading thread to a writing thread under one lock. A block travels
 * from free_block() through push(), next() and written() back to free_, to be handed out again.
 * push(), finish() and written() wake the waiters, which test their condition anew in a loop.
 */
#include "cli/scan_queue.h"

#include <mutex>
#include <new>

namespace cli {

ScanQueue::ScanQueue(std::size_t block_values, std::size_t max_blocks)
    : block_values_(block_values), max_blocks_(max_blocks) {
  blocks_.reserve(max_blocks);
  free_.reserve(max_blocks);
  queued_.reserve(max_blocks);
}

ScanQueue::~ScanQueue() {
#ifdef _WIN32
  lock_.close();
#endif
}

double* ScanQueue::free_block(bool wait) {
  const std::lock_guard<kit::FirstCallLock> locked(lock_);
  for (;;) {
    if (!free_.empty()) {
      double* const block = free_.back();
      free_.pop_back();
      return block;
    }
    if (blocks_.size() < max_blocks_) {
      std::unique_ptr<double[]> block(new (std::nothrow) double[block_values_]);
      // Without memory for more, the blocks made so far are the bound.
      if (block == nullptr) {
        // With 3 blocks made the bound becomes 3 and no further allocation is tried; with none
        // made it becomes 0, and even a waiting caller gets null.
        max_blocks_ = blocks_.size();
      } else {
        blocks_.push_back(std::move(block));
        return blocks_.back().get();
      }
    }
    // A bound of 0 blocks: nothing to wait for.
    if (!wait || max_blocks_ == 0) return nullptr;
    lock_.wait(-1.0);
  }
}

void ScanQueue::push(const QueuedPiece& piece) {
  const std::lock_guard<kit::FirstCallLock> locked(lock_);
  if (piece.scans == 0 && piece.skipped == 0) {
    free_.push_back(piece.values);
  } else {
    // The taken ones before the head are dropped before the list would
    // need more room than the blocks.
    if (queued_head_ > 0 && queued_.size() == queued_.capacity()) {
      queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(queued_head_));
      queued_head_ = 0;
    }
    queued_.push_back(piece);
    backlog_ += piece.scans;
    if (backlog_ > largest_backlog_) largest_backlog_ = backlog_;
  }
  lock_.wake_all();
}

void ScanQueue::finish() {
  const std::lock_guard<kit::FirstCallLock> locked(lock_);
  finished_ = true;
  lock_.wake_all();
}

bool ScanQueue::next(QueuedPiece& piece) {
  const std::lock_guard<kit::FirstCallLock> locked(lock_);
  while (queued_head_ == queued_.size()) {
    if (finished_) return false;
    lock_.wait(-1.0);
  }
  // Only the entry is copied out; its block stays taken and its scans stay in backlog_ until
  // written(), so the backlog includes the piece being written.
  piece = queued_[queued_head_++];
  if (queued_head_ == queued_.size()) {
    queued_.clear();
    queued_head_ = 0;
  }
  return true;
}

void ScanQueue::written(const QueuedPiece& piece) {
  const std::lock_guard<kit::FirstCallLock> locked(lock_);
  // Must follow the writer's last use of the block, since a read may refill it as soon as it is in
  // free_.
  backlog_ -= piece.scans;
  free_.push_back(piece.values);
  lock_.wake_all();
}

std::int64_t ScanQueue::largest_backlog() {
  const std::lock_guard<kit::FirstCallLock> locked(lock_);
  return largest_backlog_;
}

}  // namespace cli
