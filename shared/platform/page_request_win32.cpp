#include "shared/platform/page_request.h"

namespace kit {

// Windows XP has no large pages for ordinary memory; the pages come one by
// one as they are written.
void request_pages(void*, std::size_t) {}

}  // namespace kit
