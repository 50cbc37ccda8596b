// The listing of acquired values: one value per line in the kit's value
// format. Nothing is read while it is written, so it goes out through one
// large buffer, handed on when full and once at its end: the same bytes in
// the same order as a flush after every line, at a fraction of the cost.
#pragma once

#include <cstddef>
#include <cstdio>

namespace grabtest {

inline constexpr std::size_t kListingBufferSize = std::size_t{64} * 1024;

// Writes each of the `count` values followed by "\n" to `out`, and leaves
// `out` flushed.
void write_listing(std::FILE* out, const double* values, std::size_t count);

}  // namespace grabtest
