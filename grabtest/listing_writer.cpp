#include "listing_writer.h"

#include "value_format.h"

namespace grabtest {

namespace {

// Room for one more value and its line end.
constexpr std::size_t kLineMax = console::kValueTextMax + 1;

void hand_on(std::FILE* out, const char* bytes, std::size_t size) {
  std::fwrite(bytes, 1, size, out);
  std::fflush(out);
}

}  // namespace

void write_listing(std::FILE* out, const double* values, std::size_t count) {
  char buffer[kListingBufferSize];
  std::size_t used = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (kListingBufferSize - used < kLineMax) {
      hand_on(out, buffer, used);
      used = 0;
    }
    used += console::format_value(values[i], buffer + used);
    buffer[used++] = '\n';
  }
  hand_on(out, buffer, used);
}

}  // namespace grabtest
