// The reference the value format is checked against: printf's "%.6g", its
// exponent widened to three digits whatever width the platform prints (glibc
// and mingw's printf two, msvcrt three). Header-only: the fuzz build, a
// project of its own, includes it too.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace test_support {

inline std::string printf_reference(double value) {
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.6g", value);
  std::string s(buf, static_cast<std::size_t>(n));
  const std::size_t e = s.find('e');
  if (e == std::string::npos) return s;
  const std::size_t digits_at = e + 2;  // after "e" and its sign
  const std::size_t digits = s.size() - digits_at;
  if (digits < 3) s.insert(digits_at, 3 - digits, '0');
  return s;
}

}  // namespace test_support
