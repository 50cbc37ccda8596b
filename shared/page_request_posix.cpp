#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "shared/page_request.h"

namespace kit {

namespace {

// Below one huge page (2 MiB on x86) there is nothing to gain.
constexpr std::size_t kLargeArray = std::size_t{2} << 20;

// Calls madvise with `advice` for the whole pages within the array, if it
// is large.
void advise_pages(void* start, std::size_t bytes, int advice) {
  if (bytes < kLargeArray) return;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t skip = (page - reinterpret_cast<std::uintptr_t>(start) % page) % page;
  madvise(static_cast<char*>(start) + skip, (bytes - skip) / page * page, advice);
}

}  // namespace

void request_pages([[maybe_unused]] void* start, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  // All of them in one call (Linux 5.14 on; older systems refuse it).
  advise_pages(start, bytes, MADV_POPULATE_WRITE);
#endif
}

void request_own_pages(void* start, std::size_t bytes) {
  // One page supplied (and zeroed) for every 512: most of the gain.
  advise_pages(start, bytes, MADV_HUGEPAGE);
  request_pages(start, bytes);
}

}  // namespace kit
