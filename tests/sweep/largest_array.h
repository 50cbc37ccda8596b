// The largest array of doubles a single allocation can get in this process
// at this moment: the limit that the address space, the memory at hand, or a
// memory limit put on the process sets. Found by halving the interval
// between a count that was obtained and one that was not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace sweep {

// No object may exceed PTRDIFF_MAX bytes, whatever the memory.
inline constexpr std::size_t kLargestObjectCount = PTRDIFF_MAX / sizeof(double);

// The largest count up to `most` (and up to the largest object) obtained.
inline std::size_t largest_array(std::size_t most = kLargestObjectCount) {
  std::size_t obtained = 0;
  std::size_t refused = (most < kLargestObjectCount ? most : kLargestObjectCount) + 1;
  while (refused - obtained > 1) {
    const std::size_t count = obtained + (refused - obtained) / 2;
    void* block = std::malloc(count * sizeof(double));
    if (block != nullptr) {
      obtained = count;
      std::free(block);
    } else {
      refused = count;
    }
  }
  return obtained;
}

}  // namespace sweep
