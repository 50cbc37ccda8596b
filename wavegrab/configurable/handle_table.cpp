#include "wavegrab/configurable/handle_table.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "wavegrab/configurable/table_lock.h"
#include "wavegrab/procedure/kit_codes.h"

namespace wavegrab {

namespace {

// A handle is its slot's index in the low kIndexBits and the slot's
// generation above them; every hand-out of a slot advances its generation.
// There are twice as many slots as may be open, handed out in turn (first
// those never used, then the freed ones in the order they were freed), so a
// freed slot comes back only after at least kMostOpenHandles other
// WavegrabNew calls, and its handle's value only after all its generations:
// 2^15 in a 32-bit handle, 2^15 * 2^16 = 2^31 calls at the least.
constexpr int kIndexBits = 17;
constexpr std::uint32_t kSlots = std::uint32_t{1} << kIndexBits;  // slot 0 unused: no handle is 0
constexpr std::uint32_t kGenerationMask =
    static_cast<std::uint32_t>(std::min<std::uintmax_t>(UINTPTR_MAX >> kIndexBits, UINT32_MAX));
static_assert(kSlots >= 2 * kMostOpenHandles);

struct Slot {
  TrackedAcquisition* acquisition;  // null when free
  std::uint32_t generation;         // of the handle that names it, or named it last
  std::uint32_t next_freed;         // the slot freed after this one; 0 for none
};

// Zero-initialised and trivially destructible: nothing for an exit handler to
// destroy while other threads may still look handles up, and the pages of
// slots never used cost no memory.
Slot g_slots[kSlots];
std::uint32_t g_never_used = 1;  // this slot and all after it were never handed out
std::uint32_t g_first_freed = 0;
std::uint32_t g_last_freed = 0;
std::uint32_t g_open = 0;  // slots that hold an acquisition

std::uint32_t index_of(std::intptr_t handle) {
  return static_cast<std::uint32_t>(static_cast<std::uintptr_t>(handle) & (kSlots - 1));
}

// The acquisition a handle names; null for none, or when it is being closed.
TrackedAcquisition* find(std::intptr_t handle) {
  const Slot& slot = g_slots[index_of(handle)];
  const bool named = slot.acquisition != nullptr &&
                     static_cast<std::uintptr_t>(handle) >> kIndexBits == slot.generation;
  return named && !slot.acquisition->tracking.closing ? slot.acquisition : nullptr;
}

// One is free whenever fewer than kMostOpenHandles are open.
std::uint32_t take_slot() {
  if (g_never_used < kSlots) return g_never_used++;
  const std::uint32_t index = g_first_freed;
  g_first_freed = g_slots[index].next_freed;
  if (g_first_freed == 0) g_last_freed = 0;
  return index;
}

void free_slot(std::uint32_t index) {
  Slot& slot = g_slots[index];
  slot.acquisition = nullptr;
  slot.next_freed = 0;
  if (g_last_freed == 0) {
    g_first_freed = index;
  } else {
    g_slots[g_last_freed].next_freed = index;
  }
  g_last_freed = index;
  --g_open;
}

// After unload no driver call may run: its task is left to the driver.
void free_unloaded(TrackedAcquisition* acquisition) {
  acquisition->task.abandon();
  delete acquisition;
}

}  // namespace

int32 track_new_acquisition(std::intptr_t& handle) {
  auto* acquisition = new (std::nothrow) TrackedAcquisition;
  if (acquisition == nullptr) return kOutOfMemory;
  {
    const TableLock lock;
    if (g_open < kMostOpenHandles) {
      const std::uint32_t index = take_slot();
      Slot& slot = g_slots[index];
      slot.generation = (slot.generation + 1) & kGenerationMask;
      slot.acquisition = acquisition;
      ++g_open;
      handle = static_cast<std::intptr_t>(
          static_cast<std::uintptr_t>(slot.generation) << kIndexBits | index);
      acquisition->tracking.handle = handle;
      return 0;
    }
  }
  delete acquisition;
  return kTooManyHandles;
}

TrackedAcquisition* hold_acquisition(std::intptr_t handle, int32& status) {
  const TableLock lock;
  TrackedAcquisition* acquisition = find(handle);
  status = acquisition == nullptr ? kInvalidHandle : acquisition->tracking.held ? kBusy : 0;
  if (status != 0) return nullptr;
  acquisition->tracking.held = true;
  return acquisition;
}

void let_go(TrackedAcquisition* acquisition) {
  {
    const TableLock lock;
    acquisition->tracking.held = false;
    if (acquisition->tracking.closing) wake_table_waiters();
    if (!acquisition->tracking.forgotten) return;
  }
  free_unloaded(acquisition);
}

bool watched_value(std::intptr_t handle, double (*value_of)(const AcquisitionWatch& watch),
                   double& value) {
  const TableLock lock;
  const TrackedAcquisition* acquisition = find(handle);
  if (acquisition == nullptr) return false;
  value = value_of(acquisition->watch);
  return true;
}

bool cancel(std::intptr_t handle) {
  const TableLock lock;
  TrackedAcquisition* acquisition = find(handle);
  if (acquisition == nullptr) return false;
  acquisition->watch.cancelled.store(true);
  return true;
}

TrackedAcquisition* untrack(std::intptr_t handle, bool& waited) {
  TableLock lock;
  TrackedAcquisition* acquisition = find(handle);
  if (acquisition == nullptr) return nullptr;
  acquisition->tracking.closing = true;
  acquisition->watch.cancelled.store(true);
  waited = acquisition->tracking.held;
  // A cancelled call returns within the cancel's time.
  while (acquisition->tracking.held) lock.wait();
  free_slot(index_of(handle));
  return acquisition;
}

void forget_every_acquisition() {
  const TableLock lock;
  for (std::uint32_t index = 1; index < g_never_used; ++index) {
    TrackedAcquisition* acquisition = g_slots[index].acquisition;
    if (acquisition == nullptr) continue;
    free_slot(index);
    if (acquisition->tracking.held) {
      acquisition->tracking.forgotten = true;
      acquisition->watch.cancelled.store(true);
    } else {
      free_unloaded(acquisition);
    }
  }
}

void forget_calls_of_other_threads() {
  const TableLock lock;
  for (std::uint32_t index = 1; index < g_never_used; ++index) {
    TrackedAcquisition* acquisition = g_slots[index].acquisition;
    if (acquisition == nullptr) continue;
    acquisition->tracking.held = false;
    acquisition->tracking.closing = false;
  }
}

}  // namespace wavegrab
