// The value format: a table of examples and boundaries, and a differential
// test against the platform's printf "%.6g" (with its exponent widened to
// three digits) over a large deterministic sample.
#include "console/value_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/printf_reference.h"

namespace {

using console::format_value;

struct Example {
  double value;
  const char* text;
};

const Example kExamples[] = {
    {0.0, "0"},
    {1.5, "1.5"},
    {-0.25, "-0.25"},
    {0.0001234, "0.0001234"},
    {0.0000255, "2.55e-005"},
    {1.2345678e6, "1.23457e+006"},
    {9.999995e5, "1e+006"},
    {0.0001, "0.0001"},
    {0.00001, "1e-005"},
    {1e5, "100000"},
    {1e300, "1e+300"},
    {5e-324, "4.94066e-324"},
    {-0.0, "-0"},
    {999999.0, "999999"},
    {999999.5, "1e+006"},  // a tie, rounded to even: up
    {999999.4, "999999"},
    {123456.5, "123456"},         // a tie, rounded to even: down
    {1234565.0, "1.23456e+006"},  // a tie, rounded to even: down
    {1234575.0, "1.23458e+006"},  // a tie, rounded to even: up
    {1.000005, "1.00001"},        // just above a tie, though times 10^5 it rounds to one
    {2.133355, "2.13335"},        // just below a tie, likewise
    {1.377785, "1.37779"},        // just above, rounding up from an even digit
    {0x1p-54, "5.55112e-017"},
    {0x1.fffffffffffffp-55, "5.55112e-017"},
    {0x1.fffffffffffffp92, "9.90352e+027"},
    {0x1p93, "9.90352e+027"},
    {9.999995e26, "1e+027"},
    {1e-17, "1e-017"},
    {9.999995e-5, "0.0001"},  // rounds up across a power of ten, into fixed form
    {9.99999e-5, "9.99999e-005"},
    {0.00009999996, "0.0001"},
    {1000.0, "1000"},
    {100.0, "100"},
    {0.1, "0.1"},
    {1.0 / 3.0, "0.333333"},
    {-2.0 / 3.0, "-0.666667"},
    {123456789.0, "1.23457e+008"},
    {-1e-10, "-1e-010"},
    {DBL_MAX, "1.79769e+308"},
    {-DBL_MAX, "-1.79769e+308"},
    {DBL_MIN, "2.22507e-308"},
    {10.0, "10"},
    {5.0, "5"},
    {-10.0, "-10"},
    {0.5, "0.5"},
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
};

TEST(ValueFormat, Examples) {
  for (const Example& e : kExamples) {
    EXPECT_EQ(format_value(e.value), e.text) << "value " << e.value;
  }
}

TEST(ValueFormat, NotANumber) {
  double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(format_value(nan), "nan");
  EXPECT_EQ(format_value(-nan), "nan");
  EXPECT_EQ(format_value(std::copysign(nan, -1.0)), "nan");
}

TEST(ValueFormat, BufferFormMatchesStringForm) {
  char buf[console::kValueTextMax];
  for (const Example& e : kExamples) {
    std::size_t n = format_value(e.value, buf);
    ASSERT_LE(n, console::kValueTextMax);
    EXPECT_EQ(std::string(buf, n), format_value(e.value));
  }
}

// A fixed pseudo-random sequence, the same on every platform.
struct SplitMix64 {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
};

double from_bits(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

double parse(const std::string& text) {
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

std::vector<double> sample() {
  std::vector<double> out;
  SplitMix64 rng{20240601};
  auto add_neighbours = [&](double d) {
    double lo = d, hi = d;
    out.push_back(d);
    for (int k = 0; k < 3; ++k) {
      lo = std::nextafter(lo, -INFINITY);
      hi = std::nextafter(hi, INFINITY);
      out.push_back(lo);
      out.push_back(hi);
    }
  };
  // Random bit patterns: every exponent, both signs.
  for (int k = 0; k < 200000; ++k) out.push_back(from_bits(rng.next()));
  // Random mantissas with decimal exponents where both notations meet.
  for (int k = 0; k < 200000; ++k) {
    std::uint64_t bits = rng.next();
    int exp2 = static_cast<int>(bits % 80) - 40;  // 2^-40 .. 2^39
    std::uint64_t mant = (bits >> 12) & 0xFFFFFFFFFFFFFull;
    std::uint64_t sign = (bits >> 11) & 1;
    out.push_back(from_bits((sign << 63) | (static_cast<std::uint64_t>(exp2 + 1023) << 52) | mant));
  }
  // Subnormals.
  for (int k = 0; k < 50000; ++k) {
    std::uint64_t bits = rng.next();
    out.push_back(from_bits((bits & 0x800FFFFFFFFFFFFFull)));
  }
  // Small integers and simple fractions.
  for (int k = -2000; k <= 2000; ++k) {
    out.push_back(k);
    out.push_back(k / 8.0);
    out.push_back(k / 10.0);
    out.push_back(k / 1000.0);
  }
  // Around each power of ten: the value itself, the round-up boundary
  // 9.999995 * 10^k, and decimal ties d.ddddd5 * 10^k, each with neighbours.
  for (int k = -324; k <= 308; ++k) {
    std::string ek = "e" + std::to_string(k);
    add_neighbours(parse("1" + ek));
    add_neighbours(parse("9.999995" + ek));
    add_neighbours(parse("9.9999950000001" + ek));
    add_neighbours(parse("9.9999949999999" + ek));
    for (int t = 0; t < 20; ++t) {
      unsigned d = static_cast<unsigned>(rng.next() % 900000) + 100000;  // six digits
      std::string digits = std::to_string(d);
      add_neighbours(parse(digits.substr(0, 1) + "." + digits.substr(1) + "5" + ek));
    }
  }
  // Binary exponents around 2^-54 and 2^93, where format_value's fast path
  // ends and to_chars takes over.
  for (int k = 0; k < 40000; ++k) {
    std::uint64_t bits = rng.next();
    int exp2 = (bits % 2 == 0 ? -54 : 93) + static_cast<int>(bits / 2 % 8) - 4;
    std::uint64_t mant = (bits >> 12) & 0xFFFFFFFFFFFFFull;
    out.push_back(from_bits((static_cast<std::uint64_t>(exp2 + 1023) << 52) | mant));
  }
  // Exact ties of six digits, n + 0.5 and n5 * 10^j, with neighbours.
  for (int k = 0; k < 2000; ++k) {
    unsigned d = static_cast<unsigned>(rng.next() % 900000) + 100000;
    add_neighbours(d + 0.5);
    add_neighbours(parse(std::to_string(d) + "5e" + std::to_string(k % 16)));
  }
  add_neighbours(999999.5);
  add_neighbours(99999.95);
  add_neighbours(0.0001);
  add_neighbours(0.00001);
  add_neighbours(9.999995e-5);
  add_neighbours(DBL_MAX);
  add_neighbours(DBL_MIN);
  out.push_back(0.0);
  out.push_back(-0.0);
  out.push_back(std::numeric_limits<double>::denorm_min());
  out.push_back(-std::numeric_limits<double>::denorm_min());
  out.push_back(std::numeric_limits<double>::infinity());
  out.push_back(-std::numeric_limits<double>::infinity());
  // Negatives of everything so far (the random bits cover both signs anyway).
  std::size_t n = out.size();
  for (std::size_t k = 0; k < n; ++k) out.push_back(-out[k]);
  return out;
}

TEST(ValueFormat, MatchesPrintf) {
  std::vector<double> values = sample();
  std::size_t compared = 0, mismatches = 0;
  char buf[console::kValueTextMax];
  for (double v : values) {
    if (std::isnan(v)) continue;
    ++compared;
    std::size_t n = format_value(v, buf);
    ASSERT_LE(n, console::kValueTextMax);
    std::string got(buf, n);
    std::string want = test_support::printf_reference(v);
    if (got != want && ++mismatches <= 20) {
      char bits[32];
      std::uint64_t b;
      std::memcpy(&b, &v, sizeof b);
      std::snprintf(bits, sizeof bits, "%016llx", static_cast<unsigned long long>(b));
      ADD_FAILURE() << "bits " << bits << ": format_value \"" << got << "\", printf \"" << want
                    << "\"";
    }
  }
  EXPECT_EQ(mismatches, 0u) << "of " << compared << " values";
  EXPECT_GT(compared, 500000u);
}

}  // namespace
