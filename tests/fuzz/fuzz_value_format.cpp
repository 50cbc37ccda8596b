// Fuzz target: the value format against printf's "%.6g" (glibc), with the
// exponent widened to three digits.
//
// Input: a first byte with its low bit clear gives doubles from the raw bits
// of each following 8 bytes; with it set, the rest is a decimal text that
// strtod turns into one double (so decimal ties such as 1.234565e-7 are
// easy to reach).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/value_format.h"
#include "tests/support/printf_reference.h"

namespace {

std::string reference(double value) {
  if (std::isnan(value)) return "nan";  // the kit's choice; printf may say -nan
  return test_support::printf_reference(value);
}

void check(double value) {
  char buf[console::kValueTextMax + 16];
  std::memset(buf, '#', sizeof buf);
  std::size_t n = console::format_value(value, buf);
  if (n > console::kValueTextMax) {
    std::fprintf(stderr, "format_value wrote %zu bytes\n", n);
    std::abort();
  }
  for (std::size_t k = n; k < sizeof buf; ++k) {
    if (buf[k] != '#') {
      std::fprintf(stderr, "format_value wrote beyond its length\n");
      std::abort();
    }
  }
  std::string got(buf, n);
  std::string want = reference(value);
  if (got != want) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::fprintf(stderr, "bits %016llx: format_value \"%s\", printf \"%s\"\n",
                 static_cast<unsigned long long>(bits), got.c_str(), want.c_str());
    std::abort();
  }
  if (console::format_value(value) != got) {
    std::fprintf(stderr, "the two forms of format_value differ\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1) {
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    check(std::strtod(text.c_str(), nullptr));
    return 0;
  }
  for (std::size_t k = 1; k + 8 <= size; k += 8) {
    double d;
    std::memcpy(&d, data + k, sizeof d);
    check(d);
  }
  return 0;
}
