#include "grabtest/listing_writer.h"

#include "console/value_format.h"

namespace grabtest {

namespace {

constexpr std::string_view kLineEnd = console::OutputChannel::kLineEnd;
constexpr std::size_t kLineMax = console::kValueTextMax + kLineEnd.size();

}  // namespace

void write_listing(console::ConsoleWriter& out, const double* values, std::size_t count) {
  // Each line is made in the writer's buffer itself: this is the hot path.
  for (std::size_t i = 0; i < count; ++i) {
    char* line = out.room_for(kLineMax);
    std::size_t length = console::format_value(values[i], line);
    length += kLineEnd.copy(line + length, kLineEnd.size());  // a line end that does not flush
    out.commit(length);
  }
  out.flush();
}

}  // namespace grabtest
