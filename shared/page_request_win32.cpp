#include "shared/page_request.h"

namespace kit {

// Windows XP has no call that supplies a range of pages ahead of their first
// write; they come as they are written.
void request_pages(void*, std::size_t) {}

}  // namespace kit
