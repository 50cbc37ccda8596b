/*
 * Converts between task serials and the opaque handle values given to callers, using arithmetic
 * alone, with one atomic counter as the only state.
 */
#include "standins/nicaiu/handles.h"

#include <atomic>
#include <cstdio>

namespace nisim {

namespace {
constexpr std::uintptr_t kBase = 0x5a000000u;
constexpr std::uintptr_t kStride = 0x10u;
std::atomic<std::uint64_t> g_created{0};
}  // namespace

// Incrementing first makes 1 the first serial, leaving 0 to mean "no task".
std::uint64_t next_task_serial() { return ++g_created; }

// Serial 3 becomes 0x5a000030.
void* handle_for(std::uint64_t serial) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): a handle is an opaque value, never dereferenced
  return reinterpret_cast<void*>(kBase + static_cast<std::uintptr_t>(serial) * kStride);
}

std::uint64_t serial_of(const void* handle) {
  const auto value = reinterpret_cast<std::uintptr_t>(handle);
  if (value <= kBase || (value - kBase) % kStride != 0) return 0;
  const std::uint64_t serial = (value - kBase) / kStride;
  // A well-formed value beyond the counter was never issued. Cleared tasks still yield their
  // serial.
  return serial <= g_created.load() ? serial : 0;
}

std::string handle_name(const void* handle) {
  if (handle == nullptr) return "0";
  if (const std::uint64_t serial = serial_of(handle)) return "T" + std::to_string(serial);
  // Room for "0x", two digits per byte and the terminator.
  char text[2 + 2 * sizeof(std::uintptr_t) + 1] = {};
  std::snprintf(text, sizeof text, "0x%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(handle)));
  return text;
}

}  // namespace nisim
