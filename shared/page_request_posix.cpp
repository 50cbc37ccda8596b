#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "shared/page_request.h"

namespace kit {

namespace {

// Below one huge page (2 MiB on x86) there is nothing to gain.
constexpr std::size_t kLargeArray = std::size_t{2} << 20;

}  // namespace

void request_pages(void* start, std::size_t bytes) {
  if (bytes < kLargeArray) return;
  // madvise takes whole pages: those that lie entirely within the array.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
  void* const pages = reinterpret_cast<void*>(first);
  // Huge pages where the system offers them on request: one page supplied
  // (and zeroed) for every 512, which is most of the gain.
  madvise(pages, end - first, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  // Then all of them in one call (Linux 5.14 on; older systems refuse it).
  madvise(pages, end - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace kit
