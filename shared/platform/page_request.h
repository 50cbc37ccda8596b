// Asks the system for the memory pages of a large array in one go: page by
// page, the first write of each 4 KiB page stops the program for the system
// to supply it, which costs a 10^7-sample array about as much time as
// filling it. Arrays up to 256 MiB get their pages at once, larger ones in
// large pages as they are written: an array as large as a count allows, of
// which the driver may fill nothing, takes no memory before it is written.
#pragma once

#include <cstddef>

namespace kit {

// For the `bytes` bytes at `start`. A request the system cannot grant
// changes nothing: the pages then come one by one.
void request_pages(void* start, std::size_t bytes);

}  // namespace kit
