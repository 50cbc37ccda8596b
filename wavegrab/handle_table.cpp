/*
 * Keeps acquisitions in a linked list guarded by one lock and decides who frees each. A call marks
 * its acquisition held, works on it outside the lock, then lets go. Closing unlinks it at once; if
 * it is held, the closed mark passes the freeing to the holder. Both marks change under the lock,
 * so only one side frees.
 */
#include "wavegrab/handle_table.h"

#include <cstdint>
#include <new>

#include "wavegrab/kit_codes.h"
#include "wavegrab/table_lock.h"

namespace wavegrab {

namespace {

// A list rather than a container: constant-initialised, with nothing for an
// exit handler to destroy while other threads may still look handles up.
TrackedAcquisition* g_tracked = nullptr;
std::intptr_t g_last_handle = 0;

// The caller must hold the table's lock, as for the other helpers that touch the list.
TrackedAcquisition* find(std::intptr_t handle) {
  for (TrackedAcquisition* a = g_tracked; a != nullptr; a = a->tracking.next) {
    if (a->tracking.handle == handle) return a;
  }
  return nullptr;
}

void unlink(const TrackedAcquisition* acquisition) {
  // Walks the links rather than the nodes, so removing the head needs no special case.
  for (TrackedAcquisition** link = &g_tracked; *link != nullptr; link = &(*link)->tracking.next) {
    if (*link == acquisition) {
      *link = acquisition->tracking.next;
      return;
    }
  }
}

// Never 0 and never one in use: a handle is not handed out twice before the
// count wraps.
std::intptr_t next_handle() {
  do {
    // After 7 comes 8, or 9 if 8 is still listed; INTPTR_MAX is followed by 1.
    g_last_handle = g_last_handle == INTPTR_MAX ? 1 : g_last_handle + 1;
  } while (find(g_last_handle) != nullptr);
  return g_last_handle;
}

// Cancelled, for its holder to free when its call returns.
void leave_to_holder(TrackedAcquisition* acquisition) {
  acquisition->tracking.closed = true;
  acquisition->watch.cancelled.store(true);
}

void free_acquisition(TrackedAcquisition* acquisition) {
  // Must precede the delete, whose task destructor would otherwise call the driver.
  if (acquisition->tracking.unloading) acquisition->task.abandon();
  delete acquisition;  // a task still held is stopped and cleared
}

}  // namespace

int32 track_new_acquisition(std::intptr_t& handle) {
  auto* acquisition = new (std::nothrow) TrackedAcquisition;
  if (acquisition == nullptr) return kOutOfMemory;
  const TableLock lock;
  acquisition->tracking.handle = next_handle();
  acquisition->tracking.next = g_tracked;
  g_tracked = acquisition;
  handle = acquisition->tracking.handle;
  return 0;
}

TrackedAcquisition* hold_acquisition(std::intptr_t handle, int32& status) {
  const TableLock lock;
  TrackedAcquisition* acquisition = find(handle);
  // Unknown is tested first, so a null acquisition is never dereferenced.
  status = acquisition == nullptr ? kInvalidHandle : acquisition->tracking.held ? kBusy : 0;
  if (status != 0) return nullptr;
  acquisition->tracking.held = true;
  return acquisition;
}

void let_go(TrackedAcquisition* acquisition) {
  {
    const TableLock lock;
    acquisition->tracking.held = false;
    // Not closed means still listed, and another call may hold it from here on, so it must not be
    // touched after the lock is released.
    if (!acquisition->tracking.closed) return;
  }
  // Already unlinked, so no lookup can reach it; the lock is free while the driver stops and
  // clears the task.
  free_acquisition(acquisition);
}

bool progress_of(std::intptr_t handle, int32& samples_per_channel) {
  const TableLock lock;
  const TrackedAcquisition* acquisition = find(handle);
  if (acquisition == nullptr) return false;
  samples_per_channel = acquisition->watch.samples_per_channel.load();
  return true;
}

bool cancel(std::intptr_t handle) {
  const TableLock lock;
  TrackedAcquisition* acquisition = find(handle);
  if (acquisition == nullptr) return false;
  acquisition->watch.cancelled.store(true);
  return true;
}

TrackedAcquisition* untrack(std::intptr_t handle, bool& known) {
  const TableLock lock;
  TrackedAcquisition* acquisition = find(handle);
  known = acquisition != nullptr;
  if (acquisition == nullptr) return nullptr;
  unlink(acquisition);
  // Nobody holds it and no handle finds it any more, so it is the caller's alone.
  if (!acquisition->tracking.held) return acquisition;
  leave_to_holder(acquisition);
  return nullptr;
}

void forget_every_acquisition() {
  const TableLock lock;
  while (g_tracked != nullptr) {
    TrackedAcquisition* acquisition = g_tracked;
    g_tracked = acquisition->tracking.next;
    // Set before either branch: the free below, or the holder's later one, reads it to skip the
    // driver.
    acquisition->tracking.unloading = true;
    if (acquisition->tracking.held) {
      leave_to_holder(acquisition);
    } else {
      free_acquisition(acquisition);
    }
  }
}

}  // namespace wavegrab
