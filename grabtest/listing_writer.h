// The listing of acquired values: one value per line in the kit's value
// format. Nothing is read while it is written, so it goes out through the
// writer's 64 KiB buffer, handed on when full and once at its end: the same
// bytes in the same order as a flush after every line, at a fraction of the
// cost.
#pragma once

#include <cstddef>

#include "console/console_writer.h"

namespace grabtest {

// Writes each of the `count` values followed by a line end to `out`, and
// leaves `out` flushed.
void write_listing(console::ConsoleWriter& out, const double* values, std::size_t count);

}  // namespace grabtest
