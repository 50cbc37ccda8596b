// Asks the system for the memory pages of a large array in one go, before it
// is written: page by page, the first write of each page stops the program
// for the system to supply it, which costs a 10^7-sample array about as much
// time as filling it.
#pragma once

#include <cstddef>

namespace kit {

// For the `bytes` bytes at `start`, all of which are about to be written. A
// request the system cannot grant changes nothing: the pages then come as
// they are first written.
void request_pages(void* start, std::size_t bytes);

}  // namespace kit
