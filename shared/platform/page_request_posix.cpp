#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "shared/platform/page_request.h"

namespace kit {

namespace {

// Below one huge page (2 MiB on x86) there is nothing to gain.
constexpr std::size_t kLargeArray = std::size_t{2} << 20;
// Up to this size the pages are supplied before the first write; beyond it
// they come as written, so that a count as large as allowed, of which the
// driver may fill nothing, does not take the machine's memory at once.
constexpr std::size_t kSuppliedAhead = std::size_t{256} << 20;

}  // namespace

void request_pages(void* start, std::size_t bytes) {
  if (bytes < kLargeArray) return;
  // madvise takes whole pages: those that lie entirely within the array.
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t skip = (page - reinterpret_cast<std::uintptr_t>(start) % page) % page;
  void* const pages = static_cast<char*>(start) + skip;
  const std::size_t length = (bytes - skip) / page * page;
  // Huge pages where the system offers them on request: one page supplied
  // (and zeroed) for every 512.
  madvise(pages, length, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  // Then all of them in one call (Linux 5.14 on; older systems refuse it).
  if (bytes <= kSuppliedAhead) madvise(pages, length, MADV_POPULATE_WRITE);
#endif
}

}  // namespace kit
