// Asks the system for the memory pages of a large array in one go, before it
// is written: page by page, the first write of each page stops the program
// for the system to supply it, which costs a 10^7-sample array about as much
// time as filling it.
#pragma once

#include <cstddef>

namespace kit {

// For the `bytes` bytes at `start`, all of which are about to be written,
// wherever they lie (a caller's array too). A request the system cannot
// grant changes nothing: the pages then come as they are first written.
void request_pages(void* start, std::size_t bytes);

// The same for an array the kit has just made for itself, in huge pages
// where the system offers them on request.
void request_own_pages(void* start, std::size_t bytes);

}  // namespace kit
