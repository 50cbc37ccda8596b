// The piece form's memory: the heap the process holds at its peak while a
// run is read piece by piece into one caller's piece of 4096 values, for
// runs of 10^5 to 10^8 samples on the stand-in in virtual time. Every
// allocation of the process (the kit's, the stand-in's, the C++ library's)
// goes through the operators counted here. Prints the peaks; exits with 1
// when a longer run needs more than the shortest one.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "wavegrab.h"

namespace {

std::atomic<std::size_t> g_in_use{0};
std::atomic<std::size_t> g_peak{0};

void* counted(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const std::size_t now = g_in_use += malloc_usable_size(p);
  std::size_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void uncounted(void* p) {
  if (p == nullptr) return;
  g_in_use -= malloc_usable_size(p);
  std::free(p);
}

constexpr std::int32_t kPiece = 4096;

// The peak heap, above what was held before, of one run of `samples`.
std::size_t peak_for(std::int32_t samples) {
  g_peak = g_in_use.load();
  const std::size_t before = g_in_use.load();
  std::intptr_t handle = 0;
  double piece[kPiece];
  if (WavegrabNew(&handle) != 0 ||
      WavegrabOpen(handle, "Dev1/ai0:1", -1, -5.0, 5.0, 250000.0, samples, nullptr, 0) != 0) {
    std::exit(1);
  }
  std::int64_t scans_in_all = 0;
  for (std::int32_t finished = 0; finished == 0;) {
    std::int32_t scans = 0;
    if (WavegrabRead(handle, -1.0, piece, kPiece, &scans, &finished, nullptr, 0) != 0) {
      std::exit(1);
    }
    scans_in_all += scans;
  }
  WavegrabClose(handle, nullptr, 0);
  if (scans_in_all != samples) std::exit(1);
  return g_peak.load() - before;
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

int main() {
  setenv("NISIM_VIRTUAL_TIME", "1", 1);
  peak_for(1000);  // the driver bound and the stand-in set up, once
  std::vector<std::size_t> peaks;
  for (const std::int32_t samples : {100000, 1000000, 10000000, 100000000}) {
    peaks.push_back(peak_for(samples));
    std::printf(
        "%d samples per channel, 2 channels, pieces of %d values: peak heap %zu bytes "
        "(the run's samples: %lld bytes)\n",
        samples, kPiece, peaks.back(), 16LL * samples);
  }
  return *std::max_element(peaks.begin(), peaks.end()) <= peaks.front() ? 0 : 1;
}
