/*
 * Measures handles, TLS slots and memory by brief trial allocations and system queries, and prints
 * them as one flushed line.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <cstdint>
#include <cstdio>

#include "tests/lifecycle/footprint.h"

namespace {

// The event is closed at once, so the probe holds nothing itself; afterwards its handle serves
// only as a number.
unsigned long next_handle() {
  const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(event);
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(event));
}

unsigned long next_tls_index() {
  const DWORD index = TlsAlloc();
  TlsFree(index);
  return index;
}

unsigned long memory_kib() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) == FALSE) return 0;
  return static_cast<unsigned long>(counters.PagefileUsage / 1024);
}

// Walks the address space region by region: one at 0x10000 of size 0x2000 makes the next query
// start at 0x12000. Mapped files and images are not MEM_PRIVATE and stay out of the sum.
unsigned long committed_kib() {
  unsigned long long bytes = 0;
  MEMORY_BASIC_INFORMATION region = {};
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
    const char* const next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    // An end that wrapped round would restart the walk and never finish.
    if (next <= at) break;  // the top of the address space
    at = next;
  }
  return static_cast<unsigned long>(bytes / 1024);
}

}  // namespace

void print_footprint(long cycles) {
  std::printf("after %ld: next_handle=%lu tls=%lu memory_kib=%lu committed_kib=%lu\n", cycles,
              next_handle(), next_tls_index(), memory_kib(), committed_kib());
  std::fflush(stdout);
}
